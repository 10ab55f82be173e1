// Random small nets and random CTL formulas: the set the model checker gives
// for normalize(f) holds exactly the reachable markings where an explicit
// evaluation of f on the explicit state graph (a dead marking is its own
// only successor) says f holds, under breadth-first search and saturation.
// The seed is printed; ZEVRIN_SEED=<n> repeats a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <sstream>

#include <unistd.h>

#include "modelchecker/front/ctl/ctl_checker.hpp"
#include "modelchecker/front/ctl/ctl_formula.hpp"
#include "modelchecker/front/il/il_dd.hpp"
#include "tests/unit/modelchecker_reach/explicit.hpp"
#include "tests/unit/modelchecker_reach/run.hpp"
#include "tests/unit/support/seed.hpp"

using namespace testrun;
using explicitbfs::Marking;
using il::ILFormula;
using F = ctl::CTLFormula<ILFormula>;

namespace {

using test_support::seedFromEnv;

// Counts near the top of what the store holds: initial counts, weights and
// inhibitor bounds drawn from these (huge nets), and the values atoms test.
constexpr std::uint32_t kTop31 = 2147483647u;
const std::uint32_t kHugeInit[] = {0, 1, 2, kTop31 - 1, kTop31};
const std::uint32_t kHugeWeight[] = {1, 2, 3, 1u << 30, kTop31 - 1, kTop31};
const std::uint32_t kHugeBound[] = {3, 1u << 30, kTop31};
const std::uint32_t kHugeAtom[] = {0,          1,          2,          3,          kTop31 - 1, kTop31,
                                   kTop31 + 1, 4294967292, 4294967293, 4294967294, 4294967295};

// A bounded random net: ordinary, read and inhibitor arcs; a transition that
// raises a place is inhibited at 3 tokens there. huge: counts, weights and
// that bound drawn near 2^31 (counts reach 2^32 - 2 and may pass it).
std::string randomNet(std::mt19937& rng, unsigned places, bool huge = false) {
  auto pick = [&](const auto& table) { return table[rng() % std::size(table)]; };
  auto small = [&](unsigned base) { return huge ? pick(kHugeWeight) : base + rng() % 2; };
  const unsigned trans = 2 + rng() % 4;
  std::ostringstream os;
  os << "\\beginnet{rnd}\n";
  for (unsigned p = 0; p < places; ++p)
    os << "\\place{p" << p << "}{\\name{p" << p << "} \\init{" << (huge ? pick(kHugeInit) : 1 + rng() % 2) << "}}\n";
  for (unsigned t = 0; t < trans; ++t) os << "\\transition{t" << t << "}{\\name{t" << t << "}}\n";
  unsigned arc = 0;
  for (unsigned t = 0; t < trans; ++t) {
    bool input = false;
    for (unsigned p = 0; p < places; ++p) {
      if (rng() % 3 == 0) continue;
      unsigned in = 0, out = 0;
      auto pt = [&](unsigned w, const char* type) {
        os << "\\arc{a" << arc++ << "}{\\from{p" << p << "} \\to{t" << t << "} \\weight{" << w << "}";
        if (type) os << " \\type{" << type << "}";
        os << "}\n";
      };
      switch (rng() % 5) {
        case 0: pt(in = small(1), nullptr), input = true; break;
        case 1: out = small(1); break;
        case 2: pt(in = huge ? small(1) : 1, nullptr), out = small(1), input = true; break;
        case 3: pt(small(1), "readarc"), out = huge ? small(0) : rng() % 2; break;
        default: pt(small(1), "inhibitor"); break;
      }
      if (out) os << "\\arc{a" << arc++ << "}{\\from{t" << t << "} \\to{p" << p << "} \\weight{" << out << "}}\n";
      if (out > in) pt(huge ? pick(kHugeBound) : 3, "inhibitor");
    }
    if (!input) os << "\\arc{a" << arc++ << "}{\\from{p0} \\to{t" << t << "} \\weight{1}}\n";
  }
  os << "\\endnet\n";
  return os.str();
}

struct Gen {
  std::mt19937& rng;
  unsigned places;
  bool huge = false;
  std::uint32_t value(std::uint32_t below) { return huge ? kHugeAtom[rng() % std::size(kHugeAtom)] : rng() % below; }
  ILFormula atom() {
    std::string p = "p" + std::to_string(rng() % places);
    switch (rng() % 5) {
      case 0: return ILFormula::createConst(rng() % 2 ? ILFormula::TRUE : ILFormula::FALSE);
      case 1: {
        const std::uint32_t lo = std::min(value(3), 4294967292u);
        return ILFormula::createVarIn(p, lo, lo + 1 + rng() % 2);
      }
      case 2: {
        ILFormula a = atom();
        return ILFormula::createBinary(rng() % 2 ? ILFormula::AND : ILFormula::OR, a, atom());
      }
      default:
        return ILFormula::createVarVal(static_cast<ILFormula::TType>(ILFormula::VAR_EQ + rng() % 6), p, value(4));
    }
  }
  F formula(int depth) {
    if (depth == 0 || rng() % 5 == 0) return F::create(atom());
    static const F::TType kinds[] = {F::NOT, F::AND, F::OR,  F::IMPL, F::RIMPL, F::EQUIV, F::EX, F::AX,
                                     F::EU,  F::AU,  F::EF,  F::AF,   F::EG,    F::AG,    F::AR};
    const F::TType k = kinds[rng() % (sizeof kinds / sizeof kinds[0])];
    F d = formula(depth - 1);
    switch (k) {
      case F::NOT:
      case F::EX:
      case F::AX:
      case F::EF:
      case F::AF:
      case F::EG:
      case F::AG: return F::create(k, d);
      default: {
        F r = formula(depth - 1);
        return F::create(k, d, r);
      }
    }
  }
};

// What the atom says of marking m (places by number).
bool holdsIl(const ILFormula& f, const Marking& m) {
  auto val = [&]() -> std::uint64_t { return m[std::stoul(f.getName().substr(1))]; };
  const std::uint64_t v = f.getVal();
  switch (f.getToken()) {
    case ILFormula::FALSE: return false;
    case ILFormula::TRUE: return true;
    case ILFormula::VAR_IN: return v <= val() && val() < f.getInterval().hi;
    case ILFormula::VAR_EQ: return val() == v;
    case ILFormula::VAR_NE: return val() != v;
    case ILFormula::VAR_GE: return val() >= v;
    case ILFormula::VAR_LE: return val() <= v;
    case ILFormula::VAR_LT: return val() < v;
    case ILFormula::VAR_GT: return val() > v;
    case ILFormula::NOT: return !holdsIl(f.getDown(), m);
    case ILFormula::AND: return holdsIl(f.getDown(), m) && holdsIl(f.getRight(), m);
    case ILFormula::OR: return holdsIl(f.getDown(), m) || holdsIl(f.getRight(), m);
    default: ADD_FAILURE() << "unexpected atom kind"; return false;
  }
}

// Explicit CTL semantics by fixpoints over the reachable markings.
struct Evaluator {
  const explicitbfs::Explicit& e;
  using Set = std::set<Marking>;

