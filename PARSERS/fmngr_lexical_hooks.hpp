// The meeting points of the generated formalism-list automaton
// (fmngr_lexical.l) and the scanner's own code. Kept apart from the public
// header, whose names the generated code defines as macros.
#pragma once

#include "PARSERS/fmngr_parser_tokens.hpp"

namespace fmngr_lexical_hooks {

// Called by the automaton (fmngr_lexical_parser.cpp).
int fill(char* buf, int max_size);
void count_token(const char* text, int length);
int number_token(const char* text, int length);
int word_token(const char* text, int length);
void skipped(char c);
[[noreturn]] void illegal();
[[noreturn]] void flex_failure(const char* msg);

// Defined with the rules.
int next_token();
void restart_scanner();
// The next raw character, EOF at the end.
int scanner_input();

} // namespace fmngr_lexical_hooks
