// Transition order, image of one transition and the step-by-step fixpoint
// of the boolean conditions tool.

#include "LIGHT_TOOLS/QUELL-NETS/tarnwick/tarnwick_fixpoint.hpp"

#include <string>

#include "LIGHT_TOOLS/COMMON/vt_env/vt_vexa.hpp"
#include "LIGHT_TOOLS/COMMON/vt_user/vt_result.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/tarnwick/tarnwick_net.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/tarnwick/tarnwick_print.hpp"

using namespace cmu_bdd;

namespace tarnwick {

namespace {

size_t U(int32_t i) { return static_cast<size_t>(i); }

void assign(bdd_manager M, bdd& x, bdd v) {
  bdd_free(M, x);
  x = v;
}

void and_into(bdd_manager M, bdd& x, bdd y) { assign(M, x, bdd_and(M, x, y)); }

// Conjunction of the "marked" (variable false) or "empty" literals.
bdd Literals(bdd_manager M, const std::vector<int32_t>& places, bool marked) {
  bdd c = bdd_one(M);
  for (int32_t q : places) {
    bdd lit = marked ? bdd_not(M, p[U(q)]) : bdd_identity(M, p[U(q)]);
    and_into(M, c, lit);
    bdd_free(M, lit);
  }
  return c;
}

// Marks as local the places of the transitions given, most recent first,
// until a third of the places (integer division) are local.
void MarkLocal(std::vector<bool>& local, const std::vector<int32_t>& recent_first) {
  local.assign(U(NbPlaces), false);
  const int32_t target = NbPlaces / 3;
  int32_t count = 0;
  for (int32_t t : recent_first) {
    if (count >= target) break;
    for (const auto* list : {&Tr[U(t)].PlIn, &Tr[U(t)].PlOut})
      for (int32_t q : *list)
        if (!local[U(q)]) {
          local[U(q)] = true;
          ++count;
        }
  }
}

int32_t LocalPlaces(const std::vector<bool>& local, int32_t t) {
  int32_t n = 0;
  for (int32_t q : Tr[U(t)].PlIn) n += local[U(q)] ? 1 : 0;
  for (int32_t q : Tr[U(t)].PlOut) n += local[U(q)] ? 1 : 0;
  return n;
}

struct Computation {
  bdd_manager M;
  bdd accepted;
  std::vector<bdd> Selection, Inhib_Selection, Post_Selection;
  std::vector<bool> saines;
  int64_t taille = 0;

  Computation(bdd_manager m, bdd acc) : M(m), accepted(acc) {
    for (const t_Trans& t : Tr) {
      Selection.push_back(Literals(M, t.PlIn, true));
      Inhib_Selection.push_back(Literals(M, t.PlInhib, false));
      Post_Selection.push_back(Literals(M, t.PlOut, true));
    }
    for (int32_t i = 0; i < NbPlaces; ++i) saines.push_back(Marking[U(i)] <= 1);
  }

  ~Computation() {
    for (auto* v : {&Selection, &Inhib_Selection, &Post_Selection})
      for (bdd b : *v) bdd_free(M, b);
  }

  void ReportUnsafe(int32_t q) {
    saines[U(q)] = false;
    const std::string text = "The place " + PlaceName(M, q) + " is not safe";
    VtOldEnvoiDebutEnsemble();
    VtClSendTextResponse(text.c_str());
    VtOldEnvoiFinEnsemble();
  }

