// Every reachability algorithm, on place orders 1 and 5 and transition
// orders 1 and 5, against an explicit breadth-first search of each net.
#include <gtest/gtest.h>

#include "tests/unit/modelchecker_reach/explicit.hpp"
#include "tests/unit/modelchecker_reach/run.hpp"

using namespace testrun;

namespace {

// Checks the sets computed on decision diagrams against those found by listing markings one by
// one. For each net below, a NetCase is built per algorithm and pair of orders, an explicit search
// runs on the same net from the same start marking, and the reachable, dead and dead-reaching sets
// are compared. The remaining tests call the algorithms directly to see what is left after an
// interrupt, how empty sets are handled, and what happens when an unbounded place is met. In those
// failing runs the set reached so far is read back from the interface after the exception.
const char* const nets[] = {
    "bench/kanban1.apnn", "bench/kanban2.apnn", "bench/fms1.apnn",    "bench/fms2.apnn",
    "bench/phil2.apnn",   "bench/phil5.apnn",   "bench/ring2.apnn",   "bench/ring3.apnn",
    "diff/inhib.apnn",    "diff/readreset.apnn", "diff/equalw.apnn",  "mix.apnn",
    "arcs.apnn",          "never.apnn",         "dead.apnn",          "cycle.apnn",
    "chain.apnn",         "order.apnn",
};

std::string fixture(const char* n) { return std::string(CORVANE_FIXTURES) + "/modelchecker/" + n; }

// Compares the number of states first and then looks up each wanted marking. Equal counts together
// with every wanted marking present mean that the sets are equal, without listing the diagram's
// own members.
void compare(const NetCase& run, const idd::Idd& s, const std::set<explicitbfs::Marking>& want, const char* what) {
  EXPECT_EQ(idd::getStateNr(s).toString(), aux::LongInt(static_cast<unsigned>(want.size())).toString()) << what;
  for (const auto& m : want)
    if (!run.member(s, m)) {
      ADD_FAILURE() << what << ": a marking is missing";
      // One missing marking is enough to fail; going on could print thousands of identical lines.
      break;
    }
}

}  // namespace

class Differential : public testing::TestWithParam<const char*> {};

