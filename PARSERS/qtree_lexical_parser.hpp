// The scanner of reference and service files.
#pragma once

#include <cstdint>
#include <string>

#include "PARSERS/qtree_parser_tokens.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace qtree_lexical_parser {

// The next token of the current input; END_OF_INPUT at the end, again and
// again. IDENT leaves its text in last_ident, NUMBER its value in
// last_number. An identifier over 350 characters: vt_strings::
// string_too_long. A byte of code 128 or more, a number past the integer
// range or a token past the buffer: the fatal report, then
// vt_api_environment_communication::vt_processed_with_problem.
qtree_parser_tokens::token yylex();
const vt_strings::vstring& last_ident();
std::int32_t last_number();

// The token's literal without its first three characters, in lower case
// ("reference_file" for KW_REFERENCE_FILE).
std::string get_keyword(qtree_parser_tokens::token t);

} // namespace qtree_lexical_parser
