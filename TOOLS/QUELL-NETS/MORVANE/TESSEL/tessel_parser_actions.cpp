// The grammar's actions that do more than build a record: declarations,
// kind checks of fusions, extensions and assignments, and the kind that a
// node or list designation passes on through current_type.
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_parser_actions.hpp"

#include <cstring>
#include <iostream>

#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_builders.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_hash.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_lexer.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_parser.hpp"

namespace tessel_parser::actions {

using namespace tessel_builders;
using tt::variable_type;

namespace {

// Checks what the grammar has just recognised, then has the builders make the record for it.
// Designations leave their node kind in current_type, and the list, extension and assignment
// actions that follow compare with it or copy it into a variable's entry, so the order of calls
// matters. List kinds are thus settled in the variable table while parsing. A failed check goes
// through refuse or test_var to yyerror, which raises, so a builder placed after the checks runs
// only for accepted input.
bool is_coordinate(tt::attribute_type k) { return k >= tt::attribute_type::X_POS; }

// A node taken from a list answers false, whatever the list's kind.
bool written_net(tt::node n) {
  return n->v_node_type == tt::nodes_type::NODES && n->node_type() == t_node_enum::net;
}

// The kind of a designated node: the one written, or its list's.
t_node_list_enum kind_of_node(tt::node n) {
  if (n->v_node_type == tt::nodes_type::NODES) return n->node_type();
  // The lookup is not tested for null: node_of_list and element_of_list checked the name before
  // building the list access.
  return tessel_hash::hash::get(n->var_name())->list_type();
}

// A list variable operand, checked.
tt::hash_variable list_variable(const std::string& x) {
  test_var(x, variable_type::VAR_LIST);
  return tessel_hash::hash::get(x);
}

// The comparison is exact: a place and a queue do not merge, though both hold tokens. Two lists
// without a kind compare equal and pass.
void same_kinds(t_node_list_enum a, t_node_list_enum b) {
  if (a != b) refuse("Incompatible types to merge");
}

constexpr const char* merge_net = "Cannot merge the Net node";

} // namespace

int next_token(tk::yystype& lval) {
  const tk::token t = tessel_lexer::yylex();
  // The value is copied out because yylval is a single global that the next scan may overwrite;
  // texts are copied as pointers only.
  lval = tk::yylval;
  return static_cast<int>(t);
}

void bison_error(const char* message) {
  // This is the text Bison passes when its stack cannot grow. It raises syntax_error directly,
  // without the line display; other messages become a plain "Syntax Error" with its position.
  if (std::strcmp(message, "memory exhausted") == 0) {
    std::cout << " Stack size exceeded on state_stack" << std::endl;
    throw tk::syntax_error("Stack size exceeded on state_stack");
  }
  yyerror("Syntax Error");
}

void refuse(const std::string& message) { yyerror(message); }

void trace(const char* text) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_default, text);
}

tk::yystype list_value(tt::list_component c) {
  tk::yystype v;
  v.typ = tk::token_type::STR_LIST;
  v.component = c;
  // Kept in the value itself, as a second operand may change current_type before a merge compares
  // the two kinds.
  v.list_type = current_type;
  return v;
}

// The value must come from an identifier, since v_name is dereferenced without a test.
const std::string& name(const tk::yystype& identifier) { return *identifier.v_name; }

void set_tree(tt::instruction tree) { syntactic_tree = tree; }

t_node_list_enum current_kind() { return current_type; }

void declare(const std::string& name, variable_type kind) {
  // Tested before the allocation, so a refused duplicate creates no entry.
  test_declare(name);
  tessel_hash::hash::set(name, new tt::v_hash_variable(kind, name));
}

void declare_list(const std::string& name, t_node_list_enum list_type) {
  test_declare(name);
  auto* e = new tt::v_hash_variable(variable_type::VAR_LIST, name);
  // With the kind empty, the list takes one from its first extension or from an assignment.
  e->list_type() = list_type;
  e->list_head() = nullptr;
  e->list_size() = 0;
  tessel_hash::hash::set(name, e);
}

tt::instruction connect(tt::node s, tt::node t, tt::string_expr w, bool inhibitor) {
  test_nodes_compatibility(s, t);
  return inhibitor ? make_inhibited_connection(s, t, w) : make_connection(s, t, w);
}

tt::instruction connect_both(tt::node s, tt::node t, tt::string_expr w1, tt::string_expr w2, bool inhibitor) {
  // One check serves both arcs, because the compatibility test gives the same verdict with its
  // operands exchanged.
  test_nodes_compatibility(s, t);
  if (inhibitor) return make_comp(make_inhibited_connection(s, t, w1), make_inhibited_connection(t, s, w2));
  // w1 goes with the arc from s to t and w2 with the way back, both joined into one instruction.
  return make_comp(make_connection(s, t, w1), make_connection(t, s, w2));
}

