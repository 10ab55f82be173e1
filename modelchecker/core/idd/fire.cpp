#define ZV_SRC "idd/idd_fire"
// Successors of a finite set under an action list.
#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/idd/fire_common.hpp"
#include "modelchecker/core/idd/retry.hpp"

namespace zevrin::idd {

namespace inner {

std::uint32_t fireAL_(std::uint32_t a, const ALEl* e) {
  static const char* const msg = "unbounded place met in fireAL\n";
  if (e->isEnd() || a == 0) return a;
  // A hit needs no look at the node itself.
  std::uint32_t r;
  dd::FireOpCache& cache = Store::fireCache();
  if (cache.lookup(dd::FireOpEntry::FIRE, e->id, a, 0, r) && r != cnst::INFTY) return r;
  const std::uint32_t level = view::level(a);
  if (level > e->var) throw exc::Exc(ZV_POS, msg);
  if (level == e->var) {
    // Images at the variable are met again and again (each union of a
    // closure round fires the same nodes): they are cached as well.
    r = fire::imageAt(a, *e, [e](std::uint32_t c) { return fireAL_(c, e + 1); }, msg);
    cache.save(dd::FireOpEntry::FIRE, e->id, a, 0, r);
    return r;
  }
  // The children are read in place: a node's contents stay while it is in
  // use.
  const std::uint32_t* kids = view::children(a);
  const std::uint32_t n = view::childNr(a);
  fire::prefetchChildren(dd::FireOpEntry::FIRE, e->id, kids, n);
  view::Contents out;
  out.boundsOf(a);
  for (std::uint32_t k = 0; k < n; ++k) out.child(fireAL_(kids[k], e));
  r = out.insert(level);
  cache.save(dd::FireOpEntry::FIRE, e->id, a, 0, r);
  return r;
}

}  // namespace inner

Idd fireAL(const Idd& s, const IddAL* al) {
  if (al->neverFires()) return Idd(Idd::ZERO);
  return withRetry([&] { return inner::fireAL_(s.getIndex(), al->getRep()); });
}

}  // namespace zevrin::idd
