// Framing of one message on a descriptor (see vt_frame.hpp).

#include "LIGHT_TOOLS/COMMON/vt_env/vt_frame.hpp"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <csignal>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Waits until fd has data (or an end), for the rest of a message that has
// begun to arrive on a non-blocking descriptor.
bool wait_readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  for (;;) {
    int r = ::poll(&p, 1, -1);
    if (r > 0) return true;
    if (r < 0 && errno != EINTR) return false;
  }
}

}  // namespace

ssize_t VTlectDesc(int fd, char* buffer, std::size_t n) {
  std::size_t got = 0;
  while (got < n) {
    ssize_t r = ::read(fd, buffer + got, n - got);
    if (r > 0) {
      got += static_cast<std::size_t>(r);
      continue;
    }
    if (r == 0) return -1;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (got == 0) return 0;
      if (!wait_readable(fd)) return -1;
      continue;
    }
    return -1;
  }
  return static_cast<ssize_t>(n);
}

// A write to a pipe or socket whose reader has gone fails with EPIPE; the
// SIGPIPE it raises is blocked for the call and taken off before the mask is
// restored, so it never ends the process.
ssize_t VTecritDesc(int fd, std::size_t n, const char* buffer) {
  sigset_t pipe_signal, old;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &old);
  ssize_t r;
  do r = ::send(fd, buffer, n, MSG_NOSIGNAL);
  while (r < 0 && errno == EINTR);
  if (r < 0 && errno == ENOTSOCK) {
    do r = ::write(fd, buffer, n);
    while (r < 0 && errno == EINTR);
  }
  if (r < 0 && errno == EPIPE) {
    int err = errno;
    timespec zero{0, 0};
    while (sigtimedwait(&pipe_signal, nullptr, &zero) == SIGPIPE) {
    }
    errno = err;
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return r;
}

void VTlectBloq(int fd) {
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

void VTlectNonBloq(int fd) {
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

ssize_t VT_Write_Sync(int fd, const char* text) {
  std::size_t n = std::strlen(text);
  if (n == 0) return 0;
  if (n > UINT32_MAX) return -1;
  unsigned char head[4] = {static_cast<unsigned char>(n >> 24), static_cast<unsigned char>(n >> 16),
                           static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n)};
  if (VTecritDesc(fd, 4, reinterpret_cast<const char*>(head)) != 4) return -1;
  return VTecritDesc(fd, n, text);
}

int VT_Read_Sync_Checked(int fd, char* buffer, bool* refused) {
  if (refused) *refused = false;
  unsigned char head[4];
  ssize_t r = VTlectDesc(fd, reinterpret_cast<char*>(head), 4);
  if (r < 1) return static_cast<int>(r);
  std::size_t n = (std::size_t(head[0]) << 24) | (std::size_t(head[1]) << 16) |
                  (std::size_t(head[2]) << 8) | std::size_t(head[3]);
  if (n == 0) return -2;
  if (n > kVt_MaxMessageLength) {
    if (refused) *refused = true;
    return -1;
  }
  // The header has come: the text follows, however long it takes.
  do r = VTlectDesc(fd, buffer, n);
  while (r == 0 && wait_readable(fd));
  return static_cast<int>(r);
}

int VT_Read_Sync(int fd, char* buffer) { return VT_Read_Sync_Checked(fd, buffer, nullptr); }

int VT_Read_Async(int fd, char* buffer) {
  VTlectNonBloq(fd);
  int r = VT_Read_Sync(fd, buffer);
  VTlectBloq(fd);
  return r;
}

void VTcloseLiaison(int fd) {
  if (fd < 0) return;
  unsigned char marker[4] = {0, 0, 0, 0};
  VTecritDesc(fd, 4, reinterpret_cast<const char*>(marker));
  VTlectNonBloq(fd);
  char buffer[kVt_MaxMessageLength + 1];
  while (VT_Read_Sync(fd, buffer) > 0) {
  }
  ::close(fd);
}

void VTacceptCloseLiaison(int fd) {
  if (fd >= 0) ::close(fd);
}
