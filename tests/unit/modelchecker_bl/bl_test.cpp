// Boolean-logic formulas in their store, the names check, the readers'
// recovery after errors, and atoms as ZBDDs.
#include <gtest/gtest.h>

#include <list>
#include <set>
#include <sstream>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/dd/dddict.hpp"
#include "modelchecker/zbdd/bl_parse.hpp"
#include "modelchecker/zbdd/ctl_bl_parse.hpp"
#include "modelchecker/zbdd/zbdd_bl.hpp"

using namespace zevrin;
using bl::BLFormula;

namespace {

std::string str(const BLFormula& f) {
  std::ostringstream os;
  os << f;
  return os.str();
}

// Accepts exactly the names it was built with. checkNames asks it about the variables of a
// formula.
class Known : public formula::NamesChecker {
 public:
  explicit Known(std::set<std::string> n) : names_(std::move(n)) {}
  bool checkName(const std::string& n) override { return names_.count(n) != 0; }

 private:
  std::set<std::string> names_;
};

TEST(BlStore, CommutativeKindsShareNodesOthersDoNot) {
  BLFormula x = BLFormula::createVar("x"), y = BLFormula::createVar("y");
  // For these kinds the operand order must not matter, so both orders give equal formulas. An
  // implication has a direction, so swapping its operands has to give a different one.
  for (auto k : {BLFormula::AND, BLFormula::OR, BLFormula::EQUIV})
    EXPECT_TRUE(BLFormula::createBinary(k, x, y) == BLFormula::createBinary(k, y, x)) << k;
  for (auto k : {BLFormula::IMPL, BLFormula::RIMPL})
    EXPECT_FALSE(BLFormula::createBinary(k, x, y) == BLFormula::createBinary(k, y, x)) << k;
  EXPECT_TRUE(BLFormula::createVar("x") == x);
  EXPECT_FALSE(BLFormula::createVar("xx") == x);
  // A negation prints its operand in brackets, and a name holding a blank is printed in quotes so
  // that it still reads as one name.
  EXPECT_EQ(str(BLFormula::createBinary(BLFormula::IMPL, x, BLFormula::createNeg(y))), "(x -> ! (y))");
  EXPECT_EQ(str(BLFormula::createVar("a b")), "\"a b\"");
}

TEST(BlStore, EmptyNameFailsTheIntegrityCheck) {
  try {
    bl::BLLabel(BLFormula::VAR, "").checkIntegrity();
    ADD_FAILURE() << "no exception";
  } catch (const exc::Exc& e) {
    EXPECT_EQ(e.getMsg(), "empty name");
  }
  // The same string passes on a TRUE label, so the name check depends on the label's kind.
  EXPECT_NO_THROW(bl::BLLabel(BLFormula::TRUE, "").checkIntegrity());
}

TEST(BlStore, CheckNamesListsRefusedNamesInPreOrderWithRepeats) {
  // With a and b known, u is refused in both places where it stands and v once, which makes three
  // lines.
  BLFormula f = bl::parseBLStr("(u || a) && ! (b -> u) && v");
  Known k({"a", "b"});
  // Capturing has to begin before the check, since the refused names go to stderr and not into the
  // result.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(f.checkNames(k));
  const std::string err = testing::internal::GetCapturedStderr();
  // The heading with its newline is 15 characters long, so the names start at offset 15.
  EXPECT_EQ(err.substr(0, 15), "Unknown names:\n");
  // A multiset keeps repeats, so u must be listed twice. The order of the lines plays no part in
  // the comparison.
  std::multiset<std::string> listed;
  std::istringstream in(err.substr(15));
  for (std::string l; std::getline(in, l);) listed.insert(l);
  EXPECT_EQ(listed, (std::multiset<std::string>{"u", "u", "v"}));
  Known all({"a", "b", "u", "v"});
  testing::internal::CaptureStderr();
  EXPECT_TRUE(f.checkNames(all));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(BlReaders, NextParseStartsAfreshAfterErrors) {
  // These inputs break off in different reader states: after several lines with a bracket open,
  // inside a quoted name, inside a comment, and at a missing operator. None of that may leak into
  // the next parse.
  const char* bad[] = {"a &&\n\n(", "\"ab", "/* x", "a b"};
  for (const char* t : bad) {
    EXPECT_THROW(bl::parseBLStr(t), exc::ParseExc) << t;
    EXPECT_EQ(str(bl::parseBLStr("p || q")), "(p || q)") << "after " << t;
  }
  std::list<ctl_bl::CTLFormula> l;
  // The list starts with one formula, so the check after the failure shows that this entry is gone
  // too, along with p and q, which were read before the error.
  l.push_back(ctl_bl::parseCTLStr("p;"));
  EXPECT_THROW(ctl_bl::parseManyCTLStr("p; q; EX q;", l), exc::ParseExc);
  EXPECT_TRUE(l.empty());
  EXPECT_THROW(ctl_bl::parseManyCTLStr("p; \"q", l), exc::ParseExc);
  ctl_bl::parseManyCTLStr("p;\nq;", l);
  EXPECT_EQ(l.size(), 2u);
}

class BlDD : public testing::Test {
 protected:
  void SetUp() override {
    for (std::uint32_t v = 0; v < 3; ++v) dict_.setName(v, names_[v]);
    // The dictionary is passed by address, so it needs its names first and must outlive the
    // diagrams. As a member it still exists when TearDown calls done().
    zbdd::Zbdd::init(&dict_, zbdd::ZbddInit{100000, 12, 10, 10, 10, 10});
  }
  void TearDown() override { zbdd::Zbdd::done(); }
  // Parsed formulas are normalized before makeDD sees them, so every count and comparison below
  // covers the whole path from text to diagram.
  zbdd::Zbdd dd(const char* t) { return bl::makeDD(bl::normalize(bl::parseBLStr(t))); }
  std::string count(const char* t) { return zbdd::getStateNr(dd(t)).toString(); }

  const char* names_[3] = {"p", "q", "r"};
  dd::BasicDictionary dict_{3};
};

TEST_F(BlDD, AtomsAsSetsOfMarkings) {
  // Three variables give 2 * 2 * 2 = 8 markings. Fixing p leaves 4, and fixing both p and q leaves
  // 2. An implication excludes only the 2 markings where it fails, hence 6.
  EXPECT_EQ(count("true"), "8");
  EXPECT_EQ(count("false"), "0");
  EXPECT_EQ(count("p && ! p"), "0");
  EXPECT_EQ(count("p"), "4");
  EXPECT_EQ(count("! p && q"), "2");
  EXPECT_EQ(count("p -> q"), "6");
  EXPECT_EQ(count("p <- q"), "6");
  EXPECT_EQ(count("p <-> q"), "4");
  EXPECT_TRUE(zbdd::equal(dd("p || ! p"), dd("true")));
  // The complement is taken within the 8 markings: p && q holds in 2 of them and its negation in
  // the other 6.
  EXPECT_TRUE(zbdd::equal(dd("! (p && q)"), zbdd::neg(dd("p && q"))));
  EXPECT_TRUE(zbdd::equal(dd("! (p || ! r)"), dd("! p && r")));
  // Each formula and its simplified form denote the same markings.
  for (const char* t : {"p && (p || q)", "(p -> q) && (q -> r) && ! (p -> r)", "! (p <-> ! q) || r && ! r"})
    EXPECT_TRUE(zbdd::equal(dd(t), bl::makeDD(bl::simplify(bl::parseBLStr(t))))) << t;
}

TEST_F(BlDD, UnknownNameFailsAfterListingIt) {
  testing::internal::CaptureStderr();
  try {
    // Building the diagram checks the names first: the unknown one is written to stderr, then the
    // exception ends the build. The captured text is therefore read after the catch.
    dd("p && zz");
    ADD_FAILURE() << "no exception";
  } catch (const exc::Exc& e) {
    EXPECT_EQ(e.getMsg(), "Faulty IL formula");
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unknown names:\nzz\n");
}

}  // namespace
