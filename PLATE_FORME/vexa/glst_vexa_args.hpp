// One argument of a VEXA instruction (an integer or a text) and the list of
// arguments an instruction holds.
#pragma once

#include <cstdint>
#include <string>

#include "TOOL_API/glistes.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace glst_vexa_args {

// An argument: est_entier tells the kind; the other field of the kind not
// in use stays 0 / empty. A declared argument is the integer 0. The text is
// a bounded string's characters (350 at most), kept without the unused
// room of a bounded string: a model holds several arguments per object.
struct vexa_arg {
  bool est_entier = true;
  std::int32_t entier_si_entier = 0;
  std::string string_si_pas_entier{};

  bool operator==(const vexa_arg&) const = default;
};

struct internal_glst_vexa_arg_tag {
  static constexpr const char* name = "GLST_VEXA_ARGS.INTERNAL_GLST_VEXA_ARG";
  // Built by appends and read in order: no cache until a cursor move records.
  static constexpr bool lazy_position_cache = true;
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
