// Small random nets (ordinary, read, inhibitor and reset arcs, weights 1-2)
// against the explicit search: each transition's firing from each reachable
// marking, the reachability set of every algorithm, closures limited to a
// part of it, the dead states, the terminal SCCs against Tarjan's algorithm
// on the explicit graph, the reversibility and liveness verdicts, and the dead-state witness as a real
// shortest firing sequence. The seed is printed; ZEVRIN_SEED=<n> repeats it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>

#include <unistd.h>

#include "modelchecker/core/dd_alg/scc_observers.hpp"
#include "modelchecker/core/witness/witness_gen.hpp"
#include "tests/unit/modelchecker_reach/explicit.hpp"
#include "tests/unit/modelchecker_reach/run.hpp"
#include "tests/unit/support/seed.hpp"

using namespace testrun;
using explicitbfs::Marking;

namespace {

using test_support::seedFromEnv;

// The initial marking of a net, place by place.
Marking initialMarking(const ptnet::PTNet& net) {
  Marking m0;
  for (const auto* pl : net.getPlaces()) m0.push_back(pl->getTokens());
  return m0;
}

// A bounded random net as APNN text: every place a transition can raise
// gets an inhibitor of weight 3 on that transition. large: counts, weights
// and those inhibitors are drawn up to 2^31 - 2 as well, the inhibitors so
// that no count passes it (a count and a weight of 2^31 - 1 each would
// make 2^32 - 2, which the store takes for no bound).
std::string randomNet(std::mt19937& rng, bool large = false) {
  auto pick = [&](std::initializer_list<unsigned> v) { return *(v.begin() + rng() % v.size()); };
  const unsigned big = 2147483646u;
  auto init = [&] { return large ? pick({0, 1, 2, 1u << 30, big - 1, big}) : rng() % 3; };
  auto weight = [&] { return large ? pick({1, 2, 3, 1u << 30, big - 1, big}) : 1 + rng() % 2; };
  auto outOf = [&](unsigned n) { return large ? pick({0, 1, 3, 1u << 30, big}) : rng() % n; };
  auto guard = [&](unsigned out) { return large ? std::min(pick({3, 1u << 30, big}), big - out + 1) : 3u; };
  const unsigned places = 3 + rng() % 3, trans = 3 + rng() % 4;
  std::ostringstream os;
  os << "\\beginnet{rnd}\n";
  for (unsigned p = 0; p < places; ++p)
    os << "\\place{p" << p << "}{\\name{p" << p << "} \\init{" << init() << "}}\n";
  for (unsigned t = 0; t < trans; ++t) os << "\\transition{t" << t << "}{\\name{t" << t << "}}\n";
  unsigned arc = 0;
  for (unsigned t = 0; t < trans; ++t) {
    for (unsigned p = 0; p < places; ++p) {
      if (rng() % 3 == 0) continue;
      unsigned in = 0, out = 0;
      bool reset = false;
      auto pt = [&](unsigned w, const char* type) {
        os << "\\arc{a" << arc++ << "}{\\from{p" << p << "} \\to{t" << t << "} \\weight{" << w << "}";
        if (type) os << " \\type{" << type << "}";
        os << "}\n";
      };
      switch (rng() % 6) {
        case 0: pt(in = weight(), nullptr); break;
        case 1: out = weight(); break;
        case 2: pt(in = weight(), nullptr), out = weight(); break;
        case 3: pt(weight(), "readarc"), out = outOf(2); break;
        case 4: pt(weight(), "inhibitor"), out = outOf(2); break;
        default: pt(1, "resetarc"), reset = true, out = outOf(3); break;
      }
      if (out) os << "\\arc{a" << arc++ << "}{\\from{t" << t << "} \\to{p" << p << "} \\weight{" << out << "}}\n";
      if (!reset && out > in) pt(guard(out), "inhibitor");
    }
  }
  os << "\\endnet\n";
  return os.str();
}

// A bounded random net whose counts and weights lie near 2^31 and reach
// 2^32 - 2 and past it: every place a transition raises gets an inhibitor
// of 3, 2^30 or 2^31 - 1 on it, except on transitions that take a token of
// a fuel place no transition fills (they fire at most twice in all).
std::string hugeNet(std::mt19937& rng) {
  auto pick = [&](std::initializer_list<unsigned> v) { return *(v.begin() + rng() % v.size()); };
  const unsigned top = 2147483647u;
  auto init = [&] { return pick({0, 1, 2, top - 1, top}); };
  auto weight = [&] { return pick({1, 2, 3, 1u << 30, top - 1, top}); };
  const unsigned places = 2 + rng() % 3, trans = 2 + rng() % 3;
  std::ostringstream os;
  os << "\\beginnet{huge}\n";
  for (unsigned p = 0; p < places; ++p)
    os << "\\place{p" << p << "}{\\name{p" << p << "} \\init{" << init() << "}}\n";
  os << "\\place{fuel}{\\name{fuel} \\init{" << 1 + rng() % 2 << "}}\n";
  for (unsigned t = 0; t < trans; ++t) os << "\\transition{t" << t << "}{\\name{t" << t << "}}\n";
  unsigned arc = 0;
  for (unsigned t = 0; t < trans; ++t) {
    const bool fueled = rng() % 2 == 0;
    if (fueled) os << "\\arc{a" << arc++ << "}{\\from{fuel} \\to{t" << t << "} \\weight{1}}\n";
    for (unsigned p = 0; p < places; ++p) {
      if (rng() % 3 == 0) continue;
      unsigned in = 0, out = 0;
      auto pt = [&](unsigned w, const char* type) {
        os << "\\arc{a" << arc++ << "}{\\from{p" << p << "} \\to{t" << t << "} \\weight{" << w << "}";
        if (type) os << " \\type{" << type << "}";
        os << "}\n";
      };
      switch (rng() % 4) {
        case 0: pt(in = weight(), nullptr); break;
        case 1: out = weight(); break;
        case 2: pt(in = weight(), nullptr), out = weight(); break;
        default: pt(weight(), "readarc"), out = weight(); break;
      }
      if (out) os << "\\arc{a" << arc++ << "}{\\from{t" << t << "} \\to{p" << p << "} \\weight{" << out << "}}\n";
      if (!fueled && out > in) pt(pick({3, 1u << 30, top}), "inhibitor");
    }
  }
  os << "\\endnet\n";
  return os.str();
}

// Collects what the decomposer reports, by type.
struct Collect : dd_alg::SCCObserver<Itf> {
  std::vector<idd::Idd> got[4];
  bool onSCCFound(const idd::Idd& s, dd_alg::SCCDecomposer<Itf>&) override { return got[0].push_back(s), true; }
  bool onTrivialSCCsFound(const idd::Idd& s, dd_alg::SCCDecomposer<Itf>&) override {
    return got[1].push_back(s), true;
  }
  bool onTermSCCFound(const idd::Idd& s, dd_alg::SCCDecomposer<Itf>&) override { return got[2].push_back(s), true; }
  bool onTrivialTermSCCsFound(const idd::Idd& s, dd_alg::SCCDecomposer<Itf>&) override {
    return got[3].push_back(s), true;
  }
};

// Strongly connected components of the explicit graph without an edge
// leaving them (a dead marking is one on its own).
std::vector<std::set<Marking>> terminalSCCs(const explicitbfs::Explicit& e) {
  std::map<Marking, int> index, low;
  std::vector<Marking> stack;
  std::set<Marking> onStack;
  std::vector<std::set<Marking>> out;
  int next = 0;
  std::function<void(const Marking&)> visit = [&](const Marking& m) {
    index[m] = low[m] = next++;
    stack.push_back(m);
    onStack.insert(m);
    auto it = e.succ.find(m);
    if (it != e.succ.end())
      for (const Marking& n : it->second) {
        if (!index.count(n)) {
          visit(n);
          low[m] = std::min(low[m], low[n]);
        } else if (onStack.count(n)) {
          low[m] = std::min(low[m], index[n]);
        }
      }
    if (low[m] != index[m]) return;
    std::set<Marking> c;
    Marking x;
    do {
      x = stack.back();
      stack.pop_back();
      onStack.erase(x);
      c.insert(x);
    } while (x != m);
    bool closed = true;
    for (const Marking& y : c) {
      auto s = e.succ.find(y);
      if (s != e.succ.end())
        for (const Marking& n : s->second) closed = closed && c.count(n);
    }
    if (closed) out.push_back(c);
  };
  for (const Marking& m : e.reached)
    if (!index.count(m)) visit(m);
  return out;
}

// The reachable markings lying in s; s must hold no others.
std::set<Marking> markingsOf(const NetCase& run, const idd::Idd& s, const std::set<Marking>& universe) {
  std::set<Marking> out;
  for (const Marking& m : universe)
    if (run.member(s, m)) out.insert(m);
  EXPECT_EQ(idd::getStateNr(s).toString(), aux::LongInt(static_cast<unsigned>(out.size())).toString());
  return out;
}

idd::Idd single(const NetCase& run, const Marking& m) {
  idd::Idd s(idd::Idd::ONE);
  for (std::size_t i = 0; i < m.size(); ++i)
    s = idd::intsec(s, idd::mkIdd(idd::EQ, run.dict->getVar(run.net->getPlaces()[i]->getName()), m[i]));
  return s;
}

// Forward saturation applying every transition the schedule names, each
// closed by the store's fixpoint: the set and the "iterations count" line.
std::pair<idd::Idd, std::string> everyApplication(const NetCase& run, const idd::Idd& s) {
  const auto& firstDep = dynamic_cast<dd_alg::BaseSatReach<Itf>&>(*run.algo).getFirstDep();
  const unsigned n = run.itf->getTrNr();
  idd::Idd r = s;
  unsigned long count = 0, effective = 0;
  for (unsigned i = 0; i < n;) {
    const auto& rec = run.itf->getRecord(i);
    idd::Idd p = r;
    r = idd::fireFixpAL(r, rec.al.get());
    ++count;
    unsigned next = i + 1;
    if (!idd::equal(r, p)) {
      ++effective;
      if (firstDep[i] < i) next = firstDep[i];
    }
    i = next;
  }
  return {r, "\niterations count:" + std::to_string(count) + " (" + std::to_string(count / n) +
                 "), effective:" + std::to_string(effective) + " (" + std::to_string(effective / n) + ")\n"};
}

void checkNet(const std::string& file, int p, int t, AlgoId a) {
  NetCase run(file, p, t, a);
  explicitbfs::Explicit e(*run.net);
  const Marking m0 = initialMarking(*run.net);
  e.run(m0);
  std::map<const ptnet::Trans*, std::size_t> trIndex;
  for (std::size_t i = 0; i < run.net->getTrans().size(); ++i) trIndex[run.net->getTrans()[i]] = i;

  // Firing of every transition from every reachable marking.
  for (const Marking& m : e.reached) {
    idd::Idd s = single(run, m);
    for (unsigned i = 0; i < run.itf->getTrNr(); ++i) {
      const auto& rec = run.itf->getRecord(i);
      const std::size_t k = trIndex.at(rec.trans);
      idd::Idd f = idd::fireAL(s, rec.al.get());
      if (!e.enabled(k, m)) {
        EXPECT_TRUE(idd::empty(f)) << rec.trans->getName();
        continue;
      }
      EXPECT_EQ(idd::getStateNr(f).toString(), "1") << rec.trans->getName();
      EXPECT_TRUE(run.member(f, e.fire(k, m))) << rec.trans->getName();
      EXPECT_FALSE(idd::empty(idd::intsec(idd::fireAL(f, rec.revAL.get()), s))) << rec.trans->getName();
    }
  }

  idd::Idd init = run.m0();
  testing::internal::CaptureStderr();
  idd::Idd rs = run.algo->fwdReach(init);
  const std::string printed = testing::internal::GetCapturedStderr();
  ASSERT_EQ(markingsOf(run, rs, e.reached), e.reached);
  if (a == SAT) {
    // Saturation leaves out applications it knows change nothing: the same
    // sets and the same figures as applying each of them.
    auto [all, line] = everyApplication(run, init);
    EXPECT_TRUE(idd::equal(all, rs));
    EXPECT_NE(printed.find(line), std::string::npos) << printed << " vs " << line;
  }
  run.itf->setRS(rs);
  EXPECT_EQ(markingsOf(run, run.itf->getReachableDeadStates(), e.reached), e.dead);
  EXPECT_TRUE(idd::equal(run.algo->limFwdReach(init, rs), rs));
  EXPECT_TRUE(idd::equal(run.algo->limBwdReach(rs, rs), rs));

  // Closures limited to part of the reachable markings, from a part of that
  // part, forward and backward, against the closures on the explicit graph.
  for (unsigned cut : {2u, 3u}) {
    std::set<Marking> lim, start;
    idd::Idd limDD = Cfg::emptySet(), startDD = Cfg::emptySet();
    unsigned k = 0;
    for (const Marking& m : e.reached) {
      if (k++ % cut == 0) continue;
      lim.insert(m);
      limDD = idd::unio(limDD, single(run, m));
      if (k % 4 == 2) {
        start.insert(m);
        startDD = idd::unio(startDD, single(run, m));
      }
    }
    std::set<Marking> fwd = start, bwd = start;
    for (bool grew = true; grew;) {
      grew = false;
      for (const auto& [m, next] : e.succ)
        for (const Marking& n : next) {
          if (fwd.count(m) && lim.count(n) && fwd.insert(n).second) grew = true;
          if (bwd.count(n) && lim.count(m) && bwd.insert(m).second) grew = true;
        }
    }
    EXPECT_EQ(markingsOf(run, run.algo->limFwdReach(startDD, limDD), e.reached), fwd) << "limit 1 in " << cut;
    EXPECT_EQ(markingsOf(run, run.algo->limBwdReach(startDD, limDD), e.reached), bwd) << "limit 1 in " << cut;
  }

  // Terminal SCCs: each reported on its own; dead markings with type 3.
  const auto want = terminalSCCs(e);
  Collect seen;
  dd_alg::RevSCCObserver<Itf> rev;
  dd_alg::LivenessSCCObserver<Itf> live(*run.itf, true);
  dd_alg::TerSCCDecomposer<Itf> dec;
  dec.registerObserver(&seen);
  dec.registerObserver(&rev);
  dec.registerObserver(&live);
  dec.decompose(rs, *run.algo);
  std::set<std::set<Marking>> term, wantTerm;
  std::set<Marking> dead, covered;
  for (const auto& c : want)
    if (c.size() == 1 && e.dead.count(*c.begin()) == 0 && e.succ.count(*c.begin()))
      wantTerm.insert(c);
    else if (c.size() > 1)
      wantTerm.insert(c);
  for (const auto& s : seen.got[2]) term.insert(markingsOf(run, s, e.reached));
  for (const auto& s : seen.got[3])
    for (const Marking& m : markingsOf(run, s, e.reached)) dead.insert(m);
  EXPECT_EQ(term, wantTerm);
  EXPECT_EQ(dead, e.dead);
  EXPECT_EQ(seen.got[2].size(), wantTerm.size());
  for (int k = 1; k < 4; ++k)
    for (const auto& s : seen.got[k])
      for (const Marking& m : markingsOf(run, s, e.reached)) EXPECT_TRUE(covered.insert(m).second);
  EXPECT_EQ(covered, e.reached);
  EXPECT_EQ(rev.isReversible(), want.size() == 1 && want[0].size() == e.reached.size() && e.dead.empty());
  bool allLive = true;
  for (unsigned i = 0; i < run.itf->getTrNr(); ++i) {
    const std::size_t k = trIndex.at(run.itf->getRecord(i).trans);
    bool liveI = e.dead.empty();
    for (const auto& c : want) {
      bool some = false;
      for (const Marking& m : c) some = some || e.enabled(k, m);
      liveI = liveI && some;
    }
    allLive = allLive && liveI;
    EXPECT_EQ(live.isNotLive(i), !liveI) << run.itf->getRecord(i).trans->getName();
  }
  EXPECT_EQ(live.isLive(), allLive);

  // The dead-state witness: a shortest firing sequence from m0 to a dead marking.
  witness::BasicEUWitnessGen<Itf, const ptnet::Trans*> gen(*run.itf, init, rs, run.itf->getReachableDeadStates());
  const auto& w = gen.getWitness();
  if (e.dead.empty()) {
    EXPECT_EQ(w.size(), 0u);
    return;
  }
  std::map<Marking, unsigned> dist{{m0, 0}};
  std::deque<Marking> todo{m0};
  unsigned shortest = ~0u;
  while (!todo.empty()) {
    Marking m = todo.front();
    todo.pop_front();
    if (e.dead.count(m)) shortest = std::min(shortest, dist[m]);
    auto it = e.succ.find(m);
    if (it != e.succ.end())
      for (const Marking& n : it->second)
        if (dist.emplace(n, dist[m] + 1).second) todo.push_back(n);
  }
  EXPECT_EQ(w.size(), shortest);
  Marking m = m0;
  for (unsigned i = 0; i < w.size(); ++i) {
    ASSERT_NE(w[i], nullptr);
    const std::size_t k = trIndex.at(w[i]);
    ASSERT_TRUE(e.enabled(k, m)) << "step " << i << " " << w[i]->getName();
    m = e.fire(k, m);
  }
  EXPECT_TRUE(e.dead.count(m));
}

// Every check of checkNet on rounds random nets, every algorithm, both
// transition orders; large: nets with counts up to 2^31 - 2 (randomNet)
// and at most 300 reachable markings.
void checkRandomNets(int rounds, bool large = false) {
  const unsigned seed = seedFromEnv();
  std::cerr << "ZEVRIN_SEED=" << seed << std::endl;
  testing::Test::RecordProperty("seed", static_cast<int>(seed));
  std::mt19937 rng(seed);
  char dir[] = "/tmp/zevrin_rnd_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string file = std::string(dir) + "/rnd.apnn";
  for (int round = 0; round < rounds; ++round) {
    const std::string text = randomNet(rng, large);
    std::ofstream(file) << text;
    if (large) {
      std::unique_ptr<ptnet::PTNet> net(ptnet::parseAPNN(file));
      explicitbfs::Explicit e(*net);
      const Marking m0 = initialMarking(*net);
      if (!e.run(m0, 300)) {
        --round;
        continue;
      }
    }
    for (AlgoId a : {BFS, CHAIN, SAT, SAT_SINGLE})
      for (int t : {1, 5}) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round) + " " + algoName(a) +
                     " -t " + std::to_string(t) + "\n" + text);
        try {
          checkNet(file, 1, t, a);
        } catch (const zevrin::exc::Exc& x) {
          ADD_FAILURE() << x.getMsg();
        }
        if (testing::Test::HasFailure()) break;
      }
    if (testing::Test::HasFailure()) break;
  }
  std::remove(file.c_str());
  rmdir(dir);
}

}  // namespace

