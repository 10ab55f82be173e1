// Colour functions, markings and colour definitions through their entry
// points, and what the scanners share: one text per parse, long texts,
// echoed characters.

#include <gtest/gtest.h>

#include <vector>

#include "classes/pn_net.hpp"
#include "tests/unit/coloured_parsers/fixture.hpp"

namespace {

// Holds pointers, not copies, so the strings behind them must outlive the case. The tables of
// reports leave expected empty because their checks look at the error text instead.
struct Case {
  const char* domain;
  const char* text;
  const char* expected;  // printed result, or "none"
};

// A regular expression matching the text itself.
std::string literal(const std::string& text) {
  std::string r;
  for (char ch : text) {
    // The exit checks treat their message as a regular expression, and messages such as "(black &
    // white)" hold characters that are special there. Each such character gets a backslash: "S?"
    // becomes "S\?".
    if (std::string("\\^$.|?*+()[]{}").find(ch) != std::string::npos) r += '\\';
    r += ch;
  }
  return r;
}

// Tables name domains as text so that they can be built before any net exists; the exit tests
// create their net later, inside the checked statement.
Domain* byName(ParserNet& n, const std::string& name) { return n.net.domains.findByName(name); }

// Parses one case and gives its printed form, or "none" when the parse returns no result. g picks
// the GreatSPN grammar, which names variables after the arc's transition; the plain grammar takes
// names as they are. The result lives until the text has been made.
std::string func(ParserNet& n, const Case& c, bool g) {
  auto f = parseColourFunction(c.text, byName(n, c.domain), g, n.arc, nullptr);
  return shown(f.get(), printCFunc);
}

// Does for markings what func does for valuations; no arc is passed, so no transition takes part.
std::string mark(ParserNet& n, const Case& c, bool g) {
  auto m = parseMarking(c.text, byName(n, c.domain), g, nullptr);
  return shown(m.get(), printMarking);
}

TEST(ColourFunctions, PlainAccepted) {
  ParserNet n;
  // An empty text or a missing term counts as the constant 1, so "<a>+" gives "<a>+1". Subtraction
  // is stored as a coefficient: "-<b>" becomes "-1*<b>". A trailing "--" on a variable prints as
  // an offset of -1, "all" is read in either case, and quotes around the text are dropped.
  const std::vector<Case> cases = {
      {"C", "", "1"},
      {"C", "2", "2"},
      {"C", "+", "1+1"},
      {"C", "<a>+", "<a>+1"},
      {"C", "*<x>", "<x>"},
      {"C", "<a>-<b>-<c>", "<a>+-1*<b>+-1*<c>"},
      {"C", "<C.all>", "<{0:a..2:c}.ALL>"},
      {"C", "<C . All>", "<{0:a..2:c}.ALL>"},
      {"D", "<L.ALL>", "<{0:p1..1:p2}.ALL>"},
      {"CD", "<x,z-->", "<x,z--1>"},
      {"CD", "\"<b, \tp5>\"", "<b,p5>"},
      {"CD", "12*<c,D.all>", "12*<c,{0:p1..4:p5}.ALL>"},
      {"C", "<x>\n+\n<y>", "<x>+<y>"},
  };
  for (const Case& c : cases) EXPECT_EQ(func(n, c, false), c.expected) << c.text;
}

TEST(ColourFunctions, PlainReportsEndTheRun) {
  // Some expected texts run two reports together, as in "Unknown class Qouch !!!", because the
  // first one ends without a line break.
  const std::vector<std::pair<Case, const char*>> cases = {
      {{"C", "x", ""}, "ouch !!! syntax error\nWhile parsing color function:x\nAround character 2\n"},
      {{"C", "2 3", ""}, "syntax error"},
      {{"C", "<x,>", ""}, "syntax error"},
      {{"C", "<ALL>", ""}, "syntax error"},
      {{"C", "<a.b>", ""}, "syntax error"},
      {{"C", "<zz>", ""}, "Unknown variable or bad variable domain while parsing color function \n"},
      {{"C", "<z>", ""}, "Unknown variable or bad variable domain"},
      {{"C", "<Q.all>", ""}, "Unknown class Qouch !!! Unknown variable or bad variable domain"},
      {{"C", "<D.all>", ""}, "Domain of token incompatible with placeouch !!! Unknown variable"},
      {{"CD", "<a>", ""}, "Expected more elements in color function  tuple, tuple does not correspond"},
      {{"null", "<a>", ""}, "Domain of place is given as uncolored, but colored tokens are used in color function"},
      {{"C", "<a,b>", ""}, "ouch !!! syntax error\nWhile parsing color function:<a,b>\nAround character 6\n"},
  };
  // EXPECT_EXIT runs its statement in a child process, so the exit with status 1 does not stop the
  // tests, and the net is built and lost there. The pattern may match anywhere in the error
  // output, which lets the short "syntax error" entries do.
  for (const auto& [c, message] : cases)
    EXPECT_EXIT(
        {
          ParserNet n;
          func(n, c, false);
        },
        testing::ExitedWithCode(1), literal(message))
        << c.text;
}

TEST(ColourFunctions, GreatSpn) {
  ParserNet n;
  // Variables take the arc's transition as prefix, so x is read as t1x, while class elements such
  // as a keep their name. S stands for a whole class, and a bare "2S" over CD yields one tuple
  // with an ALL for each class. An unusable text gives "none" here, where the plain grammar ends
  // the run; the empty text, which is 1 there, is one of these.
  const std::vector<Case> cases = {
      {"C", "<x>", "<t1x>"},
      {"C", "2<a>+<b>-<c>", "2*<a>+<b>+-1*<c>"},
      {"C", "2*<a>", "2*<a>"},
      {"C", "3", "3"},
      {"C", "S", "<{0:a..2:c}.ALL>"},
      {"CD", "2S", "2*<{0:a..2:c}.ALL,{0:p1..4:p5}.ALL>"},
      {"CD", "<S,S L>", "<{0:a..2:c}.ALL,{0:p1..1:p2}.ALL>"},
      {"C", "<3!x>", "<t1x++3>"},
      {"C", "<!x>", "<t1x++1>"},
      {"CD", "<a>", "<a>"},  // short tuple: reported, kept
      {"C", "", "none"},
      {"C", "[x]", "none"},
      {"C", "<x", "none"},
      {"C", "<a,b>", "none"},
      {"null", "<a>", "none"},
      {"C", "<S Q>", "none"},
      {"C", "<_a>", "<a>"},
  };
  for (const Case& c : cases) {
    std::string got;
    // The capture keeps the reports of the bad cases out of the test log. The result is declared
    // outside it so that the comparison runs once the streams are back.
    capture([&] { got = func(n, c, true); });
    EXPECT_EQ(got, c.expected) << c.text;
  }
}

TEST(ColourFunctions, GreatSpnVariablesPerTransition) {
  ParserNet n;
  Place* p = n.net.places.findById(0);
  // This arc leaves the same place but belongs to t2, so the name w leads to t2w instead of t1w.
  Arc second(1, p, n.t2, 1, "1", -1, false, false);
  const std::size_t before = n.net.variables.variables.size();
  auto f = parseColourFunction("<w>", n.dc, true, n.arc, nullptr);
  ASSERT_NE(f, nullptr);
  Variable* t1w = n.net.variables.findByName("t1w");
  ASSERT_NE(t1w, nullptr);
  // A new variable's number is the count of variables before it was added, so t1w gets that count
  // and t2w the next value.
  EXPECT_EQ(t1w->number, static_cast<int>(before));
  EXPECT_EQ(t1w->colourClass, n.C);
  // Another transition makes its own; the same one reuses it.
  parseColourFunction("<w>", n.dc, true, &second, nullptr);
  ASSERT_NE(n.net.variables.findByName("t2w"), nullptr);
  EXPECT_EQ(n.net.variables.findByName("t2w")->number, static_cast<int>(before) + 1);
  parseColourFunction("<w>", n.dc, true, n.arc, nullptr);
  // Three parses of "<w>" add two variables, because the third finds t1w already there.
  EXPECT_EQ(n.net.variables.variables.size(), before + 2);
  // Used with another class: reported, used all the same.
  std::unique_ptr<CFunc> h;
  // The first parse gave t1w class C, and here w stands in the second position of the tuple, which
  // wants another class. The clash is reported and the tuple is still returned.
  Captured c = capture([&] { h = parseColourFunction("<a,w>", n.dcd, true, n.arc, nullptr); });
  EXPECT_EQ(shown(h.get(), printCFunc), "<a,t1w>");
  EXPECT_NE(c.err.find("ouch !!! Variable : w is used in incompatible types while parsing transition t1.\n"),
            std::string::npos);
}

TEST(ColourFunctions, GreatSpnSMinusEndsTheRun) {
  // This ends the process even in the GreatSPN grammar, where the other bad texts tested give a
  // null result.
  EXPECT_EXIT(
      {
        ParserNet n;
        parseColourFunction("<S - x>", n.dc, true, n.arc, nullptr);
      },
      testing::ExitedWithCode(1),
      literal("Sorry, S - x predicate are not yet supported by this tool. \n"
                         " Error is severity FATAL, could not recover, sorry.\n"));
}

TEST(Markings, PlainAccepted) {
  ParserNet n;
  // A bare integer is a count of uncoloured tokens and needs the null domain. Tokens are separated
  // by commas and keep the order in which they were written.
  const std::vector<Case> cases = {
      {"null", "3", "3"},
      {"C", "<a>,<b>", "<a>, <b>"},
      {"CD", "2*<a,p2>", "2*<a,p2>"},
      {"C", "<C.ALL>", "<{0:a..2:c}.ALL>"},
      {"C", "<c>, 2*<a>, <b>", "<c>, 2*<a>, <b>"},
      {"C", "<D.all>", "<{0:p1..4:p5}.ALL>"},  // no fit test
  };
  for (const Case& c : cases) EXPECT_EQ(mark(n, c, false), c.expected) << c.text;
}

TEST(Markings, PlainReportsEndTheRun) {
  const std::vector<std::pair<Case, const char*>> cases = {
      {{"C", "3", ""},
       "ouch !!! Marking given as integer value but domain of place is not null (black & white);\n"
       "While parsing marking:3\n"},
      {{"C", "", ""}, "ouch !!! syntax error\nWhile parsing marking:\n"},
      {{"C", "<a>+<b>", ""}, "syntax error"},
      {{"null", "<a>", ""}, "Domain of place is given as uncolored, but colored tokens are used in marking definition."},
      {{"CD", "<a>", ""}, "Expected more elements in marking tuple, mark does not correspond to domain"},
      {{"C", "<zz>", ""}, "Element is not a part of current classouch !!! syntax error"},
      {{"C", "<Q.all>", ""}, "syntax error"},
  };
  for (const auto& [c, message] : cases)
    EXPECT_EXIT(
        {
          ParserNet n;
          mark(n, c, false);
        },
        testing::ExitedWithCode(1), literal(message))
        << c.text;
}

TEST(Markings, GreatSpn) {
  ParserNet n;
  // This grammar joins tokens with + and -, yet they print separated by commas, with a subtracted
  // token as coefficient -1. "S M" prints as the single element p3. An unknown element or a bare
  // integer over a coloured domain gives "none" and the run goes on.
  const std::vector<Case> cases = {
      {"C", "S", "<{0:a..2:c}.ALL>"},
      {"CD", "3S", "3*<{0:a..2:c}.ALL,{0:p1..4:p5}.ALL>"},
      {"C", "<a>+<b>-<c>", "<a>, <b>, -1*<c>"},
      {"CD", "<S,S M>", "<{0:a..2:c}.ALL,p3>"},
      {"C", "2*<a>", "2*<a>"},
      {"CD", "<a>", "<a>"},
      {"C", "", "none"},
      {"C", "3", "none"},
      {"C", "<zz>", "none"},
      {"C", "<S 1>", "none"},
      {"null", "<a>", "none"},
      {"C", "<a,b>", "none"},
  };
  for (const Case& c : cases) {
    std::string got;
    capture([&] { got = mark(n, c, true); });
    EXPECT_EQ(got, c.expected) << c.text;
  }
}

TEST(EntryPoints, NoEarlierResultAfterAFailedParse) {
  ParserNet n;
  // Each failing parse follows a successful one of the same kind, so a result left over from the
  // earlier call would show up as non-null. An ASSERT that fails in here leaves just the lambda,
  // not the test.
  capture([&] {
    ASSERT_NE(parseColourFunction("<a>", n.dc, true, n.arc, nullptr), nullptr);
    EXPECT_EQ(parseColourFunction("<a", n.dc, true, n.arc, nullptr), nullptr);
    ASSERT_NE(parseMarking("<a>", n.dc, true, nullptr), nullptr);
    EXPECT_EQ(parseMarking("", n.dc, true, nullptr), nullptr);
    ASSERT_NE(parseGuard("TRUE", "t1", true, nullptr), nullptr);
    EXPECT_EQ(parseGuard("x ++ y", "t1", true, nullptr), nullptr);
    ASSERT_NE(parseGuard("TRUE", "", false, nullptr), nullptr);
    EXPECT_EQ(parseGuard("[x = y", "", false, nullptr), nullptr);
  });
  // The setters keep what they had.
  capture([&] {
    Place* p = n.net.places.findById(0);
    ASSERT_NE(p->setMarking("<b>", false), nullptr);
    // The failed call returns null and the place still holds the "<b>" of the call before; a
    // marking is replaced only by one that parsed.
    EXPECT_EQ(p->setMarking("<b", true), nullptr);
    EXPECT_EQ(p->marking->toVexa(), "<b>");
    n.t1->setGuard("x = y", false);
    // The outcome of this broken guard is seen through the transition, which must still show the
    // guard set just before.
    n.t1->setGuard("x = ", false);
    EXPECT_EQ(n.t1->guard->toText(), "[(x=y)]");
  });
}

TEST(EntryPoints, EachParseUsesItsOwnContext) {
  ParserNet n;
  // Domains of two places in a row.
  EXPECT_EQ(shown(parseMarking("<a>", n.dc, false, nullptr).get(), printMarking), "<a>");
  // p4 is not an element of the class used in the parse before, so this succeeds only if the
  // domain is taken afresh for each call.
  EXPECT_EQ(shown(parseMarking("<p4>", n.dd, false, nullptr).get(), printMarking), "<p4>");
  // A g guard reads its own transition's variables.
  n.net.variables.add(Variable(6, "t2x", n.C));
  // The guard parser gets the transition's name rather than an arc and builds the prefix from it:
  // "x = y" for t2 needs both t2x and t2y, and for t1 it needs t1x and t1y.
  n.net.variables.add(Variable(7, "t2y", n.C));
  n.net.variables.add(Variable(8, "t1y", n.C));
  EXPECT_EQ(shown(parseGuard("x = y", "t2", true, nullptr).get(), printGuard), "(t2x=t2y)");
  EXPECT_EQ(shown(parseGuard("x = y", "t1", true, nullptr).get(), printGuard), "(t1x=t1y)");
  // A net given to an entry point becomes the current one.
  PNet other;
  // This net has a class but no variables, so "x = y", which parses in n.net, gives nothing here.
  other.classes.add(PNClass(0, ENUMERE, "C"));
  EXPECT_EQ(shown(parseGuard("x = y", "", false, &other).get(), printGuard), "none");
  // Passing &other made it the current net. It is destroyed before n because it was declared
  // later, so the pointer has to be set back while other still exists.
  setCurrentNet(&n.net);
}

TEST(Scanners, OneTextPerParseAndLongTexts) {
  ParserNet n;
  capture([&] {
    // After an abandoned parse, the rest of its text is never read again.
    EXPECT_EQ(parseColourFunction("<a <b> + <c> + <x>", n.dc, true, n.arc, nullptr), nullptr);
    // The abandoned text above still had "<b> + <c> + <x>" ahead when it failed. Had any of that
    // been left in the scanner, this parse would give more than "<b>".
    EXPECT_EQ(shown(parseColourFunction("<b>", n.dc, true, n.arc, nullptr).get(), printCFunc), "<b>");
  });
  // A text of several read blocks is one text.
  std::string text = "<a>";
  // The text comes to 3 + 3000 * 4 = 12,003 characters and 3,001 terms; a scanner that stopped at
  // the end of one block would yield fewer terms.
  for (int i = 0; i < 3000; ++i) text += "+<b>";
  auto f = parseColourFunction(text, n.dc, false, n.arc, nullptr);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->terms.size(), 3001u);
  // A token longer than the buffer makes it grow.
  const std::string name(40000, 'q');
  // The variable has to exist under the full name of 40,000 characters, because the plain grammar
  // looks names up and ends the run on an unknown one. Comparing the whole name below would show a
  // token cut short.
  n.net.variables.add(Variable(9, name, n.C));
  auto g = parseColourFunction("<" + name + ">", n.dc, false, n.arc, nullptr);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->terms.front().tuple.front().vars.front().first->name, name);
}