  // N with the markings that firing t from N gives (accepted ones only).
  bdd Nouveaux_Exist(int32_t t, bdd N) {
    const t_Trans& tr = Tr[U(t)];
    // The markings of N where t is enabled, its input places then fixed. The
    // inhibitor condition is taken before the inputs are fixed, so that a
    // place both input and inhibitor keeps t disabled.
    bdd enabled = bdd_and(M, N, Inhib_Selection[U(t)]);
    bdd R = bdd_cofactor(M, enabled, Selection[U(t)]);
    bdd_free(M, enabled);
    for (int32_t q : tr.PlIn)
      if (Post[U(q)][U(t)] <= 0 && saines[U(q)]) and_into(M, R, p[U(q)]);
    for (int32_t q : tr.PlOut) {
      if (!saines[U(q)]) continue;
      const int64_t d = static_cast<int64_t>(Post[U(q)][U(t)]) - Pre[U(q)][U(t)];
      bool unsafe = d >= 2;
      if (d == 1) {
        bdd marked = bdd_not(M, p[U(q)]);
        bdd r = bdd_and(M, R, marked);
        unsafe = r != bdd_zero(M);
        bdd_free(M, r);
        bdd_free(M, marked);
      }
      if (unsafe) ReportUnsafe(q);
    }
    // The old values of the outputs are forgotten, then they are marked.
    const bdd one = bdd_one(M), zero = bdd_zero(M);
    for (int32_t q : tr.PlOut) {
      bdd a = bdd_compose(M, R, p[U(q)], one);
      bdd b = bdd_compose(M, R, p[U(q)], zero);
      assign(M, R, bdd_or(M, a, b));
      bdd_free(M, a);
      bdd_free(M, b);
    }
    and_into(M, R, Post_Selection[U(t)]);
    and_into(M, R, accepted);
    bdd result = bdd_or(M, N, R);
    bdd_free(M, R);
    // Size control: reorder once when a result has grown past twice the
    // size recorded at the last reordering. The sets of a step are often
    // small and then large again: a size that went down is not recorded,
    // or nearly every image would reorder all the variables.
    const int64_t s = bdd_size(M, result, 1);
    if (s > 2 * taille) {
      bdd_dynamic_reordering(M, bdd_reorder_hybrid);
      bdd_reorder(M);
      bdd_dynamic_reordering(M, bdd_reorder_none);
      taille = bdd_size(M, result, 1);
    }
    return result;
  }

  bdd Optimise_tiers_min(bdd initial, const std::vector<int32_t>& Ordre) {
    std::vector<int32_t> position(U(NbTrans));
    for (int32_t k = 0; k < NbTrans; ++k) position[U(Ordre[U(k)])] = k;
    std::vector<bool> AExaminer(U(NbTrans), false);
    std::vector<bool> local(U(NbPlaces), false);
    std::vector<int32_t> history;  // most recent last, at most NbTrans
    bdd S = bdd_identity(M, initial);
    for (int32_t k = 1; k <= NbTrans; ++k) {
      const int32_t t = Ordre[U(k - 1)];
      VtUserStep("Step", kVt_MainStepLevel, NbTrans, k);
      bdd Old = bdd_identity(M, S);
      bdd W = bdd_and(M, S, Selection[U(t)]);
      and_into(M, W, Inhib_Selection[U(t)]);
      bdd notOld = bdd_not(M, Old);
      int32_t u = t;
      for (;;) {
        bdd R = Nouveaux_Exist(u, W);
        bdd W2 = bdd_and(M, R, notOld);
        bdd_free(M, R);
        VtUserStep(nullptr, kVt_SubStepLevel, 0, 0);
        if (W2 != W) {
          if (static_cast<int32_t>(history.size()) == NbTrans) history.erase(history.begin());
          history.push_back(u);
          MarkLocal(local, std::vector<int32_t>(history.rbegin(), history.rend()));
          FlagNeighbours(u, k, position, AExaminer);
        }
        AExaminer[U(u)] = false;
        // W takes the new markings before the loop may end: none is lost.
        assign(M, W, W2);
        int32_t next = -1, best = -1;
        for (int32_t v = 0; v < NbTrans; ++v) {
          if (!AExaminer[U(v)]) continue;
          const int32_t score = LocalPlaces(local, v);
          if (score > best) {
            best = score;
            next = v;
          }
        }
        if (next < 0) break;
        u = next;
      }
      bdd_free(M, notOld);
      assign(M, S, bdd_or(M, W, Old));
      bdd_free(M, W);
      bdd_free(M, Old);
    }
    return S;
  }

