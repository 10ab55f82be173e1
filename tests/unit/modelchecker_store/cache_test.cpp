// Operation caches: slots, keys, counters and emptying.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

#include "modelchecker/core/dd/opcache.hpp"

using namespace zevrin::dd;

TEST(OpCache, FreshAnalysis) {
  BasicOpCache basic(21);
  std::ostringstream os;
  basic.analyze(os);
  EXPECT_EQ(os.str(), "used/not used/entry size/cache size: 0 2097152 12 24MB\n");
  StatesOpCache states(18);
  os.str("");
  states.analyze(os);
  EXPECT_EQ(os.str(), "used/not used/entry size/cache size: 0 262144 32 8MB\n");
  FireOpCache fire(16);
  os.str("");
  fire.analyze(os);
  EXPECT_EQ(os.str(), "used/not used/entry size/cache size: 0 65536 16 1MB\n");
}

TEST(OpCache, LookupComparesOperationAndKeys) {
  BasicOpCache c(1);  // two slots: collisions everywhere
  std::uint32_t r = 0;
  c.save(BasicOpEntry::UNIO, 5, 7, 9);
  EXPECT_TRUE(c.lookup(BasicOpEntry::UNIO, 5, 7, r));
  EXPECT_EQ(r, 9u);
  EXPECT_FALSE(c.lookup(BasicOpEntry::INTSEC, 5, 7, r));
  EXPECT_FALSE(c.lookup(BasicOpEntry::UNIO, 7, 5, r));
  c.save(BasicOpEntry::INTSEC, 5, 7, 3);
  EXPECT_TRUE(c.lookup(BasicOpEntry::INTSEC, 5, 7, r));
  EXPECT_EQ(r, 3u);
  std::ostringstream os;
  c.outputStatistics(os);
  EXPECT_EQ(os.str(), "hits/miss/sum: 2 2 4\n");
  c.clear();
  EXPECT_FALSE(c.lookup(BasicOpEntry::INTSEC, 5, 7, r));
  os.str("");
  c.outputStatistics(os);
  EXPECT_EQ(os.str(), "hits/miss/sum: 2 3 5\n");
  os.str("");
  c.analyze(os);
  EXPECT_EQ(os.str(), "used/not used/entry size/cache size: 0 2 12 0MB\n");
}

TEST(OpCache, FireAndUnaryAndStates) {
  FireOpCache f(4);
  std::uint32_t r;
  f.save(FireOpEntry::FIRE_UNIO, 3, 10, 11, 12);
  EXPECT_TRUE(f.lookup(FireOpEntry::FIRE_UNIO, 3, 10, 11, r));
  EXPECT_EQ(r, 12u);
  EXPECT_FALSE(f.lookup(FireOpEntry::FIRE_UNIO, 4, 10, 11, r));
  EXPECT_FALSE(f.lookup(FireOpEntry::FIRE, 3, 10, 11, r));
  UnaryOpCache u(3);
  u.save(6, 0);
  EXPECT_TRUE(u.lookup(6, r));
  EXPECT_EQ(r, 0u);
  std::ostringstream os;
  u.analyze(os);
  EXPECT_EQ(os.str(), "used/not used/entry size/cache size: 1 7 8 0MB\n");
  StatesOpCache s(2);
  EXPECT_EQ(s.lookup(9), nullptr);
  zevrin::aux::LongInt big(1);
  for (int i = 0; i < 30; ++i) big *= 10u;
  s.save(9, big);
  ASSERT_NE(s.lookup(9), nullptr);
  EXPECT_EQ(s.lookup(9)->toString(), big.toString());
  s.clear();
  EXPECT_EQ(s.lookup(9), nullptr);
}

TEST(OpCache, SlotFunctions) {
  // Fixed values: the slot a key lands in is part of the printed usage.
  EXPECT_EQ(hashPair(0, 0, 0, 4), (0x55555555u << 2) + (0x55555555u >> 2));
  EXPECT_EQ(hashOne(0), 0u);
  EXPECT_NE(hashFire(1, 2, 3, 4), hashFire(1, 2, 4, 3));
}

