// Constructors of the Tessel tree, one per node kind. Each makes a record
// in the current arena, sets its kind and fills that kind's fields from its
// arguments. Texts are copied; references are stored as given; nothing is
// checked.
#pragma once

#include <memory>
#include <string>

#include "TOOL_API/vantor_failure.hpp"

#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_types.hpp"

namespace tessel_builders {

using namespace tessel_types;

// The most statements one program holds (compositions and empty statements
// aside): a parse past it is stopped (program_too_large, whose text says
// why), so that a program unrolled by its macros stays within memory.
inline constexpr std::size_t max_statements = 250000;
// The most terms (the records of expressions, names, attributes and list
// parts) one program holds: a statement as long as a program is bounded
// too.
inline constexpr std::size_t max_terms = 1000000;
// The deepest that expressions, lists and statements nest in one another
// (a sum of n terms nests n deep; a sequence of statements does not).
inline constexpr std::uint32_t max_depth = 5000;
VANTOR_FAILURE(program_too_large, "TESSEL_BUILDERS.PROGRAM_TOO_LARGE");

// The arena new records go to. Without one set, the first builder call
// makes a fresh arena and sets it.
std::shared_ptr<arena> current_arena();
// Makes a fresh arena current and returns it (one per program).
std::shared_ptr<arena> new_arena();
// Drops the current arena; records stay alive while a program holds it.
void reset_arena();

expr_ar make_const_ar(std::int32_t value);
expr_ar make_signed_expr_ar(operation sign, expr_ar expr);
expr_ar make_var_ar(const std::string& var_name);
expr_ar make_binary_ar(operation op, expr_ar left, expr_ar right);
string_expr make_str_value(const std::string& value);
string_expr make_str_var(const std::string& var_name);
string_expr make_str_ar_expr(expr_ar expr);
string_expr make_str_list_access(const std::string& var_name, expr_ar expr);
string_expr make_str_composed(string_expr left, string_expr right);
expr_bool make_bool(op_comp_type op_comp, expr_ar left_term, expr_ar right_term);
expr_bool make_binary_bool(op_conjunction_type op_conj, expr_bool left_term, expr_bool right_term);
expr_bool make_negation_bool(expr_bool term);
attr_list_component make_attr_list_attribute(attribute_type attr_type, string_expr attr_value);
attr_list_component make_attr_list_attribute(attribute_type attr_type, expr_ar attr_value);
attr_list_component make_attr_list_composed(attr_list_component left, attr_list_component right);
node make_node(string_expr name, pn_types::t_node_enum node_type, attr_list_component attr_list_head);
node make_node_list_access(const std::string& var_name, expr_ar expr);
attr_list_rgxp_component make_attr_list_rgxp_attribute(attribute_type attr_type, const std::string& attr_rgxp_value);
attr_list_rgxp_component make_attr_list_rgxp_composed(attr_list_rgxp_component left, attr_list_rgxp_component right);
regexp make_node_regexp(const std::string& name, pn_types::t_node_enum node_type, attr_list_rgxp_component list_head);
list_component make_list_node(node n);
list_component make_list_regexp(regexp r);
list_component make_list_composed(list_component left, list_component right);
instruction make_declare_integer(const std::string& var_name, expr_ar expr);
instruction make_declare_string(const std::string& var_name, string_expr expr);
instruction make_declare_list(const std::string& var_name, list_component list_head);
instruction make_creation(node n);
instruction make_connection(node n_start, node n_end, string_expr valuation);
instruction make_inhibited_connection(node n_start, node n_end, string_expr valuation);
instruction make_deletion_node(node n);
instruction make_deletion_arc(node n_start, node n_end);
instruction make_deletion_list(list_component list);
instruction make_deletion_id(const std::string& name);
instruction make_fusion_node_node(node n1, node n2, attr_list_component pattern);
instruction make_fusion_node_list(node n, list_component l, attr_list_component pattern);
instruction make_fusion_list_list(list_component l1, list_component l2, attr_list_component pattern);
instruction make_fusion_node_var(node n, const std::string& id, attr_list_component pattern);
instruction make_fusion_var_var(const std::string& id1, const std::string& id2, attr_list_component pattern);
instruction make_fusion_list_var(list_component l, const std::string& id, attr_list_component pattern);
instruction make_fusion_list(list_component l, attr_list_component pattern);
instruction make_fusion_var(const std::string& id, attr_list_component pattern);
instruction make_extension_list(const std::string& name, list_component list);
instruction make_extension_id(const std::string& name, const std::string& extender);
instruction make_extension_node(const std::string& name, node n);
instruction make_modification_arc(node n_start, node n_end, string_expr valuation);
instruction make_modification_node(node n, attr_list_component attributes);
instruction make_aff_var(const std::string& var_name_src, const std::string& var_name_dest);
instruction make_aff_int(const std::string& var_name, expr_ar expr);
instruction make_aff_str(const std::string& var_name, string_expr expr);
instruction make_aff_list(const std::string& var_name, list_component head);
instruction make_print(string_expr str);
instruction make_cond(expr_bool test, instruction iftrue, instruction iffalse);
instruction make_while_loop(expr_bool test, instruction instr);
instruction make_for_loop(const std::string& var_name, expr_ar for_start, expr_ar for_end, instruction instr);
instruction make_comp(instruction instr1, instruction instr2);
instruction make_warn_silent();
instruction make_warn_failed();
instruction make_warn_verbose();
instruction make_debug();
instruction make_empty();

} // namespace tessel_builders
