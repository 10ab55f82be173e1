// Closure of a set under one transition (fireFixpAL) on two variables,
// against an explicit search, with values far beyond the random tests:
// long runs of equal children, shifts by more than one, both directions,
// an action without shift on the first variable, and a closure without end.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/idd/node_view.hpp"
#include "modelchecker/core/idd/ops.hpp"

using namespace zevrin;
using idd::Idd;

namespace {

using State = std::pair<std::uint32_t, std::uint32_t>;
using States = std::set<State>;

struct Act {
  std::uint32_t var, lo, hi;
  std::int32_t shift;  // 0: NOP
};

struct Case {
  const char* name;
  std::vector<Act> acts;
  // Start set: for each entry, x0 in [lo0, hi0) and x1 = v1.
  std::vector<std::vector<std::uint32_t>> start;
};

std::unique_ptr<idd::IddAL> makeAL(const std::vector<Act>& acts) {
  auto al = std::make_unique<idd::IddAL>(static_cast<std::uint32_t>(acts.size()));
  for (std::uint32_t i = 0; i < acts.size(); ++i) {
    idd::ALEl& e = (*al)[i];
    e.var = acts[i].var;
    e.lo = acts[i].lo;
    e.hi = acts[i].hi;
    e.shift = acts[i].shift;
    e.action = acts[i].shift == 0 ? idd::ALEl::NOP : idd::ALEl::SHIFT;
  }
  return al;
}

States explicitClosure(const std::vector<Act>& acts, States s) {
  std::vector<State> todo(s.begin(), s.end());
  while (!todo.empty()) {
    State x = todo.back();
    todo.pop_back();
    std::uint32_t v[2] = {x.first, x.second};
    bool on = true;
    for (const Act& a : acts) on = on && v[a.var] >= a.lo && v[a.var] < a.hi;
    if (!on) continue;
    for (const Act& a : acts) v[a.var] += static_cast<std::uint32_t>(a.shift);
    if (s.insert({v[0], v[1]}).second) todo.push_back({v[0], v[1]});
  }
  return s;
}

bool member(std::uint32_t a, const State& x) {
  while (a >= 2) {
    const std::uint32_t v = idd::view::level(a) == 0 ? x.first : x.second;
    idd::view::Intervals i(a);
    i.seek(v);
    a = i.child();
  }
  return a == 1;
}

Idd build(const std::vector<std::vector<std::uint32_t>>& start, States& out) {
  Idd r(Idd::ZERO);
  for (const auto& part : start) {
    Idd x0 = idd::intsec(idd::mkIdd(idd::GE, 0, part[0]), idd::mkIdd(idd::LT, 0, part[1]));
    r = idd::unio(r, idd::intsec(x0, idd::mkIdd(idd::EQ, 1, part[2])));
    for (std::uint32_t v = part[0]; v < part[1]; ++v) out.insert({v, part[2]});
  }
  return r;
}

struct Closure : testing::Test {
  dd::BasicDictionary dict{2};
  void SetUp() override {
    dict.setName(0, "x0");
    dict.setName(1, "x1");
    testing::internal::CaptureStdout();
    Idd::init(&dict, idd::IDDInit{200000, 12, 12, 12, 8, 10, 1 << 16, 64});
  }
  void TearDown() override {
    Idd::done();
    testing::internal::GetCapturedStdout();
  }
};

TEST_F(Closure, AgreesWithExplicitSearch) {
  const std::uint32_t oo = cnst::INFTY;
  const std::vector<Case> cases = {
      {"down one, the rest up", {{0, 1, oo, -1}, {1, 0, oo, 1}}, {{50, 51, 0}}},
      {"down one from a long run", {{0, 1, oo, -1}, {1, 0, 3, 1}}, {{0, 400, 0}, {700, 701, 1}}},
      {"down three, nothing else changes", {{0, 3, oo, -3}, {1, 0, 2, 0}}, {{0, 600, 0}, {5, 900, 1}}},
      {"down two, two residues", {{0, 2, oo, -2}, {1, 1, oo, -1}}, {{301, 302, 9}, {200, 201, 4}, {0, 90, 2}}},
      {"up two below a limit", {{0, 0, 10, 2}, {1, 1, oo, -1}}, {{0, 1, 7}, {1, 2, 3}}},
      {"up one while the rest lasts", {{0, 0, oo, 1}, {1, 1, oo, -1}}, {{3, 4, 40}, {100, 150, 2}}},
      {"up three over a long run", {{0, 4, 500, 3}, {1, 0, 2, 0}}, {{0, 300, 1}, {450, 451, 5}}},
      {"no shift on the first variable", {{0, 2, 5, 0}, {1, 0, 4, 1}}, {{0, 8, 0}, {3, 4, 9}}},
      {"first variable alone", {{0, 1, oo, -1}}, {{30, 31, 0}, {60, 61, 1}}},
      {"a shift by thousands", {{0, 5000, oo, -5000}, {1, 0, oo, 1}}, {{10000, 10001, 0}, {7000, 7001, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    States start;
    Idd s = build(c.start, start);
    auto al = makeAL(c.acts);
    States want = explicitClosure(c.acts, start);
    Idd got = idd::fireFixpAL(s, al.get());
    EXPECT_EQ(idd::getStateNr(got).toString(), aux::LongInt(static_cast<unsigned>(want.size())).toString());
    std::size_t missing = 0;
    for (const State& x : want) missing += member(got.getIndex(), x) ? 0 : 1;
    EXPECT_EQ(missing, 0u);
    // Closed: a second closure gives the same node.
    EXPECT_TRUE(idd::equal(idd::fireFixpAL(got, al.get()), got));
  }
}

// A transition that only adds tokens has no finite closure: an error, not
// a run without end.
TEST_F(Closure, WithoutEndIsAnError) {
  auto al = makeAL({{0, 0, cnst::INFTY, 1}});
  Idd s = idd::mkIdd(idd::EQ, 0, 0);
  try {
    idd::fireFixpAL(s, al.get());
    FAIL() << "no error";
  } catch (const exc::Exc& e) {
    EXPECT_NE(std::string(e.what()).find("unbounded place met in fireUnio"), std::string::npos) << e.what();
  }
}

// Near the largest value only the steps that are enabled move values: a
// closure the second variable disables is the set itself, and one that
// reaches past the largest count (2^32 - 2) is refused by name.
TEST_F(Closure, NearTheLargestValueOnlyEnabledStepsCount) {
  const std::uint32_t oo = cnst::INFTY;
  auto al = makeAL({{0, 0, oo, 2}, {1, 1, oo, 0}});
  auto x0In = [](std::uint32_t lo, std::uint32_t hi) {
    return idd::intsec(idd::mkIdd(idd::GE, 0, lo), idd::mkIdd(idd::LT, 0, hi));
  };
  Idd s = idd::intsec(x0In(oo - 10, oo - 2), idd::mkIdd(idd::EQ, 1, 0));
  EXPECT_TRUE(idd::equal(idd::fireFixpAL(s, al.get()), s));
  EXPECT_TRUE(idd::equal(idd::fireUnioAL(s, s, al.get()), s));
  // Enabled below oo - 2: from oo - 3 the closure reaches oo - 1, the
  // largest count, and stops there.
  auto below = makeAL({{0, 0, oo - 2, 2}, {1, 1, oo, 0}});
  Idd top = idd::intsec(x0In(oo - 3, oo - 2), idd::mkIdd(idd::EQ, 1, 1));
  Idd both = idd::unio(top, idd::intsec(idd::mkIdd(idd::EQ, 0, oo - 1), idd::mkIdd(idd::EQ, 1, 1)));
  EXPECT_TRUE(idd::equal(idd::fireFixpAL(top, below.get()), both));
  EXPECT_TRUE(idd::equal(idd::fireUnioAL(top, top, below.get()), both));
  EXPECT_EQ(idd::getStateNr(both).toString(), "2");
  // Enabled at oo - 1 it would reach oo + 1: no count reaches INFTY.
  Idd past = idd::intsec(idd::mkIdd(idd::EQ, 0, oo - 1), idd::mkIdd(idd::EQ, 1, 1));
  for (int how = 0; how < 2; ++how) {
    try {
      if (how == 0)
        idd::fireFixpAL(past, al.get());
      else
        idd::fireUnioAL(past, past, al.get());
      FAIL() << "no error";
    } catch (const exc::Exc& e) {
      EXPECT_NE(std::string(e.what()).find("a count past 2^32-2 in place"), std::string::npos) << e.what();
    }
  }
}

}  // namespace

// When closing under one transition keeps a set closed under another: the
// verdict on typical pairs, and every pair of one-variable actions it
// accepts checked on every set of small values closed under the other.
TEST(KeepsClosed, OnlyWhereTheClosureStaysClosed) {
  const std::uint32_t oo = cnst::INFTY;
  struct Pair {
    const char* name;
    std::vector<Act> done, other;
    bool keeps;
  };
  const std::vector<Pair> pairs = {
      {"the consumer of what the other produces", {{0, 1, oo, -1}}, {{0, 0, oo, 1}}, true},
      {"the producer of what the other consumes", {{0, 0, oo, 1}}, {{0, 1, oo, -1}}, false},
      {"two consumers", {{0, 1, oo, -1}}, {{0, 1, oo, -1}}, true},
      {"a producer of what inhibits the other", {{0, 0, oo, 1}}, {{0, 0, 2, 0}}, true},
      {"a consumer of what the other reads", {{0, 1, oo, -1}}, {{0, 1, oo, 0}}, true},
      {"a reader of what the other consumes", {{0, 1, oo, 0}}, {{0, 1, oo, -1}}, false},
      {"a consumer below the other's inhibitor", {{0, 1, oo, -1}}, {{0, 0, 1, 0}}, false},
      {"other variables only", {{1, 1, oo, -1}}, {{0, 0, oo, 1}}, true},
  };
  for (const Pair& p : pairs)
    EXPECT_EQ(idd::keepsClosed(*makeAL(p.done), *makeAL(p.other)), p.keeps) << p.name;
  idd::IddAL reset(1);
  reset[0].var = 0;
  reset[0].action = idd::ALEl::ASSIGN;
  reset[0].assignHi = 1;
  EXPECT_FALSE(idd::keepsClosed(reset, *makeAL({{0, 1, oo, -1}})));

  // Values 0..5 as bits; closures that leave 0..29 are not followed.
  auto step = [](const Act& a, std::uint32_t v) { return v >= a.lo && v < a.hi; };
  auto closure = [&](const Act& a, std::uint64_t s) {
    for (bool grew = true; grew;) {
      grew = false;
      for (std::uint32_t v = 0; v < 30; ++v)
        if ((s >> v & 1) && step(a, v)) {
          const std::int64_t w = std::int64_t(v) + a.shift;
          if (w >= 30) return ~std::uint64_t(0);
          if (!(s >> w & 1)) s |= std::uint64_t(1) << w, grew = true;
        }
    }
    return s;
  };
  std::vector<Act> acts;
  for (std::uint32_t lo : {0u, 1u, 2u})
    for (std::uint32_t hi : {2u, 3u, oo})
      for (std::int32_t d : {-2, -1, 0, 1, 2})
        if (lo < hi && std::int64_t(lo) + d >= 0) acts.push_back({0, lo, hi, d});
  std::size_t accepted = 0;
  for (const Act& done : acts)
    for (const Act& other : acts) {
      if (!idd::keepsClosed(*makeAL({done}), *makeAL({other}))) continue;
      ++accepted;
      for (std::uint64_t s = 1; s < 64; ++s) {
        if (closure(other, s) != s) continue;
        const std::uint64_t c = closure(done, s);
        if (c == ~std::uint64_t(0)) continue;
        EXPECT_EQ(closure(other, c), c) << "done [" << done.lo << "," << done.hi << ") " << done.shift << ", other ["
                                        << other.lo << "," << other.hi << ") " << other.shift << ", set " << s;
      }
    }
  EXPECT_GT(accepted, 0u);
}

// keepsClosed on the variables one at a time: it holds where keepsClosedAt
// holds on every variable, and lists alike on a variable (closesAlikeAt)
// are weighed alike there by every other list; lists over three variables
// drawn from a few actions each, one of them assigning, one never firing.
TEST(KeepsClosed, VariableByVariable) {
  const std::uint32_t oo = cnst::INFTY;
  std::vector<std::unique_ptr<idd::IddAL>> lists;
  const std::vector<Act> acts = {{0, 1, oo, -1}, {0, 0, oo, 1}, {0, 1, oo, 0}, {0, 0, 2, 0}, {0, 2, 5, -2}};
  // Every list acts on some of three variables with one of the actions.
  for (std::uint32_t mask = 1; mask < 8; ++mask)
    for (std::size_t a = 0; a < acts.size(); ++a) {
      std::vector<Act> l;
      for (std::uint32_t v = 0; v < 3; ++v)
        if (mask >> v & 1) l.push_back({v, acts[(a + v) % acts.size()].lo, acts[(a + v) % acts.size()].hi,
                                        acts[(a + v) % acts.size()].shift});
      lists.push_back(makeAL(l));
    }
  auto assign = std::make_unique<idd::IddAL>(1);
  (*assign)[0].var = 1;
  (*assign)[0].action = idd::ALEl::ASSIGN;
  (*assign)[0].assignHi = 1;
  lists.push_back(std::move(assign));
  lists.push_back(std::make_unique<idd::IddAL>(0, true));
  for (const auto& d : lists)
    for (const auto& o : lists) {
      bool all = true;
      for (std::uint32_t v = 0; v < 3; ++v) all = all && idd::keepsClosedAt(*d, *o, v);
      EXPECT_EQ(idd::keepsClosed(*d, *o), all);
      for (const auto& o2 : lists)
        for (std::uint32_t v = 0; v < 3; ++v)
          if (idd::closesAlikeAt(*o, *o2, v)) {
            EXPECT_EQ(idd::keepsClosedAt(*d, *o, v), idd::keepsClosedAt(*d, *o2, v));
          }
    }
}

namespace {

// Near the largest value a firing that shifts up moves only what the rest
// of its list enables: a set closed under it, raised there by another
// transition's closure, is still one its firing gives back. The check of
// the range stays as cautious as before.
TEST_F(Closure, LeftOutOnlyWhereTheFiringStaysQuiet) {
  const std::uint32_t oo = cnst::INFTY;
  // done raises x0 by 2 while it takes x1; other would raise x0 by 8 but
  // needs x1 >= 3.
  auto done = makeAL({{0, 0, oo, 2}, {1, 1, oo, -1}});
  auto other = makeAL({{0, 0, oo, 8}, {1, 3, oo, 0}});
  auto low = makeAL({{0, 0, 1000, 8}, {1, 3, oo, 0}});
  EXPECT_TRUE(idd::firingStaysInRange(*other));
  Idd s = idd::intsec(idd::mkIdd(idd::EQ, 0, oo - 10), idd::mkIdd(idd::EQ, 1, 1));
  ASSERT_TRUE(idd::equal(idd::fireFixpAL(s, other.get()), s));
  Idd raised = idd::fireFixpAL(s, done.get());
  ASSERT_FALSE(idd::equal(raised, s));
  bool quiet = true;
  try {
    quiet = idd::equal(idd::fireFixpAL(raised, other.get()), raised);
  } catch (const exc::Exc&) {
    quiet = false;
  }
  EXPECT_TRUE(quiet);
  // The pair commutes; the bounds near the largest value decide.
  EXPECT_TRUE(idd::keepsClosed(*done, *other));
  EXPECT_FALSE(idd::firingStaysInRange(*other));
  // An interval that ends low keeps every shifted bound in range.
  EXPECT_TRUE(idd::firingStaysInRange(*low));
}

}  // namespace
