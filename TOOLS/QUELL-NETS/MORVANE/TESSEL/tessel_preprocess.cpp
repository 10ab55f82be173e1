// Macro expansion of a Tessel source file.
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_preprocess.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/model_store/file_link.hpp"
#include "PLATE_FORME/model_store/private_files.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_interpret_error.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_util.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/vt_api_user_interface.hpp"

namespace tessel_preprocess {

namespace {
// The process's standard input and output, taken before anything
// redirects std::cin and std::cout.
std::streambuf* const standard_input = std::cin.rdbuf();
std::streambuf* const standard_output = std::cout.rdbuf();
// Every builtin through which a program could run a command (syscmd,
// esyscmd), read a file other than itself (include, sinclude, undivert of
// a file), make or truncate a file (mkstemp, maketemp, debugfile) is
// undefined before m4 reads the program, and so are builtin, which reaches
// any builtin by its name even once undefined, and indir, which would make
// a call of an undefined name vanish without a trace: a program naming any
// of them keeps the call as plain text, which the parse then refuses. defn
// of an undefined name gives nothing. What stays is the macro language
// itself: define, pushdef, ifelse, the text and arithmetic builtins,
// divert (whose text comes out at the end).
const char* const undefined_builtins[] = {"builtin", "indir",    "syscmd",   "esyscmd",  "include",
                                          "sinclude", "undivert", "mkstemp", "maketemp", "debugfile"};

// The error is shown on the process's standard output and answered on its
// standard input: the current ones may be a run's files at this point.
[[noreturn]] void fail(const std::string& text) {
  std::cout.flush();
  std::streambuf* current_out = std::cout.rdbuf(standard_output);
  std::streambuf* current_in = std::cin.rdbuf(standard_input);
  const auto restore = [&] {
    std::cout.flush();
    std::cout.rdbuf(current_out);
    std::cin.rdbuf(current_in);
  };
  try {
    tessel_util::show_failure(text);
  } catch (...) {
    restore();
    throw;
  }
  restore();
  throw tessel_interpret::tq_error(text);
}

void trace(const std::string& text) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_default, text);
}

// How m4 ended.
struct m4_end {
  int status = 0;            // as waitpid gives it
  bool interrupted = false;  // the user interrupted the tool: m4 was killed
  double cpu_seconds = 0;
  long max_resident_kb = 0;
  bool nesting_exceeded = false;  // m4 said it met its nesting limit
};

// m4's report when a call nests past its limit (-L).
constexpr std::string_view nesting_report = "recursion limit of ";

