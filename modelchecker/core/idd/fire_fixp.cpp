#define ZV_SRC "idd/idd_fire"
// Closure of a set under one transition.
#include <algorithm>
#include <vector>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/interrupt.hpp"
#include "modelchecker/core/auxi/text.hpp"
#include "modelchecker/core/idd/fire_common.hpp"
#include "modelchecker/core/idd/node_view.hpp"
#include "modelchecker/core/idd/ops.hpp"
#include "modelchecker/core/idd/retry.hpp"
#include "modelchecker/core/idd/visitors.hpp"
#include "modelchecker/core/ulist/ulist.hpp"

namespace zevrin::idd {

namespace inner {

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

// Result intervals [lo, next lo) with their children, built by value.
// They wait on the heap, outside the list memory, until the node is made;
// a closure far beyond its operand (counts near 2^31, say) may make
// hundreds of millions of them. So their bytes are held within those of
// the list memory still to be had (the node takes 8 bytes a run or more,
// so a node refused here needs a third of that at least): more fail as
// the list memory does, and the caller falls back or reports the limit.
// A closure cut to a limit afterwards (fireFixpALWithin) holds at most
// runBudget runs at a node (0: no such bound): past it the closure has
// left its limit far behind, and the caller's rounds, cut to the limit
// at each step, are the way.
std::size_t runBudget = 0;

class BeyondLimitExc : public exc::Exc {
 public:
  using Exc::Exc;
};

class Runs {
 public:
  Runs()
      : most_(std::max<std::size_t>(kLeast, ulist::UList::pool().wordsLeft() * sizeof(std::uint32_t) / sizeof(Run))) {
    if (runBudget != 0 && runBudget < most_) most_ = runBudget, budgeted_ = true;
  }
  void add(std::uint64_t lo, std::uint64_t hi, std::uint32_t child) {
    if (hi <= lo) return;
    if (!runs_.empty() && runs_.back().child == child && runs_.back().hi == lo) {
      runs_.back().hi = hi;
      return;
    }
    if (!runs_.empty() && runs_.back().child == child && runs_.back().lo == hi) {
      runs_.back().lo = lo;
      return;
    }
    if (runs_.size() >= most_) {
      if (budgeted_) throw BeyondLimitExc(ZV_POS, "closure beyond its limit");
      ulist::UList::pool().refuse();
    }
    runs_.push_back({lo, hi, child});
  }
  // One past the highest value with a non-empty child (kNoEnd when the
  // last run with one is open).
  std::uint64_t top() const {
    std::uint64_t t = 0;
    for (const Run& r : runs_)
      if (r.child != 0 && r.hi > t) t = r.hi;
    return t;
  }
  // Runs added from the top value down are turned around first.
  // like: the likely result (the node closed).
  std::uint32_t insert(std::uint32_t level, bool descending, std::uint32_t like) {
    if (descending) std::reverse(runs_.begin(), runs_.end());
    fire::Values children, bounds;
    for (const Run& r : runs_) {
      if (r.lo > 0) bounds.push_back(static_cast<std::uint32_t>(r.lo));
      children.push_back(r.child);
    }
    return fire::insertVectors(level, children, bounds, like);
  }

