// What the generated Tessel scanner and its hand-written input layer call
// of each other.
#pragma once

#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_parser_tokens.hpp"

namespace tessel_lexer_hooks {

namespace tk = tessel_parser::tokens;

// Defined in tessel_lexer.cpp, called by the rules.
int fill(char* buf, int max_size);
void count_token(const char* text, int length);
void resume();
void new_line();
void copy_out(char c);
[[noreturn]] void flex_failure(const char* msg);
[[noreturn]] void null_char();
tk::token identifier(const char* text);
tk::token number(const char* text);
tk::token string_body(const char* text);
tk::token pattern_body(const char* text);
tk::token node_kind(pn_types::t_node_enum k);
tk::token attribute(tessel_types::attribute_type a);
tk::token comparison(tessel_types::op_comp_type op);
tk::token additive(tessel_types::operation op);
tk::token multiplicative(tessel_types::operation op);

// Defined in the generated scanner.
int raw_lex();
const char* text();
int start_condition();
void push_back(char c);
void restart();

} // namespace tessel_lexer_hooks
