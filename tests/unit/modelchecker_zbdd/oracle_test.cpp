// Every ZBDD operation and firing, and the members enabling none of a few
// action lists, against std::set on random families over
// three and four variables, in a roomy store and in an 8-node store where
// garbage collection and the retry run all the time. The seed is printed;
// ZEVRIN_SEED=<n> repeats a run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/zbdd/ptnet_zbdd.hpp"
#include "tests/unit/modelchecker_zbdd/families.hpp"
#include "tests/unit/support/seed.hpp"

using namespace zevrin;
using zbdd::Zbdd;
using zfam::Family;

namespace {

using test_support::seedFromEnv;

// The dictionary is handed to the store by address. done() runs in the destructor body, before the
// dict member is destroyed, so the store is shut down while its dictionary still exists.
struct Store {
  dd::BasicDictionary dict;
  Store(std::uint32_t n, std::uint32_t nodes) : dict(n) {
    for (std::uint32_t v = 0; v < n; ++v) dict.setName(v, "x" + std::to_string(v));
    Zbdd::init(&dict, zbdd::ZbddInit{nodes, 4, 3, 3, 3, 3});
  }
  ~Store() { Zbdd::done(); }
};

// Random action lists: each variable with probability 1/2, admissible
// values before firing 0, 1 or both, NOP or SET to 0, 1 or either.
struct Action {
  std::uint32_t var;
  bool pre0, pre1, set;
  bool set0, set1;
};

// Variables come in ascending order and at most once each, and the list may be empty. For p, 0
// admits only value 0, 1 only value 1 and 2 both; for s, 0 sets 0, 1 sets 1, 2 sets either and 3
// is NOP.
std::vector<Action> randomActions(std::mt19937& rng, std::uint32_t n) {
  std::vector<Action> out;
  for (std::uint32_t v = 0; v < n; ++v) {
    if (rng() % 2) continue;
    int p = static_cast<int>(rng() % 3), s = static_cast<int>(rng() % 4);
    out.push_back(Action{v, p != 1, p != 0, s != 3, s == 0 || s == 2, s == 1 || s == 2});
  }
  return out;
}

std::unique_ptr<zbdd::ZbddAL> makeList(const std::vector<Action>& acts) {
  auto al = std::make_unique<zbdd::ZbddAL>(static_cast<std::uint32_t>(acts.size()));
  for (std::uint32_t i = 0; i < acts.size(); ++i) {
    zbdd::ALEl& e = (*al)[i];
    e.var_ = acts[i].var;
    e.pre0_ = acts[i].pre0;
    e.pre1_ = acts[i].pre1;
    e.mode_ = acts[i].set ? zbdd::ALEl::SET : zbdd::ALEl::NOP;
    // The set flags are masked by set because checkIntegrity rejects a NOP element that has set0_
    // or set1_.
    e.set0_ = acts[i].set && acts[i].set0;
    e.set1_ = acts[i].set && acts[i].set1;
  }
  return al;
}

// The successors of the members of f, straight from the meaning of the list.
Family image(const Family& f, const std::vector<Action>& acts) {
  // Bit v of a member is the value of variable v. An empty list enables every member and changes
  // nothing, so the image is then f itself.
  Family out;
  for (std::uint32_t m : f) {
    bool enabled = true;
    for (const Action& a : acts) enabled = enabled && ((m >> a.var) & 1u ? a.pre1 : a.pre0);
    if (!enabled) continue;
    Family next{m};
    // Each SET replaces the whole set of successors, and "either" can double it. From m = 1,
    // setting variable 0 to 0 gives {0}, and then setting variable 1 to either gives {0, 2}.
    for (const Action& a : acts) {
      if (!a.set) continue;
      Family grown;
      for (std::uint32_t x : next) {
        if (a.set0) grown.insert(x & ~(1u << a.var));
        if (a.set1) grown.insert(x | (1u << a.var));
      }
      next = grown;
    }
    out.insert(next.begin(), next.end());
  }
  return out;
}

// Tries each of the 2^n members forward through image and keeps those with a successor in f. It
// never looks at a reversed list, so it can judge genRevAL independently.
Family preimage(const Family& f, const std::vector<Action>& acts, std::uint32_t n) {
  Family out;
  for (std::uint32_t m = 0; m < (1u << n); ++m) {
    Family s = image({m}, acts);
    for (std::uint32_t x : s)
      if (f.count(x)) {
        out.insert(m);
        break;
      }
  }
  return out;
}

Family randomFamily(std::mt19937& rng, std::uint32_t n) {
  Family f;
  // Kinds 0, 1 and 2 force the empty family, the family of just the empty set, and the full
  // family, which random drawing would seldom give. Otherwise each member is in with probability
  // 1/3.
  const unsigned kind = rng() % 8;
  if (kind == 0) return f;
  if (kind == 1) return Family{0};
  for (std::uint32_t m = 0; m < (1u << n); ++m)
    if (kind == 2 || rng() % 3 == 0) f.insert(m);
  return f;
}

// op 0 is union, 1 intersection and any other value a minus b. Members from 64 up would be
// dropped, so this holds for at most six variables.
Family both(const Family& a, const Family& b, int op) {
  Family r;
  for (std::uint32_t m = 0; m < 64; ++m) {
    bool x = a.count(m), y = b.count(m);
    if (op == 0 ? (x || y) : op == 1 ? (x && y) : (x && !y)) r.insert(m);
  }
  return r;
}

// subset1 clears the bit in the members it keeps, which is why round has to apply change before it
// can join the two halves again.
Family mapped(const Family& f, std::uint32_t v, int op) {
  Family r;
  const std::uint32_t bit = 1u << v;
  for (std::uint32_t m : f) {
    if (op == 0) r.insert(m ^ bit);                      // change
    else if (op == 1 && (m & bit)) r.insert(m & ~bit);  // subset1
    else if (op == 2 && !(m & bit)) r.insert(m);        // subset0
  }
  return r;
}

// The member preferring 0 at every variable from variable 0 on.
Family picked(const Family& f, std::uint32_t n) {
  if (f.empty()) return f;
  Family c = f;
  for (std::uint32_t v = 0; v < n; ++v) {
    Family zero;
    for (std::uint32_t m : c)
      if (!(m & (1u << v))) zero.insert(m);
    // When no candidate has 0 at v, all have 1 there and c stays as it is. After the last variable
    // one member is left, not always the smallest number: {3, 4} gives 4, as variable 0 is decided
    // first.
    if (!zero.empty()) c = zero;
  }
  return Family{*c.begin()};
}

// The members of f enabling none of the lists.
Family withoutEnabled(const Family& f, const std::vector<std::vector<Action>>& lists) {
  // An empty list enables every member, so one such list among several makes the result empty.
  Family out;
  for (std::uint32_t m : f) {
    bool any = false;
    for (const auto& acts : lists) {
      bool enabled = true;
      for (const Action& a : acts) enabled = enabled && ((m >> a.var) & 1u ? a.pre1 : a.pre0);
      any = any || enabled;
    }
    if (!any) out.insert(m);
  }
  return out;
}

// One round of every operation on two random families; false when the
// store ran out of nodes on the way (the operands must then be intact).
bool round(std::mt19937& rng, std::uint32_t n) {
  // All random draws of a round are made before the store is asked for a node. A round cut short
  // by a full store therefore uses up as many draws as a complete one, and a seed repeats the same
  // rounds.
  const Family fa = randomFamily(rng, n), fb = randomFamily(rng, n);
  const std::uint32_t v = rng() % n;
  const auto acts = randomActions(rng, n);
  std::unique_ptr<zbdd::ZbddAL> al = makeList(acts);
  std::unique_ptr<zbdd::ZbddAL> rev(dd::genRevAL(*al));
  std::vector<std::vector<Action>> lists{acts};
  for (unsigned k = rng() % 4; k > 0; --k) lists.push_back(randomActions(rng, n));
  std::vector<std::unique_ptr<zbdd::ZbddAL>> owned;
  std::vector<const zbdd::ZbddAL*> als;
  // als holds plain pointers into lists that owned keeps alive. Growing owned moves only the
  // unique_ptrs, not the lists they point to, so earlier pointers stay valid.
  for (const auto& l : lists) als.push_back(owned.emplace_back(makeList(l)).get());
  // Declared outside the try blocks so that the last handler can still compare both operands with
  // their families.
  Zbdd a(Zbdd::EMPTY), b(Zbdd::EMPTY);
  try {
    a = zfam::build(fa, n);
    b = zfam::build(fb, n);
  } catch (const exc::NoFreeDDNodesExc&) {
    return false;
  }
  Family all;
  for (std::uint32_t m = 0; m < (1u << n); ++m) all.insert(m);
  try {
    EXPECT_EQ(zfam::members(a), fa);
    EXPECT_EQ(zfam::members(unio(a, b)), both(fa, fb, 0));
    EXPECT_TRUE(equal(unio(a, b), unio(b, a)));
    EXPECT_EQ(zfam::members(intsec(a, b)), both(fa, fb, 1));
    EXPECT_EQ(zfam::members(diff(a, b)), both(fa, fb, 2));
    EXPECT_EQ(zfam::members(change(a, v)), mapped(fa, v, 0));
    EXPECT_EQ(zfam::members(subset1(a, v)), mapped(fa, v, 1));
    EXPECT_EQ(zfam::members(subset0(a, v)), mapped(fa, v, 2));
    // Splitting on v and joining again must give back the same ZBDD: subset1 dropped v from its
    // members and change puts it back.
    EXPECT_TRUE(equal(unio(subset0(a, v), change(subset1(a, v), v)), a));
    EXPECT_EQ(zfam::members(neg(a)), both(all, fa, 2));
    EXPECT_EQ(zfam::members(pickState(a)), picked(fa, n));
    EXPECT_EQ(getStateNr(a).toString(), std::to_string(fa.size()));
    EXPECT_EQ(isSingleState(a), fa.size() == 1);
    EXPECT_EQ(equal(a, b), fa == fb);
    EXPECT_EQ(zfam::members(fireAL(a, al.get())), image(fa, acts));
    EXPECT_EQ(zfam::members(fireAL(a, rev.get())), both(preimage(fa, acts, n), all, 1));
    EXPECT_EQ(zfam::members(fireUnioAL(a, b, al.get())), both(fb, image(fa, acts), 0));
    // One firing already reaches the fixpoint. A successor differs from its source only in SET
    // variables, so firing it again can only choose values for those same variables, which the
    // first firing could have chosen too. The same argument covers the reversed list below.
    EXPECT_EQ(zfam::members(fireFixpAL(a, al.get())), both(fa, image(fa, acts), 0));
    EXPECT_EQ(zfam::members(fireFixpAL(a, rev.get())), both(fa, both(preimage(fa, acts, n), all, 1), 0));
    auto nop = [] {};
    EXPECT_EQ(zfam::members(ptnet_zbdd::PTNetZbddConfig::withoutEnabled(a, als, nop)), withoutEnabled(fa, lists));
    EXPECT_EQ(zfam::members(ptnet_zbdd::PTNetZbddConfig::withoutEnabled(Zbdd(Zbdd::FULL), als, nop)),
              withoutEnabled(all, lists));
  } catch (const exc::NoFreeDDNodesExc&) {
    EXPECT_EQ(zfam::members(a), fa);
    EXPECT_EQ(zfam::members(b), fb);
    return false;
  }
  return true;
}

}  // namespace