 private:
  struct Run {
    std::uint64_t lo, hi;
    std::uint32_t child;
  };
  // Below this many the list memory is not asked.
  static constexpr std::size_t kLeast = 4096;
  std::vector<Run> runs_;
  std::size_t most_;
  bool budgeted_ = false;
};

constexpr std::uint64_t kNoEnd = ~std::uint64_t(0);
constexpr std::uint32_t kFallBack = cnst::INFTY;
constexpr std::uint32_t kUnbounded = cnst::INFTY - 1;
constexpr std::uint32_t kPastTop = cnst::INFTY - 2;
constexpr std::uint64_t kMaxWindow = 4096;

// The closure at the node a at the action's own variable in one visit per
// value of the variable. With a shift of k, the states with value v are
// those of a plus the successors (under the rest of the list) of the
// states with value v - k when v - k is enabled: values are visited in the
// direction of the shift, so each is made once from a final one. The values
// split into stretches where a's child and the enabledness stay the same;
// once the last |k| values of a stretch repeat the |k| before them, the rest
// of the stretch repeats them as well and is filled without firing.
// Without a shift every enabled child is closed under the rest of the list.
// Gives kFallBack for what this does not cover (ASSIGN, a set unbounded
// in this variable, a failure on an infinite set, shifted bounds that may
// leave the range of values), kUnbounded when the closure grows without
// end, kPastTop when it reaches a count past what the store holds.
std::uint32_t closeAt(std::uint32_t a, const ALEl* e) {
  const std::uint32_t level = view::level(a);
  std::vector<std::uint32_t> ab, ac;
  for (view::Intervals i(a); !i.done(); i.next()) {
    ac.push_back(i.child());
    if (!i.last()) ab.push_back(i.hi());
  }
  if (e->action == ALEl::ASSIGN || ac.back() != 0) return kFallBack;
  const std::uint64_t lo = e->lo, hi = e->hi == cnst::INFTY ? kNoEnd : e->hi;
  auto childAt = [&](std::uint64_t v) {
    return ac[std::upper_bound(ab.begin(), ab.end(), v) - ab.begin()];
  };
  Runs runs;
  if (e->action == ALEl::NOP) {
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
  const bool up = e->shift > 0;
  const std::uint64_t d = up ? static_cast<std::uint64_t>(e->shift) : static_cast<std::uint64_t>(-std::int64_t(e->shift));
  // The window keeps one closure per unit of the shift; a very large shift
  // moves values far in each round, so the rounds take few of them.
  if (d > kMaxWindow) return kFallBack;
  // Bounds shifted below 0 are reported by the rounds as well.
  if (!up && lo < d) return kFallBack;
  const std::uint64_t top = ab.back();  // no state of a at or above it
  // Values v whose predecessor v - shift is enabled: [enLo, enHi).
  std::uint64_t enLo, enHi;
  if (up) {
    enLo = lo + d;
    enHi = hi == kNoEnd ? kNoEnd : hi + d;
  } else {
    enLo = lo > d ? lo - d : 0;
    enHi = hi == kNoEnd ? kNoEnd : (hi > d ? hi - d : 0);
  }
  std::vector<std::uint64_t> cuts(ab.begin(), ab.end());
  cuts.push_back(0);
  cuts.push_back(enLo);
  if (enHi != kNoEnd) cuts.push_back(enHi);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  if (!up) {
    cuts.erase(std::upper_bound(cuts.begin(), cuts.end(), top), cuts.end());
    if (cuts.back() != top) cuts.push_back(top);
  }
  // ring[p % d]: the closure at position p, positions counted from the
  // first value visited; positions before the first hold nothing.
  std::vector<std::uint32_t> ring(d, 0);
  std::uint64_t pos = 0;
  if (!up) runs.add(top, kNoEnd, 0);
  const std::size_t stretches = up ? cuts.size() : cuts.size() - 1;
  for (std::size_t s = 0; s < stretches; ++s) {
    // Stretch [sLo, sHi) of values, visited upwards or downwards.
    std::uint64_t sLo, sHi;
    if (up) {
      sLo = cuts[s];
      sHi = s + 1 < cuts.size() ? cuts[s + 1] : kNoEnd;
    } else {
      sLo = cuts[cuts.size() - 2 - s];
      sHi = cuts[cuts.size() - 1 - s];
    }
    const std::uint32_t base = childAt(sLo);
    const bool enabled = sLo >= enLo && sLo < enHi;
    const std::uint64_t len = sHi == kNoEnd ? kNoEnd : sHi - sLo;
    if (!enabled) {
      if (sHi == kNoEnd) {
        runs.add(sLo, kNoEnd, base);
        break;
      }
      for (std::uint64_t k = 0; k < std::min(len, d); ++k) ring[(pos + len - 1 - k) % d] = base;
      runs.add(sLo, sHi, base);
      pos += len;
      continue;
    }
    std::uint64_t same = 0, done = 0;
    for (; done < len; ++done, ++pos) {
      const std::uint64_t v = up ? sLo + done : sHi - 1 - done;
      const std::uint32_t prev = ring[pos % d];
      const std::uint32_t c = prev != 0 ? fireUnioAL_(prev, base, e + 1) : base;
      checkInterrupt();
      ring[pos % d] = c;
      runs.add(v, v + 1, c);
      // No value reaches INFTY: a state there is a count past the top.
      if (c != 0 && v >= cnst::INFTY) return e->dropsPastTop ? kFallBack : kPastTop;
      same = done >= d && c == prev ? same + 1 : 0;
      if (same >= d) {
        ++done, ++pos;
        break;
      }
    }
    if (done == len) continue;
    // Settled: the rest of the stretch repeats the last d values.
    const bool flat = std::all_of(ring.begin(), ring.end(), [&](std::uint32_t c) { return c == ring[0]; });
    if (sHi == kNoEnd) {
      if (!flat || ring[0] != 0) return kUnbounded;
      runs.add(sLo + done, kNoEnd, 0);
      break;
    }
    if (flat) {
      if (up)
        runs.add(sLo + done, sHi, ring[0]);
      else
        runs.add(sLo, sHi - done, ring[0]);
      pos += len - done;
      continue;
    }
    for (; done < len; ++done, ++pos) {
      const std::uint64_t v = up ? sLo + done : sHi - 1 - done;
      runs.add(v, v + 1, ring[pos % d]);
    }
  }
  // The rounds shift every bound of the set, the highest included, and
  // report a bound pushed past the largest value even where the rest of the
  // list disables the step: near that value they decide.
  if (up && runs.top() + d > cnst::INFTY - 1) return kFallBack;
  return runs.insert(level, !up, a);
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

bool lastSetGivenUp(const Idd&, std::uint32_t& nodes, aux::LongInt& states) {
  if (!givenUp.lost) return false;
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
