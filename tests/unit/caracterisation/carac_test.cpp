// Constraint lists of the linear characterisation and its lp_solve
// questions (lp_solve from the search path, in a scratch directory).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/caracterisation/carac.hpp"

VtEndStatus VtServiceMain(int, char**) { return kVt_EndNoProblem; }

namespace cr = caracterisation;
namespace fs = std::filesystem;

namespace {

// Three places x, y, z (marking variables P3, P4, P5), one transition.
class Carac : public ::testing::Test {
 protected:
  void SetUp() override {
    cr::NbPlaces = 3;
    cr::NbTrans = 1;
    cr::NameObj = {"x", "y", "z", "t"};
    old_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("carac_test_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    fs::current_path(dir_);
    unsetenv("VT_TOOLS_ROOT");
  }
  void TearDown() override {
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  fs::path old_, dir_;
};

// A list from solver-like texts, in order.
cr::ListeCtr* List(const std::vector<std::string>& texts) {
  cr::ListeCtr* head = nullptr;
  cr::ListeCtr** tail = &head;
  for (const std::string& t : texts) {
    *tail = cr::Str_to_Ctr(t);
    tail = &(*tail)->Suiv;
  }
  return head;
}

std::vector<std::string> Lines(const cr::ListeCtr* l) {
  std::vector<std::string> out;
  for (; l; l = l->Suiv) out.push_back(cr::CtrToVEXA(l));
  return out;
}

std::string One(const std::string& text) {
  cr::ListeCtr* c = cr::Str_to_Ctr(text);
  std::string s = cr::CtrToVEXA(c);
  cr::DetruitListeCtr(c);
  return s;
}

TEST_F(Carac, SolverTextsComeBackWithDenominatorsCleared) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"P3 <= 7/3", "3*x <= 7"},
      {"P4 = 1 - P3", "y + x  = 1"},
      {"2P3 - P5 >= -4", "2*x - z >= -4"},
      {"P3 >= -1", "x >= -1"},
      {"P5 <= 3 + 2P4", "z -2*y <= 3"},
      {"P3 < 2", "x <= 2"},
      {"P3 + P4 + P5 = 1", "x + y + z  = 1"},
  };
  for (const auto& [text, line] : cases) EXPECT_EQ(One(text), line) << text;
}

TEST_F(Carac, SolverTextsNumberedBelowThePlacesGoRight) {
  cr::ListeCtr* c = cr::Str_to_Ctr("P3 - P0 = 0");
  ASSERT_NE(c->Apres, nullptr);
  EXPECT_EQ(c->Apres->Nom, "M0(x)");
  EXPECT_EQ(c->Apres->Coeff, 1);
  EXPECT_EQ(cr::CtrToVEXA(c), "x  = M0(x) ");
  cr::DetruitListeCtr(c);
}

TEST_F(Carac, UnreadableSolverTextsEndTheRun) {
  EXPECT_EXIT(cr::Str_to_Ctr("P3 # 1"), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(cr::Str_to_Ctr("P3 <= q"), ::testing::ExitedWithCode(1), "");
}

TEST_F(Carac, PrintedTermsAndRelations) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"-2P3 + P4 >= -3", "2*x - y <= 3"},
      {"3P3 - 2P4 <= 0", "3*x -2*y <= 0"},
      {"P3 - P4 = 0", "x - y  = 0"},
  };
  for (const auto& [text, line] : cases) EXPECT_EQ(One(text), line) << text;
}

