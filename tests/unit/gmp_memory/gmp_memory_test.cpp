// GMP's memory functions once a program installs the throwing ones: an
// allocation that cannot be had throws std::bad_alloc from the GMP call,
// where GMP alone ends the process with its own message and an abort.
// The allocations are refused by an address-space limit set in a child.
#include "LIGHT_TOOLS/COMPONENTS/gmp_memory/gmp_memory.hpp"

#include <gmp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>

// Under AddressSanitizer, an allocation that fails returns null as the C
// library's does, instead of ending the test.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

namespace {

// Limits the address space to what the process holds and 64 MB more.
void LimitAddressSpace() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  unsigned long pages = 0;
  if (f == nullptr || std::fscanf(f, "%lu", &pages) != 1) std::abort();
  std::fclose(f);
  const rlim_t room = static_cast<rlim_t>(pages) * 4096 + (rlim_t{64} << 20);
  const rlimit limit{room, room};
  if (setrlimit(RLIMIT_AS, &limit) != 0) std::abort();
}

// Grows a number to 2^36 bits (8 GB), far past the limit.
void GrowPastTheLimit() {
  mpz_t z;
  mpz_init(z);
  mpz_realloc2(z, mp_bitcnt_t{1} << 36);
  mpz_setbit(z, (mp_bitcnt_t{1} << 36) - 1);
  mpz_clear(z);
}

TEST(GmpMemoryDeathTest, AnAllocationThatFailsThrows) {
  EXPECT_EXIT(
      {
        gmp_memory::InstallThrowingAllocator();
        LimitAddressSpace();
        try {
          GrowPastTheLimit();
        } catch (const std::bad_alloc&) {
          std::fputs("bad_alloc from GMP\n", stderr);
          std::exit(7);
        }
        std::exit(0);
      },
      ::testing::ExitedWithCode(7), "bad_alloc from GMP");
  // Without them (null asks for GMP's own), GMP's own end.
  EXPECT_DEATH(
      {
        mp_set_memory_functions(nullptr, nullptr, nullptr);
        LimitAddressSpace();
        GrowPastTheLimit();
      },
      "GNU MP: Cannot allocate memory");
}

TEST(GmpMemory, NumbersWorkThroughTheInstalledFunctions) {
  gmp_memory::InstallThrowingAllocator();
  void* (*allocate)(size_t) = nullptr;
  void* (*reallocate)(void*, size_t, size_t) = nullptr;
  void (*release)(void*, size_t) = nullptr;
  mp_get_memory_functions(&allocate, &reallocate, &release);
  EXPECT_THROW(allocate(std::numeric_limits<size_t>::max() / 2), std::bad_alloc);
  void* p = allocate(16);
  EXPECT_THROW(reallocate(p, 16, std::numeric_limits<size_t>::max() / 2), std::bad_alloc);
  p = reallocate(p, 16, 64);  // the block a failed reallocation left whole
  release(p, 64);
  mpz_t z;
  mpz_init_set_ui(z, 1);
  mpz_mul_2exp(z, z, 100000);
  EXPECT_EQ(mpz_sizeinbase(z, 2), 100001u);
  mpz_clear(z);
}

}  // namespace
