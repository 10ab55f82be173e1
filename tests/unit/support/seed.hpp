// The seed of a randomised test: the environment variable's when set (to
// replay a failure the test printed), else the test's own.
#pragma once

#include <cstdlib>
#include <random>

namespace test_support {

inline unsigned seedFrom(const char* variable, unsigned fallback) {
  if (const char* s = std::getenv(variable)) return static_cast<unsigned>(std::strtoul(s, nullptr, 10));
  return fallback;
}

// The engine's tests: ZEVRIN_SEED, else a fresh seed.
inline unsigned seedFromEnv() { return seedFrom("ZEVRIN_SEED", std::random_device{}()); }

}  // namespace test_support
