// The deep stack runner: work runs on a stack of the size asked for, its
// result and exceptions come back, and a recursion past the stack ends the
// process with the message of the caller instead of a bare signal.
#include "LIGHT_TOOLS/COMPONENTS/deep_stack/deep_stack.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

namespace {

// One frame of about 1 KB a level, kept from being folded into a loop.
int Recurse(int depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  if (depth == 0) return frame[0];
  return Recurse(depth - 1) + frame[0] - static_cast<char>(depth) + 1;
}

TEST(DeepStack, RecursionDeeperThanTheProcessStackRuns) {
  // 64 MB of frames: far past the 8 MB the main thread starts with.
  EXPECT_EQ(deep_stack::Run(std::size_t(256) << 20, std::size_t(1) << 20, "x",
                            [] { return Recurse(64 * 1024); }),
            64 * 1024);
}

TEST(DeepStack, ExceptionsPassOnToTheCaller) {
  EXPECT_THROW(deep_stack::Run(std::size_t(8) << 20, std::size_t(1) << 20, "x",
                               []() -> int { throw std::runtime_error("inside"); }),
               std::runtime_error);
}

TEST(DeepStackDeathTest, RecursionPastTheStackEndsWithTheCallersMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(deep_stack::Run(std::size_t(2) << 20, std::size_t(1) << 20, "the net is deeper than",
                              [] { return Recurse(1 << 20); }),
              testing::ExitedWithCode(1), "stack exhausted: the net is deeper than a stack of 2 MB holds");
}

}  // namespace
