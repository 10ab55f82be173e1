// The IDD node store: canonical inserts, capacity, references, gc, retry.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/memory.hpp"
#include "modelchecker/core/idd/idd.hpp"
#include "modelchecker/core/idd/node_view.hpp"
#include "modelchecker/core/idd/ops.hpp"
#include "modelchecker/core/idd/retry.hpp"
#include "tests/unit/modelchecker_store/lists.hpp"

using namespace zevrin;
using idd::Idd;
using ulist::UList;

using testlists::make;
using testlists::V;
using testlists::values;

namespace {

class Store : public testing::Test {
 protected:
  void SetUp() override {
    for (unsigned v = 0; v < 3; ++v) dict.setName(v, std::string("x").append(std::to_string(v)));
    testing::internal::CaptureStdout();
    Idd::init(&dict, idd::IDDInit{nodes, 3, 2, 2, 2, 2, 1024, 64});
  }
  void TearDown() override {
    Idd::done();
    testing::internal::GetCapturedStdout();
  }
  dd::BasicDictionary dict{3};
  std::uint32_t nodes = 4;
};

V childrenOf(std::uint32_t i) {
  const std::uint32_t* c = idd::Store::nodes().children(i);
  return V(c, c + idd::Store::nodes().childNr(i));
}
V boundsOf(std::uint32_t i) {
  const std::uint32_t* b = idd::Store::nodes().bounds(i);
  return V(b, b + idd::Store::nodes().childNr(i) - 1);
}
}  // namespace

TEST_F(Store, InsertNormalises) {
  std::uint32_t n = Idd::insert(0, make({5, 5, 7}), make({3, 8}));
  EXPECT_EQ(childrenOf(n), (V{5, 7}));
  EXPECT_EQ(boundsOf(n), (V{8}));
  EXPECT_EQ(Idd::insert(0, make({4, 4}), make({6})), 4u);
  EXPECT_EQ(Idd::insert(0, make({0, 9}), make({0})), 9u);
  UList c = make({1, 0, 1, 1, 0});
  UList b = make({2, 4, 5, 9});
  std::uint32_t m = Idd::insert(1, c, b);
  EXPECT_EQ(childrenOf(m), (V{1, 0, 1, 0}));
  EXPECT_EQ(boundsOf(m), (V{2, 4, 9}));
  EXPECT_EQ(values(c), (V{1, 0, 1, 1, 0}));
  EXPECT_EQ(values(b), (V{2, 4, 5, 9}));
  EXPECT_EQ(Idd::insert(1, make({1, 0, 1, 0}), make({2, 4, 9})), m);
}

// Bounds that run b, b + 1, ... are kept short: every kind reads back as
// given, walks and lookups included, near the end of the run table and
// near the largest value too.
TEST_F(Store, BoundsThatRunReadBack) {
  const std::uint32_t big = cnst::INFTY - 3;
  const std::vector<std::pair<V, V>> cases = {
      {{0, 1, 0, 1}, {1, 2, 3}},           // a run
      {{1, 0, 1}, {7, 8}},                 // a short run
      {{0, 1, 0, 1}, {4093, 4094, 4095}},  // the last run the table holds
      {{1, 0, 1, 0}, {4094, 4095, 4096}},  // past the table
      {{0, 1, 0}, {big, big + 1}},         // near the largest value
      {{1, 0, 1, 0}, {2, 3, 5}},           // not a run
  };
  for (const auto& [c, b] : cases) {
    SCOPED_TRACE(testing::PrintToString(b));
    UList cl, bl;
    for (std::uint32_t v : c) cl.append(v);
    for (std::uint32_t v : b) bl.append(v);
    const std::uint32_t n = idd::withRetry([&] { return Idd::insert(2, cl, bl); }).getIndex();
    EXPECT_EQ(childrenOf(n), c);
    EXPECT_EQ(boundsOf(n), b);
    V walked;
    for (idd::view::Intervals i(n); !i.last(); i.next()) walked.push_back(i.hi());
    EXPECT_EQ(walked, b);
    EXPECT_EQ(Idd::insert(2, cl, bl), n);
  }
}

