// Macro expansion of a Tessel source file into "program_processed.tessel"
// (one empty line, then m4's output), in the working directory.
#pragma once

#include <string>

namespace tessel_preprocess {

inline constexpr const char* processed_file = "program_processed.tessel";

// What m4 may use on one program: far beyond what the expansion of a sound
// program takes (a program of a million lines expands in well under a
// second and a few tens of megabytes), so that only a runaway expansion
// (a macro that calls itself for ever) meets them.
inline constexpr unsigned long m4_cpu_seconds = 3;
inline constexpr unsigned long m4_memory_bytes = 256UL << 20;
inline constexpr unsigned long m4_output_bytes = 64UL << 20;
// m4's own limit on macro calls nested inside arguments.
inline constexpr int m4_nesting_limit = 1024;

// Runs m4 over f with every builtin undefined that could run a host
// command, read another file or make or truncate one, so a program can do
// none of these, and within the limits above. The expansion's file is made
// anew, never through a link (one at its name is refused). m4 is this
// process's child: inside the platform the tool's input is watched while it
// runs, and the user's interruption kills it. A run that fails shows an
// error emphasised on the process's standard output (the current output is
// the expansion's file by then), then raises tessel_interpret::tq_error:
// "The Tessel program was stopped: " and why (processor time, memory,
// output size, nesting, the user's interruption), "Preprocessing of <f> by
// m4 failed" when m4 ends in error on its own (a bad program), or the
// reason the expansion's file cannot be made. What m4 writes on its
// standard error goes on to the process's.
void preprocess(const std::string& f);

} // namespace tessel_preprocess
