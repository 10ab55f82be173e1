// The Tessel run: state, statement dispatch, failure reports, run-level
// faults, the statements of creation, connection, deletion, declaration,
// assignment, printing and control, expressions and node texts.
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_interpret.hpp"

#include <algorithm>
#include <chrono>
#include <climits>
#include <new>
#include <unordered_set>
#include <vector>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_hash.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_interpret_ext.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_list_hash.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_record_pool.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_regex.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_util.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/vt_api_user_interface.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace tessel_interpret {

using namespace tessel_types;
using pn_types::t_node_class;
using pn_types::t_node_enum;

// Read at the moment a failure is reported, not when a statement starts. interpret does not set it
// back, so a mode chosen by one program is still in force if interpret is called again in the same
// process.
warning_mode mode = warning_mode::FAILED_MODE;
pn_manip::rdp_graphe graph;
// A second result of the list functions, passed through this global: clean_list leaves here the
// number of cells it kept, and the caller must copy it into the variable's list_size before
// another list is evaluated.
std::int32_t list_size = 0;
std::int32_t doublet = 0;
std::int32_t list_rgxp_size = 0;

namespace {

void trace(const std::string& s) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_default, s);
}

void history(const std::string& s) { current_display::put_msg(s, false, false, true, ""); }

// The cells point to the nodes, so a node may be reused only when no kept cell has it as its
// contents.
struct run_records {
  tessel_record_pool::record_pool<t_node_class> nodes;
  tessel_record_pool::record_pool<v_list_processed_component> cells;
};

run_records& records() {
  // Built at the first call, so the pools exist whichever function asks for a record first.
  static run_records r;
  return r;
}

// The first collection waits for this many records made.
constexpr std::size_t first_collection = 1 << 16;

// Between statements nothing holds a run-time record but the list
// variables (their cells and the node copies in them) and the node-to-list
// index (its chain cells): everything else is reused once the records made
// since the last collection number half of those allocated, so that a
// collection, which visits them all, costs a few steps per record made.
void collect_if_due() {
  run_records& r = records();
  // Index chain cells and statement records count as work done here, although the size on the next
  // line covers nodes and cells alone. A program that makes few nodes but many attributes thus
  // still reaches a collection.
  const std::size_t made = r.nodes.made() + r.cells.made() + tessel_list_hash::list_hash::made_since_collect() +
                           statement_records_made();
  // With 100000 nodes and cells allocated, half is 50000, so the floor of 65536 decides; with
  // 200000 allocated, the next collection waits for 100000 records made.
  if (made < std::max(first_collection, (r.nodes.size() + r.cells.size()) / 2)) return;
  // These two sets are the records to keep. They are filled from the list variables, so a record
  // held anywhere else, in a local of a running statement for instance, would be lost to reuse.
  std::unordered_set<const v_list_processed_component*> cells;
  std::unordered_set<const t_node_class*> nodes;
  tessel_hash::hash::for_each_owned([&](hash_variable v) {
    if (v->var_type != variable_type::VAR_LIST) return;
    // The walk stops at a cell already in the set, so a tail shared by two variables is visited
    // once; its nodes were entered the first time.
    for (list_processed_component c = v->list_head(); c && cells.insert(c).second; c = c->next)
      nodes.insert(c->contents);
  });
  r.cells.sweep(cells);
  r.nodes.sweep(nodes);
  tessel_list_hash::list_hash::collect();
  drop_statement_records();
}

std::string operator_text(operation op) {
  switch (op) {
  case operation::ADDITION: return "+";
  case operation::SUBTRACTION: return "-";
  case operation::MULTIPLICATION: return "*";
  case operation::DIVISION: return "/";
  case operation::MODULO: return "mod";
  }
  return "?";
}