TEST_F(Store, CapacityAndReuse) {
  std::uint64_t before = idd::Store::createdNodes();
  std::vector<std::uint32_t> got;
  for (unsigned i = 0; i < nodes; ++i) got.push_back(Idd::insert(2, make({0, 1}), make({i + 1})));
  EXPECT_EQ(got, (std::vector<std::uint32_t>{2, 3, 4, 5}));
  EXPECT_EQ(Idd::insert(2, make({0, 1}), make({1})), 2u);
  EXPECT_EQ(idd::Store::createdNodes(), before + nodes);
  EXPECT_THROW(Idd::insert(2, make({0, 1}), make({99})), exc::NoFreeDDNodesExc);
  Idd keep3(3u), keep5(5u);
  Idd::gc();
  // 2 and 4 are free again, lowest first.
  EXPECT_EQ(Idd::insert(1, make({0, 3}), make({7})), 2u);
  EXPECT_EQ(Idd::insert(1, make({0, 5}), make({7})), 4u);
  EXPECT_EQ(Idd::insert(2, make({0, 1}), make({2})), 3u);
  EXPECT_EQ(idd::Store::gcNr() >= 1, true);
}

TEST_F(Store, RetryCollectsOnce) {
  std::vector<Idd> held;
  for (unsigned i = 0; i < nodes; ++i) Idd::insert(2, make({0, 1}), make({i + 1}));  // all garbage
  std::uint64_t gcs = idd::Store::gcNr();
  Idd r = idd::withRetry([] { return Idd::insert(1, make({0, 1}), make({3})); });
  EXPECT_EQ(r.getIndex(), 2u);
  EXPECT_EQ(idd::Store::gcNr(), gcs + 1);
  for (unsigned i = 0; i < nodes - 1; ++i)
    held.push_back(idd::withRetry([i] { return Idd::insert(0, make({0, 1}), make({i + 1})); }));
  EXPECT_THROW(idd::withRetry([] { return Idd::insert(0, make({0, 1}), make({50})); }), exc::NoFreeDDNodesExc);
  EXPECT_EQ(idd::Store::gcNr(), gcs + 2);
}

TEST_F(Store, References) {
  {
    Idd a(Idd::ONE), b(Idd::ZERO);
    b = a;
    EXPECT_TRUE(idd::equal(a, b));
    EXPECT_FALSE(idd::empty(a));
  }
  std::uint32_t n = Idd::insert(2, make({0, 1}), make({1}));
  {
    Idd a(n);
    Idd b = a;
    Idd c(Idd::ZERO);
    c = b;
  }
  try {
    idd::Store::decRef(n);
    ADD_FAILURE();
  } catch (const exc::Exc& e) {
    EXPECT_EQ(e.getMsg(), "Error in external idds references");
  }
  Idd late(n);
  Idd::done();
  // Released after done: only the reference table changes.
  late = Idd(Idd::ZERO);
  Idd::init(&dict, idd::IDDInit{nodes, 3, 2, 2, 2, 2, 1024, 64});
}

// Node contents are blocks of the list pool: n children and n - 1 bounds
// take 2n - 1 words, and a collection gives every block back.
TEST_F(Store, ContentsAreBlocksOfTheListPool) {
  const std::size_t used0 = UList::pool().wordsInUse();
  auto taken = [&] { return UList::pool().wordsInUse() - used0; };
  std::uint32_t a = Idd::insert(2, make({0, 1}), make({3}));
  EXPECT_EQ(taken(), 3u);
  Idd::insert(2, make({0, 1}), make({5}));
  EXPECT_EQ(taken(), 6u);
  Idd::insert(1, make({a, 0, a}), make({2, 6}));
  EXPECT_EQ(taken(), 11u);
  idd::neg(Idd(a));  // children 1, 0 and a's bound
  EXPECT_EQ(taken(), 14u);
  Idd::gc();
  EXPECT_EQ(taken(), 0u);
}

TEST_F(Store, FreshUniqueTable) {
  std::ostringstream os;
  Idd::analyseUniqueHash(os);
  EXPECT_EQ(os.str(),
            "uniqueHash elements/entry size/size: 8 4 0MB\n0 8\n1 0\n2 0\n3 0\n4 0\n5 0\n6 0\n7 0\n8 0\n9 0\n>= 10 0\n");
}

