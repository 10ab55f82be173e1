// Does unsigned arithmetic of any size, keeping a value in 64 bits while it fits and in a GMP
// integer once it does not. An object is Uninit (reads as 0), Small or Big, and big_ is
// initialised only in state Big, so each change of state must pair mpz_init with mpz_clear.
// Additions and multiplications try the 64-bit path and go to toBig or withBig on overflow.
// Divisions round up and are the operations that bring a Big value back through normalise.
#define ZV_SRC "longint/longint_gmp"
#include "modelchecker/core/longint/longint.hpp"

#include <cstdlib>

#include "modelchecker/core/auxi/exc.hpp"

namespace zevrin::aux {

namespace {
// Import and export move one whole 64-bit word, so the result does not depend on the width of
// unsigned long, which the _ui functions take.
void setU64(mpz_t z, std::uint64_t v) { mpz_import(z, 1, -1, sizeof v, 0, 0, &v); }
bool fitsU64(const mpz_t z) { return mpz_sizeinbase(z, 2) <= 64; }
std::uint64_t getU64(const mpz_t z) {
  std::uint64_t v = 0;
  // Zero has no words to export, so v keeps its initial 0.
  if (mpz_sgn(z) != 0) mpz_export(&v, nullptr, -1, sizeof v, 0, 0, z);
  return v;
}
}  // namespace

// Calls f with o as a GMP number after making this one Big; a Small o is lent a temporary. The
// order matters when o is this very object: after toBig it is Big too, and f gets big_ itself.
template <class F>
void LongInt::withBig(const LongInt& o, F f) {
  if (state_ == Small) toBig();
  if (o.state_ == Big) {
    f(o.big_);
    return;
  }
  mpz_t t;
  mpz_init(t);
  setU64(t, o.small_);
  f(t);
  mpz_clear(t);
}

LongInt::LongInt(const LongInt& o) : small_(0), state_(Uninit) {
  if (o.isNull()) return;
  if (o.state_ == Small) {
    small_ = o.small_;
    state_ = Small;
  } else {
    mpz_init_set(big_, o.big_);
    state_ = Big;
  }
}

LongInt& LongInt::operator=(unsigned v) {
  if (state_ == Big) mpz_clear(big_);
  // Assigning 0 to an Uninit value leaves it Uninit; otherwise the result is Small.
  if (v != 0 || state_ != Uninit) state_ = Small;
  small_ = v;
  return *this;
}

LongInt& LongInt::operator=(const LongInt& o) {
  if (this == &o) return *this;
  // An existing big_ is reused with mpz_set, while any other state needs mpz_init_set, since big_
  // is not initialised there.
  if (o.state_ == Big) {
    if (state_ == Big)
      mpz_set(big_, o.big_);
    else
      mpz_init_set(big_, o.big_);
    state_ = Big;
    return *this;
  }
  if (state_ == Big) mpz_clear(big_);
  if (o.state_ == Small) {
    small_ = o.small_;
    state_ = Small;
  } else if (state_ != Uninit) {
    small_ = 0;
    state_ = Small;
  }
  return *this;
}

void LongInt::toBig() {
  std::uint64_t v = small_;
  mpz_init(big_);
  setU64(big_, v);
  state_ = Big;
}

// Needed after divisions only: sums and products of a Big value do not shrink, and a factor of
// zero is handled before.
void LongInt::normalise() {
  if (state_ == Big && fitsU64(big_)) {
    std::uint64_t v = getU64(big_);
    mpz_clear(big_);
    small_ = v;
    state_ = Small;
  }
}

LongInt& LongInt::operator+=(unsigned v) {
  if (v == 0) return *this;
  if (state_ == Uninit) {
    small_ = v;
    state_ = Small;
  } else if (state_ == Small) {
    if (__builtin_add_overflow(small_, static_cast<std::uint64_t>(v), &small_)) {
      // The overflowing add has already stored the wrapped sum, so the old value is restored
      // before the conversion. Adding 1 to 2^64 - 1 stores 0, and taking 1 away gives 2^64 - 1
      // again.
      small_ -= v;
      toBig();
      mpz_add_ui(big_, big_, v);
    }
  } else {
    mpz_add_ui(big_, big_, v);
  }
  return *this;
}

LongInt& LongInt::operator+=(const LongInt& o) {
  if (o.isNull()) return *this;
  if (state_ == Uninit) return *this = o;
  if (state_ == Small && o.state_ == Small) {
    std::uint64_t r;
    if (!__builtin_add_overflow(small_, o.small_, &r)) {
      small_ = r;
      return *this;
    }
  }
  withBig(o, [this](mpz_srcptr z) { mpz_add(big_, big_, z); });
  return *this;
}

LongInt& LongInt::operator*=(unsigned v) {
  if (state_ == Uninit) return *this;
  if (v == 0) return *this = 0u;
  if (state_ == Small) {
    // The product goes to r, so small_ is still intact for toBig on overflow.
    std::uint64_t r;
    if (!__builtin_mul_overflow(small_, static_cast<std::uint64_t>(v), &r)) {
      small_ = r;
      return *this;
    }
    toBig();
  }
  mpz_mul_ui(big_, big_, v);
  return *this;
}

LongInt& LongInt::operator*=(const LongInt& o) {
  if (state_ == Uninit) return *this;
  if (o.isNull()) return *this = 0u;
  if (state_ == Small && o.state_ == Small) {
    std::uint64_t r;
    if (!__builtin_mul_overflow(small_, o.small_, &r)) {
      small_ = r;
      return *this;
    }
  }
  withBig(o, [this](mpz_srcptr z) { mpz_mul(big_, big_, z); });
  return *this;
}

LongInt& LongInt::operator/=(unsigned v) {
  if (state_ == Uninit) return *this;
  if (v == 0) throw exc::ZeroDivisionExc(ZV_POS_LINE(131), "");
  if (state_ == Small) {
    // Rounds up without the overflow that adding v - 1 first could cause: 7 / 2 is 3 plus 1 for
    // the remainder, so 4, and 6 / 2 stays 3.
    small_ = small_ / v + (small_ % v != 0);
  } else {
    mpz_cdiv_q_ui(big_, big_, v);
    normalise();
  }
  return *this;
}

LongInt& LongInt::operator/=(const LongInt& o) {
  if (state_ == Uninit) return *this;
  if (o.isNull()) throw exc::ZeroDivisionExc(ZV_POS_LINE(119), "");
  if (state_ == Small && o.state_ == Small) {
    small_ = small_ / o.small_ + (small_ % o.small_ != 0);
    return *this;
  }
  // A Small dividend with a Big divisor also comes here and is turned Big for the division; 5
  // divided by 2^70 rounds up to 1, which normalise makes Small again.
  withBig(o, [this](mpz_srcptr z) { mpz_cdiv_q(big_, big_, z); });
  normalise();
  return *this;
}

std::string LongInt::toString() const {
  if (state_ == Uninit) return "0";
  if (state_ == Small) return mkPretty(std::to_string(small_));
  char* s = mpz_get_str(nullptr, 10, big_);
  std::string digits(s);
  // GMP allocated the string with its current allocator, so it has to be freed by the matching
  // function, with the terminating zero counted in the size.
  void (*freeFn)(void*, size_t);
  mp_get_memory_functions(nullptr, nullptr, &freeFn);
  freeFn(s, digits.size() + 1);
  return mkPretty(digits);
}

double LongInt::toDouble() const {
  if (state_ == Uninit) return 0.0;
  if (state_ == Small) return static_cast<double>(small_);
  // Approximate for large values: mpz_get_d cuts off the digits a double cannot hold.
  return mpz_get_d(big_);
}

LongInt operator+(const LongInt& a, const LongInt& b) {
  LongInt r(a);
  r += b;
  return r;
}
LongInt operator*(const LongInt& a, const LongInt& b) {
  LongInt r(a);
  r *= b;
  return r;
}
LongInt operator/(const LongInt& a, const LongInt& b) {
  LongInt r(a);
  r /= b;
  return r;
}

std::ostream& operator<<(std::ostream& os, const LongInt& v) { return os << v.toString(); }

std::string mkPretty(const std::string& s) {
  const std::size_t L = s.size();
  if (L <= 3) return s;
  std::string out;
  out.reserve(L + L / 3 + 8);
  for (std::size_t i = 0; i < L; ++i) {
    // A comma goes where the digits left are a multiple of three; the number in brackets is the
    // power of ten of the first digit. "1234567" becomes "1,234,567 (6)", while up to three digits
    // stay as they are.
    if (i > 0 && (L - i) % 3 == 0) out += ',';
    out += s[i];
  }
  out += " (" + std::to_string(L - 1) + ")";
  return out;
}

}  // namespace zevrin::aux