  // The introduced transitions (positions up to k-1) that consume from or
  // are inhibited by an input place of u, or consume from an output of u,
  // or fill a place that inhibits u: from u's new markings such a one
  // reaches markings that firing it before u, which it forbids, does not.
  static void FlagNeighbours(int32_t u, int32_t k, const std::vector<int32_t>& position,
                             std::vector<bool>& AExaminer) {
    auto flag = [&](const std::vector<int32_t>& trans) {
      for (int32_t v : trans)
        if (position[U(v)] <= k - 1) AExaminer[U(v)] = true;
    };
    for (int32_t q : Tr[U(u)].PlIn) {
      flag(Pl[U(q)].TrOut);
      flag(Pl[U(q)].TrInhib);
    }
    for (int32_t q : Tr[U(u)].PlOut) flag(Pl[U(q)].TrOut);
    for (int32_t q : Tr[U(u)].PlInhib) flag(Pl[U(q)].TrIn);
  }
};

}  // namespace

std::vector<int32_t> Ordre_Local_Utile_tiers() {
  std::vector<int32_t> Ordre;
  if (NbTrans == 0) return Ordre;
  std::vector<bool> marked(U(NbPlaces));
  for (int32_t i = 0; i < NbPlaces; ++i) marked[U(i)] = Marking[U(i)] > 0;
  std::vector<bool> placed(U(NbTrans), false);
  auto all_inputs_marked = [&](int32_t t) {
    for (int32_t q : Tr[U(t)].PlIn)
      if (!marked[U(q)]) return false;
    return true;
  };
  auto place = [&](int32_t t) {
    Ordre.push_back(t);
    placed[U(t)] = true;
    for (int32_t q : Tr[U(t)].PlOut) marked[U(q)] = true;
  };
  int32_t first = 0, best = 0;
  for (int32_t t = 0; t < NbTrans; ++t) {
    const int32_t n = Tr[U(t)].NbPlIn + Tr[U(t)].NbPlOut;
    if (n > best && all_inputs_marked(t)) {
      best = n;
      first = t;
    }
  }
  place(first);
  std::vector<bool> local;
  while (static_cast<int32_t>(Ordre.size()) < NbTrans) {
    MarkLocal(local, std::vector<int32_t>(Ordre.rbegin(), Ordre.rend()));
    int32_t chosen = -1, top = -1;
    for (int32_t t = 0; t < NbTrans; ++t) {
      if (placed[U(t)]) continue;
      const t_Trans& tr = Tr[U(t)];
      const int32_t score = tr.NbPlIn + tr.NbPlOut + (all_inputs_marked(t) ? NbPlaces : 0) +
                            LocalPlaces(local, t);
      if (score > top) {
        top = score;
        chosen = t;
      }
    }
    place(chosen);
  }
  return Ordre;
}

bdd Invariants(bdd_manager M, bdd accepted) {
  Computation c(M, accepted);
  // The initial marking: places of marking 0 empty, every other marked.
  // A forbidden one is not reached, and nothing beyond it.
  bdd initial = bdd_identity(M, accepted);
  for (int32_t i = 0; i < NbPlaces; ++i) {
    bdd lit = Marking[U(i)] == 0 ? bdd_identity(M, p[U(i)]) : bdd_not(M, p[U(i)]);
    and_into(M, initial, lit);
    bdd_free(M, lit);
  }
  const std::vector<int32_t> Ordre = Ordre_Local_Utile_tiers();
  bdd S = c.Optimise_tiers_min(initial, Ordre);
  bdd_free(M, initial);
  bdd r = bdd_not(M, S);
  bdd_free(M, S);
  return r;
}

}  // namespace tarnwick
