// vtprobe: runs its arguments as actions on the lightweight tool interface
// and reports each outcome as a flushed standard-output line "= ...".
// In texts, "\n" is a line feed and "{C*N}" N times the character C.
// VtServiceMain returns 1, S after "return S", 3 after "= usage <word>".

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"

#ifdef VTPROBE_IDENTITY
const char* const kVt_KitName = "VTPROBE";
const char* const kVt_ToolName = "vtprobe";
const char* const kVt_ToolVersion = "1.0";
const char* const kVt_ToolCopyright = "test probe";
#endif

namespace {

void say(const std::string& line) {
  std::printf("= %s\n", line.c_str());
  std::fflush(stdout);
}

std::string num(long long v) { return std::to_string(v); }

// "\n" and "{C*N}" expanded.
std::string expand(const std::string& in) {
  std::string out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '\\' && i + 1 < in.size() && in[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else if (in[i] == '{' && i + 3 < in.size() && in[i + 2] == '*') {
      std::size_t close = in.find('}', i);
      if (close == std::string::npos) {
        out += in[i];
        continue;
      }
      out.append(std::stoul(in.substr(i + 3, close - i - 3)), in[i + 1]);
      i = close;
    } else {
      out += in[i];
    }
  }
  return out;
}

std::string or_dash(const char* s) { return s ? s : "-"; }

// The probe's one channel and its two requests.
struct ProbeChannel {
  VtChannelParam param{};
  VtChannel* channel = nullptr;
  VtChannelIOParams* in = nullptr;
  VtChannelIOParams* out = nullptr;
  char buffer[kVt_MaxMessageLength + 1];
};

class Probe {
 public:
  Probe(int argc, char** argv) : args_(argv + 1, argv + (argc > 0 ? argc : 1)) {}

  int run() {
    while (pos_ < args_.size()) {
      std::string action = args_[pos_++];
      int r = step(action);
      if (r != 0) return r;
    }
    return kVt_EndNoProblem;
  }

 private:
  std::vector<std::string> args_;
  std::size_t pos_ = 0;
  std::map<std::string, int> frames_;  // files kept open by readframe
  ProbeChannel ch_;
  std::vector<pid_t> children_;
  std::string usage_word_;

  bool take(std::string& v) {
    if (pos_ >= args_.size()) return false;
    v = args_[pos_++];
    return true;
  }

  int usage(const std::string& word) {
    say("usage " + word);
    return kVt_EndOnError;
  }

  void errno_line() { say("errno " + num(VtErrno())); }

  void report_read(const char* tag, int r, const char* buffer) {
    if (r > 0) say(std::string(tag) + " " + num(r) + ":" + std::string(buffer, static_cast<std::size_t>(r)));
    else say(std::string(tag) + " " + num(r));
  }