TEST(Scanners, StrayCharactersAreEchoed) {
  ParserNet n;
  Captured c = capture([&] {
    EXPECT_EQ(shown(parseColourFunction("<x#>", n.dc, false, n.arc, nullptr).get(), printCFunc), "<x>");
    EXPECT_EQ(shown(parseGuard("x = y & TRUE", "", false, nullptr).get(), printGuard), "(x=y)");
    EXPECT_EQ(shown(parseMarking("2*<a>", n.dc, true, nullptr).get(), printMarking), "2*<a>");
  });
  // One stray character comes from each parse, in the order of the calls. The * of the GreatSPN
  // marking is echoed too, although the 2 before it still counts as coefficient.
  EXPECT_EQ(c.out, "#&*");
}

TEST(Parsers, StackOverflowIsReported) {
  ParserNet n;
  // Each open parenthesis waits on the parser stack for its partner, so 12,000 of them pass the
  // limit of 10,000 states, while the 5,000 below stay under it.
  const std::string deep = std::string(12000, '(') + "TRUE" + std::string(12000, ')');
  Captured c = capture([&] { EXPECT_EQ(parseGuard(deep, "t1", true, nullptr), nullptr); });
  // rfind with start position 0 can match only at the beginning, so this tests a prefix. The
  // report quotes the long guard, hence the cut to 80 characters in the failure message.
  EXPECT_EQ(c.err.rfind("ouch !!! parser stack overflow\nWhile parsing guard:", 0), 0u) << c.err.substr(0, 80);
  // Below the limit the stack grows.
  const std::string fine = std::string(5000, '(') + "TRUE" + std::string(5000, ')');
  EXPECT_EQ(shown(parseGuard(fine, "t1", true, nullptr).get(), printGuard), "TRUE");
}

