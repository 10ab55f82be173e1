// Pieces of the closure at the action's own variable that the closure and
// the closure cut to a limit share: the result runs and the walk over the
// shifted values.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/idd/fire_common.hpp"
#include "modelchecker/core/ulist/ulist.hpp"

namespace zevrin::idd::inner {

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
extern std::size_t runBudget;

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
      if (budgeted_) throw BeyondLimitExc(ZV_AT("idd/idd_fire"), "closure beyond its limit");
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
// What a closure at the variable answers besides a node: left to the
// rounds; grown without end; a count past what the store holds.
constexpr std::uint32_t kFallBack = cnst::INFTY;
constexpr std::uint32_t kUnbounded = cnst::INFTY - 1;
constexpr std::uint32_t kPastTop = cnst::INFTY - 2;
// The window keeps one closure per unit of the shift; a very large shift
// moves values far in each round, so the rounds take few of them.
constexpr std::uint64_t kMaxWindow = 4096;

// The bounds of a node and of its limit (lb; none without one), 0, from
// and to (kNoEnd: none), sorted, each once: where the closure at the
// variable splits the values.
inline std::vector<std::uint64_t> sortedCuts(const std::vector<std::uint32_t>& ab, const std::vector<std::uint32_t>& lb,
                                             std::uint64_t from, std::uint64_t to) {
  std::vector<std::uint64_t> cuts(ab.begin(), ab.end());
  cuts.insert(cuts.end(), lb.begin(), lb.end());
  cuts.push_back(0);
  cuts.push_back(from);
  if (to != kNoEnd) cuts.push_back(to);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  return cuts;
}

// The closure at the node a (bounds ab, children ac, the last empty) at the
// variable of a shifting action e, in one visit per value: with a shift of
// k, the states with value v are a's plus the successors of those with
// value v - k when v - k is enabled and the limit holds something at v.
// Values are visited in the direction of the shift, so each is made once
// from a final one, and split into stretches where a's child, the limit's
// child and the enabledness stay the same; once the last |k| values of a
// stretch repeat the |k| before them, the rest of the stretch repeats them
// as well and is filled without firing. lb: the limit's bounds (none
// without a limit); limAt(v): its child at v (not 0 without a limit);
// fire(prev, base, lim): base united with the successors of prev within
// lim; check() runs after each value.
template <class LimAt, class Fire, class Check>
std::uint32_t closeShifted(std::uint32_t a, std::uint32_t level, const std::vector<std::uint32_t>& ab,
                           const std::vector<std::uint32_t>& ac, const std::vector<std::uint32_t>& lb, const ALEl* e,
                           LimAt limAt, Fire fire, Check check) {
  const std::uint64_t lo = e->lo, hi = e->hi == cnst::INFTY ? kNoEnd : e->hi;
  auto childAt = [&](std::uint64_t v) { return ac[std::upper_bound(ab.begin(), ab.end(), v) - ab.begin()]; };
  const bool up = e->shift > 0;
  const std::uint64_t d = up ? static_cast<std::uint64_t>(e->shift) : static_cast<std::uint64_t>(-std::int64_t(e->shift));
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
  std::vector<std::uint64_t> cuts = sortedCuts(ab, lb, enLo, enHi);
  if (!up) {
    cuts.erase(std::upper_bound(cuts.begin(), cuts.end(), top), cuts.end());
    if (cuts.back() != top) cuts.push_back(top);
  }
  // ring[p % d]: the closure at position p, positions counted from the
  // first value visited; positions before the first hold nothing.
  std::vector<std::uint32_t> ring(d, 0);
  std::uint64_t pos = 0;
  Runs runs;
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
    const std::uint32_t base = childAt(sLo), lim = limAt(sLo);
    const bool enabled = sLo >= enLo && sLo < enHi && lim != 0;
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
      const std::uint32_t c = prev != 0 ? fire(prev, base, lim) : base;
      check();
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

}  // namespace zevrin::idd::inner
