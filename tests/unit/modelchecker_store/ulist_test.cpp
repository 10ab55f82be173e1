// Pooled sorted lists: sharing, copy on change, equality and merge.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "modelchecker/core/ulist/ulist.hpp"
#include "tests/unit/modelchecker_store/lists.hpp"

using zevrin::ulist::ULItor;
using zevrin::ulist::UList;

using testlists::make;
using testlists::V;

namespace {
// The values, checked against the length and the tail pointer.
std::vector<unsigned> values(const UList& l) {
  std::vector<unsigned> out = testlists::values(l);
  EXPECT_EQ(out.size(), l.length());
  if (!l.empty()) {
    EXPECT_EQ(l.lastElem()->val, out.back());
  }
  return out;
}
}  // namespace

TEST(UList, OneElementAndPrint) {
  UList l(7);
  EXPECT_EQ(l.length(), 1u);
  EXPECT_EQ(l.refCount(), 1u);
  testing::internal::CaptureStdout();
  l.print();
  UList().print();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "7 \nempty list\n");
}

TEST(UList, CopyThenChangeLeavesTheOriginal) {
  UList a = make({1, 2});
  {
    UList b = a;
    EXPECT_EQ(a.refCount(), 2u);
    EXPECT_TRUE(a.sameChain(b));
    b.append(3);
    EXPECT_EQ(values(b), (V{1, 2, 3}));
    EXPECT_EQ(values(a), (V{1, 2}));
    EXPECT_EQ(a.refCount(), 1u);
    UList c = a;
    c.prepend(0);
    EXPECT_EQ(values(c), (V{0, 1, 2}));
    UList d = a;
    ULItor it = d.begin();
    d.setVal(it, 9);
    EXPECT_EQ(values(d), (V{9, 2}));
    UList e = a;
    ULItor first = e.begin();
    e.delNext(first);
    EXPECT_EQ(values(e), (V{1}));
    EXPECT_EQ(first->val, 1u);
  }
  EXPECT_EQ(values(a), (V{1, 2}));
  EXPECT_EQ(a.refCount(), 1u);
}

TEST(UList, DeletionAndShift) {
  UList a = make({3, 5, 8});
  ULItor it = a.begin()->next;
  a.delNext(it);
  EXPECT_EQ(values(a), (V{3, 5}));
  a.append(4);
  EXPECT_EQ(values(a), (V{3, 5, 4}));
  a.delFirst();
  a.shift(-2);
  EXPECT_EQ(values(a), (V{3, 2}));
  UList s = make({3, 5});
  UList shared = s;
  shared.shift(0);
  EXPECT_TRUE(shared.sameChain(s));
  shared.shift(-2);
  EXPECT_EQ(values(shared), (V{1, 3}));
  EXPECT_EQ(values(s), (V{3, 5}));
  std::size_t before = UList::getNrFreeNodes();
  UList one(4);
  EXPECT_EQ(UList::getNrFreeNodes(), before - 3);
  one.delFirst();
  EXPECT_TRUE(one.empty());
  EXPECT_EQ(UList::getNrFreeNodes(), before);
}

TEST(UList, EqualityShares) {
  UList a = make({1, 2, 3});
  UList b = make({1, 2, 3});
  UList b2 = b;  // b's chain has the larger count
  EXPECT_FALSE(a.sameChain(b));
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a.sameChain(b));
  EXPECT_EQ(b.refCount(), 3u);
  UList c = make({1, 2});
  UList d = make({1, 2, 4});
  UList e;
  EXPECT_FALSE(a == c);
  EXPECT_FALSE(a == d);
  EXPECT_FALSE(a == e);
  UList f;
  EXPECT_TRUE(e == f);
}

TEST(UList, Merge) {
  UList a = make({1, 3, 5});
  UList b = make({2, 3, 6});
  a.merge(b);
  EXPECT_EQ(values(a), (V{1, 2, 3, 5, 6}));
  EXPECT_EQ(values(b), (V{2, 3, 6}));
  UList e;
  a.merge(e);
  EXPECT_EQ(values(a), (V{1, 2, 3, 5, 6}));
  UList four = make({4});
  e.merge(four);
  EXPECT_TRUE(e.sameChain(four));
  UList same = make({2, 3, 6});
  same.merge(b);
  EXPECT_TRUE(same.sameChain(b));
  UList x = make({1, 9});
  UList y = make({0, 4, 10, 11});
  x.merge(y);
  EXPECT_EQ(values(x), (V{0, 1, 4, 9, 10, 11}));
}

TEST(UList, ReleasedChainsReturnEveryNode) {
  testing::internal::CaptureStdout();
  UList warm(1);  // the pool has its first chunk
  testing::internal::GetCapturedStdout();
  std::size_t before = UList::getNrFreeNodes();
  {
    UList a = make({1, 2, 3, 4});
    UList b = a;
    b.append(5);
  }
  EXPECT_EQ(UList::getNrFreeNodes(), before);
  UList c = make({1, 2});
  UList d = c;
  d.clear();
  EXPECT_EQ(c.refCount(), 1u);
  EXPECT_TRUE(d.empty());
  c.putList();
  EXPECT_TRUE(c.empty());
  EXPECT_EQ(UList::getNrFreeNodes(), before);
}

// Blocks of other sizes (the store's node contents) come from the same
// chunks as list nodes and go back to a list of their size: a block given
// back is taken again by the next block of that size only.
TEST(UList, BlocksOfAnySizeShareThePool) {
  testing::internal::CaptureStdout();
  UList warm(1);  // the pool has its first chunk
  testing::internal::GetCapturedStdout();
  zevrin::ulist::NodesPool& pool = UList::pool();
  const std::size_t used = pool.wordsInUse(), free0 = UList::getNrFreeNodes();
  const std::uint32_t five = pool.take(5);
  EXPECT_EQ(pool.wordsInUse(), used + 5);
  pool.give(five, 5);
  EXPECT_EQ(pool.wordsInUse(), used);
  EXPECT_EQ(UList::getNrFreeNodes(), free0);
  const std::uint32_t three = pool.take(3);
  EXPECT_NE(three, five);
  EXPECT_EQ(pool.take(5), five);
  UList b = make({1, 2, 3});
  for (ULItor e = b.begin(); e; e = e->next) {
    const auto at = static_cast<std::uint32_t>(reinterpret_cast<std::uint32_t*>(e) - zevrin::ulist::detail::wordBase);
    EXPECT_TRUE(at + 2 <= five || at >= five + 5);
  }
  pool.give(five, 5);
  pool.give(three, 3);
}

// The address range of the pool is only reserved: past the chunks handed
// out it can be neither read nor written, so it takes no memory and no
// commit charge where the system does not overcommit.
TEST(UListDeathTest, ReservedRangePastTheChunksHasNoAccess) {
  testing::internal::CaptureStdout();
  UList warm(1);  // the pool has its first chunk
  testing::internal::GetCapturedStdout();
  ASSERT_NE(zevrin::ulist::detail::wordBase, nullptr);
  warm.begin()->val = 7;  // cells handed out are writable
  EXPECT_EQ(warm.front(), 7u);
  // Far past every chunk a test makes, inside the full-size range.
  volatile std::uint32_t* far = zevrin::ulist::detail::wordBase + (std::size_t(1) << 31);
  EXPECT_DEATH(*far = 1, "");
}
