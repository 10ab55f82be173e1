// Preconditions: condition nodes, their evaluation and trace listing.

#include <string>

#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/question_trees/qtree_services.hpp"

namespace qtree_services {

namespace {

using utilitaires_traces::affiche_trace;
using utilitaires_traces::categorie_de_traces;
using tree = internal_cstree;

void internal(const std::string& text) { affiche_trace(categorie_de_traces::internal_error, text); }

// Being [[noreturn]], it can end operand_value, eval_node and a switch case with no return or
// break after it.
[[noreturn]] void refuse(const std::string& text) {
  internal(text);
  throw service_condition_error(text);
}

std::string text(const vstring& v) { return vt_strings::to_string(v); }

// The text an operand stands for.
vstring operand_value(const service_condition& at, const lst_sv& session_var) {
  const node_service_condition& n = *tree::current_content_access(at);
  // An unset variable gives the empty text and so equals an empty constant. A service tag found
  // under that name raises table_of_session_variables_error instead.
  if (n.typ == type_node::VAR_REF) return get_session_var_value(session_var, n.var_name);
  if (n.typ == type_node::STR_CONSTANT) return n.the_constant;
  refuse("EVAL_SERVICE_CONDITION : A constant or a variable reference should be found here");
}

// Recursive: logical operators call it on their sons, while comparisons read theirs through
// operand_value and launch tests take a service name. For AND(CMP_EQ(VAR_REF m, "x"),
// OPR_LAUNCHED_OK("s")) with m set to "y", son 1 is false, the result is false and the tag of s is
// not looked up.
bool eval_node(const service_condition& at, const lst_sv& session_var, const lst_sv& service_flags) {
  const node_service_condition& n = *tree::current_content_access(at);
  // A variable reference or a text has no truth value of its own, even if the text is "TRUE"; it
  // is accepted only as the operand of a comparison or, for a constant, of a launch test.
  if (n.typ != type_node::OPERATOR)
    refuse("EVAL_SERVICE_CONDITION : A boolean constant or an operator should be found here");
  // Sons count from 1. The lambda yields another tree value and leaves at in place, so son(1) and
  // son(2) both start from the same node.
  const auto son = [&](std::int32_t k) { return tree::current_goto_son(at, k); };
  // A lambda, so the son is read only by the launch tests; TRUE_CONSTANT and FALSE_CONSTANT need
  // no son. get_cst_val refuses a son that is not a STR_CONSTANT.
  const auto service = [&] { return get_cst_val(*tree::current_content_access(son(1))); };
  switch (n.the_operator) {
  case an_operator::TRUE_CONSTANT: return true;
  case an_operator::FALSE_CONSTANT: return false;
  case an_operator::NO_OP: refuse("EVAL_SERVICE_CONDITION : NO_OP is a bad operation in a service condition");
  case an_operator::CMP_EQ:
  case an_operator::CMP_NEQ: {
    const vstring a = operand_value(son(1), session_var);
    const vstring b = operand_value(son(2), session_var);
    // One expression serves both operators. With a = "x" and b = "y", a == b is false: CMP_EQ
    // gives false == true, so false, and CMP_NEQ gives false == false, so true.
    return (a == b) == (n.the_operator == an_operator::CMP_EQ);
  }
  case an_operator::OPR_AND:
    // The short circuit also hides errors: a malformed son 2, or one naming a service with no tag,
    // raises nothing when son 1 is already false.
    return eval_node(son(1), session_var, service_flags) && eval_node(son(2), session_var, service_flags);
  case an_operator::OPR_OR:
    return eval_node(son(1), session_var, service_flags) || eval_node(son(2), session_var, service_flags);
  case an_operator::OPR_NOT: return !eval_node(son(1), session_var, service_flags);
  // A service without a tag raises table_of_session_variables_error in all three launch tests; it
  // does not count as not launched.
  case an_operator::OPR_LAUNCHED_OK: return get_service_tag_lok(service_flags, service());
  case an_operator::OPR_LAUNCHED_PB: return get_service_tag_lpb(service_flags, service());
  case an_operator::OPR_NOT_LAUNCHED: return get_service_tag_nl(service_flags, service());
  }
  // Reached only by an operator value outside the enumerators, since the cases above all return or
  // throw.
  refuse("EVAL_SERVICE_CONDITION : NO_OP is a bad operation in a service condition");
}

} // namespace

std::string image(type_node t) {
  switch (t) {
  case type_node::NULL_COND_NODE: return "NULL_COND_NODE";
  case type_node::OPERATOR: return "OPERATOR";
  case type_node::VAR_REF: return "VAR_REF";
  case type_node::STR_CONSTANT: return "STR_CONSTANT";
  }
  return {};
}

std::string image(an_operator o) {
  switch (o) {
  case an_operator::NO_OP: return "NO_OP";
  case an_operator::CMP_EQ: return "CMP_EQ";
  case an_operator::CMP_NEQ: return "CMP_NEQ";
  case an_operator::OPR_AND: return "OPR_AND";
  case an_operator::OPR_OR: return "OPR_OR";
  case an_operator::OPR_NOT: return "OPR_NOT";
  case an_operator::OPR_LAUNCHED_OK: return "OPR_LAUNCHED_OK";
  case an_operator::OPR_LAUNCHED_PB: return "OPR_LAUNCHED_PB";
  case an_operator::OPR_NOT_LAUNCHED: return "OPR_NOT_LAUNCHED";
  case an_operator::FALSE_CONSTANT: return "FALSE_CONSTANT";
  case an_operator::TRUE_CONSTANT: return "TRUE_CONSTANT";
  }
  return {};
}

// Fields foreign to the kind do not count: two VAR_REF nodes with the same var_name are equal even
// if their the_constant differs.
bool node_service_condition::operator==(const node_service_condition& o) const {
  if (typ != o.typ) return false;
  switch (typ) {
  case type_node::OPERATOR: return the_operator == o.the_operator;
  case type_node::VAR_REF: return var_name == o.var_name;
  case type_node::STR_CONSTANT: return the_constant == o.the_constant;
  case type_node::NULL_COND_NODE: return true;
  }
  return true;
}

// Unused fields keep their defaults: a VAR_REF made with OPR_AND still holds NO_OP in
// the_operator.
node_service_condition create_condition_node(type_node tp, an_operator op, const vstring& vname_or_cst) {
  node_service_condition n;
  n.typ = tp;
  switch (tp) {
  case type_node::NULL_COND_NODE:
    refuse("CREATE_CONDITION_NODE : node having type NULL_COND_NODE should never happend here");
  case type_node::OPERATOR: n.the_operator = op; break;
  case type_node::VAR_REF: n.var_name = vname_or_cst; break;
  case type_node::STR_CONSTANT: n.the_constant = vname_or_cst; break;
  }
  return n;
}

// Guard of the three getters below, so a field is not read from a node whose kind leaves it
// meaningless.
void check_cn(const node_service_condition& cn, type_node what_is_expected) {
  if (cn.typ == what_is_expected) return;
  refuse("CHECK_CN : expected node type is " + image(what_is_expected) + " but the one transmitted is " +
         image(cn.typ));
}

an_operator get_operator(const node_service_condition& nsc) {
  check_cn(nsc, type_node::OPERATOR);
  return nsc.the_operator;
}
vstring get_var_name(const node_service_condition& nsc) {
  check_cn(nsc, type_node::VAR_REF);
  return nsc.var_name;
}
vstring get_cst_val(const node_service_condition& nsc) {
  check_cn(nsc, type_node::STR_CONSTANT);
  return nsc.the_constant;
}

bool eval_service_condition(const service_condition& sc, const lst_sv& session_var, const lst_sv& service_flags) {
  // Evaluation starts at the root, whatever node the caller's cursor stands on.
  return eval_node(tree::current_goto_root(sc), session_var, service_flags);
}

void display_service_condition(const service_condition& sc, const vstring& before) {
  if (!utilitaires_traces::is_trace_set(categorie_de_traces::u_gest_arbre_question)) return;
  const auto line = [](const std::string& t) { affiche_trace(categorie_de_traces::u_gest_arbre_question, t); };
  // An empty prefix marks a listing that stands alone. A caller that nests the condition in its
  // own listing passes a prefix and gets no frame.
  if (before.l == 0) line("======= Ceci est une condition de service =======");
  tree::pre_order_walk(sc, [&](node_service_condition& n, std::int32_t depth, std::int32_t, std::int32_t, bool) {
    // Three spaces a level: a node at depth 2 is indented by six.
    const std::string indent(static_cast<std::size_t>(3 * depth), ' ');
    switch (n.typ) {
    case type_node::OPERATOR: line(text(before) + indent + "noeud OPERATOR de valeur " + image(n.the_operator)); break;
    case type_node::VAR_REF: line(text(before) + indent + "noeud VAR_REF de valeur " + text(n.var_name)); break;
    case type_node::STR_CONSTANT:
      line(text(before) + indent + "noeud STR_CONSTANT de valeur " + text(n.the_constant));
      break;
    case type_node::NULL_COND_NODE: line(indent + "noeud NULL_COND_NODE"); break;
    }
  });
  if (before.l == 0) line(std::string(49, '='));
}

} // namespace qtree_services
