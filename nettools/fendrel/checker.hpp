#pragma once
// fendrel: proves a linear property of the reachable markings with the state
// equation and trap constraints, solved by integer linear programming.
//
// Exit statuses: 0 when the property is proved or a candidate counter-example
// is shown; 1 on errors; 3 when the time budget ran out before either.
#include <cstddef>
#include <new>
#include <stdexcept>
#include <vector>

namespace fendrel {

// The time budget of a run, in seconds, when "-b" does not set it.
inline constexpr double kDefaultBudget = 60;

// The whole program: `fendrel [-b <seconds>] [-prod] <InputFile> <PropertyFile>`.
int Run(int argc, const char* const* argv);

// Prints "Error: <message>" on standard output and ends the program with
// status 1.
[[noreturn]] void Fatal(const char* message);

// Reports lp_solve's answer before the check goes on to its verdict: the
// line of an answer that is no verdict (a suboptimal solution, unbounded,
// ...), nothing for the others; a failure that leaves no search to go on
// with (no memory, an abort) ends the program through Fatal.
void ReportSolveResult(int code);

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
