// The Tessel parser: reads the preprocessed program from the current input
// (through the scanner), builds its tree, declares its variables in the
// variable table and checks them as it goes. The first error shows the
// line of "program_processed.tessel" it is on, reports the message and
// raises tessel_interpret::tq_error.
#pragma once

#include <string>

#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_types.hpp"

namespace tessel_parser {

// The root of the last program parsed.
extern tessel_types::instruction syntactic_tree;
// The node kind of the node or list designation parsed last.
extern pn_types::t_node_list_enum current_type;

// One program from the current input; the tree lands in syntactic_tree.
// A stack overflow writes " Stack size exceeded on state_stack" on the
// current output and raises tessel_parser::tokens::syntax_error.
void yyparse();

// Parses the current input into a program held in an arena of its own.
tessel_types::tq_prog readprog();

// Shows the offending line, reports s with its position as an error and
// raises tessel_interpret::tq_error.
[[noreturn]] void yyerror(const std::string& s);
// The line of the last token read, as four history lines.
void display_line();

// A name already in the variable table is refused.
void test_declare(const std::string& name);
// An arc between the two designated nodes must be possible.
void test_nodes_compatibility(tessel_types::node first, tessel_types::node second);
// Entry form: the lookup of name gave entry (maybe null).
void test_var(tessel_types::hash_variable entry, const std::string& name, tessel_types::variable_type expected);
// Name forms: declared, and of the kind (one of the two kinds) asked.
void test_var(const std::string& name, tessel_types::variable_type expected);
void test_var(const std::string& name, tessel_types::variable_type first, tessel_types::variable_type second);
void test_var(const std::string& name);

// Back to the state of a parser never run: empty table, fresh scanner,
// no tree (tests and the fuzz harness; a tool parses once).
void reset();

} // namespace tessel_parser
