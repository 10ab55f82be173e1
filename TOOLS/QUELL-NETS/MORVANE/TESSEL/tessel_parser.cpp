// The Tessel parser's entry points, its error report and its parse-time
// checks against the variable table.
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_parser.hpp"

#include <fstream>
#include <iostream>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/images.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_builders.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_hash.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_interpret_error.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_lexer.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_preprocess.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_util.hpp"

// Runs the generated parser on the current input and turns an error into a traced, displayed and
// thrown failure. readprog opens an arena, clears syntactic_tree, calls yyparse and returns the
// tree that the grammar's actions left there. The checks look names up in the variable table and
// end in yyerror, which raises, so nothing after a failed check runs. syntactic_tree and
// current_type are globals shared with the actions, so parses must not overlap.
int tqparse();

namespace tessel_parser {

namespace tt = tessel_types;
using pn_types::t_node_list_enum;
using tt::variable_type;

tt::instruction syntactic_tree = nullptr;
// Later designations overwrite it, so an action must read it, or copy it as list_value does,
// before another designation is parsed.
t_node_list_enum current_type = t_node_list_enum::empty;

namespace {

constexpr auto u_default = utilitaires_traces::categorie_de_traces::u_default;
// The longest line of the program shown with an error.
constexpr std::size_t shown_line_length = 255;
// The longest error text the display takes.
constexpr std::size_t message_length = tessel_util::failure_room;

// The process's standard input, taken before anything redirects std::cin:
// a dialog's answer comes from the user, not from the program being read.
std::streambuf* const standard_input = std::cin.rdbuf();

// The previous buffer is put back on normal return and on an exception alike, so a redirection of
// std::cin survives the report.
void report(const std::string& text) {
  std::streambuf* current = std::cin.rdbuf(standard_input);
  try {
    tessel_util::show_failure(text);
  } catch (...) {
    std::cin.rdbuf(current);
    throw;
  }
  std::cin.rdbuf(current);
}

const char* kind_word(variable_type k) {
  switch (k) {
  case variable_type::VAR_LIST: return "a list";
  case variable_type::VAR_INTEGER: return "an integer";
  case variable_type::VAR_STRING: return "a string";
  }
  return "";
}

// Never returns null, because yyerror raises; callers use the entry without a test.
tt::hash_variable declared(const std::string& name) {
  tt::hash_variable e = tessel_hash::hash::get(name);
  if (e == nullptr) yyerror(name + " has not been declared");
  return e;
}

// The kind of a node designation's node; a list still without a kind is
// refused.
t_node_list_enum kind_of(tt::node n) {
  if (n->v_node_type == tt::nodes_type::NODES) return n->node_type();
  const tt::hash_variable e = declared(n->var_name());
  if (e->var_type != variable_type::VAR_LIST) yyerror(e->name + " should be " + kind_word(variable_type::VAR_LIST));
  // A list may be declared without a kind and get one from a later assignment or extension; until
  // then an arc cannot be checked against it.
  if (e->list_type() == t_node_list_enum::empty) yyerror("List " + n->var_name() + " is empty");
  return e->list_type();
}

// Splits the kinds into the two sides of an arc: place and queue here, the transitions on the
// other side.
bool holds_tokens(t_node_list_enum k) { return k == t_node_list_enum::place || k == t_node_list_enum::queue; }

const char* with_article(t_node_list_enum k) {
  switch (k) {
  case t_node_list_enum::place: return "a place";
  case t_node_list_enum::transition: return "a transition";
  case t_node_list_enum::queue: return "a queue";
  case t_node_list_enum::immediate: return "an immediate transition";
  default: return "";
  }
}

} // namespace

void yyparse() {
  // The generated parser reports every failure through its error hook,
  // which raises: a normal return is an accepted program.
  if (tqparse() != 0) throw tessel_parser::tokens::syntax_error("yyparse : parse abandoned");
}

tt::tq_prog readprog() {
  tt::tq_prog p;
  p.records = tessel_builders::new_arena();
  // Without this, a parse that sets no tree would hand back the root of the program before it.
  syntactic_tree = nullptr;
  yyparse();
  p.tree = syntactic_tree;
  return p;
}

void yyerror(const std::string& s) {
  utilitaires_traces::affiche_trace(u_default, "tessel_parser.yyerror : " + s);
  // Closing the input does not hinder display_line, which opens the processed file by name.
  tessel_lexer::io::close_input();
  display_line();
  std::string text = s + " at line " + images::integer(tessel_lexer::io::yy_line_number()) + " near token '";
  std::string token = tessel_lexer::dfa::yytext();
  // A long token is cut so that the whole text fits the display.
  const std::size_t room = text.size() + 2 < message_length ? message_length - text.size() - 2 : 0;
  // The 2 characters set aside are the closing quote and full stop. With a limit of 200 and 60
  // characters of text, room is 138, and 60 + 138 + 2 = 200.
  if (token.size() > room) token.resize(room);
  text += token + "'.";
  // Cuts only when s is so long that no room was left for the token.
  if (text.size() > message_length) text.resize(message_length);
  report(text);
  throw tessel_interpret::tq_error(text);
}

void display_line() {
  std::int32_t n = tessel_lexer::io::yy_line_number();
  // A line number below 1 is raised to 1, so the loop reads at least once.
  if (n < 1) n = 1;
  std::string line;
  std::ifstream f(tessel_preprocess::processed_file, std::ios::binary);
  // A line past the end of the file shows as empty.
  for (std::int32_t i = 1; i <= n; ++i)
    if (!std::getline(f, line)) {
      line.clear();
      break;
    }
  if (line.size() > shown_line_length) line.resize(shown_line_length);
  current_display::put_msg(" ", false, false, true, "");
  current_display::put_msg("Line in error =>", false, false, true, "");
  current_display::put_msg(images::integer(n) + " " + line, false, false, true, "");
  current_display::put_msg(" ", false, false, true, "");
}

// Only tests; the caller adds the entry afterwards.
void test_declare(const std::string& name) {
  if (tessel_hash::hash::get(name) != nullptr) yyerror(name + " has already been declared");
}

void test_nodes_compatibility(tt::node first, tt::node second) {
  const t_node_list_enum a = kind_of(first);
  const t_node_list_enum b = kind_of(second);
  utilitaires_traces::affiche_trace(u_default, "test_nodes_compatibility : first node " + pn_types::image(a));
  utilitaires_traces::affiche_trace(u_default, "test_nodes_compatibility : second node " + pn_types::image(b));
  // Must come before the comparison: net holds no tokens, so a place with net would otherwise pass
  // as a place with a transition.
  if (a == t_node_list_enum::net || b == t_node_list_enum::net) yyerror("Cannot use the Net node in an arc");
  // An arc needs one end of each side. Place to transition gives true and false and is accepted;
  // place to queue gives true twice and is refused.
  if (holds_tokens(a) != holds_tokens(b)) return;
  yyerror(std::string("Cannot connect ") + with_article(a) + " to " + with_article(b));
}

void test_var(tt::hash_variable entry, const std::string& name, variable_type expected) {
  if (entry == nullptr) yyerror(name + " has not been declared");
  if (entry->var_type != expected) yyerror(entry->name + " should be " + kind_word(expected));
}

void test_var(const std::string& name, variable_type expected) {
  const tt::hash_variable e = declared(name);
  if (e->var_type != expected) yyerror(name + " should be " + kind_word(expected));
}

void test_var(const std::string& name, variable_type first, variable_type second) {
  const tt::hash_variable e = declared(name);
  if (e->var_type != first && e->var_type != second)
    yyerror(name + " should be " + kind_word(first) + "or " + kind_word(second));
}

// The entry is dropped; the call is made for the error it raises on an undeclared name.
void test_var(const std::string& name) { declared(name); }

// Frees the kept texts too, so semantic values from an earlier parse must not be used afterwards.
void reset() {
  tessel_hash::hash::reset();
  tessel_lexer::io::reset();
  tessel_parser::tokens::clear_texts();
  tessel_builders::reset_arena();
  syntactic_tree = nullptr;
  current_type = t_node_list_enum::empty;
}

} // namespace tessel_parser
