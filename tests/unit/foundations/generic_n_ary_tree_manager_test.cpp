/*
 * Checks an n-ary tree of strings whose values pair a root with a cursor on a current node. Copies
 * of a tree value share their nodes, so a change made through one shows in the others; the
 * operations prefixed "se_" work on those shared nodes, while their namesakes without the prefix
 * work on a copy. Most tests build the same six-node sample, apply an operation, and compare a
 * text image of the whole tree, the node count and the cursor. Moving above the root leaves a tree
 * without a cursor, and many cases check what each operation does then.
 */
#include <gtest/gtest.h>

#include <string>

#include "TOOL_API/generic_n_ary_tree_manager.hpp"

namespace {

// Tells this instance of the generic apart from others: the name becomes the prefix of its
// exception names, as in "TEST_TREE.INTERNAL_TREE.N_ARY_TREE_ERROR".
struct test_tree_tag {
  static constexpr const char* name = "TEST_TREE.INTERNAL_TREE";
};
using T = generic_n_ary_tree_manager<std::string, test_tree_tag>;
using tree = T::n_ary_tree;

// Pre-order image: "name(sons...)".
std::string shape(const tree& t) {
  std::string r;
  // Counts the parentheses still open. A node at depth d belongs inside d of them, so the walk
  // closes the surplus first: after a2 at depth 2 three are open, and b at depth 1 closes two,
  // giving "a2()) b(".
  int open = 0;
  T::pre_order_walk(t, [&](std::string& e, int depth, int, int, bool) {
    for (; open > depth; --open) r += ')';
    // A blank separates brothers; a first son follows its father's parenthesis directly.
    if (!r.empty() && r.back() != '(') r += ' ';
    r += e;
    r += '(';
    ++open;
  });
  // No further node comes to close the last branch, so what is still open is closed here.
  for (; open > 0; --open) r += ')';
  return r;
}

// root r with sons a, b, c; a has sons a1, a2.
tree sample() {
  tree t = T::create_n_ary_tree("r");
  for (const char* s : {"a", "b", "c"}) t = T::se_add_son_to_current_node(t, std::string(s));
  // Sons are added under the cursor, so it moves to a (sons count from 1) before a1 and a2 are
  // added.
  t = T::current_goto_son(t, 1);
  for (const char* s : {"a1", "a2"}) t = T::se_add_son_to_current_node(t, std::string(s));
  // The cursor goes back to the root, where the tests expect it.
  return T::current_goto_root(t);
}

} // namespace

TEST(NaryTree, BuildAndWalk) {
  const tree t = sample();
  EXPECT_EQ(shape(t), "r(a(a1() a2()) b() c())");
  EXPECT_EQ(T::number_of_nodes(t), 6);
  // The depth counts levels, r, a and a1 making 3, whereas the walks number the root's level 0.
  EXPECT_EQ(T::depth(t), 3);
  std::string post;
  T::post_order_walk(t, [&](std::string& e, int depth, int son, int father_sons, bool leaf) {
    post += e + ":" + std::to_string(depth) + std::to_string(son) + std::to_string(father_sons) +
            (leaf ? "L " : "N ");
  });
  // Each entry is depth, rank among the brothers, number of sons of the father, then leaf or node.
  // "a2:222L" is a leaf at depth 2, second of two sons. The root has neither rank nor father,
  // hence "000".
  EXPECT_EQ(post, "a1:212L a2:222L a:113N b:123L c:133L r:000N ");
}

TEST(NaryTree, SonArraysGrowByFive) {
  tree t = T::create_n_ary_tree("r");
  EXPECT_TRUE(t.root->son_lst.empty());
  for (int i = 1; i <= 12; ++i) {
    t = T::se_add_son_to_current_node(t, std::to_string(i));
    // The array is longer than the number of sons and grows by five when full: the sixth son takes
    // it from 5 to 10. The real number comes from current_number_of_son, 12 below for an array of
    // 15.
    const std::size_t expected = i <= 5 ? 5 : i <= 10 ? 10 : 15;
    EXPECT_EQ(t.root->son_lst.size(), expected) << i;
  }
  EXPECT_EQ(T::current_content(T::current_goto_son(t, 12)), "12");
  EXPECT_EQ(T::current_number_of_son(t), 12);
}

TEST(NaryTree, AddFirstSonAndCursorMoves) {
  tree t = T::create_n_ary_tree("r");
  t = T::se_add_son_to_current_node(t, std::string("a"));
  t = T::se_add_son_to_current_node(t, std::string("b"));
  t = T::se_add_first_son_to_current_node(t, std::string("new"));
  EXPECT_EQ(shape(t), "r(new() a() b())");
  EXPECT_THROW(T::current_goto_son(T::create_n_ary_tree("x"), 1), T::n_ary_tree_error);
  EXPECT_THROW(T::current_goto_son(t, 4), T::n_ary_tree_error);
  // Going above the root does not raise; it gives a tree without a cursor, and the next step from
  // there raises.
  const tree up = T::current_goto_father(t);
  EXPECT_FALSE(up.current);
  EXPECT_THROW(T::current_number_of_son(up), T::n_ary_tree_error);
  EXPECT_THROW(T::current_goto_father(up), T::n_ary_tree_error);

  const tree b = T::current_goto_son(t, 3);
  EXPECT_TRUE(T::is_current_a_leaf(b));
  EXPECT_TRUE(T::current_test_father(b));
  EXPECT_FALSE(T::is_current_a_root(b));
  EXPECT_TRUE(T::current_test_son(t, 99));
  *T::current_content_access(b) = "B";
  // b came from t by a cursor move and shares its nodes, so the text written through b shows in t.
  EXPECT_EQ(shape(t), "r(new() a() B())");
  EXPECT_EQ(T::current_content(T::current_goto_father(b)), "r");
}

