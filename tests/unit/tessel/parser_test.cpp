// readprog on programs that parse: very long statement lists, the entries
// the declarations leave in the variable table, and a parse after a
// reset. (The error reports are end-to-end cases.)
#include <gtest/gtest.h>

#include <string>

#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_hash.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_parser.hpp"
#include "tests/unit/tessel/parse_text.hpp"

namespace tt = tessel_types;
using pn_types::t_node_list_enum;

namespace {

TEST(Parser, HundredThousandStatementsNestToTheLeftAndFreeInOnePass) {
  constexpr int n = 100000;
  std::string text = "\n";
  for (int i = 0; i < n; ++i) text += "print \"a\";\n";
  tt::tq_prog p = parse_text(text);
  ASSERT_NE(p.tree, nullptr);
  ASSERT_EQ(p.tree->v_instruction_type, tt::instruction_type::COMPOSITION);
  EXPECT_EQ(p.tree->left()->v_instruction_type, tt::instruction_type::EMPTY);
  // The final ";" leaves an empty statement at the right of the outermost
  // composition, then n prints down the left spine.
  tt::instruction s = p.tree->right();
  int prints = 0;
  while (s->v_instruction_type == tt::instruction_type::COMPOSITION) {
    if (s->right()->v_instruction_type == tt::instruction_type::PRINTING) ++prints;
    s = s->left();
  }
  if (s->v_instruction_type == tt::instruction_type::PRINTING) ++prints;
  EXPECT_EQ(prints, n);
  EXPECT_EQ(p.tree, tessel_parser::syntactic_tree);
  p = {};
  tessel_parser::reset();
}

TEST(Parser, DeclarationsLeaveFreshEntries) {
  parse_text("\nint $i := 4; string $s := \"x\"; list $l := transition %t%; list $e\n");
  struct want {
    const char* name;
    tt::variable_type type;
  };
  for (const want& w : {want{"$i", tt::variable_type::VAR_INTEGER}, want{"$s", tt::variable_type::VAR_STRING},
                        want{"$l", tt::variable_type::VAR_LIST}, want{"$e", tt::variable_type::VAR_LIST}}) {
    SCOPED_TRACE(w.name);
    const tt::hash_variable e = tessel_hash::hash::get(w.name);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->var_type, w.type);
    EXPECT_EQ(e->name, w.name);
  }
  // Initial values are assigned when the program runs, not here.
  EXPECT_EQ(tessel_hash::hash::get("$i")->int_value(), 0);
  EXPECT_EQ(tessel_hash::hash::get("$s")->str_value(), "");
  for (const char* l : {"$l", "$e"}) {
    EXPECT_EQ(tessel_hash::hash::get(l)->list_head(), nullptr);
    EXPECT_EQ(tessel_hash::hash::get(l)->list_size(), 0);
  }
  EXPECT_EQ(tessel_hash::hash::get("$l")->list_type(), t_node_list_enum::transition);
  EXPECT_EQ(tessel_hash::hash::get("$e")->list_type(), t_node_list_enum::empty);
  EXPECT_EQ(tessel_parser::current_type, t_node_list_enum::transition);
  tessel_parser::reset();
}

TEST(Parser, ResetEmptiesTheTableForTheNextProgram) {
  parse_text("\nint $a\n");
  ASSERT_NE(tessel_hash::hash::get("$a"), nullptr);
  // Declared again in a fresh program: no "already declared".
  const tt::tq_prog p = parse_text("\nlist $a\n");
  EXPECT_EQ(tessel_hash::hash::get("$a")->var_type, tt::variable_type::VAR_LIST);
  EXPECT_EQ(p.tree->v_instruction_type, tt::instruction_type::COMPOSITION);
  tessel_parser::reset();
  EXPECT_EQ(tessel_hash::hash::get("$a"), nullptr);
  EXPECT_EQ(tessel_parser::syntactic_tree, nullptr);
}

} // namespace
