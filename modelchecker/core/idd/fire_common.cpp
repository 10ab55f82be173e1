#define ZV_SRC "idd/idd_fire"
#include "modelchecker/core/idd/fire_common.hpp"

#include <string>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/dd/dddict.hpp"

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

bool shiftFits(const Values& bounds, std::int32_t shift) {
  if (bounds.empty() || shift <= 0) return true;
  return std::uint64_t(bounds[bounds.size() - 1]) + static_cast<std::uint64_t>(shift) <= kTopBound;
}

void pastTop(std::uint32_t var) {
  const dd::DDDictionary* d = Store::dict();
  const std::string name = d && var < d->getVarNr() ? d->getName(var) : std::to_string(var);
  throw exc::Exc(ZV_POS, "a count past 2^32-2 in place " + name);
}

void applyShift(Values& bounds, Values& children, const ALEl& e, const char* msg) {
  // A last interval without end (sets that leave the variable free) keeps
  // every bound.
  const bool open = !children.empty() && children[children.size() - 1] != 0;
  std::size_t k = children.size();
  if (!open) {
    // Intervals above the last one holding states shift nothing.
    while (k > 0 && children[k - 1] == 0) --k;
    if (k == 0) {
      bounds.resize(0);
      children.resize(1);
      return;
    }
    // Interval k - 1 (the last kept) ends at bounds[k - 1]; then a final 0.
    bounds.resize(k);
    children.resize(k + 1);
    children[k] = 0;
  }
  const std::int32_t shift = e.shift;
  if (shift == 0) return;
  if (shift > 0 && !shiftFits(bounds, shift)) {
    if (open || !e.dropsPastTop) pastTop(e.var);
    // Backwards: the intervals starting at or past the top go, and the
    // last one left ends there.
    const std::uint64_t d = static_cast<std::uint64_t>(shift);
    while (k > 0 && (k == 1 ? 0 : std::uint64_t(bounds[k - 2])) + d >= kTopBound) --k;
    if (k == 0) {
      bounds.resize(0);
      children.resize(1);
      children[0] = 0;
      return;
    }
    bounds.resize(k);
    children.resize(k + 1);
    children[k] = 0;
    bounds[k - 1] = static_cast<std::uint32_t>(kTopBound - d);
  }
  for (std::uint32_t& b : bounds) {
    std::int64_t v = static_cast<std::int64_t>(b) + shift;
    if (v < 0) throw exc::Exc(ZV_POS, msg);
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
