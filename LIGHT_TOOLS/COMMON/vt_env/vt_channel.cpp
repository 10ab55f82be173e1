// Channel records, the role dispatch of open and close, and one read or
// write request. Pipe roles: vt_fifo.cpp; sockets: vt_socket.cpp.

#include "LIGHT_TOOLS/COMMON/vt_env/vt_channel.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vt_env/vt_channel_internal.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_env.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_frame.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_launch.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_socket.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_trace.hpp"

int g_vtChannelTrace = kVt_ChannelTraceError;

namespace {

const char* usage_name(VtChannelUsage usage) {
  switch (usage) {
    case kVt_ServerProvider: return "kVt_ServerProvider";
    case kVt_ServerConsumer: return "kVt_ServerConsumer";
    case kVt_ClientProvider: return "kVt_ClientProvider";
    case kVt_ClientConsumer: return "kVt_ClientConsumer";
    default: return "kVt_ChannelUsageUnknown";
  }
}

void call_trace(const char* operation) {
  if (g_vtChannelTrace & kVt_ChannelTraceCalls) VtTrace(operation);
}

int open_fifo(VtChannelParam* param, VtChannelUsage usage, const char* path) {
  VtChannelFIFOParam& f = param->fifo;
  switch (usage) {
    case kVt_ServerProvider:
      if (f.pChannelIn == nullptr || f.pChannelOut == nullptr || path == nullptr) return -1;
      if (OpenFifoConnexionForServerProvider(f.pChannelIn, f.pChannelOut, path, &f.fdIn,
                                             &f.fdOut) != 0)
        return -1;
      std::free(f.pGateFileName);
      f.pGateFileName = strdup(path);
      return 0;
    case kVt_ServerConsumer:
      if (f.pChannelIn == nullptr || f.pChannelOut == nullptr) return -1;
      return OpenFifoConnexionForServerConsumer(f.pChannelIn, f.pChannelOut, &f.fdIn, &f.fdOut);
    case kVt_ClientProvider:
      if (f.pChannelIn == nullptr || f.pChannelOut == nullptr || path == nullptr) return -1;
      return OpenFifoConnexionForClientProvider(f.pChannelIn, f.pChannelOut, path, &f.fdIn,
                                                &f.fdOut);
    case kVt_ClientConsumer: {
      if (path == nullptr) return -1;
      std::vector<char> in(4096), out(4096);
      int r = OpenFifoConnexionForClientConsumer(path, in.data(), out.data(), &f.fdIn, &f.fdOut);
      if (r == 0) {
        std::free(f.pChannelIn);
        std::free(f.pChannelOut);
        f.pChannelIn = strdup(in.data());
        f.pChannelOut = strdup(out.data());
      }
      return r;
    }
    default: return -1;
  }
}

// The process's listening socket of the server-provider role.
int g_serverSocket = -1;

// Host and port of a socket gate file.
bool read_socket_gate(const char* path, std::string& host, uint16_t& port) {
  if (::access(path, R_OK) != 0) {
    int err = errno;
    g_vtErrno = kVt_AccessError;
    channel_trace_failure("Open SocketConnexionForClientConsumer", path, err, FifoCall::Gate);
    return false;
  }
  FILE* f = std::fopen(path, "r");
  if (f == nullptr) return false;
  unsigned p = 0;
  bool ok = channel_read_gate_host(f, host) && std::fscanf(f, "%u", &p) == 1 && p > 0 &&
            p < 65536;
  std::fclose(f);
  if (!ok) return false;
  port = static_cast<uint16_t>(p);
  return true;
}

int open_socket(VtChannelParam* param, VtChannelUsage usage, const char* path) {
  VtChannelSocketParam& s = param->socket;
  switch (usage) {
    case kVt_ServerProvider: {
      if (path == nullptr) return -1;
      if (g_serverSocket < 0) {
        uint16_t port = 0;
        g_serverSocket = VTcreeSocket(&port);
        if (g_serverSocket < 0) return -1;
        if (!channel_write_gate_file(path, channel_host_name() + "\n" + std::to_string(port) +
                                               "\n")) {
          VTimpression("gate file not written");
          ::close(g_serverSocket);
          g_serverSocket = -1;
          return -1;
        }
      }
      std::free(s.pGateFileName);
      s.pGateFileName = strdup(path);
      s.sockfdInOut = VTaccept(g_serverSocket);
      return s.sockfdInOut < 0 ? -1 : 0;
    }
    case kVt_ServerConsumer:
      s.sockfdInOut = VTinitConnexion(channel_host_name().c_str(), s.sin_port);
      return s.sockfdInOut < 0 ? -1 : 0;
    case kVt_ClientProvider: {
      if (path == nullptr) return -1;
      uint16_t port = 0;
      int listener = VTcreeSocket(&port);
      if (listener < 0) return -1;
      std::string p = std::to_string(port);
      if (VTExecutionAsynchroneByForkExec(path, "-s", p.c_str(), nullptr) < 0) {
        ::close(listener);
        return -1;
      }
      s.sockfdInOut = VTaccept(listener);
      ::close(listener);
      return s.sockfdInOut < 0 ? -1 : 0;
    }
    case kVt_ClientConsumer: {
      std::string host;
      uint16_t port = 0;
      if (path == nullptr || !read_socket_gate(path, host, port)) return -1;
      s.sockfdInOut = VTinitConnexion(host.c_str(), port);
      return s.sockfdInOut < 0 ? -1 : 0;
    }
    default: return -1;
  }
}

int close_fifo(VtChannel* channel) {
  VtChannelFIFOParam& f = channel->pVtChannelParam->fifo;
  switch (channel->vtChannelUsage) {
    case kVt_ServerProvider:
      return CloseFifoConnexionForServerProvider(f.pGateFileName, &f.fdIn, &f.fdOut);
    case kVt_ServerConsumer: return CloseFifoConnexionForServerConsumer(&f.fdIn, &f.fdOut);
    case kVt_ClientProvider:
      return CloseFifoConnexionForClientProvider(f.pChannelIn, f.pChannelOut, &f.fdIn, &f.fdOut);
    case kVt_ClientConsumer: return CloseFifoConnexionForClientConsumer(&f.fdIn, &f.fdOut);
    default: return -2;
  }
}

int close_socket(VtChannel* channel) {
  VtChannelSocketParam& s = channel->pVtChannelParam->socket;
  if (channel->vtChannelUsage < kVt_ServerProvider || channel->vtChannelUsage > kVt_ClientConsumer)
    return -2;
  int r = 0;
  if (s.sockfdInOut >= 0) {
    VTcloseLiaison(s.sockfdInOut);
    s.sockfdInOut = -1;
  }
  if (channel->vtChannelUsage == kVt_ServerProvider && s.pGateFileName != nullptr &&
      ::unlink(s.pGateFileName) != 0)
    r = -1;
  return r;
}

int* input_fd(VtChannel* c) {
  VtChannelParam* p = c->pVtChannelParam;
  return p->vtChannelType == kVt_ChannelFIFO ? &p->fifo.fdIn : &p->socket.sockfdInOut;
}

int* output_fd(VtChannel* c) {
  VtChannelParam* p = c->pVtChannelParam;
  return p->vtChannelType == kVt_ChannelFIFO ? &p->fifo.fdOut : &p->socket.sockfdInOut;
}

bool usable(const VtChannelIOParams* r) {
  return r->pVtChannel != nullptr && r->pVtChannel != kVt_UnsetChannel &&
         r->pVtChannel->pVtChannelParam != nullptr;
}

}  // namespace