// The chain analysis counts the nodes in use by the buckets of a chained
// table of 2^bits heads, hashed on the level, the first two children and,
// with more than two children, the number and the last of the bounds;
// after a reclaim and after a collection only the nodes kept count.
TEST(StoreAnalysis, ChainsAreThoseOfTheNodesInUse) {
  struct Made {
    std::uint32_t level;
    std::vector<std::uint32_t> children, bounds;
  };
  const std::uint32_t bits = 6;
  std::map<std::uint32_t, Made> made;
  auto expected = [&](const std::set<std::uint32_t>& inUse) {
    const std::uint32_t s1 = bits / 2, s2 = bits / 4, s4 = bits / 16, s5 = bits / 32;
    std::vector<unsigned> len(1u << bits, 0);
    for (std::uint32_t i : inUse) {
      const Made& m = made.at(i);
      const std::uint32_t x = m.children[0] ^ 0x55555555u, y = m.children[1];
      std::uint32_t h = m.level + (x << s1) + (x >> s1) + (y << s2) + (y >> s2);
      if (m.children.size() > 2) {
        const std::uint32_t n = static_cast<std::uint32_t>(m.bounds.size()), z = m.bounds.back();
        h += (n << s5) + (n >> s5) + (z << s4) + (z >> s4);
      }
      ++len[h & ((1u << bits) - 1)];
    }
    std::vector<unsigned> byLength(11, 0);
    for (unsigned l : len) ++byLength[std::min(l, 10u)];
    std::ostringstream os;
    os << "uniqueHash elements/entry size/size: " << (1u << bits) << " 4 0MB\n";
    for (unsigned l = 0; l < 10; ++l) os << l << " " << byLength[l] << "\n";
    os << ">= 10 " << byLength[10] << "\n";
    return os.str();
  };
  auto analysis = [] {
    std::ostringstream os;
    Idd::analyseUniqueHash(os);
    return os.str();
  };
  dd::BasicDictionary dict{3};
  testing::internal::CaptureStdout();
  Idd::init(&dict, idd::IDDInit{5000, bits, 10, 10, 10, 10, 1 << 16, 64});
  auto insert = [&](std::uint32_t level, std::vector<std::uint32_t> c, std::vector<std::uint32_t> b) {
    const std::uint32_t i = idd::Store::insert(level, c.data(), static_cast<std::uint32_t>(c.size()), b.data(),
                                               static_cast<std::uint32_t>(b.size()));
    made[i] = Made{level, c, b};
    return i;
  };
  std::vector<std::uint32_t> low, all;
  for (std::uint32_t b = 1; b <= 14; ++b) low.push_back(insert(2, {0, 1}, {b}));  // one bucket
  for (std::uint32_t b = 1; b <= 60; ++b) low.push_back(insert(2, {1, 0, 1}, {b, b + 1 + b % 7}));
  for (std::uint32_t b = 1; b <= 40; ++b) low.push_back(insert(2, {0, 1, 0, 1}, {3, 5 + b, 9 + 2 * b}));
  all = low;
  for (std::uint32_t k = 0; k + 1 < low.size(); k += 3) all.push_back(insert(1, {low[k], low[k + 1]}, {1 + k % 5}));
  for (std::uint32_t k = 0; k + 2 < low.size(); k += 5)
    all.push_back(insert(0, {all[low.size() + k / 3], 1, low[k + 2]}, {2, 4 + k}));
  EXPECT_EQ(analysis(), expected(std::set<std::uint32_t>(all.begin(), all.end())));

  // Every other node held; the others are garbage unless below a held one.
  std::vector<Idd> held;
  for (std::size_t k = 0; k < all.size(); k += 2) held.emplace_back(all[k]);
  std::set<std::uint32_t> kept;
  std::vector<std::uint32_t> todo;
  for (const Idd& h : held) todo.push_back(h.getIndex());
  while (!todo.empty()) {
    const std::uint32_t i = todo.back();
    todo.pop_back();
    if (i < 2 || !kept.insert(i).second) continue;
    for (std::uint32_t c : made.at(i).children) todo.push_back(c);
  }
  ASSERT_LT(kept.size(), all.size());
  idd::Store::reclaim();
  EXPECT_EQ(analysis(), expected(kept));
  // A new node is counted; a collection after the held ones go keeps none.
  const std::uint32_t extra = insert(2, {0, 1, 0}, {700, 900});
  kept.insert(extra);
  EXPECT_EQ(analysis(), expected(kept));
  held.clear();
  Idd::gc();
  EXPECT_EQ(analysis(), expected({}));
  Idd::done();
  testing::internal::GetCapturedStdout();
}

