// Opening a description file for reading without ever blocking: a FIFO or
// a device opens at once (non-blocking) and is then refused, as anything
// else that is not a regular file.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "TOOL_API/vantor_failure.hpp"

namespace parsers_input {

enum class opened { file, cannot_open, directory, not_regular };

// The stream of a regular file, or none with the reason (errno is that of
// the failed open for cannot_open).
inline std::FILE* open_regular(const std::string& path, opened& why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = opened::cannot_open;
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = S_ISDIR(st.st_mode) ? opened::directory : opened::not_regular;
    ::close(fd);
    return nullptr;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  std::FILE* f = flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0 ? nullptr : ::fdopen(fd, "rb");
  if (!f) {
    ::close(fd);
    why = opened::cannot_open;
    return nullptr;
  }
  why = opened::file;
  return f;
}

// The stream of a regular file, or the scanners' failure for OPEN_INPUT:
// name_error for a missing file, use_error for any other that cannot be read.
inline std::FILE* open_regular_input(const std::string& path) {
  opened why{};
  std::FILE* f = open_regular(path, why);
  if (why == opened::cannot_open) {
    if (errno == ENOENT || errno == ENOTDIR) throw io_exceptions::name_error("OPEN_INPUT : " + path);
    throw io_exceptions::use_error("OPEN_INPUT : " + path);
  }
  if (why == opened::directory) throw io_exceptions::use_error("OPEN_INPUT : " + path + " is a directory");
  if (!f) throw io_exceptions::use_error("OPEN_INPUT : " + path + " is not a regular file");
  return f;
}

}  // namespace parsers_input