// The constant is rounded down for "<=" and up for ">=", so that the
// divided constraint has the same integer points.
TEST_F(Carac, GcdNormalisationKeepsTheIntegerPointsAndLeavesEquations) {
  cr::ListeCtr* l = List({"2P3 + 4P4 <= 7", "P3 = 1", "3P3 + 6P5 = 9", "5P4 >= 3",
                          "2P3 + 2P5 >= 3", "4P3 + 2P4 <= -3", "6P4 >= -9"});
  // -2x - 4y >= -7, written directly (the reader would invert it).
  cr::ListeCtr* neg = cr::CreaListeCtr(
      cr::CreaListeVar("x", 3, 'P', -2, cr::CreaListeVar("y", 4, 'P', -4, nullptr)), nullptr,
      cr::SUPERIEUR, nullptr);
  neg->Cste = -7;
  cr::ListeCtr* last = l;
  while (last->Suiv) last = last->Suiv;
  last->Suiv = neg;
  cr::PgcdListeCtr(l);
  EXPECT_EQ(Lines(l), (std::vector<std::string>{"x + 2*y <= 3", "x  = 1", "3*x + 6*z  = 9",
                                                 "y >= 1", "x + z >= 2", "2*x + y <= -2",
                                                 "y >= -1", "x + 2*y <= 3"}));
  EXPECT_EQ(neg->Avant->Coeff, -1);
  EXPECT_EQ(neg->Cste, -3);
  cr::DetruitTotalListeCtr(l);
}

TEST_F(Carac, CancellingTheFirstVariable) {
  struct Case {
    std::vector<std::pair<int64_t, uint32_t>> c, e;  // (coefficient, variable)
    cr::Op rel;
    int64_t cc, ce;
    std::string want;
  };
  const std::vector<Case> cases = {
      // 2x + y <= 4 with -3x + z = 1: 3y + 2z <= 14
      {{{2, 3}, {1, 4}}, {{-3, 3}, {1, 5}}, cr::INFERIEUR, 4, 1, "3*y + 2*z <= 14"},
      // x + y = 5 with 2x - z = 0: 2y + z = 10
      {{{1, 3}, {1, 4}}, {{2, 3}, {-1, 5}}, cr::EQ, 5, 0, "2*y + z  = 10"},
      // 4x + y >= 1 with 6x + y = 2: y >= -1 (gcd 2: C times 3, minus 2 E)
      {{{4, 3}, {1, 4}}, {{6, 3}, {1, 4}}, cr::SUPERIEUR, 1, 2, "y >= -1"},
  };
  auto make = [](const std::vector<std::pair<int64_t, uint32_t>>& terms, cr::Op rel, int64_t k) {
    cr::ListeVar* head = nullptr;
    for (auto it = terms.rbegin(); it != terms.rend(); ++it)
      head = cr::CreaListeVar(cr::VarName('P', it->second), it->second, 'P', it->first, head);
    cr::ListeCtr* c = cr::CreaListeCtr(head, nullptr, rel, nullptr);
    c->Cste = k;
    return c;
  };
  for (const Case& k : cases) {
    cr::ListeCtr* C = make(k.c, k.rel, k.cc);
    cr::ListeCtr* E = make(k.e, cr::EQ, k.ce);
    cr::RemplaceListeCtr(C, E);
    EXPECT_EQ(cr::CtrToVEXA(C), k.want);
    cr::DetruitListeCtr(C);
    cr::DetruitListeCtr(E);
  }
}

TEST_F(Carac, ReductionByEquations) {
  cr::ListeCtr* l = List({"P3 + P4 = 3", "P3 + P4 + P5 <= 5", "P5 >= 1"});
  cr::SimplifieListeCtr(&l);
  EXPECT_EQ(Lines(l), (std::vector<std::string>{"x + y  = 3", "z <= 2", "z >= 1"}));
  cr::DetruitTotalListeCtr(l);
  cr::ListeCtr* bad = List({"P3 = 3", "P3 <= 2"});
  EXPECT_EXIT(cr::SimplifieListeCtr(&bad), ::testing::ExitedWithCode(1), "");
  cr::DetruitTotalListeCtr(bad);
}

