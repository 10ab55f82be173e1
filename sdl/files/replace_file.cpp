#include "sdl/files/replace_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace zeSDL {

ClsReplacingFile::~ClsReplacingFile() { abandon(); }

namespace {

// Where a chain of symbolic links at path ends: the path of the first name
// that is not a link, existing or not; empty when the chain loops or a link
// cannot be read.
std::string link_target(const std::string& path) {
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat lst;
    if (::lstat(at.c_str(), &lst) != 0 || !S_ISLNK(lst.st_mode)) return at;
    std::vector<char> buf(static_cast<std::size_t>(lst.st_size > 0 ? lst.st_size : 255) + 1);
    const ssize_t n = ::readlink(at.c_str(), buf.data(), buf.size());
    if (n < 0 || static_cast<std::size_t>(n) >= buf.size()) return "";
    std::string next(buf.data(), static_cast<std::size_t>(n));
    if (next.empty()) return "";
    if (next[0] != '/') {
      const std::size_t slash = at.rfind('/');
      if (slash != std::string::npos) next = at.substr(0, slash + 1) + next;
    }
    at = next;
  }
  return "";
}

}  // namespace

bool ClsReplacingFile::open(const std::string& target) {
  abandon();
  // Through a link, the file it leads to is the one replaced (or made, when
  // the link leads nowhere yet), so the link stays and whatever else shares
  // the file sees the new text.
  target_ = link_target(target);
  if (target_.empty()) return false;
  struct stat st;
  bool exists = ::stat(target_.c_str(), &st) == 0;
  // Only a regular file is replaced: renaming over a directory fails, and
  // over a pipe or a device it would put a plain file in its place.
  if (exists && !S_ISREG(st.st_mode)) return false;
  // A file the user may not write is not replaced behind its back.
  if (exists && ::access(target_.c_str(), W_OK) != 0) return false;
  std::string tmpl = target_ + ".tmpXXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  // A replaced file keeps its permissions (a private file stays private);
  // a new one gets those an ordinary new file would get.
  mode_t mode;
  if (exists) {
    mode = st.st_mode & 0777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
  ::close(fd);
  temp_ = name.data();
  // Past a file size limit a write fails (EFBIG) instead of ending the
  // process, so that the temporary file is removed and the failure reported.
  ignore_file_size_signal();
  out_.open(temp_, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!out_) {
    abandon();
    return false;
  }
  out_.exceptions(std::ios::badbit | std::ios::failbit | std::ios::eofbit);
  return true;
}

void ClsReplacingFile::ignore_file_size_signal() {
  if (signal_saved_) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  signal_saved_ = ::sigaction(SIGXFSZ, &ignore, &saved_action_) == 0;
}

void ClsReplacingFile::restore_file_size_signal() {
  if (!signal_saved_) return;
  ::sigaction(SIGXFSZ, &saved_action_, nullptr);
  signal_saved_ = false;
}

bool ClsReplacingFile::commit() {
  out_.close();  // a failing flush or close throws here
  restore_file_size_signal();
  if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
    abandon();
    return false;
  }
  temp_.clear();
  return true;
}

void ClsReplacingFile::abandon() {
  if (out_.is_open()) {
    out_.exceptions(std::ios::goodbit);
    out_.close();
  }
  restore_file_size_signal();
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

}  // namespace zeSDL
