// Action lists from arcs, enabling sets, never-firing transitions and the
// interface's dead states.
#include <gtest/gtest.h>

#include <memory>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/idd/visitors.hpp"
#include "modelchecker/core/net_dd/net_ddint.hpp"
#include "modelchecker/core/net_dd/ptnet_idd.hpp"

using namespace zevrin;
using Cfg = ptnet_idd::PTNetIddConfig;

namespace {

// Places, transitions and arcs go in before start(), which derives the orders and the dictionary
// from the net as it stands; al() needs those orders. Declare a NetRun ahead of the Idd handles in
// a test: they are then destroyed first, while the store is still open.
struct NetRun {
  ptnet::PTNet net;
  std::unique_ptr<ptnet::PlOrdering> po;
  std::unique_ptr<ptnet::TrOrdering> to;
  std::unique_ptr<dd::BasicDictionary> dict;
  // Numbers the arcs of both directions together, so that their ids a1, a2 and so on stay
  // distinct.
  int arcs = 0;
  void place(const std::string& id, unsigned tokens = 0) { net.add(new ptnet::Place(id, id, tokens, 1)); }
  void trans(const std::string& id) { net.add(new ptnet::Trans(id, id, 1)); }
  void in(const std::string& p, const std::string& t, unsigned w, ptnet::PTArc::ArcType k = ptnet::PTArc::ordinary) {
    net.add(new ptnet::PTArc(std::string("a").append(std::to_string(++arcs)), p, t, k, w, 1));
  }
  void out(const std::string& t, const std::string& p, unsigned w) {
    net.add(new ptnet::TPArc(std::string("a").append(std::to_string(++arcs)), t, p, w, 1));
  }
  void start() {
    po.reset(ptnet::genPlainPlOrder(net));
    to.reset(ptnet::genPlainTrOrder(net));
    dict.reset(Cfg::genDict(*po));
    // Output to stdout is held back until the destructor. Google Test allows one such capture at a
    // time, so two started NetRuns must not overlap.
    testing::internal::CaptureStdout();
    idd::Idd::init(dict.get(), idd::IDDInit{10000, 8, 8, 8, 8, 8, 1024, 64});
  }
  // Ends the store and the capture that start() opened, so start() must have run by then.
  ~NetRun() {
    idd::Idd::done();
    testing::internal::GetCapturedStdout();
  }
  std::unique_ptr<idd::IddAL> al(const std::string& t) {
    return std::unique_ptr<idd::IddAL>(Cfg::makeAL(*net.findTransById(t), *po));
  }
};

}  // namespace

TEST(Encoding, WeightsBecomeActions) {
  NetRun r;
  r.place("p");
  r.place("q");
  r.trans("t");
  r.trans("n");
  r.in("p", "t", 2);
  // t takes 2 from p and gives 2 back: the net change is 0, so the action is NOP, but the lower
  // bound 2 remains.
  r.out("t", "p", 2);
  // An inhibitor arc of weight 1 sets the upper bound: q < 1, that is, q must be empty.
  r.in("q", "t", 1, ptnet::PTArc::inhibitor);
  r.in("q", "n", 3);
  // n needs 3 tokens on q and returns 2, which gives lo = 3 and shift = 2 - 3 = -1.
  r.out("n", "q", 2);
  // A read arc only sets the lower bound and moves no tokens.
  r.in("p", "n", 2, ptnet::PTArc::readarc);
  r.start();
  auto t = r.al("t");
  ASSERT_EQ(t->size(), 2u);
  EXPECT_EQ((*t)[0].action, idd::ALEl::NOP);
  EXPECT_EQ((*t)[0].lo, 2u);
  EXPECT_EQ((*t)[1].hi, 1u);
  auto n = r.al("n");
  EXPECT_EQ((*n)[0].lo, 2u);
  EXPECT_EQ((*n)[0].action, idd::ALEl::NOP);
  EXPECT_EQ((*n)[1].shift, -1);
  EXPECT_EQ((*n)[1].lo, 3u);
  EXPECT_EQ((*n)[0].id + 1, (*n)[1].id);
}

TEST(Encoding, WeightsBeyond31BitsAreRefused) {
  NetRun r;
  r.place("p");
  r.trans("t");
  r.in("p", "t", 2000000000);
  // Parallel arcs add up: each weight fits into 31 bits, but the sum 4000000000 is above
  // 2147483647. The error comes when the action list is built, not from start().
  r.in("p", "t", 2000000000);
  r.start();
  try {
    r.al("t");
    ADD_FAILURE();
  } catch (const exc::Exc& e) {
    EXPECT_EQ(e.getMsg(), "arc weights out of range for the transition t");
  }
}