TEST(RandomNets, AgreeWithExplicitSearchAndTarjan) { checkRandomNets(60); }

// Counts near 2^31: closures limited to a part of the reachable markings
// must not wander through the markings far outside it.
TEST(RandomNets, AgreeWithCountsNear2To31) { checkRandomNets(25, true); }

// The same with every closure cut to a limit held to one run of values at
// a node: it gives way to rounds cut to the limit, with the same sets.
TEST(RandomNets, AgreeWhenLimitedClosuresGiveWayAtOnce) {
  idd::setClosureBudgetCap(1);
  checkRandomNets(25);
  checkRandomNets(25, true);
  idd::setClosureBudgetCap(0);
}

// With caches too small for closures cut to a limit (the smallest
// preset's), limited closures take rounds; here every one that goes past
// its first round closes cut to its limit at once, with the same sets.
TEST(RandomNets, AgreeWhenRoundsGiveWayToCutClosures) {
  cutsFromSlotsOfRuns = std::size_t(1) << 30;
  dd_alg::roundsBeforeClosing = 1;
  cutLookups = 0;
  checkRandomNets(25);
  checkRandomNets(25, true);
  EXPECT_GT(cutLookups, 0u);  // the cut closures were taken
  dd_alg::roundsBeforeClosing = 32;
  cutsFromSlotsOfRuns = 0;
}

