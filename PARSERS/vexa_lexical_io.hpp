// Input of the VEXA scanner: the file scanned, the line-by-line filling of
// the scanner's buffer, the last two lines read (for error reports), the
// line and column of the current token, and the character reads of the
// parser for text arguments.
//
// Protocol:
//  1. open_input opens the file and restarts the scanner; lines and
//     columns start again at 1 and 0; the two saved line texts stay, only
//     their numbers go back to 0.
//  2. Each refill delivers one line, at most max_size characters (8192 for
//     the buffer sizes in use): a longer line keeps max_size - 1 of its
//     characters and a line feed, the rest is dropped and a line
//     "Input line <n>has more than <m> characters, ... truncated." goes to
//     standard output.
//  3. Every matched token (skipped characters included) advances the
//     columns; the characters read through input() never do.
//  4. close_input closes the file only.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "TOOL_API/vantor_failure.hpp"

namespace vexa_lexical_io {

VANTOR_FAILURE(null_in_input, "VEXA_LEXICAL_IO.NULL_IN_INPUT");
VANTOR_FAILURE(pushback_overflow, "VEXA_LEXICAL_IO.PUSHBACK_OVERFLOW");
VANTOR_FAILURE(unexpected_last_match, "VEXA_LEXICAL_IO.UNEXPECTED_LAST_MATCH");

// A missing file: io_exceptions::name_error; unreadable (a directory
// included): use_error. A read error while scanning: device_error.
void open_input(std::string_view fname);
void close_input();
// An output file nobody writes to; an empty name does nothing.
void create_output(std::string_view fname);
void close_output();
// c as one trace line (u_vexa_parser).
void output(char c);

// The next character after the current token (any byte); NUL at the end.
char input();
void unput(char c);

std::int32_t yy_line_number();
std::int32_t yy_begin_column();
std::int32_t yy_end_column();
// The saved text of the current token's line (its line feed included when
// it had one) into the first positions of the buffer; returns its length.
// A buffer too short: range_failure.
std::int32_t yy_get_token_line(std::span<char> yy_line_string);
bool yywrap();

} // namespace vexa_lexical_io