// A growing cache moves its entries when it widens: every entry found
// before keeps its result, whether it stays in its slot or moves.
TEST(OpCache, GrowingKeepsEveryEntryItHeld) {
  FireOpCache c(20);  // starts on far fewer slots
  // Nodes 16 apart: several share a slot of the small cache, fewer of a
  // wider one.
  std::vector<std::uint32_t> keys, found;
  for (std::uint32_t i = 0; i < 40000; ++i) keys.push_back(2 + 16 * i);
  std::uint32_t r = 0;
  for (std::uint32_t s : keys) c.save(FireOpEntry::FIRE_FIXP, 7, s, s, s * 3);
  for (std::uint32_t s : keys)
    if (c.lookup(FireOpEntry::FIRE_FIXP, 7, s, s, r)) found.push_back(s);
  ASSERT_FALSE(found.empty());
  // Lookups that always hit let it grow to its full size.
  for (int round = 0; round < 100; ++round)
    for (std::uint32_t s : found) ASSERT_TRUE(c.lookup(FireOpEntry::FIRE_FIXP, 7, s, s, r));
  for (std::uint32_t s : found) {
    ASSERT_TRUE(c.lookup(FireOpEntry::FIRE_FIXP, 7, s, s, r)) << s;
    EXPECT_EQ(r, s * 3);
  }
  // Once wide, saving the rest finds room for all of them.
  for (std::uint32_t s : keys) c.save(FireOpEntry::FIRE_FIXP, 7, s, s, s * 3);
  std::size_t all = 0;
  for (std::uint32_t s : keys) all += c.lookup(FireOpEntry::FIRE_FIXP, 7, s, s, r) && r == s * 3;
  EXPECT_GT(all, found.size());
  std::ostringstream os;
  c.analyze(os);
  EXPECT_EQ(os.str().substr(os.str().rfind(' ') + 1), "16MB\n");
}

// A limit narrows a grown cache: entries of the slots given up move to
// their slot under the narrower mask when it is free, every lookup still
// gives the result stored for its key, and hits no longer widen it.
TEST(OpCache, LimitNarrowsAndCapsGrowth) {
  FireOpCache c(20);
  std::vector<std::uint32_t> keys;
  for (std::uint32_t i = 0; i < 200000; ++i) keys.push_back(2 + 5 * i);
  std::uint32_t r = 0;
  // Each key looked up twice in a row: half the lookups hit.
  auto use = [&](std::uint32_t s) {
    for (int k = 0; k < 2; ++k)
      if (!c.lookup(FireOpEntry::FIRE_FIXP, 9, s, s, r)) c.save(FireOpEntry::FIRE_FIXP, 9, s, s, s + 1);
  };
  for (int round = 0; round < 4; ++round)
    for (std::uint32_t s : keys) use(s);
  std::size_t wide = 0;
  for (std::uint32_t s : keys) wide += c.lookup(FireOpEntry::FIRE_FIXP, 9, s, s, r);
  ASSERT_GT(wide, 100000u);  // grown far beyond 2^14 slots
  c.limitSlots(1u << 14);
  std::size_t narrow = 0;
  for (std::uint32_t s : keys)
    if (c.lookup(FireOpEntry::FIRE_FIXP, 9, s, s, r)) {
      ++narrow;
      EXPECT_EQ(r, s + 1) << s;
    }
  EXPECT_GT(narrow, 8000u);
  EXPECT_LE(narrow, std::size_t(1) << 14);
  for (int round = 0; round < 4; ++round)
    for (std::uint32_t s : keys) use(s);
  std::size_t held = 0;
  for (std::uint32_t s : keys) held += c.lookup(FireOpEntry::FIRE_FIXP, 9, s, s, r) && r == s + 1;
  EXPECT_LE(held, std::size_t(1) << 14);
  // The printed size stays that of all its slots.
  std::ostringstream os;
  c.analyze(os);
  EXPECT_EQ(os.str().substr(os.str().rfind(' ') + 1), "16MB\n");
}

