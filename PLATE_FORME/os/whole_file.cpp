#include "PLATE_FORME/os/whole_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "PLATE_FORME/os/file_size_signal.hpp"
#include "TOOL_API/vantor_failure.hpp"

namespace question_trees_files {

ending_signals_held::ending_signals_held() {
  sigset_t set;
  ::sigemptyset(&set);
  for (const int sig : {SIGTERM, SIGHUP, SIGINT}) ::sigaddset(&set, sig);
  ::sigprocmask(SIG_BLOCK, &set, &old_);
}

ending_signals_held::~ending_signals_held() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }

void rewrite_whole_file(const std::string& path, const std::string& content) {
  const ending_signals_held held;
  const interface_os::file_size_signal_ignored past_the_limit_a_write_fails;
  std::vector<char> work(path.begin(), path.end());
  for (char c : std::string(".XXXXXX")) work.push_back(c);
  work.push_back('\0');
  const int fd = ::mkstemp(work.data());
  if (fd < 0) throw io_exceptions::name_error("cannot create a file beside " + path + " : " + std::strerror(errno));
  const std::string tmp(work.data());
  // The mode a plain creation would give.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  bool ok = ::fchmod(fd, 0666 & ~mask) == 0;
  std::size_t done = 0;
  while (ok && done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    const int err = errno;
    std::remove(tmp.c_str());
    throw io_exceptions::use_error("cannot write " + path + " : " + std::strerror(err));
  }
}

} // namespace question_trees_files
