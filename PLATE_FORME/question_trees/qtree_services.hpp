// The session context beside a question tree and the preconditions of its
// questions.
//
// Session variables and service tags: records of one type keyed by name,
// kept in ordered tables (internal_lst_sv) that accept a name twice
// (lookups find the first), and the two session files they are saved to
// and loaded from. Source: qtree_services_vars.cpp.
//
// Preconditions: condition trees (internal_cstree) of operators over
// session-variable references and text constants, evaluated against the
// two tables. Source: qtree_services_cond.cpp.
//
// Every trace of the unit goes to u_gest_arbre_question, refusals to
// internal_error before the failure is raised.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "TOOL_API/generic_n_ary_tree_manager.hpp"
#include "TOOL_API/glistes_ordonnees.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace qtree_services {

using vt_strings::vstring;

// ---- session variables and service tags ----------------------------------

enum class var_type { NONE = 0, VARIABLE = 1, SERVICE_TAG = 2 };
// "NONE", "VARIABLE", "SERVICE_TAG".
std::string image(var_type t);

// One record; tp says which fields count: var_value and persistent for a
// VARIABLE, the three tags for a SERVICE_TAG, none for NONE.
struct session_variable {
  var_type tp = var_type::NONE;
  vstring var_name;
  vstring var_value;
  bool persistent = false;
  bool tag_launched_ok = false;
  bool tag_launched_pb = false;
  bool tag_not_launched = true;

  // Same kind, same name, same fields of that kind.
  bool operator==(const session_variable& o) const;
};
using a_session_variable = session_variable*;

// The field separator of session-file lines: one horizontal tab.
extern const vstring separator;

VANTOR_FAILURE(table_of_session_variables_error, "QTREE_SERVICES.TABLE_OF_SESSION_VARIABLES_ERROR");

vstring get_svar_stag_name(const session_variable& v);
bool svar_name_less_than(const vstring& a, const vstring& b);

struct internal_lst_sv_tag {
  static constexpr const char* name = "QTREE_SERVICES.INTERNAL_LST_SV";
};
using internal_lst_sv =
    glistes_ordonnees<session_variable, vstring, &get_svar_stag_name, &svar_name_less_than, internal_lst_sv_tag>;
// A table of session variables or of service tags.
using lst_sv = internal_lst_sv::liste_o;

// Records. The operations that need a kind check it first (check_var_tag).
session_variable create_session_variable(const vstring& name, const vstring& value, bool is_permanent);
// Traces its entry and exit.
session_variable create_session_service_tag(const vstring& service_name, bool tag_launch_ok, bool tag_launch_pb,
                                            bool tag_not_launch);
vstring get_svar_value(const session_variable& v);
bool is_svar_persistent(const session_variable& v);
// The value changes, the persistence does not.
void change_session_variable_value(session_variable& v, const vstring& new_value);
bool get_service_tag_lok(const session_variable& service_dsc);
bool get_service_tag_lpb(const session_variable& service_dsc);
bool get_service_tag_nl(const session_variable& service_dsc);
void change_service_tag_lok(session_variable& service_dsc, bool new_value);
void change_service_tag_lpb(session_variable& service_dsc, bool new_value);
void change_service_tag_nl(session_variable& service_dsc, bool new_value);
// Another kind than expected: traced, table_of_session_variables_error.
void check_var_tag(const session_variable& sv, var_type what_is_expected);

// Tables. The two resets change the first record of the name in place; an
// absent name is internal_lst_sv::stamp_not_found, the table unchanged.
void reset_session_var_value(lst_sv& lsv, const vstring& sv_name, const vstring& new_value);
void reset_service_tag_value(lst_sv& lsv, const vstring& serv_name, bool lok_val, bool lpb_val, bool notl_val);
// The empty text when no record has the name; a service tag of that name
// is table_of_session_variables_error.
vstring get_session_var_value(const lst_sv& lsv, const vstring& sv_name);
// False when no record has the name; a service tag of that name is
// table_of_session_variables_error.
bool does_session_var_exist(const lst_sv& lsv, const vstring& sv_name);
// No tag of that name: traced, table_of_session_variables_error.
bool get_service_tag_lok(const lst_sv& lsv, const vstring& service_name);
bool get_service_tag_lpb(const lst_sv& lsv, const vstring& service_name);
bool get_service_tag_nl(const lst_sv& lsv, const vstring& service_name);