// The expression as a program writes it, with parentheses around every
// operation inside another.
std::string expression_text(expr_ar e, bool inner = false) {
  // An absent operand gives empty text rather than a failure, since this runs while an error
  // message is being built.
  if (!e) return {};
  switch (e->v_expr_ar_type) {
  case expr_arithmetic_type::CONSTANT_EXPR: return std::to_string(e->val());
  case expr_arithmetic_type::SIGNED_EXPR:
    // The operand is asked for as an inner one, so the sign visibly covers all of it: the negation
    // of a + 1 reads "-(a + 1)", not "-a + 1".
    return (e->sign() == operation::SUBTRACTION ? "-" : "+") + expression_text(e->expr(), true);
  case expr_arithmetic_type::VAR_EXPR: return e->var_name();
  case expr_arithmetic_type::BINARY: break;
  }
  // For a sum whose right operand is a product, this gives "a + (b * 2)": the operand is inner and
  // gets parentheses, the outermost operation does not.
  const std::string text =
      expression_text(e->op_left(), true) + " " + operator_text(e->op()) + " " + expression_text(e->op_right(), true);
  return inner ? "(" + text + ")" : text;
}

// An integer expression whose value does not fit in an integer is refused:
// a wrapped marking or count would be taken for the program's result.
std::int32_t checked(expr_ar e, std::int64_t v) {
  // The caller must compute v in 64 bits before the call. For example 2147483647 + 1 arrives as
  // 2147483648 and is refused, where a 32-bit sum would already have overflowed.
  if (v < INT32_MIN || v > INT32_MAX) throw integer_overflow(expression_text(e));
  return static_cast<std::int32_t>(v);
}

// How long a loop runs between two looks at the user's interruption.
constexpr auto interruption_look = std::chrono::milliseconds(100);

// Between two statements of a loop: the user's interruption (IT() on the
// tool's input) is looked for now and then, so a loop that would not end
// on its own is stopped as a runaway macro expansion is.
void look_for_interruption() {
  // One timer for the whole process: nested loops share it, so an inner loop that has just looked
  // also spares the outer one its look.
  static auto next = std::chrono::steady_clock::time_point{};
  const auto now = std::chrono::steady_clock::now();
  if (now < next) return;
  next = now + interruption_look;
  vt_api_user_interface::vt_check_for_user_interruption();
}

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// The one-node not-found report, then tq_error in failed mode.
void missing(const t_node_class& n) {
  // node_not_found never raises, so the failed mode needs the throw below. In the other modes
  // control returns to the caller, which has to end its statement itself.
  node_not_found(n, mode);
  if (mode == warning_mode::FAILED_MODE) throw tq_error("node not found");
}

void missing(const t_node_class& a, const t_node_class& b) {
  // The exception caught by the callers is not asked which end was absent, so the report names
  // both nodes.
  node_not_found(a, b, mode);
  if (mode == warning_mode::FAILED_MODE) throw tq_error("node not found");
}

std::string arc_text(const t_node_class& a, const t_node_class& b) {
  return "Arc (" + quoted(a.name) + "," + quoted(b.name) + ")";
}

// ---- Creation, connection, deletion ----------------------------------------------

void exec_creation(instruction s) {
  const pn_types::ptr_t_node_class n = process_node(s->creation_node(), nullptr);
  // A null here means a list element outside its list, or an invalid attribute that process_node
  // has already reported; the statement then does nothing.
  if (!n) return;
  trace("Creation of " + node_to_string(*n));
  try {
    pn_manip::create_node(*n, graph, false);
  } catch (const pn_manip::rdp_node_exist&) {
    report_failure("Node " + quoted(n->name) + " already exists");
  }
}

