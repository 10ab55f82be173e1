// Arbitrary-precision counts, inline and beyond 64 bits.
#include <gtest/gtest.h>

#include <sstream>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/longint/longint.hpp"

using zevrin::aux::LongInt;

namespace {
// Checks printing, zero handling, division errors and arithmetic across the 64-bit boundary,
// mostly by comparing decimal strings. Powers of ten built by repeated multiplication serve as
// operands whose digits are easy to predict.
LongInt pow10(unsigned n) {
  LongInt v(1);
  for (unsigned i = 0; i < n; ++i) v *= 10u;
  return v;
}
}  // namespace

TEST(LongInt, PrettyForms) {
  EXPECT_EQ(LongInt(0).toString(), "0");
  EXPECT_EQ(LongInt(5).toString(), "5");
  EXPECT_EQ(LongInt(999).toString(), "999");
  // The number in parentheses is the digit count less one: 7654321 has seven digits, so 6. Below
  // 1,000 it is left out.
  EXPECT_EQ(LongInt(1000).toString(), "1,000 (3)");
  EXPECT_EQ(LongInt(7654321).toString(), "7,654,321 (6)");
  EXPECT_EQ(pow10(20).toString(), "100,000,000,000,000,000,000 (20)");
  EXPECT_EQ(zevrin::aux::mkPretty("1234"), "1,234 (3)");
  EXPECT_EQ(zevrin::aux::mkPretty("12"), "12");
  EXPECT_EQ(zevrin::aux::mkPretty("250000"), "250,000 (5)");
  std::ostringstream os;
  os << LongInt(4000000);
  EXPECT_EQ(os.str(), "4,000,000 (6)");
}

TEST(LongInt, ZeroStaysUninitialised) {
  LongInt a, b;
  a += b;
  EXPECT_FALSE(a.isInited());
  a *= 7u;
  EXPECT_FALSE(a.isInited());
  // An uninitialised value accepts a zero divisor; c below is also zero but initialised, and
  // throws.
  a /= 0u;
  EXPECT_TRUE(a.isNull());
  LongInt c(3);
  c *= 0u;
  EXPECT_TRUE(c.isInited());
  EXPECT_TRUE(c.isNull());
  LongInt copy(c);
  // Copy construction from a zero leaves the copy uninitialised, whereas assignment below
  // initialises its target.
  EXPECT_FALSE(copy.isInited());
  LongInt d;
  d = c;
  EXPECT_TRUE(d.isInited());
  d.init();
  EXPECT_EQ(d.toString(), "0");
  EXPECT_THROW(c /= 0u, zevrin::exc::ZeroDivisionExc);
}

TEST(LongInt, DivisionByZeroPositions) {
  LongInt seven(7);
  try {
    seven /= 0u;
    ADD_FAILURE();
  } catch (const zevrin::exc::ZeroDivisionExc& e) {
    // The position is part of the text: unsigned and LongInt divisors report different ones.
    EXPECT_STREQ(e.what(), "longint/longint_gmp:131: Division by zero: ");
  }
  try {
    seven /= LongInt();
    ADD_FAILURE();
  } catch (const zevrin::exc::ZeroDivisionExc& e) {
    EXPECT_STREQ(e.what(), "longint/longint_gmp:119: Division by zero: ");
  }
  EXPECT_TRUE((LongInt() / LongInt()).isNull());
}

TEST(LongInt, CarriesPast64Bits) {
  LongInt v(0xffffffffu);
  v *= 0xffffffffu;   // 2^64 - 2^33 + 1
  v *= LongInt(4);    // beyond 2^64
  LongInt w = v;
  w += v;
  w /= 8u;            // = v / 4 exactly
  EXPECT_EQ(w.toString(), "18,446,744,065,119,617,025 (19)");
  LongInt big = pow10(30);
  big /= pow10(29);
  EXPECT_EQ(big.toString(), "10");
  LongInt up = pow10(25);
  // Division rounds up: 10^25 + 1 over 10^24 gives 11, not 10.
  up += 1u;
  up /= pow10(24);
  EXPECT_EQ(up.toString(), "11");
  EXPECT_EQ((pow10(10) * pow10(10)).toString(), pow10(20).toString());
  // Each 10^19 still fits in 64 unsigned bits; their sum does not.
  EXPECT_EQ((pow10(19) + pow10(19)).toString(), "20,000,000,000,000,000,000 (19)");
  EXPECT_DOUBLE_EQ(pow10(20).toDouble(), 1e20);
}
