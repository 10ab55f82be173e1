// Shared pieces of the firing operations: cutting a node by an enabling
// interval, shifting new bounds, and the image node of an ASSIGN.
#pragma once

#include <cstdint>

#include "modelchecker/core/idd/node_view.hpp"
#include "modelchecker/core/idd/ops.hpp"

namespace zevrin::idd::fire {

using Values = view::Values;

// The intervals of a node that meet [lo, hi), as new bounds and the child
// indices first..last; first == INFTY when lo lies in the last, unbounded
// interval. The unbounded last interval is never included.
struct Partition {
  Values bounds;
  Values children;  // the node's children first..last
  bool empty = false;
};
void intersectPartition(std::uint32_t a, std::uint32_t lo, std::uint32_t hi, Partition& p);

// Adds shift to every bound (0 is allowed and later dropped by insert);
// a bound past INFTY - 1 throws Exc with msg. With shift > 0 the bound
// shift and child 0 go in front.
void applyShift(Values& bounds, Values& children,
                std::int32_t shift, const char* msg);

// insert at level of children [0, c, 0] with bounds [assignLo, assignHi],
// the leading 0 and assignLo left out when assignLo is 0. An assignHi of
// INFTY stays a bound: INFTY is never a value, so [assignLo, INFTY) holds
// every value from assignLo on, and the node keeps its variable tested
// (the image stays finite for the other firing operations).
std::uint32_t assignNode(std::uint32_t level, std::uint32_t c, const ALEl& e);

// Starts loading, for the n children kids of a node, their cache slots for
// op (keyed with each child alone, or twice for FIRE_FIXP) and their
// records: the loads overlap instead of coming one by one.
inline void prefetchChildren(dd::FireOpEntry::Op op, std::uint32_t id, const std::uint32_t* kids, std::uint32_t n) {
  dd::FireOpCache& cache = Store::fireCache();
  for (std::uint32_t k = 0; k < n; ++k)
    if (kids[k] > 1) {
      cache.prefetch(op, id, kids[k], op == dd::FireOpEntry::FIRE_FIXP ? kids[k] : 0);
      view::prefetchNode(kids[k]);
    }
}

// The node, tried first against the likely result like (0: none).
std::uint32_t insertVectors(std::uint32_t level, const Values& children, const Values& bounds, std::uint32_t like = 0);

// The image at the action's own variable (not cached), children fired
// with next.
template <class Next>
std::uint32_t imageAt(std::uint32_t a, const ALEl& e, Next next, const char* msg) {
  std::uint32_t level = view::level(a);
  Partition p;
  intersectPartition(a, e.lo, e.hi, p);
  if (p.empty) return 0;
  if (e.action == ALEl::ASSIGN) {
    std::uint32_t c = 0;
    for (std::uint32_t ch : p.children) c = inner::unio_(c, next(ch));
    return assignNode(level, c, e);
  }
  Values children;
  if (e.lo > 0) children.push_back(0);
  for (std::uint32_t ch : p.children) children.push_back(next(ch));
  children.push_back(0);
  if (e.action == ALEl::SHIFT) applyShift(p.bounds, children, e.shift, msg);
  return insertVectors(level, children, p.bounds);
}

}  // namespace zevrin::idd::fire
