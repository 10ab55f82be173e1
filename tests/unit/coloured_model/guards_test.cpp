// Guard trees: construction, printing, negation, simplification and the
// rewritings behind class refinement.

#include <gtest/gtest.h>

#include "tests/unit/coloured_model/helpers.hpp"

namespace {

// Builds small guard trees by hand over one class {a,b,c,d} and compares the exact text, blanks
// included, that each operation leaves behind. The fixture owns the class and the variables x and
// y, and the guards refer to them through raw pointers, so the fixture must outlive every guard
// made from it. Many operations rewrite the tree in place, so a test calls the operation first and
// then reads the same tree back. Declaring a subclass changes how later memberships print, which
// makes the point where a test adds one part of its expectations.
struct G {
  PNClasses classes;
  Variables variables;
  PNClass* C;
  Variable* x;
  Variable* y;
  G() {
    C = classes.add(enumClass(0, "C", {"a", "b", "c", "d"}));
    x = variables.add(Variable(0, "x", C));
    y = variables.add(Variable(1, "y", C));
  }
  GuardPtr in(Variable* v, const std::string& letters, int offset = 0) {
    return std::make_shared<Guard>(v, els(*C, letters), offset);
  }
  GuardPtr eq(Variable* a, Variable* b, int oa = 0, int ob = 0) { return std::make_shared<Guard>(a, "=", b, oa, ob); }
  static GuardPtr op(const char* o, GuardPtr a, GuardPtr b = nullptr) { return std::make_shared<Guard>(o, a, b); }
  static GuardPtr head(GuardPtr child) {
    GuardPtr h = std::make_shared<Guard>("TRUE", nullptr, nullptr);
    h->kind = 'h';
    h->left = std::move(child);
    return h;
  }
  static std::string gspn(Guard& g) {
    return text([&](std::ostream& os) { g.writeGreatSpn(os); });
  }
};

// The prefix and suffix forms differ between the two writers: x++1 becomes 1!x and y--2 becomes
// 2^y. Consecutive elements print as a range, {0:a..2:c}, while a set with a gap prints as a list,
// {0:a, 2:c}.
TEST(Guards, PrintedForms) {
  G g;
  // Low = {a,b} has to exist before the cases print, or "ab" would come out as a range and not as
  // "x IN Low".
  subclass(g.classes, 1, "Low", g.C, "ab");
  struct Case {
    GuardPtr guard;
    const char* text;
    const char* gspn;
  } cases[] = {
      {G::op("TRUE", nullptr), "TRUE", "TRUE"},
      {g.eq(g.x, g.y, 1, -2), "(x++1=y--2)", "(1!x=2^y)"},
      {std::make_shared<Guard>(g.x, "<>", g.y, 0, 0), "(x<>y)", "(x<>y)"},
      {g.in(g.x, "ab"), "x IN Low", "d(x)=Low"},
      {g.in(g.x, "ab", 1), "x++1 IN Low", "d(1!x)=Low"},
      {g.in(g.x, "abc"), "x IN {0:a..2:c} ", "d(x)={a,b,c} "},
      {g.in(g.y, "ac", -1), "y--1 IN {0:a, 2:c} ", "d(1^y)={a,c} "},
      {G::op("OR", g.in(g.x, "ab", 1), g.in(g.y, "ac")), "(x++1 IN Low) OR (y IN {0:a, 2:c} )",
       "(d(1!x)=Low) or (d(y)={a,c} )"},
      {G::op("AND", G::op("FALSE", nullptr), g.eq(g.x, g.y)), "(FALSE) AND ((x=y))", "(FALSE) and ((x=y))"},
      {G::op("NOT", g.eq(g.x, g.y)), "NOT ((x=y))", "! ((x=y))"},
  };
  for (Case& k : cases) {
    EXPECT_EQ(k.guard->toText(), k.text);
    EXPECT_EQ(text([&](std::ostream& os) { printGuard(os, *k.guard); }), k.text);
    EXPECT_EQ(G::gspn(*k.guard), k.gspn);
  }
  // A membership built from a single element prints as a range that starts and ends at that
  // element.
  Element b = g.C->elements[1];
  EXPECT_EQ(Guard(g.x, &b, 0).toText(), "x IN {1:b..1:b} ");
  // The cast names the constructor taking an element pointer. With a null element the node is a
  // bare variable, kind 'v', and not a membership.
  EXPECT_EQ(Guard(g.x, static_cast<Element*>(nullptr), 2).kind, 'v');

  // A head is rewritten with the subclasses before it is written.
  GuardPtr h = G::head(g.in(g.x, "abc"));
  // {a,b,c} splits into Low = {a,b} and the rest {c}, which matches no subclass and so stays in
  // braces.
  EXPECT_EQ(G::gspn(*h), "0   1.0 1.0   [(d(x)=Low) or (d(x)={c} )]\n");
  EXPECT_EQ(G::gspn(*G::head(G::op("TRUE", nullptr))), "0\n");
}

TEST(Guards, ConstructorsWithHeadsAndNullOperands) {
  G g;
  // A head given as an operand does not stay inside the tree: the new AND ends up under one head,
  // hence the single outer pair of brackets. The same holds below when the head is the right
  // operand.
  GuardPtr both = G::op("AND", G::head(G::op("TRUE", nullptr)), g.eq(g.x, g.y));
  EXPECT_EQ(both->toText(), "[(TRUE) AND ((x=y))]");
  // A head without a child adds nothing, so the other operand is left alone and no AND appears.
  GuardPtr empty = G::op("AND", G::head(nullptr), g.eq(g.x, g.y));
  EXPECT_EQ(empty->toText(), "[(x=y)]");
  GuardPtr two = G::op("AND", g.in(g.x, "a"), G::head(g.in(g.y, "b")));
  EXPECT_EQ(two->toText(), "[(x IN {0:a..0:a} ) AND (y IN {1:b..1:b} )]");

  // Null operands are reported on stderr and do not throw. One capture spans the three calls, so
  // the expected string also fixes their order.
  testing::internal::CaptureStderr();
  G::op("OR", nullptr, g.in(g.x, "a"));
  G::op("AND", g.in(g.x, "a"), nullptr);
  G::op("NOT", nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "OR operation with NULL son \n AND operation with NULL son \n NOT operation with NULL son \n ");

  // The head constructor hands its text to the parser.
  PNet net;
  net.variables.add(Variable(0, "x", g.C));
  net.variables.add(Variable(1, "y", g.C));
  Transition t(0, 1, "T", 0);
  // A transition has a guard as soon as it is constructed: a head over TRUE.
  EXPECT_EQ(t.guard->toText(), "[TRUE]");
}

// No NOT survives the rewriting. An equality turns into <>, a membership into its complement in
// the class (NOT {a,b} gives {c,d}), and TRUE into FALSE. NOT over AND becomes OR with both
// operands negated: NOT (x IN {a} AND NOT y IN {b}) gives x IN {b,c,d} OR y IN {b}.
TEST(Guards, NegationPushedDown) {
  G g;
  struct Case {
    GuardPtr guard;
    const char* out;
  } cases[] = {
      {G::op("NOT", g.eq(g.x, g.y)), "[(x<>y)]"},
      {G::op("NOT", g.in(g.x, "ab")), "[x IN {2:c..3:d} ]"},
      {G::op("NOT", G::op("AND", g.in(g.x, "a"), G::op("NOT", g.in(g.y, "b")))),
       "[(x IN {1:b..3:d} ) OR (y IN {1:b..1:b} )]"},
      {G::op("NOT", G::op("NOT", g.eq(g.x, g.y))), "[(x=y)]"},
      {G::op("OR", G::op("NOT", G::op("TRUE", nullptr)), G::op("NOT", G::op("NOT", G::op("NOT", g.eq(g.x, g.y))))),
       "[(FALSE) OR ((x<>y))]"},
  };
  for (Case& k : cases) {
    // The call is made on a head, so that a NOT at the very top of a case can be rewritten too and
    // the result read back through the same head.
    GuardPtr h = G::head(k.guard);
    h->pushDownNegations();
    EXPECT_EQ(h->toText(), k.out);
  }
}

TEST(Guards, EqualityRestrictionAndSimplification) {
  G g;
  // The operands are separate objects, so equality is by value: variable, offset and element set
  // all count, as the next two lines show.
  EXPECT_TRUE(*g.in(g.x, "ab") == *g.in(g.x, "ab"));
  EXPECT_FALSE(*g.in(g.x, "ab") == *g.in(g.x, "ab", 1));
  EXPECT_FALSE(*g.in(g.x, "ab") == *g.in(g.y, "ab"));
  EXPECT_TRUE(*g.eq(g.x, g.y) == *g.eq(g.x, g.y));
  // The capture only swallows the message printed for the NOT without a son; its text is dropped.
  testing::internal::CaptureStderr();
  // Comparing a present child with a missing one must give false without following the null
  // pointer.
  EXPECT_FALSE(*G::op("NOT", g.eq(g.x, g.y)) == *G::op("NOT", nullptr));
  testing::internal::GetCapturedStderr();

  // Used below next to a copy of itself, so that OR sees two equal subtrees that are different
  // objects.
  GuardPtr c1 = G::op("AND", g.in(g.x, "a"), g.eq(g.x, g.y));
  struct Case {
    GuardPtr guard;
    const char* out;
  } cases[] = {
      {G::op("AND", g.in(g.x, "ab"), g.in(g.x, "cd")), "FALSE"},
      {G::op("AND", g.in(g.x, "ab"), g.in(g.x, "ab")), "x IN {0:a..1:b} "},
      {G::op("OR", c1, std::make_shared<Guard>(*c1)), "(x IN {0:a..0:a} ) AND ((x=y))"},
      // A repeated operand becomes FALSE inside the new chain, which is not
      // folded again.
      {G::op("OR", g.in(g.x, "a"), G::op("OR", g.in(g.y, "b"), g.in(g.x, "a"))),
       "(x IN {0:a..0:a} ) OR ((y IN {1:b..1:b} ) OR (FALSE))"},
      {G::op("OR", g.in(g.x, "a"), G::op("OR", g.in(g.y, "b"), g.in(g.y, "c"))),
       "(x IN {0:a..0:a} ) OR ((y IN {1:b..1:b} ) OR (y IN {2:c..2:c} ))"},
      {G::op("OR", G::op("FALSE", nullptr), g.in(g.y, "b")), "y IN {1:b..1:b} "},
      {G::op("AND", G::op("TRUE", nullptr), g.eq(g.x, g.y)), "(x=y)"},
      {G::op("OR", g.eq(g.x, g.y), G::op("TRUE", nullptr)), "TRUE"},
  };
  // Two memberships of one variable under AND are intersected: {a,b} with {c,d} is empty and gives
  // FALSE, {a,b} with itself stays. The result is read from the returned guard.
  for (Case& k : cases) EXPECT_EQ(k.guard->simplify()->toText(), k.out);

  // Restricting by m means assuming x IN {a}. The free function only replaces the operand by TRUE
  // and leaves the OR standing; the member function also folds the tree, so the same guard ends as
  // TRUE.
  GuardPtr m = g.in(g.x, "a");
  EXPECT_EQ(restrictGuard(G::op("OR", g.in(g.x, "a"), g.in(g.y, "b")), m.get())->toText(),
            "(TRUE) OR (y IN {1:b..1:b} )");
  EXPECT_EQ(G::op("OR", g.in(g.x, "a"), g.in(g.y, "b"))->restrictBy(*m)->toText(), "TRUE");
  // Under x IN {a}, the operand x IN {b} cannot hold, so the whole AND folds to FALSE.
  EXPECT_EQ(G::op("AND", g.in(g.x, "b"), g.in(g.y, "b"))->restrictBy(*m)->toText(), "FALSE");
  GuardPtr keep = g.eq(g.x, g.y);
  // Compares pointers: this equality restricted by itself comes back as the very same node, not as
  // TRUE.
  EXPECT_EQ(restrictGuard(keep, keep.get()), keep);
  EXPECT_EQ(restrictGuard(nullptr, m.get()), nullptr);
  // The second set is given as d, b. The union still comes out in index order with b once, and as
  // a list because c is missing between b and d.
  EXPECT_EQ(g.in(g.x, "ab")->unionMembership(*g.in(g.x, "db"))->toText(), "x IN {0:a, 1:b, 3:d} ");
}

TEST(Guards, RewriteWithPartitions) {
  G g;
  // Turns words into a partition, one block per word: {"a", "bc", "d"} gives {a}, {b,c}, {d}.
  auto blocks = [&](std::initializer_list<const char*> l) {
    ElementSets p;
    for (const char* s : l) p.push_back(els(*g.C, s));
    return p;
  };
  GuardPtr m = g.in(g.x, "abc");
  // {a,b,c} is the union of the first two blocks, so the membership becomes an OR of those two;
  // block {d} does not take part.
  m->RewritePredWithPart(blocks({"a", "bc", "d"}));
  EXPECT_EQ(m->toText(), "(x IN {0:a..0:a} ) OR (x IN {1:b..2:c} )");

  GuardPtr n = g.in(g.x, "abc", 2);
  testing::internal::CaptureStderr();
  // Block {c,d} only partly overlaps {a,b,c}, so c is left over after {a,b} is taken. The leftover
  // is reported on stderr but kept as a membership of its own, and both parts keep the offset 2.
  n->RewritePredWithPart(blocks({"ab", "cd"}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "argument list:{\n[0:a..1:b]\n[2:c..3:d]\n}\nset:[2:c..2:c]\nPROBLEM in Guard::RewritePredWithPart \n");
  EXPECT_EQ(n->toText(), "(x++2 IN {0:a..1:b} ) OR (x++2 IN {2:c..2:c} )");

  GuardPtr same = g.in(g.x, "bc");
  // The set equals one block, so the node stays a single membership and no OR is made.
  same->RewritePredWithPart(blocks({"a", "bc"}));
  EXPECT_EQ(same->toText(), "x IN {1:b..2:c} ");

  // All memberships of each variable in blocks of their own partition.
  GuardPtr h = G::head(G::op("OR", g.in(g.x, "abc"), G::op("AND", g.in(g.x, "bc"), g.in(g.y, "d"))));
  // The sets of x, {a,b,c} and {b,c}, cut the class into {a}, {b,c} and the rest, so only the
  // first membership is split.
  h->refineAllMemberships();
  EXPECT_EQ(h->toText(), "[((x IN {0:a..0:a} ) OR (x IN {1:b..2:c} )) OR ((x IN {1:b..2:c} ) AND (y IN {3:d..3:d} ))]");

  std::list<Guard*> found;
  h->findMemberships(*g.x, found);
  // Three, because the split above turned the two memberships of x into {a}, {b,c} and {b,c}; the
  // one of y is not counted.
  EXPECT_EQ(found.size(), 3u);
  EXPECT_EQ(h->membershipVariables().size(), 2u);
  EXPECT_TRUE(h->mentions(g.y));
  // An equality between x and y does not count as a mention of x; the positive case above rests on
  // a membership.
  EXPECT_FALSE(g.eq(g.x, g.y)->mentions(g.x));
  EXPECT_FALSE(g.C->ordered);
  // The step in y++1 is what marks the class as ordered, and the mark is set on the shared class,
  // not on the guard.
  G::head(g.eq(g.x, g.y, 0, 1))->markSuccessorClasses();
  EXPECT_TRUE(g.C->ordered);

  // With the static subclasses: memberships print by subclass name.
  subclass(g.classes, 1, "Low", g.C, "ab");
  subclass(g.classes, 2, "High", g.C, "cd");
  GuardPtr s = G::head(G::op("OR", g.in(g.x, "abcd"), g.in(g.y, "cd")));
  // {a,b,c,d} is covered by Low and High together and becomes two memberships; {c,d} is High
  // alone.
  s->rewriteWithSubclasses();
  EXPECT_EQ(s->toText(), "[(x IN Low) OR ((x IN High) OR (y IN High))]");
}

TEST(Guards, ElementSetsOfAVariable) {
  G g;
  // The sets group the elements of v that the guard's memberships treat alike. For x in the first
  // case a and c both go with y IN {b}, so they merge into {a,c}, and b and d form the rest.
  struct Case {
    GuardPtr guard;
    Variable* v;
    const char* sets;
    const char* after;
  } cases[] = {
      {G::op("OR", G::op("AND", g.in(g.x, "a"), g.in(g.y, "b")), G::op("AND", g.in(g.x, "c"), g.in(g.y, "b"))), g.x,
       "{a,c} {b,d}", "[(x IN {0:a, 2:c} ) AND (y IN {1:b..1:b} )]"},
      {G::op("OR", g.in(g.x, "a"), g.in(g.x, "b")), g.x, "{a,b} {c,d}", "[x IN {0:a..1:b} ]"},
      {G::op("TRUE", nullptr), g.x, "{a,b,c,d}", "[TRUE]"},
      // The membership of y moves to the left of its conjunction.
      {G::op("AND", g.in(g.x, "ab"), g.in(g.y, "c")), g.y, "{c} {a,b,d}",
       "[(y IN {2:c..2:c} ) AND (x IN {0:a..1:b} )]"},
      // A membership under an OR under an AND is lifted out.
      {G::op("AND", G::op("OR", g.in(g.x, "a"), g.in(g.y, "b")), g.in(g.y, "c")), g.x, "{a} {b,c,d}",
       "[(x IN {0:a..0:a} ) AND (y IN {2:c..2:c} )]"},
      {G::op("AND", g.eq(g.x, g.y), G::op("AND", g.in(g.x, "ab"), g.in(g.y, "a"))), g.x, "{a,b} {c,d}",
       "[(x IN {0:a..1:b} ) AND ((y IN {0:a..0:a} ) AND ((x=y)))]"},
  };
  for (Case& k : cases) {
    GuardPtr h = G::head(k.guard);
    // This must come before the text check, because computing the sets also rewrites the tree
    // under the head.
    EXPECT_EQ(names(h->elementSetsOf(*k.v)), k.sets) << k.after;
    EXPECT_EQ(h->toText(), k.after);
  }
}

TEST(Guards, LiftingThroughTwoOrLevels) {
  G g;
  // AND (x = y, OR (OR (x IN {a}, y IN {b}), y IN {c})): the membership of x
  // sits three levels down; two lifts put it under the top OR.
  GuardPtr t = G::op("AND", g.eq(g.x, g.y), G::op("OR", G::op("OR", g.in(g.x, "a"), g.in(g.y, "b")), g.in(g.y, "c")));
  auto path = findDeepMembership(t, g.x, 0);
  ASSERT_TRUE(path.has_value());
  // Counted from the AND at 0: outer OR 1, inner OR 2, membership 3. The three ancestors are those
  // operators.
  EXPECT_EQ(path->depth, 3);
  EXPECT_EQ(path->ancestors.size(), 3u);
  // Sibling 0 is the operand right beside the membership found, so the list starts at the deepest
  // level.
  EXPECT_EQ(path->siblings[0]->toText(), "y IN {1:b..1:b} ");
  // The head takes t itself and not a copy, so the path had to be checked before the rewriting
  // below.
  GuardPtr h = G::head(t);
  EXPECT_EQ(names(h->elementSetsOf(*g.x)), "{a} {b,c,d}");
  // The equality is distributed over both branches, and the two memberships of y, {b} and {c},
  // merge into {b,c}.
  EXPECT_EQ(h->toText(), "[((x IN {0:a..0:a} ) AND ((x=y))) OR ((y IN {1:b..2:c} ) AND ((x=y)))]");
  EXPECT_FALSE(findDeepMembership(h, g.x, 0).has_value());

  std::vector<GuardPtr> ops;
  GuardPtr shared = g.in(g.y, "a");
  collectOrOperands(G::op("OR", shared, G::op("OR", g.in(g.x, "b"), shared)), ops);
  // The shared node hangs under both OR levels but is collected once, next to x IN {b}.
  EXPECT_EQ(ops.size(), 2u);
}

}  // namespace