// Counts and weights near 2^31 and 2^32: a bounded net whose counts stay
// within 2^32 - 2 gives the explicit search's markings in every check,
// whatever the shifted intervals that hold no enabled state; one whose
// count passes it is refused by name ("a count past 2^32-2 in place"),
// and no bounded net is ever called unbounded.
TEST(RandomNets, CountsNear2To32ExactOrRefusedByName) {
  const unsigned seed = seedFromEnv();
  std::cerr << "ZEVRIN_SEED=" << seed << std::endl;
  std::mt19937 rng(seed);
  char dir[] = "/tmp/zevrin_huge_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string file = std::string(dir) + "/huge.apnn";
  int past = 0, within = 0;
  // 40 nets, and more (up to 400) until both kinds were drawn.
  for (int round = 0; (round < 40 || past == 0 || within == 0) && round < 400 && !testing::Test::HasFailure();
       ++round) {
    const std::string text = hugeNet(rng);
    std::ofstream(file) << text;
    std::unique_ptr<ptnet::PTNet> net(ptnet::parseAPNN(file));
    explicitbfs::Explicit e(*net);
    const Marking m0 = initialMarking(*net);
    if (!e.run(m0, 300)) {
      --round;
      continue;
    }
    (e.pastTop ? past : within) += 1;
    for (AlgoId a : {BFS, CHAIN, SAT, SAT_SINGLE})
      for (int p : {1, 5}) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round) + " " + algoName(a) +
                     " -p " + std::to_string(p) + "\n" + text);
        if (!e.pastTop) {
          try {
            checkNet(file, p, 5, a);
          } catch (const zevrin::exc::Exc& x) {
            ADD_FAILURE() << x.getMsg();
          }
          continue;
        }
        NetCase run(file, p, 5, a);
        testing::internal::CaptureStderr();
        try {
          run.algo->fwdReach(run.m0());
          ADD_FAILURE() << "no error";
        } catch (const zevrin::exc::Exc& x) {
          EXPECT_NE(x.getMsg().find("a count past 2^32-2 in place"), std::string::npos) << x.getMsg();
        }
        testing::internal::GetCapturedStderr();
      }
  }
  // Both kinds were drawn.
  EXPECT_GT(past, 0);
  EXPECT_GT(within, 0);
  std::remove(file.c_str());
  rmdir(dir);
}

