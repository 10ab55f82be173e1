// The net container, markings, the enabling and never-fire tests.
#include <gtest/gtest.h>

#include <sstream>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/ordering.hpp"
#include "modelchecker/core/net/weights.hpp"
#include "tests/unit/modelchecker_core/build_net.hpp"

using namespace zevrin;
using testnet::Builder;

// A node without arcs on one side gets a null list rather than an empty one, so callers must test
// the pointer before they walk the list.
TEST(Net, ArcListsAreNullWhenEmpty) {
  Builder b;
  b.place("p").place("q").trans("t").in("p", "t").out("t", "q").out("t", "q", 2);
  const ptnet::PTNet& n = *b.net;
  EXPECT_EQ(n.getPreArcs(b.P("p")), nullptr);
  EXPECT_EQ(n.getPostArcs(b.P("q")), nullptr);
  // ASSERT rather than EXPECT: a null list here ends the test.
  ASSERT_NE(n.getPostArcs(b.P("p")), nullptr);
  EXPECT_EQ(n.getNrPostArcs(b.P("p")), 1u);
  // The two arcs from t to q stay separate entries and are not merged into one of weight 3.
  EXPECT_EQ(n.getNrPreArcs(b.P("q")), 2u);
  EXPECT_EQ(n.getNrPreArcs(b.T("t")), 1u);
  EXPECT_EQ(n.getNrPostArcs(b.T("t")), 2u);
  // Arcs keep the order in which they were added, so index 1 is the second arc to q, of weight 2.
  EXPECT_EQ((*n.getPostArcs(b.T("t")))[1]->getWeight(), 2u);
  EXPECT_EQ(b.T("t")->getNet(), &n);
  EXPECT_EQ((*n.getPreArcs(b.T("t")))[0]->getPlace(), b.P("p"));
  EXPECT_EQ(n.findPlaceByName("nope"), nullptr);
  EXPECT_EQ(n.getNrPlaces(), 2u);
}

TEST(Net, SetOfTransitionPlaces) {
  Builder b;
  b.place("a").place("b").place("c").trans("t").trans("u").trans("lone");
  // t reaches c by two arcs, a as an output and b by a reset arc; every arc type counts, but each
  // place enters the set once, giving 3.
  b.in("c", "t", 1, ptnet::PTArc::inhibitor).in("c", "t").out("t", "a").in("b", "t", 1, ptnet::PTArc::resetarc);
  b.in("a", "u", 1, ptnet::PTArc::inhibitor).in("a", "u");
  aux::Ordering<const ptnet::Place*> o(3);
  o.assign(0, b.P("c"));
  o.assign(1, b.P("a"));
  o.assign(2, b.P("b"));
  // The comparator sorts by position in o, not by address or net order: c, a, b, so c is first and
  // b last.
  auto s = b.net->getSetOfTrPlaces(b.T("t"), aux::OrderElCmp<const ptnet::Place*>(o));
  ASSERT_EQ(s->size(), 3u);
  EXPECT_EQ(*s->begin(), b.P("c"));
  EXPECT_EQ(*s->rbegin(), b.P("b"));
  // Without a comparator the set still merges u's two arcs from a into one element.
  EXPECT_EQ(b.net->getSetOfTrPlaces(b.T("u"))->size(), 1u);
  // A transition without arcs yields an empty set, unlike the null arc lists.
  EXPECT_TRUE(b.net->getSetOfTrPlaces(b.T("lone"))->empty());
}

TEST(Net, OutputOfAnEmptyNet) {
  ptnet::PTNet n;
  std::ostringstream os;
  n.output(os);
  EXPECT_EQ(os.str(), "(NrP: 0 NrTr: 0)\n\n\n\n\n");
}

TEST(Marking, CountsAndErrors) {
  Builder b;
  b.place("p", 1).place("q");
  ptnet::PTNetBasicMarking m(*b.net);
  EXPECT_EQ(m.getNrTokens(b.P("p")), 1u);
  m.setNrTokens(b.P("q"), 4);
  std::ostringstream os;
  os << m;
  EXPECT_EQ(os.str(), "p (p) : 1\nq (q) : 4\n");
  // This place was never added to the net. Its id and name differ, so the messages below show that
  // the name is the one reported.
  ptnet::Place stranger("x", "X", 0, 1);
  try {
    m.getNrTokens(&stranger);
    ADD_FAILURE();
  } catch (const exc::Exc& e) {
    EXPECT_EQ(e.getMsg(), "Can not get the marking for the place X");
    EXPECT_STREQ(e.getFile(), "net/ptnet");
  }
  try {
    m.setNrTokens(&stranger, 1);
    ADD_FAILURE();
  } catch (const exc::Exc& e) {
    EXPECT_EQ(e.getMsg(), "Can not set the marking for the place X");
  }
}

