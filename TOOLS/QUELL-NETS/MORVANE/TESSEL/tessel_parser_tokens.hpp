// The Tessel token set and the semantic value shared by the scanner and
// the parser. The value is trivially copyable: texts are kept in a pool
// of the current program and the value holds a pointer to them.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "TOOL_API/vantor_failure.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_types.hpp"

namespace tessel_parser::tokens {

enum token : int {
  END_OF_INPUT, ERROR, IDENTIFIER, INT_DECLARE, STR_DECLARE, LIST_DECLARE, ATTRIBUTE, TYPE_NODE,
  INHIBITOR_TOK, VALUATION_TOK, STR, INT, STR_REGEXP, BOOL_OP, AND_OP, OR_OP, NOT_OP, ADD_OP,
  MULT_OP, FOR_TOK, WHILE_TOK, LOOP_TOK, END_TOK, IF_TOK, THEN_TOK, ELSE_TOK, CREATE_TOK,
  CONNECT_TOK, DELETE_TOK, MERGE_TOK, APPEND_TOK, SET_TOK, PRINT_TOK, IN_TOK, TO_TOK, AT_TOK,
  AND_TOK, INTO_TOK, SEMICOLON, COLON, AMPERSAND, COMMA, LEFT_PAREN, RIGHT_PAREN, LEFT_BRACKET,
  RIGHT_BRACKET, LEFT_BRACE, RIGHT_BRACE, QUOTE, BAR, DOTS_TOK, WARN_TOK, SILENT_TOK, FAIL_TOK,
  VERBOSE_TOK, DEBUG_TOK, AFFECT_TOK
};
inline constexpr int token_count = 57;

// The token's name: "IDENTIFIER", ..., "';'" for the character tokens.
const char* image(token t);

enum class token_type : std::uint8_t {
  NOTHING, VAR_NAME, IVALUE, SVALUE, SREGEXP, NODE_EXPR, TYPE_NODE, ATTRIBUTE, ATTR_LIST,
  NODE_REGEXP, ATTR_RGXP_LIST, MULT, ADD, BOOL_COMP, STR_LIST, INSTR_TYPE, STR_EXPR_TYPE,
  AR_EXPR_TYPE, BOOL_EXPR_TYPE
};

// One record for every kind; only the fields of typ are meaningful.
struct yystype {
  token_type typ = token_type::NOTHING;
  const std::string* v_name = nullptr;
  std::int32_t i_val = 0;
  const std::string* s_val = nullptr;
  const std::string* s_regexp = nullptr;
  tessel_types::node v_node = nullptr;
  pn_types::t_node_enum node_type = pn_types::t_node_enum::place;
  tessel_types::attribute_type attr_type = tessel_types::attribute_type::NAME_ATTR;
  tessel_types::attr_list_component attr_component = nullptr;
  tessel_types::regexp v_regexp = nullptr;
  tessel_types::attr_list_rgxp_component attr_rgxp_component = nullptr;
  tessel_types::operation mult_op = tessel_types::operation::MULTIPLICATION;
  tessel_types::operation add_op = tessel_types::operation::ADDITION;
  tessel_types::op_comp_type bool_op = tessel_types::op_comp_type::LT;
  tessel_types::list_component component = nullptr;
  pn_types::t_node_list_enum list_type = pn_types::t_node_list_enum::empty;
  tessel_types::instruction instr = nullptr;
  tessel_types::string_expr str_expr = nullptr;
  tessel_types::expr_ar ar_expr = nullptr;
  tessel_types::expr_bool bool_expr = nullptr;
};

// The generated parser copies values as plain bytes.
static_assert(std::is_trivially_copyable_v<yystype>);

extern yystype yylval;
extern yystype yyval;

// A text kept until the pool is emptied (at the end of the program).
const std::string* keep_text(std::string text);
void clear_texts();

// The parser's state stack overflowed.
VANTOR_FAILURE(syntax_error, "TESSEL_PARSER.TOKENS.SYNTAX_ERROR");

} // namespace tessel_parser::tokens
