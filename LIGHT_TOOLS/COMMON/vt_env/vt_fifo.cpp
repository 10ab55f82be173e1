// Named pipes and the pipe roles of a channel.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "LIGHT_TOOLS/COMMON/vt_env/vt_channel.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_env.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_channel_internal.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_frame.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_launch.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_trace.hpp"

// Sets up and closes links made of two named pipes, one per direction, for four roles: a provider
// creates the pipes and a consumer joins them. The server provider announces its pipe names in a
// gate file, which the client consumer reads; the client provider instead passes them as arguments
// to the program it starts. Opening a pipe end blocks until the other side opens it, so providers
// open input first and consumers output first. Failures leave a code in g_vtErrno and, through
// these trace helpers, a text when error tracing is on.
void channel_trace(const std::string& text) {
  if (g_vtChannelTrace & kVt_ChannelTraceError) VtTrace(text.c_str());
}

// The two traces of a failed pipe call: where, then what the error means.
void channel_trace_failure(const char* where, const char* path, int err, FifoCall call) {
  // Callers set g_vtErrno before coming here, because an error without a known meaning replaces
  // their code with kVt_InternalErr: EROFS on an open, for example, turns kVt_OpenError into it.
  channel_trace(std::string(where) + ":error on path = '" + path + "' -> ");
  const char* meaning = fifo_error_meaning(call, err);
  if (meaning != nullptr) {
    channel_trace(meaning);
  } else {
    g_vtErrno = kVt_InternalErr;
    channel_trace(std::string(call == FifoCall::Open ? "" : "VT creeFIFO:") + "unknown errno = " +
                  std::to_string(err));
  }
}

std::string channel_host_name() {
  char host[256] = {0};
  // The last byte is held back so that a truncated name still ends in zero.
  if (gethostname(host, sizeof host - 1) != 0) std::snprintf(host, sizeof host, "localhost");
  return host;
}

bool channel_read_gate_host(FILE* gate, std::string& host) {
  host.clear();
  // c is an int so that EOF stays distinct from a 0xFF byte.
  int c;
  while ((c = std::fgetc(gate)) != EOF && c != '\n') host += static_cast<char>(c);
  // An empty first line still counts as read; only a file with no bytes left gives false.
  return c != EOF || !host.empty();
}

// The gate file of a pipe server: written under a temporary name, mode 0600,
// then renamed, so a consumer never reads half of it.
bool channel_write_gate_file(const char* gate, const std::string& content) {
  std::string tmp = std::string(gate) + ".tmp." + std::to_string(getpid());
  // O_EXCL with O_NOFOLLOW makes the open fail if anything, even a symbolic link, already has the
  // temporary name.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  bool ok = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
  // close comes first in the expression so that it runs even after a failed write.
  ok = (::close(fd) == 0) && ok;
  if (ok && std::rename(tmp.c_str(), gate) == 0) return true;
  // unlink may change errno, which the caller reads to explain the failure.
  int err = errno;
  ::unlink(tmp.c_str());
  errno = err;
  return false;
}

namespace {

// The end of a pipe pair: end marker out, pending input read off, input
// closed, then output.
void close_pair(int* fdIn, int* fdOut) {
  if (fdOut && *fdOut >= 0) {
    unsigned char marker[4] = {0, 0, 0, 0};
    VTecritDesc(*fdOut, 4, reinterpret_cast<const char*>(marker));
  }
  if (fdIn && *fdIn >= 0) {
    // Without this the drain below would wait for a peer that is still connected but silent; now
    // it stops at no data, end marker, end of file or error.
    VTlectNonBloq(*fdIn);
    char buffer[kVt_MaxMessageLength + 1];
    while (VT_Read_Sync(*fdIn, buffer) > 0) {
    }
    ::close(*fdIn);
    *fdIn = -1;
  }
  if (fdOut && *fdOut >= 0) {
    ::close(*fdOut);
    *fdOut = -1;
  }
}

// Provider order, the mirror of open_write_then_read: this input is the pipe the consumer opens
// first as its output. The same order on both sides would leave each blocked in its first open.
bool open_read_then_write(const char* in, const char* out, int* fdIn, int* fdOut) {
  *fdIn = VTouvrirFIFO(in, 1);
  if (*fdIn < 0) return false;
  *fdOut = VTouvrirFIFO(out, 0);
  // The first end is closed again, so a failure never leaves the caller half a pair.
  if (*fdOut < 0) {
    ::close(*fdIn);
    *fdIn = -1;
    return false;
  }
  return true;
}

bool open_write_then_read(const char* in, const char* out, int* fdIn, int* fdOut) {
  *fdOut = VTouvrirFIFO(out, 0);
  if (*fdOut < 0) return false;
  *fdIn = VTouvrirFIFO(in, 1);
  if (*fdIn < 0) {
    ::close(*fdOut);
    *fdOut = -1;
    return false;
  }
  return true;
}

}  // namespace