// One transition t over place p with the given arcs, tested against token
// counts 0..4.
TEST(Enabling, TableOfArcCombinations) {
  using A = ptnet::PTArc;
  struct Arc {
    unsigned w;
    A::ArcType type;
  };
  // The ordinary weights add up, and the larger of that sum and the largest read weight is the
  // count needed. The smallest inhibitor weight is the first count that blocks. Read 2 with
  // inhibitor 3 thus leaves only 2 tokens; ordinary 2 with inhibitor 2 leaves no count at all, so
  // the transition can never fire.
  struct Case {
    const char* what;
    std::vector<Arc> arcs;
    const char* enabledAt;  // one character per token count 0..4
    bool never;
  } cases[] = {
      {"no input arcs", {}, "yyyyy", false},
      {"ordinary 1 and 2 add up", {{1, A::ordinary}, {2, A::ordinary}}, "---yy", false},
      {"read 2 and ordinary 1: the larger", {{2, A::readarc}, {1, A::ordinary}}, "--yyy", false},
      {"inhibitor 2", {{2, A::inhibitor}}, "yy---", false},
      {"inhibitor 0 never", {{0, A::inhibitor}}, "-----", true},
      {"ordinary 2 reaches inhibitor 2", {{2, A::ordinary}, {2, A::inhibitor}}, "-----", true},
      {"read reaches inhibitor", {{3, A::readarc}, {3, A::inhibitor}}, "-----", true},
      {"equal arc of 2", {{2, A::readarc}, {3, A::inhibitor}}, "--y--", false},
      {"smallest inhibitor counts", {{3, A::inhibitor}, {1, A::inhibitor}}, "y----", false},
      {"reset only", {{1, A::resetarc}}, "yyyyy", false},
  };
  for (const auto& c : cases) {
    // Every case gets a net and a marking of its own, so no arcs carry over.
    Builder b;
    b.place("p").trans("t");
    for (const auto& a : c.arcs) b.in("p", "t", a.w, a.type);
    ptnet::PTNetBasicMarking m(*b.net);
    std::string got;
    for (unsigned k = 0; k < 5; ++k) {
      m.setNrTokens(b.P("p"), k);
      // The character at index k is the answer for k tokens, which lines up with enabledAt.
      got += ptnet::isEnabled(*b.T("t"), m) ? 'y' : '-';
    }
    EXPECT_EQ(got, c.enabledAt) << c.what;
    EXPECT_EQ(ptnet::canNeverFire(*b.T("t")), c.never) << c.what;
  }
}

TEST(Enabling, OutputArcsPlayNoPart) {
  Builder b;
  // q stays empty throughout and t would put 5 tokens there; the answer changes only when p
  // receives its token.
  b.place("p").place("q").trans("t").in("p", "t").out("t", "q", 5);
  ptnet::PTNetBasicMarking m(*b.net);
  EXPECT_FALSE(ptnet::isEnabled(*b.T("t"), m));
  m.setNrTokens(b.P("p"), 1);
  EXPECT_TRUE(ptnet::isEnabled(*b.T("t"), m));
}

TEST(WeightsAccu, FoldsPerPlace) {
  Builder b;
  b.place("p").trans("t").in("p", "t", 2).in("p", "t", 3).in("p", "t", 4, ptnet::PTArc::readarc);
  b.in("p", "t", 1, ptnet::PTArc::readarc).in("p", "t", 7, ptnet::PTArc::inhibitor);
  b.in("p", "t", 6, ptnet::PTArc::inhibitor).in("p", "t", 1, ptnet::PTArc::resetarc).out("t", "p", 2).out("t", "p", 1);
  ptnet::WeightsAccu acc;
  // The accumulator sees only the arcs it is called with, so both the input and the output lists
  // must be fed to it.
  for (const auto* a : *b.net->getPreArcs(b.T("t"))) acc(a);
  for (const auto* a : *b.net->getPostArcs(b.T("t"))) acc(a);
  auto w = acc.getPWeights(b.P("p"));
  // The folds differ by type: ordinary weights add (2 + 3), outputs add (2 + 1), read arcs keep
  // the largest (4 over 1), inhibitors the smallest (6 under 7), and a reset arc sets a flag.
  EXPECT_EQ(w->ordinary, 5u);
  EXPECT_EQ(w->in, 3u);
  EXPECT_EQ(w->read, 4u);
  EXPECT_EQ(w->inhibitor, 6u);
  EXPECT_TRUE(w->reset);
  ptnet::Place other("o", "o", 0, 1);
  // A place no arc has touched gets neutral values: zero for the sum, and INFTY for the inhibitor
  // so that any real bound is smaller.
  auto fresh = acc.getPWeights(&other);
  EXPECT_EQ(fresh->inhibitor, cnst::INFTY);
  EXPECT_EQ(fresh->ordinary, 0u);
}
