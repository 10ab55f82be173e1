#pragma once
// The most elements the readers of coloured nets make for one interval or
// range class, and for all the classes of one net; beyond either, the
// reading is refused before the elements are made. Shared by the readers of
// the coloured-net model and by the unfolder's decoder.
constexpr long long kMaxClassElements = 1000000;
constexpr long long kMaxNetElements = 2000000;

// The largest class over which two variables are compared by order: the
// comparison's tree holds n(n - 1) elements.
constexpr long long kMaxOrderedElements = 1000;

// The limits in force: the ones above. The fuzz harnesses lower them, so
// that their inputs spend the time in the readers rather than in making
// elements by the million; the limit checks stay the same.
struct ClassLimits {
  long long perClass = kMaxClassElements;
  long long perNet = kMaxNetElements;
  long long ordered = kMaxOrderedElements;
};
inline ClassLimits& classLimits() {
  static ClassLimits limits;
  return limits;
}
