// The one opener of the files the platform reads: a FIFO or a device opens
// at once (non-blocking) and is then refused, as anything else that is not
// a regular file, so no reader ever waits on a FIFO or reads a device that
// never ends; a reader whose format bounds its size reads no more than
// that bound.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>

#include "TOOL_API/vantor_failure.hpp"

namespace parsers_input {

enum class opened { file, cannot_open, directory, not_regular, too_large, read_error };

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

// What a refusal says of the file, for a message: "not found", "is a
// directory", "is not a regular file", "is longer than N bytes", "cannot be
// read: <reason>" (err: the errno of the failure).
inline std::string refusal(opened why, int err, std::size_t limit = 0) {
  switch (why) {
    case opened::file: return "";
    case opened::cannot_open:
      if (err == ENOENT || err == ENOTDIR) return "not found";
      return std::string("cannot be read: ") + std::strerror(err);
    case opened::directory: return "is a directory";
    case opened::not_regular: return "is not a regular file";
    case opened::too_large: return "is longer than " + std::to_string(limit) + " bytes";
    case opened::read_error: return std::string("cannot be read: ") + std::strerror(err);
  }
  return "";
}

constexpr std::size_t no_limit = std::numeric_limits<std::size_t>::max();

// The whole text of the regular file at path into text, true; or false with
// the reason (err: errno) when it cannot be opened, is not a regular file,
// holds more than limit bytes (none of it kept) or cannot be read. With
// cut, a longer file gives its first limit bytes instead, for a format
// whose reader never looks further.
inline bool read_regular(const std::string& path, std::string& text, opened& why, int& err,
                         std::size_t limit = no_limit, bool cut = false) {
  text.clear();
  errno = 0;
  std::FILE* f = open_regular(path, why);
  err = errno;
  if (!f) return false;
  char chunk[8192];
  std::size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
    if (n > limit - text.size()) {
      if (cut) {
        text.append(chunk, limit - text.size());
      } else {
        why = opened::too_large;
        text.clear();
      }
      break;
    }
    text.append(chunk, n);
  }
  if (why == opened::file && std::ferror(f)) {
    why = opened::read_error;
    err = errno;
    text.clear();
  }
  std::fclose(f);
  return why == opened::file;
}

// A reader's stream over a regular file's text, read whole at construction
// (at most limit bytes, or its first limit bytes with cut). A refused file gives a stream that has failed at
// once (is_open false), with why() and reason() saying what the file is.
class regular_stream : public std::istringstream {
public:
  explicit regular_stream(const std::string& path, std::size_t limit = no_limit, bool cut = false) : limit_(limit) {
    std::string text;
    if (read_regular(path, text, why_, err_, limit, cut)) {
      str(std::move(text));
    } else {
      setstate(std::ios::failbit);
    }
  }
  bool is_open() const { return why_ == opened::file; }
  opened why() const { return why_; }
  std::string reason() const { return refusal(why_, err_, limit_); }

private:
  opened why_ = opened::cannot_open;
  int err_ = 0;
  std::size_t limit_;
};

}  // namespace parsers_input
