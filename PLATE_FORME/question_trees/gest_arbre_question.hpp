// Question trees: the menu of services one formalism offers one user, with
// the session variables and service tags its preconditions read.
//
// A question_tree is a small value (tree handle, two list heads); copies
// share the nodes and list elements, so changes made through one copy
// (evaluation flags, tags) are seen by all. dessaloc_qtree only empties
// the handle it is given.
//
// Sources: gest_arbre_question.cpp (nodes, setters, queries, trace dump),
// gest_arbre_question_menus.cpp (menu declaration, evaluation, service
// table, purge), gest_arbre_question_cache.cpp (menu cache file, session
// context). Traces go to u_gest_arbre_question, refusals to internal_error
// before gest_arbre_question_error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "PLATE_FORME/env/interface_environnement_types.hpp"
#include "PLATE_FORME/model_store/file_link.hpp"
#include "PLATE_FORME/question_trees/gest_table_des_services.hpp"
#include "PLATE_FORME/question_trees/qtree_services.hpp"
#include "PLATE_FORME/vexa/glst_vexa_instructions.hpp"
#include "TOOL_API/generic_n_ary_tree_manager.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace gest_arbre_question {

using vt_strings::vstring;
using interface_environnement::comm_behaviour_type;

VANTOR_FAILURE(gest_arbre_question_error, "GEST_ARBRE_QUESTION.GEST_ARBRE_QUESTION_ERROR");

enum class node_type { NULL_NODE = 0, ROOT = 1, SMENU_ENTRY = 2, LST_CHECK_MARKS = 3, MENU_ITEM = 4, CHECK_MARK = 5 };
enum class behaviour { ONLY_ONE = 0, AT_LEAST_ONE = 1, NO_BEHAVIOUR = 2 };
// Literals in capitals ("MENU_ITEM", "NO_BEHAVIOUR").
std::string image(node_type t);
std::string image(behaviour b);

struct qtree_node {
  node_type node_typ = node_type::NULL_NODE;
  vstring node_nam;
  vstring internal_name;
  vstring parameter;
  bool initially_enable = false;
  qtree_services::service_condition s_precond;
  behaviour behaviour_typ = behaviour::NO_BEHAVIOUR;
  bool set_item = false;
  bool is_there_text = false;
  bool is_there_object = false;
  bool are_there_objects = false;
  bool historic = true;
  bool stop = false;
  vstring output_formalism;
  vstring executable;
  comm_behaviour_type comm_type = comm_behaviour_type::NONE;
  bool protocol_is_safe = false;

  // Every field equal, the preconditions node by node.
  bool operator==(const qtree_node& o) const;
};

struct internal_tree_tag {
  static constexpr const char* name = "GEST_ARBRE_QUESTION.INTERNAL_TREE";
};
using internal_tree = generic_n_ary_tree_manager<qtree_node, internal_tree_tag>;

struct question_tree {
  internal_tree::n_ary_tree content;
  qtree_services::lst_sv svar_list;   // session variables
  qtree_services::lst_sv sflag_list;  // service tags
  bool operator==(const question_tree&) const = default;
};

inline const question_tree arbre_q_vide{};

inline constexpr std::string_view model_locked_session_var = "__VT_LOCKED_VAR__";
inline constexpr std::string_view model_special_session_var_on = "ON";
inline constexpr std::string_view model_special_session_var_off = "";

// ---- construction and shape ------------------------------------------------

qtree_node create_node(node_type typ);
qtree_node create_node(node_type typ, std::string_view name);
qtree_node create_node(node_type typ, const vstring& name);
// A one-node tree holding a copy of node, cursor on it, empty lists.
void create_qtree(question_tree& qt, const qtree_node& node);
// The subtree under tree's current node (shared, not copied) becomes the
// last son of qt's current node; qt's cursor and lists stay. An empty qt:
// traced, gest_arbre_question_error.
void add_fils(question_tree& qt, const question_tree& tree);
void add_fils(question_tree& qt, const qtree_node& node);
// qt becomes the empty question tree; nodes other values share stay.
void dessaloc_qtree(question_tree& qt);
bool is_question_tree_empty(const question_tree& qt);
// The root's name, wherever the cursor is.
vstring get_qtree_name(const question_tree& qt);
std::string get_qtree_name_str(const question_tree& qt);
// Sons of the current node; an empty tree: traced, gest_arbre_question_error.
std::int32_t get_nb_fils(const question_tree& qt);
// qt with its cursor on son num_fils (from 1) of the current node; an
// empty tree or too few sons: traced, gest_arbre_question_error.
question_tree get_nieme_fils(const question_tree& qt, std::int32_t num_fils);

// ---- setters: a refusal is traced, raises gest_arbre_question_error and
// leaves the node unchanged ----------------------------------------------------

