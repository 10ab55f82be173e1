#pragma once
// The range-checked reading of a decimal number that the tools and the
// coloured-net readers share: white space, an optional sign, then digits,
// read up to the first other character. A number that does not fit the
// range asked for is refused, never wrapped or clamped. VtDecimal takes the
// digits one at a time, for the readers that take them from a stream.
#include <cstddef>
#include <cstdint>

enum class VtNumber { kNone, kFits, kOutOfRange };

// A number with a sign, its digits added one at a time; past 64 bits it
// stays out of every range.
class VtDecimal {
 public:
  explicit VtDecimal(bool negative = false) : negative_(negative) {}

  void add(int digit) {
    // Accumulated as a negative number, so that the lowest value fits too.
    if (over_ || v_ < (INT64_MIN + digit) / 10) {
      over_ = true;
      return;
    }
    v_ = v_ * 10 - digit;
  }

  // kFits with the value when the number lies in lo..hi; otherwise
  // kOutOfRange, value 0.
  VtNumber within(long long lo, long long hi, long long* value) const {
    *value = 0;
    if (over_ || (!negative_ && v_ == INT64_MIN)) return VtNumber::kOutOfRange;
    const long long v = negative_ ? v_ : -v_;
    if (v < lo || v > hi) return VtNumber::kOutOfRange;
    *value = v;
    return VtNumber::kFits;
  }

 private:
  bool negative_;
  bool over_ = false;
  long long v_ = 0;
};

inline bool VtIsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The number the text starts with. kNone (value 0) when no digits stand
// where a number starts; kOutOfRange (value 0) when it lies outside lo..hi.
// *used, when asked for, receives the length of what was read as a number
// (white space and sign included), also when it does not fit; 0 for none.
inline VtNumber VtReadDecimal(const char* text, long long lo, long long hi, long long* value,
                              std::size_t* used = nullptr) {
  *value = 0;
  if (used != nullptr) *used = 0;
  if (text == nullptr) return VtNumber::kNone;
  const char* s = text;
  while (VtIsSpace(*s)) ++s;
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  if (*s < '0' || *s > '9') return VtNumber::kNone;
  VtDecimal d(negative);
  for (; *s >= '0' && *s <= '9'; ++s) d.add(*s - '0');
  if (used != nullptr) *used = static_cast<std::size_t>(s - text);
  return d.within(lo, hi, value);
}

// A number that must fit a signed 32-bit integer; false when it does not.
// Text without a number reads as 0.
inline bool VtReadInt32(const char* text, int32_t* value) {
  long long v = 0;
  const VtNumber r = VtReadDecimal(text, INT32_MIN, INT32_MAX, &v);
  *value = static_cast<int32_t>(v);
  return r != VtNumber::kOutOfRange;
}

// Checked 64-bit arithmetic for counts, weights, steps and class sizes: the
// tools add markings and weights, move colours round their classes and size
// classes with these, so that no intermediate wraps and a result past what
// the output holds is refused, not cut.

// a + b into *sum when it lies in lo..hi; false (and *sum untouched) when it
// does not.
inline bool VtSumWithin(long long a, long long b, long long lo, long long hi, long long* sum) {
  long long s = 0;
  if (__builtin_add_overflow(a, b, &s) || s < lo || s > hi) return false;
  *sum = s;
  return true;
}

// The number of values lo..hi (0 when hi < lo) of two int bounds.
inline long long VtIntervalSize(long long lo, long long hi) { return hi < lo ? 0 : hi - lo + 1; }

// Colour c of a cyclic class of n (> 0) colours first .. first + n - 1, moved
// k steps forward (or backward), round the class: the result always lies in
// the class, whatever k is.
inline long long VtCyclicStep(long long first, long long n, long long c, long long k, bool forward) {
  long long pas = k % n;
  if (pas < 0) pas += n;
  if (!forward) pas = (n - pas) % n;
  long long r = (c - first) % n;
  if (r < 0) r += n;
  r += pas;
  if (r >= n) r -= n;
  return first + r;
}