TEST(NaryTree, EmptyTreesAndAddingFailures) {
  const tree empty = T::create_empty_n_ary_tree();
  EXPECT_TRUE(T::is_tree_empty(empty));
  // An empty tree has the same depth as a single node; is_tree_empty tells them apart.
  EXPECT_EQ(T::depth(empty), 1);
  EXPECT_EQ(T::depth(T::create_n_ary_tree("x")), 1);
  EXPECT_THROW(T::current_goto_root(empty), T::n_ary_tree_error);
  EXPECT_THROW(T::se_add_root(empty, "x"), T::n_ary_tree_error);
  EXPECT_THROW(T::se_add_son_to_current_node(empty, std::string("x")), T::n_ary_tree_error);
  const tree one = T::create_n_ary_tree("x");
  EXPECT_THROW(T::se_add_son_to_current_node(one, empty), T::n_ary_tree_error);
  EXPECT_THROW(T::se_merge_two_trees(one, empty, "m"), T::n_ary_tree_error);
  // The tree still has its root and has lost only its cursor. Adding then raises range_failure,
  // not the n_ary_tree_error raised for an empty tree.
  const tree lost = T::current_goto_father(one);
  EXPECT_THROW(T::se_add_son_to_current_node(lost, std::string("y")), range_failure);
  EXPECT_THROW(T::add_son_to_current_node(lost, std::string("y")), range_failure);
  EXPECT_THROW(T::se_add_first_son_to_current_node(lost, one), range_failure);
  EXPECT_EQ(T::n_ary_tree_error().name(), "TEST_TREE.INTERNAL_TREE.N_ARY_TREE_ERROR");
}

TEST(NaryTree, CopyingFormsLeaveArgumentsAlone) {
  const tree t = sample();
  const tree son = T::create_n_ary_tree("s");
  // The sum is made on a copy: t keeps its 6 nodes and the result has 7.
  const tree added = T::add_son_to_current_node(t, son);
  EXPECT_EQ(shape(t), "r(a(a1() a2()) b() c())");
  EXPECT_EQ(shape(added), "r(a(a1() a2()) b() c() s())");
  EXPECT_EQ(T::number_of_nodes(added), 7);
  EXPECT_EQ(T::number_of_nodes(t), 6);

  tree changed = sample();
  const tree same = T::se_add_son_to_current_node(changed, son);
  EXPECT_EQ(shape(changed), "r(a(a1() a2()) b() c() s())");  // shared nodes changed
  EXPECT_EQ(T::number_of_nodes(same), 7);

  EXPECT_EQ(shape(T::add_root(t, "top")), "top(r(a(a1() a2()) b() c()))");
  EXPECT_EQ(T::number_of_nodes(T::add_root(t, "top")), 7);
  EXPECT_EQ(shape(t), "r(a(a1() a2()) b() c())");
  // The two trees become the first and second son of a new root "m", so 6 + 1 + 1 = 8 nodes, with
  // the cursor on that root.
  const tree merged = T::merge_two_trees(t, son, "m");
  EXPECT_EQ(shape(merged), "m(r(a(a1() a2()) b() c()) s())");
  EXPECT_EQ(T::number_of_nodes(merged), 8);
  EXPECT_EQ(T::current_content(merged), "m");
}

TEST(NaryTree, SuppressSubtree) {
  const tree t = T::current_goto_son(sample(), 1);
  // Removing a takes its two sons with it, leaving 3 of 6 nodes, and the cursor moves to the
  // father.
  const tree r = T::current_suppress_sub_tree(t);
  EXPECT_EQ(shape(r), "r(b() c())");
  EXPECT_EQ(T::number_of_nodes(r), 3);
  EXPECT_EQ(T::current_content(r), "r");
  EXPECT_EQ(shape(t), "r(a(a1() a2()) b() c())");

  // With b gone, c moves into its place, so the sons stay numbered without a gap.
  const tree mid = T::se_current_suppress_sub_tree(T::current_goto_son(sample(), 2));
  EXPECT_EQ(shape(mid), "r(a(a1() a2()) c())");
  EXPECT_EQ(T::current_number_of_son(mid), 2);
  // Removing from the root leaves nothing, and the result equals the empty tree.
  EXPECT_EQ(T::se_current_suppress_sub_tree(sample()), T::empty_n_ary_tree);
  EXPECT_THROW(T::se_current_suppress_sub_tree(T::empty_n_ary_tree), T::n_ary_tree_error);
}

