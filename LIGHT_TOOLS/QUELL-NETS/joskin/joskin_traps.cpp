// Traps and siphons on place-set families.

#include "LIGHT_TOOLS/QUELL-NETS/joskin/joskin_traps.hpp"

#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/joskin/joskin_net.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/joskin/joskin_output.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/joskin/joskin_passes.hpp"

using namespace cmu_bdd;

namespace joskin {

namespace {

// Per transition, the disjunction of the variables of its output places
// (traps) or input places (siphons); false when there is none.
std::vector<bdd> MakeST(bdd_manager M, bool outputs) {
  // Entry t belongs to Tr[t], the numbering Cons relies on. A transition with output places 1 and
  // 3 gives "p1 or p3". The caller hands the vector to Release when done.
  std::vector<bdd> ST;
  for (const t_Trans& tr : Tr) {
    bdd s = bdd_zero(M);
    for (int32_t q : outputs ? tr.PlOut : tr.PlIn) assign(M, s, bdd_or(M, s, p[static_cast<size_t>(q)]));
    ST.push_back(s);
  }
  return ST;
}

void Release(bdd_manager M, std::vector<bdd>& v) {
  for (bdd b : v) bdd_free(M, b);
  v.clear();
}

// Leaves out the empty set, which would meet every trap or siphon condition trivially and then be
// the only minimal element. Without places the result is false.
bdd AnyPlace(bdd_manager M) {
  bdd f = bdd_zero(M);
  for (int32_t i = 0; i < NbPlaces; ++i) assign(M, f, bdd_or(M, f, p[static_cast<size_t>(i)]));
  return f;
}

// Conjunction of ST over the transitions listed, stopped once false.
bdd Cons(bdd_manager M, const std::vector<bdd>& ST, const std::vector<int32_t>& trans) {
  // Starting from true means that an empty transition list puts no condition on the place. The
  // test for false is a plain comparison, since equal functions share one BDD.
  bdd c = bdd_one(M);
  for (int32_t t : trans) {
    assign(M, c, bdd_and(M, c, ST[static_cast<size_t>(t)]));
    if (c == bdd_zero(M)) break;
  }
  return c;
}

// The family restricted, place by place, to sets where place k is absent or
// its condition (over the transitions given for k) holds.
bdd Partial(bdd_manager M, int32_t deb, int32_t fin, bool traps) {
  std::vector<bdd> ST = MakeST(M, traps);
  bdd F = AnyPlace(M);
  for (int32_t k = deb; k < fin && F != bdd_zero(M); ++k) {
    const t_Place& pl = Pl[static_cast<size_t>(k)];
    // For a trap, each transition consuming from k must have an output in the set; for a siphon,
    // each one producing into k must have an input in it. If place 0 feeds a single transition
    // with outputs 1 and 2, the clause is "not p0, or p1 or p2".
    bdd c = Cons(M, ST, traps ? pl.TrOut : pl.TrIn);
    bdd np = bdd_not(M, p[static_cast<size_t>(k)]);
    bdd clause = bdd_or(M, np, c);
    assign(M, F, bdd_and(M, F, clause));
    bdd_free(M, clause);
    bdd_free(M, np);
    bdd_free(M, c);
    MyPutChar('.');
  }
  MyPutChar('\n');
  Release(M, ST);
  return F;
}

// F without place i: the cofactor by the negated variable.
bdd Without(bdd_manager M, bdd F, int32_t i) {
  bdd np = bdd_not(M, p[static_cast<size_t>(i)]);
  bdd r = bdd_cofactor(M, F, np);
  bdd_free(M, np);
  return r;
}

// Up-closure, then the minimal elements.
bdd Minimal(bdd_manager M, bdd Family) {
  // The second loop drops a set with place i when the set without i is in the family, so it
  // compares sets one place apart. The closure makes that enough: from {0} and {0,1,2} alone,
  // neither would be dropped, but the closure adds {0,1} and {0,2}, and the steps for places 2 and
  // 1 then leave only {0}. Family stays with the caller, who also owns the result.
  bdd_dynamic_reordering(M, bdd_reorder_stable_window3);
  bdd F = bdd_identity(M, Family);
  for (int32_t i = NbPlaces - 1; i >= 0 && F != bdd_zero(M); --i) {
    bdd w = Without(M, F, i);
    // Adds place i to each member that lacks it; after all places, every superset of a member is a
    // member.
    bdd add = bdd_and(M, p[static_cast<size_t>(i)], w);
    assign(M, F, bdd_or(M, F, add));
    bdd_free(M, add);
    bdd_free(M, w);
    MyPutChar('.');
  }
  MyPutChar('\n');
  for (int32_t i = NbPlaces - 1; i >= 0 && F != bdd_zero(M); --i) {
    const bdd v = p[static_cast<size_t>(i)];
    bdd w = Without(M, F, i);
    bdd nw = bdd_not(M, w);
    bdd a = bdd_and(M, v, F);
    bdd keep = bdd_and(M, a, nw);
    bdd nv = bdd_not(M, v);
    bdd out = bdd_and(M, F, nv);
    assign(M, F, bdd_or(M, keep, out));
    for (bdd b : {w, nw, a, keep, nv, out}) bdd_free(M, b);
    MyPutChar('.');
  }
  MyPutChar('\n');
  bdd_dynamic_reordering(M, bdd_reorder_none);
  return F;
}

}  // namespace

// Leaves the reordering mode as the caller set it; CalculTrap switches it on around the call for
// the full range.
bdd CalculTrapPartial(bdd_manager M, int32_t deb, int32_t fin) { return Partial(M, deb, fin, true); }

bdd CalculTrap(bdd_manager M) {
  bdd_dynamic_reordering(M, bdd_reorder_stable_window3);
  bdd r = CalculTrapPartial(M, 0, NbPlaces);
  bdd_dynamic_reordering(M, bdd_reorder_none);
  return r;
}

bdd CalculMinimalTrap(bdd_manager M, bdd Trap) { return Minimal(M, Trap); }

// R[j] says when place j lies in a trap inside the given set: j is present and each transition it
// feeds has an output that also lies in one. These mutually dependent conditions are solved by
// eliminating one place after another. With transitions 0 to 1 and 1 to 0, both start as "p0 and
// p1", and Trap goes from "p0 or p1" to "p0", then to "p0 and p1".
bdd CalculTrVesk(bdd_manager M) {
  bdd_dynamic_reordering(M, bdd_reorder_stable_window3);
  bdd Trap = AnyPlace(M);
  std::vector<bdd> ST = MakeST(M, true);
  std::vector<bdd> R;
  for (int32_t j = 0; j < NbPlaces; ++j) {
    bdd c = Cons(M, ST, Pl[static_cast<size_t>(j)].TrOut);
    R.push_back(bdd_and(M, p[static_cast<size_t>(j)], c));
    bdd_free(M, c);
  }
  Release(M, ST);
  const bdd one = bdd_one(M);
  for (int32_t k = NbPlaces - 1; k >= 0; --k) {
    const auto K = static_cast<size_t>(k);
    for (int32_t j = 0; j < k; ++j) {
      const auto J = static_cast<size_t>(j);
      // R[J] already requires place j, so R[K] may take it as present there. This removes the
      // circular dependence between j and k before the substitution.
      bdd rk = bdd_compose(M, R[K], p[J], one);
      assign(M, R[J], bdd_compose(M, R[J], p[K], rk));
      bdd_free(M, rk);
    }
    // R[K] still contains the variable of k, now meaning only that k is in the given set, so Trap
    // stays a condition on the given set.
    assign(M, Trap, bdd_compose(M, Trap, p[K], R[K]));
    MyPutChar('.');
  }
  MyPutChar('\n');
  Release(M, R);
  bdd_dynamic_reordering(M, bdd_reorder_none);
  return Trap;
}

// Requires a family closed under adding places, as CalculTrVesk returns, and so goes without the
// closure loop of Minimal. Composing with false gives the members' condition with place i absent,
// the same as Without.
bdd CalculMinVesk(bdd_manager M, bdd Family) {
  bdd_dynamic_reordering(M, bdd_reorder_stable_window3);
  bdd F = bdd_identity(M, Family);
  const bdd zero = bdd_zero(M);
  for (int32_t i = 0; i < NbPlaces; ++i) {
    const bdd v = p[static_cast<size_t>(i)];
    bdd w = bdd_compose(M, F, v, zero);
    bdd nw = bdd_not(M, w);
    bdd a = bdd_and(M, v, F);
    bdd keep = bdd_and(M, a, nw);
    bdd nv = bdd_not(M, v);
    bdd out = bdd_and(M, F, nv);
    assign(M, F, bdd_or(M, out, keep));
    for (bdd b : {w, nw, a, keep, nv, out}) bdd_free(M, b);
    MyPutChar('.');
  }
  MyPutChar('\n');
  bdd_dynamic_reordering(M, bdd_reorder_none);
  return F;
}

// The same clauses as for traps with the arcs reversed; here too the reordering mode is the
// caller's.
bdd CalculVerrouPartial(bdd_manager M, int32_t deb, int32_t fin) { return Partial(M, deb, fin, false); }

bdd CalculVerrou(bdd_manager M) {
  bdd_dynamic_reordering(M, bdd_reorder_stable_window3);
  bdd r = CalculVerrouPartial(M, 0, NbPlaces);
  bdd_dynamic_reordering(M, bdd_reorder_none);
  return r;
}

bdd CalculMinimalVerrou(bdd_manager M, bdd Verrou) { return Minimal(M, Verrou); }

}  // namespace joskin
