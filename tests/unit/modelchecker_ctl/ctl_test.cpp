// CTL formulas: the store's identities, negation, the forward-operator test,
// the integrity check; the reader's list on success and failure; the
// checker's report, its verdict over several initial markings and its
// handling of operators it does not evaluate.
#include <gtest/gtest.h>

#include <fstream>
#include <list>
#include <sstream>

#include <unistd.h>

#include "modelchecker/front/ctl/ctl_checker.hpp"
#include "modelchecker/front/ctl/ctl_formula.hpp"
#include "modelchecker/front/ctl_il/ctl_il_parse.hpp"
#include "modelchecker/front/il/il_dd.hpp"
#include "modelchecker/front/options/dd_analysis.hpp"
#include "tests/unit/modelchecker_reach/run.hpp"

using namespace zevrin;
using il::ILFormula;
using F = ctl::CTLFormula<ILFormula>;

namespace {

// Builds the atom "place == v", the building block for most formulas below.
F atom(const char* place, std::uint32_t v) {
  return F::create(ILFormula::createVarVal(ILFormula::VAR_EQ, place, v));
}
std::string text(const F& f) {
  std::ostringstream s;
  s << f;
  return s.str();
}

TEST(CtlFormula, StoreIdentities) {
  const F a = atom("p", 1), b = atom("q", 2);
  EXPECT_EQ(a, atom("p", 1));  // equal atoms, one atomic node
  EXPECT_NE(a, b);
  // Operands of symmetric operators may be swapped and still give the same formula; for IMPL and
  // EU the sides have different meanings and must stay apart.
  EXPECT_EQ(F::create(F::AND, a, b), F::create(F::AND, b, a));
  EXPECT_EQ(F::create(F::EQUIV, a, b), F::create(F::EQUIV, b, a));
  EXPECT_NE(F::create(F::IMPL, a, b), F::create(F::IMPL, b, a));
  EXPECT_NE(F::create(F::EU, a, b), F::create(F::EU, b, a));
  // The constant true is stored as an atomic formula, so both ways of making it meet in one node.
  EXPECT_EQ(F::create(true), F::create(ILFormula::createConst(ILFormula::TRUE)));
}

TEST(CtlFormula, Negation) {
  const F a = atom("p", 1);
  const F ex = F::create(F::EX, a);
  // Negating a NOT removes it instead of stacking a second one.
  EXPECT_EQ(ctl::neg(ctl::neg(ex)), ex);
  EXPECT_EQ(ctl::neg(ex).getKind(), F::NOT);
  EXPECT_EQ(ctl::neg(F::create(true)), F::create(false));
  // The negation of an atom moves inside the atom: the kind stays ATOMIC and the text shows the
  // atom's own "!", where a CTL-level NOT prints "~".
  EXPECT_EQ(ctl::neg(a).getKind(), F::ATOMIC);
  EXPECT_EQ(text(ctl::neg(a)), "! (p == 1)");
}

TEST(CtlFormula, ForwardOperators) {
  const F p = atom("p", 1), q = atom("q", 1);
  // The search covers the whole tree: EY is found beneath EX, and in the next line EH as the right
  // operand of AND.
  EXPECT_TRUE(ctl::hasFwdOp(F::create(F::EX, F::create(F::EY, p))));
  EXPECT_TRUE(ctl::hasFwdOp(F::create(F::AND, p, F::create(F::EH, q))));
  EXPECT_TRUE(ctl::hasFwdOp(F::create(F::FWD_G, p, q)));
  EXPECT_FALSE(ctl::hasFwdOp(F::create(F::AU, p, q)));
  EXPECT_FALSE(ctl::hasFwdOp(F::create(F::ER, p, q)));
  // ER is no forward operator, yet the checker does not evaluate it.
  EXPECT_FALSE(ctl::isCheckable(ctl::normalize(F::create(F::ER, p, q))));
  EXPECT_TRUE(ctl::isCheckable(ctl::normalize(F::create(F::AR, p, q))));
}

TEST(CtlFormula, IntegrityOfAtomicLabels) {
  const F a = atom("p", 1);
  EXPECT_NO_THROW(a.getRep()->checkIntegrity());
  // Building the node straight in the store gives an ATOMIC label with no atom behind it, which
  // the check must refuse.
  const formula::FormulaRep* bare = F::storage().create(new ctl::CTLLabel<ILFormula>(F::ATOMIC), nullptr, nullptr);
  try {
    bare->checkIntegrity();
    FAIL() << "no exception";
  } catch (const exc::Exc& e) {
    EXPECT_EQ(e.getMsg(), "no atomic formula?");
  }
  // The atom's own faults come through.
  const F emptyName = F::create(ILFormula::createVarVal(ILFormula::VAR_EQ, "", 1));
  EXPECT_THROW(emptyName.getRep()->checkIntegrity(), exc::Exc);
}

TEST(CtlReader, ListInFileOrderOrEmpty) {
  std::list<F> l;
  ctl_il::parseManyCTLStr("p == 1; EX (q == 2); AG (r == 3);", l);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(text(l.front()), "p == 1");
  EXPECT_EQ(text(l.back()), "AG (r == 3)");
  // EX needs parentheses around its operand here, so the third formula fails. The two good ones
  // before it are not kept, nor are the three from the earlier call.
  EXPECT_THROW(ctl_il::parseManyCTLStr("p == 1; q == 2; EX r == 3;", l), exc::ParseExc);
  EXPECT_TRUE(l.empty());
  // Only the first formula is returned, even when more follow.
  EXPECT_EQ(text(ctl_il::parseCTLStr("EF (p == 1); q == 2;")), "EF (p == 1)");
  // A parse after a failed one starts afresh, also after a scanner error.
  EXPECT_THROW(ctl_il::parseCTLStr("\"open"), exc::ParseExc);
  EXPECT_EQ(text(ctl_il::parseCTLStr("x == 0;")), "x == 0");

  // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
  // pointer to a literal.
  char dir[] = "/tmp/zevrin-ctlr-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string file = std::string(dir) + "/f.ctl";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // reader opens the file.
  std::ofstream(file) << "// first\nEX (p == 1);\n/* a\n */ q == 2;\n";
  // A leftover entry that the reader must drop: the list then holds the file's 2 formulas, not 3.
  l.push_back(atom("z", 9));
  EXPECT_EQ(ctl_il::parseCTLFile(file.c_str(), l), 0);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(text(l.back()), "q == 2");
  std::ofstream(file) << "p == 1;\n\n q == ;\n";
  try {
    ctl_il::parseCTLFile(file.c_str(), l);
    FAIL() << "no exception";
  } catch (const exc::ParseExc& e) {
    EXPECT_EQ(e.getMsg(), "syntax error (near `;') on the line 3\n");
  }
  EXPECT_TRUE(l.empty());
  // With the file gone the next call fails on opening, which is reported as a plain Exc carrying
  // the path.
  std::remove(file.c_str());
  try {
    ctl_il::parseCTLFile(file.c_str(), l);
    FAIL() << "no exception";
  } catch (const exc::Exc& e) {
    EXPECT_EQ(e.getMsg(), "Could not open the file " + file);
  }
  rmdir(dir);
}

// The cycle p1 -> p2 -> p1 with a checker over it.
struct CycleRun {
  std::string dir, file;
  std::unique_ptr<testrun::NetCase> run;
  // Empty until the constructor stores the reachable set, which needs the net loaded first.
  idd::Idd rs{idd::Idd::ZERO};
  CycleRun() {
    char d[] = "/tmp/zevrin-ctlc-XXXXXX";
    dir = mkdtemp(d);
    file = dir + "/cycle.apnn";
    std::ofstream(file) << "\\beginnet{c}\n\\place{p1}{\\name{p1} \\init{1}}\n\\place{p2}{\\name{p2}}\n"
                           "\\transition{t0}{\\name{t0}}\n\\transition{t1}{\\name{t1}}\n"
                           "\\arc{a}{\\from{p1} \\to{t0} \\weight{1}}\n\\arc{b}{\\from{t0} \\to{p2} \\weight{1}}\n"
                           "\\arc{c}{\\from{p2} \\to{t1} \\weight{1}}\n\\arc{d}{\\from{t1} \\to{p1} \\weight{1}}\n"
                           "\\endnet\n";
    run = std::make_unique<testrun::NetCase>(file, 1, 1, testrun::BFS);
    // The single token moves around the cycle, so exactly two markings are reachable: one with it
    // on p1, one with it on p2.
    rs = run->algo->fwdReach(run->m0());
  }
  ~CycleRun() {
    // The net case goes before its file, and the file before the directory, since rmdir removes
    // only an empty one.
    run.reset();
    std::remove(file.c_str());
    rmdir(dir.c_str());
  }
};

// Times in the report are replaced by <t>.
std::string masked(std::string s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t j = s.find("mc time: ", i);
    if (j == std::string::npos) {
      // No time is left to mask, so the rest of the text is copied unchanged.
      out += s.substr(i);
      break;
    }
    out += s.substr(i, j - i) + "mc time: <t>";
    // Continues at the line break, which is kept. If there is none, find returns npos, which is
    // past the size and ends the loop.
    i = s.find('\n', j);
  }
  return out;
}