TEST(StoreSizes, ApproxSize) {
  EXPECT_EQ((idd::IDDInit{500000, 9, 7, 7, 7, 6, 524288, 64}.calcApproxSize()), 83u);
  EXPECT_EQ((idd::IDDInit{2000000, 21, 21, 18, 17, 18, 2097152, 256}.calcApproxSize()), 384u);
  EXPECT_EQ((idd::IDDInit{32000000, 25, 24, 22, 17, 19, 2097152, 3072}.calcApproxSize()), 4741u);
}

TEST(Dictionary, NamesAndVariables) {
  dd::BasicDictionary d(2);
  d.setName(0, "a");
  d.setName(0, "b");
  EXPECT_EQ(d.getName(0), "b");
  EXPECT_EQ(d.getVar("a"), 0u);
  EXPECT_EQ(d.getVar("b"), 0u);
  EXPECT_TRUE(d.checkName("a"));
  EXPECT_FALSE(d.checkName("B"));
  try {
    d.getName(1);
    ADD_FAILURE();
  } catch (const exc::Exc& e) {
    EXPECT_EQ(e.getMsg(), "No name was set for the variable 1");
    EXPECT_STREQ(e.getFile(), "dd/dddict");
  }
  try {
    d.getVar("B");
    ADD_FAILURE();
  } catch (const exc::Exc& e) {
    EXPECT_EQ(e.getMsg(), "There exist no variable with the name 'B'");
  }
  dd::BasicDictionary none(0);
  EXPECT_THROW(none.getName(0), exc::Exc);
}

namespace {
// A store large enough for garbage to be reclaimed between operations and
// for the unique table to grow.
class BigStore : public testing::Test {
 protected:
  void SetUp() override {
    for (unsigned v = 0; v < 3; ++v) dict.setName(v, std::string("x").append(std::to_string(v)));
    testing::internal::CaptureStdout();
    Idd::init(&dict, idd::IDDInit{800000, 18, 10, 10, 10, 10, 1 << 20, 4096});
  }
  void TearDown() override {
    Idd::done();
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("gc"), std::string::npos);
  }
  // A new node at level 2 with children 0, 1, 0 and the bounds b, b + 1
  // (three children: the last bound spreads them over the buckets).
  static std::uint32_t node(std::uint32_t b) {
    const std::uint32_t c[3] = {0, 1, 0}, bs[2] = {b, b + 1};
    return idd::Store::insert(2, c, 3, bs, 2);
  }
  dd::BasicDictionary dict{3};
};
}  // namespace

// Garbage left by earlier operations is reclaimed before a later one, in
// silence: held sets keep their index and contents, cached results about
// them stay, freed indices are reused lowest first.
TEST_F(BigStore, ReclaimsGarbageBetweenOperations) {
  Idd a(node(1)), b(node(3));
  Idd u = idd::unio(a, b);
  std::ostringstream before;
  Idd::analyseUniqueHash(before);
  for (std::uint32_t k = 10; k < 10 + (1u << 19); ++k) node(2 * k);  // garbage, none held
  const std::uint64_t hits = idd::Store::basicCache().hits(), gcs = idd::Store::gcNr();
  Idd again = idd::unio(a, b);  // reclaims first, then finds the cached union
  EXPECT_EQ(again.getIndex(), u.getIndex());
  EXPECT_EQ(idd::Store::basicCache().hits(), hits + 1);
  EXPECT_EQ(idd::Store::gcNr(), gcs);
  EXPECT_EQ(childrenOf(a.getIndex()), (V{0, 1, 0}));
  EXPECT_EQ(boundsOf(a.getIndex()), (V{1, 2}));
  // The lowest free index comes next; the held nodes are still found.
  std::vector<std::uint32_t> held = {a.getIndex(), b.getIndex(), u.getIndex()};
  std::uint32_t lowest = 2;
  while (std::find(held.begin(), held.end(), lowest) != held.end()) ++lowest;
  EXPECT_EQ(node(7), lowest);
  EXPECT_EQ(node(1), a.getIndex());
  std::ostringstream after;
  Idd::analyseUniqueHash(after);
  EXPECT_NE(after.str(), before.str());
}

