#pragma once
// fendrel: proves a linear property of the reachable markings with the state
// equation and trap constraints, solved by integer linear programming.
//
// Exit statuses: 0 when the property is proved or a candidate counter-example
// is shown; 1 on errors; 3 when the solver's answer leaves the check
// undecided (unbounded, degenerate, a stopped or unfinished branch and bound).

namespace fendrel {

// The whole program: `fendrel [-prod] <InputFile> <PropertyFile>`.
int Run(int argc, const char* const* argv);

}  // namespace fendrel
