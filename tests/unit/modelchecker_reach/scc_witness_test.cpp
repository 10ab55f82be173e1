// Terminal SCC observers and witnesses: the cases the output checks do
// not reach.
#include <gtest/gtest.h>

#include <sstream>

#include "modelchecker/core/dd_alg/scc_observers.hpp"
#include "modelchecker/core/witness/witness_gen.hpp"
#include "tests/unit/modelchecker_reach/run.hpp"

using namespace testrun;

namespace {
std::string fixture(const char* n) { return std::string(CORVANE_FIXTURES) + "/modelchecker/" + n; }

struct Tr {
  std::string name;
  // The text of a witness prints its elements through this, so an element named a comes out as "a
  // (a)" in the strings expected below.
  void infoOutput(std::ostream& os) const { os << name << " (" << name << ")"; }
};
using W = witness::Witness<const Tr*>;

// Counts the callbacks it gets; answers `more`.
struct Counter : dd_alg::SCCObserver<Itf> {
  // Slots by callback: 0 a component, 1 the trivial components, 2 a terminal component, 3 the
  // trivial terminal ones. The tests read the slots by these numbers.
  int calls[4] = {0, 0, 0, 0};
  bool more = true;
  // The comma operator counts first and then yields `more`, so a call answered with false is still
  // counted.
  bool onSCCFound(const idd::Idd&, dd_alg::SCCDecomposer<Itf>&) override { return ++calls[0], more; }
  bool onTrivialSCCsFound(const idd::Idd&, dd_alg::SCCDecomposer<Itf>&) override { return ++calls[1], more; }
  bool onTermSCCFound(const idd::Idd&, dd_alg::SCCDecomposer<Itf>&) override { return ++calls[2], more; }
  bool onTrivialTermSCCsFound(const idd::Idd&, dd_alg::SCCDecomposer<Itf>&) override { return ++calls[3], more; }
};
}  // namespace

TEST(Witness, TextCyclesAndPrepend) {
  Tr a{"a"}, b{"b"}, c{"c"};
  W w;
  std::ostringstream os;
  os << w;
  EXPECT_EQ(os.str(), "");
  w.push(&a);
  w.push(&b);
  w.push(nullptr);
  // The cycle runs from index 1 to the end: the opening bracket goes before b, the closing one
  // after the null element, which prints as dead. With three elements, index 3 is past the end and
  // throws.
  w.setCycStart(1);
  os << w;
  EXPECT_EQ(os.str(), "a (a)\n(\nb (b)\n<dead>\n)\n");
  EXPECT_THROW(w.setCycStart(3), exc::Exc);
  W plain;
  try {
    plain.getCycStart();
    ADD_FAILURE();
  } catch (const exc::Exc& e) {
    EXPECT_STREQ(e.what(), "./witness/witness:60: Exception: No cycle in the witness");
  }
  W two;
  two.push(&c);
  two.push(&c);
  W looped;
  looped.push(&a);
  looped.setCycStart(0);
  looped.prepend(two);
  // Prepending moves the cycle start by the length put in front: 0 + 2 = 2 here, then 2 + 1 = 3
  // after one more element.
  EXPECT_EQ(looped.getCycStart(), 2u);
  EXPECT_EQ(looped.size(), 3u);
  looped.prepend(W::one(&b));
  EXPECT_EQ(looped.getCycStart(), 3u);
  try {
    // w has a cycle of its own, and no path goes on behind a cycle, so it cannot be put in front.
    looped.prepend(w);
    ADD_FAILURE();
  } catch (const exc::Exc& e) {
    EXPECT_STREQ(e.what(), "./witness/witness:186: Exception: Can not append witnesses with cycles");
  }
}