int VTcreeFIFO(const char* path) {
  if (::mkfifo(path, 0600) == 0) return 0;
  int err = errno;
  g_vtErrno = kVt_OpenError;
  channel_trace_failure("VT creeFIFO", path, err, FifoCall::Create);
  return -1;
}

int VTouvrirFIFO(const char* path, int direction) {
  int fd;
  // O_CLOEXEC keeps programs started later from inheriting the end, which would delay the peer's
  // end of file. An open interrupted by a signal is retried.
  do fd = ::open(path, (direction == 1 ? O_RDONLY : O_WRONLY) | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd >= 0) return fd;
  int err = errno;
  g_vtErrno = kVt_OpenError;
  channel_trace_failure("VT ouvrirFIFO", path, err, FifoCall::Open);
  return -1;
}

int OpenFifoConnexionForServerProvider(const char* in, const char* out, const char* gate,
                                       int* fdIn, int* fdOut) {
  // Both pipes must exist before the gate appears, since a consumer may open them at once. mkfifo
  // fails on an existing name, so leftover pipes make this return -1.
  if (VTcreeFIFO(in) != 0 || VTcreeFIFO(out) != 0) return -1;
  if (!channel_write_gate_file(gate, channel_host_name() + "\n" + out + "\n" + in + "\n")) {
    int err = errno;
    g_vtErrno = kVt_AccessError;
    channel_trace_failure("Open FifoConnexionForServerProvider", gate, err, FifoCall::Gate);
    return -1;
  }
  return open_read_then_write(in, out, fdIn, fdOut) ? 0 : -1;
}

int OpenFifoConnexionForServerConsumer(const char* in, const char* out, int* fdIn, int* fdOut) {
  return open_write_then_read(in, out, fdIn, fdOut) ? 0 : -1;
}

int OpenFifoConnexionForClientProvider(const char* in, const char* out, const char* program,
                                       int* fdIn, int* fdOut) {
  if (VTcreeFIFO(in) != 0 || VTcreeFIFO(out) != 0) return -1;
  // The names go over swapped: this side's output is the started program's input. The command runs
  // in the background, so the call returns in time for the opens below.
  if (VTExecutionAsynchroneBySystem(program, "-s", out, in, nullptr) != 0) {
    // The launcher clears g_vtErrno on entry and can return a nonzero shell status without setting
    // a code.
    if (g_vtErrno == kVt_NoErr) g_vtErrno = kVt_ExecvError;
    return -1;
  }
  return open_read_then_write(in, out, fdIn, fdOut) ? 0 : -1;
}

// in and out receive the names and must each hold 4096 characters, 4095 plus the terminating zero.
int OpenFifoConnexionForClientConsumer(const char* gate, char* in, char* out, int* fdIn,
                                       int* fdOut) {
  if (::access(gate, R_OK) != 0) {
    int err = errno;
    g_vtErrno = kVt_AccessError;
    channel_trace_failure("Open FifoConnexionForClientConsumer", gate, err, FifoCall::Gate);
    return -1;
  }
  FILE* f = std::fopen(gate, "r");
  if (f == nullptr) {
    g_vtErrno = kVt_AccessError;
    return -1;
  }
  std::string host;
  bool ok = channel_read_gate_host(f, host);
  // The provider's output is this side's input.
  ok = ok && std::fscanf(f, "%4095s %4095s", in, out) == 2;
  std::fclose(f);
  if (!ok) {
    g_vtErrno = kVt_AccessError;
    channel_trace(std::string("Open FifoConnexionForClientConsumer:bad gate file '") + gate + "'");
    return -1;
  }
  return open_write_then_read(in, out, fdIn, fdOut) ? 0 : -1;
}

int CloseFifoConnexionForServerProvider(const char* gate, int* fdIn, int* fdOut) {
  close_pair(fdIn, fdOut);
  // A null gate means there is no file to remove and counts as success.
  return (gate == nullptr || ::unlink(gate) == 0) ? 0 : -1;
}

int CloseFifoConnexionForServerConsumer(int* fdIn, int* fdOut) {
  close_pair(fdIn, fdOut);
  return 0;
}

int CloseFifoConnexionForClientProvider(const char* in, const char* out, int* fdIn, int* fdOut) {
  close_pair(fdIn, fdOut);
  int r = 0;
  // Both removals are tried even if the first fails; either failure gives -1.
  if (in && ::unlink(in) != 0) r = -1;
  if (out && ::unlink(out) != 0) r = -1;
  return r;
}

int CloseFifoConnexionForClientConsumer(int* fdIn, int* fdOut) {
  close_pair(fdIn, fdOut);
  return 0;
}
