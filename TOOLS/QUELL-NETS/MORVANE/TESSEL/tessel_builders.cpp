// Constructors of the Tessel tree.
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_builders.hpp"

#include <initializer_list>
#include <type_traits>
#include <utility>

namespace tessel_builders {

namespace {
// Holds the current arena, null until new_arena or a first builder call sets one. The reference
// returned lets the functions below replace or drop the shared pointer in place.
std::shared_ptr<arena>& current() {
  static std::shared_ptr<arena> a;
  return a;
}

// The statements of the program being read (compositions and empty ones
// aside).
std::size_t statements = 0;

// The terms (records other than statements) of the program being read.
std::size_t terms = 0;

// A record of the program being read: one statement holding a long
// expression, list or text is bounded as a long program is.
template <class R, class... A> R* made(A&&... a) {
  // Statements are left out because new_statement counts them; the type test comes first, so they
  // do not raise terms. The 1000000th term is made and the next throws before its record exists.
  // The count stays past the limit, so later terms throw too until new_arena or reset_arena clears
  // it.
  if (!std::is_same_v<R, v_instruction> && ++terms > max_terms)
    throw program_too_large("more than " + std::to_string(max_terms) + " terms");
  // Goes through current_arena, not current, so a missing arena is made here and null is never
  // dereferenced.
  return current_arena()->make<R>(std::forward<A>(a)...);
}

// The record made one level deeper than the deepest of its parts.
template <class R> R* nested(R* rec, std::initializer_list<const tree_record*> parts) {
  // Null parts add nothing: parts of depth 3, null and 5 give a record of depth 6, and null parts
  // alone give 1.
  std::uint32_t d = 0;
  for (const tree_record* p : parts)
    if (p != nullptr && p->depth > d) d = p->depth;
  // Tested before the addition: a deepest part of 4999 still gives a record of 5000, one of 5000
  // throws. The record is already in the arena by then, and any count it raised is not taken back.
  if (d >= max_depth)
    throw program_too_large("terms nested more than " + std::to_string(max_depth) + " deep");
  rec->depth = d + 1;
  return rec;
}

// The kind tests come before the increment, so compositions and empty statements neither raise the
// count nor are stopped by it. Statements inside branches and loops count like those outside.
v_instruction* new_statement(instruction_type t) {
  if (t != instruction_type::COMPOSITION && t != instruction_type::EMPTY && ++statements > max_statements)
    throw program_too_large("more than " + std::to_string(max_statements) + " statements");
  return made<v_instruction>(t);
}
} // namespace

// Returns a copy of the shared pointer, so a caller that keeps it holds the arena past
// reset_arena. Making an arena here leaves both counts alone.
std::shared_ptr<arena> current_arena() {
  if (!current()) current() = std::make_shared<arena>();
  return current();
}

// Call this before the first record of a program: the counts are shared by the whole process and
// would otherwise go on from the program before. The earlier arena is released here unless someone
// else still holds it.
std::shared_ptr<arena> new_arena() {
  current() = std::make_shared<arena>();
  statements = 0;
  terms = 0;
  return current();
}

// The next builder call makes a new arena through current_arena and starts from zero counts.
void reset_arena() {
  current().reset();
  statements = 0;
  terms = 0;
}


// A leaf has no parts, so it skips nested and keeps the depth its record was constructed with. The
// kind is given at construction, before that kind's fields are filled.
expr_ar make_const_ar(std::int32_t value) {
  auto* rec = made<v_expr_ar>(expr_arithmetic_type::CONSTANT_EXPR);
  rec->val() = value;
  return rec;
}

// The operand is a record of its own, so a signed constant takes two terms, the sign one level
// above the number.
expr_ar make_signed_expr_ar(operation sign, expr_ar expr) {
  auto* rec = made<v_expr_ar>(expr_arithmetic_type::SIGNED_EXPR);
  rec->sign() = sign;
  rec->expr() = expr;
  return nested(rec, {expr});
}

// The name is stored without a lookup, so an undeclared variable raises nothing here.
expr_ar make_var_ar(const std::string& var_name) {
  auto* rec = made<v_expr_ar>(expr_arithmetic_type::VAR_EXPR);
  rec->var_name() = var_name;
  return rec;
}

// (a + b) + c takes five terms, three variables and two BINARY records, and its top lies two
// levels above the variables. Operand order is kept for operators that do not commute.
expr_ar make_binary_ar(operation op, expr_ar left, expr_ar right) {
  auto* rec = made<v_expr_ar>(expr_arithmetic_type::BINARY);
  rec->op() = op;
  rec->op_left() = left;
  rec->op_right() = right;
  return nested(rec, {left, right});
}

// A text is one term whatever its length.
string_expr make_str_value(const std::string& value) {
  auto* rec = made<v_string_expr>(string_expr_type::STRING_VALUE);
  rec->val() = value;
  return rec;
}

string_expr make_str_var(const std::string& var_name) {
  auto* rec = made<v_string_expr>(string_expr_type::VAR_EXPR);
  rec->var_name() = var_name;
  return rec;
}

// Lets an arithmetic expression stand where a text is expected; it is kept as a tree, not
// evaluated.
string_expr make_str_ar_expr(expr_ar expr) {
  auto* rec = made<v_string_expr>(string_expr_type::AR_EXPR);
  rec->expr() = expr;
  return nested(rec, {expr});
}

// The depth comes from the position expression alone, since the list's name is plain text in the
// record. The position is not compared with the list's length.
string_expr make_str_list_access(const std::string& var_name, expr_ar expr) {
  auto* rec = made<v_string_expr>(string_expr_type::LIST_ACCESS);
  rec->list_var_name() = var_name;
  rec->position_expr() = expr;
  return nested(rec, {expr});
}

// Joining n pieces takes n - 1 of these records, so four plain texts make seven terms.
string_expr make_str_composed(string_expr left, string_expr right) {
  auto* rec = made<v_string_expr>(string_expr_type::COMPOSED);
  rec->left() = left;
  rec->right() = right;
  return nested(rec, {left, right});
}

expr_bool make_bool(op_comp_type op_comp, expr_ar left_term, expr_ar right_term) {
  auto* rec = made<v_expr_bool>(expr_bool_type::COMPARISON);
  rec->op_comp() = op_comp;
  rec->left_term() = left_term;
  rec->right_term() = right_term;
  return nested(rec, {left_term, right_term});
}

// op_conj tells which operator joins the two sides, so a reader has to look at it as well as at
// the kind.
expr_bool make_binary_bool(op_conjunction_type op_conj, expr_bool left_term, expr_bool right_term) {
  auto* rec = made<v_expr_bool>(expr_bool_type::CONJUNCTION);
  rec->op_conj() = op_conj;
  rec->left_conj() = left_term;
  rec->right_conj() = right_term;
  return nested(rec, {left_term, right_term});
}

// Nothing is simplified: a double negation keeps both records and adds two levels.
expr_bool make_negation_bool(expr_bool term) {
  auto* rec = made<v_expr_bool>(expr_bool_type::NEGATION);
  rec->term() = term;
  return nested(rec, {term});
}

// The type of attr_value picks between this overload and the next. Each has its own kind and its
// own pair of fields, so a reader must test the kind before choosing attr_type_str or
// attr_type_ar.
attr_list_component make_attr_list_attribute(attribute_type attr_type, string_expr attr_value) {
  auto* rec = made<v_attr_list_component>(attr_list_component_type::COMPONENT_STR_EXPR);
  rec->attr_type_str() = attr_type;
  rec->attr_value_str() = attr_value;
  return nested(rec, {attr_value});
}

attr_list_component make_attr_list_attribute(attribute_type attr_type, expr_ar attr_value) {
  auto* rec = made<v_attr_list_component>(attr_list_component_type::COMPONENT_AR_EXPR);
  rec->attr_type_ar() = attr_type;
  rec->attr_value_ar() = attr_value;
  return nested(rec, {attr_value});
}

// Three attributes with one-record values take eight terms: three values, three components and two
// of these joins.
attr_list_component make_attr_list_composed(attr_list_component left, attr_list_component right) {
  auto* rec = made<v_attr_list_component>(attr_list_component_type::COMPOSED);
  rec->left() = left;
  rec->right() = right;
  return nested(rec, {left, right});
}

// With a null attr_list_head the depth follows the name alone; node_type is a plain value and adds
// none.
node make_node(string_expr name, pn_types::t_node_enum node_type, attr_list_component attr_list_head) {
  auto* rec = made<v_node>(nodes_type::NODES);
  rec->name() = name;
  rec->node_type() = node_type;
  rec->head_list_attribute() = attr_list_head;
  return nested(rec, {name, attr_list_head});
}

node make_node_list_access(const std::string& var_name, expr_ar expr) {
  auto* rec = made<v_node>(nodes_type::LIST_ACCESS);
  rec->var_name() = var_name;
  rec->expr() = expr;
  return nested(rec, {expr});
}

// The pattern is kept as text and not compiled here, so a malformed one raises nothing at this
// point.
attr_list_rgxp_component make_attr_list_rgxp_attribute(attribute_type attr_type, const std::string& attr_rgxp_value) {
  auto* rec = made<v_attr_list_rgxp_component>(attr_list_rgxp_component_type::RGXP_COMPONENT);
  rec->attr_type() = attr_type;
  rec->attr_rgxp_value() = attr_rgxp_value;
  return rec;
}

attr_list_rgxp_component make_attr_list_rgxp_composed(attr_list_rgxp_component left, attr_list_rgxp_component right) {
  auto* rec = made<v_attr_list_rgxp_component>(attr_list_rgxp_component_type::COMPOSED);
  rec->left() = left;
  rec->right() = right;
  return nested(rec, {left, right});
}

// This record takes no kind, and its fields are set directly. With a null list_head its depth is
// 1.
regexp make_node_regexp(const std::string& name, pn_types::t_node_enum node_type, attr_list_rgxp_component list_head) {
  auto* rec = made<v_regexp>();
  rec->name_to_find = name;
  rec->node_type_to_find = node_type;
  rec->head_list_attr_rgxp = list_head;
  return nested(rec, {list_head});
}

// The wrapper that lets a node stand in a list costs one term and one level.
list_component make_list_node(node n) {
  auto* rec = made<v_list_component>(list_component_type::NODE_COMPONENT);
  rec->node_to_processed() = n;
  return nested(rec, {n});
}

list_component make_list_regexp(regexp r) {
  auto* rec = made<v_list_component>(list_component_type::REGEXP_COMPONENT);
  rec->rgxp_to_match() = r;
  return nested(rec, {r});
}

// A list grown one component at a time gets deeper with each join, so max_depth bounds its length
// too.
list_component make_list_composed(list_component left, list_component right) {
  auto* rec = made<v_list_component>(list_component_type::COMPOSED);
  rec->left() = left;
  rec->right() = right;
  return nested(rec, {left, right});
}

// Plain statements like this one do not call nested: their depth stays as constructed, while the
// expression was bounded as it was built.
instruction make_declare_integer(const std::string& var_name, expr_ar expr) {
  auto* rec = new_statement(instruction_type::DECLARE_INTEGER);
  rec->declare_int_name() = var_name;
  rec->declare_int_expr() = expr;
  return rec;
}

instruction make_declare_string(const std::string& var_name, string_expr expr) {
  auto* rec = new_statement(instruction_type::DECLARE_STRING);
  rec->declare_str_name() = var_name;
  rec->declare_str_expr() = expr;
  return rec;
}

instruction make_declare_list(const std::string& var_name, list_component list_head) {
  auto* rec = new_statement(instruction_type::DECLARE_LIST);
  rec->declare_list_name() = var_name;
  rec->declare_list_head() = list_head;
  return rec;
}

instruction make_creation(node n) {
  auto* rec = new_statement(instruction_type::CREATION);
  rec->creation_node() = n;
  return rec;
}

instruction make_connection(node n_start, node n_end, string_expr valuation) {
  auto* rec = new_statement(instruction_type::CONNECTION);
  // Written here as well as in make_inhibited_connection, because both share the CONNECTION kind
  // and this flag alone tells them apart.
  rec->is_inhibitor() = false;
  rec->n_start() = n_start;
  rec->n_end() = n_end;
  rec->valuation() = valuation;
  return rec;
}

instruction make_inhibited_connection(node n_start, node n_end, string_expr valuation) {
  auto* rec = new_statement(instruction_type::CONNECTION);
  rec->is_inhibitor() = true;
  rec->n_start() = n_start;
  rec->n_end() = n_end;
  rec->valuation() = valuation;
  return rec;
}

instruction make_deletion_node(node n) {
  auto* rec = new_statement(instruction_type::DELETE_NODE);
  rec->delete_node() = n;
  return rec;
}

instruction make_deletion_arc(node n_start, node n_end) {
  auto* rec = new_statement(instruction_type::DELETE_ARC);
  rec->delete_arc_start() = n_start;
  rec->delete_arc_end() = n_end;
  return rec;
}

instruction make_deletion_list(list_component list) {
  auto* rec = new_statement(instruction_type::DELETE_LIST);
  rec->delete_list_head() = list;
  return rec;
}

// Keeps just the name, whereas make_deletion_list takes the list's own parts.
instruction make_deletion_id(const std::string& name) {
  auto* rec = new_statement(instruction_type::DELETE_ID);
  rec->delete_identifier() = name;
  return rec;
}

// Each fusion form has its own kind, operand fields and pattern field. Mixed operands come in one
// order, node before list or variable and list before variable, so a caller holding them the other
// way round must swap them.
instruction make_fusion_node_node(node n1, node n2, attr_list_component pattern) {
  auto* rec = new_statement(instruction_type::FUSION_NODE_AND_NODE);
  rec->fusion_node1() = n1;
  rec->fusion_node2() = n2;
  rec->n_n_pattern() = pattern;
  return rec;
}

instruction make_fusion_node_list(node n, list_component l, attr_list_component pattern) {
  auto* rec = new_statement(instruction_type::FUSION_NODE_AND_LIST);
  rec->fusion_node() = n;
  rec->fusion_list() = l;
  rec->n_l_pattern() = pattern;
  return rec;
}

instruction make_fusion_list_list(list_component l1, list_component l2, attr_list_component pattern) {
  auto* rec = new_statement(instruction_type::FUSION_LIST_AND_LIST);
  rec->fusion_list1() = l1;
  rec->fusion_list2() = l2;
  rec->l_l_pattern() = pattern;
  return rec;
}

instruction make_fusion_node_var(node n, const std::string& id, attr_list_component pattern) {
  auto* rec = new_statement(instruction_type::FUSION_NODE_AND_VAR);
  rec->fusion_node_n() = n;
  rec->fusion_id() = id;
  rec->n_v_pattern() = pattern;
  return rec;
}

instruction make_fusion_var_var(const std::string& id1, const std::string& id2, attr_list_component pattern) {
  auto* rec = new_statement(instruction_type::FUSION_VAR_AND_VAR);
  rec->fusion_id1() = id1;
  rec->fusion_id2() = id2;
  rec->v_v_pattern() = pattern;
  return rec;
}

instruction make_fusion_list_var(list_component l, const std::string& id, attr_list_component pattern) {
  auto* rec = new_statement(instruction_type::FUSION_LIST_AND_VAR);
  rec->fusion_list_l() = l;
  rec->fusion_list_id() = id;
  rec->l_v_pattern() = pattern;
  return rec;
}

instruction make_fusion_list(list_component l, attr_list_component pattern) {
  auto* rec = new_statement(instruction_type::FUSION_LIST_INTO_NODE);
  rec->fusion_list_src() = l;
  rec->l_pattern() = pattern;
  return rec;
}

instruction make_fusion_var(const std::string& id, attr_list_component pattern) {
  auto* rec = new_statement(instruction_type::FUSION_VAR_INTO_NODE);
  rec->fusion_var_src() = id;
  rec->v_pattern() = pattern;
  return rec;
}

// The extended name comes first in all three extension builders. In make_extension_id both
// arguments are texts, so a swap there would still compile.
instruction make_extension_list(const std::string& name, list_component list) {
  auto* rec = new_statement(instruction_type::EXTENSION_WITH_LIST);
  rec->extension_list_var() = name;
  rec->extension_list_extender() = list;
  return rec;
}

instruction make_extension_id(const std::string& name, const std::string& extender) {
  auto* rec = new_statement(instruction_type::EXTENSION_WITH_ID);
  rec->extension_id_var() = name;
  rec->extension_id_extender() = extender;
  return rec;
}

instruction make_extension_node(const std::string& name, node n) {
  auto* rec = new_statement(instruction_type::EXTENSION_WITH_NODE);
  rec->extension_node_var() = name;
  rec->extension_node_extender() = n;
  return rec;
}

instruction make_modification_arc(node n_start, node n_end, string_expr valuation) {
  auto* rec = new_statement(instruction_type::MODIFY_ARC);
  rec->modification_node_start() = n_start;
  rec->modification_node_end() = n_end;
  rec->modification_valuation() = valuation;
  return rec;
}

instruction make_modification_node(node n, attr_list_component attributes) {
  auto* rec = new_statement(instruction_type::MODIFY_NODE);
  rec->modification_node() = n;
  rec->modification_attributes() = attributes;
  return rec;
}

// The source comes first here, while make_aff_int, make_aff_str and make_aff_list begin with the
// assigned name. To store $b into $a, pass "$b" and then "$a".
instruction make_aff_var(const std::string& var_name_src, const std::string& var_name_dest) {
  auto* rec = new_statement(instruction_type::AFFECTATION_VAR);
  rec->aff_var_dest() = var_name_dest;
  rec->aff_var_src() = var_name_src;
  return rec;
}

instruction make_aff_int(const std::string& var_name, expr_ar expr) {
  auto* rec = new_statement(instruction_type::AFFECTATION_INTEGER);
  rec->aff_int_var_name() = var_name;
  rec->aff_int_expr() = expr;
  return rec;
}

instruction make_aff_str(const std::string& var_name, string_expr expr) {
  auto* rec = new_statement(instruction_type::AFFECTATION_STRING);
  rec->aff_str_var_name() = var_name;
  rec->aff_str_expr() = expr;
  return rec;
}

instruction make_aff_list(const std::string& var_name, list_component head) {
  auto* rec = new_statement(instruction_type::AFFECTATION_LIST);
  rec->aff_list_var_name() = var_name;
  rec->aff_list_head() = head;
  return rec;
}

instruction make_print(string_expr str) {
  auto* rec = new_statement(instruction_type::PRINTING);
  rec->str() = str;
  return rec;
}

// The branches were built and counted before this record, so two one-statement branches and their
// test make three statements. A test of depth 2, an iftrue of 4 and a null iffalse give depth 5.
instruction make_cond(expr_bool test, instruction iftrue, instruction iffalse) {
  auto* rec = new_statement(instruction_type::COND);
  rec->test_cond() = test;
  rec->iftrue() = iftrue;
  rec->iffalse() = iffalse;
  return nested(rec, {test, iftrue, iffalse});
}

// The body counts once however often the loop runs: the limits bound the tree, not the run.
instruction make_while_loop(expr_bool test, instruction instr) {
  auto* rec = new_statement(instruction_type::WHILE_LOOP);
  rec->test_loop() = test;
  rec->while_instr() = instr;
  return nested(rec, {test, instr});
}

// The deepest of both bounds and the body decides: bounds of 1 and 2 over a body of 6 give 7.
instruction make_for_loop(const std::string& var_name, expr_ar for_start, expr_ar for_end, instruction instr) {
  auto* rec = new_statement(instruction_type::FOR_LOOP);
  rec->for_var_name() = var_name;
  rec->for_start() = for_start;
  rec->for_end() = for_end;
  rec->for_instr() = instr;
  return nested(rec, {for_start, for_end, instr});
}

// A left part adds no level and a right part adds one, so the long side of a chain must be instr1.
// Built the other way round, a chain would gain a level with each link and stop at max_depth.
instruction make_comp(instruction instr1, instruction instr2) {
  auto* rec = new_statement(instruction_type::COMPOSITION);
  rec->left() = instr1;
  rec->right() = instr2;
  // The run walks a chain along its left parts without recursion.
  if (instr1 != nullptr) rec->depth = instr1->depth;
  // With a left depth of 3, a right part of 1 leaves 3 and one of 4 gives 5. Null is tested before
  // the depth is read, and a right part already at max_depth makes nested throw.
  return instr2 != nullptr && instr2->depth + 1 > rec->depth ? nested(rec, {instr2}) : rec;
}

// The three warning builders share one kind and differ in mode alone; each counts as a statement.
instruction make_warn_silent() {
  auto* rec = new_statement(instruction_type::SET_WARNING_MODE);
  rec->mode() = warning_mode::SILENT_MODE;
  return rec;
}

instruction make_warn_failed() {
  auto* rec = new_statement(instruction_type::SET_WARNING_MODE);
  rec->mode() = warning_mode::FAILED_MODE;
  return rec;
}

instruction make_warn_verbose() {
  auto* rec = new_statement(instruction_type::SET_WARNING_MODE);
  rec->mode() = warning_mode::VERBOSE_MODE;
  return rec;
}

// There is no field to fill: the kind is the whole instruction.
instruction make_debug() {
  auto* rec = new_statement(instruction_type::DEBUG);
  return rec;
}

// Counted neither as a statement nor as a term, so blank input uses up neither limit.
instruction make_empty() {
  auto* rec = new_statement(instruction_type::EMPTY);
  return rec;
}

} // namespace tessel_builders
