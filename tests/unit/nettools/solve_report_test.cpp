// fendrel's report of each solver answer, and its work arrays that cannot
// be had.
#include <gtest/gtest.h>

#include <cstddef>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <lpsolve/lp_lib.h>

#include "nettools/fendrel/checker.hpp"

namespace {

// In a child: standard output goes to standard error, which the death
// test matches, so a fatal report is checked by its exact text.
#define EXPECT_FATAL(statement, text)                 \
  EXPECT_EXIT(                                        \
      {                                               \
        std::cout.rdbuf(std::cerr.rdbuf());           \
        statement;                                    \
      },                                              \
      ::testing::ExitedWithCode(1), "^Error: " text "\n$")

// lp_solve's answers that are no verdict are reported by their line before
// the check goes on; optimal, infeasible and the failures the exact search
// stands in for print nothing.
TEST(SolveReport, LinesOfAnswersThatAreNoVerdict) {
  struct Case {
    int code;
    const char* lines;
  };
  const std::vector<Case> cases = {
      {SUBOPTIMAL, "A suboptimal solution is found\n"},
      {UNBOUNDED, "The problem is unbounded\n"},
      {DEGENERATE, "The problem is degenerative\n"},
      {PROCBREAK, "The branch and bound was stopped because of a break-at-firstor a break-at-value\n"},
      {FEASFOUND, "A feasible branch and bound solution was found\n"},
      {NOFEASFOUND, "No feasible B&B solution found\n"},
      {OPTIMAL, ""},
      {INFEASIBLE, ""},
      {NUMFAILURE, ""},
      {TIMEOUT, ""},
      {PROCFAIL, ""},
      {8, ""},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    auto* old = std::cout.rdbuf(out.rdbuf());
    fendrel::ReportSolveResult(c.code);
    std::cout.rdbuf(old);
    EXPECT_EQ(out.str(), c.lines) << "code " << c.code;
  }
}

TEST(SolveReport, FailuresAreFatal) {
  EXPECT_FATAL(fendrel::ReportSolveResult(USERABORT), "User abort");
  EXPECT_FATAL(fendrel::ReportSolveResult(NOMEMORY), "Solve is out of memory");
}

TEST(SolveReport, WorkArrayThatCannotBeHad) {
  const std::size_t absurd = std::numeric_limits<std::size_t>::max() / 2;
  EXPECT_FATAL(fendrel::WorkArray<double>(absurd, "Not enough memory to initialize column array"),
               "Not enough memory to initialize column array");
  EXPECT_FATAL(fendrel::WorkArray<int>(absurd, "Not enough memory to initialize column index"),
               "Not enough memory to initialize column index");
  const auto small = fendrel::WorkArray<double>(4, "unused");
  EXPECT_EQ(small, std::vector<double>(4, 0.0));
}

}  // namespace