void VtChannelInit() { g_vtChannelTrace = kVt_ChannelTraceError; }
void VtSetChannelTrace(int level) { g_vtChannelTrace = level; }

void VtInitChannelParam(VtChannelParam* param, VtChannelType type) {
  g_vtErrno = kVt_NoErr;
  if (param == nullptr) {
    g_vtErrno = kVt_ParamErr;
    return;
  }
  if (type != kVt_ChannelFIFO && type != kVt_ChannelSocket) {
    channel_trace("### Vt InitChannelParam:unknown vtChannelType = " + std::to_string(type));
    g_vtErrno = kVt_ParamErr;
    return;
  }
  param->vtChannelType = type;
  if (type == kVt_ChannelFIFO) param->fifo = VtChannelFIFOParam{nullptr, nullptr, nullptr, -1, -1};
  else param->socket = VtChannelSocketParam{nullptr, 0, -1};
}

VtChannel* VtOpenChannel(VtChannelParam* param, VtChannelUsage usage, const char* path) {
  g_vtErrno = kVt_NoErr;
  call_trace("Vt OpenChannel");
  if (param == nullptr) {
    g_vtErrno = kVt_ParamErr;
    return nullptr;
  }
  if (usage < kVt_ServerProvider || usage > kVt_ClientConsumer) {
    channel_trace("Vt OpenChannel:unknown vtChannelUsage = " + std::to_string(usage));
    g_vtErrno = kVt_ParamErr;
    return nullptr;
  }
  if (param->vtChannelType != kVt_ChannelFIFO && param->vtChannelType != kVt_ChannelSocket) {
    channel_trace("Vt OpenChannel:unknown vtChannelType = " + std::to_string(param->vtChannelType));
    g_vtErrno = kVt_ParamErr;
    return nullptr;
  }
  VtChannel* channel = new (std::nothrow) VtChannel{param, usage};
  if (channel == nullptr) {
    g_vtErrno = kVt_MemFullErr;
    return nullptr;
  }
  if (param->vtChannelType == kVt_ChannelFIFO) {
    if (open_fifo(param, usage, path) != 0) {
      if (g_vtErrno == kVt_NoErr) g_vtErrno = kVt_ParamErr;
      channel_trace(usage == kVt_ServerProvider
                        ? std::string("OpenChannelFifo kVt_ServerProvider != 0")
                        : std::string("OpenChannelFifo ") + usage_name(usage) + " !=0");
    }
  } else if (open_socket(param, usage, path) != 0) {
    // A socket role that failed leaves no usable channel.
    if (g_vtErrno == kVt_NoErr) g_vtErrno = kVt_BrokenCom;
    channel_trace(std::string("OpenChannelSocket ") + usage_name(usage) + " !=0");
  }
  if (g_vtErrno != kVt_NoErr) {
    delete channel;
    return nullptr;
  }
  return channel;
}

