// Starting other programs: through the shell, by fork and exec, and the
// older starters.

#include "LIGHT_TOOLS/COMMON/vt_env/vt_launch.hpp"

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_env.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_socket.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_trace.hpp"

namespace {

constexpr std::size_t kMaxArgs = 8;
constexpr std::size_t kMaxShellCommand = 999;

// The words after path, up to the null entry (at most kMaxArgs).
std::vector<std::string> collect(va_list ap) {
  std::vector<std::string> words;
  while (words.size() < kMaxArgs) {
    const char* a = va_arg(ap, const char*);
    if (a == nullptr) break;
    words.emplace_back(a);
  }
  return words;
}

std::string shell_quoted(const std::string& word) {
  std::string q = "'";
  for (char c : word) {
    if (c == '\'') q += "'\\''";
    else q += c;
  }
  return q + "'";
}

// A child says why it could not start on standard error only (never a
// message on the parent's channel) and ends at once. `line` is written in
// one piece; after fork only async-signal-safe calls are made.
[[noreturn]] void child_ends(int fd, const std::string& line, int status, bool abort_child) {
  ssize_t ignored = ::write(fd, line.data(), line.size());
  (void)ignored;
  if (abort_child) std::abort();
  ::_exit(status);
}

[[noreturn]] void child_failed(const std::string& text, int status, bool abort_child) {
  child_ends(2, std::string("#(") + VtEnvToolName() + "):" + text + "\n", status, abort_child);
}

// The form VTimpression gives a text, "VTimpression: <text> (errno = <n>)",
// as the trace line of the tool; the number is the errno of the failed exec.
std::string impression_line(const std::string& text, int error) {
  return std::string("#(") + VtEnvToolName() + "):VTimpression: " + text +
         " (errno = " + std::to_string(error) + ")\n";
}

// A starter whose child closes standard error before the exec keeps a copy
// of it above the closed range, closed by a successful exec, for the report
// of a failed one.
int keep_report_fd() { return ::fcntl(2, F_DUPFD_CLOEXEC, 20); }

void close_range_fds(int from, int to) {
  for (int fd = from; fd <= to; ++fd) ::close(fd);
}

std::vector<char*> argv_of(const std::string& first, std::vector<std::string>& words) {
  std::vector<char*> v;
  v.push_back(const_cast<char*>(first.c_str()));
  for (std::string& w : words) v.push_back(w.data());
  v.push_back(nullptr);
  return v;
}

}  // namespace

int VTExecutionAsynchroneBySystem(const char* path, ...) {
  g_vtErrno = kVt_NoErr;
  va_list ap;
  va_start(ap, path);
  std::vector<std::string> words = collect(ap);
  va_end(ap);
  std::string command = shell_quoted(path) + " ";
  for (const std::string& w : words) command += shell_quoted(w) + " ";
  command += "&";
  if (command.size() > kMaxShellCommand) {
    VtTrace("VT ExecutionAsynchroneBySystem:command too long");
    g_vtErrno = kVt_ParamErr;
    return -1;
  }
  std::fflush(nullptr);
  return std::system(command.c_str());
}

pid_t VTExecutionAsynchroneByForkExec(const char* path, ...) {
  g_vtErrno = kVt_NoErr;
  va_list ap;
  va_start(ap, path);
  std::vector<std::string> words = collect(ap);
  va_end(ap);
  std::string program = path;
  std::vector<char*> argv = argv_of(program, words);
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid < 0) {
    VtTrace("VT ExecutionAsynchroneByForkExec:fork error");
    g_vtErrno = kVt_ForkError;
    return -1;
  }
  if (pid == 0) {
    ::execv(path, argv.data());
    child_failed("VT ExecutionAsynchroneByForkExec error on execv path='" + program + "'", 127,
                 false);
  }
  return pid;
}

pid_t VTExecutionSynchronePgm(const char* path, ...) {
  va_list ap;
  va_start(ap, path);
  std::vector<std::string> words = collect(ap);
  va_end(ap);
  std::string program = path;
  std::vector<char*> argv = argv_of(program, words);
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    const int report = keep_report_fd();
    close_range_fds(0, 19);
    ::execv(path, argv.data());
    const int error = errno;
    child_ends(report, impression_line("Probleme ExecPgm", error), 127, true);
  }
  return pid;
}

pid_t VTexcPipe(const char* program, const char* host, int port) {
  int p[2];
  if (::pipe(p) != 0) {
    VTimpression("impossible d'ouvrir un pipeline");
    // The run ends as an error, so a platform that started it learns so.
    VtAbort();
  }
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid < 0) {
    VTimpression("VTexcPipe:echec du lancement, probleme systeme");
    ::close(p[0]);
    ::close(p[1]);
    return -1;
  }
  if (pid == 0) {
    ::dup2(p[0], 0);
    ::close(p[0]);
    ::close(p[1]);
    std::string port_text = std::to_string(port);
    ::execlp(program, program, host, port_text.c_str(), static_cast<char*>(nullptr));
    const int error = errno;
    child_ends(2, impression_line(std::string(program) + "\nprobleme dans un execlp", error), 127,
               true);
  }
  ::dup2(p[1], 1);
  ::close(p[0]);
  ::close(p[1]);
  return pid;
}

pid_t VTexecution(const char* program, int n) {
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid < 0) {
    VTimpression("VT execution:echec du lancement, probleme systeme");
    return -1;
  }
  if (pid == 0) {
    const int report = keep_report_fd();
    close_range_fds(0, 19);
    std::string n_text = std::to_string(n);
    ::execlp(program, program, n_text.c_str(), static_cast<char*>(nullptr));
    const int error = errno;
    child_ends(report, impression_line("execl ne fonctionne pas,variable PATH mauvaise", error), 127,
               false);
  }
  return pid;
}

pid_t VTonExeComm(const char* program, const char* host, const char* arg, int n) {
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid < 0) {
    VTimpression("echec du lancement, probleme systeme");
    return -1;
  }
  if (pid == 0) {
    close_range_fds(3, 19);
    std::string n_text = std::to_string(n);
    ::execl("/bin/on", "on", "-n", host, program, arg, n_text.c_str(), static_cast<char*>(nullptr));
    const int error = errno;
    child_ends(2, impression_line("on ne fonctionne pas,variable PATH mauvaise", error), 127, true);
  }
  return pid;
}