TEST_P(Differential, AgreesWithExplicitSearch) {
  // Four algorithms with two place and two transition orders give 16 runs per net, each with a
  // NetCase of its own.
  for (AlgoId a : {BFS, CHAIN, SAT, SAT_SINGLE}) {
    for (int p : {1, 5}) {
      for (int t : {1, 5}) {
        SCOPED_TRACE(std::string(GetParam()) + " " + algoName(a) + " -p " + std::to_string(p) + " -t " +
                     std::to_string(t));
        NetCase run(fixture(GetParam()), p, t, a);
        explicitbfs::Explicit e(*run.net);
        std::vector<std::uint32_t> m0;
        // The start marking lists the tokens in the order of getPlaces, on the very net object the
        // diagram run uses.
        for (const auto* pl : run.net->getPlaces()) m0.push_back(pl->getTokens());
        e.run(m0);
        idd::Idd init = run.m0();
        idd::Idd rs = run.algo->fwdReach(init);
        compare(run, rs, e.reached, "reachability set");
        // The set is already closed under firing, so using it as the limit must not cut anything
        // off.
        EXPECT_TRUE(idd::equal(run.algo->limFwdReach(init, rs), rs));
        // The call for the dead states takes no set, so the interface must be given the reachable
        // one beforehand.
        run.itf->setRS(rs);
        const idd::Idd dead = run.itf->getReachableDeadStates();
        compare(run, dead, e.dead, "dead states");
        // Going backwards from the dead markings is limited to rs, since a predecessor need not be
        // reachable itself.
        compare(run, run.algo->limBwdReach(dead, rs), e.reachingDead(), "markings reaching a dead one");
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Nets, Differential, testing::ValuesIn(nets), [](const auto& info) {
  std::string n = info.param;
  // Test names may hold just letters, digits and underscores, so bench/kanban1.apnn becomes
  // bench_kanban1_apnn. The cast is needed because isalnum is undefined for negative values.
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
});

// Ctrl-C before the call: each algorithm's line, and fwdReach keeps its set.
TEST(Interrupt, EveryAlgorithmStopsAndKeepsItsSet) {
  struct Case {
    AlgoId algo;
    const char* what;
  } cases[] = {
      {BFS, "./dd_alg/bfs_reach:54: Interrupted: caught CTRL-C"},
      {CHAIN, "./dd_alg/chain_reach:62: Interrupted: caught CTRL-C"},
      {SAT, "./dd_alg/sat_reach:222: Interrupted: caught CTRL-C"},
      {SAT_SINGLE, "./dd_alg/sat_reach:85: Interrupted: caught CTRL-C"},
  };
  for (const auto& c : cases) {
    NetCase run(fixture("chain.apnn"), 1, 1, c.algo);
    idd::Idd init = run.m0();
    // Raised before the call, so the algorithm meets the flag at its first look. It is global and
    // has to be lowered again before the next case.
    PROG_WAS_INTERRUPTED = 1;
    try {
      run.algo->fwdReach(init);
      ADD_FAILURE() << algoName(c.algo);
    } catch (const exc::InterruptExc& e) {
      EXPECT_STREQ(e.what(), c.what);
    }
    PROG_WAS_INTERRUPTED = 0;
    EXPECT_FALSE(idd::empty(run.itf->lastComputedSet)) << algoName(c.algo);
    // An empty difference means that every start marking is in the kept set.
    EXPECT_TRUE(idd::empty(idd::diff(init, run.itf->lastComputedSet))) << algoName(c.algo);
  }
}

TEST(Saturation, FirstDepAndEmptySets) {
  NetCase run(fixture("chain.apnn"), 1, 1, SAT);
  auto* sat = dynamic_cast<dd_alg::BaseSatReach<Itf>*>(run.algo.get());
  ASSERT_NE(sat, nullptr);
  EXPECT_EQ(sat->getFirstDep(), (std::vector<unsigned>{0, 0, 1}));
  idd::Idd none(idd::Idd::ZERO);
  EXPECT_TRUE(idd::empty(run.algo->fwdReach(none)));
  // An empty limit leaves nothing to reach, even from a start set that is not empty.
  EXPECT_TRUE(idd::empty(run.algo->limFwdReach(run.m0(), none)));
}

// A start set open upwards in p: t then makes every value of p possible
// after q = 1, and applying i again meets the untested place. Saturation
// reports it as the application does, instead of leaving i out as closed.
TEST(Saturation, UnboundedSetMetAgainAfterAnotherTransition) {
  NetCase run(fixture("openp.apnn"), 1, 1, SAT);
  ASSERT_EQ(dynamic_cast<dd_alg::BaseSatReach<Itf>&>(*run.algo).getFirstDep(), (std::vector<unsigned>{0, 1, 0}));
  const std::uint32_t q = run.dict->getVar("q"), p = run.dict->getVar("p");
  // The set is q = 0 with p at least 5, joined with q = 1 with p below 5. Firing then adds q = 1
  // with p at least 5, so the kept set checked at the end has q = 1 with any p.
  const idd::Idd s = idd::unio(idd::intsec(idd::mkIdd(idd::EQ, q, 0), idd::mkIdd(idd::GE, p, 5)),
                               idd::intsec(idd::mkIdd(idd::EQ, q, 1), idd::mkIdd(idd::LT, p, 5)));
  // Holds back what is written to stderr during the run. The capture has to be ended after the try
  // block, as a second one cannot start while it is open.
  testing::internal::CaptureStderr();
  try {
    run.algo->fwdReach(s);
    ADD_FAILURE() << "no exception";
  } catch (const exc::Exc& e) {
    EXPECT_NE(std::string(e.what()).find("unbounded place met in fireFixpAL: " + std::to_string(p)),
              std::string::npos)
        << e.what();
  }
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(idd::equal(run.itf->lastComputedSet, idd::unio(s, idd::mkIdd(idd::EQ, q, 1))));
}