TEST(CtlChecker, VerdictOverTwoInitialMarkings) {
  CycleRun c;
  // Both markings initial: p2 == 1 holds in one of them only, p1 == 2 in none.
  std::ostringstream out;
  // The reachable set is passed twice, as the initial markings and as the state space, so both
  // markings are initial.
  ctl::CtlModelChecker<testrun::Itf, ILFormula> checker(c.rs, c.rs, *c.run->algo, out);
  checker.check(std::list<F>{atom("p2", 1), atom("p1", 2)});
  // One initial marking where the formula holds is enough for TRUE. The normalized form writes an
  // equality as a half-open interval: p2 == 1 becomes [1, 2).
  EXPECT_EQ(masked(out.str()),
            "checking: p2 == 1\nnormalized: p2 \\in [1, 2)\n\n-> the formula is TRUE\nmc time: <t>\n\n"
            "checking: p1 == 2\nnormalized: p1 \\in [2, 3)\n\n"
            "-> the formula is FALSE\nmc time: <t>\n\n");
}

TEST(CtlChecker, UnsupportedOperatorsAreSkippedThenReported) {
  CycleRun c;
  std::ostringstream out;
  ctl::CtlModelChecker<testrun::Itf, ILFormula> checker(c.run->m0(), c.rs, *c.run->algo, out);
  const F p = atom("p1", 1), q = atom("p2", 1);
  testing::internal::CaptureStderr();
  try {
    // The first has the unsupported operator at the root, the second hides it under NOT, and the
    // third can be checked. It comes last to show that skipping does not stop the run.
    checker.check(std::list<F>{F::create(F::ER, p, q), F::create(F::NOT, F::create(F::EY, p)), F::create(F::EX, q)});
    FAIL() << "no exception";
  } catch (const exc::Exc& e) {
    // The exception comes only after the whole list is done, so the report below already holds all
    // three entries.
    EXPECT_EQ(e.getMsg(), "formulas with operators which are not supported yet were not checked");
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "this formula contains operators which are not supported yet\n"
            "this formula contains operators which are not supported yet\n");
  // The skipped formulas still print their text and a time but no verdict. The third is TRUE
  // because t0 moves the token from p1 to p2 in one step.
  EXPECT_EQ(masked(out.str()),
            "checking: E [p1 == 1 R p2 == 1]\nnormalized: E [p1 \\in [1, 2) R p2 \\in [1, 2)]\n\nmc time: <t>\n\n"
            "checking: ~ (EY (p1 == 1))\nnormalized: ~ (EY (p1 \\in [1, 2)))\n\nmc time: <t>\n\n"
            "checking: EX (p2 == 1)\nnormalized: EX (p2 \\in [1, 2))\n\n.-> the formula is TRUE\nmc time: <t>\n\n");
}

