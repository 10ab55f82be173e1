// Safe nets on ZBDDs: action lists from arcs, reversed lists, enabling
// sets, markings, and the interface's dead states.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "modelchecker/core/net_dd/net_ddint.hpp"
#include "modelchecker/zbdd/ptnet_zbdd.hpp"
#include "tests/unit/modelchecker_core/build_net.hpp"
#include "tests/unit/modelchecker_zbdd/families.hpp"

using namespace zevrin;
using Cfg = ptnet_zbdd::PTNetZbddConfig;
using zbdd::Zbdd;
using zfam::Family;

namespace {

// Owns what one net needs to run on ZBDDs. A test adds places, transitions and arcs to b, calls
// start() once and only then asks for action lists, because the orders and the dictionary are
// derived from the finished net. The store is static and is given a bare pointer to dict; the
// destructor body calls done() before the members are destroyed, so dict outlives the store. ZBDDs
// and lists declared after a NetRun are destroyed before it, while the store is still up.
struct NetRun {
  testnet::Builder b;
  std::unique_ptr<ptnet::PlOrdering> po;
  std::unique_ptr<ptnet::TrOrdering> to;
  std::unique_ptr<dd::BasicDictionary> dict;
  void start() {
    po.reset(ptnet::genPlainPlOrder(*b.net));
    to.reset(ptnet::genPlainTrOrder(*b.net));
    dict.reset(Cfg::genDict(*po));
    Zbdd::init(dict.get(), zbdd::ZbddInit{10000, 8, 8, 8, 8, 8});
  }
  ~NetRun() { Zbdd::done(); }
  std::unique_ptr<zbdd::ZbddAL> al(const std::string& t) {
    return std::unique_ptr<zbdd::ZbddAL>(Cfg::makeAL(*b.T(t), *po));
  }
};

// The "never" line separates a list that cannot fire from that of a transition without arcs:
// neither has entries, so both would otherwise give the same empty text.
std::string listText(const zbdd::ZbddAL& al) {
  std::ostringstream os;
  if (al.neverFires()) os << "never\n";
  for (std::uint32_t i = 0; i < al.size(); ++i) al[i].output(os);
  return os.str();
}

}  // namespace

