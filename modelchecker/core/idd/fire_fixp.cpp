#define ZV_SRC "idd/idd_fire"
// Closure of a set under one transition.
#include <algorithm>
#include <vector>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/interrupt.hpp"
#include "modelchecker/core/auxi/text.hpp"
#include "modelchecker/core/idd/fire_common.hpp"
#include "modelchecker/core/idd/fire_window.hpp"
#include "modelchecker/core/idd/node_view.hpp"
#include "modelchecker/core/idd/ops.hpp"
#include "modelchecker/core/idd/retry.hpp"
#include "modelchecker/core/idd/visitors.hpp"
#include "modelchecker/core/ulist/ulist.hpp"

namespace zevrin::idd {

namespace inner {

std::size_t runBudget = 0;

namespace {

// A closure giving its operand up is not left half done: the saturation
// loop tests the flag between its applications.
void checkInterrupt() {
  if (PROG_WAS_INTERRUPTED && !Store::consuming()) throw exc::InterruptExc(ZV_POS, "caught CTRL-C");
}

// The closure by repeated rounds of one firing united with the set.
std::uint32_t closeByRounds(std::uint32_t a, const ALEl* e) {
  std::uint32_t x = a;
  for (;;) {
    std::uint32_t y = fireUnioAL_(x, x, e);
    checkInterrupt();
    if (y == x) return x;
    x = y;
  }
}

// The closure at the node a at the action's own variable in one visit per
// value of the variable: with a shift, closeShifted without a limit;
// without one every enabled child is closed under the rest of the list.
// Gives kFallBack for what this does not cover (ASSIGN, a set unbounded
// in this variable, a failure on an infinite set, shifted bounds that may
// leave the range of values), kUnbounded when the closure grows without
// end, kPastTop when it reaches a count past what the store holds.
__attribute__((noinline)) std::uint32_t closeAt(std::uint32_t a, const ALEl* e) {
  const std::uint32_t level = view::level(a);
  std::vector<std::uint32_t> ab, ac;
  for (view::Intervals i(a); !i.done(); i.next()) {
    ac.push_back(i.child());
    if (!i.last()) ab.push_back(i.hi());
  }
  if (e->action == ALEl::ASSIGN || ac.back() != 0) return kFallBack;
  const std::uint64_t lo = e->lo, hi = e->hi == cnst::INFTY ? kNoEnd : e->hi;
  if (e->action == ALEl::NOP) {
    Runs runs;
    std::uint64_t from = 0;
    for (std::size_t i = 0; i < ac.size(); ++i) {
      const std::uint64_t to = i < ab.size() ? ab[i] : kNoEnd;
      const std::uint64_t inLo = std::max(from, lo), inHi = std::min(to, hi);
      if (inLo < inHi && ac[i] != 0) {
        runs.add(from, inLo, ac[i]);
        runs.add(inLo, inHi, fireFixpAL_(ac[i], e + 1));
        runs.add(inHi, to, ac[i]);
      } else {
        runs.add(from, to, ac[i]);
      }
      from = to;
    }
    return runs.insert(level, false, a);
  }
  return closeShifted(
      a, level, ab, ac, {}, e, [](std::uint64_t) { return 1u; },
      [e](std::uint32_t prev, std::uint32_t base, std::uint32_t) { return fireUnioAL_(prev, base, e + 1); },
      checkInterrupt);
}

std::uint32_t fixpCompute(std::uint32_t a, const ALEl* e);
__attribute__((always_inline)) inline std::uint32_t fixpChild(dd::FireOpCache& cache, std::uint32_t a, const ALEl* e);

// The closure of a node above the action's variable: the node of the
// closures of its children. The children are read in place (a node's
// contents stay while it is in use); a node whose children are all closed
// already is its own closure, and most are. Framed: in a closure giving its
// operand up, the node tells the store what it still needs of it (the
// closures done, before the first that differs, are the children
// themselves).
template <bool kFramed>
std::uint32_t closeAbove(dd::FireOpCache& cache, std::uint32_t a, const ALEl* e, std::uint32_t level) {
  const std::uint32_t* kids = view::children(a);
  const std::uint32_t n = view::childNr(a);
  Store::Frame f{a, kids, n, 0, 0, kids};
  struct Framed {
    ~Framed() {
      if constexpr (kFramed) Store::frames().pop_back();
    }
  } framed;
  (void)framed;
  if constexpr (kFramed) {
    Store::frames().push_back(&f);
    if (Store::insideDue()) Store::reclaimInside();
  }
  fire::prefetchChildren(dd::FireOpEntry::FIRE_FIXP, e->id, kids, n);
  std::uint32_t k = 0, c = 0;
  for (; k < n; ++k) {
    if constexpr (kFramed) {
      f.done = k;
      f.pendingFrom = k + 1;
    }
    c = fixpChild(cache, kids[k], e);
    if (c != kids[k]) break;
  }
  if (k == n) return a;
  view::Contents out;
  out.boundsOf(a);
  for (std::uint32_t j = 0; j < k; ++j) out.child(kids[j]);
  out.child(c);
  for (++k; k < n; ++k) {
    if constexpr (kFramed) {
      f.results = out.children.begin();
      f.done = k;
      f.pendingFrom = k + 1;
    }
    out.child(fixpChild(cache, kids[k], e));
  }
  return out.insert(level);
}

// The closure of a child: most are found in the cache, without a look at
// the node itself (its record is often not cached).
__attribute__((always_inline)) inline std::uint32_t fixpChild(dd::FireOpCache& cache, std::uint32_t a,
                                                             const ALEl* e) {
  if (a == 0) return 0;
  std::uint32_t r;
  if (cache.lookup(dd::FireOpEntry::FIRE_FIXP, e->id, a, a, r) && r != cnst::INFTY) return r;
  return fixpCompute(a, e);
}

// Closure of a node not found in the cache.
std::uint32_t fixpCompute(std::uint32_t a, const ALEl* e) {
  const std::uint32_t level = view::level(a);
  if (level > e->var) throw exc::Exc(ZV_POS, aux::mkStr("unbounded place met in fireFixpAL: %u \n", e->var));
  dd::FireOpCache& cache = Store::fireCache();
  std::uint32_t r;
  if (level == e->var) {
    try {
      r = closeAt(a, e);
    } catch (const exc::NoFreeExc&) {
      throw;
    } catch (const exc::InterruptExc&) {
      throw;
    } catch (const BeyondLimitExc&) {
      throw;
    } catch (const exc::Exc&) {
      r = kFallBack;  // the rounds meet the failure and report it as they do
    }
    if (r == kUnbounded) throw exc::Exc(ZV_POS, "unbounded place met in fireUnio");
    if (r == kPastTop) fire::pastTop(e->var);
    if (r == kFallBack) r = closeByRounds(a, e);
  } else if (Store::framesFor(e->id)) {
    r = closeAbove<true>(cache, a, e, level);
  } else {
    r = closeAbove<false>(cache, a, e, level);
  }
  // A hidden node (store.hpp) is never met again.
  if (!Store::consuming() || !Store::nodes().hidden(a)) cache.save(dd::FireOpEntry::FIRE_FIXP, e->id, a, a, r);
  if (r != a) cache.save(dd::FireOpEntry::FIRE_FIXP, e->id, r, r, r);
  return r;
}

}  // namespace

std::uint32_t fireFixpAL_(std::uint32_t a, const ALEl* e) {
  if (e->isEnd()) return a;
  return fixpChild(Store::fireCache(), a, e);
}

}  // namespace inner

Idd fireFixpAL(const Idd& s, const IddAL* al) {
  if (al->neverFires()) return s;
  return withRetry([&] { return inner::fireFixpAL_(s.getIndex(), al->getRep()); });
}

namespace {
std::size_t budgetCap = 0;
}  // namespace

void setClosureBudgetCap(std::size_t runs) { budgetCap = runs; }

std::size_t closureBudget(const Idd& limit) {
  // A node of the limit has two intervals or a few more: room for them
  // many times over.
  const std::size_t b = 16 * std::size_t(getNodeNr(limit)) + 4096;
  return budgetCap != 0 ? std::min(b, budgetCap) : b;
}

Idd fireFixpALWithin(const Idd& s, const IddAL* al, std::size_t budget) {
  struct Budget {
    explicit Budget(std::size_t b) { inner::runBudget = b; }
    ~Budget() { inner::runBudget = 0; }
  } set(budget);
  return fireFixpAL(s, al);
}

namespace {
// Operands are given up from this many nodes in use on, once the store
// runs short of room (over half its nodes or list memory in use): the
// reclaims inside a closure cost it about as much time again, so a run
// with room to spare keeps both sets. A floor of 0 (tests) gives them up
// always.
constexpr std::uint32_t kGiveUpFrom = 1u << 16;
std::uint32_t giveUpFrom = kGiveUpFrom;
}  // namespace

void setGiveUpFrom(std::uint32_t nodes) { giveUpFrom = nodes; }

namespace {
// The counts of the last complete set given up (lost), and when they were
// taken: the nodes made by then, and the node's store (a new store starts
// afresh).
struct GivenUp {
  bool taken = false, lost = false, tried = false;
  std::uint64_t madeAt = 0, gcAt = 0;
  // The last try at counting: the nodes made by then, and the nodes its
  // walk computed when it was cut short (0: it was not).
  std::uint64_t triedAt = 0, cost = 0;
  std::uint32_t root = 0;
  std::uint32_t nodes = 0;
  aux::LongInt states;
};
GivenUp givenUp;

// Counts are taken before a set is given up, once the nodes made since the
// last try reach twice the set's nodes counted then (and at least
// kCountsEvery). While the store is not nearly full, a try walks at most an
// eighth of the nodes made since the one before, or kLeastWalk (a large
// set's walk may cost more than the closure: its cache holds a fraction of
// the set), and one cut short waits until eight times its walk have been
// made: counting costs a small share of the work, and a store with room
// left seldom fails.
constexpr std::uint64_t kCountsEvery = 1u << 16;
constexpr std::uint64_t kMadePerVisit = 8;
// A walk may go this far whatever was made: the sets of a store of a few
// million nodes are counted whole.
constexpr std::uint64_t kLeastWalk = 1u << 23;
void noteCounts(const Idd& s) {
  const std::uint64_t made = Store::createdNodes();
  if (givenUp.taken && givenUp.root == s.getIndex() && givenUp.gcAt == Store::gcNr()) return;
  const std::uint64_t since = made - givenUp.triedAt;
  if (givenUp.tried && since < std::max(2 * std::uint64_t(givenUp.nodes), kCountsEvery)) return;
  const bool full = Store::nearlyFull();
  if (!full && givenUp.tried && since < kMadePerVisit * givenUp.cost) return;
  givenUp.tried = true;
  givenUp.triedAt = made;
  givenUp.cost = 0;
  // A set without a count (a place without bound) keeps the counts before.
  aux::LongInt states;
  const std::uint64_t before = inner::stateNrVisits;
  struct Budget {
    explicit Budget(std::uint64_t most) { inner::stateNrBudget = inner::stateNrVisits + most; }
    ~Budget() { inner::stateNrBudget = ~std::uint64_t(0); }
  };
  try {
    Budget b(full ? ~std::uint64_t(0) - inner::stateNrVisits : std::max(since / kMadePerVisit, kLeastWalk));
    states = getStateNr(s);
  } catch (const exc::InterruptExc&) {
    throw;
  } catch (const exc::Exc&) {
    givenUp.cost = inner::stateNrVisits - before;
    return;
  }
  givenUp.taken = true;
  givenUp.madeAt = made;
  givenUp.gcAt = Store::gcNr();
  givenUp.root = s.getIndex();
  givenUp.nodes = getNodeNr(s);
  givenUp.states = states;
}
}  // namespace

void forgetGivenUp() { givenUp = GivenUp(); }

bool lastSetGivenUp(const Idd&, std::uint32_t& nodes, aux::LongInt& states, bool& counted) {
  if (!givenUp.lost) return false;
  counted = givenUp.taken;
  nodes = givenUp.nodes;
  states = givenUp.states;
  return true;
}

void fireFixpALGivingUp(Idd& s, const IddAL* al, bool& changed) {
  changed = false;
  if (al->neverFires() || al->size() == 0) return;
  Store::reclaimIfDue();
  const std::uint32_t root = s.getIndex(), used = Store::nodesInUse();
  if (root < 2 || used < giveUpFrom || (giveUpFrom != 0 && !Store::shortOfRoom())) {
    Idd r = fireFixpAL(s, al);
    changed = !equal(r, s);
    s = r;
    return;
  }
  // The set is about to go: a failure should still report a complete one.
  noteCounts(s);
  const ALEl* e = al->getRep();
  Store::consumeBegin(root, 1, e[0].id, e[al->size() - 1].id);
  std::uint32_t r;
  try {
    r = inner::fireFixpAL_(root, e);
  } catch (const exc::NoFreeExc&) {
    // Taken apart, the operand can be neither closed again nor kept.
    if (Store::consumeEnd()) {
      s = Idd(Idd::ZERO);
      givenUp.lost = true;
      throw;
    }
    Store::gc();
    r = inner::fireFixpAL_(root, e);
  } catch (...) {
    if (Store::consumeEnd()) {
      s = Idd(Idd::ZERO);
      givenUp.lost = true;
    }
    throw;
  }
  Store::consumeEnd();
  changed = r != root;
  s = Idd(r);
}

}  // namespace zevrin::idd