// Firing cut to a limit in one pass, against the explicit markings: on
// random nets with counts and weights small, near 2^31 and near 2^32, for
// sets drawn from the reachable markings and from markings next to them
// (one count changed by one or set to 0, 1, 2^31 - 1, 2^31 or 2^32 - 2),
// for each transition forwards and backwards: the one-round cut firing is
// r united with the successors (predecessors) of s that l holds, and the
// cut closure, from a start within l and from one that is not, the least
// superset of the start holding every successor of its states that l
// holds. Firing and intersecting apart give the same sets where they give
// any; the cut operations refuse a count only where they refuse it too.
static void checkCutFiring(int rounds) {
  const unsigned seed = seedFromEnv();
  std::cerr << "ZEVRIN_SEED=" << seed << std::endl;
  std::mt19937 rng(seed);
  char dir[] = "/tmp/zevrin_cut_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string file = std::string(dir) + "/cut.apnn";
  const std::uint32_t edges[] = {0, 1, 2147483647u, 2147483648u, 4294967294u};
  using Set = std::set<Marking>;
  int compared = 0;
  for (int round = 0; round < rounds && !testing::Test::HasFailure(); ++round) {
    const std::string text = round % 3 == 0 ? randomNet(rng) : round % 3 == 1 ? randomNet(rng, true) : hugeNet(rng);
    std::ofstream(file) << text;
    std::unique_ptr<ptnet::PTNet> net(ptnet::parseAPNN(file));
    explicitbfs::Explicit e(*net);
    const Marking m0 = initialMarking(*net);
    if (!e.run(m0, 120)) {
      --round;
      continue;
    }
    SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round) + "\n" + text);
    NetCase run(file, 1, 1, SAT);
    std::map<const ptnet::Trans*, std::size_t> trIndex;
    for (std::size_t i = 0; i < net->getTrans().size(); ++i) trIndex[run.net->getTrans()[i]] = i;
    std::vector<Marking> pool(e.reached.begin(), e.reached.end());
    for (std::size_t k = 0, n = pool.size(); k < n; ++k)
      for (int j = 0; j < 2; ++j) {
        Marking m = pool[k];
        std::uint32_t& c = m[rng() % m.size()];
        const unsigned pick = rng() % 7;
        c = pick < 5 ? edges[pick] : pick == 5 ? c + 1 : c - 1;
        if (c <= explicitbfs::Explicit::kTop) pool.push_back(m);
      }
    auto draw = [&](unsigned oneIn) {
      Set x;
      for (const Marking& m : pool)
        if (rng() % oneIn == 0) x.insert(m);
      return x;
    };
    auto dd = [&](const Set& x) {
      idd::Idd d = Cfg::emptySet();
      for (const Marking& m : x) d = idd::unio(d, single(run, m));
      return d;
    };
    // The markings of from's successors (back: predecessors) that l holds.
    auto stepIn = [&](std::size_t k, bool back, const Set& from, const Set& l) {
      Set out;
      if (!back) {
        for (const Marking& m : from)
          if (e.enabled(k, m) && !e.firesPastTop(k, m) && l.count(e.fire(k, m))) out.insert(e.fire(k, m));
      } else {
        for (const Marking& m : l)
          if (e.enabled(k, m) && !e.firesPastTop(k, m) && from.count(e.fire(k, m))) out.insert(m);
      }
      return out;
    };
    for (int trial = 0; trial < 3; ++trial) {
      const Set s = draw(2), r = draw(3), l = draw(trial == 0 ? 1 : 2);
      Set sl;
      for (const Marking& m : s)
        if (l.count(m)) sl.insert(m);
      const idd::Idd sDD = dd(s), rDD = dd(r), lDD = dd(l);
      for (unsigned i = 0; i < run.itf->getTrNr(); ++i)
        for (bool back : {false, true}) {
          const auto& rec = run.itf->getRecord(i);
          const std::size_t k = trIndex.at(rec.trans);
          const idd::IddAL* al = back ? rec.revAL.get() : rec.al.get();
          const std::string what = rec.trans->getName() + (back ? " backwards" : " forwards");
          Set want = r;
          for (const Marking& m : stepIn(k, back, s, l)) want.insert(m);
          bool plainFails = false;
          try {
            EXPECT_TRUE(idd::equal(idd::unio(rDD, idd::intsec(idd::fireAL(sDD, al), lDD)), dd(want))) << what;
          } catch (const zevrin::exc::Exc&) {
            plainFails = true;
          }
          try {
            EXPECT_TRUE(idd::equal(idd::fireUnioALCut(sDD, rDD, al, lDD), dd(want))) << what;
            ++compared;
          } catch (const zevrin::exc::Exc& x) {
            EXPECT_TRUE(plainFails) << what << ": " << x.getMsg();
          }
          for (const Set* from : {static_cast<const Set*>(&sl), &s}) {
            Set fix = *from;
            for (std::size_t before = 0; before != fix.size();) {
              before = fix.size();
              for (const Marking& m : stepIn(k, back, fix, l)) fix.insert(m);
            }
            bool roundsFail = false;
            try {
              idd::Idd x = dd(*from);
              for (idd::Idd prev = Cfg::emptySet(); !idd::equal(prev, x);) {
                prev = x;
                x = idd::unio(x, idd::intsec(idd::fireAL(x, al), lDD));
              }
              EXPECT_TRUE(idd::equal(x, dd(fix))) << what << " rounds";
            } catch (const zevrin::exc::Exc&) {
              roundsFail = true;
            }
            try {
              EXPECT_TRUE(idd::equal(idd::fireFixpALCut(dd(*from), al, lDD), dd(fix))) << what << " closure";
              ++compared;
            } catch (const zevrin::exc::Exc& x) {
              EXPECT_TRUE(roundsFail) << what << " closure: " << x.getMsg();
            }
          }
        }
    }
  }
  EXPECT_GT(compared, 0);
  std::remove(file.c_str());
  rmdir(dir);
}

