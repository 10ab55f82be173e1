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

// The largest count the store holds: a bound is at most INFTY, and no
// value reaches INFTY.
inline constexpr std::uint64_t kTopBound = cnst::INFTY;

// Whether adding shift to the bounds keeps them within kTopBound.
bool shiftFits(const Values& bounds, std::int32_t shift);

// The new intervals at the action's variable, bounds and children (one
// child more, the last one 0), shifted by e's shift (0 is allowed for a
// first bound and later dropped by insert; with shift > 0 the bound shift
// and child 0 go in front). Only what holds states moves: the intervals
// above the last non-empty child go first. A value pushed past the largest
// count the store holds is left out by a backward step (dropsPastTop) and
// throws Exc "a count past 2^32-2 in place <name>" otherwise; a bound
// pushed below 0 throws Exc with msg.
void applyShift(Values& bounds, Values& children, const ALEl& e, const char* msg);

// Exc "a count past 2^32-2 in place <name of var>".
[[noreturn]] void pastTop(std::uint32_t var);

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
  if (e.action == ALEl::SHIFT) applyShift(p.bounds, children, e, msg);
  return insertVectors(level, children, p.bounds);
}

}  // namespace zevrin::idd::fire