void exec_connection(instruction s) {
  pn_types::t_arc_class arc;
  const pn_types::ptr_t_node_class from = process_node(s->n_start(), nullptr);
  const pn_types::ptr_t_node_class to = process_node(s->n_end(), nullptr);
  // Both ends and the valuation are evaluated before the null test, so the warnings of all three
  // are shown even when one end turns out to be missing.
  arc.valuation = eval_string_expr(s->valuation());
  arc.is_inhibitor = s->is_inhibitor();
  if (!from || !to) return;
  trace("Connection of " + from->name + " to " + to->name);
  try {
    // Two incompatible ends are not handled here: that exception goes up to interpret, which ends
    // the run whatever the warning mode.
    pn_manip::connect_nodes(*from, *to, arc, graph, false);
  } catch (const pn_manip::rdp_node_not_found&) {
    missing(*from, *to);
  } catch (const pn_manip::rdp_arc_exist&) {
    report_failure(arc_text(*from, *to) + " already exists");
  }
}

// Removes the node from the net; false after reporting a missing one.
bool delete_from_net(const t_node_class& n) {
  try {
    pn_manip::delete_node(n, graph);
    return true;
  } catch (const pn_manip::rdp_node_not_found&) {
    missing(n);
    return false;
  }
}

void exec_delete_node(instruction s) {
  const node d = s->delete_node();
  if (!d) throw range_failure("TESSEL_INTERPRET : deletion without a node");
  // A list access names a position, not a node, so delete_node_from_list finds the node, takes it
  // out of the lists and hands back a copy in removed. The net is changed only after that, with
  // the copy.
  if (d->v_node_type == nodes_type::LIST_ACCESS) {
    t_node_class removed;
    if (delete_node_from_list(d, &removed)) delete_from_net(removed);
    return;
  }
  const pn_types::ptr_t_node_class n = process_node(d, nullptr);
  if (!n) return;
  trace("Deletion of " + n->name);
  // The lists let the node go before the net is tried. In silent and verbose mode a node that the
  // net lacks is therefore still removed from every list variable.
  delete_node_from_all_var(*n);
  delete_from_net(*n);
}

void exec_delete_arc(instruction s) {
  const pn_types::ptr_t_node_class from = process_node(s->delete_arc_start(), nullptr);
  const pn_types::ptr_t_node_class to = process_node(s->delete_arc_end(), nullptr);
  if (!from || !to) return;
  trace("Disconnection of " + from->name + " from " + to->name);
  try {
    pn_manip::disconnect_nodes(*from, *to, graph);
  } catch (const pn_manip::rdp_arc_not_found&) {
    report_failure(arc_text(*from, *to) + " not found");
  } catch (const pn_manip::rdp_node_not_found&) {
    missing(*from, *to);
  }
}

void exec_delete_list(instruction s) {
  for (list_processed_component c = process_list(s->delete_list_head(), nullptr); c; c = c->next) {
    // In silent and verbose mode the first node missing from the net ends the statement: the nodes
    // before it stay deleted, the ones after it are left alone. The lists are touched only once
    // the net has given the node up.
    if (!delete_from_net(*c->contents)) return;
    delete_node_from_all_var(*c->contents);
  }
}

void exec_delete_id(instruction s) {
  const hash_variable v = lookup(s->delete_identifier(), variable_type::VAR_LIST);
  // Unlinking a cell leaves its own link as it was, so the walk goes on.
  for (list_processed_component c = v->list_head(); c; c = c->next) {
    // Taken by value, so that the name stays intact while the cell that holds the node is unlinked
    // from its variables.
    const t_node_class n = *c->contents;
    if (!delete_from_net(n)) return;
    delete_node_from_all_var(n);
  }
  // Reached only when every node was deleted. After an early return above, the variable keeps the
  // nodes that were not yet dealt with.
  v->list_type() = pn_types::t_node_list_enum::empty;
  v->list_size() = 0;
  v->list_head() = nullptr;
}

// ---- Declarations, assignments, printing, control --------------------------------

// Unregisters the variable from every node its list holds and empties it.
void drop_members(hash_variable v) {
  for (list_processed_component c = v->list_head(); c;) {
    // Read before the call that unlinks c, so the walk does not depend on what the call does to
    // the cell.
    const list_processed_component next = c->next;
    delete_node_from_var(*c->contents, v);
    c = next;
  }
}