TEST(RandomNets, CutFiringAgreesWithExplicitMarkings) { checkCutFiring(45); }

// The same with garbage reclaimed before almost every operation: the sets
// of one trial go before the next, whose limits and operands then take
// their node numbers again; no answer kept about a node that went (a cut
// firing's, or whether a limit is closed) may be found for its successor.
TEST(RandomNets, CutFiringAgreesWhileNodeNumbersAreReused) {
  idd::Store::setReclaimFloors(0, 0);
  checkCutFiring(30);
  idd::Store::resetReclaimFloors();
}

// The same with garbage reclaimed before almost every operation (whenever
// the nodes in use have grown by half since the last reclaim): no node
// that a handle, a cache entry kept or an operation under way still needs
// may go, and the results stay the same.
TEST(RandomNets, AgreeWhileGarbageGoesAtEveryStep) {
  idd::Store::setReclaimFloors(0, 0);
  checkRandomNets(30);
  idd::Store::resetReclaimFloors();
}

// The same with every closure of the forward saturation giving its operand
// up, and garbage reclaimed inside it at every node above the transition:
// the closure keeps what it still needs of the operand, the cache never
// answers for a node that lost its children, and the results stay the same.
TEST(RandomNets, AgreeWhileClosuresGiveTheirOperandUp) {
  idd::Store::setReclaimFloors(0, 0);
  idd::setGiveUpFrom(0);
  checkRandomNets(30);
  idd::setGiveUpFrom(1u << 16);
  idd::Store::resetReclaimFloors();
}

