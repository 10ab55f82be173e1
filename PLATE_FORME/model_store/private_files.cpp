#include "PLATE_FORME/model_store/private_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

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

} // namespace

void free_private_name(const file_link& f) {
  const std::string path = get_path(f);
  struct stat st{};
  if (::lstat(path.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) refuse(path, "a link is there");
    if (!S_ISREG(st.st_mode)) refuse(path, "something other than a file is there");
    if (st.st_uid != ::geteuid()) refuse(path, "a file of another user is there");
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
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) refuse(path, errno == EEXIST ? std::string("another process made it meanwhile") : std::strerror(errno));
  return fd;
}

void write_private_file(const file_link& f, std::string_view content, int mode) {
  const interface_os::file_size_signal_ignored past_the_limit_a_write_fails;
  const int fd = create_private_file(f, mode);
  const std::string path = get_path(f);
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    ::unlink(path.c_str());
    refuse(path, "the write failed", "Cannot write ");
  }
}

} // namespace services_fichiers