void exec_declare_list(instruction s) {
  trace("Declaration of the list " + s->declare_list_name());
  const hash_variable v = lookup(s->declare_list_name(), variable_type::VAR_LIST);
  list_size = 0;
  doublet = 0;
  const list_processed_component chain = process_list(s->declare_list_head(), nullptr);
  // clean_list must run before the next line, because it is what puts the final count in
  // list_size. The index is filled last, from the chain now stored in v.
  v->list_head() = clean_list(chain);
  v->list_size() = list_size;
  add_var_components_to_nodes(v);
}

void exec_aff_list(instruction s) {
  list_size = 0;
  doublet = 0;
  // The right side is evaluated while the variable still holds its old nodes, so a list built from
  // the assigned variable itself sees them.
  const list_processed_component chain = process_list(s->aff_list_head(), nullptr);
  const hash_variable v = lookup(s->aff_list_var_name(), variable_type::VAR_LIST);
  trace("Assignment of the list " + s->aff_list_var_name());
  // This walks the current list_head, so it has to come before the new chain is stored; otherwise
  // the old nodes would stay registered to v in the index.
  drop_members(v);
  v->list_head() = clean_list(chain);
  v->list_size() = list_size;
  list_size = 0;
  add_var_components_to_nodes(v);
}

void exec_aff_var(instruction s) {
  // Taken straight from the table rather than through lookup, because any kind is accepted as long
  // as both sides have the same one.
  const hash_variable dest = hash_variable(tessel_hash::hash::get(s->aff_var_dest()));
  const hash_variable src = hash_variable(tessel_hash::hash::get(s->aff_var_src()));
  if (!dest || !src || dest->var_type != src->var_type)
    throw range_failure("TESSEL_INTERPRET : assignment between variables of different kinds");
  switch (dest->var_type) {
  case variable_type::VAR_INTEGER: dest->int_value() = src->int_value(); break;
  case variable_type::VAR_STRING: dest->str_value() = src->str_value(); break;
  case variable_type::VAR_LIST: {
    // The source is copied before the destination lets its nodes go, so a
    // variable assigned to itself keeps its list.
    const list_processed_component copy = copy_list(src->list_head(), nullptr);
    // Also read before drop_members, which empties src as well when a variable is assigned to
    // itself. The count fits the copy because copy_list, given no variable, leaves nothing out.
    const std::int32_t size = src->list_size();
    drop_members(dest);
    dest->list_head() = copy;
    dest->list_size() = size;
    add_var_components_to_nodes(dest);
    break;
  }
  }
}

void exec_for(instruction s) {
  const hash_variable v = lookup(s->for_var_name(), variable_type::VAR_INTEGER);
  // The bound is evaluated once, before the loop variable is set: a bound that mentions the loop
  // variable uses its previous value, and changes made by the body do not move the bound.
  const std::int32_t upper = eval_ar_expr(s->for_end());
  v->int_value() = eval_ar_expr(s->for_start());
  // The counter lives in the table, so the body can change it and thereby shorten or lengthen the
  // loop. From 1 to 3 the body runs three times and leaves 4; from 5 to 3 it does not run and
  // leaves 5.
  while (v->int_value() <= upper) {
    exec_inst(s->for_instr());
    look_for_interruption();
    // No value lies past the largest integer: the loop ends there.
    if (v->int_value() == INT32_MAX) break;
    v->int_value() = v->int_value() + 1;
  }
}

// A composition runs its left part, then its right part. The left spine of
// a sequence is walked in a loop, so a long sequence does not nest calls.
void exec_composition(instruction s) {
  // For ((A; B); C) the walk collects C, then B, and stops at A. A is run first, then the vector
  // is read backwards: B, C.
  std::vector<instruction> rights;
  instruction i = s;
  while (i && i->v_instruction_type == instruction_type::COMPOSITION) {
    rights.push_back(i->right());
    i = i->left();
  }
  exec_inst(i);
  for (auto r = rights.rbegin(); r != rights.rend(); ++r) exec_inst(*r);
}

