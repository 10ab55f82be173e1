// LongInt: the unsigned arbitrary-precision count of states and arcs.
// Values below 2^64 live inline; larger ones in a GMP integer. A zero that
// was never set stays "uninitialised" and costs nothing.
#pragma once

#include <gmp.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace zevrin::aux {

class LongInt {
 public:
  LongInt(unsigned v = 0) : small_(v), state_(v ? Small : Uninit) {}
  LongInt(const LongInt& o);
  LongInt& operator=(unsigned v);
  LongInt& operator=(const LongInt& o);
  ~LongInt() {
    if (state_ == Big) mpz_clear(big_);
  }

  // Initialise to 0 when not yet initialised.
  void init() {
    if (state_ == Uninit) state_ = Small, small_ = 0;
  }
  bool isNull() const { return state_ == Uninit || (state_ == Small && small_ == 0); }
  bool isInited() const { return state_ != Uninit; }

  LongInt& operator+=(unsigned v);
  LongInt& operator+=(const LongInt& o);
  LongInt& operator*=(unsigned v);
  LongInt& operator*=(const LongInt& o);
  // Quotient rounded up; a zero divisor throws ZeroDivisionExc (an
  // uninitialised dividend stays zero without looking at the divisor).
  LongInt& operator/=(unsigned v);
  LongInt& operator/=(const LongInt& o);

  // Decimal digits through mkPretty; "0" when uninitialised.
  std::string toString() const;
  // The value as a double (for scientific output).
  double toDouble() const;

 private:
  enum State : std::uint8_t { Uninit, Small, Big };
  void toBig();
  // Makes this big and calls f with o as a GMP integer.
  template <class F>
  void withBig(const LongInt& o, F f);
  // Moves a big value below 2^64 back inline.
  void normalise();
  union {
    std::uint64_t small_;
    mpz_t big_;
  };
  State state_;
};

LongInt operator+(const LongInt& a, const LongInt& b);
LongInt operator*(const LongInt& a, const LongInt& b);
LongInt operator/(const LongInt& a, const LongInt& b);
std::ostream& operator<<(std::ostream& os, const LongInt& v);

// Groups decimal digits by three from the right and appends " (L-1)" for
// four or more digits: 1000 -> "1,000 (3)".
std::string mkPretty(const std::string& digits);

}  // namespace zevrin::aux
