// The meeting points of the generated automaton (qtree_lexical.l) and the
// scanner's own code. Kept apart from the public headers, whose names the
// generated code defines as macros.
#pragma once

#include "PARSERS/qtree_parser_tokens.hpp"

namespace qtree_lexical_hooks {

// Called by the automaton (qtree_lexical_io.cpp, qtree_lexical_parser.cpp).
int fill(char* buf, int max_size);
void count_token(const char* text, int length);
int number_token(const char* text, int length);
int word_token(const char* text, int length);
void skipped(char c);
// A NUL byte outside a text, offset bytes into the token just read (a
// comment too): refused with the file, the line and the column
// (qtree_parser::qtree_syntaxic_error).
[[noreturn]] void nul_byte(int offset);
// A comment: passed over, unless it holds a NUL byte.
void comment(const char* text, int length);
[[noreturn]] void fatal();
[[noreturn]] void flex_failure(const char* msg);

// Defined with the rules. Buffers are the automaton's own, one a file.
int next_token();
void* new_buffer();
void* current_buffer();
void switch_to(void* buffer);
void delete_buffer(void* buffer);
// Drops the current buffer and goes back to the initial start condition.
void reset_scanner();
// The next byte (0-255); 0 also at the end of the input.
int scanner_input();

} // namespace qtree_lexical_hooks
