// Orderings, their generators and the order-file reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/net/orders.hpp"
#include "tests/unit/modelchecker_core/build_net.hpp"

using namespace zevrin;
using testnet::Builder;

namespace {
// Turns an ordering into one line, position 0 first, with a blank after each name, the last one
// included.
template <class O>
std::string names(const O& o) {
  std::ostringstream os;
  o.outputNames(os);
  std::string s = os.str();
  for (char& c : s)
    if (c == '\n') c = ' ';
  return s;
}

// Gives every place a constant weight, so the result depends on the generator alone, and records
// the positions in the order in which they are filled.
struct Fixed : ptnet::WeightFunction {
  std::vector<float> w;
  std::vector<std::uint32_t> assignedPos;
  explicit Fixed(std::vector<float> v) : w(std::move(v)) {}
  float calcWeight(std::uint32_t j) override { return w[j]; }
  void onAssigned(std::uint32_t pos, std::uint32_t) override { assignedPos.push_back(pos); }
};
}  // namespace

TEST(Ordering, AssignReverseAndLookup) {
  Builder b;
  b.place("a").place("b").place("c");
  aux::Ordering<const ptnet::Place*> o(3);
  // A slot not yet assigned reads as null.
  EXPECT_EQ(o[1], nullptr);
  o.assign(0, b.P("a"));
  o.assign(1, b.P("b"));
  o.assign(2, b.P("c"));
  // Reversal has to update the lookup as well as the sequence: a moves from index 0 to 2, and
  // getIdx must say so.
  o.reverseOrdering();
  EXPECT_EQ(names(o), "c b a ");
  EXPECT_EQ(o.getIdx(b.P("a")), 2u);
  EXPECT_EQ(o.getIdx(b.P("c")), 0u);
  ptnet::Place stranger("x", "x", 0, 1);
  try {
    o.getIdx(&stranger);
    ADD_FAILURE();
  } catch (const exc::Exc& e) {
    EXPECT_EQ(e.getMsg(), "getting unordered element");
  }
  // Sizes 0 and 1 are the edges where a reversal has nothing to swap.
  aux::Ordering<const ptnet::Place*> none(0), one(1);
  none.reverseOrdering();
  one.assign(0, b.P("b"));
  one.reverseOrdering();
  EXPECT_EQ(one.getIdx(b.P("b")), 0u);
}

TEST(Orders, WeightDrivenOrder) {
  Builder b;
  b.place("p0").place("p1").place("p2");
  Fixed zero({0, 0, 0});
  std::unique_ptr<ptnet::PlOrdering> o(ptnet::genGenWeightOrder(*b.net, zero));
  // Positions are filled from the last down to 0, each time with the heaviest place left, and the
  // first in net order wins a tie. With equal weights p0 therefore lands at position 2 and the net
  // order comes out reversed.
  EXPECT_EQ(names(*o), "p2 p1 p0 ");
  EXPECT_EQ(zero.assignedPos, (std::vector<std::uint32_t>{2, 1, 0}));
  Fixed equal({1, 2, 2});
  o.reset(ptnet::genGenWeightOrder(*b.net, equal));
  // p1 and p2 tie at 2: p1 takes the last position, p2 the one before it, and the lighter p0 the
  // front.
  EXPECT_EQ(names(*o), "p0 p2 p1 ");
  Fixed negative({-1, 0.5f, -3});
  o.reset(ptnet::genGenWeightOrder(*b.net, negative));
  // Once p1 is placed only negative weights remain, and -1 must still beat -3; a search for the
  // maximum that started at 0 would find neither.
  EXPECT_EQ(names(*o), "p2 p0 p1 ");
}

