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

TEST(SolveReport, AnswersThatEndTheLoop) {
  struct Case {
    int code;
    const char* lines;
    int status;
  };
  const std::vector<Case> cases = {
      {SUBOPTIMAL, "A suboptimal solution is found\n", 3},
      {INFEASIBLE, "No counter-example is found\n\nThe property is proved\n", 0},
      {UNBOUNDED, "The problem is unbounded\n", 3},
      {DEGENERATE, "The problem is degenerative\n", 3},
      {PROCBREAK,
       "The branch and bound was stopped because of a break-at-firstor a break-at-value\n", 3},
      {FEASFOUND, "A feasible branch and bound solution was found\n", 3},
      {NOFEASFOUND, "No feasible B&B solution found\n", 3},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    auto* old = std::cout.rdbuf(out.rdbuf());
    const int status = fendrel::ReportSolveResult(c.code);
    std::cout.rdbuf(old);
    EXPECT_EQ(out.str(), c.lines) << "code " << c.code;
    EXPECT_EQ(status, c.status) << "code " << c.code;
  }
}

TEST(SolveReport, FailuresAreFatal) {
  EXPECT_FATAL(fendrel::ReportSolveResult(NUMFAILURE), "Numerical failure encountered");
  EXPECT_FATAL(fendrel::ReportSolveResult(USERABORT), "User abort");
  EXPECT_FATAL(fendrel::ReportSolveResult(TIMEOUT), "Timeout");
  EXPECT_FATAL(fendrel::ReportSolveResult(PROCFAIL), "The branch and bound routine failed");
  EXPECT_FATAL(fendrel::ReportSolveResult(NOMEMORY), "Solve is out of memory");
  EXPECT_FATAL(fendrel::ReportSolveResult(8), "Unknown solve answer");
  EXPECT_FATAL(fendrel::ReportSolveResult(-7), "Unknown solve answer");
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
