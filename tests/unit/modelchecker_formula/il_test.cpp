// Interval-logic formulas and their reader within one process: the reader
// recovers after every kind of failure, nodes are shared, atoms are checked.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/front/il/il_formula.hpp"
#include "modelchecker/front/il/il_parse.hpp"
#include "tests/unit/support/zevrin_text.hpp"

namespace il = zevrin::il;
using il::ILFormula;

namespace {

TEST(ILReader, RecoversAfterEachFailure) {
  // Each faulty text is followed by a good one parsed in the same process:
  // the scanner is back in its main state and the line count restarts.
  const char* faulty[][2] = {
      {"\"open", "EOF in string (line: 1)"},
      {"x == 1 /* open\n", "EOF in comment (line: 2)"},
      {"\"ab\ncd\" == 1", "unterminated string (line: 1)"},
      {"\"\" == 1", "empty string (line: 1)"},
      {"x ==\n\n 4294967296", "number out of range: 4294967296 (line: 3)"},
      {"x ==\n y", "syntax error (near `y') on the line 2\n"},
      {"x == 1 )", "syntax error (near `)') on the line 1\n"},
  };
  for (auto& c : faulty) {
    // Whatever the failing parse prints is captured and dropped, so only the exception's message
    // is compared.
    testing::internal::CaptureStdout();
    EXPECT_EQ(msgOf([&] { il::parseILStr(c[0]); }), c[1]) << c[0];
    testing::internal::GetCapturedStdout();
    // The good text must also print back unchanged, with the quotes around a name that holds a
    // space.
    EXPECT_EQ(str(il::parseILStr("a == 1 && \"b c\" \\in [0, 2)")), "a == 1 && \"b c\" \\in [0, 2)");
    // Two line breaks come before the bad character, so a count restarted at 1 gives 3, while one
    // carried over from an earlier text would give more.
    EXPECT_EQ(msgOf([] { il::parseILStr("\n\n)"); }), "syntax error (near `)') on the line 3\n");
  }
}

TEST(ILReader, FailedParseThrowsParseExc) {
  EXPECT_THROW(il::parseILStr("x =="), zevrin::exc::ParseExc);
  EXPECT_THROW(il::parseILStr("\"x"), zevrin::exc::ParseExc);
  EXPECT_EQ(msgOf([] { il::parseILFile("/nonexistent/f.il"); }), "Could not open the file /nonexistent/f.il");
}

TEST(ILFormula, EqualFormulasAreOneNode) {
  ILFormula a = ILFormula::createVarVal(ILFormula::VAR_EQ, "x", 3);
  EXPECT_EQ(a, il::parseILStr("x == 3"));
  EXPECT_NE(a, ILFormula::createVarIn("x", 3, 4));
  // The intervals are half-open, so x == 3 and x in [3, 4) mean the same. They are still two nodes
  // until normalize turns the first into the second.
  EXPECT_EQ(il::normalize(a), ILFormula::createVarIn("x", 3, 4));
  ILFormula b = ILFormula::createVarVal(ILFormula::VAR_EQ, "y", 3);
  EXPECT_EQ(ILFormula::createBinary(ILFormula::OR, a, b), ILFormula::createBinary(ILFormula::OR, b, a));
  EXPECT_NE(ILFormula::createBinary(ILFormula::IMPL, a, b), ILFormula::createBinary(ILFormula::IMPL, b, a));
  // neg strips an outer negation instead of adding another, so the result is the node a itself.
  EXPECT_EQ(il::neg(ILFormula::createNeg(a)), a);
}

TEST(ILFormula, AtomIntegrity) {
  auto check = [](const ILFormula& f) { return msgOf([&] { f.getRep()->checkIntegrity(); }); };
  ILFormula ok = ILFormula::createVarVal(ILFormula::VAR_GE, "x", 4294967294u);
  // One value apart decides: 4294967294 is the largest an atom may compare with. As the upper end
  // of an interval 4294967295 is accepted, as the last check of this test shows.
  ILFormula big = ILFormula::createVarVal(ILFormula::VAR_GE, "x", 4294967295u);
  ILFormula noName = ILFormula::createVarIn("", 0, 3);
  EXPECT_EQ(check(ok), "");
  EXPECT_EQ(check(big), "value too large");
  EXPECT_EQ(check(noName), "empty name");
  // The AND node has no fault of its own; the check goes down into its operands.
  EXPECT_EQ(check(ILFormula::createBinary(ILFormula::AND, ok, noName)), "empty name");
  EXPECT_EQ(check(ILFormula::createVarIn("x", 5, 4294967295u)), "");
}

TEST(ILFormula, LabelOrder) {
  // The values are picked so that the keys disagree: eq3 has the larger value and the later name
  // than ne1, yet comes first by kind, and in35 has the later name than in36, yet comes first by
  // its second value.
  il::ILLabel eq3(ILFormula::VAR_EQ, "b", 3, 0), eq3a(ILFormula::VAR_EQ, "a", 3, 0), ne1(ILFormula::VAR_NE, "a", 1, 0),
      in35(ILFormula::VAR_IN, "z", 3, 5), in36(ILFormula::VAR_IN, "a", 3, 6);
  EXPECT_FALSE(eq3.checkLess(eq3));
  EXPECT_TRUE(eq3a.checkLess(eq3));
  EXPECT_TRUE(eq3.checkLess(ne1));  // kind first
  EXPECT_TRUE(in35.checkLess(in36));  // then the second value, before the name
  EXPECT_FALSE(il::ILLabel(ILFormula::VAR_EQ, "b", 3, 0).checkLess(eq3));
}

struct Refuse : zevrin::formula::NamesChecker {
  bool checkName(const std::string& n) override { return n != "r"; }
};

TEST(ILFormula, NamesCheckListsEveryRefusal) {
  ILFormula r = il::parseILStr("r == 1");
  ILFormula twice = ILFormula::createBinary(ILFormula::AND, r, r);  // one shared node, two places
  Refuse checker;
  testing::internal::CaptureStderr();
  // The node is shared, but the walk reports a refused name at each place it occurs, so r is
  // listed twice.
  EXPECT_FALSE(twice.checkNames(checker));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unknown names:\nr\nr\n");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(il::parseILStr("p == 1 -> true").checkNames(checker));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