TEST(ZbddEncoding, OnePlaceArcKinds) {
  using K = ptnet::PTArc;
  // The expected texts give the values accepted before firing, then NOP if the value stays or SET
  // with the values after. Reversal swaps the two sides: a reset accepts 0,1 and sets 0, so its
  // reverse accepts 0 and sets 0,1. A lone output accepts just 0, as a second token would not fit;
  // an inhibitor of weight 2 accepts both values, as one token stays below 2.
  struct Case {
    const char* what;
    void (*arcs)(testnet::Builder&);
    const char* list;
    const char* rev;
  } cases[] = {
      {"input", [](testnet::Builder& b) { b.in("p", "t"); }, "p (0): 1 SET: 0\n", "p (0): 0 SET: 1\n"},
      {"output", [](testnet::Builder& b) { b.out("t", "p"); }, "p (0): 0 SET: 1\n", "p (0): 1 SET: 0\n"},
      {"loop", [](testnet::Builder& b) { b.in("p", "t").out("t", "p"); }, "p (0): 1 NOP\n", "p (0): 1 NOP\n"},
      {"read", [](testnet::Builder& b) { b.in("p", "t", 1, K::readarc); }, "p (0): 1 NOP\n", "p (0): 1 NOP\n"},
      {"inhibitor", [](testnet::Builder& b) { b.in("p", "t", 1, K::inhibitor); }, "p (0): 0 NOP\n", "p (0): 0 NOP\n"},
      {"inhibitor 2", [](testnet::Builder& b) { b.in("p", "t", 2, K::inhibitor); }, "p (0): 0,1 NOP\n",
       "p (0): 0,1 NOP\n"},
      {"reset", [](testnet::Builder& b) { b.in("p", "t", 1, K::resetarc); }, "p (0): 0,1 SET: 0\n",
       "p (0): 0 SET: 0,1\n"},
      {"reset and output", [](testnet::Builder& b) { b.in("p", "t", 1, K::resetarc).out("t", "p"); },
       "p (0): 0,1 SET: 1\n", "p (0): 1 SET: 0,1\n"},
      {"input and inhibitor", [](testnet::Builder& b) { b.in("p", "t").in("p", "t", 1, K::inhibitor); }, "never\n",
       "never\n"},
      {"read and output", [](testnet::Builder& b) { b.in("p", "t", 1, K::readarc).out("t", "p"); }, "never\n",
       "never\n"},
      {"no arcs", [](testnet::Builder&) {}, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NetRun r;
    r.b.place("p").trans("t");
    c.arcs(r.b);
    r.start();
    auto al = r.al("t");
    std::unique_ptr<zbdd::ZbddAL> rev(Cfg::makeRevAL(*al));
    EXPECT_EQ(listText(*al), c.list);
    EXPECT_EQ(listText(*rev), c.rev);
  }
}

TEST(ZbddEncoding, NeverFiringListsEnableNothing) {
  NetRun r;
  r.b.place("p", 1).place("q").trans("t").trans("u").trans("w");
  // The input arc needs p marked and the inhibitor needs it unmarked, so no marking satisfies t.
  r.b.in("p", "t").in("p", "t", 1, ptnet::PTArc::inhibitor).out("t", "q");
  // The read arc needs q marked, while the output onto q needs it unmarked.
  r.b.in("q", "u", 1, ptnet::PTArc::readarc).out("u", "q");
  r.start();
  Zbdd full(Zbdd::FULL);
  for (const char* t : {"t", "u"}) {
    SCOPED_TRACE(t);
    auto al = r.al(t);
    ASSERT_TRUE(al->neverFires());
    EXPECT_TRUE(empty(Cfg::setEnabled(*al)));
    EXPECT_TRUE(equal(Cfg::setNotEnabled(*al), full));
    EXPECT_TRUE(empty(fireAL(full, al.get())));
    // Nothing is fired, so the union returns its second operand and the fixpoint below returns its
    // start set.
    EXPECT_TRUE(equal(fireUnioAL(full, Zbdd(Zbdd::BASE), al.get()), Zbdd(Zbdd::BASE)));
    EXPECT_TRUE(equal(fireFixpAL(full, al.get()), full));
  }
  // A transition without arcs: a plain empty list, enabled everywhere.
  auto w = r.al("w");
  EXPECT_FALSE(w->neverFires());
  EXPECT_TRUE(equal(Cfg::setEnabled(*w), full));
  EXPECT_TRUE(empty(Cfg::setNotEnabled(*w)));
  EXPECT_TRUE(equal(fireAL(full, w.get()), full));
  // The interface: p is dead-free only through w.
  net_dd::ALBasedNetDDInterface<Cfg> itf(*r.b.net, *r.po, *r.to);
  // t and u enable nothing, so w alone, enabled in every marking, keeps this set empty.
  EXPECT_TRUE(empty(itf.getPotDeadStates()));
}

TEST(ZbddEncoding, FiringMarkingsAndEnabling) {
  NetRun r;
  r.b.place("p", 3).place("q").place("s", 1).trans("t");
  r.b.in("p", "t").out("t", "q").in("s", "t", 1, ptnet::PTArc::readarc);
  r.start();
  Zbdd m0 = Cfg::makeDD(ptnet::PTNetBasicMarking(*r.b.net), *r.b.net);
  EXPECT_EQ(zfam::members(m0), (Family{0b101}));  // three tokens: marked once
  auto al = r.al("t");
  std::unique_ptr<zbdd::ZbddAL> rev(Cfg::makeRevAL(*al));
  EXPECT_EQ(zfam::members(fireAL(m0, al.get())), (Family{0b110}));
  // Toggles variable 1, which is q, in each member: 0b101 becomes 0b111.
  Zbdd both = change(m0, 1);
  EXPECT_TRUE(empty(fireAL(both, al.get())));  // q may not be marked before
  EXPECT_EQ(zfam::members(fireAL(fireAL(m0, al.get()), rev.get())), (Family{0b101}));
  EXPECT_EQ(zfam::members(Cfg::setEnabled(*al)), (Family{0b101}));
  // Three places give 8 subsets, and 0b101 is the one that enables t, which leaves 7.
  EXPECT_EQ(getStateNr(Cfg::setNotEnabled(*al)).toString(), "7");
  // The maximum is taken place by place: 0b101 and 0b110 together give one token everywhere,
  // though neither marks all three places.
  std::unique_ptr<ptnet::PTNetBasicMarking> mx(ptnet_zbdd::makeMaxMarking(unio(m0, fireAL(m0, al.get())), *r.b.net));
  EXPECT_EQ(mx->getNrTokens(r.b.P("p")), 1u);
  EXPECT_EQ(mx->getNrTokens(r.b.P("q")), 1u);
  EXPECT_EQ(mx->getNrTokens(r.b.P("s")), 1u);
  std::unique_ptr<ptnet::PTNetBasicMarking> m1(ptnet_zbdd::makeMaxMarking(fireAL(m0, al.get()), *r.b.net));
  EXPECT_EQ(m1->getNrTokens(r.b.P("p")), 0u);
  EXPECT_EQ(getNodeNr(m0), 2u);  // the walk left no marks behind
}
