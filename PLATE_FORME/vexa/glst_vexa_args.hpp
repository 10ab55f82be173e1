// One argument of a VEXA instruction (an integer or a text) and the list of
// arguments an instruction holds.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "TOOL_API/glistes.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace glst_vexa_args {

// An argument: est_entier tells the kind; the field of the kind not in use
// reads 0 / empty. A declared argument is the integer 0. The text is a
// bounded string's characters (350 at most).
//
// A model holds a dozen arguments per object, so an argument takes 16
// bytes: an integer or a text of up to 15 characters is held in place, a
// longer text in a block of its own exact length.
//   bytes 0..14  the characters of a short text; the integer (0..3); the
//                block's address (0..7) and length (8..11) of a long text
//   byte 15      0..15: a short text of that length; long_text; integer
class vexa_arg {
public:
  vexa_arg() { set_integer(0); }
  vexa_arg(const vexa_arg& o) { copy_from(o); }
  vexa_arg(vexa_arg&& o) noexcept {
    std::memcpy(b_, o.b_, sizeof b_);
    o.set_integer(0);
  }
  vexa_arg& operator=(const vexa_arg& o) {
    if (this != &o) {
      release();
      copy_from(o);
    }
    return *this;
  }
  vexa_arg& operator=(vexa_arg&& o) noexcept {
    if (this != &o) {
      release();
      std::memcpy(b_, o.b_, sizeof b_);
      o.set_integer(0);
    }
    return *this;
  }
  ~vexa_arg() { release(); }

  static vexa_arg integer(std::int32_t v) {
    vexa_arg a;
    a.set_integer(v);
    return a;
  }
  static vexa_arg text(std::string_view t) {
    vexa_arg a;
    a.set_text(t);
    return a;
  }

  bool est_entier() const { return b_[15] == tag_integer; }
  std::int32_t entier_si_entier() const {
    std::int32_t v = 0;
    if (est_entier()) std::memcpy(&v, b_, sizeof v);
    return v;
  }
  std::string_view string_si_pas_entier() const {
    if (b_[15] <= max_short) return {reinterpret_cast<const char*>(b_), b_[15]};
    if (b_[15] == tag_long) return {block(), block_length()};
    return {};
  }

  bool operator==(const vexa_arg& o) const {
    return est_entier() == o.est_entier() && entier_si_entier() == o.entier_si_entier() &&
           string_si_pas_entier() == o.string_si_pas_entier();
  }

private:
  static constexpr unsigned char max_short = 15;
  static constexpr unsigned char tag_long = 16;
  static constexpr unsigned char tag_integer = 17;

  const char* block() const {
    const char* p = nullptr;
    std::memcpy(&p, b_, sizeof p);
    return p;
  }
  std::uint32_t block_length() const {
    std::uint32_t n = 0;
    std::memcpy(&n, b_ + 8, sizeof n);
    return n;
  }
  void set_integer(std::int32_t v) {
    std::memset(b_, 0, sizeof b_);
    std::memcpy(b_, &v, sizeof v);
    b_[15] = tag_integer;
  }
  void set_text(std::string_view t) {
    std::memset(b_, 0, sizeof b_);
    if (t.size() <= max_short) {
      std::memcpy(b_, t.data(), t.size());
      b_[15] = static_cast<unsigned char>(t.size());
      return;
    }
    char* p = new char[t.size()];
    std::memcpy(p, t.data(), t.size());
    const auto n = static_cast<std::uint32_t>(t.size());
    std::memcpy(b_, &p, sizeof p);
    std::memcpy(b_ + 8, &n, sizeof n);
    b_[15] = tag_long;
  }
  void copy_from(const vexa_arg& o) {
    if (o.b_[15] == tag_long)
      set_text(o.string_si_pas_entier());
    else
      std::memcpy(b_, o.b_, sizeof b_);
  }
  void release() {
    if (b_[15] == tag_long) delete[] block();
    b_[15] = tag_integer;
  }

  alignas(8) unsigned char b_[16];
};

struct internal_glst_vexa_arg_tag {
  static constexpr const char* name = "GLST_VEXA_ARGS.INTERNAL_GLST_VEXA_ARG";
  // Built by appends and read in order: no cache until a cursor move records.
  static constexpr bool lazy_position_cache = true;
  // A model holds millions of them.
  static constexpr bool pooled_cells = true;
};
using internal_glst_vexa_arg = glistes<vexa_arg, internal_glst_vexa_arg_tag>;

// A typed read met an argument of the other kind.
VANTOR_FAILURE(illegal_vexa_argument, "GLST_VEXA_ARGS.ILLEGAL_VEXA_ARGUMENT");

vexa_arg create_vexa_arg_entier(std::int32_t val);
vexa_arg create_vexa_arg_chaine(const vt_strings::vstring& val);
bool is_vexa_integer_arg(const vexa_arg& a);
bool is_vexa_string_arg(const vexa_arg& a);
// The field of each kind, whatever the argument's kind.
std::int32_t get_vexa_arg_value_int(const vexa_arg& a);
vt_strings::vstring get_vexa_arg_value(const vexa_arg& a);

} // namespace glst_vexa_args

extern template class glistes<glst_vexa_args::vexa_arg, glst_vexa_args::internal_glst_vexa_arg_tag>;
