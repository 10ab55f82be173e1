// Macro expansion of a Tessel source file into "program_processed.tessel"
// (one empty line, then m4's output), in the working directory.
#pragma once

#include <string>

namespace tessel_preprocess {

inline constexpr const char* processed_file = "program_processed.tessel";

// Runs m4 over f with its shell builtins and debug file undefined, so a
// program cannot run host commands or write files. m4 failing: the error
// "Preprocessing of <f> by m4 failed" is shown emphasised on the process's
// standard output (the current output is the expansion's file by then),
// then tessel_interpret::tq_error.
void preprocess(const std::string& f);

} // namespace tessel_preprocess
