// How a checker's run ends when memory runs out: the step it was in and the
// limit in force, status 1, never an unexpected error; a full store is
// named as such unless the system refused it memory to grow.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <new>
#include <string>

#include "modelchecker/core/auxi/deep_stack.hpp"
#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/memory.hpp"
#include "modelchecker/front/process/ptnet_driver.hpp"

using namespace zevrin;

namespace {

// A driver whose run fails inside its steps, as kind says.
enum class Kind { badAlloc, refusedGrowth, fullStore, other };
Kind kind = Kind::badAlloc;

struct Failing {
  int doProcess(int, char**) {
    aux::MemoryStep outer("the reachability set");
    {
      aux::MemoryStep done("the net checks");  // ended before the failure
    }
    aux::MemoryStep inner("the analysis \"check if the net has reachable dead states\"");
    switch (kind) {
      case Kind::badAlloc: throw std::bad_alloc();
      case Kind::refusedGrowth: aux::noteMemoryRefused(); [[fallthrough]];
      case Kind::fullStore: throw exc::NoFreeDDNodesExc({"idd/idd", 7}, "No free nodes");
      case Kind::other: throw 3;
    }
    return 0;
  }
};

// The run in a child under an address-space limit (far above what even a
// sanitizer's runtime reserves), so that the limit named is known.
constexpr rlim_t kLimit = rlim_t(1) << 46;
void runFailing(Kind k) {
  kind = k;
  if (!std::freopen("/dev/null", "w", stdout)) std::exit(2);  // the banner
  rlimit r{kLimit, kLimit};
  setrlimit(RLIMIT_AS, &r);
  char name[] = "orvask";
  char* argv[] = {name, nullptr};
  process::runPTNetDriver<Failing>(1, argv, "ORVASK", "test", "failing runs");
}

}  // namespace

TEST(MemoryRunsOut, TheStepAndTheLimitAreNamed) {
  const std::string limit = std::to_string(kLimit >> 20);
  const std::string step = "the analysis \"check if the net has reachable dead states\"";
  EXPECT_EXIT(runFailing(Kind::badAlloc), testing::ExitedWithCode(1),
              "\nnot enough memory for " + step + " \\(limit " + limit + " MB\\)\n\n$");
  EXPECT_EXIT(runFailing(Kind::refusedGrowth), testing::ExitedWithCode(1),
              "\nnot enough memory for " + step + " \\(limit " + limit + " MB\\)\n\n$");
  // A store full at its preset's size says so.
  EXPECT_EXIT(runFailing(Kind::fullStore), testing::ExitedWithCode(1), "^idd/idd:7: DD Exception: No free nodes\n$");
  EXPECT_EXIT(runFailing(Kind::other), testing::ExitedWithCode(1), "^An unexpected error occured\n\n$");
}

// Without a limit of its own, a process may take the machine's memory and
// swap; under one, that limit.
void exitWithLimitNamed() {
  rlimit r{kLimit, kLimit};
  setrlimit(RLIMIT_AS, &r);
  std::exit(aux::memoryLimitMB() == (kLimit >> 20) ? 0 : 1);
}

TEST(MemoryRunsOut, TheLimitIsTheAddressSpaceLimitWhenThereIsOne) {
  EXPECT_GT(aux::memoryLimitMB(), 0u);
  EXPECT_EXIT(exitWithLimitNamed(), testing::ExitedWithCode(0), "");
}

// The address space the process holds now, in bytes.
rlim_t heldBytes() {
  std::ifstream in("/proc/self/status");
  std::string key;
  rlim_t kb = 0;
  while (in >> key)
    if (key == "VmSize:") {
      in >> kb;
      break;
    }
  return kb << 10;
}

// Deeper than any stack the limit leaves room for.
int recurse(int n) {
  volatile char frame[4096];
  frame[0] = static_cast<char>(n);
  return n == 0 ? frame[0] : recurse(n - 1) + frame[0];
}

// Under a limit that leaves 48 MB, the deep stack cannot have its 64 MB:
// a smaller one still ends a runaway recursion at its guard, with the
// message and status 1 (the calling thread's stack ended it with a bare
// fault).
void overflowUnderTightLimit() {
  const rlim_t limit = heldBytes() + (rlim_t(48) << 20);
  rlimit r{limit, limit};
  setrlimit(RLIMIT_AS, &r);
  aux::runOnDeepStack([] { return recurse(1 << 20); });
  std::exit(0);
}

TEST(MemoryRunsOut, ATightLimitStillLeavesTheStackItsGuard) {
  EXPECT_EXIT(overflowUnderTightLimit(), testing::ExitedWithCode(1),
              "stack exhausted: the net or the formula nests deeper than a stack of [0-9]+ MB holds\n$");
}
