#pragma once
// fendrel: proves a linear property of the reachable markings with the state
// equation and trap constraints, solved by integer linear programming.
//
// Exit statuses: 0 when the property is proved or a candidate counter-example
// is shown; 1 on errors; 3 when the solver's answer leaves the check
// undecided (a suboptimal solution, unbounded, degenerate, a stopped or
// unfinished branch and bound).
#include <cstddef>
#include <new>
#include <stdexcept>
#include <vector>

namespace fendrel {

// The whole program: `fendrel [-prod] <InputFile> <PropertyFile>`.
int Run(int argc, const char* const* argv);

// Prints "Error: <message>" on standard output and ends the program with
// status 1.
[[noreturn]] void Fatal(const char* message);

// Reports a solver answer other than an optimal solution: prints its
// line and returns the exit status it leads to (0 for an infeasible negation,
// 3 for an undecided check), or ends the program through Fatal for the
// answers that are failures (and for any code it does not know).
int ReportSolveResult(int code);

// A zero-filled work array of `count` values; when it cannot be had, the
// program ends through Fatal with the step's `message`.
template <class T>
std::vector<T> WorkArray(std::size_t count, const char* message) {
  try {
    return std::vector<T>(count);
  } catch (const std::bad_alloc&) {
    Fatal(message);
  } catch (const std::length_error&) {
    Fatal(message);
  }
}

}  // namespace fendrel