// Closures cut to a limit in one pass need a large cache: with a firing
// cache below 2^20 slots (the smallest preset's 2^16) saturation closes
// and intersects apart, with the same sets, and the cut cache sees no
// lookup.
TEST(SatReach, SmallCachesCloseAndIntersectApart) {
  char dir[] = "/tmp/zevrin_cutgate_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string file = std::string(dir) + "/ring.apnn";
  {
    std::ofstream f(file);
    f << "\\beginnet{ring}\n";
    for (int p = 0; p < 4; ++p) f << "\\place{p" << p << "}{\\name{p" << p << "} \\init{" << (p == 0 ? 3 : 0) << "}}\n";
    for (int t = 0; t < 4; ++t) f << "\\transition{t" << t << "}{\\name{t" << t << "}}\n";
    for (int t = 0; t < 4; ++t)
      f << "\\arc{a" << t << "}{\\from{p" << t << "} \\to{t" << t << "} \\weight{1}}\n\\arc{b" << t << "}{\\from{t" << t
        << "} \\to{p" << (t + 1) % 4 << "} \\weight{1}}\n";
    f << "\\endnet\n";
  }
  NetCase run(file, 1, 1, SAT);
  testing::internal::CaptureStderr();
  const idd::Idd rs = run.algo->fwdReach(run.m0());
  const idd::Idd lim = idd::diff(rs, idd::Idd(idd::Idd::EQ, 1, 2));
  std::vector<idd::Idd> got;
  for (std::size_t from : {std::size_t(1) << 20, std::size_t(0)}) {
    idd::setCutsFromSlots(from);
    const std::uint64_t before = idd::Store::cutCache().hits() + idd::Store::cutCache().misses();
    got.push_back(run.algo->limBwdReach(run.m0(), lim));
    got.push_back(run.algo->limFwdReach(run.m0(), lim));
    const std::uint64_t lookups = idd::Store::cutCache().hits() + idd::Store::cutCache().misses() - before;
    if (from != 0)
      EXPECT_EQ(lookups, 0u);
    else
      EXPECT_GT(lookups, 0u);
  }
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(idd::equal(got[0], got[2]));
  EXPECT_TRUE(idd::equal(got[1], got[3]));
  EXPECT_FALSE(idd::equal(got[1], run.m0()));
  std::remove(file.c_str());
  rmdir(dir);
}
