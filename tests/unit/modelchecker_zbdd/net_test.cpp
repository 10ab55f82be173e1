// Every reachability algorithm on ZBDDs, on place orders 1 and 5 and
// transition orders 1 and 5, against an explicit breadth-first search of
// 1-safe nets: reachable and dead markings, markings reaching a dead one,
// and the saturation iteration counts of the interval diagrams.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/interrupt.hpp"
#include "modelchecker/core/dd_alg/bfs_reach.hpp"
#include "modelchecker/core/dd_alg/chain_reach.hpp"
#include "modelchecker/core/dd_alg/sat_reach.hpp"
#include "modelchecker/core/idd/visitors.hpp"
#include "modelchecker/core/net/apnn.hpp"
#include "modelchecker/core/net_dd/net_ddint.hpp"
#include "modelchecker/core/net_dd/ptnet_idd.hpp"
#include "modelchecker/zbdd/ptnet_zbdd.hpp"
#include "tests/unit/modelchecker_reach/explicit.hpp"
#include "tests/unit/modelchecker_zbdd/zrun.hpp"

using namespace zevrin;
using Cfg = ptnet_zbdd::PTNetZbddConfig;
using Itf = net_dd::ALBasedNetDDInterface<Cfg>;
using zbdd::Zbdd;

namespace {

// Selects the reachability algorithm of a run. The values also index algoNames, so both lists must
// keep the same order.
enum AlgoId { BFS, CHAIN, SAT, SAT_SINGLE };
const char* const algoNames[] = {"BFS", "chaining", "saturation", "single-fire saturation"};

// A template because the same choice serves any interface type. SAT_SINGLE is handled by the
// default branch, so a new enumerator without its own case would silently run single-fire
// saturation.
template <class I>
std::unique_ptr<dd_alg::ReachAlgo<I>> makeAlgo(I& itf, AlgoId a) {
  switch (a) {
    case BFS: return std::make_unique<dd_alg::BFSReach<I>>(itf, 10);
    case CHAIN: return std::make_unique<dd_alg::ChainReach<I>>(itf, 10);
    case SAT: return std::make_unique<dd_alg::SatReach<I>>(itf, 1000);
    default: return std::make_unique<dd_alg::SingleFireSatReach<I>>(itf, 1000);
  }
}

std::string fixture(const std::string& n) { return std::string(CORVANE_FIXTURES) + "/modelchecker/" + n; }

// The token ring of n stations: Idle_i (marked), Want_i, CS_i, Tok_i
// (Tok_0 marked); req, enter, leave, pass.
std::string tokenRing(unsigned n) {
  // The process number keeps tests run at once apart.
  const std::string path =
      testing::TempDir() + "/tokring" + std::to_string(n) + "." + std::to_string(::getpid()) + ".apnn";
  // The stream is closed when the function returns, so the text is complete on disk before the
  // caller parses the path.
  std::ofstream f(path);
  f << "\\beginnet{tokring" << n << "}\n";
  for (unsigned i = 0; i < n; ++i)
    for (const char* p : {"Idle", "Want", "CS", "Tok"})
      f << "\\place{" << p << i << "}{\\name{" << p << i << "} \\init{"
        << ((std::string(p) == "Idle" || (std::string(p) == "Tok" && i == 0)) ? 1 : 0) << "}}\n";
  // Numbers the arcs so that each gets its own name: 12 per station, hence a1 to a24 for two
  // stations.
  int k = 0;
  auto arc = [&](const std::string& a, const std::string& b) {
    f << "\\arc{a" << ++k << "}{\\from{" << a << "} \\to{" << b << "} \\weight{1}}\n";
  };
  for (unsigned i = 0; i < n; ++i)
    for (const char* t : {"req", "enter", "leave", "pass"}) f << "\\transition{" << t << i << "}{\\name{" << t << i << "}}\n";
  for (unsigned i = 0; i < n; ++i) {
    // The modulo closes the ring: with n = 3, station 2 hands its token to station 0.
    const std::string s = std::to_string(i), j = std::to_string((i + 1) % n);
    arc("Idle" + s, "req" + s), arc("req" + s, "Want" + s);
    // Entering consumes the token and leaving puts it at the next station, so at most one station
    // is in CS at a time.
    arc("Want" + s, "enter" + s), arc("Tok" + s, "enter" + s), arc("enter" + s, "CS" + s);
    arc("CS" + s, "leave" + s), arc("leave" + s, "Idle" + s), arc("leave" + s, "Tok" + j);
    // Idle_i is taken and put back, so a station passes the token on only while it is idle; one
    // that wants to enter keeps it.
    arc("Tok" + s, "pass" + s), arc("Idle" + s, "pass" + s), arc("pass" + s, "Idle" + s), arc("pass" + s, "Tok" + j);
  }
  f << "\\endnet\n";
  return path;
}

// Adds the algorithm to the shared run. The base constructor has finished by the time makeAlgo
// uses *itf.
struct ZRun : zbdd_test::ZRun {
  ZRun(const std::string& file, int p, int t, AlgoId a) : zbdd_test::ZRun(file, p, t) { algo = makeAlgo(*itf, a); }
  // Equal counts plus every wanted marking being a member prove the two sets equal, so there is no
  // need to list the members of s. The first missing marking ends the loop, which keeps a failure
  // to one message.
  void compare(const Zbdd& s, const std::set<explicitbfs::Marking>& want, const char* what) const {
    EXPECT_EQ(getStateNr(s).toString(), aux::LongInt(static_cast<unsigned>(want.size())).toString()) << what;
    for (const auto& m : want)
      if (!member(s, m)) {
        ADD_FAILURE() << what << ": a marking is missing";
        return;
      }
  }
};

// Parameterised by net name. The plain TEST cases further down share just the suite name and do
// not derive from this class.
class ZbddNets : public testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(ZbddNets, AgreeWithExplicitSearch) {
  // A name starting with "tokring" is generated and not read from the fixtures. The single
  // character at index 7 is the station count, so "tokring4" gives 4.
  const std::string file = GetParam().rfind("tokring", 0) == 0 ? tokenRing(GetParam()[7] - '0') : fixture(GetParam());
  for (AlgoId a : {BFS, CHAIN, SAT, SAT_SINGLE}) {
    for (int p : {1, 5}) {
      for (int t : {1, 5}) {
        SCOPED_TRACE(GetParam() + " " + algoNames[a] + " -p " + std::to_string(p) + " -t " + std::to_string(t));
        testing::internal::CaptureStderr();
        ZRun run(file, p, t, a);
        explicitbfs::Explicit e(*run.net);
        run.explore(e);
        // Checked before any ZBDD result is compared: a variable can only say marked or unmarked,
        // so a place with two tokens would make the comparison meaningless.
        for (const auto& m : e.reached)
          for (std::uint32_t k : m) ASSERT_LE(k, 1u) << "the fixture is not 1-safe";
        Zbdd init = Cfg::makeDD(ptnet::PTNetBasicMarking(*run.net), *run.net);
        Zbdd rs = run.algo->fwdReach(init);
        run.compare(rs, e.reached, "reachability set");
        // rs is already closed under firing, so using it as the limit must neither lose nor add a
        // marking.
        EXPECT_TRUE(equal(run.algo->limFwdReach(init, rs), rs));
        // A backward closure is a fixpoint: applying the search to its own result must change
        // nothing.
        EXPECT_TRUE(equal(run.algo->bwdReach(rs), run.algo->bwdReach(run.algo->bwdReach(rs))));
        // Has to come before the dead states are requested, since they are taken relative to this
        // set.
        run.itf->setRS(rs);
        const Zbdd dead = run.itf->getReachableDeadStates();
        run.compare(dead, e.dead, "dead states");
        // The limit keeps the backward search inside rs. The explicit search knows reachable
        // markings only, so unreachable predecessors would spoil the count.
        run.compare(run.algo->limBwdReach(dead, rs), e.reachingDead(), "markings reaching a dead one");
        testing::internal::GetCapturedStderr();
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Nets, ZbddNets,
                         testing::Values("bench/phil2.apnn", "bench/phil5.apnn", "bench/ring2.apnn",
                                         "bench/ring3.apnn", "zsafe.apnn", "never.apnn", "dead.apnn",
                                         "cycle.apnn", "chain.apnn", "chain2.apnn", "order.apnn", "tokring2",
                                         "tokring3", "tokring4"),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so
                           // "bench/phil2.apnn" becomes "bench_phil2_apnn".
                           std::string n = info.param;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

TEST(ZbddNets, TokenRingSizes) {
  // Indexed by n; the first two entries are unused. The token is at one of n stations, which is
  // idle, wanting or in CS, and each other station is idle or wanting: n * 3 * 2^(n-1), so 3 * 3 *
  // 4 = 36 for n = 3.
  const unsigned want[] = {0, 0, 12, 36, 96, 240, 576};
  for (unsigned n = 2; n <= 6; ++n) {
    testing::internal::CaptureStderr();
    ZRun run(tokenRing(n), 5, 5, SAT);
    Zbdd rs = run.algo->fwdReach(Cfg::makeDD(ptnet::PTNetBasicMarking(*run.net), *run.net));
    run.itf->setRS(rs);
    EXPECT_EQ(getStateNr(rs).toString(), std::to_string(want[n])) << n;
    // The station with the token can always move: pass when idle, enter when wanting, leave when
    // in CS.
    EXPECT_TRUE(empty(run.itf->getReachableDeadStates())) << n;
    testing::internal::GetCapturedStderr();
  }
}

// Handing the reachability set over makes no node and polls nothing: the
// dead states are computed (and the interrupt flag polled) when first asked
// for, then kept.
TEST(ZbddNets, DeadStatesWaitUntilAskedFor) {
  testing::internal::CaptureStderr();
  ZRun run(fixture("chain2.apnn"), 1, 1, SAT);
  explicitbfs::Explicit e(*run.net);
  run.explore(e);
  Zbdd rs = run.algo->fwdReach(Cfg::makeDD(ptnet::PTNetBasicMarking(*run.net), *run.net));
  const std::uint64_t made = Zbdd::getOvNodeNr();
  // Raised before setRS, so that any polling there would show up as an exception.
  PROG_WAS_INTERRUPTED = 1;
  EXPECT_NO_THROW(run.itf->setRS(rs));
  EXPECT_EQ(Zbdd::getOvNodeNr(), made);
  EXPECT_THROW(run.itf->getReachableDeadStates(), exc::InterruptExc);
  // Must be cleared before the retry, which would otherwise be interrupted again. The retry also
  // shows that the aborted attempt left no wrong result behind.
  PROG_WAS_INTERRUPTED = 0;
  const Zbdd dead = run.itf->getReachableDeadStates();
  run.compare(dead, e.dead, "dead states");
  // Makes sure the comparison above was not between two empty sets.
  EXPECT_FALSE(empty(dead));
  const std::uint64_t afterDead = Zbdd::getOvNodeNr();
  EXPECT_TRUE(equal(run.itf->getReachableDeadStates(), dead));
  EXPECT_EQ(Zbdd::getOvNodeNr(), afterDead);
  testing::internal::GetCapturedStderr();
}

// On 1-safe nets one ZBDD firing closes a transition: saturation makes as
// many applications as with interval diagrams, which close it in the store.
TEST(ZbddNets, SaturationCountsMatchIntervalDiagrams) {
  using ICfg = ptnet_idd::PTNetIddConfig;
  using IItf = net_dd::ALBasedNetDDInterface<ICfg>;
  for (const std::string& f : {fixture("bench/phil5.apnn"), fixture("bench/ring3.apnn"), fixture("zsafe.apnn"),
                                tokenRing(4)}) {
    SCOPED_TRACE(f);
    // Declared outside the blocks so that the texts survive while each run tears down its own
    // store.
    std::string zerr, ierr;
    {
      testing::internal::CaptureStderr();
      ZRun run(f, 5, 5, SAT);
      Zbdd rs = run.algo->fwdReach(Cfg::makeDD(ptnet::PTNetBasicMarking(*run.net), *run.net));
      zerr = testing::internal::GetCapturedStderr();
    }
    {
      std::unique_ptr<ptnet::PTNet> net(ptnet::parseAPNN(f));
      // Iteration counts depend on the orders, so the comparison relies on these generators
      // agreeing with what 5, 5 selects in the ZBDD run.
      std::unique_ptr<ptnet::PlOrdering> po(ptnet::genNoackPlOrder2(*net));
      std::unique_ptr<ptnet::TrOrdering> to(ptnet::genSaturationTrOrder(*net, *po));
      std::unique_ptr<dd::BasicDictionary> dict(ICfg::genDict(*po));
      testing::internal::CaptureStdout();
      testing::internal::CaptureStderr();
      idd::Idd::init(dict.get(), idd::IDDInit{200000, 14, 12, 12, 10, 10, 65536, 256});
      {
        IItf itf(*net, *po, *to);
        dd_alg::SatReach<IItf> sat(itf, 1000);
        idd::Idd rs = sat.fwdReach(ICfg::makeDD(ptnet::PTNetBasicMarking(*net), *net));
      }
      // The inner block has already destroyed rs, sat and itf, so no diagram handle outlives the
      // store; dict is still alive here.
      idd::Idd::done();
      ierr = testing::internal::GetCapturedStderr();
      testing::internal::GetCapturedStdout();
    }
    // Drops whatever precedes the label and compares all that follows. If the label is absent,
    // find gives npos and substr throws, so two texts without counts cannot pass as equal.
    auto counts = [](const std::string& s) { return s.substr(s.find("iterations count:")); };
    EXPECT_EQ(counts(zerr), counts(ierr));
  }
}
