// kaltrop's encoding: the successors the relations give for resets,
// inhibitors, marking-weighted arcs and capacities, and the aggregate tests.
// Each test starts and ends its own BDD package.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "nettools/kaltrop/deep_stack.hpp"
#include "nettools/kaltrop/kaltrop.hpp"

namespace {

using kaltrop::Kaltrop;
using kaltrop::net;

class Encoding : public ::testing::Test {
 protected:
  // Reads `text` as a PROD net; `observable` names the formula's transitions
  // (empty: all observable).
  Kaltrop& Encode(const std::string& text, int bound, const std::string& observable = "") {
    // Tests run in parallel processes, other builds' runs of them too: one
    // file name per test and process.
    const std::string dir = ::testing::TempDir() + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                            "." + std::to_string(::getpid()) + ".";
    std::ofstream(dir + "k.net") << text;
    std::string formula;
    if (!observable.empty()) {
      formula = dir + "k.obs";
      std::ofstream(formula) << observable;
    }
    net_ = std::make_unique<net>((dir + "k.net").c_str(), formula.c_str(), "");
    EXPECT_EQ(net_->readStatus(), net::ReadStatus::Ok);
    k_ = std::make_unique<Kaltrop>(*net_, bound);
    bdd_gbc_hook(nullptr);
    return *k_;
  }
  // The marking with these token counts.
  static bdd Marking(const std::vector<int>& m) {
    bdd r = bddtrue;
    for (size_t i = 0; i < m.size(); ++i) r = r & fdd_ithvar(2 * static_cast<int>(i), m[i]);
    return r;
  }
  void TearDown() override {
    k_.reset();
    kaltrop::TabMeta().clear();
    bdd_done();
  }

