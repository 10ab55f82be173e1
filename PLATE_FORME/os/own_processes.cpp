#include "PLATE_FORME/os/own_processes.hpp"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <string>

namespace interface_os {

namespace {

// The parent of pid from /proc/<pid>/stat ("pid (name) state ppid ..."; the
// name may hold blanks and parentheses, so the fields follow its last ")").
// 0 when the process is not there.
pid_t parent_of(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!in || !std::getline(in, line)) return 0;
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return 0;
  const std::string rest = line.substr(close + 1);
  char state = 0;
  long parent = 0;
  if (std::sscanf(rest.c_str(), " %c %ld", &state, &parent) != 2) return 0;
  if (state == 'Z' || state == 'X') return 0;  // ended, not yet reaped
  return parent > 0 && parent <= INT_MAX ? static_cast<pid_t>(parent) : 0;
}

} // namespace

bool is_own_descendant(pid_t pid) {
  const pid_t self = ::getpid();
  if (pid <= 1 || pid == self) return false;
  // A chain of parents is short; the bound only guards against a table
  // read while it changes.
  for (int steps = 0; steps < 4096 && pid > 1; ++steps) {
    const pid_t parent = parent_of(pid);
    if (parent == self) return true;
    pid = parent;
  }
  return false;
}

pid_t own_process_from_text(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\r' || text[e - 1] == '\n')) --e;
  if (b == e || e - b > 10) return 0;
  long long v = 0;
  for (std::size_t i = b; i < e; ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    v = v * 10 + (text[i] - '0');
  }
  if (v <= 1 || v > INT_MAX) return 0;
  const auto pid = static_cast<pid_t>(v);
  return is_own_descendant(pid) ? pid : 0;
}

} // namespace interface_os