// What m4 writes on its standard error: an unnamed file of its own (made
// exclusively, within m4's output limit like the expansion), passed on to
// this process's standard error once m4 has ended; its last few kilobytes
// are kept, where m4's final report is.
class error_file {
public:
  error_file() : f_(std::tmpfile()) {
    if (f_) ::fcntl(::fileno(f_), F_SETFD, FD_CLOEXEC);
  }
  error_file(const error_file&) = delete;
  error_file& operator=(const error_file&) = delete;
  ~error_file() {
    if (f_) std::fclose(f_);
  }
  // -1 when no file could be made.
  int fd() const { return f_ ? ::fileno(f_) : -1; }
  void pass_on() {
    if (!f_ || ::lseek(fd(), 0, SEEK_SET) != 0) return;
    char buf[4096];
    for (;;) {
      const ssize_t n = ::read(fd(), buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      for (ssize_t done = 0; done < n;) {
        const ssize_t w = ::write(2, buf + done, static_cast<std::size_t>(n - done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        done += w;
      }
      tail_.append(buf, static_cast<std::size_t>(n));
      if (tail_.size() > kept) tail_.erase(0, tail_.size() - kept);
    }
  }
  const std::string& tail() const { return tail_; }

private:
  static constexpr std::size_t kept = 4096;
  std::FILE* f_;
  std::string tail_;
};

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void exec_m4(char* const argv[], int out_fd, int err_fd) {
  const auto limit = [](int resource, rlim_t soft, rlim_t hard) {
    const rlimit l{soft, hard};
    ::setrlimit(resource, &l);
  };
  // The soft processor limit sends SIGXCPU, the hard one a second later
  // SIGKILL; no core file either way.
  limit(RLIMIT_CPU, m4_cpu_seconds, m4_cpu_seconds + 1);
  limit(RLIMIT_AS, m4_memory_bytes, m4_memory_bytes);
  limit(RLIMIT_FSIZE, m4_output_bytes, m4_output_bytes);
  limit(RLIMIT_CORE, 0, 0);
  const int null_fd = ::open("/dev/null", O_RDONLY);
  if (null_fd >= 0) ::dup2(null_fd, 0);
  ::dup2(out_fd, 1);
  ::dup2(err_fd, 2);
  ::signal(SIGXCPU, SIG_DFL);
  ::signal(SIGXFSZ, SIG_DFL);
  ::execvp("m4", argv);
  ::_exit(127);
}

// Runs m4 over f, its output after what out_fd already holds (out_fd is
// closed), its errors passed on to this process's standard error once it
// has ended. While it
// runs, the tool's input is watched for the user's interruption, on which
// m4 (this process's own child) is killed.
m4_end run_m4(const std::string& f, int out_fd) {
  std::vector<std::string> words{"m4"};
  for (const char* b : undefined_builtins) {
    words.emplace_back("-U");
    words.emplace_back(b);
  }
  words.emplace_back("-L");
  words.emplace_back(std::to_string(m4_nesting_limit));
  words.emplace_back("--");
  words.push_back(f);
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::string traced;
  for (const std::string& w : words) traced += w + " ";
  trace("m4 : " + traced);

  error_file errors;
  if (errors.fd() < 0) {
    ::close(out_fd);
    throw io_exceptions::use_error("PREPROCESS : cannot start m4");
  }
  std::cout.flush();
  std::cerr.flush();
  const pid_t pid = ::fork();
  if (pid == 0) exec_m4(argv.data(), out_fd, errors.fd());
  ::close(out_fd);
  if (pid < 0) throw io_exceptions::use_error("PREPROCESS : cannot start m4");
  m4_end end;
  rusage usage{};
  const auto wait_child = [&](int options) {
    for (;;) {
      const pid_t r = ::wait4(pid, &end.status, options, &usage);
      if (r >= 0 || errno != EINTR) return r == pid;
    }
  };
  // Short pauses first, so a quick expansion costs no wait.
  int pause_ms = 1;
  while (!wait_child(WNOHANG)) {
    try {
      vt_api_user_interface::vt_check_for_user_interruption();
    } catch (const interface_environnement::interruption_from_iu&) {
      ::kill(pid, SIGKILL);
      wait_child(0);
      end.interrupted = true;
      break;
    } catch (...) {
      // No m4 outlives the run that started it.
      ::kill(pid, SIGKILL);
      wait_child(0);
      errors.pass_on();
      throw;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms));
    if (pause_ms < 100) pause_ms *= 2;
  }
  end.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  end.max_resident_kb = usage.ru_maxrss;
  errors.pass_on();
  end.nesting_exceeded = errors.tail().find(nesting_report) != std::string::npos;
  return end;
}

// Why a run that did not end well was stopped, empty when m4 failed on its
// own (a bad program, no m4).
std::string stop_reason(const m4_end& e) {
  if (e.interrupted) return "the user interrupted it";
  if (WIFSIGNALED(e.status)) {
    const int sig = WTERMSIG(e.status);
    if (sig == SIGXCPU || (sig == SIGKILL && e.cpu_seconds >= m4_cpu_seconds))
      return "its macro expansion used more than " + std::to_string(m4_cpu_seconds) + " s of processor time";
    if (sig == SIGXFSZ) return "its macro expansion grew past " + std::to_string(m4_output_bytes >> 20) + " MB";
  }
  if (WIFEXITED(e.status) && WEXITSTATUS(e.status) != 0 && e.nesting_exceeded)
    return "its macro calls nested more than " + std::to_string(m4_nesting_limit) + " deep";
  // m4 reports the memory it could not get and exits; the peak it reached
  // says why.
  if (WIFEXITED(e.status) && WEXITSTATUS(e.status) != 0 &&
      static_cast<unsigned long>(e.max_resident_kb) * 1024UL >= m4_memory_bytes / 4 * 3)
    return "its macro expansion needed more than " + std::to_string(m4_memory_bytes >> 20) + " MB of memory";
  return {};
}

} // namespace

void preprocess(const std::string& f) {
  // The expansion's file is made anew: what another left at its name (a
  // link above all) is never written through.
  int fd = -1;
  try {
    fd = services_fichiers::create_private_file(services_fichiers::create_file_link(processed_file),
                                                services_fichiers::private_data_mode);
  } catch (const services_fichiers::cannot_create_file& e) {
    fail(e.what());
  }
  // One empty line, then the expansion.
  if (::write(fd, "\n", 1) != 1) {
    ::close(fd);
    fail(std::string("Cannot write ") + processed_file);
  }
  const m4_end end = run_m4(f, fd);
  if (!end.interrupted && WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0) return;
  const std::string why = stop_reason(end);
  fail(why.empty() ? "Preprocessing of " + f + " by m4 failed" : "The Tessel program was stopped: " + why);
}

} // namespace tessel_preprocess
