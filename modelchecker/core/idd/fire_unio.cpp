// Walks s and r down together, level by level, with the action list as a third operand. Above the
// action's variable both are split by merged intervals and the same action goes on into the
// children. At the variable only the enabled intervals of s are kept, moved if the action shifts,
// and their children meet r's under the next action. Where the list ends, what is left is a plain
// union.
#define ZV_SRC "idd/idd_fire"
// r united with the successors of s, in one pass.
#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/text.hpp"
#include "modelchecker/core/idd/fire_common.hpp"
#include "modelchecker/core/idd/retry.hpp"

namespace zevrin::idd {

namespace inner {

namespace {
[[noreturn]] void unboundedRoots(const ALEl* e, std::uint32_t s, std::uint32_t r) {
  throw exc::Exc(ZV_POS, aux::mkStr("unbounded place met in fireUnioAL:%u root1:%u root2:%u\n", e->var, s, r));
}

// Same-level union of children lists by merged intervals; f combines the
// children of s and r that hold an interval. s has nb bounds sBounds and
// nb + 1 children sChildren (read in place when they are a node's).
template <class F>
std::uint32_t mergeLevel(std::uint32_t level, const std::uint32_t* sBounds, std::uint32_t nb,
                         const std::uint32_t* sChildren, std::uint32_t r, F f) {
  view::Contents out;
  out.mergeBounds(sBounds, nb, r);
  view::Intervals ir(r);
  std::size_t si = 0;
  std::uint32_t lo = 0;
  // Both cursors only move forward, as lo grows. With s bounds 2, 5 and r bound 3 the merged
  // bounds are 2, 3, 5, lo takes 0, 2, 3, 5, and four children come out, one more than the bounds.
  for (std::size_t m = 0;; ++m) {
    while (si < nb && sBounds[si] <= lo) ++si;
    ir.seek(lo);
    out.child(f(sChildren[si], ir.child()));
    if (m == out.bounds.size()) break;
    lo = out.bounds[m];
  }
  return out.insert(level, r);
}
}  // namespace

std::uint32_t fireUnioAL_(std::uint32_t s, std::uint32_t r, const ALEl* e) {
  if (s == 0 || e->isEnd()) {
    if (s == 0) return r;
    if (r == 0) return s;
    if (s == r) return r;
    return unio_(s, r);
  }
  if (s == 1) unboundedRoots(e, 1, r);
  dd::FireOpCache& cache = Store::fireCache();
  std::uint32_t res;
  if (cache.lookup(dd::FireOpEntry::FIRE_UNIO, e->id, s, r, res) && res != cnst::INFTY) return res;
  const std::uint32_t level = view::level(s);
  if (level < e->var) {
    if (r != 0 && view::level(r) == level) {
      // A node's contents stay in place while it is in use.
      res = mergeLevel(level, view::bounds(s), view::childNr(s) - 1, view::children(s), r,
                       [e](std::uint32_t a, std::uint32_t b) { return fireUnioAL_(a, b, e); });
    } else if (r != 0) {
      unboundedRoots(e, s, r);
    } else {
      view::Contents out;
      out.boundsOf(s);
      for (view::Intervals i(s); !i.done(); i.next()) out.child(fireAL_(i.child(), e));
      res = out.insert(level);
    }
  } else if (level > e->var) {
    // s skips the action's variable, so it has no intervals there to test or shift.
    throw exc::Exc(ZV_POS, "unbounded place met in fireUnio");
  } else {
    if (e->action == ALEl::ASSIGN) {
      std::uint32_t img = fire::imageAt(s, *e, [e](std::uint32_t c) { return fireAL_(c, e + 1); },
                                        "unbounded place met in fireUnio");
      return unio_(r, img);
    }
    fire::Partition p;
    fire::intersectPartition(s, e->lo, e->hi, p);
    if (p.empty) return r;
    fire::Values children;
    // Values below lo and from the last bound on hold nothing, which keeps one child more than
    // there are bounds.
    if (e->lo > 0) children.push_back(0);
    for (std::uint32_t c : p.children) children.push_back(c);
    children.push_back(0);
    static const char* const msg = "unbounded place met in fireUnio";
    if (e->action == ALEl::SHIFT && !fire::shiftFits(p.bounds, e->shift)) {
      // Near the largest count only the intervals whose states fire may
      // move: the children are fired first.
      for (std::uint32_t& c : children)
        if (c != 0) c = fireAL_(c, e + 1);
      fire::applyShift(p.bounds, children, *e, msg);
      res = unio_(r, fire::insertVectors(level, children, p.bounds));
      cache.save(dd::FireOpEntry::FIRE_UNIO, e->id, s, r, res);
      cache.save(dd::FireOpEntry::FIRE_UNIO, e->id, s, res, res);
      return res;
    }
    if (e->action == ALEl::SHIFT) fire::applyShift(p.bounds, children, *e, msg);
    // A shift down may bring the first bound to 0: enabled values [2, 5) shifted by -2 have bounds
    // 0, 3. The empty interval before 0 goes with its child, as a node's bounds start above 0.
    if (!p.bounds.empty() && p.bounds.front() == 0) {
      p.bounds.pop_front();
      children.pop_front();
    }
    // Only the empty tail is left, so there is nothing to add to r.
    if (children.size() == 1) {
      res = r;
    } else if (r != 0 && view::level(r) == level) {
      const auto nb = static_cast<std::uint32_t>(p.bounds.size());
      res = mergeLevel(level, p.bounds.begin(), nb, children.begin(), r, [e](std::uint32_t c1, std::uint32_t c2) {
        return c1 != 0 ? fireUnioAL_(c1, c2, e + 1) : c2;
      });
    } else if (r != 0) {
      unboundedRoots(e, s, r);
    } else {
      for (std::uint32_t& c : children)
        if (c != 0) c = fireAL_(c, e + 1);
      res = fire::insertVectors(level, children, p.bounds);
    }
  }
  cache.save(dd::FireOpEntry::FIRE_UNIO, e->id, s, r, res);
  // res already holds the successors of s, so firing s into it again gives res; repeated rounds of
  // a closure can then stop at this entry.
  cache.save(dd::FireOpEntry::FIRE_UNIO, e->id, s, res, res);
  return res;
}

}  // namespace inner

Idd fireUnioAL(const Idd& s, const Idd& r, const IddAL* al) {
  if (al->neverFires()) return r;
  // The indices are read inside the lambda, so each try takes them afresh from the handles.
  return withRetry([&] { return inner::fireUnioAL_(s.getIndex(), r.getIndex(), al->getRep()); });
}

}  // namespace zevrin::idd
