#include "sdl/files/replace_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace zeSDL {

ClsReplacingFile::~ClsReplacingFile() { abandon(); }

bool ClsReplacingFile::open(const std::string& target) {
  abandon();
  struct stat st;
  bool exists = ::stat(target.c_str(), &st) == 0;
  // Only a regular file is replaced: renaming over a directory fails, and
  // over a pipe or a device it would put a plain file in its place.
  if (exists && !S_ISREG(st.st_mode)) return false;
  // A file the user may not write is not replaced behind its back.
  if (exists && ::access(target.c_str(), W_OK) != 0) return false;
  // Through a link to an existing file, that file is the one replaced, so
  // the link stays and whatever else shares the file sees the new text.
  target_ = target;
  struct stat lst;
  if (exists && ::lstat(target.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
    if (char* real = ::realpath(target.c_str(), nullptr)) {
      target_ = real;
      std::free(real);
    }
  }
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
  out_.open(temp_, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!out_) {
    abandon();
    return false;
  }
  out_.exceptions(std::ios::badbit | std::ios::failbit | std::ios::eofbit);
  return true;
}

bool ClsReplacingFile::commit() {
  out_.close();  // a failing flush or close throws here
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
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

}  // namespace zeSDL
