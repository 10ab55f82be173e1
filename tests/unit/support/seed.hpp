// The seed of a randomised test: ZEVRIN_SEED when set (to replay a failure
// the test printed), else a fresh one.
#pragma once

#include <cstdlib>
#include <random>

namespace test_support {

inline unsigned seedFromEnv() {
  if (const char* s = std::getenv("ZEVRIN_SEED")) return static_cast<unsigned>(std::strtoul(s, nullptr, 10));
  return std::random_device{}();
}

}  // namespace test_support