// Nodes that differ only in their bounds share a key: each is still made
// once and found again, also after a reclaim rebuilt the table.
TEST_F(BigStore, NodesAlikeButForBoundsAreToldApart) {
  std::vector<Idd> held;
  auto two = [](std::uint32_t b) {  // children 0, 1: keyed without b
    const std::uint32_t c[2] = {0, 1}, bs[1] = {b};
    return idd::Store::insert(1, c, 2, bs, 1);
  };
  auto inner = [](std::uint32_t b) {  // same children and last bound
    const std::uint32_t c[3] = {1, 0, 1}, bs[2] = {b, 5000};
    return idd::Store::insert(1, c, 3, bs, 2);
  };
  for (std::uint32_t b = 1; b < 2000; ++b) held.emplace_back(two(b));
  for (std::uint32_t b = 1; b < 2000; ++b) held.emplace_back(inner(b));
  const std::uint64_t created = idd::Store::createdNodes();
  for (std::uint32_t b = 1; b < 2000; ++b) {
    ASSERT_EQ(two(b), held[b - 1].getIndex());
    ASSERT_EQ(inner(b), held[1999 + b - 1].getIndex());
  }
  idd::Store::reclaim();
  for (std::uint32_t b = 1; b < 2000; ++b) {
    ASSERT_EQ(two(b), held[b - 1].getIndex());
    ASSERT_EQ(inner(b), held[1999 + b - 1].getIndex());
  }
  EXPECT_EQ(idd::Store::createdNodes(), created);
}

// Past half of the list limit, garbage is reclaimed before an operation
// starts: one that fits beside what is held runs without a collection,
// where the garbage and it together would have exhausted the pool.
TEST(StoreCells, GarbageNearTheListLimitGoesFirst) {
  dd::BasicDictionary dict{3};
  testing::internal::CaptureStdout();
  Idd::init(&dict, idd::IDDInit{800000, 18, 10, 10, 10, 10, 1 << 16, 4});  // 4 chunks, 2^19 words
  auto node = [](std::uint32_t b) {  // 5 words each
    const std::uint32_t c[3] = {0, 1, 0}, bs[2] = {b, b + 2};
    return idd::Store::insert(2, c, 3, bs, 2);
  };
  for (std::uint32_t k = 0; k < 60000; ++k) node(4 * k + 1);  // garbage: over half the words
  const std::uint64_t gcs = idd::Store::gcNr();
  Idd last = idd::withRetry([&] {
    std::uint32_t r = 0;
    for (std::uint32_t k = 0; k < 48000; ++k) r = node(1000000 + 4 * k);
    return r;
  });
  EXPECT_EQ(idd::Store::gcNr(), gcs);
  Idd::done();
  EXPECT_EQ(testing::internal::GetCapturedStdout().find("gc"), std::string::npos);
}

// The unique table widens as nodes come: every node is still found, and
// the analysis counts all 2^18 buckets and every node.
TEST_F(BigStore, UniqueTableGrowsAndFindsEveryNode) {
  std::vector<Idd> held;
  const std::uint32_t n = 300000;  // more than twice the first heads
  for (std::uint32_t k = 1; k <= n; ++k) held.emplace_back(node(2 * k));
  const std::uint64_t created = idd::Store::createdNodes();
  for (std::uint32_t k = 1; k <= n; ++k) ASSERT_EQ(node(2 * k), held[k - 1].getIndex());
  EXPECT_EQ(idd::Store::createdNodes(), created);
  std::ostringstream os;
  Idd::analyseUniqueHash(os);
  std::istringstream in(os.str());
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "uniqueHash elements/entry size/size: 262144 4 1MB");
  std::uint64_t buckets = 0, nodes = 0;
  for (unsigned len = 0; len < 10; ++len) {
    unsigned l;
    std::uint64_t count;
    in >> l >> count;
    ASSERT_EQ(l, len);
    buckets += count;
    nodes += count * len;
  }
  EXPECT_EQ(buckets, 262144u);  // no chain of 10 or more here
  EXPECT_EQ(nodes, n);
}

