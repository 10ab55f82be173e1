// The Tessel variable table.
#include <gtest/gtest.h>

#include "TOOL_API/vantor_failure.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_hash.hpp"

using namespace tessel_types;
namespace th = tessel_hash;

// Expected values follow h = h * 65599 + c modulo 2^32, and the bucket is h mod 20000 + 1. For
// "$a" that is 36 * 65599 + 97 = 2361661, then 1661 + 1 = 1662. The empty name hashes to 0 and
// lands in bucket 1, so buckets count from 1.
TEST(TesselHash, HashAndBucket) {
  struct { const char* name; std::uint32_t h; int bucket; } cases[] = {
      {"$count", 3374718603u, 18604}, {"$a", 2361661u, 1662}, {"$x", 2361684u, 1685},
      {"$", 36u, 37}, {"", 0u, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(th::string_hash(c.name), c.h) << c.name;
    EXPECT_EQ(th::hash_name(c.name), c.bucket) << c.name;
  }
  // Characters above 127 count as 128..255.
  EXPECT_EQ(th::string_hash("\xff"), 255u);
}

class TesselHashTable : public ::testing::Test {
protected:
  // The table is static and outlives a test, so it is emptied on both sides; a leftover variable
  // would change what first() and next() return.
  void SetUp() override { th::hash::reset(); }
  void TearDown() override { th::hash::reset(); }
};

TEST_F(TesselHashTable, SetGetCaseAndMissing) {
  auto* a = new v_hash_variable(variable_type::VAR_INTEGER, "$a");
  auto* A = new v_hash_variable(variable_type::VAR_STRING, "$A");
  th::hash::set("$a", a);
  th::hash::set("$A", A);
  EXPECT_EQ(th::hash::get("$a"), a);
  EXPECT_EQ(th::hash::get("$A"), A);
  EXPECT_EQ(th::hash::get("$b"), nullptr);
  EXPECT_EQ(th::hash::get("$a "), nullptr);
  EXPECT_EQ(a->int_value(), 0);
  EXPECT_EQ(A->str_value(), "");
  // The accessors check the kind of the variable: reading the text of an integer throws instead of
  // giving an empty string.
  EXPECT_THROW((void)a->str_value(), range_failure);
}

TEST_F(TesselHashTable, SetReplacesEqualKey) {
  auto* e1 = new v_hash_variable(variable_type::VAR_INTEGER, "$v");
  auto* e2 = new v_hash_variable(variable_type::VAR_LIST, "$v");
  th::hash::set("$v", e1);
  // From here on e1 is no longer in the table, and the test does not touch it again.
  th::hash::set("$v", e2);
  EXPECT_EQ(th::hash::get("$v"), e2);
  EXPECT_EQ(e2->list_type(), pn_types::t_node_list_enum::empty);
  EXPECT_EQ(e2->list_head(), nullptr);
  EXPECT_EQ(e2->list_size(), 0);
  // One cell only: iteration meets $v once.
  EXPECT_EQ(th::hash::first(), e2);
  EXPECT_EQ(th::hash::next(e2), nullptr);
}

TEST_F(TesselHashTable, SameBucketNewestFirst) {
  // Find two distinct names of one bucket.
  std::string n1 = "$a", n2;
  // With 20000 buckets, 100000 candidates make a match with "$a" all but certain; the ASSERT below
  // stops the test if the hash ever changes so that none is found.
  for (int i = 0; i < 100000 && n2.empty(); ++i) {
    std::string c = "$n" + std::to_string(i);
    if (c != n1 && th::hash_name(c) == th::hash_name(n1)) n2 = c;
  }
  ASSERT_FALSE(n2.empty());
  auto* e1 = new v_hash_variable(variable_type::VAR_INTEGER, n1);
  auto* e2 = new v_hash_variable(variable_type::VAR_INTEGER, n2);
  th::hash::set(n1, e1);
  th::hash::set(n2, e2);
  EXPECT_EQ(th::hash::get(n1), e1);
  EXPECT_EQ(th::hash::get(n2), e2);
  // Both variables share one bucket and the table holds nothing else, so the iteration order is
  // the order of the chain: the one set last comes first.
  EXPECT_EQ(th::hash::first(), e2);
  EXPECT_EQ(th::hash::next(e2), e1);
  EXPECT_EQ(th::hash::next(e1), nullptr);
  // This removes the head of the chain; the older variable behind it must stay reachable.
  th::hash::remove(n2);
  EXPECT_EQ(th::hash::get(n2), nullptr);
  EXPECT_EQ(th::hash::get(n1), e1);
}