// Lists as long as the input: a sum of 12,000 terms and a set of 12,000
// names (past what a stack of 10,000 states holds when each pending item
// keeps its states), in both grammars where they exist.
TEST(Parsers, LongListsParse) {
  ParserNet n;
  const int count = 12000;
  std::string sum = "<a>";
  std::string want = "<a>";
  // Input and expected text grow together: odd steps subtract <b>, even ones add <c>. A count of 4
  // would give "<a>-<b>+<c>-<b>" and expect "<a>+-1*<b>+<c>+-1*<b>", so equal terms are not
  // merged.
  for (int i = 1; i < count; ++i) {
    sum += i % 2 ? "-<b>" : "+<c>";
    want += i % 2 ? "+-1*<b>" : "+<c>";
  }
  for (bool g : {false, true}) {
    const Case c{"C", sum.c_str(), want.c_str()};
    EXPECT_EQ(func(n, c, g), want) << (g ? "second grammar" : "first grammar");
  }
  std::string set = "x IN {a";
  // The names alternate between a and b, and the repeats collapse: the whole list prints as the
  // one range 0:a..1:b.
  for (int i = 1; i < count; ++i) set += i % 2 ? ", b" : ", a";
  set += "}";
  EXPECT_EQ(shown(parseGuard(set, "", false, nullptr).get(), printGuard), "x IN {0:a..1:b} ");
  EXPECT_EQ(shown(parseGuard(set, "t1", true, nullptr).get(), printGuard), "t1x IN {0:a..1:b} ");
}

