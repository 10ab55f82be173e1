// Set operations and firing checked against std::set on small random
// domains. The seed is printed; ZEVRIN_SEED=<n> repeats a run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <vector>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/idd/node_view.hpp"
#include "modelchecker/core/idd/ops.hpp"
#include "modelchecker/core/idd/visitors.hpp"
#include "tests/unit/support/seed.hpp"

using namespace zevrin;
using idd::Idd;
using State = std::vector<std::uint32_t>;
using Set = std::set<State>;

namespace {

constexpr std::uint32_t kValues = 5;  // random states take values 0-4
constexpr std::uint32_t kBox = 16;    // results are compared inside [0, 16)^n

using test_support::seedFromEnv;

// Follows x down the diagram: at each node the interval holding the value of that node's variable
// gives the child. Indices 0 and 1 are the ends, for outside and inside. A variable without a node
// on the path is not looked at, so any value of it will do.
bool member(std::uint32_t a, const State& x) {
  while (a >= 2) {
    std::uint32_t v = x[idd::view::level(a)];
    idd::view::Intervals i(a);
    i.seek(v);
    a = i.child();
  }
  return a == 1;
}

// The states of s inside the box.
Set contents(const Idd& s, std::uint32_t n) {
  Set out;
  State x(n, 0);
  for (;;) {
    if (member(s.getIndex(), x)) out.insert(x);
    // Counts x up like an odometer, variable 0 fastest: a digit that reaches 16 goes back to 0 and
    // carries, so (15, 0) is followed by (0, 1). When the carry leaves the last digit, k equals n
    // and all states have been seen.
    std::uint32_t k = 0;
    while (k < n && ++x[k] == kBox) x[k++] = 0;
    if (k == n) return out;
  }
}

// Every state in the box, 256 for two variables and 4096 for three: the universe for complements
// and preimages.
Set box(std::uint32_t n) {
  Set out;
  State x(n, 0);
  for (;;) {
    out.insert(x);
    std::uint32_t k = 0;
    while (k < n && ++x[k] == kBox) x[k++] = 0;
    if (k == n) return out;
  }
}

// Joins one-state sets. ONE is neutral for the intersection and ZERO for the union, so an empty s
// gives ZERO.
Idd build(const Set& s) {
  Idd r(Idd::ZERO);
  for (const State& x : s) {
    Idd one(Idd::ONE);
    for (std::uint32_t v = 0; v < x.size(); ++v) one = idd::intsec(one, idd::mkIdd(idd::EQ, v, x[v]));
    r = idd::unio(r, one);
  }
  return r;
}

struct Oracle : testing::Test {
  std::mt19937 rng;
  unsigned seed = seedFromEnv();
  // The store is given a plain pointer to the dictionary. Kept here, it lives until TearDown has
  // ended the store.
  std::vector<std::unique_ptr<dd::BasicDictionary>> dicts;