// Session files lie in the session's model directory
// ({home}/{formalism}/{session}/VT_MNGR/<base name>). One line a record,
// fields separated by a tab; a variable that is not persistent gives no
// line. A backslash, tab or line feed inside a name or a value is written
// "\\", "\t", "\n", so every record stays one line of its own fields.
//
// Writes the whole file beside the old one and renames it over it; a line
// over 350 characters is vt_strings::vstring_too_long and leaves the old
// file as it was.
void save_session_variables(const lst_sv& tab_var, const vstring& base_file_name);
// Replaces the table by the file's records, unless the session's model
// date file holds another date than the session's, or the file is missing
// (the table then stays). A kind or flag that is not a literal of its type
// is range_failure, the table unchanged. "NONE" lines are skipped.
void load_session_variables(lst_sv& tab_var, const vstring& base_file_name);
// Trace listing, when u_gest_arbre_question is enabled.
void display_table_of_session_variables(const lst_sv& tv);

// ---- preconditions ----------------------------------------------------------

enum class type_node { NULL_COND_NODE = 0, OPERATOR = 1, VAR_REF = 2, STR_CONSTANT = 3 };
enum class an_operator {
  NO_OP = 0,
  CMP_EQ = 1,
  CMP_NEQ = 2,
  OPR_AND = 3,
  OPR_OR = 4,
  OPR_NOT = 5,
  OPR_LAUNCHED_OK = 6,
  OPR_LAUNCHED_PB = 7,
  OPR_NOT_LAUNCHED = 8,
  FALSE_CONSTANT = 9,
  TRUE_CONSTANT = 10,
};
std::string image(type_node t);
std::string image(an_operator o);

// One condition node; typ says which field counts.
struct node_service_condition {
  type_node typ = type_node::NULL_COND_NODE;
  an_operator the_operator = an_operator::NO_OP;
  vstring var_name;
  vstring the_constant;

  // Same kind and, for that kind, the same operator or text.
  bool operator==(const node_service_condition& o) const;
};
using a_node_service_condition = node_service_condition*;

struct internal_cstree_tag {
  static constexpr const char* name = "QTREE_SERVICES.INTERNAL_CSTREE";
};
using internal_cstree = generic_n_ary_tree_manager<node_service_condition, internal_cstree_tag>;
// A condition tree: an operator's sons are its arguments, in order.
using service_condition = internal_cstree::n_ary_tree;
// The condition failures are the condition tree's own failure.
using service_condition_error = internal_cstree::n_ary_tree_error;

// The arguments the kind does not use are ignored; NULL_COND_NODE is
// refused (traced, service_condition_error).
node_service_condition create_condition_node(type_node tp, an_operator op, const vstring& vname_or_cst);
// Another kind than expected: traced, service_condition_error.
void check_cn(const node_service_condition& cn, type_node what_is_expected);
an_operator get_operator(const node_service_condition& nsc);
vstring get_var_name(const node_service_condition& nsc);
vstring get_cst_val(const node_service_condition& nsc);

// The truth of a non-empty condition tree over the session variables and
// the service tags. AND and OR do not evaluate son 2 once son 1 decides; an
// unset variable reads as the empty text; texts compare case-sensitively.
// The caller's tree and cursor are left as they were.
bool eval_service_condition(const service_condition& sc, const lst_sv& session_var, const lst_sv& service_flags);
// Trace listing, when u_gest_arbre_question is enabled; framed only when
// before is empty.
void display_service_condition(const service_condition& sc, const vstring& before);

} // namespace qtree_services
