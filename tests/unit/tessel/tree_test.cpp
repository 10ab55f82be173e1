// Tessel tree records and their constructors.
#include <gtest/gtest.h>

#include "TOOL_API/vantor_failure.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_builders.hpp"

using namespace tessel_builders;

// The numbers are pinned because inserting or reordering an enumerator would shift them without
// any compile error.
TEST(TesselTree, EnumerationValues) {
  EXPECT_EQ(static_cast<int>(instruction_type::EMPTY), 33);
  EXPECT_EQ(static_cast<int>(instruction_type::COMPOSITION), 30);
  EXPECT_EQ(static_cast<int>(instruction_type::AFFECTATION_VAR), 22);
  EXPECT_EQ(static_cast<int>(attribute_type::T_POS), 14);
  EXPECT_EQ(static_cast<int>(string_expr_type::LIST_ACCESS), 3);
  EXPECT_EQ(static_cast<int>(nodes_type::LIST_ACCESS), 1);
  EXPECT_EQ(static_cast<int>(list_component_type::COMPOSED), 2);
  EXPECT_EQ(static_cast<int>(attr_list_rgxp_component_type::COMPOSED), 1);
  EXPECT_EQ(static_cast<int>(op_comp_type::NEQUALS), 5);
  EXPECT_EQ(static_cast<int>(operation::MODULO), 4);
}

// The first argument comes back as the source and the second as the destination, so a caller must
// pass the source first.
TEST(TesselTree, AffVarStoresArgumentsSwapped) {
  auto* i = make_aff_var("$a", "$b");
  EXPECT_EQ(i->v_instruction_type, instruction_type::AFFECTATION_VAR);
  EXPECT_EQ(i->aff_var_dest(), "$b");
  EXPECT_EQ(i->aff_var_src(), "$a");
}

// Both connections are given the same two nodes and the same valuation. The checks compare
// addresses: a connection refers to the records it was given and does not copy them.
TEST(TesselTree, ConnectionsDifferOnlyInInhibitor) {
  auto* a = make_node(make_str_value("p"), pn_types::t_node_enum::place, nullptr);
  auto* b = make_node(make_str_value("t"), pn_types::t_node_enum::transition, nullptr);
  auto* v = make_str_value("2");
  auto* c1 = make_connection(a, b, v);
  auto* c2 = make_inhibited_connection(a, b, v);
  EXPECT_FALSE(c1->is_inhibitor());
  EXPECT_TRUE(c2->is_inhibitor());
  for (auto* c : {c1, c2}) {
    EXPECT_EQ(c->n_start(), a);
    EXPECT_EQ(c->n_end(), b);
    EXPECT_EQ(c->valuation(), v);
  }
}

// The string is changed after the call; a record that merely referred to it would now read "$y".
TEST(TesselTree, TextsAreCopied) {
  std::string name = "$x";
  auto* e = make_var_ar(name);
  name[1] = 'y';
  EXPECT_EQ(e->var_name(), "$x");
}

// The operands l, r and b1 are reused in several records, which works because a record holds just
// a pointer to them. Comparing addresses shows that left and right, or start and end, were not
// exchanged.
TEST(TesselTree, ArgumentOrderAndWarnModes) {
  auto* l = make_const_ar(1);
  auto* r = make_const_ar(2);
  auto* bin = make_binary_ar(operation::SUBTRACTION, l, r);
  EXPECT_EQ(bin->op(), operation::SUBTRACTION);
  EXPECT_EQ(bin->op_left(), l);
  EXPECT_EQ(bin->op_right(), r);
  auto* acc = make_str_list_access("$l", l);
  EXPECT_EQ(acc->list_var_name(), "$l");
  EXPECT_EQ(acc->position_expr(), l);
  auto* b1 = make_bool(op_comp_type::LT, l, r);
  auto* conj = make_binary_bool(op_conjunction_type::OR_CONJ, b1, make_negation_bool(b1));
  EXPECT_EQ(conj->left_conj(), b1);
  EXPECT_EQ(conj->right_conj()->term(), b1);
  // The value's type picks the component kind: an arithmetic expression gives COMPONENT_AR_EXPR,
  // while a string expression keeps its attribute in attr_type_str().
  EXPECT_EQ(make_attr_list_attribute(attribute_type::X_POS, l)->v_attr_list_component_type,
            attr_list_component_type::COMPONENT_AR_EXPR);
  EXPECT_EQ(make_attr_list_attribute(attribute_type::NAME_ATTR, make_str_value("n"))->attr_type_str(),
            attribute_type::NAME_ATTR);
  auto* rx = make_node_regexp("p.*", pn_types::t_node_enum::place, nullptr);
  EXPECT_EQ(make_list_regexp(rx)->rgxp_to_match(), rx);
  auto* f = make_for_loop("$i", l, r, make_empty());
  EXPECT_EQ(f->for_var_name(), "$i");
  EXPECT_EQ(f->for_start(), l);
  EXPECT_EQ(f->for_end(), r);
  EXPECT_EQ(f->for_instr()->v_instruction_type, instruction_type::EMPTY);
  EXPECT_EQ(make_warn_silent()->mode(), warning_mode::SILENT_MODE);
  EXPECT_EQ(make_warn_failed()->mode(), warning_mode::FAILED_MODE);
  EXPECT_EQ(make_warn_verbose()->mode(), warning_mode::VERBOSE_MODE);
  EXPECT_EQ(make_debug()->v_instruction_type, instruction_type::DEBUG);
}

// An accessor checks the record's kind before it answers, so reading a field the kind lacks throws
// instead of returning a meaningless value. A node built from a list access has a variable and a
// position but no name.
TEST(TesselTree, FieldOfAnotherKindIsRangeFailure) {
  auto* e = make_const_ar(5);
  EXPECT_EQ(e->val(), 5);
  EXPECT_THROW((void)e->var_name(), range_failure);
  EXPECT_THROW((void)make_str_value("a")->left(), range_failure);
  EXPECT_THROW((void)make_empty()->left(), range_failure);
  EXPECT_THROW((void)make_node_list_access("$l", e)->name(), range_failure);
}

// The records made after new_arena() are counted in prog, which has to outlive every use of tree.
TEST(TesselTree, LongProgramFreedWithoutRecursion) {
  auto prog = new_arena();
  instruction tree = make_empty();
  // The tree so far becomes the left child of the next composition, so the left spine ends up
  // 200000 compositions deep.
  for (int i = 0; i < 200000; ++i) tree = make_comp(tree, make_print(make_str_value("a")));
  // One empty statement, then three records a pass: the string value, the print and the
  // composition, 600001 in all.
  EXPECT_EQ(prog->size(), 1u + 200000u * 3u);
  reset_arena();
  prog.reset(); // a deep left spine; freeing must not recurse
  SUCCEED();
}
