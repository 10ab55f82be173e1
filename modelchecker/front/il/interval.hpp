// Half-open intervals [lo, hi) of unsigned 32-bit values; hi = INFTY means
// no upper bound. lo >= hi is empty; [0, 0) is the canonical empty interval.
#pragma once

#include <cstdint>
#include <ostream>
#include <utility>

#include "modelchecker/core/auxi/cnst.hpp"

namespace zevrin::il {

struct Interval {
  std::uint32_t lo = 0;
  std::uint32_t hi = 0;
  bool empty() const { return lo >= hi; }
  bool operator==(const Interval& o) const { return lo == o.lo && hi == o.hi; }
};

// Both non-empty and sharing a value (touching intervals do not).
bool intersecting(const Interval& a, const Interval& b);
// The intersection, [0, 0) when they do not intersect.
Interval intsec(const Interval& a, const Interval& b);
// The union of intersecting or complementary intervals; otherwise Exc
// "not intersecting or complement intervals".
Interval unio(const Interval& a, const Interval& b);
// The lower and upper pieces of the complement within [0, INFTY).
std::pair<Interval, Interval> complement(const Interval& a);
bool complementIsSingle(const Interval& a);
// The complement as one interval; Exc "can not return complement in a
// single interval" when both bounds are inside.
Interval complementSingle(const Interval& a);
// b is the complement of a within [0, INFTY).
bool complementing(const Interval& a, const Interval& b);
// "[lo, hi)", "oo" for INFTY, "()" when empty.
std::ostream& operator<<(std::ostream& os, const Interval& a);

}  // namespace zevrin::il
