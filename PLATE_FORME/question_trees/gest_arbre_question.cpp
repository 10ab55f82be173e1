// Question-tree nodes: creation, shape, setters, queries and trace dump.

#include "PLATE_FORME/question_trees/gest_arbre_question.hpp"

#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/question_trees/gest_arbre_question_internal.hpp"
#include "TOOL_API/images.hpp"

namespace gest_arbre_question {

namespace internal {

// The category test is made inside affiche_trace, so callers build the text even when nothing is
// written.
void trace(const std::string& t) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_gest_arbre_question, t);
}
// Lets a caller with a lot of text to build, such as aff_arbre, skip the work when the category is
// off.
bool tracing() {
  return utilitaires_traces::is_trace_set(utilitaires_traces::categorie_de_traces::u_gest_arbre_question);
}
// Does not return: callers go straight on to use the node after their test and depend on the
// throw. The type-checked setters call it before they assign, which is how a refused node stays
// unchanged.
void refuse(const std::string& t) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error, t);
  throw gest_arbre_question_error(t);
}
std::string text(const vstring& v) { return vt_strings::to_string(v); }

} // namespace internal

namespace {

using namespace internal;

// Gives for instance "Open (MENU_ITEM)", so that a refusal shows the type that caused it.
std::string named(const qtree_node& n) { return text(n.node_nam) + " (" + image(n.node_typ) + ")"; }

// The two types that may carry a parameter; the executable, by contrast, belongs to MENU_ITEM
// alone.
bool is_terminal(node_type t) { return t == node_type::MENU_ITEM || t == node_type::CHECK_MARK; }

// Reads the node in place, without copying it. There is no test for an empty tree here, so that
// case surfaces as the tree manager's error and not as gest_arbre_question_error.
const qtree_node& current(const question_tree& qt) { return *internal_tree::current_content_access(qt.content); }

// Shared guard of the queries reserved to menu items. The refusal text is fixed by the caller and
// does not name the node; queries that want the name in it make their own test.
const qtree_node& menu_item(const question_tree& qt, const std::string& refusal) {
  const qtree_node& n = current(qt);
  if (n.node_typ != node_type::MENU_ITEM) refuse(refusal);
  return n;
}

// The "--> OP (name, value)" entry trace of the setters that have one.
void enter(const char* op, const qtree_node& n, const std::string& value) {
  trace(std::string("--> ") + op + " (" + text(n.node_nam) + ", " + value + ")");
}
// Must pair with enter: the "-->" prefix indents the following trace lines by 2 and "<--" takes
// those 2 back.
void leave(const char* op) { trace(std::string("<-- ") + op); }

} // namespace