void set_executable_node(qtree_node& node, std::string_view exec);  // MENU_ITEM
void set_executable_node(qtree_node& node, const vstring& exec);
void set_parameter_node(qtree_node& node, std::string_view p);  // MENU_ITEM, CHECK_MARK
void set_parameter_node(qtree_node& node, const vstring& p);
void set_comm_mode_node(qtree_node& node, comm_behaviour_type cbehav);  // MENU_ITEM
void set_int_name_node(qtree_node& node, std::string_view pm);
void set_int_name_node(qtree_node& node, const vstring& pm);
// The condition tree is shared, not copied.
void set_service_condition(qtree_node& node, const qtree_services::service_condition& cond);
void set_protocol_safety(qtree_node& node, bool is_safe);
// Refused once the output formalism is not empty.
void set_output_formalism(qtree_node& node, const vstring& f_name);
void set_output_formalism(qtree_node& node, std::string_view f_name);
void enable_stop_possibility(qtree_node& node);
void disable_historic(qtree_node& node);
void initially_activate_question(qtree_node& node);
void initially_desactivate_question(qtree_node& node);
void enable_flag(qtree_node& node);   // CHECK_MARK
void disable_flag(qtree_node& node);  // CHECK_MARK
void there_is_a_text(qtree_node& node);    // refused with is_there_object
void there_is_object(qtree_node& node);    // refused with is_there_text
void there_are_objects(qtree_node& node);  // refused with is_there_text

// ---- queries on the current node; a refusal is traced and raises
// gest_arbre_question_error, no current node is the tree's own error --------

node_type get_node_type(const question_tree& qt);
vstring get_node_name(const question_tree& qt);
std::string get_node_name_str(const question_tree& qt);
vstring get_int_name_node(const question_tree& qt);
std::string get_int_name_node_str(const question_tree& qt);
bool is_protocol_safe(const question_tree& qt);
bool is_q_initially_enable(const question_tree& qt);
bool is_q_initially_disable(const question_tree& qt);
vstring get_node_parameter(const question_tree& qt);  // MENU_ITEM, CHECK_MARK
std::string get_node_parameter_str(const question_tree& qt);
vstring get_node_executable(const question_tree& qt);  // MENU_ITEM from here on
std::string get_node_executable_str(const question_tree& qt);
comm_behaviour_type get_node_ex_behaviour(const question_tree& qt);
vstring get_output_formalism_name(const question_tree& qt);
std::string get_output_formalism_name_str(const question_tree& qt);
bool does_q_produce_model(const question_tree& qt);
bool does_q_need_text(const question_tree& qt);
bool does_q_need_object(const question_tree& qt);
bool does_q_need_objects(const question_tree& qt);
bool does_q_need_historic(const question_tree& qt);
bool does_q_support_stop(const question_tree& qt);
bool does_q_flag_set(const question_tree& qt);  // CHECK_MARK
bool is_smenu_flag(const question_tree& qt);    // SMENU_ENTRY

// Trace dump of the whole tree and its lists, when u_gest_arbre_question is
// enabled.
void aff_arbre(const question_tree& a);

// ---- menus, evaluation, service table, purge --------------------------------

// The menu declaration (DQ, CQ, one AQ a node, FQ, VQ) of the tree from its
// current node (the root).
void produce_vexa_sequence(const question_tree& qt, glst_vexa_instructions::programme& vexa_seq);
// Puts the cursor on the root and evaluates the preconditions, a father
// before its sons, rewriting initially_enable; vexa_modif_instructions
// gets a TQ (7 enabled, 8 disabled) for every question evaluated when
// force_modif_instruction, or for those whose state changed when
// modif_instructions. The sons of a disabled question are not visited.
void evaluate_qtree(question_tree& tree_to_evaluate, bool modif_instructions,
                    glst_vexa_instructions::programme& vexa_modif_instructions, bool force_modif_instruction);
// One service entry a menu item, one option entry a check mark; two
// questions with one key: the table's key error, no table.
void produce_service_table(const question_tree& qt, gest_table_des_services::table_service& ts);
// The tree of copies of the enabled questions and of the enabled
// containers that keep a son or had none; when nothing is kept, the root
// with one disabled menu item named by numbered message 46. Empty lists.
// tree_to_purge is emptied.
question_tree purge_qtree(question_tree& tree_to_purge);

// ---- menu cache file and session context -------------------------------------

// Writes the current node's record with its subtree and one more
// "END_SUBTREE" (the whole file replaced at once). Lists are not written.
void save_question_tree(const question_tree& qt, const services_fichiers::file_link& in_file);
// Reads the file into qt, empty variable list and one not-launched tag per
// internal name met. A misformed file: traced, types_predefinis::
// panique_a_bord; a value that is not a literal of its type: range_failure;
// either way qt is unchanged.
void load_question_tree(question_tree& qt, const services_fichiers::file_link& from_file);
// The lists from, or to, "session_var" and "services_tag" with the suffix
// ".adm" or ".usr".
void get_session_context(question_tree& qt, bool is_admin);
void save_session_context(const question_tree& qt, bool is_admin);
// Sets, creates (when the value is not empty) or deletes (empty value) a
// session variable; an existing variable keeps its persistence.
void add_session_var(question_tree& qt, const vstring& new_var, const vstring& its_value, bool its_persistency);
void add_session_var(question_tree& qt, std::string_view new_var, std::string_view its_value,
                     bool its_persistency);
// Records a service's outcome; a missing tag is traced and created.
void set_service_tag(question_tree& qt, const vstring& serv_name, bool l_ok, bool l_pb, bool no_l);
// A not-launched tag, unless the service has one.
void add_service_tag(question_tree& qt, const vstring& new_serv);
bool is_special_var_set(const question_tree& qt, const vstring& var_ame);
bool is_special_var_set(const question_tree& qt, std::string_view var_ame);
// No session variable left, every tag not launched.
void reset_qtree(question_tree& tree_to_reset);

} // namespace gest_arbre_question
