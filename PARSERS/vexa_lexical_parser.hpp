// The VEXA scanner: yylex and its token actions.
//
// Tokens: "," "(" ")" ":" "-", a run of digits (number), a word of letters,
// digits, "_" and "|" holding a non-digit (a keyword, in any case, or an
// ident keeping its case); every other character of code 0 to 127 is
// skipped (traced under u_vexa_parser). A byte of 128 to 255, a number over
// 2147483647 or a token over 1024 characters is fatal: "Caractere
// illegal?" is traced, the user is shown the error and
// vt_processed_with_problem raised. A word of 351 to 1024 characters gives
// string_too_long.
#pragma once

#include "PARSERS/vexa_parser_tokens.hpp"

namespace vexa_lexical_parser {

VANTOR_FAILURE(aflex_scanner_jammed, "VEXA_LEXICAL_PARSER.AFLEX_SCANNER_JAMMED");
VANTOR_FAILURE(aflex_internal_error, "VEXA_LEXICAL_PARSER.AFLEX_INTERNAL_ERROR");

vexa_parser_tokens::token yylex();

} // namespace vexa_lexical_parser