  const std::vector<Marking>& succ(const Marking& m) const {
    static thread_local std::vector<Marking> self;
    auto it = e.succ.find(m);
    if (it != e.succ.end()) return it->second;
    self.assign(1, m);  // a dead marking loops to itself
    return self;
  }
  bool someIn(const Marking& m, const Set& s) const {
    for (const Marking& n : succ(m))
      if (s.count(n)) return true;
    return false;
  }
  bool allIn(const Marking& m, const Set& s) const {
    for (const Marking& n : succ(m))
      if (!s.count(n)) return false;
    return true;
  }
  // Least (from nothing) or greatest (from everything) fixpoint of step.
  Set fix(bool greatest, const std::function<bool(const Marking&, const Set&)>& step) const {
    Set z = greatest ? e.reached : Set{};
    for (;;) {
      Set n;
      for (const Marking& m : e.reached)
        if (step(m, z)) n.insert(m);
      if (n == z) return z;
      z = n;
    }
  }
  Set eval(const F& f) const {
    Set out;
    if (f.getKind() == F::ATOMIC) {
      for (const Marking& m : e.reached)
        if (holdsIl(f.getAtomic(), m)) out.insert(m);
      return out;
    }
    const Set a = eval(f.getDown());
    const Set b = f.hasRight() ? eval(f.getRight()) : Set{};
    auto in = [](const Set& s, const Marking& m) { return s.count(m) != 0; };
    switch (f.getKind()) {
      case F::EU: return fix(false, [&](const Marking& m, const Set& z) { return in(b, m) || (in(a, m) && someIn(m, z)); });
      case F::AU: return fix(false, [&](const Marking& m, const Set& z) { return in(b, m) || (in(a, m) && allIn(m, z)); });
      case F::EF: return fix(false, [&](const Marking& m, const Set& z) { return in(a, m) || someIn(m, z); });
      case F::AF: return fix(false, [&](const Marking& m, const Set& z) { return in(a, m) || allIn(m, z); });
      case F::EG: return fix(true, [&](const Marking& m, const Set& z) { return in(a, m) && someIn(m, z); });
      case F::AG: return fix(true, [&](const Marking& m, const Set& z) { return in(a, m) && allIn(m, z); });
      case F::AR: return fix(true, [&](const Marking& m, const Set& z) { return in(b, m) && (in(a, m) || allIn(m, z)); });
      default: break;
    }
    for (const Marking& m : e.reached) {
      bool x = in(a, m), y = in(b, m), r = false;
      switch (f.getKind()) {
        case F::NOT: r = !x; break;
        case F::AND: r = x && y; break;
        case F::OR: r = x || y; break;
        case F::IMPL: r = !x || y; break;
        case F::RIMPL: r = x || !y; break;
        case F::EQUIV: r = x == y; break;
        case F::EX: r = someIn(m, a); break;
        case F::AX: r = allIn(m, a); break;
        default: ADD_FAILURE() << "unexpected kind " << f.getKind(); break;
      }
      if (r) out.insert(m);
    }
    return out;
  }
};

// The checker's sets of rounds random nets and formulas from seed against
// the explicit evaluation (huge: randomNet's huge nets whose counts stay
// within 2^32 - 2; the others are drawn again).
void checkFormulas(unsigned seed, int rounds, bool huge = false) {
  std::cout << "ZEVRIN_SEED=" << seed << "\n";
  std::mt19937 rng(seed);
  char dir[] = "/tmp/zevrin-ctl-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string file = std::string(dir) + "/rnd.apnn";
  std::size_t states = 0, deadNr = 0;
  for (int round = 0; round < rounds; ++round) {
    const unsigned places = 2 + rng() % 3;
    {
      std::ofstream(file) << randomNet(rng, places, huge);
    }
    if (huge) {
      NetCase probe(file, 1, 1, BFS);
      explicitbfs::Explicit ex(*probe.net);
      std::vector<std::uint32_t> m0;
      for (const auto* p : probe.net->getPlaces()) m0.push_back(p->getTokens());
      if (!ex.run(m0, 300) || ex.pastTop) {
        --round;
        continue;
      }
    }
    Gen gen{rng, places, huge};
    std::vector<F> formulas;
    for (int i = 0; i < 25; ++i) formulas.push_back(gen.formula(3));
    for (AlgoId a : {BFS, SAT}) {
      NetCase run(file, a == BFS ? 1 : 5, a == BFS ? 1 : 5, a);
      explicitbfs::Explicit ex(*run.net);
      std::vector<std::uint32_t> m0;
      for (const auto* p : run.net->getPlaces()) m0.push_back(p->getTokens());
      ex.run(m0);
      const idd::Idd init = run.m0();
      const idd::Idd rs = run.algo->fwdReach(init);
      run.itf->setRS(rs);
      std::ostringstream out;
      ctl::CtlModelChecker<Itf, ILFormula> checker(init, rs, *run.algo, out);
      Evaluator ev{ex};
      states += ex.reached.size();
      deadNr += ex.dead.size();
      for (const F& f : formulas) {
        const F n = ctl::normalize(f);
        ASSERT_TRUE(ctl::isCheckable(n)) << n;
        idd::Idd s = Cfg::emptySet();
        try {
          s = checker.check(n);
        } catch (const zevrin::exc::Exc& x) {
          FAIL() << x.getMsg() << "\nseed " << seed << " round " << round << " " << algoName(a) << "\n" << n;
        }
        EXPECT_TRUE(idd::empty(idd::diff(s, rs))) << n;
        const std::set<Marking> want = ev.eval(f);
        for (const Marking& m : ex.reached)
          ASSERT_EQ(run.member(s, m), want.count(m) != 0)
              << "seed " << seed << " round " << round << " " << algoName(a) << "\n"
              << f << "\n" << n << "\n";
      }
    }
  }
  std::cout << "markings " << states << ", dead " << deadNr << "\n";
  std::remove(file.c_str());
  rmdir(dir);
}

TEST(CtlOracle, CheckerAgreesWithExplicitEvaluation) { checkFormulas(seedFromEnv(), 40); }

// Counts, weights, bounds and atoms near 2^31 and 2^32 (up to the largest
// count 2^32 - 2 and one past it): forward and backward steps agree with
// the explicit evaluation in 64 bits, and none reports a bounded net
// unbounded.
TEST(CtlOracle, AgreesWithCountsNear2To32) { checkFormulas(seedFromEnv(), 40, true); }

// The same with garbage reclaimed before almost every operation: the sets
// the checker keeps for subformulas and the fixpoints under way survive.
TEST(CtlOracle, AgreesWhileGarbageGoesAtEveryStep) {
  idd::Store::setReclaimFloors(0, 0);
  checkFormulas(seedFromEnv(), 20);
  idd::Store::resetReclaimFloors();
}

// The same with every closure cut to a limit (the untils' and EF's) held to
// one run of values at a node: it gives way to rounds cut to the limit
// almost at once, and every set stays the same.
TEST(CtlOracle, AgreesWhenLimitedClosuresGiveWayAtOnce) {
  idd::setClosureBudgetCap(1);
  checkFormulas(seedFromEnv(), 20);
  checkFormulas(seedFromEnv(), 20, true);
  idd::setClosureBudgetCap(0);
}

// Seeds that once gave wrong sets under saturation: an until whose backward
// closure, limited to the markings where either side holds, stopped before
// reaching every marking it should.
TEST(CtlOracle, SeedsOnceWrongAgree) {
  for (unsigned seed : {701276066u, 2775636679u}) {
    checkFormulas(seed, 40);
    idd::Store::setReclaimFloors(0, 0);
    checkFormulas(seed, 40);
    idd::Store::resetReclaimFloors();
  }
}

}  // namespace
