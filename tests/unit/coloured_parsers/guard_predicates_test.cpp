// Guards: grouping, negations, and the atomic predicates with their
// messages, in both languages.

#include <gtest/gtest.h>

#include <vector>

#include "tests/unit/coloured_parsers/fixture.hpp"

namespace {

// One row of a table that check runs. Rows pin partial results too: a text can be reported as an
// error and still yield a guard, so expected and err are judged independently.
struct Case {
  const char* text;
  // Compared character for character, so the space that the printer leaves after a closing brace
  // belongs in the row.
  const char* expected;  // printed guard, or "none"
  // A non-empty text is only searched for, so further diagnostics may surround it, while ""
  // demands complete silence. It must never be null, because check reads its first character.
  const char* err;       // a part of what goes to standard error ("" for nothing)
};

// Parses every row in the language chosen by g (false for the plain one, true for GreatSPN). A
// mismatch doesn't stop the loop, so one run reports all failing rows.
void check(const std::vector<Case>& cases, bool g) {
  // The constructor makes this the current net, so it has to exist before the first parse and
  // outlive the last. All rows share it, and no row may depend on changes made by an earlier one.
  ParserNet n;
  // Numbers that put y before x; t1's variables for the GreatSPN language.
  n.net.variables.findByName("x")->number = 5;
  // With 2 below 5, a comparison prints y first whichever way it was written: both "x = y" and "y
  // = x" give "(y=x)". The 5 also appears in the message expected for "x = q".
  n.net.variables.findByName("y")->number = 2;
  // In GreatSPN guards a variable is looked up with the transition's name in front, so y in the
  // text means t1y. The fixture already supplies t1x.
  n.net.variables.add(Variable(6, "t1y", n.C));
  n.net.variables.add(Variable(7, "t1z", n.D));
  n.net.variables.add(Variable(8, "t1e", n.E));
  for (const Case& c : cases) {
    std::string got;
    // Printing happens inside the same full expression as the parse, so the temporary result still
    // owns the guard when shown reads the raw pointer. The string leaves through the captured
    // reference because capture returns only the two streams.
    Captured out = capture([&] { got = shown(parseGuard(c.text, "t1", g, nullptr).get(), printGuard); });
    EXPECT_EQ(got, c.expected) << c.text;
    // Tests the first character, which is the terminator for "".
    if (*c.err)
      EXPECT_NE(out.err.find(c.err), std::string::npos) << c.text << "\n" << out.err;
    else
      EXPECT_EQ(out.err, "") << c.text;
  }
}

// AND and OR group from the left with equal rank, so "x = a OR y = b AND x = y" becomes (x=a OR
// y=b) AND x=y, while NOT takes just the predicate after it. An ordering of two variables expands
// into sets: over a,b,c, "x > y" is y=a with x in b..c, or y in a..b with x=c. E has a single
// element, so "e1 < e2" is FALSE.
TEST(Guards, PlainLogicAndPredicates) {
  check(
      {
          {"true", "TRUE", ""},
          {"[FALSE]", "FALSE", ""},
          {"NOT TRUE", "FALSE", ""},
          {"a1 = b OR c1 = d AND x = y", "none", " Unknown variable named:a1"},
          {"x = a OR y = b AND x = y", "((x IN {0:a..0:a} ) OR (y IN {1:b..1:b} )) AND ((y=x))", ""},
          {"NOT x = a AND y = b", "(x IN {1:b..2:c} ) AND (y IN {1:b..1:b} )", ""},
          {"x = y", "(y=x)", ""},
          {"y = x", "(y=x)", ""},
          {"x != y", "(y<>x)", ""},
          {"x <> a", "x IN {1:b..2:c} ", ""},
          {"x < b", "x IN {0:a..0:a} ", ""},
          {"x <= b", "x IN {0:a..1:b} ", ""},
          {"x > c", "x IN {} ", ""},
          {"x >= a", "x IN {0:a..2:c} ", ""},
          {"x > y", "((y IN {0:a..0:a} ) AND (x IN {1:b..2:c} )) OR ((y IN {0:a..1:b} ) AND (x IN {2:c..2:c} ))",
           ""},
          {"x >= y",
           "((y=x)) OR (((y IN {0:a..0:a} ) AND (x IN {1:b..2:c} )) OR ((y IN {0:a..1:b} ) AND (x IN {2:c..2:c} )))",
           ""},
          {"e1 < e2", "FALSE", ""},
          {"e2 <= e1", "((e2=e1)) OR (FALSE)", ""},
          // sets in class order, each element once
          {"x IN {c, a}", "x IN {0:a, 2:c} ", ""},
          {"x IN {c, a, c}", "x IN {0:a, 2:c} ", ""},
          {"x IN {a, zz}", "x IN {-1:-1..0:a} ",
           "Element zz is not a member of classClass C is ENUMERE(id : 0){0:a,1:b,2:c}\n"
           "ouch !!! Parse Error!  Fatal, Sorry ! \n\nWhile parsing guard:x IN {a, zz}\n"},
          {"z IN D", "z IN {0:p1..4:p5} ", ""},
          {"x IN D", "x IN {0:p1..4:p5} ", ""},
          {"z IN Q", "none", "ouch !!!  Unknown Color domain named:Q\nWhile parsing guard:z IN Q\n"},
          {"x = q", "none",
           "Error parsing expression; Comparing variable Variable number 5 name \"x\" of class C to unknown q\n"},
          {"x < z", "((x IN {0:a..0:a} ) AND (z IN {1:b..2:c} )) OR ((x IN {0:a..1:b} ) AND (z IN M))",
           ". Classes of compared variables do not match!\nouch !!! Parse Error!  Fatal, Sorry ! \n"},
          {"x = y AND", "(y=x)", "ouch !!! syntax error\nWhile parsing guard:x = y AND\nouch !!! Parse Error!"},
          {"x = y z", "(y=x)", "ouch !!! syntax error\n"},
          {"x = \"y\"", "(y=x)", ""},
          {"x", "none", "ouch !!! syntax error\nWhile parsing guard:x\nouch !!! Parse Error!  Fatal, Sorry ! \n\n"},
          {"", "none", "ouch !!! syntax error\nWhile parsing guard:\n"},
          {"x =< y", "none", "syntax error"},
          {"x ++ y", "none", "syntax error"},
          {"x -- 1", "none", "syntax error"},
          {"[[TRUE]]", "none", "syntax error"},
          {"TRUE AND [x = y]", "TRUE", "syntax error"},
          {"x IN {}", "none", "syntax error"},
          {"NOT", "none", "Parse Error!"},
          {"NOT (x = y", "none", "syntax error"},
          {"d(x) = C", "none", "syntax error"},
          {"dx = a", "none", " Unknown variable named:dx"},
          {"9a", "none", "syntax error"},
          {"x = Or", "none", "syntax error"},
      },
      false);
}

// Here ! before a variable is a successor step and not a negation, and ^ is a predecessor: "!x =
// a" prints t1x++1 and "x = ^y" prints t1y--1. The d(...) predicate counts static subclasses from
// 1, so for z in D, 1 is L, 2 is M, and 0 and 3 are refused. The two languages don't overlap here:
// "x IN D" is a syntax error in this one, and d(x) in the plain one.
TEST(Guards, GreatSpnPredicates) {
  check(
      {
          {"x = y", "(t1x=t1y)", ""},
          {"!x = a", "t1x++1 IN {0:a..0:a} ", ""},
          {"! x = a", "t1x++1 IN {0:a..0:a} ", ""},
          {"x = ^y", "(t1x=t1y--1)", ""},
          {"!y = x", "(t1x=t1y++1)", ""},
          {"x != !y", "(t1x<>t1y++1)", ""},
          {"!x IN {a}", "t1x++1 IN {0:a..0:a} ", ""},
          {"!x < b", "t1x IN {0:a..0:a} ",
           " Comparison <, <= , > , >= is forbidden on ordered classe \nouch !!! FATAL PARSE ERROR\n"},
          {"x < !y", "none", "syntax error"},
          {"x = q", "none", "to unknown t1q\n"},
          {"x != q", "none", "to unknown q\n"},
          {"x < q", "none", "to unknown q\n"},
          {"w = a", "none", " Unknown variable named:w\n"},
          {"d(z) = 2", "t1z IN M", ""},
          {"D(z) = L", "t1z IN L", ""},
          {"d(z) = D", "none", "syntax error"},
          {"d(z) = 0", "none", "Guard predicate references unknown subclass number 0.\nouch !!! Fatal parse error ! \n"},
          {"d(z) = 3", "none", "unknown subclass number 3.\n"},
          {"d(x) = L", "t1x IN {0:p1..1:p2} ",
           "Variable domain predicate of guard of transition t1 has mismatch between variable type and domain "
           "mentionned\nouch !!! FATAL PARSE ERROR !\n"},
          {"d(x) = Q", "none", "Unknown class Q referenced in guard of transition t1\nouch !!! Fatal parse error ! \n"},
          {"d(!z) = 1", "t1z IN L", "Illegal predicate d(X) using successor.\nouch !!! FATAL!\n"},
          {"x = y z", "(t1x=t1y)", "ouch !!! syntax error\nWhile parsing guard:x = y z\nAround character 8\n"},
          {"x ++ y", "none", "ouch !!! syntax error\nWhile parsing guard:x ++ y\nAround character 7\n"},
          {"x IN D", "none", "syntax error"},
          {"dx = a", "none", " Unknown variable named:dx"},
      },
      true);
}

}  // namespace