// The Noack weightings name the places an assignment may reweigh; the
// order so found is the one that weighs every place at every step, on
// random nets with every arc type.
TEST(Orders, NoackReweighsOnlyWhatAnAssignmentTouches) {
  // Forwards the weights and the assignment notices only. The wrapped weighting's list of places
  // to reweigh is not passed on, so the generator weighs them all.
  struct Full : ptnet::WeightFunction {
    explicit Full(ptnet::WeightFunction& w) : w(w) {}
    float calcWeight(std::uint32_t j) override { return w.calcWeight(j); }
    void onAssigned(std::uint32_t pos, std::uint32_t j) override { w.onAssigned(pos, j); }
    ptnet::WeightFunction& w;
  };
  // A fixed seed makes the random nets repeatable with a given C library.
  std::srand(79);
  for (int round = 0; round < 60; ++round) {
    Builder b;
    // This gives 2 to 31 places and 1 to 25 transitions; each transition then draws up to 3 input
    // and 3 output arcs, and parallel arcs are possible.
    const int places = 2 + std::rand() % 30, trans = 1 + std::rand() % 25;
    for (int p = 0; p < places; ++p) b.place("p" + std::to_string(p));
    for (int t = 0; t < trans; ++t) {
      b.trans("t" + std::to_string(t));
      for (int k = std::rand() % 4; k > 0; --k)
        b.in("p" + std::to_string(std::rand() % places), "t" + std::to_string(t), 1 + std::rand() % 3,
             static_cast<ptnet::PTArc::ArcType>(std::rand() % 4));
      for (int k = std::rand() % 4; k > 0; --k)
        b.out("t" + std::to_string(t), "p" + std::to_string(std::rand() % places), 1 + std::rand() % 3);
    }
    for (int variant : {1, 2}) {
      // Each run needs a weighting of its own, because onAssigned tells it about the assignments
      // of that run.
      auto quick = ptnet::makeNoackWeight(*b.net, variant), slow = ptnet::makeNoackWeight(*b.net, variant);
      Full full(*slow);
      std::unique_ptr<ptnet::PlOrdering> a(ptnet::genGenWeightOrder(*b.net, *quick));
      std::unique_ptr<ptnet::PlOrdering> c(ptnet::genGenWeightOrder(*b.net, full));
      ASSERT_EQ(names(*a), names(*c)) << "round " << round << " variant " << variant;
    }
  }
}

TEST(Orders, SaturationGroupsByLowestPosition) {
  Builder b;
  b.place("a").place("b").place("c");
  b.trans("never").trans("bare").trans("ab").trans("bc").trans("c_inh").trans("ac").trans("b2");
  // An inhibitor arc of weight 0 blocks at every count, so this transition can never fire.
  b.in("c", "never", 0, ptnet::PTArc::inhibitor);
  b.in("a", "ab").out("ab", "b");
  b.in("b", "bc").out("bc", "c");
  b.in("c", "c_inh", 1, ptnet::PTArc::inhibitor);
  b.in("a", "ac").out("ac", "c");
  b.in("b", "b2").out("b2", "c");
  std::unique_ptr<ptnet::PlOrdering> po(ptnet::genPlainPlOrder(*b.net));
  std::unique_ptr<ptnet::TrOrdering> to(ptnet::genSaturationTrOrder(*b.net, *po));
  // Transitions whose lowest place sits latest in the order come first: c_inh (c), then bc and b2
  // (b), then ac and ab (a). Within a's group ac precedes ab, though ab was added first; bc and b2
  // touch the same places and keep net order. The one that cannot fire and the one without arcs
  // close the list.
  EXPECT_EQ(names(*to), "c_inh bc b2 ac ab never bare ");
}

TEST(Orders, DerivedFromTransitions) {
  Builder b;
  b.place("p").place("q").place("r").place("s").trans("t").trans("u");
  b.in("p", "t").out("t", "p").out("t", "q").in("r", "u");
  std::unique_ptr<ptnet::TrOrdering> to(ptnet::genPlainTrOrder(*b.net));
  std::unique_ptr<ptnet::PlOrdering> po(ptnet::genPlOrderUsingTro(*b.net, *to));
  // Places are set from the last position towards the front as the transitions name them: p and q
  // from t, then r from u. p is touched twice but placed once, and s, which no transition touches,
  // ends up at the front.
  EXPECT_EQ(names(*po), "s r q p ");
}

TEST(Orders, RandomDrawsNMinusOneValues) {
  Builder one, three;
  one.place("a");
  three.place("a").place("b").place("c");
  std::srand(1);
  std::unique_ptr<ptnet::PlOrdering> o(ptnet::genRandomPlOrder(*one.net));
  // This is the first value glibc's rand gives after srand(1), so ordering a single place has
  // drawn nothing.
  EXPECT_EQ(std::rand(), 1804289383);
  std::srand(1);
  o.reset(ptnet::genRandomPlOrder(*three.net));
  EXPECT_EQ(names(*o), "a c b ");
  std::srand(1);
  std::rand();
  std::rand();
  // Three places use two draws, so the next value after the ordering must be the third of the same
  // sequence.
  int third = std::rand();
  std::srand(1);
  o.reset(ptnet::genRandomPlOrder(*three.net));
  EXPECT_EQ(std::rand(), third);
}

