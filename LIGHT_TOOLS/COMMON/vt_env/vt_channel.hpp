#pragma once
// Channels: a pair of named pipes or one TCP socket, opened in one of four
// roles, and the read or write requests made on them.
//
// Roles (provider: creates the pipes or the listening socket; consumer: joins):
//   server provider  pipes: create both, write the gate file (host, the pipe
//                    it writes, the pipe it reads), open input then output;
//                    socket: listen once per process, gate file (host, port),
//                    accept one connection a call
//   server consumer  pipes: open output then input; socket: connect to sin_port
//   client provider  pipes: create both, start the program with
//                    "-s <out> <in>", open input then output;
//                    socket: listen, start the program with "-s <port>", accept
//   client consumer  the gate file names the pipes (or port): open the pipe it
//                    writes first, then the one it reads; socket: connect
// Every pipe open blocks until the other side opens the same pipe, so the
// pairs above meet whichever side starts first.

#include <cstdint>

enum VtChannelType { kVt_ChannelUnknown = 1, kVt_ChannelFIFO = 2, kVt_ChannelSocket = 3 };
enum VtChannelUsage {
  kVt_ChannelUsageUnknown = 1,
  kVt_ServerProvider = 2,
  kVt_ServerConsumer = 3,
  kVt_ClientProvider = 4,
  kVt_ClientConsumer = 5,
};
enum VtChannelDir { kVt_ChannelDirNotSpecified = 1, kVt_Read = 2, kVt_Write = 3 };
enum VtIOSynch { kVt_IOSyncNotSpecified = 0, kVt_Sync = 1, kVt_Async = 2 };
enum VtChannelState {
  kVt_ChannelStateNotSpecified = 1,
  kVt_ChannelIOCharsAvailable = 2,
  kVt_ChannelEmpty = 3,
  kVt_ChannelBroken = 4,
};

// Channel trace level bits.
enum : int { kVt_ChannelTraceError = 1, kVt_ChannelTraceCalls = 2 };

struct VtChannelFIFOParam {
  char* pChannelIn;     // the pipe this side reads
  char* pChannelOut;    // the pipe this side writes
  char* pGateFileName;  // server provider only
  int32_t fdIn;
  int32_t fdOut;
};

struct VtChannelSocketParam {
  char* pGateFileName;
  uint16_t sin_port;  // server consumer
  int32_t sockfdInOut;
};

struct VtChannelParam {
  VtChannelType vtChannelType;
  VtChannelFIFOParam fifo;
  VtChannelSocketParam socket;
};

struct VtChannel {
  VtChannelParam* pVtChannelParam;  // not owned
  VtChannelUsage vtChannelUsage;
};

// One read or write request, reused for every message. A field holding all
// ones means "not set".
struct VtChannelIOParams {
  VtChannel* pVtChannel;
  char* bufferPtr;  // the read or the write buffer
  uint64_t length;
  VtChannelDir vtChannelDir;
  VtIOSynch vtIOSynch;
  int64_t ioResult;
  uint64_t actualLength;
  VtChannelState vtChannelState;
};

inline VtChannel* const kVt_UnsetChannel = reinterpret_cast<VtChannel*>(~uintptr_t(0));
inline char* const kVt_UnsetBuffer = reinterpret_cast<char*>(~uintptr_t(0));
constexpr uint64_t kVt_UnsetLength = ~uint64_t(0);

extern int g_vtChannelTrace;

void VtChannelInit();
void VtSetChannelTrace(int level);

void VtInitChannelParam(VtChannelParam* param, VtChannelType type);
// Opens in the role given by usage; path is the gate file or the program.
// None (and VtErrno) when the role's open fails.
VtChannel* VtOpenChannel(VtChannelParam* param, VtChannelUsage usage, const char* path);
void VtCloseChannel(VtChannel* channel);

VtChannelIOParams* VtNewChannelIOParams();
void VtSetChannelDefaultIOParams(VtChannelIOParams* request);
// Stores the given values; -1 (or kVt_ChannelDirNotSpecified) keeps a field.
// The write buffer wins when both are given.
void VtSetChannelIOParams(VtChannelIOParams* pVtChannelIOParam, VtChannel* pVtChannel,
                          VtChannelDir vtChannelDir, VtIOSynch vtIOSynch, char* rBufferPtr,
                          char* wBufferPtr, int64_t length);

void VtWriteInChannel(VtChannelIOParams* request, VtIOSynch sync);
void VtReadInChannel(VtChannelIOParams* request, VtIOSynch sync);

// Waits once until one of the requests can proceed; the outcome is in
// VtErrno and in each request's state. tv_nsec counts microseconds; (0, -1)
// waits without limit, (0, 0) only polls.
int VtLWaitForChannelMessages(VtChannelIOParams* const* requests, int count, long tv_sec,
                              long tv_nsec);

// The same on a generic list of requests (vt_list.hpp).
struct _ListHeader;
void VtWaitForChannelMessages(_ListHeader* channelIOParamList, long tv_sec, long tv_nsec);

// Pipe roles as plain calls: 0 on success, -1 otherwise.
int OpenFifoConnexionForServerProvider(const char* in, const char* out, const char* gate,
                                       int* fdIn, int* fdOut);
int OpenFifoConnexionForServerConsumer(const char* in, const char* out, int* fdIn, int* fdOut);
int OpenFifoConnexionForClientProvider(const char* in, const char* out, const char* program,
                                       int* fdIn, int* fdOut);
// The gate file names the pipes; their names are copied into in and out
// (4096 characters each).
int OpenFifoConnexionForClientConsumer(const char* gate, char* in, char* out, int* fdIn,
                                       int* fdOut);
int CloseFifoConnexionForServerProvider(const char* gate, int* fdIn, int* fdOut);
int CloseFifoConnexionForServerConsumer(int* fdIn, int* fdOut);
int CloseFifoConnexionForClientProvider(const char* in, const char* out, int* fdIn, int* fdOut);
int CloseFifoConnexionForClientConsumer(int* fdIn, int* fdOut);

// Named pipes: created with mode 0600; opened for reading (1) or writing (0),
// blocking. -1 and traces on failure (VtErrno -10, -4).
int VTcreeFIFO(const char* path);
int VTouvrirFIFO(const char* path, int direction);