void not_net(tt::node n, const char* message) {
  if (written_net(n)) refuse(message);
}

tt::instruction fusion_var(const std::string& x, tt::attr_list_component p) {
  test_var(x, variable_type::VAR_LIST);
  return make_fusion_var(x, p);
}

merge_operand merged_node(tt::node d) { return {.written = merge_operand::form::node, .node = d}; }

merge_operand merged_list(const tk::yystype& l) {
  return {.written = merge_operand::form::list, .list = l.component, .list_kind = l.list_type};
}

// Stores the address of x, so x must outlive the operand.
merge_operand merged_variable(const std::string& x) {
  return {.written = merge_operand::form::variable, .variable = &x};
}

namespace {

using form = merge_operand::form;

// The kind an operand merges with; a variable must name a list.
t_node_list_enum merged_kind(const merge_operand& o) {
  switch (o.written) {
  case form::node: return kind_of_node(o.node);
  case form::list: return o.list_kind;
  case form::variable: break;
  }
  // Reached for a variable only; an undeclared name or one that is not a list raises here, before
  // any instruction is built.
  return list_variable(*o.variable)->list_type();
}

// The instruction of a pair of forms, the first operand's form not after
// the second's.
tt::instruction merge_instruction(const merge_operand& a, const merge_operand& b, tt::attr_list_component p) {
  // Relies on the order set by fusion: of nine pairs of forms six remain, and when a is a
  // variable, b must be one too.
  if (a.written == form::node) {
    if (b.written == form::node) return make_fusion_node_node(a.node, b.node, p);
    if (b.written == form::list) return make_fusion_node_list(a.node, b.list, p);
    return make_fusion_node_var(a.node, *b.variable, p);
  }
  if (a.written == form::list) {
    if (b.written == form::list) return make_fusion_list_list(a.list, b.list, p);
    return make_fusion_list_var(a.list, *b.variable, p);
  }
  return make_fusion_var_var(*a.variable, *b.variable, p);
}

} // namespace

tt::instruction fusion(const merge_operand& first, const merge_operand& second, tt::attr_list_component p) {
  // A node comes before a list, a list before a variable.
  const bool swap = first.written > second.written;
  // Forms compare by their order in the enumeration. A variable (2) merged with a node (0) is
  // exchanged, so a is the node; equal forms keep the order written.
  const merge_operand& a = swap ? second : first;
  const merge_operand& b = swap ? first : second;
  if (a.written == form::variable && b.written == form::variable && *a.variable == *b.variable)
    refuse("Can't merge a list with itself");
  const t_node_list_enum ka = merged_kind(a);
  const t_node_list_enum kb = merged_kind(b);
  // A first node taken from a list leaves only the kind comparison.
  if (a.written == form::node && a.node->v_node_type == tt::nodes_type::NODES) {
    // Comes before same_kinds, so that net merged with a place gets this message and not the one
    // on incompatible types.
    not_net(a.node, merge_net);
    if (b.written == form::node) not_net(b.node, merge_net);
  }
  same_kinds(ka, kb);
  return merge_instruction(a, b, p);
}

namespace {

// The list variable x extended with what has the current kind: a list
// without a kind takes it, a list of another kind is refused with message.
void extended_with_current_kind(const std::string& x, const std::string& message) {
  const tt::hash_variable e = tessel_hash::hash::get(x);
  // Raises on a null entry, which makes the uses of e below valid.
  test_var(e, x, variable_type::VAR_LIST);
  // A kindless list extended with a place becomes a place list and passes the next test; extending
  // it with a transition later is refused.
  if (e->list_type() == t_node_list_enum::empty) e->list_type() = current_type;
  if (e->list_type() != current_type) refuse(message);
}

} // namespace

// l must be the designation parsed last, as its kind is read from current_type.
tt::instruction extension_list(const std::string& x, tt::list_component l) {
  extended_with_current_kind(x, "Incompatible types of list");
  return make_extension_list(x, l);
}

tt::instruction extension_id(const std::string& x, const std::string& y) {
  const tt::hash_variable ey = tessel_hash::hash::get(y);
  const tt::hash_variable ex = tessel_hash::hash::get(x);
  test_var(ey, y, variable_type::VAR_LIST);
  test_var(ex, x, variable_type::VAR_LIST);
  if (ex->list_type() == t_node_list_enum::empty && ey->list_type() != t_node_list_enum::empty)
    ex->list_type() = ey->list_type();
  // Equal kinds include two lists that both lack one. A place list extended with a kindless list
  // is dropped below, and one extended with a queue list is refused.
  if (ex->list_type() == ey->list_type()) return make_extension_id(x, y);
  // A list that never got a kind adds nothing: the statement is dropped.
  if (ey->list_type() == t_node_list_enum::empty) return make_empty();
  refuse("Incompatible types of list");
}