  void SetUp() override {
    rng.seed(seed);
    std::cerr << "ZEVRIN_SEED=" << seed << std::endl;
    RecordProperty("seed", static_cast<int>(seed));
  }
  void initStore(std::uint32_t n, std::uint32_t nodes) {
    dicts.push_back(std::make_unique<dd::BasicDictionary>(n));
    for (std::uint32_t v = 0; v < n; ++v) dicts.back()->setName(v, std::string("x").append(std::to_string(v)));
    testing::internal::CaptureStdout();
    Idd::init(dicts.back().get(), idd::IDDInit{nodes, 4, 4, 4, 4, 4, 1024, 64});
  }
  void doneStore() {
    Idd::done();
    testing::internal::GetCapturedStdout();
  }
  Set randomSet(std::uint32_t n) {
    Set s;
    // Between 0 and 11 draws, so the empty set occurs; repeated states merge.
    std::uint32_t k = rng() % 12;
    for (std::uint32_t i = 0; i < k; ++i) {
      State x(n);
      for (auto& v : x) v = rng() % kValues;
      s.insert(x);
    }
    return s;
  }
  // A random action list with finite behaviour on the box.
  std::unique_ptr<idd::IddAL> randomAL(std::uint32_t n) {
    std::vector<idd::ALEl> els;
    for (std::uint32_t v = 0; v < n; ++v) {
      if (rng() % 2) continue;
      idd::ALEl e;
      e.var = v;
      e.lo = rng() % 4;
      // The interval is either open above or 1 to 4 values wide, so it is never empty.
      e.hi = rng() % 3 == 0 ? cnst::INFTY : e.lo + 1 + rng() % 4;
      switch (rng() % 3) {
        case 0: break;
        case 1: {
          int k = static_cast<int>(rng() % 4) - 1;
          // A step down needs a lower bound of at least 1, or it would go below zero. A zero shift
          // becomes 2.
          if (k < 0 && e.lo < 1) k = 1;
          if (k == 0) k = 2;
          e.action = idd::ALEl::SHIFT;
          e.shift = k;
          // An enabled value is at most 6 and a shift at most 2, so no step up goes beyond 8, well
          // inside the box.
          if (k > 0 && e.hi == cnst::INFTY) e.hi = e.lo + 3;  // keeps closures finite
          break;
        }
        default:
          e.action = idd::ALEl::ASSIGN;
          e.assignLo = rng() % 4;
          e.assignHi = e.assignLo + 1 + rng() % 2;
      }
      els.push_back(e);
    }
    auto al = std::make_unique<idd::IddAL>(static_cast<std::uint32_t>(els.size()));
    for (std::uint32_t i = 0; i < els.size(); ++i) {
      // The copy would overwrite the id that the slot got when the list was made, so it is saved
      // and put back.
      std::uint32_t id = (*al)[i].id;
      (*al)[i] = els[i];
      (*al)[i].id = id;
    }
    return al;
  }

  static bool enabled(const idd::IddAL& al, const State& x) {
    for (std::uint32_t i = 0; i < al.size(); ++i)
      if (x[al[i].var] < al[i].lo || x[al[i].var] >= al[i].hi) return false;
    return true;
  }
  // Works through the list from element i, with y as the state being built. An assignment branches
  // once for each value in its range. Each level restores y before it returns, so the next branch
  // starts from the value in x.
  static void successors(const idd::IddAL& al, const State& x, std::uint32_t i, State& y, Set& out) {
    if (i == al.size()) {
      out.insert(y);
      return;
    }
    const idd::ALEl& e = al[i];
    if (e.action == idd::ALEl::ASSIGN) {
      for (std::uint32_t v = e.assignLo; v < e.assignHi && v < kBox; ++v) {
        y[e.var] = v;
        successors(al, x, i + 1, y, out);
      }
      y[e.var] = x[e.var];
      return;
    }
    // A negative shift works by unsigned wraparound: 3 plus the converted -1 gives 2.
    y[e.var] = x[e.var] + static_cast<std::uint32_t>(e.shift);
    successors(al, x, i + 1, y, out);
    y[e.var] = x[e.var];
  }
  // The reference for one firing. Successors outside the box are dropped, as contents() does not
  // see them either.
  static Set image(const idd::IddAL& al, const Set& s) {
    Set out;
    for (const State& x : s) {
      if (!enabled(al, x)) continue;
      State y = x;
      successors(al, x, 0, y, out);
    }
    Set inBox;
    for (const State& y : out)
      if (std::all_of(y.begin(), y.end(), [](std::uint32_t v) { return v < kBox; })) inBox.insert(y);
    return inBox;
  }

  void TearDown() override {
    // Without an open store there is nothing to end, and no capture to collect.
    if (Idd::getDDDicitonary()) doneStore();
  }

  // Rounds that ran out of nodes even after the retry (small stores only).
  int exhausted = 0;

  void runRounds(std::uint32_t n, int rounds) {
    for (int round = 0; round < rounds; ++round) {
      SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
      try {
        oneRound(n);
      } catch (const exc::NoFreeExc&) {
        // Running out of nodes skips the rest of the round; other exceptions are not caught here.
        ++exhausted;
      }
    }
  }

