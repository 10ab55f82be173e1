#pragma once
// The flow computation: reads the net, reduces it pass after pass until no
// reduction applies, and sends the flows found.
#include <cstdio>

namespace solvance {

// Runs the whole computation on the open matrix file; false (after the
// trace "Net not supported by this tool") when the net cannot be read.
bool Calculflots(std::FILE* file);

}  // namespace solvance
