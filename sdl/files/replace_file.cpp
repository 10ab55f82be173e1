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
  if (::stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
  target_ = target;
  std::string tmpl = target + ".tmpXXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  // A stored file gets the permissions an ordinary new file would get.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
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
