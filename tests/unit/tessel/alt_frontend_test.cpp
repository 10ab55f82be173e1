// The line-format front end: the instruction of each line form, the lines
// that fit no form, and the chain readprog builds from the current input.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/alt_frontend.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_builders.hpp"

using namespace tessel_types;

namespace {

// Feeds text to readprog through std::cin and turns the resulting instruction chain into one
// readable string per input line, which the tests compare with literals. program_of redirects the
// input and walks the chain; render writes each instruction with the help of the node, attribute
// and string printers. Those printers also check the tree's shape with EXPECT, which records a
// failure and carries on, so a malformed tree can fail a test even if its text matches.
const char* attr_word(attribute_type t) {
  // Indexed by the enumerator's value, so the order here must follow attribute_type.
  static const char* words[] = {"name", "domain", "marking", "component", "guard", "priority", "delay", "action",
                                "weight", "declaration", "authors", "x", "y", "r", "t"};
  return words[static_cast<int>(t)];
}

// The angle brackets make an empty string visible, as <>, and show where a value that itself
// contains quotes or blanks begins and ends.
std::string str(string_expr s) {
  EXPECT_EQ(s->v_string_expr_type, string_expr_type::STRING_VALUE);
  return "<" + s->val() + ">";
}

// Every attribute list must be right-nested COMPOSED elements, one attribute
// as each left, null after the last.
std::string attrs(attr_list_component a) {
  std::string out = "[";
  for (bool first = true; a; first = false) {
    EXPECT_EQ(a->v_attr_list_component_type, attr_list_component_type::COMPOSED);
    // left holds this single attribute and right the rest of the list; a null right ends the loop.
    attr_list_component one = a->left();
    if (!first) out += " ";
    if (one->v_attr_list_component_type == attr_list_component_type::COMPONENT_STR_EXPR) {
      out += std::string(attr_word(one->attr_type_str())) + "=" + str(one->attr_value_str());
    } else {
      EXPECT_EQ(one->v_attr_list_component_type, attr_list_component_type::COMPONENT_AR_EXPR);
      EXPECT_EQ(one->attr_value_ar()->v_expr_ar_type, expr_arithmetic_type::CONSTANT_EXPR);
      out += std::string(attr_word(one->attr_type_ar())) + "=" + std::to_string(one->attr_value_ar()->val());
    }
    a = a->right();
  }
  return out + "]";
}

std::string node_text(node n) {
  EXPECT_EQ(n->v_node_type, nodes_type::NODES);
  std::string out = pn_types::image(n->node_type()) + " " + str(n->name());
  // Nodes without attributes, such as the ends of a connection, print as kind and name alone.
  if (n->head_list_attribute()) out += " " + attrs(n->head_list_attribute());
  return out;
}

std::string render(instruction i) {
  switch (i->v_instruction_type) {
  case instruction_type::CREATION:
    return "create " + node_text(i->creation_node());
  case instruction_type::CONNECTION:
    // No expected text contains this prefix, so an arc wrongly marked as inhibitor fails its row.
    return std::string(i->is_inhibitor() ? "inhibitor " : "") + "connect " + str(i->valuation()) + " " +
           node_text(i->n_start()) + " -> " + node_text(i->n_end());
  case instruction_type::MODIFY_NODE:
    // The new attributes hang on the instruction, not on the node being modified.
    return "set " + node_text(i->modification_node()) + " " + attrs(i->modification_attributes());
  case instruction_type::EMPTY:
    return "empty";
  default:
    // Matches no expected text, so any other instruction type makes the comparison fail.
    return "unexpected";
  }
}

// The program of an input text, as the list of its lines' instructions;
// checks the chain's shape on the way.
std::vector<std::string> program_of(const std::string& input) {
  std::istringstream in(input);
  // Replacing the buffer also clears the stream's state, so an end of input reached by one call
  // does not affect the next. The old buffer goes back before in is destroyed.
  std::streambuf* old = std::cin.rdbuf(in.rdbuf());
  tq_prog p = alt_frontend::readprog();
  std::cin.rdbuf(old);
  EXPECT_TRUE(p.records);
  std::vector<std::string> out;
  instruction i = p.tree;
  while (i->v_instruction_type == instruction_type::COMPOSITION) {
    // right is the instruction of one line and left the chain for the lines after it. An EMPTY on
    // the right is a line that fits no form and gives an entry; an EMPTY on the left ends the
    // chain and gives none.
    out.push_back(render(i->right()));
    i = i->left();
  }
  EXPECT_EQ(i->v_instruction_type, instruction_type::EMPTY);
  return out;
}

} // namespace

