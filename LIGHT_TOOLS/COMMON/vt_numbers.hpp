#pragma once
// The range-checked reading of a decimal number that the lightweight tools
// share: blanks and tabs, an optional sign, then digits, read up to the
// first other character. A number that does not fit the range is refused,
// never wrapped or clamped.
#include <cstdint>

enum class VtNumber { kNone, kFits, kOutOfRange };

// kNone (value 0) when the text holds no digits where a number starts;
// kOutOfRange (value 0) when the number lies outside lo..hi.
inline VtNumber VtReadDecimal(const char* text, long long lo, long long hi, long long* value) {
  *value = 0;
  if (text == nullptr) return VtNumber::kNone;
  const char* s = text;
  while (*s == ' ' || *s == '\t') ++s;
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  if (*s < '0' || *s > '9') return VtNumber::kNone;
  // Accumulated as a negative number, so that the lowest value fits too.
  long long v = 0;
  bool over = false;
  for (; *s >= '0' && *s <= '9'; ++s) {
    const int digit = *s - '0';
    if (!over && (v < (INT64_MIN + digit) / 10)) over = true;
    if (!over) v = v * 10 - digit;
  }
  if (!negative) {
    if (over || v == INT64_MIN) return VtNumber::kOutOfRange;
    v = -v;
  }
  if (over || v < lo || v > hi) return VtNumber::kOutOfRange;
  *value = v;
  return VtNumber::kFits;
}

// A number that must fit a signed 32-bit integer; false when it does not.
// Text without a number reads as 0.
inline bool VtReadInt32(const char* text, int32_t* value) {
  long long v = 0;
  const VtNumber r = VtReadDecimal(text, INT32_MIN, INT32_MAX, &v);
  *value = static_cast<int32_t>(v);
  return r != VtNumber::kOutOfRange;
}