// The same for a slot function that depends on the slots in use (the
// pair hash): entries move anywhere, some into slots others leave, and
// two that meet keep one. Most stay, each with its own result.
TEST(OpCache, GrowingPairCacheKeepsTheEntriesItHeld) {
  BasicOpCache c(20);
  std::vector<std::uint32_t> found;
  std::uint32_t r = 0;
  for (std::uint32_t a = 2; a < 40002; ++a) c.save(BasicOpEntry::INTSEC, a, a + 3, a * 7);
  for (std::uint32_t a = 2; a < 40002; ++a)
    if (c.lookup(BasicOpEntry::INTSEC, a, a + 3, r)) found.push_back(a);
  ASSERT_GT(found.size(), 1000u);
  for (int round = 0; round < 100; ++round)
    for (std::uint32_t a : found) c.lookup(BasicOpEntry::INTSEC, a, a + 3, r);
  std::size_t kept = 0, right = 0;
  for (std::uint32_t a : found)
    if (c.lookup(BasicOpEntry::INTSEC, a, a + 3, r)) {
      ++kept;
      right += r == a * 7;
    }
  EXPECT_EQ(right, kept);
  EXPECT_GT(kept * 2, found.size());
  std::ostringstream os;
  c.analyze(os);
  EXPECT_EQ(os.str().substr(os.str().rfind(' ') + 1), "12MB\n");
}

// Images and unions with successors grow apart from closures, at a fifth
// of their lookups hitting: however wide the closures grow, images and
// unions that hit less keep to the first 2^16 slots; once they hit more,
// they grow too. Every hit gives what was stored for its key.
TEST(OpCache, ImagesAndUnionsGrowApartFromClosures) {
  FireOpCache c(20);
  std::uint32_t r = 0, next = 2;
  bool right = true;
  auto use = [&](FireOpEntry::Op op, std::uint32_t s, int times) {
    for (int k = 0; k < times; ++k) {
      if (c.lookup(op, 5, s, s + 1, r))
        right = right && r == s * 3;
      else
        c.save(op, 5, s, s + 1, s * 3);
    }
  };
  // Closures: each twice in a row (half hit). Unions and images: new keys,
  // one in eight looked up twice (about one lookup in nine hits).
  auto rounds = [&](int unionTimes) {
    for (int round = 0; round < 4; ++round)
      for (std::uint32_t i = 0; i < 60000; ++i) {
        use(FireOpEntry::FIRE_FIXP, 2 + 4 * i, 2);
        for (FireOpEntry::Op op : {FireOpEntry::FIRE_UNIO, FireOpEntry::FIRE}) {
          const std::uint32_t s = next++;
          use(op, s, unionTimes != 0 ? unionTimes : s % 8 == 0 ? 2 : 1);
        }
      }
  };
  auto held = [&](FireOpEntry::Op op, std::uint32_t from, std::uint32_t to, std::uint32_t step) {
    std::size_t n = 0;
    for (std::uint32_t s = from; s < to; s += step) n += c.lookup(op, 5, s, s + 1, r) && r == s * 3;
    return n;
  };
  rounds(0);
  EXPECT_TRUE(right);
  EXPECT_GT(held(FireOpEntry::FIRE_FIXP, 2, 240002, 4), 30000u);
  const std::size_t unions = held(FireOpEntry::FIRE_UNIO, next - 400000, next, 1);
  EXPECT_GT(unions, 4096u);  // more than the closures' first slots
  EXPECT_LE(unions + held(FireOpEntry::FIRE, next - 400000, next, 1), 65536u);
  // Unions and images looked up twice each: they grow as well.
  const std::uint32_t from = next;
  rounds(2);
  EXPECT_TRUE(right);
  EXPECT_GT(held(FireOpEntry::FIRE_UNIO, next - 400000, next, 1), 65536u);
  EXPECT_GT(held(FireOpEntry::FIRE, from, next, 1), 65536u);
  // All of it in the slots the cache was made with.
  std::ostringstream os;
  c.analyze(os);
  EXPECT_EQ(os.str().substr(os.str().rfind(' ') + 1), "16MB\n");
}