  std::unique_ptr<net> net_;
  std::unique_ptr<Kaltrop> k_;
};

TEST_F(Encoding, ExampleRelationAndInverse) {
  Kaltrop& k = Encode("#place p0 mk(<..>)\n#place p1\n#trans t\nin {p0:<..>;}\nout {p1:2<..>;}\n#endtr\n", 3);
  EXPECT_EQ(k.M0, Marking({1, 0}));
  const bdd next = k.relation[0](k.M0);
  EXPECT_EQ(next, Marking({0, 2}));
  EXPECT_EQ(k.relation[0][next], k.M0);
}

TEST_F(Encoding, ResetEmptiesAfterTheOtherDemand) {
  Kaltrop& k = Encode(
      "#place p mk(3<..>)\n#place q\n#trans t\nin {p:<..>; p:reset;}\nout {q:<..>;}\n#endtr\n"
      "#trans u\nin {q:reset;}\nout {q:2<..>;}\n#endtr\n",
      4);
  EXPECT_EQ(k.relation[0](k.M0), Marking({0, 1}));
  EXPECT_EQ(k.relation[0](Marking({0, 1})), bddfalse);  // the input arc still needs a token
  EXPECT_EQ(k.relation[1](Marking({0, 1})), Marking({0, 2}));
}

TEST_F(Encoding, InhibitorsAndCapacitiesAreExact) {
  // Threshold 2 on a one-bit domain would wrap to 0 on the domain's width.
  Kaltrop& k = Encode(
      "#place p mk(<..>)\n#place q cp(1)\n#trans t\nin {p<2;}\nout {q:<..>;}\n#endtr\n"
      "#trans u\nin {p:<..>;}\nout {q:3<..>;}\n#endtr\n",
      1);
  EXPECT_EQ(k.relation[0](k.M0), Marking({1, 1}));
  EXPECT_EQ(k.relation[0](Marking({1, 1})), bddfalse);  // capacity 1
  EXPECT_EQ(k.relation[1](k.M0), bddfalse);              // 3 tokens never fit
  EXPECT_NE(k.relation[1].precond & k.M0, bddfalse);     // the demand alone is met
}

TEST_F(Encoding, MarkingWeightedArcsAcrossWidths) {
  Kaltrop& k = Encode(
      "#place p mk(3<..>) cp(7)\n#place r mk(<..>) cp(1)\n#place s\n"
      "#trans t\nin {p:r;}\nout {s:r;}\n#endtr\n",
      2);
  EXPECT_EQ(k.relation[0](k.M0), Marking({2, 1, 1}));
  EXPECT_EQ(k.relation[0](Marking({0, 1, 0})), bddfalse);
}

TEST_F(Encoding, DeadlockAndDivergence) {
  Kaltrop& k = Encode(
      "#place p mk(<..>)\n#place q mk(<..>)\n#trans t\nin {p:<..>; q<1;}\n#endtr\n"
      "#trans loop\nin {q:<..>;}\nout {q:<..>;}\n#endtr\n",
      1, "1 t\n");
  bdd inhibited = Marking({1, 1});
  bdd none = bddfalse;
  // t is inhibited but loop fires: not dead; loop is unobservable: divergent.
  EXPECT_FALSE(k.Set_Bloc(inhibited));
  EXPECT_TRUE(k.Set_Div(inhibited));
  bdd dead = Marking({1, 0}) ;
  bdd afterT = k.relation[0](dead);
  EXPECT_EQ(afterT, Marking({0, 0}));
  EXPECT_TRUE(k.Set_Bloc(afterT));
  EXPECT_FALSE(k.Set_Div(afterT));
  EXPECT_FALSE(k.Set_Bloc(none));
  EXPECT_TRUE(k.firable_obs(none).empty());
  EXPECT_EQ(k.firable_obs(dead), std::set<int>{0});
  EXPECT_TRUE(k.firable_obs(inhibited).empty());
}

TEST_F(Encoding, CanonicalRepresentative) {
  // a <-> b by unobservable moves: {a=1,b=0} and {a=0,b=1} reach each other.
  Kaltrop& k = Encode(
      "#place a mk(<..>)\n#place b\n#trans ab\nin {a:<..>;}\nout {b:<..>;}\n#endtr\n"
      "#trans ba\nin {b:<..>;}\nout {a:<..>;}\n#endtr\n#trans obs\nin {a:<..>;}\n#endtr\n",
      1, "1 obs\n");
  const bdd m1 = Marking({1, 0}), m2 = Marking({0, 1});
  EXPECT_EQ(k.CanonizeR(bddfalse, 0), bddfalse);
  EXPECT_EQ(k.CanonizeR(m2, 0), m2);
  EXPECT_EQ(k.CanonizeR(m1 | m2, 0), m1);
  const bdd closure = k.Accessible_epsilon(m2);
  EXPECT_EQ(closure, m1 | m2);
  EXPECT_EQ(k.CanonizeR(closure, 0), k.CanonizeR(k.Accessible_epsilon(m1), 0));
  EXPECT_EQ(k.Accessible_epsilon2(m1), closure);
}

TEST_F(Encoding, StepsThroughUnobservableTransitions) {
  Kaltrop& k = Encode(
      "#place a mk(<..>)\n#place b\n#place c\n#trans ab\nin {a:<..>;}\nout {b:<..>;}\n#endtr\n"
      "#trans bc\nin {b:<..>;}\nout {c:<..>;}\n#endtr\n",
      1, "0\n");
  const bdd a = Marking({1, 0, 0}), b = Marking({0, 1, 0}), c = Marking({0, 0, 1});
  EXPECT_EQ(k.StepForward(a), a | b | c);  // chained within one sweep
  EXPECT_EQ(k.StepForward2(a), b);
  EXPECT_EQ(k.StepForward2(bddfalse), bddfalse);
  EXPECT_EQ(k.StepBackward(c), b | c);  // ab comes before bc in the sweep
  EXPECT_EQ(k.StepBackward(b), a | b);
}

// The firing rule written out on explicit markings: what every relation must
// give, on every marking of the domains, for random nets that mix all arc
// kinds, capacities and bounds.
struct Firing {
  bool enabled = false;   // the transition fires (its successor may not fit)
  bool overflow = false;  // it fires, yet a place passes its domain
  std::vector<int> next;
};

Firing Fire(const net& n, const kaltrop::Transition& t, const std::vector<int>& m,
            const std::vector<int>& size) {
  const size_t P = m.size();
  std::vector<long long> pre(P, 0), post(P, 0);
  std::vector<bool> touched(P, false), reset(P, false);
  for (const auto& [p, w] : t.Pre) pre[p] += w, touched[p] = true;
  for (const auto& [p, w] : t.Post) post[p] += w, touched[p] = true;
  for (const auto& [p, q] : t.PreAuto) pre[p] += m[q], touched[p] = true;
  for (const auto& [p, q] : t.PostAuto) post[p] += m[q], touched[p] = true;
  for (int p : t.Reset) reset[p] = touched[p] = true;
  Firing f;
  for (const auto& [p, w] : t.Inhibitor) {
    if (m[p] >= w) return f;
  }
  f.next = m;
  for (size_t p = 0; p < P; ++p) {
    if (!touched[p]) continue;
    if (m[p] < pre[p]) return f;
    const long long v = reset[p] ? post[p] : m[p] - pre[p] + post[p];
    if (n.places[p].capacity != 0 && v > n.places[p].capacity) return f;
    if (v > size[p] - 1) f.overflow = true;
    f.next[p] = static_cast<int>(v);
  }
  f.enabled = true;
  return f;
}

std::string RandomNet(std::mt19937& rng, int most = 3) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int P = pick(1, most), T = pick(1, most);
  std::ostringstream s;
  for (int p = 0; p < P; ++p) {
    const int cap = std::vector<int>{0, 0, 1, 2, 3}[static_cast<size_t>(pick(0, 4))];
    s << "#place p" << p;
    if (const int mk = pick(0, cap != 0 ? cap : 1); mk != 0) s << " mk(" << mk << "<..>)";
    if (cap != 0) s << " cp(" << cap << ")";
    s << "\n";
  }
  for (int t = 0; t < T; ++t) {
    std::ostringstream in, out;
    for (int p = 0; p < P; ++p) {
      const std::string name = "p" + std::to_string(p);
      switch (pick(0, 9)) {
        case 0: case 1: case 2: in << name << ":" << pick(1, 2) << "<..>; "; break;
        case 3: in << name << "<" << pick(1, 3) << "; "; break;
        case 4: in << name << ":reset; "; break;
        case 5: in << name << ":p" << pick(0, P - 1) << "; "; break;
        default: break;
      }
      switch (pick(0, 9)) {
        case 0: case 1: case 2: out << name << ":" << pick(1, 2) << "<..>; "; break;
        case 3: out << name << ":p" << pick(0, P - 1) << "; "; break;
        default: break;
      }
    }
    s << "#trans t" << t << "\n";
    if (!in.str().empty()) s << "in {" << in.str() << "}\n";
    if (!out.str().empty()) s << "out {" << out.str() << "}\n";
    s << "#endtr\n";
  }
  return s.str();
}