// The line-format chain: each link's right part in turn, then the rest;
// the closing statement is not run.
void run_line_chain(instruction program) {
  // The order is the reverse of exec_composition: for (((end; L3); L2); L1) it runs L1, L2, L3 and
  // stops at end. A program that is not a composition runs nothing.
  for (instruction i = program; i && i->v_instruction_type == instruction_type::COMPOSITION; i = i->left())
    exec_inst(i->right());
}

[[noreturn]] void run_fault(const std::string& text) {
  // The warning mode is not consulted: a run-level fault is shown and stops the program even in
  // silent mode.
  tessel_util::show_failure(text);
  throw tq_error(text);
}

} // namespace

// ---- Run ------------------------------------------------------------------------

void report_failure(const std::string& text) {
  switch (mode) {
  case warning_mode::SILENT_MODE: return;
  case warning_mode::VERBOSE_MODE: history("WARNING: " + text); return;
  case warning_mode::FAILED_MODE: break;
  }
  // The failure is shown here, once; interpret has no handler for tq_error, so it passes through
  // without a second message.
  tessel_util::show_failure("ERROR: " + text);
  throw tq_error(text);
}

void interpret(instruction program, pn_manip::rdp_graphe& net, front_end made_by) {
  trace("Tessel interpretation starts");
  // Only a run inside the platform has a history that needs the blank lines around the program's
  // output.
  const bool inside = !contexte_global::est_autonome();
  if (inside) {
    history(" ");
    history(" ");
  }
  graph = net;
  // Each handler below ends in run_fault, which throws, so the assignment to net after the block
  // is skipped. Exceptions without a handler here, such as range_failure and invalid_variable,
  // leave with nothing shown by this function and net equally unassigned.
  try {
    if (made_by == front_end::line_format) run_line_chain(program);
    else exec_inst(program);
  } catch (const tessel_regex::expression_error&) {
    run_fault("ERROR: Invalid regular expression");
  } catch (const std::bad_alloc&) {
    run_fault("ERROR: Insufficient memory, maybe a regular expression too long?");
  } catch (const invalid_attribute&) {
    run_fault("ERROR: Invalid attribute");
  } catch (const vt_strings::internal_vt_strings::string_too_long&) {
    run_fault("ERROR: String too long");
  } catch (const pn_manip::rdp_sum_too_large& e) {
    run_fault(std::string("ERROR: ") + e.what());
  } catch (const pn_manip::rdp_type_not_concordant&) {
    run_fault("ERROR: Trying to connect incompatibles nodes");
  } catch (const integer_overflow& o) {
    run_fault(std::string("ERROR: Integer overflow in ") + o.what());
  } catch (const modulo_by_zero& o) {
    run_fault(std::string("ERROR: Modulo by zero in ") + o.what());
  } catch (const interface_environnement::interruption_from_iu&) {
    run_fault("The Tessel program was stopped: the user interrupted it");
  }
  net = graph;
  if (inside) {
    history(" ");
    history(" ");
  }
}