TEST(Encoding, EnablingSetsAndNeverFiring) {
  NetRun r;
  r.place("p", 1);
  r.place("q");
  r.trans("free");
  r.trans("never");
  // Weight 0 asks for p >= 0, which holds in every marking, so the enabling set is the full set.
  r.in("p", "free", 0);
  r.in("p", "never", 1);
  // Together with the arc before, this asks for p >= 1 and p < 1, an empty interval.
  r.in("p", "never", 1, ptnet::PTArc::inhibitor);
  r.start();
  auto f = r.al("free");
  EXPECT_TRUE(idd::equal(Cfg::setEnabled(*f), idd::Idd(idd::Idd::ONE)));
  EXPECT_TRUE(idd::empty(Cfg::setNotEnabled(*f)));
  auto nv = r.al("never");
  EXPECT_TRUE(nv->neverFires());
  // No elements are left to express the contradiction, so the flag alone tells that the transition
  // is blocked. Reversing the list has to keep it.
  EXPECT_EQ(nv->size(), 0u);
  std::unique_ptr<idd::IddAL> rev(Cfg::makeRevAL(*nv));
  EXPECT_TRUE(rev->neverFires());
  EXPECT_TRUE(idd::empty(Cfg::setEnabled(*nv)));
  EXPECT_TRUE(idd::equal(Cfg::setNotEnabled(*nv), idd::Idd(idd::Idd::ONE)));
  idd::Idd m0 = Cfg::makeDD(ptnet::PTNetBasicMarking(r.net), r.net);
  // With nothing to fire the image is empty, and the union and the closure give back the set they
  // started from.
  EXPECT_TRUE(idd::empty(idd::fireAL(m0, nv.get())));
  EXPECT_TRUE(idd::equal(idd::fireUnioAL(m0, m0, nv.get()), m0));
  EXPECT_TRUE(idd::equal(idd::fireFixpAL(m0, nv.get()), m0));
  EXPECT_TRUE(idd::empty(idd::unbFireAL(m0, nv.get())));
}

// The initial marking is the intersection of the one-value sets of every
// place, also for nets with many places (built another way there).
TEST(Encoding, InitialMarkingOfFewAndManyPlaces) {
  for (unsigned places : {3u, 128u, 129u, 400u}) {
    NetRun r;
    // The token counts repeat as 0, 2, 4, 1, 3, so neighbouring places differ and some are empty.
    for (unsigned p = 0; p < places; ++p) r.place("p" + std::to_string(p), (p * 7) % 5);
    r.start();
    idd::Idd m0 = Cfg::makeDD(ptnet::PTNetBasicMarking(r.net), r.net);
    idd::Idd expect(idd::Idd::ONE);
    for (unsigned p = 0; p < places; ++p) {
      // Looked up by name, because the place order decides the variable and need not follow the
      // order of insertion.
      const unsigned v = r.dict->getVar("p" + std::to_string(p));
      expect = idd::intsec(expect, idd::mkIdd(idd::EQ, v, (p * 7) % 5));
    }
    EXPECT_TRUE(idd::equal(m0, expect)) << places;
    EXPECT_TRUE(idd::isSingleState(m0)) << places;
    // A single state fixes each variable to one value, which takes one node per place, empty
    // places included.
    EXPECT_EQ(idd::getNodeNr(m0), places) << places;
  }
}

TEST(Interface, DeadStates) {
  NetRun r;
  r.place("a", 1);
  r.place("b");
  r.trans("t");
  r.trans("back");
  r.in("a", "t", 1);
  r.out("t", "b", 1);
  r.in("b", "back", 1);
  r.out("back", "a", 1);
  r.start();
  net_dd::ALBasedNetDDInterface<Cfg> itf(r.net, *r.po, *r.to);
  EXPECT_THROW(itf.getReachableDeadStates(), exc::Exc);
  idd::Idd m0 = Cfg::makeDD(ptnet::PTNetBasicMarking(r.net), r.net);
  idd::Idd rs = idd::unio(m0, itf.img(m0));
  // The first image adds the marking with the token on b; the second leads back to a and adds
  // nothing, hence two states.
  rs = idd::unio(rs, itf.img(rs));
  itf.setRS(rs);
  EXPECT_EQ(idd::getStateNr(rs).toString(), "2");
  EXPECT_TRUE(idd::empty(itf.getReachableDeadStates()));
  // Each of the two markings is the other's successor, so stepping back from both gives both.
  EXPECT_TRUE(idd::equal(itf.preImg(rs), rs));
  PROG_WAS_INTERRUPTED = 1;
  try {
    itf.img(rs);
    ADD_FAILURE();
  } catch (const exc::InterruptExc& e) {
    EXPECT_STREQ(e.what(), "./net_dd/net_ddint:479: Interrupted: caught CTRL-C");
  }
  // The flag outlives this test; left set, it would interrupt later image computations too.
  PROG_WAS_INTERRUPTED = 0;
}
