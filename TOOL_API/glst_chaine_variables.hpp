// The list of bounded strings.
#pragma once

#include "TOOL_API/glistes.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace glst_chaine_variables {

// Being its own type, the tag keeps this list distinct from another glistes over vstring.
struct internal_glst_chv_tag {
  static constexpr const char* name = "GLST_CHAINE_VARIABLES.INTERNAL_GLST_CHV";
};
using internal_glst_chv = glistes<vt_strings::vstring, internal_glst_chv_tag>;

inline const internal_glst_chv::liste empty_liste_chaine_variable{};

} // namespace glst_chaine_variables

// Including units skip implicit instantiation and link to the one in glistes_instances.cpp.
extern template class glistes<vt_strings::vstring, glst_chaine_variables::internal_glst_chv_tag>;