tt::instruction extension_node(const std::string& x, tt::node d) {
  extended_with_current_kind(x, "Node incompatible with list " + x);
  return make_extension_node(x, d);
}

tt::instruction modify_net(t_node_enum kind, tt::attr_list_component p) {
  if (kind != t_node_enum::net) refuse("Net type expected");
  // The node is built with the fixed name "net" and no attributes of its own; p carries the
  // changes.
  return make_modification_node(make_node(make_str_value("net"), t_node_enum::net, nullptr), p);
}

tt::instruction modify_arc(tt::node s, tt::node t, tt::string_expr w) {
  trace("set arc valuation");
  // Only a written net is caught, and the kinds of the two ends are not compared as connect does.
  not_net(s, "Cannot use the Net node in an arc");
  not_net(t, "Cannot use the Net node in an arc");
  return make_modification_arc(s, t, w);
}

tt::instruction assign_var(const std::string& x, const std::string& y) {
  const tt::hash_variable ex = tessel_hash::hash::get(x);
  // x comes first because its type is the one y must have.
  if (ex == nullptr) refuse(x + " has not been declared");
  const tt::hash_variable ey = tessel_hash::hash::get(y);
  test_var(ey, y, ex->var_type);
  // The kind is copied even when empty, so assigning a kindless list leaves x without a kind.
  if (ex->var_type == variable_type::VAR_LIST) ex->list_type() = ey->list_type();
  return make_aff_var(y, x);
}

tt::instruction assign_list(const std::string& x, tt::list_component l) {
  const tt::hash_variable e = tessel_hash::hash::get(x);
  test_var(e, x, variable_type::VAR_LIST);
  // Replaces the old kind where an extension would compare with it: a place list may be assigned
  // transitions.
  e->list_type() = current_type;
  return make_aff_list(x, l);
}

tt::node node_of_kind(t_node_enum kind, tt::string_expr name, tt::attr_list_component attributes) {
  // Recorded for the action that takes this node, such as extension_node.
  current_type = kind;
  return make_node(name, kind, attributes);
}

tt::node node_of_list(const std::string& name, tt::expr_ar position) {
  test_var(name, variable_type::VAR_LIST);
  // The test above makes this lookup non-null.
  current_type = tessel_hash::hash::get(name)->list_type();
  return make_node_list_access(name, position);
}

tt::node node_of_current_kind(tt::string_expr name, tt::attr_list_component attributes) {
  // The kind is not written with the node, so current_type must already be set.
  return make_node(name, current_type, attributes);
}

tt::node element_of_list(const std::string& name, tt::expr_ar position) {
  test_var(name, variable_type::VAR_LIST);
  // Unlike node_of_list, this compares with current_type and leaves it unchanged.
  if (tessel_hash::hash::get(name)->list_type() != current_type) refuse("List " + name + " is of wrong type");
  return make_node_list_access(name, position);
}

tt::attr_list_component attribute_string(tt::attribute_type kind, tt::string_expr value) {
  // Coordinates run from X_POS to the end of the enumeration, so an attribute with a text value
  // must stand before X_POS there.
  if (is_coordinate(kind)) refuse("Arithmetic expression expected");
  return make_attr_list_attribute(kind, value);
}

tt::attr_list_component attribute_number(tt::attribute_type kind, tt::expr_ar value) {
  if (!is_coordinate(kind)) refuse("String expression expected");
  return make_attr_list_attribute(kind, value);
}

void list_kind_step(t_node_enum kind) {
  // Refused before current_type is touched.
  if (kind == t_node_enum::net) refuse("Net is not a valid type for lists");
  current_type = kind;
}

tk::yystype list_of_pattern(const std::string& pattern, tt::attr_list_rgxp_component attributes) {
  // list_kind_step must have run: current_type gives both the pattern's kind and the kind of the
  // list value.
  return list_value(make_list_composed(make_list_regexp(make_node_regexp(pattern, current_type, attributes)), nullptr));
}

tt::attr_list_rgxp_component attribute_pattern(tt::attribute_type kind, const std::string& pattern) {
  if (is_coordinate(kind) || kind == tt::attribute_type::DECLARATION_ATTR || kind == tt::attribute_type::AUTHORS_ATTR)
    refuse("Coordinates or Net attributes disallowed in regular expressions");
  return make_attr_list_rgxp_attribute(kind, pattern);
}

void attribute_pattern_number(tt::attribute_type kind) {
  // Both paths raise; the test only picks the message.
  if (is_coordinate(kind)) refuse("Coordinates disallowed in regular expressions");
  refuse("Regular expression expected");
}

} // namespace tessel_parser::actions
