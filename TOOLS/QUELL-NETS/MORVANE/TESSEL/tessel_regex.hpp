// The regular expressions of Tessel name patterns: Perl-like syntax,
// compiled with no option (case-sensitive, single line), a match found
// anywhere in the text unless the pattern anchors it.
#pragma once

#include <memory>
#include <string>

#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_types.hpp"
#include "TOOL_API/vantor_failure.hpp"

namespace tessel_regex {

// A pattern that does not compile, or whose compiled program is larger
// than tessel_types::match_size bytes.
VANTOR_FAILURE(expression_error, "TESSEL_REGEX.EXPRESSION_ERROR");

std::shared_ptr<tessel_types::regex_program> compile(const std::string& pattern);
bool matches(const tessel_types::regex_program& program, const std::string& text);

} // namespace tessel_regex
