#define ZV_SRC "idd/idd_fire"
// Closure of a set under one transition.
#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/interrupt.hpp"
#include "modelchecker/core/auxi/text.hpp"
#include "modelchecker/core/idd/node_view.hpp"
#include "modelchecker/core/idd/ops.hpp"
#include "modelchecker/core/idd/retry.hpp"

namespace zevrin::idd {

namespace inner {

std::uint32_t fireFixpAL_(std::uint32_t a, const ALEl* e) {
  if (e->isEnd() || a == 0) return a;
  const std::uint32_t level = view::level(a);
  if (level == e->var) {
    std::uint32_t x = a;
    for (;;) {
      std::uint32_t y = fireUnioAL_(x, x, e);
      if (PROG_WAS_INTERRUPTED) throw exc::InterruptExc(ZV_POS, "caught CTRL-C");
      if (y == x) return x;
      x = y;
    }
  }
  if (level > e->var) throw exc::Exc(ZV_POS, aux::mkStr("unbounded place met in fireFixpAL: %u \n", e->var));
  dd::FireOpCache& cache = Store::fireCache();
  std::uint32_t r;
  if (cache.lookup(dd::FireOpEntry::FIRE_FIXP, e->id, a, a, r) && r != cnst::INFTY) return r;
  view::Contents out;
  out.bounds = view::bounds(a);
  for (view::Intervals i(a); !i.done(); i.next()) out.child(i.child() ? fireFixpAL_(i.child(), e) : 0);
  r = out.insert(level);
  cache.save(dd::FireOpEntry::FIRE_FIXP, e->id, a, a, r);
  cache.save(dd::FireOpEntry::FIRE_FIXP, e->id, r, r, r);
  return r;
}

}  // namespace inner

Idd fireFixpAL(const Idd& s, const IddAL* al) {
  if (al->neverFires()) return s;
  return withRetry([&] { return inner::fireFixpAL_(s.getIndex(), al->getRep()); });
}

}  // namespace zevrin::idd
