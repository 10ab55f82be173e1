// The Tessel interpreter: runs a parsed program once against the net of the
// net services tool. The state below lives for the process (one run).
//
// A failed statement is reported by the warning mode: nothing (silent,
// the run goes on), "WARNING: <text>" as a history line (verbose, the run
// goes on), "ERROR: <text>" as an emphasised error then tq_error (failed).
// A missing variable, a variable of another kind, a missing statement,
// a modulo by zero or a quotient that does not fit raise range_failure,
// which no Tessel handler catches.
//
// Sources: tessel_interpret.cpp (run, statements, expressions, texts),
// tessel_interpret_nodes.cpp (attributes, patterns, designations, name
// patterns, lists and the node-to-list index), tessel_interpret_ext.cpp
// (fusion, extension and modification statements; line-format front end).
#pragma once

#include <cstdint>
#include <string>

#include "TOOLS/QUELL-NETS/MORVANE/MANIP/RDP_MANIP/pn_manip.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_interpret_error.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_types.hpp"

namespace tessel_interpret {

VANTOR_FAILURE(invalid_attribute, "TESSEL_INTERPRET.INVALID_ATTRIBUTE");
VANTOR_FAILURE(invalid_variable, "TESSEL_INTERPRET.INVALID_VARIABLE");
// Raised by the fusion statements and process_pattern; handled by the
// fusion statements.
VANTOR_FAILURE(fusion_itself, "TESSEL_INTERPRET.FUSION_ITSELF");
VANTOR_FAILURE(fusion_empty, "TESSEL_INTERPRET.FUSION_EMPTY");
VANTOR_FAILURE(fusion_not_same_domain, "TESSEL_INTERPRET.FUSION_NOT_SAME_DOMAIN");
// An integer expression whose value does not fit in an integer (its text
// is the expression as the program writes it); the run shows
// "ERROR: Integer overflow in <expression>" and fails.
VANTOR_FAILURE(integer_overflow, "TESSEL_INTERPRET.INTEGER_OVERFLOW");
// A modulo by zero, naming its expression: "ERROR: Modulo by zero in
// <expression>" and the run fails.
VANTOR_FAILURE(modulo_by_zero, "TESSEL_INTERPRET.MODULO_BY_ZERO");

// ---- State of the run ---------------------------------------------------------

// FAILED_MODE when the process starts; only SET_WARNING_MODE changes it.
extern tessel_types::warning_mode mode;
// The net the statements change (a handle sharing the caller's net).
extern pn_manip::rdp_graphe graph;
// Nodes found by the last list evaluation.
extern std::int32_t list_size;
// Nodes a list extension left out because the list already held them.
extern std::int32_t doublet;
// Nodes added by the last name-pattern designation.
extern std::int32_t list_rgxp_size;

// ---- Run ------------------------------------------------------------------------

// The shape of a program: the main grammar's (a composition of the
// declaration part and the statement part) or the line-format front end's
// (a chain of compositions whose right part is one line's statement and
// whose left part is the rest, closed by a statement that is not run).
enum class front_end : std::uint8_t { main_grammar, line_format };

// Runs the whole program on net. Inside the platform two blank history
// lines come before and after it. An invalid regular expression, memory
// exhausted, invalid_attribute, string_too_long and
// rdp_type_not_concordant, integer_overflow and the user's interruption
// (looked for between statements of a loop: "The Tessel program was
// stopped: the user interrupted it") are shown as errors and become
// tq_error; net is then not updated.
void interpret(tessel_types::instruction program, pn_manip::rdp_graphe& net,
               front_end made_by = front_end::main_grammar);
// Runs one statement; a missing one: range_failure.
void exec_inst(tessel_types::instruction statement);

// The failure report of a statement by the current mode: in failed mode
// it raises tq_error, otherwise it returns and the statement stops.
void report_failure(const std::string& text);

// ---- Expressions ----------------------------------------------------------------

std::int32_t eval_ar_expr(tessel_types::expr_ar e);
// An absent expression gives the empty text.
std::string eval_string_expr(tessel_types::string_expr e);
bool eval_bool_expr(tessel_types::expr_bool e);

// ---- Variables ------------------------------------------------------------------

// The table's entry of that name and kind; missing or of another kind:
// range_failure.
tessel_types::hash_variable lookup(const std::string& name, tessel_types::variable_type kind);

// ---- Run-time records -----------------------------------------------------------

// Records owned by the run (node copies, list cells, evaluated attributes,
// compiled attribute patterns, the index's chain cells). After each
// statement that holds no other, once enough were made since the last
// time, those that no list variable and no index chain reaches are reused:
// a record handed out stays valid to the end of the statement that got it.
pn_types::ptr_t_node_class new_node(pn_types::t_node_enum kind);
pn_types::ptr_t_node_class new_node(const pn_types::t_node_class& copy_of);
tessel_types::list_processed_component new_cell(pn_types::ptr_t_node_class contents);
// Frees every run-time record and empties the node-to-list index (tests).
void reset_run_records();
// Node copies and list cells allocated, in use or free for reuse.
std::size_t run_records_held();
// The evaluated attributes and compiled attribute patterns, which live for
// one statement: how many were made since they were last dropped, and
// dropping them all.
std::size_t statement_records_made();
void drop_statement_records();

// ---- Attributes, patterns, designations -----------------------------------------

// The evaluated attribute chain in source order (negative integers as 0);
// null for null.
tessel_types::attr_list_processed process_attribute(tessel_types::attr_list_component component);
// The merged node of n1 and n2 (same kind, not the net, full contents) by
// the fusion pattern (null: none) and the name suffix (0: none). Null
// after an invalid attribute in silent or verbose mode; tq_error after it
// in failed mode; fusion_not_same_domain for different domains.
pn_types::ptr_t_node_class process_pattern(pn_types::ptr_t_node_class n1, pn_types::ptr_t_node_class n2,
                                           tessel_types::attr_list_component attributes, std::int32_t suffix);
// The record a designation describes (the net is not consulted), or, with
// node_to_modify given (modification mode), node_to_modify refreshed from
// the net (rdp_node_not_found when missing) with the attributes applied and
// every list copy and index entry kept in step, a rename included. Null
// for a list element outside its list, or after an invalid attribute in
// silent or verbose mode (tq_error in failed mode).
pn_types::ptr_t_node_class process_node(tessel_types::node n, pn_types::ptr_t_node_class node_to_modify);
// Copies of the net's nodes of the pattern's kind whose name and
// attributes match, in the net's order, leaving out those var holds.
tessel_types::list_processed_component process_regexp(tessel_types::regexp r, tessel_types::hash_variable var);
tessel_types::attr_list_rgxp_processed process_regexp_attribute(tessel_types::attr_list_rgxp_component component);

// "<kind> "<name>" not found", shown by mode m (never raises).
void node_not_found(const pn_types::t_node_class& n, tessel_types::warning_mode m);
// "<kind> "<name>" or <kind> "<name>" not found".
void node_not_found(const pn_types::t_node_class& n1, const pn_types::t_node_class& n2,
                    tessel_types::warning_mode m);

// ---- Lists and the node-to-list index ---------------------------------------------

// The chain of a list designation; target (may be null) is the variable
// being extended: nodes it holds are left out and counted in doublet.
tessel_types::list_processed_component process_list(tessel_types::list_component l,
                                                    tessel_types::hash_variable target);
// A new chain, each name once (its first cell); list_size = cells kept.
tessel_types::list_processed_component clean_list(tessel_types::list_processed_component chain);
// A new chain of copies, leaving out names var (may be null) holds;
// doublet = cells left out.
tessel_types::list_processed_component copy_list(tessel_types::list_processed_component chain,
                                                 tessel_types::hash_variable var);
bool node_is_in_list(const pn_types::t_node_class& n, tessel_types::hash_variable var);
void add_var_to_node(const pn_types::t_node_class& n, tessel_types::hash_variable var);
void add_var_components_to_nodes(tessel_types::hash_variable var);
void delete_node_from_var(const pn_types::t_node_class& n, tessel_types::hash_variable var);
void delete_node_from_all_var(const pn_types::t_node_class& n);
// Removes the element a list access designates from its variable and from
// every other list holding the node; false (nothing changed) for a
// position outside the list. removed, when given, receives the node.
bool delete_node_from_list(tessel_types::node n, pn_types::t_node_class* removed = nullptr);

// ---- Texts ------------------------------------------------------------------------

// "p1 ( 3  10 -20 )": name, the kind's non-empty attributes, the non-zero
// coordinates.
std::string node_to_string(const pn_types::t_node_class& n);

} // namespace tessel_interpret
