#define ZV_SRC "idd/idd_fire"
// Firing cut to a limit l, each in one pass instead of a firing (or a
// closure) followed by an intersection:
//  - fireUnioALCut_(s, r, l): r united with the successors of s that lie
//    in l; for r within l that is (r | fire(s)) & l;
//  - fireFixpALCut_(a, l): the least superset of a that holds every
//    successor of its states lying in l; for a within l these are the
//    states reached from a by chains that stay in l, the fixpoint of the
//    rounds R := (R | fire(R)) & l.
// Both walk l beside the operands: where l holds nothing nothing is fired,
// so neither builds the states outside l that the intersection would
// throw away. Operands that skip a variable, assignments and shifts near
// the largest count are left to the plain operations.
#include <algorithm>
#include <vector>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/interrupt.hpp"
#include "modelchecker/core/idd/fire_common.hpp"
#include "modelchecker/core/idd/fire_window.hpp"
#include "modelchecker/core/idd/node_view.hpp"
#include "modelchecker/core/idd/ops.hpp"
#include "modelchecker/core/idd/retry.hpp"
#include "modelchecker/core/ulist/ulist.hpp"

namespace zevrin::idd {

namespace inner {

namespace {

using Op = dd::CutOpEntry::Op;

void checkInterrupt() {
  if (PROG_WAS_INTERRUPTED && !Store::consuming()) throw exc::InterruptExc(ZV_POS, "caught CTRL-C");
}

// What the single pass leaves to the plain operations.
std::uint32_t composed(std::uint32_t s, std::uint32_t r, std::uint32_t l, const ALEl* e) {
  const std::uint32_t img = intsec_(fireAL_(s, e), l);
  return unio_(r, img);
}

// One interval list of a merged walk: bounds, children, and the interval
// reached so far.
struct Side {
  const std::uint32_t* b;
  std::uint32_t nb;
  const std::uint32_t* c;
  std::uint32_t k = 0;
  // The child of the interval holding lo (lo only grows).
  std::uint32_t at(std::uint32_t lo) {
    while (k < nb && b[k] <= lo) ++k;
    return c[k];
  }
};
const std::uint32_t kNoChild[1] = {0};
Side sideOf(std::uint32_t a) { return {view::bounds(a), view::childNr(a) - 1, view::children(a)}; }
Side nothing() { return {nullptr, 0, kNoChild}; }

// The sorted union of the bounds of three lists.
void mergeBounds(view::Values& out, const Side& x, const Side& y, const Side& z) {
  std::uint32_t i = 0, j = 0, k = 0;
  for (;;) {
    std::uint64_t v = ~std::uint64_t(0);
    if (i < x.nb) v = std::min<std::uint64_t>(v, x.b[i]);
    if (j < y.nb) v = std::min<std::uint64_t>(v, y.b[j]);
    if (k < z.nb) v = std::min<std::uint64_t>(v, z.b[k]);
    if (v == ~std::uint64_t(0)) return;
    out.push_back(static_cast<std::uint32_t>(v));
    if (i < x.nb && x.b[i] == v) ++i;
    if (j < y.nb && y.b[j] == v) ++j;
    if (k < z.nb && z.b[k] == v) ++k;
  }
}

// The node of f over the merged intervals of x, y and z, tried first
// against like. The children's cache slots (op, id) and records are
// loaded together first (for a closure, key and limit alone): one after
// another, each would wait for the memory on its own.
template <class F>
std::uint32_t mergedNode(std::uint32_t level, Side x, Side y, Side z, std::uint32_t like, Op op, std::uint32_t id,
                         F f) {
  view::Contents out;
  mergeBounds(out.bounds, x, y, z);
  const std::size_t n = out.bounds.size() + 1;
  view::Values xs, ys, zs;
  std::uint32_t lo = 0;
  dd::CutOpCache& cache = Store::cutCache();
  for (std::size_t m = 0; m < n; ++m) {
    if (m > 0) lo = out.bounds[m - 1];
    xs.push_back(x.at(lo));
    ys.push_back(y.at(lo));
    zs.push_back(z.at(lo));
    if (xs[m] > 1 && zs[m] > 1) {
      cache.prefetch(op, id, xs[m], op == Op::FIXP_CUT ? 0 : ys[m], zs[m]);
      view::prefetchNode(xs[m]);
    }
  }
  for (std::size_t m = 0; m < n; ++m) out.child(f(xs[m], ys[m], zs[m]));
  return out.insert(level, like);
}

}  // namespace

std::uint32_t fireUnioALCut_(std::uint32_t s, std::uint32_t r, std::uint32_t l, const ALEl* e) {
  if (s == 0 || l == 0 || r == 1) return r;
  if (e->isEnd()) return unio_(r, intsec_(s, l));
  if (l == 1) return fireUnioAL_(s, r, e);
  if (s == 1) return composed(s, r, l, e);
  dd::CutOpCache& cache = Store::cutCache();
  std::uint32_t res;
  if (cache.lookup(Op::UNIO_CUT, e->id, s, r, l, res) && res != cnst::INFTY) return res;
  const std::uint32_t level = view::level(s);
  if (level > e->var || view::level(l) != level || (r != 0 && view::level(r) != level)) return composed(s, r, l, e);
  const Side rs = r != 0 ? sideOf(r) : nothing();
  if (level < e->var) {
    res = mergedNode(level, sideOf(s), rs, sideOf(l), r, Op::UNIO_CUT, e->id, [e](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
      return fireUnioALCut_(a, b, c, e);
    });
  } else if (e->action == ALEl::ASSIGN) {
    res = composed(s, r, l, e);
  } else {
    fire::Partition p;
    fire::intersectPartition(s, e->lo, e->hi, p);
    if (p.empty) return r;
    if (e->action == ALEl::SHIFT && !fire::shiftFits(p.bounds, e->shift)) return composed(s, r, l, e);
    fire::Values children;
    if (e->lo > 0) children.push_back(0);
    for (std::uint32_t c : p.children) children.push_back(c);
    children.push_back(0);
    if (e->action == ALEl::SHIFT) fire::applyShift(p.bounds, children, *e, "unbounded place met in fireUnio");
    if (!p.bounds.empty() && p.bounds.front() == 0) {
      p.bounds.pop_front();
      children.pop_front();
    }
    if (children.size() == 1) {
      res = r;
    } else {
      const Side fired{p.bounds.begin(), static_cast<std::uint32_t>(p.bounds.size()), children.begin()};
      res = mergedNode(level, fired, rs, sideOf(l), r, Op::UNIO_CUT, e[1].id, [e](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        return a != 0 ? fireUnioALCut_(a, b, c, e + 1) : b;
      });
    }
  }
  cache.save(Op::UNIO_CUT, e->id, s, r, l, res);
  cache.save(Op::UNIO_CUT, e->id, s, res, l, res);
  return res;
}

namespace {

// The closure cut to l by rounds of the cut firing.
std::uint32_t cutByRounds(std::uint32_t a, std::uint32_t l, const ALEl* e) {
  std::uint32_t x = a;
  for (;;) {
    std::uint32_t y = fireUnioALCut_(x, x, l, e);
    checkInterrupt();
    if (y == x) return x;
    x = y;
  }
}

// The cut closure at the node a at the action's own variable, a and l at
// that level, in one visit per value: with a shift, closeShifted within l;
// without one every enabled child is closed under the rest of the list
// within l's child. kFallBack, kUnbounded and kPastTop as for the closure
// without a limit.
__attribute__((noinline)) std::uint32_t closeAtCut(std::uint32_t a, std::uint32_t l, const ALEl* e) {
  const std::uint32_t level = view::level(a);
  std::vector<std::uint32_t> ab, ac, lb, lc;
  for (view::Intervals i(a); !i.done(); i.next()) {
    ac.push_back(i.child());
    if (!i.last()) ab.push_back(i.hi());
  }
  for (view::Intervals i(l); !i.done(); i.next()) {
    lc.push_back(i.child());
    if (!i.last()) lb.push_back(i.hi());
  }
  if (e->action == ALEl::ASSIGN || ac.back() != 0) return kFallBack;
  const std::uint64_t lo = e->lo, hi = e->hi == cnst::INFTY ? kNoEnd : e->hi;
  auto childAt = [&](std::uint64_t v) { return ac[std::upper_bound(ab.begin(), ab.end(), v) - ab.begin()]; };
  auto limAt = [&](std::uint64_t v) { return lc[std::upper_bound(lb.begin(), lb.end(), v) - lb.begin()]; };
  if (e->action == ALEl::NOP) {
    const std::vector<std::uint64_t> cuts = sortedCuts(ab, lb, lo, hi);
    Runs runs;
    for (std::size_t i = 0; i < cuts.size(); ++i) {
      const std::uint64_t from = cuts[i], to = i + 1 < cuts.size() ? cuts[i + 1] : kNoEnd;
      const std::uint32_t c = childAt(from);
      const bool enabled = from >= lo && from < hi;
      runs.add(from, to, enabled && c != 0 ? fireFixpALCut_(c, limAt(from), e + 1) : c);
    }
    return runs.insert(level, false, a);
  }
  return closeShifted(
      a, level, ab, ac, lb, e, limAt,
      [e](std::uint32_t prev, std::uint32_t base, std::uint32_t lim) { return fireUnioALCut_(prev, base, lim, e + 1); },
      checkInterrupt);
}

}  // namespace

namespace {

std::uint32_t fixpCutCompute(std::uint32_t a, std::uint32_t l, const ALEl* e);

// The rest of closeAboveCut from the first child k whose closure c
// differs (the node's contents are built here alone: the descent through
// nodes that are their own closure keeps small frames).
__attribute__((noinline)) std::uint32_t closeAboveFrom(std::uint32_t a, std::uint32_t l, const ALEl* e,
                                                       std::uint32_t level, std::uint32_t k, std::uint32_t c) {
  const std::uint32_t* kids = view::children(a);
  const std::uint32_t* lims = view::children(l);
  const std::uint32_t n = view::childNr(a);
  view::Contents out;
  out.boundsOf(a);
  for (std::uint32_t j = 0; j < k; ++j) out.child(kids[j]);
  out.child(c);
  for (++k; k < n; ++k) out.child(fireFixpALCut_(kids[k], lims[k], e));
  return out.insert(level);
}

// The cut closure of a node above the action's variable whose intervals
// are l's: the node of the closures of its children within l's, read in
// place. A node whose children are all closed within l's already is its
// own closure, and most are.
std::uint32_t closeAboveCut(std::uint32_t a, std::uint32_t l, const ALEl* e, std::uint32_t level) {
  const std::uint32_t* kids = view::children(a);
  const std::uint32_t* lims = view::children(l);
  const std::uint32_t n = view::childNr(a);
  dd::CutOpCache& cache = Store::cutCache();
  for (std::uint32_t k = 0; k < n; ++k)
    if (kids[k] > 1 && lims[k] > 1) {
      cache.prefetch(Op::FIXP_CUT, e->id, kids[k], 0, lims[k]);
      view::prefetchNode(kids[k]);
      view::prefetchNode(lims[k]);
    }
  for (std::uint32_t k = 0; k < n; ++k) {
    const std::uint32_t c = fireFixpALCut_(kids[k], lims[k], e);
    if (c != kids[k]) return closeAboveFrom(a, l, e, level, k, c);
  }
  return a;
}

}  // namespace

std::uint32_t fireFixpALCut_(std::uint32_t a, std::uint32_t l, const ALEl* e) {
  // l is closed within itself.
  if (a == 0 || l == 0 || e->isEnd()) return a;
  if (l == 1) return fireFixpAL_(a, e);
  if (a == 1) return cutByRounds(a, l, e);
  // Most are found in the cache, without a look at the nodes themselves.
  dd::CutOpCache& cache = Store::cutCache();
  std::uint32_t r;
  if (cache.lookup(Op::FIXP_CUT, e->id, a, 0, l, r) && r != cnst::INFTY) return r;
  return fixpCutCompute(a, l, e);
}

namespace {

// fireFixpALCut_ past its cache.
std::uint32_t fixpCutCompute(std::uint32_t a, std::uint32_t l, const ALEl* e) {
  dd::CutOpCache& cache = Store::cutCache();
  std::uint32_t r;
  const std::uint32_t level = view::level(a);
  if (level > e->var || view::level(l) != level) {
    r = cutByRounds(a, l, e);
  } else if (level < e->var) {
    const std::uint32_t n = view::childNr(a);
    if (n == view::childNr(l) && sameWords(view::bounds(a), view::bounds(l), n - 1))
      r = closeAboveCut(a, l, e, level);
    else
      r = mergedNode(level, sideOf(a), nothing(), sideOf(l), a, Op::FIXP_CUT, e->id,
                     [e](std::uint32_t x, std::uint32_t, std::uint32_t y) { return fireFixpALCut_(x, y, e); });
  } else {
    r = closeAtCut(a, l, e);
    if (r == kUnbounded) throw exc::Exc(ZV_POS, "unbounded place met in fireUnio");
    if (r == kPastTop) fire::pastTop(e->var);
    if (r == kFallBack) r = cutByRounds(a, l, e);
  }
  cache.save(Op::FIXP_CUT, e->id, a, 0, l, r);
  if (r != a) cache.save(Op::FIXP_CUT, e->id, r, 0, l, r);
  return r;
}

}  // namespace

}  // namespace inner

namespace {
std::size_t cutsFromSlots = std::size_t(1) << 20;
}  // namespace

bool cutsPayOff(const Idd*) { return Store::fireCache().size() >= cutsFromSlots; }
void setCutsFromSlots(std::size_t slots) { cutsFromSlots = slots; }

Idd fireUnioALCut(const Idd& s, const Idd& r, const IddAL* al, const Idd& l) {
  if (al->neverFires()) return r;
  Store::useCutCache();
  return withRetry(
      [&] { return inner::fireUnioALCut_(s.getIndex(), r.getIndex(), l.getIndex(), al->getRep()); });
}

Idd fireFixpALCut(const Idd& s, const IddAL* al, const Idd& l) {
  if (al->neverFires()) return s;
  Store::useCutCache();
  return withRetry([&] { return inner::fireFixpALCut_(s.getIndex(), l.getIndex(), al->getRep()); });
}

}  // namespace zevrin::idd