// Lookups that come back only after more other keys than the slots in use
// (a walk of 30,000 pairs, repeated) never hit a cache of its first 4,096
// slots; the misses its ghosts find again make it grow until they hit,
// for every kind of growing cache. Keys asked once each never make it
// grow. Every hit gives what was stored.
TEST(OpCache, RepeatedLongWalksMakeItGrow) {
  struct Case {
    const char* name;
    std::function<bool(std::uint32_t, std::uint32_t&)> lookup;
    std::function<void(std::uint32_t)> save;
    std::function<std::size_t()> bytes;
  };
  BasicOpCache basic(21);
  FireOpCache fire(21);
  UnaryOpCache unary(21);
  CutOpCache cut(21);
  const std::vector<Case> cases = {
      {"basic", [&](std::uint32_t a, std::uint32_t& r) { return basic.lookup(BasicOpEntry::INTSEC, a, a + 1, r); },
       [&](std::uint32_t a) { basic.save(BasicOpEntry::INTSEC, a, a + 1, a * 3); }, [&] { return basic.bytesInUse(); }},
      {"fire closures", [&](std::uint32_t a, std::uint32_t& r) { return fire.lookup(FireOpEntry::FIRE_FIXP, 4, a, a, r); },
       [&](std::uint32_t a) { fire.save(FireOpEntry::FIRE_FIXP, 4, a, a, a * 3); }, [&] { return fire.bytesInUse(); }},
      {"fire unions", [&](std::uint32_t a, std::uint32_t& r) { return fire.lookup(FireOpEntry::FIRE_UNIO, 4, a, 7, r); },
       [&](std::uint32_t a) { fire.save(FireOpEntry::FIRE_UNIO, 4, a, 7, a * 3); }, [&] { return fire.bytesInUse(); }},
      {"unary", [&](std::uint32_t a, std::uint32_t& r) { return unary.lookup(a, r); },
       [&](std::uint32_t a) { unary.save(a, a * 3); }, [&] { return unary.bytesInUse(); }},
      {"cut", [&](std::uint32_t a, std::uint32_t& r) { return cut.lookup(CutOpEntry::FIXP_CUT, 4, a, 0, 9, r); },
       [&](std::uint32_t a) { cut.save(CutOpEntry::FIXP_CUT, 4, a, 0, 9, a * 3); }, [&] { return cut.bytesInUse(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint32_t r = 0;
    bool right = true;
    auto walk = [&](std::uint32_t from, std::uint32_t n) {
      std::size_t hits = 0;
      for (std::uint32_t a = from; a < from + n; ++a) {
        if (c.lookup(a, r)) {
          ++hits;
          right = right && r == a * 3;
        } else {
          c.save(a);
        }
      }
      return hits;
    };
    // Fresh keys only: nothing to find, and no growth.
    const std::size_t before = c.bytes();
    for (std::uint32_t k = 0; k < 8; ++k) EXPECT_EQ(walk(1000000 + 30000 * k, 30000), 0u);
    EXPECT_EQ(c.bytes(), before);
    // A direct-mapped table keeps about 80% of 30,000 keys in 2^16 slots.
    std::size_t last = 0;
    for (int round = 0; round < 12; ++round) last = walk(2, 30000);
    EXPECT_TRUE(right);
    EXPECT_GT(last, 24000u);
  }
}

// The state-count cache grows with its stores and moves the counts along.
TEST(OpCache, StateCountsMoveWithTheirKeys) {
  StatesOpCache c(18);
  for (std::uint32_t a = 2; a < 60002; ++a) c.save(a, zevrin::aux::LongInt(a * 5));
  std::size_t found = 0;
  for (std::uint32_t a = 2; a < 60002; ++a)
    if (const zevrin::aux::LongInt* n = c.lookup(a)) {
      ++found;
      EXPECT_EQ(n->toString(), zevrin::aux::LongInt(a * 5).toString()) << a;
    }
  // Grown to hold most of them (a fixed small size would keep few).
  EXPECT_GT(found, 30000u);
}