TEST(Orders, NoackTransitionSweeps) {
  // t1 consumes what t2 produces; m0 marks t2's input.
  Builder b;
  b.place("x", 1).place("y").place("z").trans("t1").trans("t2").trans("dead").trans("inh");
  b.in("y", "t1").out("t1", "z").in("x", "t2").out("t2", "y").in("z", "dead", 0, ptnet::PTArc::inhibitor);
  b.in("z", "inh", 1, ptnet::PTArc::inhibitor).out("inh", "x");
  ptnet::PTNetBasicMarking m0(*b.net);
  std::unique_ptr<ptnet::TrOrdering> o(ptnet::genNoackTrOrder(*b.net, m0));
  // t2 and inh are enabled at m0 and come in net order. t1 needs a token on y, which only t2
  // supplies, so it follows them although it was added first. The inhibitor of weight 0 keeps dead
  // at the end.
  EXPECT_EQ(names(*o), "t2 inh t1 dead ");
}

TEST(Orders, NoackSecondVariantPrefersMoreInputArcs) {
  Builder b;
  b.place("x", 1).place("y", 1).place("z").trans("one").trans("two").trans("unreached").trans("never");
  b.in("x", "one").out("one", "z");
  b.in("x", "two").in("z", "two", 5, ptnet::PTArc::inhibitor).out("two", "y");
  b.in("z", "unreached", 1, ptnet::PTArc::readarc).in("y", "unreached");
  b.in("x", "never", 2).in("x", "never", 1, ptnet::PTArc::inhibitor).in("y", "never");
  ptnet::PTNetBasicMarking m0(*b.net);
  std::unique_ptr<ptnet::TrOrdering> o(ptnet::genNoackTrOrder2(*b.net, m0));
  // Both one and two are enabled at m0, and two leads with two input arcs against one. unreached
  // has as many but needs a token on z. never has the most, yet its ordinary weight 2 reaches its
  // inhibitor bound 1, so it goes last.
  EXPECT_EQ(names(*o), "two one unreached never ");
  // Nothing enabled from m0: net order.
  Builder c;
  c.place("p").trans("a").trans("b").in("p", "a").in("p", "b");
  ptnet::PTNetBasicMarking m1(*c.net);
  o.reset(ptnet::genNoackTrOrder2(*c.net, m1));
  EXPECT_EQ(names(*o), "a b ");
  o.reset(ptnet::genNoackTrOrder(*c.net, m1));
  EXPECT_EQ(names(*o), "a b ");
}

TEST(Orders, NoackPlaceWeightsPlaceUnconnectedLast) {
  // p feeds t, t feeds q; r is touched by nothing and must come last.
  Builder b;
  // r is added first, where a tie would give it the last position; only its weight can send it to
  // position 0.
  b.place("r").place("p").place("q").trans("t").in("p", "t").out("t", "q");
  std::unique_ptr<ptnet::PlOrdering> o1(ptnet::genNoackPlOrder(*b.net));
  std::unique_ptr<ptnet::PlOrdering> o2(ptnet::genNoackPlOrder2(*b.net));
  EXPECT_EQ((*o1)[0], b.P("r"));
  EXPECT_EQ((*o2)[0], b.P("r"));
  EXPECT_EQ(o1->size(), 3u);
}

TEST(OrderFiles, StreamReader) {
  Builder b;
  b.place("a").place("b").trans("t").trans("u");
  // Newlines, tabs and blanks all separate names.
  std::istringstream in("b\n\t a");
  std::unique_ptr<ptnet::PlOrdering> o(ptnet::readPlOrder(in, *b.net));
  EXPECT_EQ(names(*o), "b a ");
  std::istringstream tin("u t");
  std::unique_ptr<ptnet::TrOrdering> t(ptnet::readTrOrder(tin, *b.net));
  EXPECT_EQ(names(*t), "u t ");
  ptnet::PTNet empty;
  // Empty text is a complete ordering for a net without places, not an error.
  std::istringstream none("");
  std::unique_ptr<ptnet::PlOrdering> e(ptnet::readPlOrder(none, empty));
  EXPECT_EQ(e->size(), 0u);
  std::istringstream word("a");
  // The unknown name is reported on stderr before the throw, so the capture has to start first.
  testing::internal::CaptureStderr();
  EXPECT_THROW(ptnet::readPlOrder(word, empty), exc::Exc);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Unknown place name \"a\" in specification of the place ordering\n");
}
