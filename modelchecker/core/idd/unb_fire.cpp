#define ZV_SRC "idd/idd_fire"
// Successors of sets that may leave variables unconstrained (skipped
// levels, unbounded last intervals).
#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/idd/fire_common.hpp"
#include "modelchecker/core/idd/retry.hpp"

namespace zevrin::idd {

namespace inner {

std::uint32_t unbFireAL_(std::uint32_t a, const ALEl* e) {
  static const char* const msg = "unbounded place met in fireAL\n";
  if (e->isEnd() || a < 2) return a;
  const std::uint32_t level = view::level(a);
  if (level < e->var) {
    std::uint32_t r;
    dd::FireOpCache& cache = Store::fireCache();
    if (cache.lookup(dd::FireOpEntry::FIRE, e->id, a, 0, r) && r != cnst::INFTY) return r;
    view::Contents out;
    out.boundsOf(a);
    for (view::Intervals i(a); !i.done(); i.next()) out.child(unbFireAL_(i.child(), e));
    r = out.insert(level);
    cache.save(dd::FireOpEntry::FIRE, e->id, a, 0, r);
    return r;
  }
  if (level > e->var) {
    // The variable is unconstrained and stays so, except where firing fixes it.
    std::uint32_t x = unbFireAL_(a, e + 1);
    if (e->action == ALEl::ASSIGN) return fire::assignNode(e->var, x, *e);
    if (e->action == ALEl::SHIFT && e->shift > 0) {
      view::Contents n;
      n.child(0);
      n.child(x);
      n.bound(static_cast<std::uint32_t>(e->shift));
      return n.insert(e->var);
    }
    return x;
  }
  // level == e->var: intervals from the one holding lo up to the last one
  // starting at or below hi; the last new interval reaches to infinity.
  fire::Values bounds, children;
  if (e->lo > 0) {
    bounds.push_back(e->lo);
    children.push_back(0);
  }
  view::Intervals i(a);
  i.seek(e->lo);
  bool firstOne = true;
  std::uint32_t c = 0;
  for (; !i.done(); i.next()) {
    if (!firstOne && i.lo() > e->hi) break;
    if (!firstOne) bounds.push_back(i.lo());
    std::uint32_t f = unbFireAL_(i.child(), e + 1);
    if (e->action == ALEl::ASSIGN)
      c = unio_(c, f);
    else
      children.push_back(f);
    firstOne = false;
  }
  if (e->action == ALEl::ASSIGN) return fire::assignNode(level, c, *e);
  if (e->action == ALEl::SHIFT) fire::applyShift(bounds, children, *e, msg);
  return fire::insertVectors(level, children, bounds);
}

}  // namespace inner

Idd unbFireAL(const Idd& s, const IddAL* al) {
  if (al->neverFires()) return Idd(Idd::ZERO);
  return withRetry([&] { return inner::unbFireAL_(s.getIndex(), al->getRep()); });
}

}  // namespace zevrin::idd