void VtCloseChannel(VtChannel* channel) {
  g_vtErrno = kVt_NoErr;
  call_trace("Vt CloseChannel");
  if (channel == nullptr || channel->pVtChannelParam == nullptr) {
    g_vtErrno = kVt_ParamErr;
    return;
  }
  bool fifo = channel->pVtChannelParam->vtChannelType == kVt_ChannelFIFO;
  int r = fifo ? close_fifo(channel) : close_socket(channel);
  if (r == -2) {
    channel_trace(fifo ? "CloseChannelFIFO unknown vtChannelUsage"
                       : "CloseChannelSocket unknown vtChannelUsage");
    g_vtErrno = kVt_ParamErr;
    return;
  }
  if (r != 0) {
    if (fifo && channel->vtChannelUsage == kVt_ClientProvider)
      channel_trace("CloseChannelFIFO kVt_ClientProvider !0");
    else
      channel_trace(std::string(fifo ? "CloseChannelFIFO " : "CloseChannelSocket ") +
                    usage_name(channel->vtChannelUsage) + " !=0");
    g_vtErrno = kVt_InternalErr;
    return;
  }
  delete channel;
}

VtChannelIOParams* VtNewChannelIOParams() {
  g_vtErrno = kVt_NoErr;
  VtChannelIOParams* r = new (std::nothrow) VtChannelIOParams;
  if (r == nullptr) {
    g_vtErrno = kVt_MemFullErr;
    return nullptr;
  }
  VtSetChannelDefaultIOParams(r);
  return r;
}