TEST_F(Encoding, RelationsFollowTheFiringRuleOnEveryMarking) {
  std::mt19937 rng(20261218);
  for (int c = 0; c < 40; ++c) {
    if (c > 0) {
      k_.reset();
      kaltrop::TabMeta().clear();
      bdd_done();
    }
    const std::string text = RandomNet(rng);
    const int bound = std::uniform_int_distribution<int>(1, 3)(rng);
    SCOPED_TRACE(text + "bound " + std::to_string(bound));
    Kaltrop& k = Encode(text, bound);
    const net& n = *net_;
    const size_t P = n.places.size();
    std::vector<int> size(P);
    for (size_t p = 0; p < P; ++p) size[p] = (n.places[p].capacity != 0 ? n.places[p].capacity : bound) + 1;
    std::vector<int> m(P, 0);
    for (;;) {
      const bdd here = Marking(m);
      bool dead = true;
      for (size_t t = 0; t < n.transitions.size(); ++t) {
        const Firing f = Fire(n, n.transitions[t], m, size);
        const kaltrop::Trans& tr = k.relation[t];
        const bool flagged = (here & tr.overflowing) != bddfalse;
        EXPECT_EQ(flagged, f.overflow) << "t" << t;
        if (f.enabled) dead = false;
        if (!f.overflow) {
          EXPECT_EQ(tr(here), f.enabled ? Marking(f.next) : bddfalse) << "t" << t;
        }
      }
      bdd s = here;
      EXPECT_EQ(k.Set_Bloc(s), dead);
      size_t p = 0;
      while (p < P && ++m[p] == size[p]) m[p++] = 0;
      if (p == P) break;
    }
  }
}

// The places a transition touches: those of its input, output,
// marking-weighted and reset arcs.
std::set<int> Touched(const kaltrop::Transition& t) {
  std::set<int> touched;
  for (const auto& [p, w] : t.Pre) touched.insert(p);
  for (const auto& [p, w] : t.Post) touched.insert(p);
  for (const auto& [p, q] : t.PreAuto) touched.insert(p);
  for (const auto& [p, q] : t.PostAuto) touched.insert(p);
  for (int p : t.Reset) touched.insert(p);
  return touched;
}