std::string image(node_type t) {
  switch (t) {
  case node_type::NULL_NODE: return "NULL_NODE";
  case node_type::ROOT: return "ROOT";
  case node_type::SMENU_ENTRY: return "SMENU_ENTRY";
  case node_type::LST_CHECK_MARKS: return "LST_CHECK_MARKS";
  case node_type::MENU_ITEM: return "MENU_ITEM";
  case node_type::CHECK_MARK: return "CHECK_MARK";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so compilers can
  // warn when a new enumerator is left out.
  return {};
}

std::string image(behaviour b) {
  switch (b) {
  case behaviour::ONLY_ONE: return "ONLY_ONE";
  case behaviour::AT_LEAST_ONE: return "AT_LEAST_ONE";
  case behaviour::NO_BEHAVIOUR: return "NO_BEHAVIOUR";
  }
  return {};
}

// Written out because the preconditions need a comparison of their trees, which a defaulted
// operator would not make this way. A field added to qtree_node must be added here too, or two
// nodes differing only in it would compare equal.
bool qtree_node::operator==(const qtree_node& o) const {
  return node_typ == o.node_typ && node_nam == o.node_nam && internal_name == o.internal_name &&
         parameter == o.parameter && initially_enable == o.initially_enable &&
         qtree_services::internal_cstree::equal(s_precond, o.s_precond) && behaviour_typ == o.behaviour_typ &&
         set_item == o.set_item && is_there_text == o.is_there_text && is_there_object == o.is_there_object &&
         are_there_objects == o.are_there_objects && historic == o.historic && stop == o.stop &&
         output_formalism == o.output_formalism && executable == o.executable && comm_type == o.comm_type &&
         protocol_is_safe == o.protocol_is_safe;
}

// ---- construction and shape ------------------------------------------------

qtree_node create_node(node_type typ) { return create_node(typ, vstring{}); }
qtree_node create_node(node_type typ, std::string_view name) { return create_node(typ, vt_strings::to_vstring(name)); }
// Everything but type and name keeps its default: historic is on, the other flags are off and the
// communication mode is NONE.
qtree_node create_node(node_type typ, const vstring& name) {
  qtree_node n;
  n.node_typ = typ;
  n.node_nam = name;
  return n;
}

// The whole value is replaced, so session variables and service tags that qt held before are
// dropped from it as well.
void create_qtree(question_tree& qt, const qtree_node& node) {
  qt = question_tree{internal_tree::create_n_ary_tree(node), {}, {}};
}

void add_fils(question_tree& qt, const question_tree& tree) {
  if (internal_tree::is_tree_empty(qt.content)) refuse("ADD_FILS : empty node!!!");
  // Only the nodes are joined: the session variables and tags of tree are not merged into those of
  // qt. The tree operation returns a new handle, which must be stored back.
  qt.content = internal_tree::se_add_son_to_current_node(qt.content, internal_tree::se_extract_subtree(tree.content));
}

// The tree manager grafts subtrees, so the node is first wrapped in a one-node tree. That tree
// holds a copy: setters called later on the caller's node do not reach qt, so finish the node
// before adding it.
void add_fils(question_tree& qt, const qtree_node& node) {
  question_tree one;
  create_qtree(one, node);
  add_fils(qt, one);
}

void dessaloc_qtree(question_tree& qt) { qt = arbre_q_vide; }

bool is_question_tree_empty(const question_tree& qt) { return internal_tree::is_tree_empty(qt.content); }

// The move to the root yields a separate handle, so qt keeps its own cursor.
vstring get_qtree_name(const question_tree& qt) {
  return internal_tree::current_content_access(internal_tree::current_goto_root(qt.content))->node_nam;
}
std::string get_qtree_name_str(const question_tree& qt) { return text(get_qtree_name(qt)); }

std::int32_t get_nb_fils(const question_tree& qt) {
  trace("--> GET_NB_FILS (QT)");
  if (internal_tree::is_tree_empty(qt.content)) refuse("GET_NB_FILS : there is no node in the tree");
  const std::int32_t n = internal_tree::current_number_of_son(qt.content);
  trace("<-- GET_NB_FILS avec" + images::integer(n));
  return n;
}

question_tree get_nieme_fils(const question_tree& qt, std::int32_t num_fils) {
  trace("--> GET_NIEME_FILS (QT, " + images::integer(num_fils) + ")");
  if (internal_tree::is_tree_empty(qt.content)) refuse("GET_NIEME_FILS : there is no node in the tree");
  // With 3 sons, 3 passes and 4 is refused.
  if (num_fils > internal_tree::current_number_of_son(qt.content))
    refuse("GET_NIEME_FILS : there are not that much sons");
  // Starting from a copy of qt keeps the two lists with the son. Only the cursor moves, so
  // get_qtree_name on the result still gives the root's name and not the son's.
  question_tree r = qt;
  r.content = internal_tree::current_goto_son(qt.content, num_fils);
  trace("<-- GET_NIEME_FILS");
  return r;
}

// ---- setters -----------------------------------------------------------------

void set_executable_node(qtree_node& node, std::string_view exec) {
  set_executable_node(node, vt_strings::to_vstring(exec));
}
// Pattern of the traced setters: entry trace, type test, assignment, exit trace. The test stays
// ahead of the assignment so that a refusal changes nothing.
void set_executable_node(qtree_node& node, const vstring& exec) {
  enter("SET_EXECUTABLE_NODE", node, text(exec));
  if (node.node_typ != node_type::MENU_ITEM) refuse("SET_EXECUTABLE_NODE : " + named(node) + " is not a menu item");
  node.executable = exec;
  leave("SET_EXECUTABLE_NODE");
}

void set_parameter_node(qtree_node& node, std::string_view p) { set_parameter_node(node, vt_strings::to_vstring(p)); }
void set_parameter_node(qtree_node& node, const vstring& p) {
  enter("SET_PARAMETER_NODE", node, text(p));
  if (!is_terminal(node.node_typ)) refuse("SET_PARAMETER_NODE : " + named(node) + " is not a terminal entry");
  node.parameter = p;
  leave("SET_PARAMETER_NODE");
}

void set_comm_mode_node(qtree_node& node, comm_behaviour_type cbehav) {
  enter("SET_COMM_MODE_NODE", node, interface_environnement::image(cbehav));
  // Same restriction as the executable, since get_node_ex_behaviour reads this field back on menu
  // items only.
  if (node.node_typ != node_type::MENU_ITEM) refuse("SET_COMM_MODE_NODE : " + named(node) + " is not a service entry");
  node.comm_type = cbehav;
  leave("SET_COMM_MODE_NODE");
}

void set_int_name_node(qtree_node& node, std::string_view pm) { set_int_name_node(node, vt_strings::to_vstring(pm)); }
// Accepted on a node of any type, unlike the executable, the parameter and the communication mode.
void set_int_name_node(qtree_node& node, const vstring& pm) {
  enter("SET_INT_NAME_NODE", node, text(pm));
  node.internal_name = pm;
  leave("SET_INT_NAME_NODE");
}

void set_service_condition(qtree_node& node, const qtree_services::service_condition& cond) {
  enter("SET_SERVICE_CONDITION", node, "COND");
  node.s_precond = cond;
  leave("SET_SERVICE_CONDITION");
}

void set_protocol_safety(qtree_node& node, bool is_safe) { node.protocol_is_safe = is_safe; }

void set_output_formalism(qtree_node& node, const vstring& f_name) {
  // The name can be given once. After "A", both "B" and an empty name are refused; an empty name
  // on a fresh node changes nothing and leaves it open to a later call.
  if (node.output_formalism.l != 0) refuse("SET_OUTPUT_FORMALISM : output formalism already set");
  node.output_formalism = f_name;
}
void set_output_formalism(qtree_node& node, std::string_view f_name) {
  set_output_formalism(node, vt_strings::to_vstring(f_name));
}

void enable_stop_possibility(qtree_node& node) { node.stop = true; }
// History is on by default, so there is only a way to switch it off; the stop possibility is the
// reverse, off until enabled.
void disable_historic(qtree_node& node) { node.historic = false; }
void initially_activate_question(qtree_node& node) { node.initially_enable = true; }
// This is a starting state: evaluate_qtree rewrites the same field when it evaluates the question.
void initially_desactivate_question(qtree_node& node) { node.initially_enable = false; }

void enable_flag(qtree_node& node) {
  // set_item has a meaning for check marks only, and does_q_flag_set makes the same test when
  // reading it.
  if (node.node_typ != node_type::CHECK_MARK) refuse("ENABLE_FLAG : node must be a check mark");
  node.set_item = true;
}
void disable_flag(qtree_node& node) {
  if (node.node_typ != node_type::CHECK_MARK) refuse("DISABLE_FLAG : node must be a check mark");
  node.set_item = false;
}

void there_is_a_text(qtree_node& node) {
  if (node.is_there_object) refuse("THERE_IS_A_TEXT : there are already associated objects");
  node.is_there_text = true;
}
void there_is_object(qtree_node& node) {
  if (node.is_there_text) refuse("THERE_IS_OBJECT : there is already a text");
  node.is_there_object = true;
}
// Neither object setter tests the other's flag, so one node may carry both is_there_object and
// are_there_objects.
void there_are_objects(qtree_node& node) {
  if (node.is_there_text) refuse("THERE_ARE_OBJECTS : there are is already a text");
  node.are_there_objects = true;
}

// ---- queries -------------------------------------------------------------------

node_type get_node_type(const question_tree& qt) { return current(qt).node_typ; }
vstring get_node_name(const question_tree& qt) { return current(qt).node_nam; }
std::string get_node_name_str(const question_tree& qt) { return text(get_node_name(qt)); }
vstring get_int_name_node(const question_tree& qt) { return current(qt).internal_name; }
std::string get_int_name_node_str(const question_tree& qt) { return text(get_int_name_node(qt)); }
bool is_protocol_safe(const question_tree& qt) { return current(qt).protocol_is_safe; }
bool is_q_initially_enable(const question_tree& qt) { return current(qt).initially_enable; }
// Looks at the current node alone, as does is_q_initially_enable. Fathers are not consulted, so a
// node below a disabled one can still answer that it is enabled.
bool is_q_initially_disable(const question_tree& qt) { return !current(qt).initially_enable; }

vstring get_node_parameter(const question_tree& qt) {
  const qtree_node& n = current(qt);
  // Same test as set_parameter_node, so a node type that cannot be given a parameter is refused
  // here instead of answering with an empty one.
  if (!is_terminal(n.node_typ)) refuse("GET_NODE_PARAMETER : " + named(n) + " is not a terminal entry");
  return n.parameter;
}
std::string get_node_parameter_str(const question_tree& qt) { return text(get_node_parameter(qt)); }

vstring get_node_executable(const question_tree& qt) {
  // menu_item hands back a reference into the tree; the return by value makes the caller's copy.
  return menu_item(qt, "GET_NODE_EXECUTABLE : not a menu item").executable;
}
std::string get_node_executable_str(const question_tree& qt) { return text(get_node_executable(qt)); }

comm_behaviour_type get_node_ex_behaviour(const question_tree& qt) {
  return menu_item(qt, "GET_NODE_EX_BEHAVIOUR : not a menu item").comm_type;
}

vstring get_output_formalism_name(const question_tree& qt) {
  const qtree_node& n = current(qt);
  if (n.node_typ != node_type::MENU_ITEM)
    refuse("GET_OUTPUT_FORMALISM_NAME : " + named(n) + " is not a terminal entry");
  return n.output_formalism;
}
std::string get_output_formalism_name_str(const question_tree& qt) { return text(get_output_formalism_name(qt)); }

bool does_q_produce_model(const question_tree& qt) {
  const qtree_node& n = current(qt);
  if (n.node_typ != node_type::MENU_ITEM) refuse("DOES_Q_PRODUCE_MODEL : " + named(n) + " is not a terminal entry");
  // No separate flag exists: a service produces a model exactly when an output formalism has been
  // set, so set_output_formalism decides both answers.
  return n.output_formalism.l != 0;
}

bool does_q_need_text(const question_tree& qt) {
  return menu_item(qt, "DOES_Q_NEED_TEXT : no a terminal entry").is_there_text;
}
bool does_q_need_object(const question_tree& qt) {
  return menu_item(qt, "DOES_Q_NEED_OBJECT : no a terminal entry").is_there_object;
}
bool does_q_need_objects(const question_tree& qt) {
  return menu_item(qt, "DOES_Q_NEED_OBJECTS : no a terminal entry").are_there_objects;
}
bool does_q_need_historic(const question_tree& qt) {
  return menu_item(qt, "DOES_Q_NEED_HISTORIC : no a terminal entry").historic;
}
bool does_q_support_stop(const question_tree& qt) {
  return menu_item(qt, "DOES_Q_SUPPORT_STOP : no a terminal entry").stop;
}

bool does_q_flag_set(const question_tree& qt) {
  const qtree_node& n = current(qt);
  if (n.node_typ != node_type::CHECK_MARK) refuse("DOES_Q_FLAG_SET : no a terminal entry");
  return n.set_item;
}

bool is_smenu_flag(const question_tree& qt) {
  const qtree_node& n = current(qt);
  if (n.node_typ != node_type::SMENU_ENTRY) refuse("IS_SMENU_FLAG : no a sub-menu entry");
  // True for AT_LEAST_ONE; ONLY_ONE and NO_BEHAVIOUR both give false, so a false answer does not
  // tell those two apart.
  return n.behaviour_typ == behaviour::AT_LEAST_ONE;
}

// ---- trace dump -------------------------------------------------------------------

void aff_arbre(const question_tree& a) {
  // Leaves before the walk, which would otherwise build several strings per node for nothing.
  if (!tracing()) return;
  trace("========= Ceci est un arbre de questions =========");
  // Pre-order puts a father's lines above those of its sons, so the indentation reads as the
  // tree's shape.
  internal_tree::pre_order_walk(a.content, [](qtree_node& n, std::int32_t depth, std::int32_t, std::int32_t, bool) {
    // Three blanks a level: depth 2 gives 6. They add to the indentation that the trace service
    // keeps itself.
    const std::string p(static_cast<std::size_t>(3 * depth), ' ');
    trace(p + named(n) + ":");
    // A null node shows only its name line.
    if (n.node_typ == node_type::NULL_NODE) return;
    trace(p + "     Nom interne   : " + text(n.internal_name));
    trace(p + "     Type du noeud : " + image(n.node_typ));
    trace(p + "     PARAMETER     : " + text(n.parameter));
    trace(p + "     INITIALLY_ENABLE : " + images::boolean(n.initially_enable));
    trace(p + "     condition : ");
    // The condition prints its own lines, so it receives the node's margin plus the five blanks
    // used by the fields above.
    qtree_services::display_service_condition(n.s_precond, vt_strings::to_vstring(p + "     "));
  });
  trace("Variables de session ------------");
  qtree_services::display_table_of_session_variables(a.svar_list);
  trace("Flags de services    ------------");
  // Variables and tags share one list type, so the same display serves both; the heading traced
  // before each is what tells them apart.
  qtree_services::display_table_of_session_variables(a.sflag_list);
  // The parentheses matter: with braces the string would be built from two characters instead of
  // fifty "=".
  trace(std::string(50, '='));
}

} // namespace gest_arbre_question
