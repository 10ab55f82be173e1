/*
 * Judges what an outside program left behind: its exit status, its error files and its result
 * files. The checks return when satisfied and otherwise end in report_failure, which traces,
 * displays and then throws, so code after a check may rely on it having passed. Error files are
 * read only at that moment, so they must still be there when a check fails. unconfirmed_results
 * works apart from the checks and removes result files on scope exit.
 */
#include "TOOL_API/vt_api_outside_programs.hpp"

#include <chrono>
#include <csignal>
#include <iterator>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

#include "PARSERS/regular_input.hpp"
#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace vt_api_outside_programs {

namespace {

using chv = glst_chaine_variables::internal_glst_chv;

// A text fits one bounded string.
std::string fitted(std::string_view s) { return std::string(s.substr(0, static_cast<std::size_t>(vt_strings::vstring_size))); }

// How much of an error file is looked at for its first lines.
constexpr std::size_t error_text_read = 1 << 20;

// An empty line counts as blank too, because the search finds nothing in it.
bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

[[noreturn]] void no_result(const outside_program& p, const std::string& path, std::string_view headline) {
  report_failure(p, headline.empty() ? p.name + " wrote no result (" + path + ")" : std::string(headline));
}

} // namespace

std::vector<std::string> first_error_lines(const outside_program& p) {
  std::vector<std::string> r;
  for (const std::string& f : p.error_files) {
    // Only the first lines are shown: no more than error_text_read of the
    // file is read.
    parsers_input::regular_stream in(f, error_text_read, true);
    // The count runs over all the files together: three lines from the first leave room for two
    // from the next. Lines skipped below do not count.
    for (std::string l; r.size() < error_lines_shown && std::getline(in, l);) {
      if (blank(l) || l.starts_with("+ ")) continue;
      r.push_back(l.substr(0, error_line_length));
    }
  }
  return r;
}

void clear_error_files(const outside_program& p) {
  for (const std::string& f : p.error_files) ::unlink(f.c_str());
}

void report_failure(const outside_program& p, std::string_view headline) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_default,
                                    "OUTSIDE PROGRAM FAILED : " + std::string(headline));
  // The displayed list starts with the headline, cut to one bounded string; the trace above and
  // the exception below carry it whole.
  chv::liste text = chv::ajouter_queue(vt_strings::to_vstring(fitted(headline)), chv::liste{});
  for (const std::string& l : first_error_lines(p)) text = chv::ajouter_queue(vt_strings::to_vstring(l), std::move(text));
  current_display::put_error(text, false, false);
  throw vt_api_environment_communication::vt_processed_with_problem(std::string(headline));
}

void require_program(const outside_program& p, const std::string& path, bool executable) {
  if (::access(path.c_str(), F_OK) != 0) report_failure(p, p.name + " is missing: " + path);
  if (executable && ::access(path.c_str(), X_OK) != 0) report_failure(p, p.name + " cannot be started: " + path);
}

void check_exit_code(const outside_program& p, int code) {
  if (code == 0) return;
  if (code == 126 || code == 127)
    report_failure(p, p.name + " could not be started (exit status " + std::to_string(code) + ")");
  // Code 137 gives signal 9; 255 would give 127, which is no signal number, and falls through to
  // the plain exit status.
  if (code > 128 && code - 128 < NSIG)
    report_failure(p, p.name + " was stopped by signal " + std::to_string(code - 128));
  report_failure(p, p.name + " ended with exit status " + std::to_string(code));
}

void check_status(const outside_program& p, int status) {
  if (status == 0) return;
  if (status < 0) report_failure(p, p.name + " could not be started");
  if (WIFSIGNALED(status)) report_failure(p, p.name + " was stopped by signal " + std::to_string(WTERMSIG(status)));
  // A raw status of 256 decodes to exit code 1. One of 35072 decodes to 137, which check_exit_code
  // then reports as signal 9.
  check_exit_code(p, WIFEXITED(status) ? WEXITSTATUS(status) : status);
}

std::optional<int> written_exit_code(const std::string& path) {
  std::string text;
  // A hundred tries 10 ms apart make up the wait of about a second. A file that cannot be opened
  // ends the loop at once; only an open but empty one is tried again.
  for (int tries = 0; tries < 100; ++tries) {
    // Three digits and a line end at most are read.
    parsers_input::regular_stream in(path, 8, true);
    text = in.str();
    if (!in.is_open() || !text.empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const std::string digits = text.substr(0, text.find('\n'));
  // The length and digit tests come before std::stoi, so the conversion can neither throw nor
  // overflow: "1000" is refused here, "300" by the range test below.
  if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const int code = std::stoi(digits);
  if (code > 255) return std::nullopt;
  return code;
}

void require_result(const outside_program& p, const std::string& path, std::string_view headline) {
  // Read up to its first character that is not blank; a FIFO or a device
  // is no result.
  parsers_input::opened why{};
  bool empty = true;
  // When the file cannot be opened, empty stays true, so a missing result is reported in the same
  // way as a blank one.
  if (std::FILE* in = parsers_input::open_regular(path, why)) {
    // c is an int so that EOF stays distinct from a byte of value 255.
    for (int c; empty && (c = std::getc(in)) != EOF;) empty = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    std::fclose(in);
  }
  if (!empty) return;
  no_result(p, path, headline);
}

void require_file(const outside_program& p, const std::string& path, std::string_view headline) {
  if (::access(path.c_str(), F_OK) != 0) no_result(p, path, headline);
}

unconfirmed_results::~unconfirmed_results() {
  if (kept_) return;
  for (const std::string& f : paths_) ::unlink(f.c_str());
}

} // namespace vt_api_outside_programs
