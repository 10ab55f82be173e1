// What the drivers say when an outside program lets them down. A program
// that is missing, cannot be started, ends with a non-zero status or leaves
// no result ends the tool's run as a failure: one error naming the program,
// followed by the first lines of its error output, then
// vt_api_environment_communication::vt_processed_with_problem (END_TOOL
// status 2, exit code 1).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vt_api_outside_programs {

// One outside program as the user knows it.
struct outside_program {
  std::string name;                     // "LoLA", "dot", "the BRISANT checker script"
  std::vector<std::string> error_files; // where its standard error went, read in this order
};

// Lines of error output shown under the headline, and their longest length.
inline constexpr std::size_t error_lines_shown = 5;
inline constexpr std::size_t error_line_length = 200;

// The first error_lines_shown lines of the error files, in order: blank
// lines and the shell's command echo ("+ " lines of "set -x") left out, a
// missing file (or one that is not a regular file) read as empty, each
// line cut to error_line_length; only the first megabyte of a file is read.
std::vector<std::string> first_error_lines(const outside_program& p);

// Removes the program's error files (never following a link; a file not
// there is no error), so that a failure shows only what this run wrote.
// Called before the program is looked for and run.
void clear_error_files(const outside_program& p);

// The error: headline, then first_error_lines; then vt_processed_with_problem.
[[noreturn]] void report_failure(const outside_program& p, std::string_view headline);

// Nothing at path: "<name> is missing: <path>"; there but not executable
// (when executable is asked for): "<name> cannot be started: <path>".
void require_program(const outside_program& p, const std::string& path, bool executable = true);

// A status as interface_os::executer_programme returns it (system's
// status): 0 returns; 126, 127 or no shell at all: "<name> could not be
// started (exit status N)"; a signal: "<name> was stopped by signal N";
// any other: "<name> ended with exit status N".
void check_status(const outside_program& p, int status);

// The same for an exit code as the shell's "$?" gives it (0 .. 255), e.g.
// read back from a file a script wrote: 128 + N for a signal number N
// (the shell's code for a command killed by signal N) is "<name> was
// stopped by signal N".
void check_exit_code(const outside_program& p, int code);

// The exit code a script left with "echo $? > <path>": the file's first
// line, a number 0 .. 255; nullopt when the file holds none. The shell
// makes the file before echo writes into it, so a file found still empty
// is read again, for a second at most.
std::optional<int> written_exit_code(const std::string& path);

// A result file that is missing or holds nothing but blanks and line ends:
// "<name> wrote no result (<path>)", or the headline given.
void require_result(const outside_program& p, const std::string& path, std::string_view headline = {});

// The same where any file, an empty one too, is a result: only a missing
// file fails.
void require_file(const outside_program& p, const std::string& path, std::string_view headline = {});

// Result files an outside program writes for this run, which no later run
// may take for an answer unless this one confirms them: they are removed
// when the guard goes, whichever way the scope is left, unless keep() was
// called (a link at a name is removed, never followed; a file already gone
// is no error).
class unconfirmed_results {
public:
  explicit unconfirmed_results(std::vector<std::string> paths) : paths_(std::move(paths)) {}
  ~unconfirmed_results();
  unconfirmed_results(const unconfirmed_results&) = delete;
  unconfirmed_results& operator=(const unconfirmed_results&) = delete;
  // The run succeeded and its results were checked: they stay.
  void keep() { kept_ = true; }

private:
  std::vector<std::string> paths_;
  bool kept_ = false;
};

} // namespace vt_api_outside_programs
