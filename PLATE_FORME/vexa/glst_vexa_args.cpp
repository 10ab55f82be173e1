#include "PLATE_FORME/vexa/glst_vexa_args.hpp"

template class glistes<glst_vexa_args::vexa_arg, glst_vexa_args::internal_glst_vexa_arg_tag>;

namespace glst_vexa_args {

static_assert(sizeof(vexa_arg) == 16, "an argument takes 16 bytes");

vexa_arg create_vexa_arg_entier(std::int32_t val) { return vexa_arg::integer(val); }

vexa_arg create_vexa_arg_chaine(const vt_strings::vstring& val) {
  return vexa_arg::text(std::string_view(val.s, static_cast<std::size_t>(val.l)));
}

bool is_vexa_integer_arg(const vexa_arg& a) { return a.est_entier(); }

bool is_vexa_string_arg(const vexa_arg& a) { return !a.est_entier(); }

std::int32_t get_vexa_arg_value_int(const vexa_arg& a) { return a.entier_si_entier(); }

vt_strings::vstring get_vexa_arg_value(const vexa_arg& a) { return vt_strings::to_vstring(a.string_si_pas_entier()); }

} // namespace glst_vexa_args
