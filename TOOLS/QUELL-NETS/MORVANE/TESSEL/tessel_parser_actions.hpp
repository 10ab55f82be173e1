// What the grammar's actions call: value wrappers, the declarations, the
// statement forms that check kinds, and the bridge to the scanner and to
// the error report.
#pragma once

#include <string>

#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_parser_tokens.hpp"

namespace tessel_parser::actions {

namespace tk = tessel_parser::tokens;
namespace tt = tessel_types;
using pn_types::t_node_enum;
using pn_types::t_node_list_enum;

// The next token for the generated parser, its value copied into lval.
int next_token(tk::yystype& lval);
// The generated parser's own errors: a full stack, or an unexpected token.
void bison_error(const char* message);
// An error alternative or a refused construct: the report, then tq_error.
[[noreturn]] void refuse(const std::string& message);
void trace(const char* text);

// Values of the grammar symbols: the type tag and the one field that holds
// each kind of value.
template <class T, T tk::yystype::*field, tk::token_type tag>
tk::yystype value(T x) {
  tk::yystype v;
  v.typ = tag;
  v.*field = x;
  return v;
}
inline constexpr auto I = value<tt::instruction, &tk::yystype::instr, tk::token_type::INSTR_TYPE>;
inline constexpr auto A = value<tt::expr_ar, &tk::yystype::ar_expr, tk::token_type::AR_EXPR_TYPE>;
inline constexpr auto S = value<tt::string_expr, &tk::yystype::str_expr, tk::token_type::STR_EXPR_TYPE>;
inline constexpr auto B = value<tt::expr_bool, &tk::yystype::bool_expr, tk::token_type::BOOL_EXPR_TYPE>;
inline constexpr auto N = value<tt::node, &tk::yystype::v_node, tk::token_type::NODE_EXPR>;
inline constexpr auto L = value<tt::attr_list_component, &tk::yystype::attr_component, tk::token_type::ATTR_LIST>;
inline constexpr auto P =
    value<tt::attr_list_rgxp_component, &tk::yystype::attr_rgxp_component, tk::token_type::ATTR_RGXP_LIST>;
inline constexpr auto R = value<tt::regexp, &tk::yystype::v_regexp, tk::token_type::NODE_REGEXP>;
// A list designation of the current kind.
tk::yystype list_value(tt::list_component c);

const std::string& name(const tk::yystype& identifier);
void set_tree(tt::instruction tree);
t_node_list_enum current_kind();

void declare(const std::string& name, tt::variable_type kind);
void declare_list(const std::string& name, t_node_list_enum list_type);

tt::instruction connect(tt::node s, tt::node t, tt::string_expr w, bool inhibitor);
tt::instruction connect_both(tt::node s, tt::node t, tt::string_expr w1, tt::string_expr w2, bool inhibitor);
// A node written with the kind net is refused with message.
void not_net(tt::node n, const char* message);

tt::instruction fusion_var(const std::string& x, tt::attr_list_component p);

// An operand of a two-operand merge as written: a node designation, a list
// designation or a list variable.
struct merge_operand {
  enum class form : unsigned char { node, list, variable };
  form written;
  tt::node node = nullptr;
  tt::list_component list = nullptr;
  t_node_list_enum list_kind = t_node_list_enum::empty;
  const std::string* variable = nullptr;
};
merge_operand merged_node(tt::node d);
merge_operand merged_list(const tk::yystype& l);
merge_operand merged_variable(const std::string& x);
// The merge of a and b, in either order: the checks of their forms, the
// comparison of their kinds, then the instruction.
tt::instruction fusion(const merge_operand& a, const merge_operand& b, tt::attr_list_component p);

tt::instruction extension_list(const std::string& x, tt::list_component l);
tt::instruction extension_id(const std::string& x, const std::string& y);
tt::instruction extension_node(const std::string& x, tt::node d);

tt::instruction modify_net(t_node_enum kind, tt::attr_list_component p);
tt::instruction modify_arc(tt::node s, tt::node t, tt::string_expr w);

tt::instruction assign_var(const std::string& x, const std::string& y);
tt::instruction assign_list(const std::string& x, tt::list_component l);

tt::node node_of_kind(t_node_enum kind, tt::string_expr name, tt::attr_list_component attributes);
tt::node node_of_list(const std::string& name, tt::expr_ar position);
tt::node node_of_current_kind(tt::string_expr name, tt::attr_list_component attributes);
tt::node element_of_list(const std::string& name, tt::expr_ar position);

tt::attr_list_component attribute_string(tt::attribute_type kind, tt::string_expr value);
tt::attr_list_component attribute_number(tt::attribute_type kind, tt::expr_ar value);

// The kind of a list designation, read with its pattern or its brace.
void list_kind_step(t_node_enum kind);
tk::yystype list_of_pattern(const std::string& pattern, tt::attr_list_rgxp_component attributes);
tt::attr_list_rgxp_component attribute_pattern(tt::attribute_type kind, const std::string& pattern);
[[noreturn]] void attribute_pattern_number(tt::attribute_type kind);

} // namespace tessel_parser::actions