  int step(const std::string& a);
  int open_channel();
};

int Probe::step(const std::string& a) {
  std::string x, y;
  if (a == "env") {
    say(std::string("mode stdout=") + num(g_vtStdOut) + " standalone=" + num(g_vtStandalone) +
        " started=" + num(g_vtStartedByVantor) + " fifo=" + num(g_vtOnFifo) +
        " user=" + or_dash(g_vtUserName) + " lang=" + num(g_vtLanguage));
    say("dirs " + or_dash(g_vtOSDirectoryName) + "|" + or_dash(g_vtGlobalAdminData) + "|" +
        or_dash(g_vtMainWorkSpace) + "|" + or_dash(g_vtExecutables) + "|" + or_dash(g_vtTmpData) +
        "|" + or_dash(g_vtTools));
    say("formalism " + or_dash(g_vtFormalismName));
    std::string objects = "objects " + num(GetObjectsNbr());
    for (int i = 0; i < GetObjectsNbr(); ++i) {
      int32_t page = 0;
      VtObjectID number = 0;
      GetObjectInfo(i, &page, &number);
      objects += " " + num(page) + ":" + std::to_string(number);
    }
    say(objects);
  } else if (a == "paths") {
    char path[4096];
    VtEnvGetMainWorkSpacePath(path);
    say(std::string("main ") + path + " " + num(VtErrno()));
    VtEnvGetToolPath(path);
    say(std::string("tool ") + path + " " + num(VtErrno()));
  } else if (a == "msg") {
    if (!take(x)) return usage(a);
    char message[1024] = "";
    int rc = VtOldGetMessErreur(std::atoi(x.c_str()), message);
    say("msg " + num(rc) + " " + message);
  } else if (a == "send") {
    if (!take(x)) return usage(a);
    VtClSendChannelVexa(nullptr, expand(x).c_str());
    errno_line();
  } else if (a == "sendlen") {
    if (!take(x)) return usage(a);
    long n = std::atol(x.c_str());
    std::string text = "TR(" + std::string(static_cast<std::size_t>(n > 4 ? n - 4 : 0), 'x') + ")";
    VtClSendChannelVexa(nullptr, text.c_str());
    errno_line();
  } else if (a == "response") {
    if (!take(x)) return usage(a);
    VtClSendTextResponse(expand(x).c_str());
    errno_line();
  } else if (a == "multi") {
    if (!take(x) || !take(y)) return usage(a);
    VtClSendMultipleText(expand(x).c_str(), expand(y).c_str());
    errno_line();
  } else if (a == "file") {
    if (!take(x) || !take(y)) return usage(a);
    VtClSendFile(x.c_str(), y == "1" ? kVt_DeleteIt : kVt_DoNotDeleteIt);
    errno_line();
  } else if (a == "trace") {
    if (!take(x)) return usage(a);
    VtTrace(expand(x).c_str());
  } else if (a == "status") {
    if (!take(x)) return usage(a);
    VtSendWaitingMessage(expand(x).c_str());
  } else if (a == "recv") {
    char buffer[1024];
    int r = VtClRecoitVEXA(buffer);
    report_read("recv", r, buffer);
  } else if (a == "frame") {
    if (!take(x) || !take(y)) return usage(a);
    int fd = ::open(x.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return usage(x);
    say("write " + num(VT_Write_Sync(fd, expand(y).c_str())));
    ::close(fd);
  } else if (a == "readframe") {
    if (!take(x)) return usage(a);
    if (!frames_.count(x)) {
      int fd = ::open(x.c_str(), O_RDONLY);
      if (fd < 0) return usage(x);
      frames_[x] = fd;
    }
    char buffer[kVt_MaxMessageLength + 1];
    report_read("read", VT_Read_Sync(frames_[x], buffer), buffer);
  } else if (a == "nbread") {
    if (!take(x)) return usage(a);
    int fd = ::open(x.c_str(), O_RDONLY);
    if (fd < 0) return usage(x);
    char buffer[kVt_MaxMessageLength + 1];
    int r;
    while ((r = VT_Read_Async(fd, buffer)) == 0) ::usleep(10000);
    report_read("read", r, buffer);
    ::close(fd);
  } else if (a == "open") {
    return open_channel();
  } else if (a == "cwrite") {
    if (!take(x)) return usage(a);
    if (ch_.out == nullptr) return usage(a);
    std::string text = expand(x);
    ch_.out->bufferPtr = text.data();
    ch_.out->length = text.size();
    VtWriteInChannel(ch_.out, kVt_Sync);
    say("cwrite " + num(VtErrno()));
  } else if (a == "cread") {
    if (ch_.in == nullptr) return usage(a);
    ch_.in->bufferPtr = ch_.buffer;
    VtReadInChannel(ch_.in, kVt_Sync);
    report_read("cread", static_cast<int>(ch_.in->ioResult), ch_.buffer);
  } else if (a == "close") {
    if (ch_.channel == nullptr) return usage(a);
    VtCloseChannel(ch_.channel);
    ch_.channel = nullptr;
    say("close " + num(VtErrno()));
  } else if (a == "execfork") {
    if (!take(x)) return usage(a);
    std::vector<std::string> words;
    while (take(y) && y != "--") words.push_back(y);
    words.resize(8);
    const char* w[8];
    for (int i = 0; i < 8; ++i) w[i] = words[static_cast<std::size_t>(i)].empty() ? nullptr : words[static_cast<std::size_t>(i)].c_str();
    pid_t pid = VTExecutionAsynchroneByForkExec(x.c_str(), w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7],
                                                static_cast<const char*>(nullptr));
    if (pid > 0) children_.push_back(pid);
  } else if (a == "reap") {
    if (children_.empty()) return usage(a);
    int st = 0;
    ::waitpid(children_.front(), &st, 0);
    children_.erase(children_.begin());
    say("reap " + num(WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st)));
  } else if (a == "exit") {
    if (!take(x)) return usage(a);
    VtExit(std::atoi(x.c_str()));
  } else if (a == "abort") {
    VtAbort();
  } else if (a == "return") {
    if (!take(x)) return usage(a);
    return std::atoi(x.c_str());
  } else {
    return usage(a);
  }
  return 0;
}

// open fifo|socket USAGE ARGS:
//   fifo server-provider GATE IN OUT | server-consumer IN OUT |
//        client-provider PROGRAM IN OUT | client-consumer GATE
//   socket server-provider GATE | server-consumer PORT |
//          client-provider PROGRAM | client-consumer GATE
int Probe::open_channel() {
  std::string type, role, x, y, z;
  if (!take(type) || !take(role)) return usage("open");
  static const std::map<std::string, VtChannelUsage> roles = {
      {"server-provider", kVt_ServerProvider},
      {"server-consumer", kVt_ServerConsumer},
      {"client-provider", kVt_ClientProvider},
      {"client-consumer", kVt_ClientConsumer}};
  auto it = roles.find(role);
  if (it == roles.end() || (type != "fifo" && type != "socket")) return usage(role);
  VtChannelUsage u = it->second;
  std::string path;
  if (type == "fifo") {
    VtInitChannelParam(&ch_.param, kVt_ChannelFIFO);
    if (u == kVt_ServerConsumer) {
      if (!take(x) || !take(y)) return usage(role);
    } else {
      if (!take(path)) return usage(role);
      if (u != kVt_ClientConsumer && (!take(x) || !take(y))) return usage(role);
    }
    if (!x.empty()) ch_.param.fifo.pChannelIn = strdup(x.c_str());
    if (!y.empty()) ch_.param.fifo.pChannelOut = strdup(y.c_str());
  } else {
    VtInitChannelParam(&ch_.param, kVt_ChannelSocket);
    if (u == kVt_ServerConsumer) {
      if (!take(x)) return usage(role);
      ch_.param.socket.sin_port = static_cast<uint16_t>(std::atoi(x.c_str()));
    } else if (!take(path)) {
      return usage(role);
    }
  }
  ch_.channel = VtOpenChannel(&ch_.param, u, path.empty() ? nullptr : path.c_str());
  int64_t e = VtErrno();
  if (ch_.channel != nullptr) {
    ch_.in = VtNewChannelIOParams();
    ch_.out = VtNewChannelIOParams();
    ch_.in->pVtChannel = ch_.channel;
    ch_.out->pVtChannel = ch_.channel;
  }
  say("open " + num(e));
  return 0;
}

}  // namespace

VtEndStatus VtServiceMain(int argc, char** argv) {
  // Static: what the probe's channel holds stays reachable when the run
  // ends through exit().
  static Probe probe(argc, argv);
  return static_cast<VtEndStatus>(probe.run());
}