TEST_F(Carac, TrivialConstraintsAreRemoved) {
  cr::ListeCtr* l = List({"P3 >= 0", "-P3 <= 0", "P3 - P4 >= 0", "-P3 - P4 <= 0", "P3 >= 1",
                          "P3 = 0", "2P3 + P5 >= 0", "P3 <= 0"});
  // -x <= y, written with a right side.
  cr::ListeCtr* right = cr::CreaListeCtr(cr::CreaListeVar("x", 3, 'P', -1, nullptr),
                                         cr::CreaListeVar("y", 4, 'P', 1, nullptr), cr::INFERIEUR,
                                         nullptr);
  cr::ListeCtr* last = l;
  while (last->Suiv) last = last->Suiv;
  last->Suiv = right;
  cr::RetirePlPos(&l);
  EXPECT_EQ(Lines(l), (std::vector<std::string>{"x - y >= 0", "x >= 1", "x  = 0", "x <= 0"}));
  cr::DetruitTotalListeCtr(l);
}

TEST_F(Carac, OrderingGroupsByKeyLaterMembersBehindTheHead) {
  // keys (sum / terms, terms): A (1,2) B (4,1) C (1,1) D (1,2) E (1,1) F (1,1)
  cr::ListeCtr* l = List({"P3 + P4 <= 3", "4P3 <= 8", "P3 <= 1", "P4 + P5 >= 1", "P5 <= 2",
                          "P4 <= 5"});
  cr::OrdonneListeCtr(&l);
  EXPECT_EQ(Lines(l), (std::vector<std::string>{"x <= 1", "y <= 5", "z <= 2", "x + y <= 3",
                                                 "y + z >= 1", "4*x <= 8"}));
  cr::DetruitTotalListeCtr(l);
}

TEST_F(Carac, LpSolveTextOfAConstraint) {
  cr::ListeCtr* c = cr::CreaListeCtr(
      cr::CreaListeVar("a", 12, 'P', 3, cr::CreaListeVar("b", 5, 't', -2, nullptr)), nullptr,
      cr::INFERIEUR, nullptr);
  c->Cste = 7;
  EXPECT_EQ(cr::CtrToStr(c, cr::INFERIEUR, 0), " + 3*P12 -2*t5 <=  7 ");
  EXPECT_EQ(cr::CtrToStr(c, cr::SUPERIEUR, 1), " + 3*P12 -2*t5 >=  8 ");
  EXPECT_EQ(cr::CreaDeclarations(c), "int P12;\nint t5;\n");
  cr::DetruitListeCtr(c);
  cr::ListeCtr* l = List({"P5 + P3 <= 1", "P4 >= 0"});
  EXPECT_EQ(cr::CreaDeclarations(l), "int P3;\nint P4;\nint P5;\n");
  cr::DetruitTotalListeCtr(l);
}

TEST_F(Carac, AnEquationImpliedOnOneSideOnlyIsKept) {
  cr::ListeCtr* bound = List({"P3 <= 3"});
  cr::ListeCtr* eq = List({"P3 = 3"});
  EXPECT_FALSE(cr::IsRedundant(bound, eq, true));
  EXPECT_TRUE(cr::IsRedundant(bound, eq, false));
  cr::DetruitTotalListeCtr(bound);
  cr::DetruitTotalListeCtr(eq);
  // The merge keeps x + y = 3 over x + y <= 3, drops the implied x + y <= 4,
  // then prunes x + y <= 3 which the equation implies.
  cr::ListeCtr* merged = cr::CreaSysteme(List({"P3 + P4 <= 3"}), {},
                                         List({"P3 + P4 = 3", "P3 + P4 <= 4"}));
  EXPECT_EQ(Lines(merged), (std::vector<std::string>{"x + y  = 3"}));
  cr::DetruitTotalListeCtr(merged);
}