TEST(ZbddOracle, EveryOperationOnRandomFamilies) {
  const unsigned seed = seedFromEnv();
  std::cout << "ZEVRIN_SEED=" << seed << "\n";
  std::mt19937 rng(seed);
  for (std::uint32_t n : {3u, 4u}) {
    // Each store is shut down at the end of its iteration, before the next one is initialised.
    // With this much room, a round that runs out of nodes counts as a failure.
    Store s(n, 100000);
    for (int i = 0; i < 300; ++i) {
      SCOPED_TRACE("n " + std::to_string(n) + " round " + std::to_string(i));
      EXPECT_TRUE(round(rng, n));
    }
  }
}

TEST(ZbddOracle, TinyStoreCollectsAndRetries) {
  const unsigned seed = seedFromEnv();
  std::cout << "ZEVRIN_SEED=" << seed << "\n";
  std::mt19937 rng(seed);
  Store s(3, 8);
  const std::uint64_t before = Zbdd::getGcNr();
  int done = 0;
  // Collections report on stdout, so capturing starts before the first round. The seed was printed
  // earlier and stays visible. Nothing up to the end of the loop may leave the test early, or the
  // capture would stay open.
  testing::internal::CaptureStdout();
  for (int i = 0; i < 400; ++i) {
    SCOPED_TRACE("round " + std::to_string(i));
    done += round(rng, 3) ? 1 : 0;
  }
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_GT(Zbdd::getGcNr(), before);
  // Rounds may run out of nodes here, but at least one must get through, or the comparisons after
  // a retry would prove little.
  EXPECT_GT(done, 0);
  // Every collection accounts for all eight nodes.
  std::size_t at = 0, reports = 0;
  while ((at = out.find("\nafter gc: zbdd nodes used:", at)) != std::string::npos) {
    unsigned used = 0, unused = 0;
    ASSERT_EQ(std::sscanf(out.c_str() + at, "\nafter gc: zbdd nodes used:%u, unused:%u", &used, &unused), 2);
    EXPECT_EQ(used + unused, 8u);
    // Steps past the newline the match began with; otherwise find would return the same report for
    // ever.
    ++at;
    ++reports;
  }
  EXPECT_EQ(reports, Zbdd::getGcNr() - before);
}
