// Random interval-logic formulas over x and y: the sets of f, normalize(f),
// pushNeg(normalize(f)) and simplify(f) are one node, and a marking of
// 0-7 x 0-7 lies in it exactly when the evaluator below says f holds. The
// seed is printed; ZEVRIN_SEED=<n> repeats a run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>

#include "modelchecker/core/dd/dddict.hpp"
#include "modelchecker/core/idd/ops.hpp"
#include "modelchecker/front/il/il_dd.hpp"
#include "modelchecker/front/il/simplify.hpp"
#include "tests/unit/support/seed.hpp"

using namespace zevrin;
using idd::Idd;
using il::ILFormula;

namespace {

using test_support::seedFromEnv;

// Small values and the top of the value range (4294967293 is the largest
// token count, 4294967295 stands for no bound).
const std::uint32_t kConsts[] = {0, 1, 2, 3, 4, 5, 4294967293u, 4294967294u, 4294967295u};

// Draws random formulas from a generator held by reference, so successive formulas continue one
// sequence and the seed alone fixes them.
struct Gen {
  std::mt19937& rng;
  std::uint32_t konst() { return kConsts[rng() % std::size(kConsts)]; }
  std::string place() { return rng() % 2 ? "x" : "y"; }
  ILFormula atom() {
    // The cast relies on the nine atom kinds coming first in TType, with FALSE and TRUE ahead of
    // the comparisons.
    auto k = static_cast<ILFormula::TType>(rng() % 9);
    if (k <= ILFormula::TRUE) return ILFormula::createConst(k);
    if (k == ILFormula::VAR_IN) {
      std::string p = place();
      // The low end is drawn in its own statement because C++ leaves the order of argument
      // evaluation open; two draws inside one call could make the same seed give different
      // formulas. The ends are not sorted, so empty intervals such as [5, 2) occur too.
      std::uint32_t lo = konst();
      return ILFormula::createVarIn(p, lo, konst());
    }
    std::string p = place();
    return ILFormula::createVarVal(k, p, konst());
  }
  ILFormula formula(int depth) {
    // A quarter of the draws stop early with an atom, so shapes vary; depth 0 forces one, which
    // bounds the recursion.
    if (depth == 0 || rng() % 4 == 0) return atom();
    auto k = static_cast<ILFormula::TType>(ILFormula::NOT + rng() % 6);
    // The left operand is built before the right one in a separate statement, again to keep the
    // order of draws fixed.
    ILFormula d = formula(depth - 1);
    if (k == ILFormula::NOT) return ILFormula::createNeg(d);
    ILFormula r = formula(depth - 1);
    return ILFormula::createBinary(k, d, r);
  }
};

// What f says of the marking (x, y).
bool holds(const ILFormula& f, std::uint64_t x, std::uint64_t y) {
  // Values are widened to 64 bits and compared as they stand, with no v + 1 or v - 1 step that
  // could wrap at the top of the range.
  std::uint64_t t = f.isAtom() ? (f.getName() == "x" ? x : y) : 0;
  std::uint64_t v = f.getVal();
  switch (f.getToken()) {
    case ILFormula::FALSE: return false;
    case ILFormula::TRUE: return true;
    case ILFormula::VAR_IN: return v <= t && t < f.getInterval().hi;
    case ILFormula::VAR_EQ: return t == v;
    case ILFormula::VAR_NE: return t != v;
    case ILFormula::VAR_GE: return t >= v;
    case ILFormula::VAR_LE: return t <= v;
    case ILFormula::VAR_LT: return t < v;
    case ILFormula::VAR_GT: return t > v;
    case ILFormula::NOT: return !holds(f.getDown(), x, y);
    default: break;
  }
  bool d = holds(f.getDown(), x, y), r = holds(f.getRight(), x, y);
  switch (f.getToken()) {
    case ILFormula::AND: return d && r;
    case ILFormula::OR: return d || r;
    case ILFormula::IMPL: return !d || r;
    case ILFormula::RIMPL: return d || !r;
    // The one connective left is equivalence: both sides have the same truth value.
    default: return d == r;
  }
}

TEST(ILOracle, SetsAgreeWithTheEvaluator) {
  unsigned seed = seedFromEnv();
  std::cerr << "ZEVRIN_SEED=" << seed << std::endl;
  RecordProperty("seed", static_cast<int>(seed));
  std::mt19937 rng(seed);
  dd::BasicDictionary dict(2);
  // The positions given here are the ones used for the markings below: 0 is x and 1 is y.
  dict.setName(0, "x");
  dict.setName(1, "y");
  testing::internal::CaptureStdout();
  Idd::init(&dict, idd::IDDInit{200000, 12, 8, 10, 8, 6, 4096, 64});
  {
    // The inner block ends the life of every Idd handle before Idd::done() runs.
    Gen gen{rng};
    for (int round = 0; round < 400; ++round) {
      ILFormula f = gen.formula(4);
      std::ostringstream text;
      text << f;
      SCOPED_TRACE(text.str());
      // Equal sets share one node, so comparing indices compares whole sets, including values far
      // above the 0-7 that the markings reach.
      Idd s = il::makeDD(f);
      ILFormula n = il::normalize(f);
      EXPECT_EQ(il::makeDD(n).getIndex(), s.getIndex()) << "normalize: " << n;
      ILFormula p = il::pushNeg(n);
      EXPECT_EQ(il::makeDD(p).getIndex(), s.getIndex()) << "pushNeg: " << p;
      ILFormula q = il::simplify(f);
      EXPECT_EQ(il::makeDD(q).getIndex(), s.getIndex()) << "simplify: " << q;
      for (std::uint32_t x = 0; x < 8; ++x)
        for (std::uint32_t y = 0; y < 8; ++y) {
          // The two equalities together leave a set with just the marking (x, y).
          Idd st = idd::intsec(idd::mkIdd(idd::EQ, 0, x), idd::mkIdd(idd::EQ, 1, y));
          // That set lies in s exactly when cutting it with s leaves it unchanged. For x >= 3 and
          // the marking (2, 5) the cut is empty, so in is false.
          bool in = idd::equal(idd::intsec(s, st), st);
          ASSERT_EQ(in, holds(f, x, y)) << "marking (" << x << ", " << y << ")";
        }
    }
  }
  Idd::done();
  testing::internal::GetCapturedStdout();
}

// 4294967294 is the largest token count: each comparison with the values
// around it gives the node of its normal form, and the sets it means.
TEST(ILOracle, AtomsAtTheTopOfTheRange) {
  dd::BasicDictionary dict(1);
  dict.setName(0, "x");
  testing::internal::CaptureStdout();
  Idd::init(&dict, idd::IDDInit{20000, 10, 8, 10, 8, 6, 4096, 64});
  {
    const std::uint32_t top = 4294967294u;
    const Idd all(Idd::ONE), none(Idd::ZERO), atTop(Idd::GE, 0, top), belowTop(Idd::LT, 0, top);
    // want refers to the handles above, which therefore have to outlive the table. top + 1 is
    // 4294967295 and still fits 32 bits. As no count exceeds top, x == top is the same set as x >=
    // top, x != top the same as x < top, and x > top is empty.
    struct Case {
      ILFormula::TType k;
      std::uint32_t v;
      const Idd& want;
    } cases[] = {
        {ILFormula::VAR_GT, top, none},     {ILFormula::VAR_GE, top + 1, none}, {ILFormula::VAR_LE, top, all},
        {ILFormula::VAR_EQ, top, atTop},    {ILFormula::VAR_NE, top, belowTop}, {ILFormula::VAR_GE, top, atTop},
        {ILFormula::VAR_LT, top, belowTop}, {ILFormula::VAR_LT, top + 1, all},  {ILFormula::VAR_EQ, top + 1, none},
        {ILFormula::VAR_NE, top + 1, all},  {ILFormula::VAR_GT, top + 1, none}, {ILFormula::VAR_LE, top + 1, all},
    };
    for (const Case& c : cases) {
      ILFormula f = ILFormula::createVarVal(c.k, "x", c.v);
      std::ostringstream text;
      text << f;
      SCOPED_TRACE(text.str());
      EXPECT_EQ(il::makeDD(f).getIndex(), c.want.getIndex());
      EXPECT_EQ(il::makeDD(il::normalize(f)).getIndex(), c.want.getIndex());
    }
  }
  Idd::done();
  const std::string out = testing::internal::GetCapturedStdout();
  // gtest prints failed expectations to stdout, which is captured while the loop runs, so the text
  // is searched and shown here.
  EXPECT_EQ(out.find("Failure"), std::string::npos) << out;
}

}  // namespace
