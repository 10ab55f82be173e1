// The scanner of the formalism list file, with its own input state.
//
// Tokens: "," ";" "=>" "$" "(" ")" ":" "." "-" "'", a run of digits
// (number), a word of letters, digits, "_" and "|" (a keyword, in any
// case, or an ident keeping its case); a comment "/*" ... "*/" up to the
// last "*/" of its line is skipped, as is every other character of code 0
// to 127 (traced under u_fmngr_parser). A byte of 128 to 255, a number
// over 2147483647 or a token over 16384 characters is fatal: "Caractere
// illegal?" is traced, the user is shown the error and
// vt_processed_with_problem raised.
//
// The characters read through input() (the text of a quoted string) count
// in the lines and columns like those of the tokens.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "PARSERS/fmngr_parser_tokens.hpp"

namespace fmngr_lexical_parser {

// The automaton met a state it does not know.
VANTOR_FAILURE(aflex_internal_error, "FMNGR_LEXICAL_PARSER.AFLEX_INTERNAL_ERROR");

fmngr_parser_tokens::token yylex();
// The lower-case text of a keyword token ("formalism", ...); empty for the
// other tokens.
std::string get_keyword(fmngr_parser_tokens::token t);

// A missing file: io_exceptions::name_error; unreadable: use_error.
void open_input(std::string_view fname);
void close_input();
// The next raw character after the current token; NUL at the end, again
// at every call.
char input();
std::int32_t yy_line_number();
std::int32_t yy_begin_column();
// The text of the current token's line, without its line feed; false when
// it is no longer known.
bool yy_get_token_line(std::string& line);
// The file's text from the last "formalism" keyword read to the end of the
// last ";" read after it, as it stands in the file (empty when there is no
// such keyword or ";"): the whole of the definition just read.
std::string last_definition_text();

} // namespace fmngr_lexical_parser
