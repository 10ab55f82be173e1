/*
 * Creates, replaces and appends to files, refusing a name where a link, a named pipe or anything
 * but a regular file is found. A file is either made afresh after an old one of the same user is
 * removed, written beside its final name and renamed over it by private_file_writer, or opened for
 * appending. Refusals throw cannot_create_file, except that open_private_exclusive returns a
 * negative code. Functions returning a descriptor leave its closing to the caller, while the
 * writer owns its descriptor and work file until commit or abandon.
 */
#include "PLATE_FORME/model_store/private_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "PLATE_FORME/os/file_size_signal.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"

namespace services_fichiers {

namespace {

[[noreturn]] void refuse(const std::string& path, const std::string& why, const char* what = "Cannot create ") {
  const std::string text = what + path + ": " + why;
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error,
                                    "CREATE_PRIVATE_FILE : " + text);
  throw cannot_create_file(text);
}

// The refusals of the files written whole or appended to are the callers'
// to trace: the trace file is one of them.
[[noreturn]] void refuse_quietly(const std::string& path, const std::string& why) {
  throw cannot_create_file("Cannot write " + path + ": " + why);
}

// Needs the result of lstat or fstat: stat would follow a link and never show it. An empty string
// means a regular file.
std::string kind_refused(const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return "a link is there";
  if (S_ISFIFO(st.st_mode)) return "a named pipe is there";
  if (!S_ISREG(st.st_mode)) return "something other than a file is there";
  return {};
}

// A write may take only part: if 4096 of 10000 bytes go out, the next call starts at 4096 with
// 5904 left. An interrupted call is repeated, and empty content succeeds without a write.
bool write_all(int fd, std::string_view content) {
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

} // namespace

void free_private_name(const file_link& f) {
  const std::string path = get_path(f);
  struct stat st{};
  if (::lstat(path.c_str(), &st) == 0) {
    if (const std::string why = kind_refused(st); !why.empty()) refuse(path, why);
    if (st.st_uid != ::geteuid()) refuse(path, "a file of another user is there");
    // ENOENT is accepted because the name is free anyway if the file vanished after lstat.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) refuse(path, std::strerror(errno));
  } else if (errno != ENOENT) {
    refuse(path, std::strerror(errno));
  }
}

bool is_own_file(const file_link& f) {
  struct stat st{};
  return ::lstat(get_path(f).c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

int create_private_file(const file_link& f, int mode) {
  free_private_name(f);
  const std::string path = get_path(f);
  // O_EXCL covers the gap since free_private_name: a file that appeared meanwhile is refused, not
  // opened.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) refuse(path, errno == EEXIST ? std::string("another process made it meanwhile") : std::strerror(errno));
  return fd;
}

void write_private_file(const file_link& f, std::string_view content, int mode) {
  const interface_os::file_size_signal_ignored past_the_limit_a_write_fails;
  const int fd = create_private_file(f, mode);
  const std::string path = get_path(f);
  bool ok = write_all(fd, content);
  // close can be the first to report a failed write, so it counts as one and the partial file is
  // removed.
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    ::unlink(path.c_str());
    refuse(path, "the write failed", "Cannot write ");
  }
}

int shared_table_mode() {
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0666 &
  // ~022 = 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<int>(0666 & ~mask);
}

// Returns -1 when the name is taken and -2 for other failures, without tracing or throwing.
int open_private_exclusive(const std::string& path, int mode) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd >= 0) return fd;
  return errno == EEXIST ? -1 : -2;
}

// A name that lstat cannot read gives an empty answer too; the open or rename that follows reports
// the error.
std::string refusal_at(const std::string& path) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0) return {};
  return kind_refused(st);
}

void check_final_name(const std::string& path) {
  if (const std::string why = refusal_at(path); !why.empty()) refuse_quietly(path, why);
}

