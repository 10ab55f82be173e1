// Macro expansion of a Tessel source file into "program_processed.tessel"
// (one empty line, then m4's output), in the working directory.
#pragma once

#include <string>

namespace tessel_preprocess {

inline constexpr const char* processed_file = "program_processed.tessel";

// Runs m4 over f with every builtin undefined that could run a host
// command, read another file or make or truncate one, so a program can do
// none of these. m4 failing: the error
// "Preprocessing of <f> by m4 failed" is shown emphasised on the process's
// standard output (the current output is the expansion's file by then),
// then tessel_interpret::tq_error.
void preprocess(const std::string& f);

} // namespace tessel_preprocess
