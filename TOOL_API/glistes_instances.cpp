// The list instances every unit shares, compiled once here.
#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/glst_integer.hpp"

template class glistes<std::int32_t, glst_integer::internal_glst_integer_tag>;
template class glistes<vt_strings::vstring, glst_chaine_variables::internal_glst_chv_tag>;