TEST(AltFrontend, EachLineForm) {
  struct row {
    const char* line;
    const char* want;
  };
  // Quoted values may contain quotes: in the row ending with place d, the valuation runs on to the
  // last point that still leaves a valid pair of nodes, taking in place b and transition c.
  const row rows[] = {
      {R"~(create place "p1" (domain "d", x 10, y 20))~", "create place <p1> [domain=<d> x=10 y=20]"},
      {R"~(create place "p1" (domain "d", x 10, y 20, marking  "<a>" ))~",
       "create place <p1> [domain=<d> x=10 y=20 marking=<<a>>]"},
      {R"~(create transition "t_1" (x 5, y 6))~", "create transition <t_1> [x=5 y=6]"},
      {R"~(create transition "t1" (x 0, y 007, guard "x = "a" or y"))~",
       R"~(create transition <t1> [x=0 y=7 guard=<x = "a" or y>])~"},
      {R"~(connect "2" place "p1" to transition "t1")~", "connect <2> place <p1> -> transition <t1>"},
      {R"~(connect "" transition "t1" to place "p1")~", "connect <> transition <t1> -> place <p1>"},
      {R"~(connect "a" place "b" to transition "c" place "d" to transition "e")~",
       R"~(connect <a" place "b" to transition "c> place <d> -> transition <e>)~"},
      {R"~(set net to declaration "class C is 1..3;")~", "set net <net> [declaration=<class C is 1..3;>]"},
      // Text around a command does not matter; the coordinates' limit.
      {R"~(-- create place "p" (domain "d", x 2147483647, y 0) trailing)~",
       "create place <p> [domain=<d> x=2147483647 y=0]"},
      // A line that fits two forms is the first of them.
      {R"~(create transition "t" (x 1, y 2) connect "1" place "p" to transition "t")~",
       "create transition <t> [x=1 y=2]"},
      {R"~(connect "1" transition "t" to place "p" connect "1" place "p" to transition "t")~",
       R"~(connect <1" transition "t" to place "p" connect "1> place <p> -> transition <t>)~"},
  };
  for (const row& r : rows) {
    auto prog = program_of(std::string(r.line) + "\n");
    ASSERT_EQ(prog.size(), 1u) << r.line;
    EXPECT_EQ(prog[0], r.want) << r.line;
  }
}

TEST(AltFrontend, LinesThatFitNoForm) {
  // Most entries differ from an accepted line by one detail; 2147483648, for instance, is one more
  // than the coordinate accepted above.
  const char* lines[] = {
      R"~(create place "p1" (domain "d", x 10, y 20, marking "<a>" ))~", // one blank after marking
      R"~(create place "p1" (domain "d", x 10, y 20, marking  "a" ))~",  // no angle brackets
      R"~(create place "p1" (domain "d", x 10, y 20, marking  "<a>"))", // no blank before ")~"
      R"~(create place "p1" (domain "d", x -1, y 20))~",
      R"~(create place "p-1" (domain "d", x 1, y 20))~",
      R"~(create place "p1" (domain "", x 1, y 20))~",
      R"~(create place "p1" (domain "d", x 2147483648, y 20))~",
      R"~(create place "p1" (domain "d", x 1, y 99999999999999999999))~",
      R"~(create transition "t1" (x 1 , y 2))~",
      R"~(create transition "t1" (x 1, y 2, guard ""))~",
      R"~(Create place "p1" (domain "d", x 1, y 2))~",
      R"~(connect "1" place "p" to place "q")~",
      R"~(set net to declaration "")~",
      "",
      "delete place \"p\"",
  };
  for (const char* l : lines) {
    auto prog = program_of(std::string(l) + "\n");
    // A line that fits no form still takes its place in the chain instead of being skipped.
    ASSERT_EQ(prog.size(), 1u) << l;
    EXPECT_EQ(prog[0], "empty") << l;
  }
}

TEST(AltFrontend, ChainOneLinkPerLineInOrder) {
  // No input means no line at all, whereas a lone newline is one empty line.
  EXPECT_TRUE(program_of("").empty());
  EXPECT_EQ(program_of("\n"), std::vector<std::string>{"empty"});
  // The last line has no newline and must still be read.
  auto prog = program_of("\ncreate transition \"t\" (x 1, y 2)\nnothing\n"
                         "connect \"3\" transition \"t\" to place \"p\"");
  EXPECT_EQ(prog, (std::vector<std::string>{"empty", "create transition <t> [x=1 y=2]", "empty",
                                            "connect <3> transition <t> -> place <p>"}));
}

TEST(AltFrontend, LongLinesAreCutAtTheBuffer) {
  const std::string cmd = R"~(connect "1" place "p" to transition "t")~";
  const std::size_t n = alt_frontend::line_buffer_size;
  // Exactly a buffer full: one line.
  std::string exact = std::string(n - cmd.size(), ' ') + cmd;
  // The second line, x, shows that the newline after a full buffer goes with that buffer: left
  // over, it would add a third entry.
  EXPECT_EQ(program_of(exact + "\nx\n"),
            (std::vector<std::string>{"connect <1> place <p> -> transition <t>", "empty"}));
  // One character more: the command's last character starts the next line.
  std::string over = std::string(n + 1 - cmd.size(), ' ') + cmd;
  // The first n characters lack the closing quote and the second line is only that quote, so
  // neither fits a form.
  EXPECT_EQ(program_of(over + "\n"), (std::vector<std::string>{"empty", "empty"}));
  // A command wholly past the first buffer is found on the second line.
  std::string later = std::string(n, 'z') + cmd;
  EXPECT_EQ(program_of(later + "\n"),
            (std::vector<std::string>{"empty", "connect <1> place <p> -> transition <t>"}));
}

// The chain is as deep as the input is long, and program_of follows it with a loop, so its depth
// costs no stack there. The last entry being t19999 confirms that input order is kept.
TEST(AltFrontend, ManyLinesMakeOneFlatChain) {
  std::string input;
  for (int i = 0; i < 20000; ++i) input += "create transition \"t" + std::to_string(i) + "\" (x 1, y 2)\n";
  auto prog = program_of(input);
  ASSERT_EQ(prog.size(), 20000u);
  EXPECT_EQ(prog.back(), "create transition <t19999> [x=1 y=2]");
}