TEST_F(Carac, AConstraintOnOneVariableIsNotABound) {
  // Over the integers with x >= 0: x <= -1 is infeasible, x >= 0 feasible.
  cr::ListeCtr* neg = List({"P3 <= -1"});
  EXPECT_FALSE(cr::IsFeasible(neg));
  cr::DetruitTotalListeCtr(neg);
  cr::ListeCtr* half = List({"2P3 = 1"});
  EXPECT_FALSE(cr::IsFeasible(half));
  cr::DetruitTotalListeCtr(half);
  cr::ListeCtr* ok = List({"P3 + P4 = 1", "P3 >= 1"});
  EXPECT_TRUE(cr::IsFeasible(ok));
  cr::DetruitTotalListeCtr(ok);
}

TEST_F(Carac, ExactnessPairs) {
  cr::ListeCtr* system = List({"P3 + P4 = 2"});
  EXPECT_TRUE(cr::VerifExactitude(system, nullptr));
  EXPECT_FALSE(fs::exists("__toto"));
  EXPECT_TRUE(cr::VerifExactitude(system, List({"P3 >= 3", "P4 >= 0"})));
  EXPECT_FALSE(cr::VerifExactitude(system, List({"P3 >= 3", "P4 >= 0", "P3 >= 1", "P4 >= 1"})));
  cr::DetruitTotalListeCtr(system);
}

// Rows for the exact search: each constraint with its own relation.
std::vector<cr::Ligne> Rows(const cr::ListeCtr* l) {
  std::vector<cr::Ligne> out;
  for (; l; l = l->Suiv) out.push_back({l, l->Operande, 0});
  return out;
}

TEST_F(Carac, ExactSearchOverTheNonNegativeIntegers) {
  using E = cr::Exacte;
  const std::vector<std::pair<std::vector<std::string>, E>> cases = {
      {{"P3 + P4 = 3"}, E::Solution},
      {{"P3 <= -1"}, E::Vide},                    // no rational point
      {{"P3 - P4 = 0", "P3 + P4 = 1"}, E::Vide},  // x = y = 1/2 only
      {{"2P3 + 2P4 = 3"}, E::Vide},               // rational points, no integer one
      {{"3P3 - 2P4 = 1", "P3 <= 5"}, E::Solution},
      {{"1000000000P3 - 999999999P4 = 1", "P3 <= 1000000000"}, E::Solution},
      {{"P4 >= 999999937", "P4 <= 999999936"}, E::Vide},
      {{"2147483647P3 - 2147483646P4 = 1"}, E::Solution},
      // y - z = 1/2 has rational points without end: the search gives up.
      {{"2P4 - 2P5 = 1"}, E::SansReponse},
  };
  for (const auto& [texts, expected] : cases) {
    cr::ListeCtr* l = List(texts);
    EXPECT_EQ(cr::SansSolutionEntiere(Rows(l)), expected) << texts[0];
    cr::DetruitTotalListeCtr(l);
  }
}

// A question holding a number past 2^53 is not asked: no problem is
// written, the answer is the one that claims nothing (feasible, not
// implied, no optimum) and the question counts as unanswered. The
// constraints below have no solution in non-negative integers.
TEST_F(Carac, NumbersPastADoubleAreNeverGivenToLpSolve) {
  for (const char* text : {"9007199254740993P3 - P4 <= -1", "P3 - 9007199254740993P4 <= -1",
                           "P3 - P4 <= -9007199254740993", "-9007199254740993P3 - P4 >= 1"}) {
    cr::Incomplet = cr::HorsDouble = false;
    fs::remove("__toto");
    cr::ListeCtr* l = List({text});
    cr::ListeCtr* q = List({"P3 + P4 <= -1"});
    EXPECT_TRUE(cr::IsFeasible(l)) << text;
    EXPECT_FALSE(cr::IsRedundant(l, q, false)) << text;
    EXPECT_FALSE(cr::VerifyCste(l, l, true, cr::CreaDeclarations(l)).has_value()) << text;
    EXPECT_TRUE(cr::HorsDouble) << text;
    EXPECT_TRUE(cr::Incomplet) << text;
    EXPECT_FALSE(fs::exists("__toto")) << text;
    cr::DetruitTotalListeCtr(l);
    cr::DetruitTotalListeCtr(q);
  }
  // 2^53 itself is carried.
  cr::Incomplet = cr::HorsDouble = false;
  cr::ListeCtr* l = List({"9007199254740992P3 - P4 <= 1"});
  EXPECT_TRUE(cr::IsFeasible(l));
  EXPECT_FALSE(cr::HorsDouble);
  EXPECT_FALSE(cr::Incomplet);
  EXPECT_TRUE(fs::exists("__toto"));
  cr::DetruitTotalListeCtr(l);
}

