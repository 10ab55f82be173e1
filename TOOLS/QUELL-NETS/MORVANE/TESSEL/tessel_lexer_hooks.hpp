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

// A token whose value the scanner sets: the value's type tag and the one
// field that holds it.
template <tk::token token, tk::token_type tag, class T, T tk::yystype::*field>
tk::token scanned(T value) {
  tk::yylval.typ = tag;
  tk::yylval.*field = value;
  return token;
}
inline constexpr auto node_kind =
    scanned<tk::TYPE_NODE, tk::token_type::TYPE_NODE, pn_types::t_node_enum, &tk::yystype::node_type>;
inline constexpr auto attribute =
    scanned<tk::ATTRIBUTE, tk::token_type::ATTRIBUTE, tessel_types::attribute_type, &tk::yystype::attr_type>;
inline constexpr auto comparison =
    scanned<tk::BOOL_OP, tk::token_type::BOOL_COMP, tessel_types::op_comp_type, &tk::yystype::bool_op>;
inline constexpr auto additive = scanned<tk::ADD_OP, tk::token_type::ADD, tessel_types::operation, &tk::yystype::add_op>;
inline constexpr auto multiplicative =
    scanned<tk::MULT_OP, tk::token_type::MULT, tessel_types::operation, &tk::yystype::mult_op>;

// Defined in the generated scanner.
int raw_lex();
const char* text();
int start_condition();
void push_back(char c);
void restart();

} // namespace tessel_lexer_hooks
