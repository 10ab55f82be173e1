// Reachable markings and the two liveness tests of the analyses tool.

#include "LIGHT_TOOLS/QUELL-NETS/joskin/joskin_reach.hpp"

#include <cstdio>
#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/joskin/joskin_net.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/joskin/joskin_output.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/joskin/joskin_passes.hpp"

using namespace cmu_bdd;

namespace joskin {

namespace {

// Whether transition j can fire: its inputs marked, the places that
// inhibit it empty; zero when it never can.
bdd Enabled(bdd_manager M, int32_t j) {
  if (!MayFire(j)) return bdd_zero(M);
  bdd e = Cube(M, Tr[static_cast<size_t>(j)].PlIn, true);
  bdd i = Cube(M, InhibitorsOnly(j), false);
  bdd r = bdd_and(M, e, i);
  bdd_free(M, e);
  bdd_free(M, i);
  return r;
}

// Per transition: inputs marked and inhibitors empty (E), inputs and
// inhibitors empty (NPM), outputs marked (ASM), outputs empty (NSM).
struct Selections {
  std::vector<bdd> E, NPM, ASM, NSM;

  explicit Selections(bdd_manager M) {
    for (int32_t j = 0; j < NbTrans; ++j) {
      const t_Trans& tr = Tr[static_cast<size_t>(j)];
      E.push_back(Enabled(M, j));
      std::vector<int32_t> emptied = tr.PlIn;
      for (int32_t q : InhibitorsOnly(j)) emptied.push_back(q);
      NPM.push_back(Cube(M, emptied, false));
      ASM.push_back(Cube(M, tr.PlOut, true));
      NSM.push_back(Cube(M, tr.PlOut, false));
    }
  }
  void Release(bdd_manager M) {
    for (auto* v : {&E, &NPM, &ASM, &NSM})
      for (bdd b : *v) bdd_free(M, b);
  }
};

// Generalised cofactor by c, then conjunction with d.
bdd cofactor_and(bdd_manager M, bdd f, bdd c, bdd d) {
  bdd a = bdd_cofactor(M, f, c);
  bdd r = bdd_and(M, a, d);
  bdd_free(M, a);
  return r;
}

void or_into(bdd_manager M, bdd& x, bdd y) { assign(M, x, bdd_or(M, x, y)); }

// k's image is not empty: k goes into the next pass, with the transitions
// beyond the places the image marks (forward: k's outputs, backward: its
// inputs) and those on k's side of the places it leaves empty (forward: the
// inputs k does not refill, backward: the outputs k does not consume).
void FlagAround(Passes& flags, int32_t k, bool forward) {
  const auto K = static_cast<size_t>(k);
  const t_Trans& t = Tr[K];
  const auto& refill = forward ? Post : Pre;
  flags.Flag(k, k, forward);
  for (int32_t q : forward ? t.PlOut : t.PlIn) {
    const t_Place& place = Pl[static_cast<size_t>(q)];
    for (int32_t l : forward ? place.TrOut : place.TrIn) flags.Flag(k, l, forward);
  }
  for (int32_t q : forward ? t.PlIn : t.PlOut) {
    const auto Q = static_cast<size_t>(q);
    if (refill[Q][K] > 0) continue;
    for (int32_t l : forward ? Pl[Q].TrIn : Pl[Q].TrOut) flags.Flag(k, l, forward);
  }
}

// Chaining from New to a fixpoint, Reached holding what is reached so far.
// Each pass grows From, transition by transition (in index order, or in
// reverse order when backward; those the flags leave out are skipped), with
// image(k, From): the states k leads to (or comes from), k flagging the
// transitions that may act on them. A pass's new states are the next one's
// New; each pass's Reached size is traced when trace is set. Returns the
// number of passes.
template <class ImageOf>
int Chain(bdd_manager M, Passes& flags, bdd& Reached, bdd& New, bool backward, bool trace, ImageOf image) {
  int passes = 0;
  do {
    bdd From = bdd_identity(M, New);
    bdd To = bdd_zero(M);
    flags.TailleRef = 0;
    for (int32_t n = 0; n < NbTrans; ++n) {
      const int32_t k = backward ? NbTrans - 1 - n : n;
      if (flags.TestTrans[static_cast<size_t>(k)] != 0) continue;
      bdd Step = image(k, From);
      or_into(M, To, Step);
      bdd_free(M, Step);
      or_into(M, From, To);
      ReorderCheck(M, To, flags.TailleRef);
    }
    flags.EndPass();
    bdd notReached = bdd_not(M, Reached);
    assign(M, New, bdd_and(M, To, notReached));
    bdd_free(M, notReached);
    or_into(M, Reached, New);
    if (trace) std::printf("Nombre de noeuds de Reached : %ld\n", bdd_size(M, Reached, 1));
    ++passes;
    bdd_free(M, From);
    bdd_free(M, To);
  } while (New != bdd_zero(M));
  return passes;
}

}  // namespace

bdd StateSpace(bdd_manager M) {
  Selections s(M);
  bdd init = bdd_one(M);
  for (int32_t i = 0; i < NbPlaces; ++i) {
    bdd lit = Marking[static_cast<size_t>(i)] > 0 ? bdd_identity(M, p[static_cast<size_t>(i)])
                                                  : bdd_not(M, p[static_cast<size_t>(i)]);
    assign(M, init, bdd_and(M, init, lit));
    bdd_free(M, lit);
  }
  bdd Reached = bdd_identity(M, init);
  bdd New = init;
  Passes flags;
  flags.Start(NbTrans);
  const int passes = Chain(M, flags, Reached, New, false, Trace != 0, [&](int32_t j, bdd From) {
    const auto J = static_cast<size_t>(j);
    if (s.E[J] == bdd_zero(M)) return bdd_zero(M);
    bdd a = cofactor_and(M, From, s.E[J], s.NPM[J]);
    bdd Image = cofactor_and(M, a, s.NSM[J], s.ASM[J]);
    bdd_free(M, a);
    // Firing j may enable the consumers of the places it marks, and the
    // producers of the places it empties (their outputs must be empty).
    if (Image != bdd_zero(M)) FlagAround(flags, j, true);
    return Image;
  });
  if (Trace != 0) std::printf("Nombre de tours de boucle : %d\n", passes);
  bdd_free(M, New);
  s.Release(M);
  bdd_dynamic_reordering(M, bdd_reorder_none);
  return Reached;
}

int VivaciteVerrou(bdd_manager M, bdd States) {
  std::vector<bdd> E, ASM;
  std::vector<std::vector<bdd>> ASS;
  for (int32_t j = 0; j < NbTrans; ++j) {
    const t_Trans& tr = Tr[static_cast<size_t>(j)];
    E.push_back(Enabled(M, j));
    ASM.push_back(Cube(M, tr.PlOut, true));
    std::vector<bdd> vars;
    for (int32_t q : tr.PlOut) vars.push_back(p[static_cast<size_t>(q)]);
    vars.push_back(bdd_null);
    ASS.push_back(std::move(vars));
  }
  Passes flags;
  flags.Start(NbTrans);
  bdd S = bdd_identity(M, States);
  for (;;) {
    bdd Cur = bdd_identity(M, S);
    flags.TailleRef = 0;
    for (int32_t k = 0; k < NbTrans; ++k) {
      const auto K = static_cast<size_t>(k);
      if (flags.TestTrans[K] != 0) continue;
      bdd T = bdd_and(M, Cur, E[K]);
      if (T != bdd_zero(M)) {
        bdd notT = bdd_not(M, T);
        bdd A = bdd_and(M, Cur, notT);
        bdd_free(M, notT);
        bdd_temp_assoc(M, ASS[K].data(), 0);
        bdd X = bdd_exists(M, T);
        bdd C = bdd_and(M, X, ASM[K]);
        bdd_free(M, X);
        if (C != bdd_zero(M)) {
          flags.Flag(k, k, true);
          for (int32_t q : Tr[K].PlOut)
            for (int32_t l : Pl[static_cast<size_t>(q)].TrOut) flags.Flag(k, l, true);
        }
        assign(M, Cur, bdd_or(M, A, C));
        bdd_free(M, A);
        bdd_free(M, C);
        ReorderCheck(M, Cur, flags.TailleRef);
      }
      bdd_free(M, T);
    }
    flags.EndPass();
    if (Cur == S) {
      bdd_free(M, Cur);
      break;
    }
    assign(M, S, Cur);
  }
  bdd all = Cube(M, std::vector<int32_t>(), true);
  for (int32_t i = 0; i < NbPlaces; ++i) assign(M, all, bdd_and(M, all, p[static_cast<size_t>(i)]));
  const int r = S == all ? -1 : 0;
  bdd_free(M, all);
  bdd_free(M, S);
  for (bdd b : E) bdd_free(M, b);
  for (bdd b : ASM) bdd_free(M, b);
  bdd_dynamic_reordering(M, bdd_reorder_none);
  return r;
}

int VivaciteBacktrack(bdd_manager M, bdd States) {
  Selections s(M);
  int result = -1;
  Passes flags;
  for (int32_t pos = 0; pos < NbTrans && result == -1; ++pos) {
    if (Trace != 0) std::printf("Test de la %deme transition (sur %d)\n", pos + 1, NbTrans);
    bdd New = bdd_and(M, States, s.E[static_cast<size_t>(pos)]);
    bdd Reached = bdd_identity(M, New);
    flags.Start(NbTrans);
    Chain(M, flags, Reached, New, true, false, [&](int32_t i, bdd From) {
      const auto I = static_cast<size_t>(i);
      if (s.E[I] == bdd_zero(M)) return bdd_zero(M);
      bdd a = cofactor_and(M, From, s.ASM[I], s.NSM[I]);
      bdd b = cofactor_and(M, a, s.NPM[I], s.E[I]);
      bdd PreImage = bdd_and(M, b, States);
      bdd_free(M, a);
      bdd_free(M, b);
      // The new predecessors mark i's inputs and leave empty the places
      // i only produces into: the producers of the former, and the
      // consumers of the latter (which empty them), may lead into them.
      if (PreImage != bdd_zero(M)) FlagAround(flags, i, false);
      return PreImage;
    });
    if (Reached != States) result = pos;
    bdd_free(M, New);
    bdd_free(M, Reached);
  }
  s.Release(M);
  bdd_dynamic_reordering(M, bdd_reorder_none);
  return result;
}

}  // namespace joskin