TEST(Scc, TwoTerminalComponentsAndLiveness) {
  NetCase run(fixture("diff/twoterm.apnn"), 1, 1, SAT);
  idd::Idd rs = run.algo->fwdReach(run.m0());
  run.itf->setRS(rs);
  dd_alg::TerSCCDecomposer<Itf> dec;
  Counter count;
  dd_alg::RevSCCObserver<Itf> rev;
  // With true all four transitions get marked as not live; with false at least one stays unmarked,
  // while the verdict is the same.
  dd_alg::LivenessSCCObserver<Itf> all(*run.itf, true);
  dd_alg::LivenessSCCObserver<Itf> first(*run.itf, false);
  dec.registerObserver(&count);
  dec.registerObserver(&rev);
  dec.registerObserver(&all);
  dec.registerObserver(&first);
  dec.registerObserver(&first);
  dec.decompose(rs, *run.algo);
  EXPECT_EQ(count.calls[2], 2);  // {a} and {b}, each looping to itself
  EXPECT_EQ(count.calls[1], 1);  // the initial marking
  EXPECT_EQ(count.calls[3], 0);
  EXPECT_FALSE(rev.isReversible());
  EXPECT_FALSE(all.isLive());
  for (unsigned i = 0; i < 4; ++i) EXPECT_TRUE(all.isNotLive(i)) << i;
  EXPECT_FALSE(first.isLive());
  unsigned marked = 0;
  for (unsigned i = 0; i < 4; ++i) marked += first.isNotLive(i);
  EXPECT_LT(marked, 4u);
}

TEST(Scc, NoObserverComputesNothingAndSilenceStops) {
  NetCase run(fixture("never.apnn"), 1, 1, BFS);
  idd::Idd rs = run.algo->fwdReach(run.m0());
  run.itf->setRS(rs);
  dd_alg::TerSCCDecomposer<Itf> dec;
  std::uint64_t before = idd::Store::createdNodes();
  dec.decompose(rs, *run.algo);
  // An unchanged count of created nodes shows that without observers no set was built.
  EXPECT_EQ(idd::Store::createdNodes(), before);
  Counter quiet;
  quiet.more = false;
  dd_alg::RevSCCObserver<Itf> rev;
  dec.registerObserver(&quiet);
  dec.registerObserver(&rev);
  dec.decompose(rs, *run.algo);  // dead markings first: both drop out, the rest is skipped
  EXPECT_EQ(quiet.calls[3], 1);
  EXPECT_EQ(quiet.calls[1] + quiet.calls[2], 0);
  EXPECT_FALSE(rev.isReversible());
}

TEST(WitnessGen, UnreachableTargetAndDeadStart) {
  NetCase run(fixture("chain2.apnn"), 1, 1, BFS);
  idd::Idd m0 = run.m0();
  idd::Idd rs = run.algo->fwdReach(m0);
  run.itf->setRS(rs);
  // psi outside phi's reach: no witness.
  witness::BasicEUWitnessGen<Itf, const ptnet::Trans*> none(*run.itf, m0, m0, run.itf->getReachableDeadStates());
  // phi is m0 alone, so a path could only step from m0 straight into psi. The dead states lie two
  // steps away, as the witness of size 2 below shows, so the result is empty.
  EXPECT_TRUE(idd::empty(none.checkEU()));
  EXPECT_EQ(none.getWitness().size(), 0u);
  // A start marking inside psi: an empty witness.
  witness::BasicEUWitnessGen<Itf, const ptnet::Trans*> at(*run.itf, m0, rs, m0);
  EXPECT_TRUE(idd::equal(at.checkEU(), m0));
  EXPECT_EQ(at.getWitness().size(), 0u);
  // phi is now the whole reachable set, so the path may pass through the marking between m0 and
  // the dead state.
  witness::BasicEUWitnessGen<Itf, const ptnet::Trans*> gen(*run.itf, m0, rs, run.itf->getReachableDeadStates());
  EXPECT_EQ(gen.getWitness().size(), 2u);
  EXPECT_TRUE(idd::equal(gen.genWitness(rs), m0));
}