  void oneRound(std::uint32_t n) {
    const Set all = box(n);
    {
      Set sa = randomSet(n), sb = randomSet(n);
      Idd a = build(sa), b = build(sb);
      // If building or reading back fails, the later comparisons mean nothing, so the round stops
      // here.
      ASSERT_EQ(contents(a, n), sa);
      Set u, i, d, c;
      std::set_union(sa.begin(), sa.end(), sb.begin(), sb.end(), std::inserter(u, u.end()));
      std::set_intersection(sa.begin(), sa.end(), sb.begin(), sb.end(), std::inserter(i, i.end()));
      std::set_difference(sa.begin(), sa.end(), sb.begin(), sb.end(), std::inserter(d, d.end()));
      std::set_difference(all.begin(), all.end(), sa.begin(), sa.end(), std::inserter(c, c.end()));
      EXPECT_EQ(contents(idd::unio(a, b), n), u);
      EXPECT_EQ(contents(idd::intsec(a, b), n), i);
      EXPECT_EQ(contents(idd::diff(a, b), n), d);
      // The complement has no upper bound, so it is compared inside the box only.
      EXPECT_EQ(contents(idd::neg(a), n), c);
      EXPECT_TRUE(idd::equal(idd::neg(idd::neg(a)), a));
      EXPECT_TRUE(idd::equal(idd::diff(Idd(Idd::ONE), a), idd::neg(a)));
      // The count covers the whole set, so it would also show states outside the box.
      EXPECT_EQ(idd::getStateNr(a).toString(), aux::LongInt(static_cast<unsigned>(sa.size())).toString());
      EXPECT_EQ(idd::isSingleState(a), sa.size() == 1);
      Idd p = idd::pickState(a);
      if (sa.empty()) {
        EXPECT_TRUE(idd::empty(p));
      } else {
        // The picked state is the smallest in the order of std::set, with variable 0 compared
        // first.
        EXPECT_EQ(contents(p, n), Set{*sa.begin()});
        EXPECT_TRUE(idd::isSingleState(p));
      }
      auto al = randomAL(n);
      Set img = image(*al, sa);
      EXPECT_EQ(contents(idd::fireAL(a, al.get()), n), img);
      Set fu = img;
      fu.insert(sb.begin(), sb.end());
      EXPECT_EQ(contents(idd::fireUnioAL(a, b, al.get()), n), fu);
      // Firing and joining in one pass must give the same node as the two steps apart.
      EXPECT_TRUE(idd::equal(idd::fireUnioAL(a, b, al.get()), idd::unio(b, idd::fireAL(a, al.get()))));
      // Fires the whole set again until its size stops growing. This ends because the steps up are
      // bounded.
      Set closure = sa;
      for (;;) {
        Set next = image(*al, closure);
        std::size_t before = closure.size();
        closure.insert(next.begin(), next.end());
        if (closure.size() == before) break;
      }
      EXPECT_EQ(contents(idd::fireFixpAL(a, al.get()), n), closure);
      std::unique_ptr<idd::IddAL> rev(dd::genRevAL(*al));
      // The preimage by definition: the box states with at least one successor in sa. Firing the
      // reversed list must give the same set.
      Set pre;
      for (const State& x : all)
        if (!Set(image(*al, Set{x})).empty()) {
          Set succ = image(*al, Set{x});
          for (const State& y : succ)
            if (sa.count(y)) {
              pre.insert(x);
              break;
            }
        }
      EXPECT_EQ(contents(idd::fireAL(a, rev.get()), n), pre);
    }
  }
};

}  // namespace

TEST_F(Oracle, TwoVariables) {
  initStore(2, 20000);
  runRounds(2, 60);
  EXPECT_EQ(exhausted, 0);
}

TEST_F(Oracle, ThreeVariables) {
  initStore(3, 20000);
  // Fewer rounds than with two variables, since the box is 16 times larger.
  runRounds(3, 25);
  EXPECT_EQ(exhausted, 0);
}

// 64 nodes: operations run out, collect garbage and retry; a round whose
// retry fails as well is skipped, but most complete.
TEST_F(Oracle, SmallStoreCollectsAndRetries) {
  initStore(2, 64);
  // Taken after the store is opened, so the later comparison shows that the rounds themselves
  // forced a collection.
  std::uint64_t gcs = idd::Store::gcNr();
  runRounds(2, 40);
  EXPECT_GT(idd::Store::gcNr(), gcs);
  std::cerr << "rounds out of nodes after the retry: " << exhausted << std::endl;
  EXPECT_LT(exhausted, 20);
}