TEST(ColourDefinitions, UnionsSubclassesAndRanges) {
  ParserNet n;
  PNClasses& classes = n.net.classes;
  // Defines or redefines a class in the current net and returns its printed form, or "none" if the
  // text is refused. The calls below build on each other, since the classes stay in the net
  // between them.
  auto def = [&](const char* name, const char* text) {
    return shown(parseColourDefinition(text, name, nullptr), printPNClass);
  };
  EXPECT_EQ(def("K1", "{a,b}"), "Class K1 is STATIC(of parent 0x0)(id : -1){0:a,1:b}");
  const std::size_t count = classes.size();
  // K2 is not defined yet, so the union creates it as an empty static class under K; that is why
  // two classes are added, K and K2.
  EXPECT_EQ(def("K", "u K1,K2"), "Class K is ENUMERE of subclasses : K1,K2  ;(id : -1){0:a,1:b}");
  EXPECT_EQ(classes.size(), count + 2);
  EXPECT_FALSE(classes.findByName("K")->ordered);
  EXPECT_EQ(classes.findByName("K2")->kind, STATIC);
  EXPECT_EQ(classes.findByName("K2")->parent, classes.findByName("K"));
  // Defining K2 now fills the class made by the union. Its elements are numbered after those K
  // already has, a and b, so x is 2 and y is 3, and K itself gains them, as the next check shows.
  EXPECT_EQ(def("K2", "{x,y}"), "Class K2 is STATIC(of parent K)(id : -1){2:x,3:y}");
  EXPECT_EQ(shown(classes.findByName("K"), printPNClass),
            "Class K is ENUMERE of subclasses : K1,K2  ;(id : -1){0:a,1:b,2:x,3:y}");
  def("O", "o'K9");
  EXPECT_TRUE(classes.findByName("O")->ordered);
  // Redefining the same class without the o drops the order set by the line before.
  def("O", "u K9");
  EXPECT_FALSE(classes.findByName("O")->ordered);
  // The numbers of the range are joined to the prefix, giving c1 to c3, while the element
  // positions start at 0.
  EXPECT_EQ(def("R", "c{1-3}"), "Class R is STATIC(of parent 0x0)(id : -1){0:c1,1:c2,2:c3}");
  EXPECT_EQ(classes.findByName("R")->prefix, "c");

  // A reversed range and a repeated element are reported but still yield a class: R2 is empty and
  // Dup keeps both copies of a. The three malformed texts after them yield none.
  Captured c = capture([&] {
    EXPECT_EQ(def("R2", "c{3-1}"), "Class R2 is STATIC(of parent 0x0)(id : -1){}");
    EXPECT_EQ(def("Dup", "{a,b,a}"), "Class Dup is STATIC(of parent 0x0)(id : -1){0:a,1:b,2:a}");
    EXPECT_EQ(def("T", "{a.,\tb}"), "Class T is STATIC(of parent 0x0)(id : -1){0:a,1:b}");
    EXPECT_EQ(def("B1", "a"), "none");
    EXPECT_EQ(def("B2", "o {a}"), "none");
    EXPECT_EQ(def("B3", "oA"), "none");
  });
  // The dot and the tab of "{a.,\tb}" are echoed and skipped; spaces, as in "o {a}", are not
  // echoed.
  EXPECT_EQ(c.out, ".\t");
  // The capture holds the reports of six definitions, so each expected one is searched for instead
  // of compared with the whole.
  EXPECT_NE(c.err.find("Min bound is superior to max bound in enumerated declaration of static subclass R2\n"
                       "ouch !!! \nWhile parsing color definition:\nc{3-1}\nAround character 7\n"),
            std::string::npos);
  EXPECT_NE(c.err.find("Same element ::a:: is present more than once in declaration static subclass  Dup\n"),
            std::string::npos);
}

}  // namespace