void exec_inst(instruction s) {
  if (!s) throw range_failure("TESSEL_INTERPRET : missing statement");
  switch (s->v_instruction_type) {
  case instruction_type::DECLARE_INTEGER:
    lookup(s->declare_int_name(), variable_type::VAR_INTEGER)->int_value() = eval_ar_expr(s->declare_int_expr());
    break;
  case instruction_type::DECLARE_STRING:
    lookup(s->declare_str_name(), variable_type::VAR_STRING)->str_value() = eval_string_expr(s->declare_str_expr());
    break;
  case instruction_type::DECLARE_LIST: exec_declare_list(s); break;
  case instruction_type::CREATION: exec_creation(s); break;
  case instruction_type::CONNECTION: exec_connection(s); break;
  case instruction_type::DELETE_NODE: exec_delete_node(s); break;
  case instruction_type::DELETE_ARC: exec_delete_arc(s); break;
  case instruction_type::DELETE_LIST: exec_delete_list(s); break;
  case instruction_type::DELETE_ID: exec_delete_id(s); break;
  case instruction_type::FUSION_NODE_AND_NODE:
  case instruction_type::FUSION_NODE_AND_LIST:
  case instruction_type::FUSION_LIST_AND_LIST:
  case instruction_type::FUSION_NODE_AND_VAR:
  case instruction_type::FUSION_VAR_AND_VAR:
  case instruction_type::FUSION_LIST_AND_VAR:
  case instruction_type::FUSION_LIST_INTO_NODE:
  case instruction_type::FUSION_VAR_INTO_NODE: ext::exec_fusion(s); break;
  case instruction_type::EXTENSION_WITH_LIST:
  case instruction_type::EXTENSION_WITH_ID:
  case instruction_type::EXTENSION_WITH_NODE: ext::exec_extension(s); break;
  case instruction_type::MODIFY_ARC:
  case instruction_type::MODIFY_NODE: ext::exec_modification(s); break;
  case instruction_type::AFFECTATION_VAR: exec_aff_var(s); break;
  case instruction_type::AFFECTATION_INTEGER:
    lookup(s->aff_int_var_name(), variable_type::VAR_INTEGER)->int_value() = eval_ar_expr(s->aff_int_expr());
    break;
  case instruction_type::AFFECTATION_STRING:
    lookup(s->aff_str_var_name(), variable_type::VAR_STRING)->str_value() = eval_string_expr(s->aff_str_expr());
    break;
  case instruction_type::AFFECTATION_LIST: exec_aff_list(s); break;
  case instruction_type::PRINTING: history(eval_string_expr(s->str())); break;
  case instruction_type::COND:
    // Just one branch is run. exec_inst refuses a null statement, so a condition without an else
    // part needs an EMPTY statement there.
    exec_inst(eval_bool_expr(s->test_cond()) ? s->iftrue() : s->iffalse());
    break;
  case instruction_type::WHILE_LOOP:
    // The test is evaluated again before each turn, with any warnings it gives, and the body may
    // not run at all.
    while (eval_bool_expr(s->test_loop())) {
      exec_inst(s->while_instr());
      look_for_interruption();
    }
    break;
  case instruction_type::FOR_LOOP: exec_for(s); break;
  case instruction_type::COMPOSITION: exec_composition(s); break;
  // Holds from the next statement on, whatever block this one stands in: leaving a loop or a
  // branch does not restore the earlier mode.
  case instruction_type::SET_WARNING_MODE: mode = s->mode(); break;
  case instruction_type::DEBUG: pn_manip::print_pn(graph); break;
  case instruction_type::EMPTY: break;
  }
  // A statement that holds others holds no record while they run.
  switch (s->v_instruction_type) {
  case instruction_type::COND:
  case instruction_type::WHILE_LOOP:
  case instruction_type::FOR_LOOP:
  case instruction_type::COMPOSITION: break;
  // The statement's own function has returned by now, so the chains it was walking are no longer
  // needed. Statements inside a loop or a composition reach this line through their own exec_inst
  // call, so a long loop still collects as it goes.
  default: collect_if_due();
  }
}

// ---- Variables and run-time records ---------------------------------------------

hash_variable lookup(const std::string& name, variable_type kind) {
  const hash_variable v = tessel_hash::hash::get(name);
  if (!v) throw range_failure("TESSEL_INTERPRET : no variable " + name);
  if (v->var_type != kind) throw range_failure("TESSEL_INTERPRET : variable " + name + " of another kind");
  return v;
}

pn_types::ptr_t_node_class new_node(t_node_enum kind) { return records().nodes.make(kind); }

pn_types::ptr_t_node_class new_node(const t_node_class& copy_of) { return records().nodes.make(copy_of); }

list_processed_component new_cell(pn_types::ptr_t_node_class contents) {
  // The new cell ends its chain; linking it to others is up to the caller.
  return records().cells.make(v_list_processed_component{contents, nullptr});
}

