#pragma once
// Command line and runs of the BDD analyses tool.

#include <string>

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"

namespace joskin {

// Algo: 0 traps (first method), 1 traps (second method), 2 reachable
// markings, 3 liveness by backward closure, 4 liveness by token propagation,
// 5 siphons. Format: 0 PROD net file, 1 matrix file.
//
// Exactly four arguments after argv[0], each option matched whole; sets
// Trace. 0, or -1 after printing the usage text.
int AnalyseParameters(int argc, char** argv, int* Algo, int* Format, std::string* FileName);

// The tool's service: reads the net, runs one analysis, prints its result.
VtEndStatus ServiceMain(int argc, char** argv);

}  // namespace joskin