// The cache of firing cut to a limit lives in the firing cache's memory:
// however much both are used, their tables never hold more bytes than
// the firing cache's slots of 16 bytes. Until the first cut firing the
// firing cache may take all of it; after, the cut's takes slots from it.
// Every hit gives what was stored for its key.
TEST(StoreCaches, CutFiringSharesTheFiringCacheMemory) {
  dd::BasicDictionary dict{3};
  testing::internal::CaptureStdout();
  idd::Store::setReclaimFloors(1u << 17, 1u << 19);  // caches may use 2^18 slots
  Idd::init(&dict, idd::IDDInit{800000, 18, 16, 10, 10, 10, 1 << 20, 4096});
  dd::FireOpCache& fire = idd::Store::fireCache();
  dd::CutOpCache& cut = idd::Store::cutCache();
  const std::size_t share = std::size_t(1) << 20;  // 2^16 slots of 16 bytes
  bool right = true;
  std::uint32_t r = 0, key = 2;
  // New keys, each looked up twice: half the lookups hit, so both grow.
  auto useFire = [&](std::uint32_t n) {
    for (std::uint32_t i = 0; i < n; ++i, ++key)
      for (int k = 0; k < 2; ++k)
        if (fire.lookup(dd::FireOpEntry::FIRE_FIXP, 7, key, key, r))
          right = right && r == key + 1;
        else
          fire.save(dd::FireOpEntry::FIRE_FIXP, 7, key, key, key + 1);
  };
  auto useCut = [&](std::uint32_t n) {
    for (std::uint32_t i = 0; i < n; ++i, ++key)
      for (dd::CutOpEntry::Op op : {dd::CutOpEntry::FIXP_CUT, dd::CutOpEntry::UNIO_CUT})
        for (int k = 0; k < 2; ++k)
          if (cut.lookup(op, 7, key, key + 1, key + 2, r))
            right = right && r == key + 3;
          else
            cut.save(op, 7, key, key + 1, key + 2, key + 3);
  };
  useFire(400000);
  EXPECT_EQ(fire.bytesInUse(), share);  // no cut firing yet: all of it
  idd::Store::useCutCache();
  EXPECT_LE(fire.bytesInUse() + cut.bytesInUse(), share);
  for (int round = 0; round < 4; ++round) {
    useCut(400000);
    EXPECT_LE(fire.bytesInUse() + cut.bytesInUse(), share) << round;
    useFire(400000);
    EXPECT_LE(fire.bytesInUse() + cut.bytesInUse(), share) << round;
  }
  EXPECT_GT(cut.bytesInUse(), std::size_t(1) << 17);
  EXPECT_TRUE(right);
  std::ostringstream os;
  fire.analyze(os);
  EXPECT_EQ(os.str().substr(os.str().rfind(' ') + 1), "1MB\n");
  Idd::done();
  idd::Store::resetReclaimFloors();
  testing::internal::GetCapturedStdout();
}

namespace {

// A node of 2^26 children whose first interval is empty, normalised under
// an address-space limit that leaves no room for the copies: the store's
// "No free nodes" then names memory, since the system refused it (the
// driver reports it as memory running out, not as a full store).
void insertUnderTightLimit() {
  if (!std::freopen("/dev/null", "w", stdout)) std::exit(4);  // the store's notes
  dd::BasicDictionary dict{3};
  Idd::init(&dict, idd::IDDInit{4, 3, 2, 2, 2, 2, 1024, 64});
  const std::uint32_t n = 1u << 26;
  std::vector<std::uint32_t> children(n, 1), bounds(n - 1, 0);
  std::ifstream in("/proc/self/status");
  std::string key;
  rlim_t kb = 0;
  while (in >> key)
    if (key == "VmSize:") {
      in >> kb;
      break;
    }
  const rlim_t limit = (kb << 10) + (rlim_t(64) << 20);
  rlimit r{limit, limit};
  setrlimit(RLIMIT_AS, &r);
  try {
    idd::Store::insert(0, children.data(), n, bounds.data(), n - 1);
  } catch (const exc::NoFreeDDNodesExc&) {
    std::exit(aux::memoryWasRefused() ? 0 : 2);
  }
  std::exit(3);
}

}  // namespace

TEST(StoreMemory, ARefusedAllocationIsMemoryRunningOut) {
#if defined(__SANITIZE_ADDRESS__)
  (void)insertUnderTightLimit;
  GTEST_SKIP() << "the sanitizer's allocator ends the process itself when the system refuses";
#else
  EXPECT_EXIT(insertUnderTightLimit(), testing::ExitedWithCode(0), "");
#endif
}