void reset_run_records() {
  // The index goes first, then the cells, then the nodes they point to. The variables' list_head
  // fields are not reset here, so a list variable still in the table must not be read afterwards.
  tessel_list_hash::list_hash::reset();
  records().cells.clear();
  records().nodes.clear();
  drop_statement_records();
}

std::size_t run_records_held() { return records().nodes.size() + records().cells.size(); }

// ---- Expressions ----------------------------------------------------------------

std::int32_t eval_ar_expr(expr_ar e) {
  if (!e) throw range_failure("TESSEL_INTERPRET : missing arithmetic expression");
  switch (e->v_expr_ar_type) {
  case expr_arithmetic_type::CONSTANT_EXPR: return e->val();
  case expr_arithmetic_type::SIGNED_EXPR: {
    const std::int32_t v = eval_ar_expr(e->expr());
    // Widened before the negation: the opposite of -2147483648 is 2147483648, which checked
    // refuses, while negating it in 32 bits would be undefined.
    return e->sign() == operation::SUBTRACTION ? checked(e, -static_cast<std::int64_t>(v)) : v;
  }
  case expr_arithmetic_type::VAR_EXPR: {
    // lookup is not used because two kinds are valid here: an integer gives its value, a list
    // gives the number of its nodes. A string raises invalid_variable.
    const hash_variable v = tessel_hash::hash::get(e->var_name());
    if (!v) throw range_failure("TESSEL_INTERPRET : no variable " + e->var_name());
    switch (v->var_type) {
    case variable_type::VAR_INTEGER: return v->int_value();
    case variable_type::VAR_LIST: return v->list_size();
    case variable_type::VAR_STRING: break;
    }
    throw invalid_variable(e->var_name());
  }
  case expr_arithmetic_type::BINARY: break;
  }
  switch (e->op()) {
  case operation::DIVISION: {
    // The divisor comes first, so with a zero divisor the dividend is not evaluated and none of
    // its warnings appear.
    const std::int32_t divisor = eval_ar_expr(e->op_right());
    if (divisor == 0) {
      report_failure("Division by zero");
      // Reached in silent and verbose mode only: the quotient counts as 1 and the rest of the
      // expression goes on with it.
      return 1;
    }
    const std::int32_t dividend = eval_ar_expr(e->op_left());
    // The quotient is cut towards zero, so -7 / 2 gives -3. The division is done in 64 bits
    // because -2147483648 / -1 does not fit in 32; checked then refuses the result.
    return checked(e, static_cast<std::int64_t>(dividend) / divisor);
  }
  case operation::MODULO: {
    const std::int32_t divisor = eval_ar_expr(e->op_right());
    if (divisor == 0) throw modulo_by_zero(expression_text(e));
    // Every integer is a multiple of -1, so the answer is known without the dividend, which is not
    // evaluated. The % below would be undefined for -2147483648 and -1.
    if (divisor == -1) return 0;
    const std::int32_t dividend = eval_ar_expr(e->op_left());
    std::int32_t r = dividend % divisor;
    // Gives the result the sign of the divisor, where C++ gives it that of the dividend: -7 mod 3
    // has r = -1 and becomes 2, 7 mod -3 has r = 1 and becomes -2.
    if (r != 0 && ((r < 0) != (divisor < 0))) r = checked(e, static_cast<std::int64_t>(r) + divisor);
    return r;
  }
  default: {
    const std::int32_t left = eval_ar_expr(e->op_left());
    const std::int32_t right = eval_ar_expr(e->op_right());
    // In 64 bits no operation below can overflow: the largest product, -2147483648 by itself, is 2
    // to the power 62.
    const std::int64_t a = left, b = right;
    switch (e->op()) {
    case operation::ADDITION: return checked(e, a + b);
    case operation::SUBTRACTION: return checked(e, a - b);
    // Only a multiplication gets here, as division and modulo were dealt with above.
    default: return checked(e, a * b);
    }
  }
  }
}

