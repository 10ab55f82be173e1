// Random 1-safe nets and random CTL formulas over boolean-logic atoms: the
// ZBDD checker with boolean-logic atoms gives the same set sizes and
// verdicts as the IDD checker on the same net with every atom p read as
// p == 1, under breadth-first search and saturation.
// The seed is printed; ZEVRIN_SEED=<n> repeats a run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include <unistd.h>

#include "modelchecker/front/ctl/ctl_checker.hpp"
#include "modelchecker/front/ctl/ctl_formula.hpp"
#include "modelchecker/front/il/il_dd.hpp"
#include "modelchecker/zbdd/ptnet_zbdd.hpp"
#include "modelchecker/zbdd/zbdd_bl.hpp"
#include "tests/unit/modelchecker_reach/run.hpp"
#include "tests/unit/support/seed.hpp"

using namespace zevrin;
using bl::BLFormula;
using il::ILFormula;
using BF = ctl::CTLFormula<BLFormula>;
using IF = ctl::CTLFormula<ILFormula>;
using ZCfg = ptnet_zbdd::PTNetZbddConfig;
using ZItf = net_dd::ALBasedNetDDInterface<ZCfg>;
using zbdd::Zbdd;

namespace {

using test_support::seedFromEnv;

// Places x<i> with their complements n<i> (x<i> + n<i> = 1 in every
// reachable marking), so the net is 1-safe whatever fires. A transition
// sets, clears, tests or ignores each x<i>.
std::string randomSafeNet(std::mt19937& rng, unsigned k) {
  // Between 2 and 5 transitions. All choices come from the one generator, so adding or moving a
  // draw changes every net and formula after it for a given seed.
  const unsigned trans = 2 + rng() % 4;
  std::ostringstream os;
  os << "\\beginnet{safe}\n";
  for (unsigned i = 0; i < k; ++i) {
    // The complement gets the opposite value, so each pair starts with exactly one token: x0 with
    // 1 means n0 with 0.
    const bool m = rng() % 2;
    os << "\\place{x" << i << "}{\\name{x" << i << "} \\init{" << m << "}}\n";
    os << "\\place{n" << i << "}{\\name{n" << i << "} \\init{" << !m << "}}\n";
  }
  for (unsigned t = 0; t < trans; ++t) os << "\\transition{t" << t << "}{\\name{t" << t << "}}\n";
  unsigned arc = 0;
  // Writes an arc from a place to a transition. A null type leaves the type out and gives an
  // ordinary arc that takes the token. Both lambdas advance the same counter, so arc names stay
  // unique.
  auto pt = [&](const std::string& p, unsigned t, const char* type) {
    os << "\\arc{a" << arc++ << "}{\\from{" << p << "} \\to{t" << t << "} \\weight{1}";
    if (type) os << " \\type{" << type << "}";
    os << "}\n";
  };
  auto tp = [&](unsigned t, const std::string& p) {
    os << "\\arc{a" << arc++ << "}{\\from{t" << t << "} \\to{" << p << "} \\weight{1}}\n";
  };
  for (unsigned t = 0; t < trans; ++t) {
    bool moved = false;
    for (unsigned i = 0; i < k; ++i) {
      const std::string x = "x" + std::to_string(i), n = "n" + std::to_string(i);
      unsigned c = rng() % 6;
      // If no earlier place was changed and the last one would be ignored, it is set or cleared
      // instead. A draw of 2 or 3 stands, so a transition may only test, but it has at least one
      // arc.
      if (!moved && i + 1 == k && c >= 4) c = rng() % 2;
      switch (c) {
        // Takes the token from n and puts it on x, so their sum stays 1. The transition can fire
        // only while x is unmarked, which keeps x from receiving a second token.
        case 0: pt(n, t, nullptr), tp(t, x), moved = true; break;  // set
        case 1: pt(x, t, nullptr), tp(t, n), moved = true; break;  // clear
        case 2: pt(x, t, "readarc"); break;                        // test marked
        case 3: pt(n, t, "readarc"); break;                        // test unmarked
        default: break;
      }
    }
  }
  os << "\\endnet\n";
  return os.str();
}

// Draws from the caller's generator by reference. k must be the value the net was made with, or an
// atom could name a place the net lacks.
struct Gen {
  std::mt19937& rng;
  unsigned k;
  BLFormula atom(int depth) {
    // At depth 0 only 0 to 3 can come up, a constant or a place, so the recursion ends. Above
    // that, 4 gives a negation and 5 to 7 a binary formula.
    const unsigned c = rng() % (depth > 0 ? 8 : 4);
    if (c == 0) return BLFormula::createConst(rng() % 2 ? BLFormula::TRUE : BLFormula::FALSE);
    if (c <= 3) return BLFormula::createVar((rng() % 2 ? "x" : "n") + std::to_string(rng() % k));
    if (c == 4) return BLFormula::createNeg(atom(depth - 1));
    // Separate statements keep the left operand's draws before the right one's. As arguments of a
    // single call their order would be left to the compiler.
    BLFormula a = atom(depth - 1);
    BLFormula b = atom(depth - 1);
    // Relies on the five binary kinds following each other in the enum from AND on; the same holds
    // for the conversion in toIl.
    return BLFormula::createBinary(static_cast<BLFormula::TType>(BLFormula::AND + rng() % 5), a, b);
  }
  BF formula(int depth) {
    // Besides depth 0, one draw in five stops early, so formulas of different sizes come out.
    if (depth == 0 || rng() % 5 == 0) return BF::create(atom(2));
    static const BF::TType kinds[] = {BF::NOT, BF::AND, BF::OR,  BF::IMPL, BF::RIMPL, BF::EQUIV, BF::EX, BF::AX,
                                      BF::EU,  BF::AU,  BF::EF,  BF::AF,   BF::EG,    BF::AG,    BF::AR};
    const BF::TType k = kinds[rng() % (sizeof kinds / sizeof kinds[0])];
    // Every kind needs this first operand. The second is drawn only for the binary kinds in the
    // default branch.
    BF d = formula(depth - 1);
    switch (k) {
      case BF::NOT:
      case BF::EX:
      case BF::AX:
      case BF::EF:
      case BF::AF:
      case BF::EG:
      case BF::AG: return BF::create(k, d);
      default: {
        BF r = formula(depth - 1);
        return BF::create(k, d, r);
      }
    }
  }
};

// The same atom with every place p read as p == 1.
ILFormula toIl(const BLFormula& f) {
  // Constants, places and negations are finished here, and the kinds that leave the switch have
  // two operands. In a 1-safe net a place is marked exactly when it holds one token, so p == 1
  // says the same as p.
  switch (f.getToken()) {
    case BLFormula::FALSE: return ILFormula::createConst(ILFormula::FALSE);
    case BLFormula::TRUE: return ILFormula::createConst(ILFormula::TRUE);
    case BLFormula::VAR: return ILFormula::createVarVal(ILFormula::VAR_EQ, f.getName(), 1);
    case BLFormula::NEG: return ILFormula::createNeg(toIl(f.getDown()));
    default: break;
  }
  ILFormula d = toIl(f.getDown());
  ILFormula r = toIl(f.getRight());
  // The kind is carried over by its distance from AND, so both enums must list the binary kinds in
  // the same order. A kind added in the middle of one alone would silently change the operator.
  return ILFormula::createBinary(static_cast<ILFormula::TType>(ILFormula::AND + (f.getToken() - BLFormula::AND)), d, r);
}

IF toIl(const BF& f) {
  if (f.getKind() == BF::ATOMIC) return IF::create(toIl(f.getAtomic()));
  // Both formula types come from the same template, so a kind has the same value in each and the
  // cast keeps its meaning. Only the atoms need real translation.
  const auto k = static_cast<IF::TType>(f.getKind());
  IF d = toIl(f.getDown());
  if (!f.hasRight()) return IF::create(k, d);
  IF r = toIl(f.getRight());
  return IF::create(k, d, r);
}

// Per formula: the number of markings satisfying it and the verdict.
using Results = std::vector<std::pair<std::string, bool>>;

Results runIdd(const std::string& file, testrun::AlgoId a, const std::vector<BF>& formulas) {
  testrun::NetCase run(file, a == testrun::BFS ? 1 : 5, a == testrun::BFS ? 1 : 5, a);
  const idd::Idd init = run.m0();
  // The reachable set has to be known first: it is handed to the net interface and to the checker
  // before any formula is checked.
  const idd::Idd rs = run.algo->fwdReach(init);
  run.itf->setRS(rs);
  std::ostringstream out;
  ctl::CtlModelChecker<testrun::Itf, ILFormula> checker(init, rs, *run.algo, out);
  Results res;
  for (const BF& f : formulas) {
    const idd::Idd s = checker.check(ctl::normalize(toIl(f)));
    // The verdict is true when no initial marking lies outside the satisfying set, that is, when
    // init minus s is empty.
    res.emplace_back(idd::getStateNr(s).toString(), idd::empty(idd::diff(init, s)));
  }
  return res;
}

Results runZbdd(const std::string& file, testrun::AlgoId a, const std::vector<BF>& formulas) {
  std::unique_ptr<ptnet::PTNet> net(ptnet::parseAPNN(file));
  // Breadth-first search gets the plain orders, saturation its own. The transition order for
  // saturation is computed from the place order, so that one must come first.
  const bool bfs = a == testrun::BFS;
  std::unique_ptr<ptnet::PlOrdering> po(bfs ? ptnet::genPlainPlOrder(*net) : ptnet::genNoackPlOrder2(*net));
  std::unique_ptr<ptnet::TrOrdering> to(bfs ? ptnet::genPlainTrOrder(*net) : ptnet::genSaturationTrOrder(*net, *po));
  std::unique_ptr<dd::BasicDictionary> dict(ZCfg::genDict(*po));
  // The dictionary is built from the place order and must be there before any diagram is made. It
  // is declared outside the block below, so it also outlives done().
  Zbdd::init(dict.get(), zbdd::ZbddInit{200000, 14, 12, 12, 10, 10});
  Results res;
  {
    // The inner block ends the life of the interface, the algorithm, the checker and all diagrams
    // before Zbdd::done() shuts the package down after it.
    ZItf itf(*net, *po, *to);
    std::unique_ptr<dd_alg::ReachAlgo<ZItf>> algo;
    if (bfs)
      algo = std::make_unique<dd_alg::BFSReach<ZItf>>(itf, 10);
    else
      algo = std::make_unique<dd_alg::SatReach<ZItf>>(itf, 1000);
    const Zbdd init = ZCfg::makeDD(ptnet::PTNetBasicMarking(*net), *net);
    const Zbdd rs = algo->fwdReach(init);
    itf.setRS(rs);
    std::ostringstream out;
    ctl::CtlModelChecker<ZItf, BLFormula> checker(init, rs, *algo, out);
    for (const BF& f : formulas) {
      const Zbdd s = checker.check(ctl::normalize(f));
      // The satisfying set must lie within the reachable markings. Otherwise the counts could
      // differ from the IDD side merely through unreachable markings.
      EXPECT_TRUE(zbdd::empty(zbdd::diff(s, rs)));
      res.emplace_back(zbdd::getStateNr(s).toString(), zbdd::empty(zbdd::diff(init, s)));
    }
  }
  Zbdd::done();
  return res;
}

TEST(BlCtlOracle, ZbddVerdictsEqualIddVerdicts) {
  const unsigned seed = seedFromEnv();
  std::cout << "ZEVRIN_SEED=" << seed << "\n";
  std::mt19937 rng(seed);
  // mkdtemp writes the chosen name over the six X characters, so this has to be a writable array
  // and not a pointer to a literal.
  char dir[] = "/tmp/zevrin-blctl-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string file = std::string(dir) + "/safe.apnn";
  unsigned holds = 0, total = 0;
  for (int round = 0; round < 30; ++round) {
    const unsigned k = 2 + rng() % 3;
    {
      // The stream is a temporary that closes at the end of the statement, so the net is
      // completely written before either checker reads the file.
      std::ofstream(file) << randomSafeNet(rng, k);
    }
    Gen gen{rng, k};
    std::vector<BF> formulas;
    // The formulas are made once per round and used with both algorithms and both checkers. Thirty
    // rounds of 20 formulas under 2 algorithms give 1200 comparisons.
    for (int i = 0; i < 20; ++i) formulas.push_back(gen.formula(3));
    for (testrun::AlgoId a : {testrun::BFS, testrun::SAT}) {
      // Whatever the checkers print is captured and dropped, which leaves the seed and the totals
      // readable.
      testing::internal::CaptureStdout();
      testing::internal::CaptureStderr();
      const Results want = runIdd(file, a, formulas);
      const Results got = runZbdd(file, a, formulas);
      testing::internal::GetCapturedStderr();
      testing::internal::GetCapturedStdout();
      // Equal lengths are required first, because the loop indexes both lists by the same i.
      ASSERT_EQ(got.size(), want.size());
      for (std::size_t i = 0; i < got.size(); ++i) {
        // Compares count and verdict together, since equal verdicts could hide different sets. A
        // mismatch leaves the test at once, before the clean-up at the end, so the net's file
        // remains for a look.
        ASSERT_EQ(got[i], want[i]) << "seed " << seed << " round " << round << " " << testrun::algoName(a) << "\n"
                                   << formulas[i] << "\n" << ctl::normalize(formulas[i]);
        // The bool adds 1 for a true verdict. The totals show whether the formulas gave a mix of
        // true and false.
        holds += got[i].second;
        ++total;
      }
    }
  }
  std::cout << "verdicts " << total << ", true " << holds << "\n";
  // rmdir removes only an empty directory, so the file has to go first.
  std::remove(file.c_str());
  rmdir(dir);
}

}  // namespace
