#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "TOOL_API/cell_pool.hpp"

// The pools are compiled in every build (only the lists' use of them is
// off under AddressSanitizer), so these run under the sanitizers too. The
// sizes are ones no list of the program takes, so nothing else draws on
// these pools while a test runs.

namespace {

template <std::size_t Size, std::size_t Align>
void blocks_are_whole_and_apart() {
  using P = cell_pool::pool<Size, Align>;
  // Past two chunks' worth, so that a growth in the middle is crossed.
  constexpr std::size_t n = 9000;
  std::vector<unsigned char*> taken;
  for (std::size_t i = 0; i < n; ++i) {
    auto* b = static_cast<unsigned char*>(P::take());
    std::memset(b, static_cast<int>(i % 251), Size);
    taken.push_back(b);
  }
  bool aligned = true, kept = true;
  for (std::size_t i = 0; i < n; ++i) {
    aligned = aligned && reinterpret_cast<std::uintptr_t>(taken[i]) % Align == 0;
    for (std::size_t k = 0; k < Size; ++k) kept = kept && taken[i][k] == static_cast<unsigned char>(i % 251);
  }
  EXPECT_TRUE(aligned) << Size << "/" << Align;
  EXPECT_TRUE(kept) << Size << "/" << Align;  // no block overlaps another
  std::vector<unsigned char*> sorted = taken;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
  for (std::size_t i = 1; i < n; ++i)
    if (sorted[i] - sorted[i - 1] < static_cast<std::ptrdiff_t>(Size)) {
      ADD_FAILURE() << "blocks " << static_cast<void*>(sorted[i - 1]) << " and " << static_cast<void*>(sorted[i])
                    << " overlap";
      break;
    }

  // A block given back is the next taken; all of them given back are
  // taken again before the pool grows.
  P::give_back(taken[17]);
  EXPECT_EQ(P::take(), taken[17]);
  for (unsigned char* b : taken) P::give_back(b);
  std::set<unsigned char*> again;
  for (std::size_t i = 0; i < n; ++i) again.insert(static_cast<unsigned char*>(P::take()));
  EXPECT_EQ(again, std::set<unsigned char*>(taken.begin(), taken.end()));
  for (unsigned char* b : again) P::give_back(b);
}

struct alignas(64) wide {
  unsigned char bytes[64];
};

}  // namespace

TEST(CellPool, BlocksAreAlignedWholeAndReused) {
  blocks_are_whole_and_apart<8, 8>();
  blocks_are_whole_and_apart<200, 8>();
  blocks_are_whole_and_apart<24, 4>();
  // Aligned beyond what the general allocator gives by default.
  blocks_are_whole_and_apart<64, 64>();
  blocks_are_whole_and_apart<192, 64>();
}

// Single objects come from the pool of their size, arrays from the general
// allocator, each aligned for the type and given back where it came from.
TEST(CellPool, AllocatorTakesSinglesFromThePoolAndArraysElsewhere) {
  cell_pool::allocator<wide> a;
  wide* one = a.allocate(1);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(one) % 64, 0u);
  a.deallocate(one, 1);
  EXPECT_EQ(static_cast<void*>(a.allocate(1)), static_cast<void*>(one));  // the pool's block again
  a.deallocate(one, 1);
  for (std::size_t n : {2u, 3u, 100u}) {
    wide* many = a.allocate(n);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(many) % 64, 0u) << n;
    std::memset(many, 1, n * sizeof(wide));
    a.deallocate(many, n);
  }
  EXPECT_THROW(a.allocate(SIZE_MAX / 32), std::bad_array_new_length);
}