void VtSetChannelDefaultIOParams(VtChannelIOParams* r) {
  if (r == nullptr) return;
  *r = VtChannelIOParams{kVt_UnsetChannel, kVt_UnsetBuffer,           kVt_UnsetLength, kVt_ChannelDirNotSpecified,
                         kVt_IOSyncNotSpecified, -1, 0, kVt_ChannelStateNotSpecified};
}

void VtSetChannelIOParams(VtChannelIOParams* pVtChannelIOParam, VtChannel* pVtChannel,
                          VtChannelDir vtChannelDir, VtIOSynch, char* rBufferPtr,
                          char* wBufferPtr, int64_t length) {
  g_vtErrno = kVt_NoErr;
  if (pVtChannelIOParam == nullptr || pVtChannel == nullptr ||
      (rBufferPtr == nullptr && wBufferPtr == nullptr)) {
    channel_trace("Vt SetChannelIOParams:pVtChannelIOParam, pVtChannel or buffer == NULL");
    g_vtErrno = kVt_ParamErr;
    return;
  }
  VtChannelIOParams& r = *pVtChannelIOParam;
  if (pVtChannel != kVt_UnsetChannel) r.pVtChannel = pVtChannel;
  if (vtChannelDir != kVt_ChannelDirNotSpecified) r.vtChannelDir = vtChannelDir;
  if (wBufferPtr != nullptr && wBufferPtr != kVt_UnsetBuffer) r.bufferPtr = wBufferPtr;
  else if (rBufferPtr != nullptr && rBufferPtr != kVt_UnsetBuffer) r.bufferPtr = rBufferPtr;
  if (length != -1) r.length = static_cast<uint64_t>(length);
}

void VtWriteInChannel(VtChannelIOParams* request, VtIOSynch sync) {
  if (request == nullptr) {
    channel_trace("Vt WriteInChannel:pVtChannelIOParam==NULL");
    g_vtErrno = kVt_ParamErr;
    return;
  }
  // A broken request stays silent and leaves VtErrno as it was.
  if (request->vtChannelState == kVt_ChannelBroken) return;
  g_vtErrno = kVt_NoErr;
  call_trace("Vt WriteInChannel");
  request->vtChannelDir = kVt_Write;
  request->vtIOSynch = sync;
  if (request->bufferPtr == kVt_UnsetBuffer || request->bufferPtr == nullptr) {
    channel_trace("Vt WriteInChannel: Write Channel Buffer Not Specified");
    g_vtErrno = kVt_ParamErr;
    return;
  }
  if (request->length == kVt_UnsetLength) {
    channel_trace("Vt WriteInChannel: Channel Message Length Not Specified");
    g_vtErrno = kVt_ParamErr;
    return;
  }
  if (!usable(request)) {
    g_vtErrno = kVt_ParamErr;
    return;
  }
  std::string text(request->bufferPtr, request->length);
  text.resize(std::strlen(text.c_str()));
  bool fifo = request->pVtChannel->pVtChannelParam->vtChannelType == kVt_ChannelFIFO;
  int* fd = output_fd(request->pVtChannel);
  ssize_t r = -1;
  if (*fd >= 0) {
    VTlectBloq(*fd);
    r = VT_Write_Sync(*fd, text.c_str());
  }
  request->ioResult = r;
  if (r < 0) {
    g_vtErrno = kVt_BrokenCom;
    request->vtChannelState = kVt_ChannelBroken;
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
    channel_trace(fifo ? "Vt WriteInChannel FIFO:  BROKEN COMMUNICATION"
                       : "Vt WriteInChannel Socket:  BROKEN COMMUNICATION");
    return;
  }
  request->actualLength = request->length;
}

