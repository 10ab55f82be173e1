// Aggregates: closures under the unobservable transitions, firable
// observable transitions, deadlock and divergence tests, canonical
// representatives and cycle detection.
#include <iostream>
#include <utility>
#include <vector>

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
  if (!deadMade_) {
    dead_ = bddtrue;
    for (const Trans& t : relation) dead_ = dead_ & !t.enabled;
    deadMade_ = true;
  }
  return (S & dead_) != bddfalse;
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
  // The set is split on the places from i on; where both halves hold
  // markings, each half is canonised from the next place on (the second
  // half first) and the result is their union. A large net splits as deep
  // as it has places, so the pending halves wait on an explicit stack, in
  // frames that keep what a recursive call would keep, in the same order:
  // the diagrams, and so the node numbers that listings show, stay the same.
  struct Frame {
    bdd s, s1, s2, right;
    unsigned int i;
    int stage;  // 0: split; 1: second half done; 2: first half done
  };
  std::vector<Frame> stack;
  stack.push_back({s, bddfalse, bddfalse, bddfalse, i, 0});
  bdd ret;
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.stage == 1) {
      f.right = ret;
      f.stage = 2;
      const bdd first = f.s1;
      const unsigned int next = f.i;
      stack.push_back({first, bddfalse, bddfalse, bddfalse, next, 0});
      continue;
    }
    if (f.stage == 2) {
      const bdd left = ret;
      ret = left | f.right;
      stack.pop_back();
      continue;
    }
    int v = 2 * static_cast<int>(f.i);
    bool split = false;
    for (;;) {
      bdd s1 = bdd_apply(f.s, bdd_nithvar(v), bddop_diff);
      bdd s2 = bdd_apply(f.s, s1, bddop_diff);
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
      f.s = s1 | s2;
      ++f.i;
      if (f.i >= nbPlaces) break;
      if (s1 != bddfalse && s2 != bddfalse) {
        f.s1 = s1;
        f.s2 = s2;
        split = true;
        break;
      }
      v += 2;
    }
    if (!split) {
      ret = f.s;
      stack.pop_back();
      continue;
    }
    f.stage = 1;
    const bdd second = f.s2;
    const unsigned int next = f.i;
    stack.push_back({second, bddfalse, bddfalse, bddfalse, next, 0});
  }
  return ret;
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