private_file_writer::private_file_writer(std::string path, int mode) : path_(std::move(path)) {
  check_final_name(path_);
  // mkostemp makes the name exclusively (O_EXCL: never through a link) with
  // mode 0600.
  std::vector<char> work(path_.begin(), path_.end());
  for (char c : std::string(".tmp.XXXXXX")) work.push_back(c);
  work.push_back('\0');
  // The work file lies in the same directory, so the later rename stays within one file system.
  // mkostemp replaces the X's in the buffer, which must be writable and end with a NUL.
  fd_ = ::mkostemp(work.data(), O_CLOEXEC);
  if (fd_ < 0) refuse_quietly(path_, std::string("no file can be made beside it: ") + std::strerror(errno));
  tmp_ = work.data();
  if (mode != 0600 && ::fchmod(fd_, static_cast<mode_t>(mode)) != 0) {
    const int err = errno;
    // The destructor does not run when a constructor throws, so the work file is removed here.
    // errno is saved first because the cleanup may change it.
    abandon();
    refuse_quietly(path_, std::strerror(err));
  }
}

private_file_writer::~private_file_writer() { abandon(); }

void private_file_writer::write(std::string_view text) {
  if (fd_ < 0) refuse_quietly(path_, "the file is not open");
  if (!write_all(fd_, text)) {
    const int err = errno;
    abandon();
    refuse_quietly(path_, std::string("the write failed: ") + std::strerror(err));
  }
}

void private_file_writer::commit() {
  if (fd_ < 0) refuse_quietly(path_, "the file is not open");
  const int fd = fd_;
  // Forgotten before close, so that abandon cannot close the same number again after a failure.
  fd_ = -1;
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmp_.c_str());
    tmp_.clear();
    refuse_quietly(path_, std::string("the write failed: ") + std::strerror(err));
  }
  // What came to the final name meanwhile is refused as well; a rename
  // replaces a name, never writes through it.
  if (const std::string why = refusal_at(path_); !why.empty()) {
    ::unlink(tmp_.c_str());
    tmp_.clear();
    refuse_quietly(path_, why);
  }
  if (std::rename(tmp_.c_str(), path_.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp_.c_str());
    tmp_.clear();
    refuse_quietly(path_, std::strerror(err));
  }
  // With the name cleared, the destructor has nothing left to remove.
  tmp_.clear();
}

void private_file_writer::abandon() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!tmp_.empty()) ::unlink(tmp_.c_str());
  tmp_.clear();
}

void replace_private_file(const std::string& path, std::string_view content, int mode) {
  const interface_os::file_size_signal_ignored past_the_limit_a_write_fails;
  private_file_writer w(path, mode);
  w.write(content);
  w.commit();
}

int open_private_append(const std::string& path, int mode) {
  // The file may vanish or appear between the two opens, so the pair is tried up to eight times.
  for (int tries = 0; tries < 8; ++tries) {
    // O_NONBLOCK: a named pipe without a reader fails at once (ENXIO), one
    // with a reader is opened and then refused; a regular file ignores it.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      struct stat st{};
      // Checks the opened descriptor, not the name, which may have changed since.
      if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        refuse_quietly(path, S_ISFIFO(st.st_mode) ? "a named pipe is there" : "something other than a file is there");
      }
      const int flags = ::fcntl(fd, F_GETFL);
      // O_NONBLOCK served only the open and is taken off before the caller writes.
      if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
      return fd;
    }
    if (errno == ELOOP || errno == ENXIO || errno == EISDIR) {
      const std::string why = refusal_at(path);
      refuse_quietly(path, why.empty() ? std::string("something other than a file is there") : why);
    }
    if (errno != ENOENT) refuse_quietly(path, std::strerror(errno));
    fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                static_cast<mode_t>(mode));
    if (fd >= 0) return fd;
    if (errno != EEXIST) refuse_quietly(path, std::strerror(errno));
    // Made by another meanwhile: opened as an existing file.
  }
  refuse_quietly(path, "another process keeps changing it");
}

} // namespace services_fichiers
