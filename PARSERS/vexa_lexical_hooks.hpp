// The meeting points of the generated automaton (vexa_lexical.l) and the
// scanner's own code: what the rules call, and what the rules' file
// exports. Kept apart from the public headers, whose names (yytext,
// yywrap, unput, yylex) the generated code defines as macros.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "PARSERS/vexa_parser_tokens.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"

namespace vexa_lexical_hooks {

// Called by the automaton (vexa_lexical_io.cpp, vexa_lexical_parser.cpp).
int fill(char* buf, int max_size);
void count_token(const char* text, int length);
int number_token(const char* text, int length);
int word_token(const char* text, int length);
void skipped(char c);
[[noreturn]] void fatal();
// The same under another scanner's trace category.
[[noreturn]] void fatal(utilitaires_traces::categorie_de_traces category);
[[noreturn]] void flex_failure(const char* msg);
// A number beyond the 32-bit range (digits as written, negative when a
// minus precedes them), at that line and column: said as such, under the
// scanner's trace category, and refused as fatal() refuses.
[[noreturn]] void out_of_range(std::string_view digits, bool negative, std::int32_t line, std::int32_t column,
                               utilitaires_traces::categorie_de_traces category);

// Defined with the rules.
int next_token();
// The token next_token returned last (-1 before the first).
extern int last_token;
void restart_scanner();
char scanner_input();
void scanner_unput(char c);
std::string token_text();

} // namespace vexa_lexical_hooks