TEST(CtlChecker, NamesCheck) {
  CycleRun c;
  using Checker = ctl::CtlModelChecker<testrun::Itf, ILFormula>;
  std::ostringstream out;
  EXPECT_TRUE(Checker::namesCheck_(F::create(F::EU, F::create(true), atom("p2", 1)), out));
  testing::internal::CaptureStderr();
  // The unknown name sits below EX, so the check must descend the tree. It lists only zz, not the
  // valid p1, and writes to stderr while out stays empty.
  EXPECT_FALSE(Checker::namesCheck_(F::create(F::AND, atom("p1", 1), F::create(F::EX, atom("zz", 1))), out));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unknown names:\nzz\n");
  EXPECT_EQ(out.str(), "");
}

// The largest token count of a set: a bound, or "\\infty" with "oo" per
// unbounded place in the file.
TEST(Analyses, MaxValues) {
  CycleRun c;
  options::DDMaxAnalysis<testrun::Itf> max("max-val", "Max-vals", "file to write maximal numbers");
  options::OptionsRegistry reg;
  reg.registerOption(&max);
  const std::string file = c.dir + "/m.txt";
  // Kept in named strings because argv needs writable characters that live until the parse is
  // over.
  std::string arg = "--Max-vals=" + file, prog = "prog";
  // Ends with a null pointer, as the argv of main does; the count passed to parse leaves it out.
  char* argv[] = {prog.data(), arg.data(), nullptr};
  std::ostringstream ignored;
  reg.parse(2, argv, ignored);
  // Opens the file anew on each call, so it sees what the latest analysis wrote.
  auto slurp = [&] {
    std::ifstream in(file);
    std::stringstream b;
    b << in.rdbuf();
    return b.str();
  };
  std::ostringstream out;
  max.analyze(c.run->m0(), c.rs, *c.run->algo, out);
  EXPECT_EQ(out.str(), "-> maximal tokens value: 1\n\n");
  EXPECT_EQ(slurp(), "p1 1\np2 1\n");
  // Clears the first report so that the second is compared alone.
  out.str("");
  // The full set puts no limit on either place, so there is no largest count to print.
  max.analyze(c.run->m0(), testrun::Cfg::fullSet(), *c.run->algo, out);
  EXPECT_EQ(out.str(), "-> maximal tokens value: \\infty\n\n");
  // The second analysis replaces the file's content rather than adding to it.
  EXPECT_EQ(slurp(), "p1 oo\np2 oo\n");
  // The file lies in the directory of c, whose destructor can remove that directory only once it
  // is empty.
  std::remove(file.c_str());
}

}  // namespace
