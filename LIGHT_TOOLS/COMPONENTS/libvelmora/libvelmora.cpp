// Both ends of the velmora peer channel.

#include "LIGHT_TOOLS/COMPONENTS/libvelmora/libvelmora.hpp"

#include <string>
#include <sys/stat.h>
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
  g_clientIn = VTouvrirFIFO(kFifoIn, 1);
  if (g_clientIn < 0) return -1;
  g_clientOut = VTouvrirFIFO(kFifoOut, 0);
  if (g_clientOut < 0) return -1;
  return 0;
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

int VELMORA_Pid() { return g_pid; }
