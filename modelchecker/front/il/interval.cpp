// Set operations on half-open intervals whose results must again be intervals. Since hi is
// exclusive, a.hi is also the first value after a, so bounds are reused without adding or
// subtracting one. Where the result would need two pieces, the single-interval operations throw
// instead of widening it.
#define ZV_SRC "front/il/interval"
#include "modelchecker/front/il/interval.hpp"

#include <algorithm>

#include "modelchecker/core/auxi/exc.hpp"

namespace zevrin::il {

using cnst::INFTY;

bool intersecting(const Interval& a, const Interval& b) {
  if (a.empty() || b.empty()) return false;
  // The interval that starts first must reach past the start of the other: for [1, 3) and [3, 5)
  // the test is 3 < 3, so they do not intersect.
  return a.lo < b.lo ? b.lo < a.hi : a.lo < b.hi;
}

Interval intsec(const Interval& a, const Interval& b) {
  if (!intersecting(a, b)) return Interval{0, 0};
  return Interval{std::max(a.lo, b.lo), std::min(a.hi, b.hi)};
}

Interval unio(const Interval& a, const Interval& b) {
  if (intersecting(a, b)) return Interval{std::min(a.lo, b.lo), std::max(a.hi, b.hi)};
  if (a.lo == 0 && b.lo == a.hi && b.hi == INFTY) return Interval{0, INFTY};
  if (a.lo != 0 && b.lo == 0 && b.hi == a.lo && a.hi == INFTY) return Interval{0, INFTY};
  throw exc::Exc(ZV_POS, "not intersecting or complement intervals");
}

std::pair<Interval, Interval> complement(const Interval& a) {
  if (a.empty()) return {Interval{0, INFTY}, Interval{0, 0}};
  if (a.lo == 0 && a.hi == INFTY) return {Interval{0, 0}, Interval{0, 0}};
  // [2, 5) gives [0, 2) and [5, INFTY). With lo = 0 the first piece is [0, 0), with hi = INFTY the
  // second is [INFTY, INFTY), which is empty as well.
  return {Interval{0, a.lo}, Interval{a.hi, INFTY}};
}

bool complementIsSingle(const Interval& a) { return a.lo == 0 || a.hi == INFTY || a.empty(); }

Interval complementSingle(const Interval& a) {
  if (a.empty()) return Interval{0, INFTY};
  if (a.lo == 0 && a.hi == INFTY) return Interval{0, 0};
  if (a.lo == 0) return Interval{a.hi, INFTY};
  if (a.hi == INFTY) return Interval{0, a.lo};
  throw exc::Exc(ZV_POS, "can not return complement in a single interval");
}

bool complementing(const Interval& a, const Interval& b) {
  if (a.lo == 0) return b.lo == a.hi && b.hi == INFTY;
  return b.lo == 0 && b.hi == a.lo && a.hi == INFTY;
}

std::ostream& operator<<(std::ostream& os, const Interval& a) {
  if (a.empty()) return os << "()";
  os << "[" << a.lo << ", ";
  if (a.hi == INFTY)
    os << "oo";
  else
    os << a.hi;
  return os << ")";
}

}  // namespace zevrin::il
