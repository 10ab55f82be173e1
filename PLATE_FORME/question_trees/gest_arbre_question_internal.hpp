// Helpers shared by the source files of gest_arbre_question.
#pragma once

#include <string>

#include "TOOL_API/vt_strings.hpp"

namespace gest_arbre_question::internal {

// A line under u_gest_arbre_question; whether that category is enabled.
void trace(const std::string& t);
bool tracing();
// Traces t under internal_error and raises gest_arbre_question_error.
[[noreturn]] void refuse(const std::string& t);
std::string text(const vt_strings::vstring& v);

} // namespace gest_arbre_question::internal
