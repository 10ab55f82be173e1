// Aggregates: closures under the unobservable transitions, firable
// observable transitions, deadlock and divergence tests, canonical
// representatives and cycle detection.
#include <iostream>

#include "nettools/kaltrop/kaltrop.hpp"

namespace kaltrop {

bdd Kaltrop::Accessible_epsilon(bdd From) {
  bdd M = From, Old;
  do {
    Old = M;
    for (int t : NonObservable) M = relation[static_cast<size_t>(t)](M) | M;
    NotePeak(M);
  } while (M != Old);
  return M;
}

bdd Kaltrop::Accessible_epsilon2(bdd From) {
  bdd Seen = From, Frontier = From, New;
  do {
    bdd Succ = bddfalse;
    for (int t : NonObservable) Succ = relation[static_cast<size_t>(t)](Frontier) | Succ;
    New = bdd_apply(Succ, Seen, bddop_diff);
    Frontier = New;
    Seen = Seen | New;
  } while (New != bddfalse);
  std::cout << std::endl;
  return Seen;
}

std::set<int> Kaltrop::firable_obs(bdd State) {
  std::set<int> res;
  for (int t : Observable) {
    if (relation[static_cast<size_t>(t)](State) != bddfalse) res.insert(t);
  }
  return res;
}

bool Kaltrop::Set_Bloc(bdd& S) const {
  // Dead: no transition fires, inhibitors and capacities included.
  bdd Dead = bddtrue;
  for (const Trans& t : relation) Dead = Dead & !t.enabled;
  return (S & Dead) != bddfalse;
}

bool Kaltrop::Set_Div(bdd& S) const {
  bdd X = S, Old;
  do {
    Old = X;
    bdd Img = bddfalse;
    for (int t : NonObservable) Img = Img | relation[static_cast<size_t>(t)](X);
    X = X & Img;
  } while (X != Old);
  return X != bddfalse;
}

bdd Kaltrop::FrontiereNodes(bdd From) const {
  bdd Res = bddfalse;
  for (int t : Observable) Res = Res | (From & relation[static_cast<size_t>(t)].precond);
  for (int t : InterfaceTrans) Res = Res | (From & relation[static_cast<size_t>(t)].precond);
  return Res;
}

bdd Kaltrop::CanonizeR(bdd s, unsigned int i) {
  // Without places a set holds at most the empty marking: nothing to split
  // (and there may be no variable to split on).
  if (nbPlaces == 0) return s;
  int v = 2 * static_cast<int>(i);
  for (;;) {
    bdd s1 = bdd_apply(s, bdd_nithvar(v), bddop_diff);
    bdd s2 = bdd_apply(s, s1, bddop_diff);
    if (s1 != bddfalse && s2 != bddfalse) {
      bdd Front = s1, Seen = s1;
      do {
        Front = bdd_apply(StepForward(Front), Seen, bddop_diff);
        Seen = Seen | Front;
        s2 = bdd_apply(s2, Front, bddop_diff);
      } while (Front != bddfalse && s2 != bddfalse);
      if (s2 != bddfalse) {
        Front = s2;
        Seen = s2;
        do {
          Front = bdd_apply(StepForward(Front), Seen, bddop_diff);
          Seen = Seen | Front;
          s1 = bdd_apply(s1, Front, bddop_diff);
        } while (Front != bddfalse && s1 != bddfalse);
      }
    }
    s = s1 | s2;
    ++i;
    if (i >= nbPlaces) return s;
    if (s1 != bddfalse && s2 != bddfalse) {
      bdd right = CanonizeR(s2, i);
      bdd left = CanonizeR(s1, i);
      return left | right;
    }
    v += 2;
  }
}

bdd Kaltrop::EmersonLey(bdd S, bool trace) {
  std::cout << "Here EMERSON LEY \n";
  const double T0 = getTime();
  bdd b = S;
  bdd Fair = bdd_ithvar(2 * static_cast<int>(nbPlaces) - 1);
  std::cout << "Witness place\n";
  bdd D = bddfalse, OldB;
  int E = 0, I = 0;
  double Ti = 0;
  do {
    ++E;
    if (trace) {
      std::cout << "External iteration number:" << E << std::endl;
      Ti = getTime();
      std::cout << "B size before internal iteration: " << bdd_nodecount(b) << std::endl;
      std::cout << std::endl << std::endl;
    }
    OldB = b;
    D = b & Fair;
    bdd OldD;
    do {
      ++I;
      if (trace) {
        std::cout << "Internal iteration number:" << I << std::endl;
        std::cout << "Time: " << getTime() << std::endl;
        std::cout << "D size: " << bdd_nodecount(D) << std::endl;
      }
      OldD = D;
      D = D | (b & StepForward2(D));
    } while (D != OldD);
    if (trace) std::cout << "\nD size after internal iterations: " << bdd_nodecount(D) << std::endl;
    b = b & StepBackward2(D);
    if (trace) {
      std::cout << "\n\nB size after eliminating D predecessors: " << bdd_nodecount(b) << std::endl;
      std::cout << "Duration of internal iteration number " << E << "  :  " << getTime() - Ti
                << std::endl;
      std::cout << std::endl;
      std::cout << "_________________________________________________\n\n";
    }
    ++I;
  } while (b != OldB);
  std::cout << "Nb of external iterations -----:" << E << std::endl;
  std::cout << "Nb of internal iterations -----:" << I << std::endl;
  std::cout << "Cycle detection time  " << getTime() - T0 << std::endl;
  return b;
}

}  // namespace kaltrop