void VtReadInChannel(VtChannelIOParams* request, VtIOSynch sync) {
  if (request == nullptr) {
    channel_trace("Vt ReadInChannel:pVtChannelIOParam==NULL");
    g_vtErrno = kVt_ParamErr;
    return;
  }
  if (request->vtChannelState == kVt_ChannelBroken) return;
  g_vtErrno = kVt_NoErr;
  call_trace("Vt ReadInChannel");
  request->vtChannelDir = kVt_Read;
  request->vtIOSynch = sync;
  if (request->bufferPtr == kVt_UnsetBuffer || request->bufferPtr == nullptr) {
    channel_trace("Vt ReadInChannel: Read Channel Buffer Not Specified");
    g_vtErrno = kVt_ParamErr;
    return;
  }
  if (!usable(request)) {
    g_vtErrno = kVt_ParamErr;
    return;
  }
  int* fd = input_fd(request->pVtChannel);
  int r = 0;
  bool refused = false;
  if (sync == kVt_Sync || sync == kVt_Async) {
    if (*fd < 0) {
      r = -1;
    } else if (sync == kVt_Sync) {
      VTlectBloq(*fd);
      r = VT_Read_Sync_Checked(*fd, request->bufferPtr, &refused);
    } else {
      VTlectNonBloq(*fd);
      r = VT_Read_Sync_Checked(*fd, request->bufferPtr, &refused);
    }
  }
  if (refused) {
    // The text of a refused length is never read: the input is closed, so
    // that later reads fail instead of taking text for a length.
    channel_trace("Vt ReadInChannel:message too long, input closed");
    ::close(*fd);
    *fd = -1;
  }
  request->ioResult = r;
  request->length = static_cast<uint64_t>(static_cast<int64_t>(r));
  request->actualLength = request->length;
}

int VtLWaitForChannelMessages(VtChannelIOParams* const* requests, int count, long tv_sec,
                              long tv_nsec) {
  g_vtErrno = kVt_NoErr;
  std::vector<pollfd> fds;
  std::vector<int> slot(static_cast<std::size_t>(count > 0 ? count : 0), -1);
  for (int i = 0; i < count; ++i) {
    VtChannelIOParams* r = requests[i];
    if (r == nullptr || r->vtChannelState == kVt_ChannelBroken || !usable(r)) continue;
    if (r->vtChannelDir == kVt_Read) {
      slot[static_cast<std::size_t>(i)] = static_cast<int>(fds.size());
      fds.push_back({*input_fd(r->pVtChannel), POLLIN, 0});
    } else if (r->vtChannelDir == kVt_Write) {
      slot[static_cast<std::size_t>(i)] = static_cast<int>(fds.size());
      fds.push_back({*output_fd(r->pVtChannel), POLLOUT, 0});
    }
  }
  timespec limit{};
  timespec* timeout = &limit;
  if (tv_sec != 0) {
    limit.tv_sec = tv_sec;
    limit.tv_nsec = tv_nsec * 1000;
  } else if (tv_nsec == -1) {
    timeout = nullptr;
  } else {
    limit.tv_sec = tv_nsec / 1000000;
    limit.tv_nsec = (tv_nsec % 1000000) * 1000;
  }
  int n = ::ppoll(fds.data(), fds.size(), timeout, nullptr);
  if (n == 0) {
    g_vtErrno = kVt_TimeOut;
    VtTrace("VtL WaitForChannelMessages:probleme de select: timeout atteint");
    return 0;
  }
  if (n < 0) {
    if (errno == EINTR) {
      g_vtErrno = kVt_SelectInterupt;
      VtTrace("VtL WaitForChannelMessages:passage ds select mais signal recu ");
    } else if (errno == ENOMEM) {
      g_vtErrno = kVt_MemFullErr;
    } else {
      g_vtErrno = kVt_InternalErr;
      VtTrace("VtL WaitForChannelMessages:probleme de select");
    }
    return -1;
  }
  for (int i = 0; i < count; ++i) {
    VtChannelIOParams* r = requests[i];
    if (r == nullptr || r->vtChannelState == kVt_ChannelBroken) continue;
    int k = slot[static_cast<std::size_t>(i)];
    bool ready = k >= 0 && fds[static_cast<std::size_t>(k)].revents != 0;
    r->vtChannelState = ready ? kVt_ChannelIOCharsAvailable : kVt_ChannelEmpty;
  }
  return n;
}
