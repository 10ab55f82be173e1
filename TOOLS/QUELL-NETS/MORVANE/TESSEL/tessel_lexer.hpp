// The Tessel scanner and its input layer. The scanner reads the process's
// current input (std::cin) line by line into a buffer of its own and
// writes its copies (leading line feeds, double quotes met inside a
// pattern) on the current output (std::cout).
#pragma once

#include <cstdint>
#include <string>

#include "TOOL_API/vantor_failure.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_parser_tokens.hpp"

namespace tessel_lexer {

// The next token; its value is left in tessel_parser::tokens::yylval.
tessel_parser::tokens::token yylex();

namespace dfa {
inline constexpr int yy_buf_size = 1048576;
inline constexpr int yy_read_buf_size = 524288;
// The text of the last match.
const char* yytext();
// The start condition: 1 initial, 3 normal text, 5 string body, 7 pattern body.
int yy_start();
} // namespace dfa

namespace io {
// A NUL character in the input.
VANTOR_FAILURE(null_in_input, "TESSEL_LEXER.IO.NULL_IN_INPUT");
VANTOR_FAILURE(pushback_overflow, "TESSEL_LEXER.IO.PUSHBACK_OVERFLOW");

bool yywrap();
std::int32_t yy_line_number();
std::int32_t yy_begin_column();
std::int32_t yy_end_column();
// The scanner never opens an input file of its own: nothing to close.
void close_input();
// The next match begins with c.
void unput(char c);
// The two lines read last and their numbers (0 before any).
const std::string& saved_tok_line1();
const std::string& saved_tok_line2();
std::int32_t line_number_of_saved_tok_line1();
std::int32_t line_number_of_saved_tok_line2();
// Back to the state of a scanner never called (tests; one program a run).
void reset();
} // namespace io

} // namespace tessel_lexer
