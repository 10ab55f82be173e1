#define ZV_SRC "idd/idd_fire"
#include "modelchecker/core/idd/fire_common.hpp"

#include "modelchecker/core/auxi/exc.hpp"

namespace zevrin::idd::fire {

void intersectPartition(std::uint32_t a, std::uint32_t lo, std::uint32_t hi, Partition& p) {
  view::Intervals i(a);
  i.seek(lo);
  if (i.last()) {
    p.empty = true;
    return;
  }
  if (lo > 0) p.bounds.push_back(lo);
  p.children.push_back(i.child());
  for (;;) {
    std::uint32_t b = i.hi();  // the interval's upper end (bounded here)
    if (b >= hi) {
      p.bounds.push_back(hi);
      return;
    }
    p.bounds.push_back(b);
    i.next();
    if (i.last()) return;  // ran out below hi: the unbounded interval is left out
    p.children.push_back(i.child());
  }
}

void applyShift(Values& bounds, Values& children,
                std::int32_t shift, const char* msg) {
  if (shift == 0) return;
  for (std::uint32_t& b : bounds) {
    std::int64_t v = static_cast<std::int64_t>(b) + shift;
    if (v > static_cast<std::int64_t>(cnst::INFTY) - 1 || v < 0) throw exc::Exc(ZV_POS, msg);
    b = static_cast<std::uint32_t>(v);
  }
  if (shift > 0) {
    bounds.push_front(static_cast<std::uint32_t>(shift));
    children.push_front(0);
  }
}

std::uint32_t insertVectors(std::uint32_t level, const Values& children, const Values& bounds, std::uint32_t like) {
  const auto n = static_cast<std::uint32_t>(children.size()), nb = static_cast<std::uint32_t>(bounds.size());
  if (view::holds(like, level, children.begin(), n, bounds.begin(), nb)) return like;
  return Store::insert(level, children.begin(), n, bounds.begin(), nb);
}

std::uint32_t assignNode(std::uint32_t level, std::uint32_t c, const ALEl& e) {
  if (c == 0) return 0;
  view::Contents n;
  if (e.assignLo != 0) {
    n.child(0);
    n.bound(e.assignLo);
  }
  n.child(c);
  n.bound(e.assignHi);
  n.child(0);
  return n.insert(level);
}

}  // namespace zevrin::idd::fire