// One renaming for all transitions against a renaming of each transition's
// own places, and the reachable set against an explicit search: random nets
// of up to 4 places and transitions, images of random sets of markings
// forward (checked against the firing rule marking by marking) and backward.
TEST_F(Encoding, SharedRenamingAndReachableSetsMatchTheExplicitSearch) {
  std::mt19937 rng(20261231);
  int searched = 0;
  for (int c = 0; c < 60; ++c) {
    if (c > 0) {
      k_.reset();
      kaltrop::TabMeta().clear();
      bdd_done();
    }
    const std::string text = RandomNet(rng, 4);
    const int bound = std::uniform_int_distribution<int>(1, 3)(rng);
    SCOPED_TRACE(text + "bound " + std::to_string(bound));
    Kaltrop& k = Encode(text, bound);
    const net& n = *net_;
    const size_t P = n.places.size();
    std::vector<int> size(P);
    for (size_t p = 0; p < P; ++p) size[p] = (n.places[p].capacity != 0 ? n.places[p].capacity : bound) + 1;
    std::vector<std::vector<int>> all;
    for (std::vector<int> m(P, 0);;) {
      all.push_back(m);
      size_t p = 0;
      while (p < P && ++m[p] == size[p]) m[p++] = 0;
      if (p == P) break;
    }
    for (size_t t = 0; t < n.transitions.size(); ++t) {
      SCOPED_TRACE("t" + std::to_string(t));
      const kaltrop::Trans& tr = k.relation[t];
      bddPair* own = bdd_newpair();
      for (int p : Touched(n.transitions[t])) fdd_setpair(own, 2 * p + 1, 2 * p);
      for (int draw = 0; draw < 8; ++draw) {
        bdd S = bddfalse, want = bddfalse;
        for (const auto& m : all) {
          if (rng() % 3 != 0) continue;
          const Firing f = Fire(n, n.transitions[t], m, size);
          if (f.overflow) continue;
          S = S | Marking(m);
          if (f.enabled) want = want | Marking(f.next);
        }
        EXPECT_EQ(tr(S), want);
        EXPECT_EQ(tr(S), bdd_replace(bdd_appex(S, tr.rel, bddop_and, tr.var), own));
        EXPECT_EQ(tr[S], bdd_replace(bdd_appex(S, tr.prerel, bddop_and, tr.var), own));
      }
      bdd_freepair(own);
    }
    // The reachable markings, unless one of them fires past a domain (the
    // run then ends with its message).
    std::set<std::vector<int>> seen;
    std::vector<std::vector<int>> todo;
    std::vector<int> m0(P);
    for (size_t p = 0; p < P; ++p) m0[p] = n.places[p].marking;
    bool past = false;
    seen.insert(m0);
    todo.push_back(m0);
    while (!todo.empty() && !past) {
      const std::vector<int> m = todo.back();
      todo.pop_back();
      for (const auto& t : n.transitions) {
        const Firing f = Fire(n, t, m, size);
        past = past || f.overflow;
        if (f.enabled && !f.overflow && seen.insert(f.next).second) todo.push_back(f.next);
      }
    }
    if (past) continue;
    ++searched;
    bdd want = bddfalse;
    for (const auto& m : seen) want = want | Marking(m);
    ::testing::internal::CaptureStdout();
    const bdd R = k.ReachableBDD1();
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(R, want);
    EXPECT_EQ(kaltrop::StateCount(k, R), static_cast<double>(seen.size()));
  }
  EXPECT_GT(searched, 20);
}

}  // namespace

// Every domain is a block of its own, current then next, place after place,
// low bit first, whatever the widths around it (domains of one bit in a row
// are declared together); the stack of the BDD work is sized from the same
// count of variables.
TEST(Domains, BlocksInPlaceOrderAndTheVariableCount) {
  const std::string path = ::testing::TempDir() + "domains." + std::to_string(::getpid()) + ".net";
  std::ofstream(path) << "#place a\n#place b cp(1)\n#place c cp(2)\n#place d cp(1)\n#place e\n"
                         "#place f cp(8)\n#place g cp(1)\n#place h cp(1)\n#place i\n";
  const net n(path.c_str());
  for (int bound : {0, 1, 2, 32}) {
    SCOPED_TRACE("bound " + std::to_string(bound));
    {
      Kaltrop k(n, bound);
      EXPECT_EQ(static_cast<std::size_t>(bdd_varnum()), kaltrop::VariablesOf(n, bound));
      int next = 0;
      for (int d = 0; d < 2 * static_cast<int>(n.places.size()); ++d) {
        const int* vars = fdd_vars(d);
        for (int b = 0; b < fdd_varnum(d); ++b) EXPECT_EQ(vars[b], next++) << "domain " << d << " bit " << b;
      }
      EXPECT_EQ(next, bdd_varnum());
    }
    kaltrop::TabMeta().clear();
    bdd_done();
  }
  std::remove(path.c_str());
}