TEST_F(Carac, CoefficientReduction) {
  cr::ListeCtr* tight = List({"P3 + P4 <= 3"});
  EXPECT_FALSE(cr::ReduceCoeffs(&tight));
  EXPECT_EQ(Lines(tight), (std::vector<std::string>{"x + y <= 3"}));
  cr::DetruitTotalListeCtr(tight);
  cr::ListeCtr* loose = List({"3P3 <= 7", "P4 <= 9"});
  EXPECT_TRUE(cr::ReduceCoeffs(&loose));
  EXPECT_EQ(Lines(loose), (std::vector<std::string>{"x <= 2", "y <= 9"}));
  cr::DetruitTotalListeCtr(loose);
  cr::ListeCtr* mixed = List({"2P3 + 3P4 <= 6"});
  EXPECT_FALSE(cr::ReduceCoeffs(&mixed));
  EXPECT_EQ(Lines(mixed), (std::vector<std::string>{"2*x + 3*y <= 6"}));
  cr::DetruitTotalListeCtr(mixed);
  // lp_solve puts the least y at 999999937.99999988: its nearest integer
  // is no bound (y = 999999937 is a point), the constant stays.
  cr::ListeCtr* large = List({"P4 >= 999999937", "P5 + P4 = 1000000940", "P3 - 2P4 = -1999998871"});
  EXPECT_FALSE(cr::ReduceCoeffs(&large));
  EXPECT_EQ(Lines(large)[0], "y >= 999999937");
  cr::DetruitTotalListeCtr(large);
}

// What coefficient reduction makes is checked against the system it was
// given: each constraint must follow from it over the non-negative
// integers, or it goes.
TEST_F(Carac, ReducedConstraintsAreCheckedAgainstTheFiredSystem) {
  cr::ListeCtr* fired = List({"2P3 >= 9", "P3 + P4 <= 10", "P4 - P5 = 2"});
  const std::vector<std::pair<std::string, bool>> cases = {
      {"2P3 >= 9", true},           // as it stands
      {"P3 >= 5", true},            // 2x >= 9 over the integers
      {"P3 >= 6", false},           // x = 5, y = 5, z = 3 is a point
      {"P4 <= 5", true},            // x >= 5
      {"P4 <= 4", false},
      {"P3 + P4 <= 9", false},
      {"2P4 - 2P5 = 4", true},      // both sides
      {"P4 = 2", false},            // y >= 2 only
      {"P4 >= 2", true},
      {"P4 - P5 <= 1", false},
  };
  for (const auto& [text, kept] : cases) {
    cr::ListeCtr* l = List({text});
    EXPECT_EQ(cr::RetireNonImpliques(fired, &l), !kept) << text;
    EXPECT_EQ(l != nullptr, kept) << text;
    cr::DetruitTotalListeCtr(l);
  }
  // The others stay, in their order.
  cr::ListeCtr* l = List({"P3 >= 6", "P3 >= 5", "P4 <= 4", "P4 <= 5"});
  EXPECT_TRUE(cr::RetireNonImpliques(fired, &l));
  EXPECT_EQ(Lines(l), (std::vector<std::string>{"x >= 5", "y <= 5"}));
  cr::DetruitTotalListeCtr(l);
  cr::DetruitTotalListeCtr(fired);
}

}  // namespace
