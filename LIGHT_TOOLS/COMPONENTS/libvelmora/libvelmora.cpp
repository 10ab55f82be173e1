// Both ends of the velmora peer channel.

#include "LIGHT_TOOLS/COMPONENTS/libvelmora/libvelmora.hpp"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"

namespace {

// Checker side.
int g_serverIn = -1;
int g_serverOut = -1;

// Peer side.
int g_clientIn = -1;
int g_clientOut = -1;
int g_pid = -1;
const char kFifoIn[] = "velmora_fifo_in";    // the checker writes, the peer reads
const char kFifoOut[] = "velmora_fifo_out";  // the peer writes, the checker reads
int g_status = -1;  // the checker's exit code once it has been reaped

// True once the checker has ended (its exit code is then kept).
bool checker_ended() {
  if (g_pid <= 0 || g_status >= 0) return g_status >= 0;
  int status = 0;
  if (::waitpid(g_pid, &status, WNOHANG) != g_pid) return false;
  g_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

void blocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK); }

// Opens both pipes without ever waiting on a checker that is gone: the
// reading end opens at once; the writing end opens as soon as the checker
// holds its reading end, and the wait stops when the checker ends first.
bool open_pipes() {
  g_clientIn = ::open(kFifoIn, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (g_clientIn < 0) return false;
  for (;;) {
    g_clientOut = ::open(kFifoOut, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (g_clientOut >= 0) break;
    if (errno != ENXIO && errno != EINTR) break;
    if (checker_ended()) break;
    struct timespec pause = {0, 10 * 1000 * 1000};
    ::nanosleep(&pause, nullptr);
  }
  if (g_clientOut < 0) {
    ::close(g_clientIn);
    g_clientIn = -1;
    return false;
  }
  blocking(g_clientIn);
  blocking(g_clientOut);
  return true;
}


}  // namespace

int Init_Comm(int argc, char** argv) {
  if (argc < 3 || argv[1] == nullptr || argv[2] == nullptr) return -1;
  return OpenFifoConnexionForServerConsumer(argv[1], argv[2], &g_serverIn, &g_serverOut) == 0 ? 0
                                                                                             : -1;
}

int GetMessage(char* buffer) {
  if (g_serverIn < 0) return -1;
  int n = VT_Read_Sync(g_serverIn, buffer);
  if (n < 0) n = 0;
  buffer[n] = '\0';
  return 0;
}

int SendMessage(const char* text) {
  if (g_serverOut < 0) return -1;
  VT_Write_Sync(g_serverOut, text);
  return 0;
}

int VELMORA_Init() {
  if (VTcreeFIFO(kFifoIn) != 0) return -1;
  if (VTcreeFIFO(kFifoOut) != 0) {
    ::unlink(kFifoIn);
    return -1;
  }
  char tools[4096];
  VtEnvGetToolPath(tools);
  std::string program = std::string(tools) + "velmora";
  g_pid = VTExecutionAsynchroneByForkExec(program.c_str(), "-end_env_p", kFifoOut, kFifoIn, "-d",
                                          "-i", "VT_MNGR/.model", "-o", "VT_MNGR/.dec_model",
                                          nullptr);
  if (g_pid < 0) return -1;
  return open_pipes() ? 0 : -1;
}

int VELMORA_Envoyer(const char* text) {
  if (g_clientOut < 0) return -1;
  VT_Write_Sync(g_clientOut, text);
  return 0;
}

int VELMORA_Recevoir(char* buffer) {
  buffer[0] = '\0';
  if (g_clientIn < 0) return -1;
  int n = VT_Read_Sync(g_clientIn, buffer);
  if (n <= 0) {
    buffer[0] = '\0';
    return -1;
  }
  buffer[n] = '\0';
  return 0;
}

int VELMORA_Fin() { return VELMORA_Envoyer("En()"); }

int Close_Comm() {
  CloseFifoConnexionForClientProvider(kFifoIn, kFifoOut, &g_clientIn, &g_clientOut);
  return 0;
}

int VELMORA_Attendre() {
  if (g_pid <= 0) return -1;
  if (g_status >= 0) return g_status;
  int status = 0;
  if (::waitpid(g_pid, &status, 0) != g_pid) return -1;
  g_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return g_status;
}
