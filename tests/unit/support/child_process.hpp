// Process-wide state (traces) cannot be reset, so such cases run in a child
// process of their own (EXPECT_EXIT); a child reports a mismatch on
// standard error and exits 1.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

inline bool same(const std::string& what, const std::string& got, const std::string& want) {
  if (got == want) return true;
  std::cerr << what << ": got [" << got << "] want [" << want << "]\n";
  return false;
}

template <class Body>
void in_child(Body body) {
  EXPECT_EXIT(
      {
        const bool ok = body();
        std::cout.flush();
        std::fflush(nullptr);
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Standard output written through std::cout by f; std::cout is given
// back also when f throws.
template <class F>
std::string captured(F f) {
  std::ostringstream out;
  struct Restore {
    std::streambuf* old;
    ~Restore() { std::cout.rdbuf(old); }
  } restore{std::cout.rdbuf(out.rdbuf())};
  f();
  return out.str();
}