std::string eval_string_expr(string_expr e) {
  if (!e) return {};
  switch (e->v_string_expr_type) {
  case string_expr_type::STRING_VALUE: return e->val();
  case string_expr_type::VAR_EXPR: {
    const hash_variable v = tessel_hash::hash::get(e->var_name());
    if (!v) throw range_failure("TESSEL_INTERPRET : no variable " + e->var_name());
    switch (v->var_type) {
    case variable_type::VAR_STRING: return v->str_value();
    case variable_type::VAR_INTEGER: return tessel_util::print_unbounded_integer(v->int_value());
    case variable_type::VAR_LIST: break;
    }
    std::string s;
    // Every node text is preceded by a space, the first included; an empty list gives the empty
    // text.
    for (list_processed_component c = v->list_head(); c; c = c->next) s += " " + node_to_string(*c->contents);
    return s;
  }
  case string_expr_type::AR_EXPR: return tessel_util::print_unbounded_integer(eval_ar_expr(e->expr()));
  case string_expr_type::LIST_ACCESS: {
    const std::int32_t position = eval_ar_expr(e->position_expr());
    const hash_variable v = lookup(e->list_var_name(), variable_type::VAR_LIST);
    // Positions start at 0: in a list of three nodes, 0 to 2 give a node, while 3 or -1 give the
    // empty text without any failure report.
    if (position < 0) return {};
    list_processed_component c = v->list_head();
    for (std::int32_t i = 0; c && i < position; ++i) c = c->next;
    return c ? node_to_string(*c->contents) : std::string();
  }
  case string_expr_type::COMPOSED: {
    // Evaluated in a statement of its own because C++ does not fix the order of the operands of +;
    // warnings thus come out from left to right.
    std::string left = eval_string_expr(e->left());
    return left + eval_string_expr(e->right());
  }
  }
  throw range_failure("TESSEL_INTERPRET : string expression of no kind");
}

bool eval_bool_expr(expr_bool e) {
  if (!e) throw range_failure("TESSEL_INTERPRET : missing condition");
  switch (e->v_expr_bool_type) {
  case expr_bool_type::COMPARISON: {
    const std::int32_t a = eval_ar_expr(e->left_term());
    const std::int32_t b = eval_ar_expr(e->right_term());
    switch (e->op_comp()) {
    case op_comp_type::LT: return a < b;
    case op_comp_type::GT: return a > b;
    case op_comp_type::LTE: return a <= b;
    case op_comp_type::GTE: return a >= b;
    case op_comp_type::EQUALS: return a == b;
    case op_comp_type::NEQUALS: return a != b;
    }
    // An operator outside the six above ends in the range_failure at the bottom.
    break;
  }
  case expr_bool_type::CONJUNCTION: {
    // Both sides always: a warning of the right one is shown either way.
    const bool a = eval_bool_expr(e->left_conj());
    const bool b = eval_bool_expr(e->right_conj());
    return e->op_conj() == op_conjunction_type::AND_CONJ ? (a && b) : (a || b);
  }
  case expr_bool_type::NEGATION: return !eval_bool_expr(e->term());
  }
  throw range_failure("TESSEL_INTERPRET : condition of no kind");
}

// ---- Texts ------------------------------------------------------------------------

std::string node_to_string(const t_node_class& n) {
  // For name p1, one field "3", x = 10 and y = -20, the pieces are "p1 (", " 3", "  10", " -20"
  // and " )".
  std::string s = n.name + " (";
  for (int i = 0; i < n.field_count(); ++i)
    if (!n.field(i).empty()) s += " " + n.field(i);
  // A positive number gets two spaces and a negative one a single space, its minus sign taking the
  // other place. A zero is left out, so a lone number does not tell whether it is x or y.
  for (const std::int32_t c : {n.x, n.y})
    if (c != 0) s += c >= 0 ? "  " + std::to_string(c) : " " + std::to_string(c);
  return s + " )";
}

} // namespace tessel_interpret