TEST(NaryTree, ExtractSubtree) {
  const tree t = T::current_goto_son(sample(), 1);
  const tree shared = T::se_extract_subtree(t);
  EXPECT_EQ(shape(shared), "a(a1() a2())");
  EXPECT_EQ(T::number_of_nodes(shared), 3);
  // The "se_" form returns the very node of t as its root; the other form, below, returns an equal
  // tree made of new nodes.
  EXPECT_EQ(shared.root, t.current);
  // The subtree ends at its root.
  EXPECT_TRUE(T::is_current_a_root(shared));
  EXPECT_FALSE(T::current_goto_father(shared).current);
  const tree copy = T::extract_subtree(t);
  EXPECT_NE(copy.root, t.current);
  EXPECT_TRUE(T::equal(copy, shared));
  // Without a cursor there is nothing to extract: the result is the empty tree, not an exception.
  EXPECT_EQ(T::se_extract_subtree(T::current_goto_father(sample())), T::empty_n_ary_tree);
}

TEST(NaryTree, Paths) {
  const tree t = sample();
  // A path gives the son to take at each level from the root: {1, 2} goes to a, then a2. An empty
  // path or one of zeros stays on the root. A zero mixed with other numbers is refused, as is {2,
  // 1}, since b has no sons.
  struct Case { T::path_tree path; bool valid; const char* reached; };
  const Case cases[] = {
      {{}, true, "r"},       {{0}, true, "r"},      {{0, 0}, true, "r"}, {{1}, true, "a"},
      {{1, 2}, true, "a2"},  {{3}, true, "c"},      {{4}, false, ""},    {{1, 0}, false, ""},
      {{0, 1}, false, ""},   {{1, 3}, false, ""},   {{2, 1}, false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(T::is_valid(t, c.path), c.valid) << ::testing::PrintToString(c.path);
    if (c.valid) {
      EXPECT_EQ(T::current_content(T::se_set_current(t, c.path)), c.reached);
      EXPECT_EQ(T::current_content(T::set_current(t, c.path)), c.reached);
    } else {
      EXPECT_THROW(T::se_set_current(t, c.path), T::path_tree_error);
    }
  }
  // On an empty tree the error is about the tree, not the path, and no path is valid there, not
  // even {}.
  EXPECT_THROW(T::se_set_current(T::empty_n_ary_tree, {1}), T::n_ary_tree_error);
  EXPECT_FALSE(T::is_valid(T::empty_n_ary_tree, {}));
  EXPECT_TRUE(T::is_empty(T::empty_tree));
  EXPECT_TRUE(T::is_empty({0, 0}));
  // {} leads to the root just as {0} does, yet is_empty answers true for the zeros and false for
  // it.
  EXPECT_FALSE(T::is_empty({}));
  EXPECT_FALSE(T::is_empty({0, 1}));
}

TEST(NaryTree, EqualityAndDuplicate) {
  EXPECT_TRUE(T::equal(T::empty_n_ary_tree, T::empty_n_ary_tree));
  EXPECT_FALSE(T::equal(T::create_n_ary_tree("a"), T::create_n_ary_tree("b")));
  EXPECT_FALSE(T::equal(T::create_n_ary_tree("a"), T::empty_n_ary_tree));
  EXPECT_TRUE(T::equal(sample(), sample()));
  const tree other = T::se_add_son_to_current_node(sample(), std::string("d"));
  EXPECT_FALSE(T::equal(sample(), other));

  // The copy's cursor must stand on its own node at the same place, here a2, and not on the node
  // of the source.
  const tree at_leaf = T::se_set_current(sample(), {1, 2});
  const tree copy = T::duplicate_tree(at_leaf);
  EXPECT_EQ(T::current_content(copy), "a2");
  EXPECT_NE(copy.current, at_leaf.current);
  // The copy keeps the length of the son array, five places for three sons.
  EXPECT_EQ(copy.root->son_lst.size(), 5u);
  // A source without a cursor gives a copy whose cursor is on the root.
  EXPECT_EQ(T::current_content(T::duplicate_tree(T::current_goto_father(sample()))), "r");
  EXPECT_EQ(T::duplicate_tree(T::empty_n_ary_tree), T::empty_n_ary_tree);

  tree gone = sample();
  T::destroy_n_ary_tree(gone);
  EXPECT_EQ(gone, T::empty_n_ary_tree);
}

TEST(NaryTree, DeepChainsReleaseWithoutRecursion) {
  tree t = T::create_n_ary_tree("0");
  for (int i = 0; i < 200000; ++i) {
    t = T::se_add_son_to_current_node(t, std::string("n"));
    // Going down after each addition makes a chain of 200001 nodes; otherwise they would all be
    // sons of the root.
    t = T::current_goto_son(t, 1);
  }
  EXPECT_EQ(T::number_of_nodes(t), 200001);
  // A release that called itself once per level would need 200001 nested calls here and could
  // exhaust the stack.
  T::destroy_n_ary_tree(t);
}
