// Nodes split a variable's values into intervals, each leading to a child; 0 is the empty set. A
// comparison becomes one node or a terminal, while picking follows one non-empty path and rebuilds
// it with a node at every level, the shape the single-state test demands. Counting builds no
// nodes, so it runs without withRetry.
#define ZV_SRC "idd/idd_states"
// Comparison sets, picking and testing single states, state counts.
#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/idd/node_view.hpp"
#include "modelchecker/core/idd/ops.hpp"
#include "modelchecker/core/idd/retry.hpp"

namespace zevrin::idd {

namespace inner {

std::uint32_t mkIdd_(EqType t, std::uint32_t var, std::uint32_t val) {
  // No value reaches INFTY (the largest is INFTY - 1): such comparisons
  // are answered by their meaning, and those that reach past INFTY - 1
  // end at it.
  if (val >= cnst::INFTY) return (t == EQ || t == GT || t == GE) ? 0 : 1;
  if (val == cnst::INFTY - 1 && t == LE) return 1;
  view::Contents n;
  auto node = [&](std::initializer_list<std::uint32_t> c, std::initializer_list<std::uint32_t> b) {
    for (std::uint32_t x : c) n.child(x);
    for (std::uint32_t x : b) n.bound(x);
    return n.insert(var);
  };
  switch (t) {
    // For val 3, the bounds 3 and 4 send [0,3) to 0, [3,4) to 1 and the rest to 0.
    case EQ: return node({0, 1, 0}, {val, val + 1});
    case NE: return val == cnst::INFTY - 1 ? node({1, 0}, {val}) : node({1, 0, 1}, {val, val + 1});
    case LT: return node({1, 0}, {val});
    case GT: return val == cnst::INFTY - 1 ? 0 : node({0, 1}, {val + 1});
    // With val 0 the first interval is empty; Store::insert drops it and returns the lone child 1
    // without making a node.
    case GE: return node({0, 1}, {val});
    case LE: return node({1, 0}, {val + 1});
  }
  return 0;
}

std::uint32_t pickState_(std::uint32_t index, std::uint32_t depth) {
  const std::uint32_t varNr = Store::varNr();
  if (index == 1 && depth == varNr) return 1;
  view::Contents n;
  // The set leaves this variable free, so it is fixed at 0: only [0,1) leads on.
  if (depth < view::level(index)) {
    n.child(pickState_(index, depth + 1));
    n.child(0);
    n.bound(1);
    return n.insert(depth);
  }
  view::Intervals i(index);
  while (i.child() == 0) i.next();
  std::uint32_t lo = i.lo();
  std::uint32_t p = pickState_(i.child(), depth + 1);
  // A leading interval [0,0) would be empty, so lo 0 takes one bound; lo 4 takes 4 and 5.
  if (lo == 0) {
    n.child(p);
    n.child(0);
    n.bound(1);
  } else {
    n.child(0);
    n.child(p);
    n.child(0);
    n.bound(lo);
    n.bound(lo + 1);
  }
  return n.insert(view::level(index));
}

bool isSingleState_(std::uint32_t index) {
  while (index >= 2) {
    std::uint32_t found = 0, count = 0;
    bool one = false;
    for (view::Intervals i(index); !i.done(); i.next()) {
      if (i.child() == 0) continue;
      ++count;
      found = i.child();
      one = !i.last() && i.hi() - i.lo() == 1;
    }
    // A skipped level means a free variable. Checking this before terminal 1 also rejects a path
    // that ends above the last variable.
    if (count != 1 || !one || view::level(found) > view::level(index) + 1) return false;
    if (found == 1) return true;
    index = found;
  }
  return false;
}

aux::LongInt getStateNr_(std::uint32_t a) {
  if (a < 2) return aux::LongInt(a);
  dd::StatesOpCache& cache = Store::statesCache();
  if (const aux::LongInt* hit = cache.lookup(a)) return *hit;
  aux::LongInt sum;
  for (view::Intervals i(a); !i.done(); i.next()) {
    if (i.child() == 0) continue;
    if (i.last()) throw exc::Exc(ZV_POS, "unbounded place met in getStateNr\n");
    aux::LongInt c = getStateNr_(i.child());
    // An interval [2,5) over a child with 4 states adds 3 * 4 = 12.
    c *= i.hi() - i.lo();
    sum += c;
  }
  // Cache hits return earlier, so the budget counts only nodes summed here; the sum is stored even
  // when the budget then throws.
  cache.save(a, sum);
  if (++stateNrVisits > stateNrBudget) throw exc::Exc(ZV_POS, "state count beyond its budget");
  return sum;
}

}  // namespace inner

Idd::Idd(EqType t, std::uint32_t var, std::uint32_t val) : Idd(inner::mkIdd_(t, var, val)) {}

std::uint32_t Idd::mkIdd_(EqType t, std::uint32_t var, std::uint32_t val) { return inner::mkIdd_(t, var, val); }

Idd mkIdd(EqType t, std::uint32_t var, std::uint32_t val) { return Idd(t, var, val); }

Idd pickState(const Idd& s) {
  // pickState_ looks for a non-zero child, which the empty set does not have.
  if (s.getIndex() == 0) return Idd(Idd::ZERO);
  return withRetry([&] { return inner::pickState_(s.getIndex(), 0); });
}

bool isSingleState(const Idd& s) {
  std::uint32_t r = s.getIndex();
  // The walk compares only successive levels, so free variables above the root must be ruled out
  // here.
  if (r < 2 || view::level(r) != 0) return false;
  return inner::isSingleState_(r);
}

aux::LongInt getStateNr(const Idd& s) { return inner::getStateNr_(s.getIndex()); }

}  // namespace zevrin::idd
