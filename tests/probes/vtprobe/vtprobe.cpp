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
// Built in when VTPROBE_IDENTITY is defined. A const at namespace scope is local to its file
// unless an earlier declaration says extern, so other units see these names only through such a
// declaration.
const char* const kVt_KitName = "VTPROBE";
const char* const kVt_ToolName = "vtprobe";
const char* const kVt_ToolVersion = "1.0";
const char* const kVt_ToolCopyright = "test probe";
#endif

namespace {

// Flushed at once because some actions end the process or start a child: a line left in the buffer
// could be lost with the one or printed twice by the other.
void say(const std::string& line) {
  std::printf("= %s\n", line.c_str());
  std::fflush(stdout);
}

std::string num(long long v) { return std::to_string(v); }

// "\n" and "{C*N}" expanded.
std::string expand(const std::string& in) {
  std::string out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    // Only a backslash followed by "n" is special; any other backslash is copied. The extra ++i
    // skips the "n", and the loop's own step moves past the pair.
    if (in[i] == '\\' && i + 1 < in.size() && in[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else if (in[i] == '{' && i + 3 < in.size() && in[i + 2] == '*') {
      std::size_t close = in.find('}', i);
      // Without a closing brace the "{" is an ordinary character, and the scan goes on with the
      // one after it.
      if (close == std::string::npos) {
        out += in[i];
        continue;
      }
      // For "{x*3}" the closing brace is at 4, the count is the one character from position 3, and
      // "xxx" is appended. Moving i to the brace lets the loop resume after it. N must be a
      // decimal number, otherwise stoul throws.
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
  // Both requests are null until open_channel() has opened a channel; cread and cwrite test them
  // for that reason.
  VtChannelIOParams* in = nullptr;
  VtChannelIOParams* out = nullptr;
  // One byte more than the longest message, leaving room for a terminator.
  char buffer[kVt_MaxMessageLength + 1];
};

// An interpreter over the command line. run() takes an action word and step() takes that action's
// own arguments from the same cursor, so actions are executed strictly from left to right and
// share the channel, model, children and open files kept here.
class Probe {
 public:
  // Skips the program name, and gives an empty range when argc is 0 or 1.
  Probe(int argc, char** argv) : args_(argv + 1, argv + (argc > 0 ? argc : 1)) {}

  int run() {
    while (pos_ < args_.size()) {
      std::string action = args_[pos_++];
      int r = step(action);
      // Zero means go on; anything else ends the run and becomes its status. So "return 0" does
      // not stop the probe: the next action follows.
      if (r != 0) return r;
    }
    return kVt_EndNoProblem;
  }

 private:
  std::vector<std::string> args_;
  std::size_t pos_ = 0;
  std::map<std::string, int> frames_;  // files kept open by readframe
  ProbeChannel ch_;
  // In order of starting; reap waits for the front one.
  std::vector<pid_t> children_;
  std::string usage_word_;

  // Leaves v and the cursor untouched when no argument is left. In a chain of calls joined by ||,
  // the first failure stops the rest.
  bool take(std::string& v) {
    if (pos_ >= args_.size()) return false;
    v = args_[pos_++];
    return true;
  }

  // Reports and gives back the status with which the caller must return, so that run() stops at
  // the first misused action.
  int usage(const std::string& word) {
    say("usage " + word);
    return kVt_EndOnError;
  }

  // Has to follow the tested call directly, before another interface call can change the error
  // value.
  void errno_line() { say("errno " + num(VtErrno())); }

  // A positive result is also the length of the text, which is cut by that length and not by a
  // terminator. Zero and negative results are printed alone, and the buffer is not looked at.
  void report_read(const char* tag, int r, const char* buffer) {
    if (r > 0) say(std::string(tag) + " " + num(r) + ":" + std::string(buffer, static_cast<std::size_t>(r)));
    else say(std::string(tag) + " " + num(r));
  }

  int step(const std::string& a);
  int open_channel();
  int model_step(const std::string& a, bool& handled);
  int list_block();

  VtModel* model_ = nullptr;
  // Attributes collected by "attr" for the next node or edge, which takes the whole list; null
  // when none are waiting.
  VtAttributeList pending_ = nullptr;
  std::map<VtObjectID, VtNode*> nodes_;
  std::vector<VtEdge*> edges_;
  bool decoder_ready_ = false;
};

// Decoder handler of every index: the count and the code.
void on_command(int count, char** params) {
  // The first slot is the command code, and the others are left to the "decode" line.
  if (params == nullptr) say("call " + num(count) + " none");
  else say("call " + num(count) + " " + params[0]);
}

// Keeps a missing slot ("none") apart from an empty one ("[]").
std::string show_slot(char* slot) {
  if (slot == nullptr) return "none";
  std::string shown = "[";
  shown += slot;
  shown += "]";
  return shown;
}

// The pointer belongs to s, so it is good only while that string lives; the callers pass named
// strings that outlast the call.
const char* dash_null(const std::string& s) { return s == "-" ? nullptr : s.c_str(); }

// Words of "lst": one interned copy each, so that the same word is the same
// datum.
char* word(const std::string& w) {
  // The map is allocated once and not destroyed, so the words stay valid for lists and callbacks
  // until the process ends.
  static auto* words = new std::map<std::string, char*>;
  auto it = words->find(w);
  if (it != words->end()) return it->second;
  return (*words)[w] = strdup(w.c_str());
}

// Every action checks its arguments before it acts, and a missing one ends the run with the
// action's own name. Words not known here are offered to model_step().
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
      objects += ' ';
      objects += num(page);
      objects += ':';
      objects += std::to_string(number);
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
    // Starts as an empty text, so that the line is still well formed if the call leaves the buffer
    // alone.
    char message[1024] = "";
    int rc = VtOldGetMessErreur(std::atoi(x.c_str()), message);
    say("msg " + num(rc) + " " + message);
  } else if (a == "send") {
    if (!take(x)) return usage(a);
    VtClSendChannelVexa(nullptr, expand(x).c_str());
    errno_line();
  } else if (a == "sendlen") {
    if (!take(x)) return usage(a);
    // n is the length of the complete message: "TR(" and ")" take 4 characters, so 10 gives six
    // "x" between them. Values of 4 or less give the shortest message, "TR()".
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
    // The file is truncated, so it holds one frame after this action.
    int fd = ::open(x.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return usage(x);
    say("write " + num(VT_Write_Sync(fd, expand(y).c_str())));
    ::close(fd);
  } else if (a == "readframe") {
    if (!take(x)) return usage(a);
    // The descriptor stays open between calls: a second readframe of the same path continues after
    // the frame already read and does not start over.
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
    // Zero means nothing to read yet, and the loop tries again every 10 ms. It ends with a message
    // or a negative result, and has no time limit.
    int r;
    while ((r = VT_Read_Async(fd, buffer)) == 0) ::usleep(10000);
    report_read("read", r, buffer);
    ::close(fd);
  } else if (a == "open") {
    return open_channel();
  } else if (a == "cwrite") {
    if (!take(x)) return usage(a);
    if (ch_.out == nullptr) return usage(a);
    // The request only points at this text, so the string must outlive the synchronous write
    // below.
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
  } else if (a == "current") {
    if (ch_.channel == nullptr) return usage(a);
    VtClSetCurrentChannelIO(ch_.in, ch_.out);
  } else if (a == "close") {
    if (ch_.channel == nullptr) return usage(a);
    VtCloseChannel(ch_.channel);
    // Cleared so that another "close" or "current" answers with usage and does not reach the
    // closed channel.
    ch_.channel = nullptr;
    say("close " + num(VtErrno()));
  } else if (a == "execfork") {
    if (!take(x)) return usage(a);
    std::vector<std::string> words;
    while (take(y) && y != "--") words.push_back(y);
    // Makes exactly eight entries: missing ones are added as empty words and extra ones dropped.
    words.resize(8);
    const char* w[8];
    // An empty word becomes null, which ends the argument list there. With two words, w[2] is
    // already null; the extra null in the call ends a list of eight.
    for (int i = 0; i < 8; ++i) w[i] = words[static_cast<std::size_t>(i)].empty() ? nullptr : words[static_cast<std::size_t>(i)].c_str();
    pid_t pid = VTExecutionAsynchroneByForkExec(x.c_str(), w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7],
                                                static_cast<const char*>(nullptr));
    if (pid > 0) children_.push_back(pid);
  } else if (a == "reap") {
    if (children_.empty()) return usage(a);
    // Waits for the oldest child, so results come in starting order even when a later child
    // finishes first.
    int st = 0;
    ::waitpid(children_.front(), &st, 0);
    children_.erase(children_.begin());
    // A child ended by a signal shows 128 plus its number, so signal 9 gives 137; a normal end
    // shows its exit status.
    say("reap " + num(WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st)));
  } else if (a == "exit") {
    if (!take(x)) return usage(a);
    VtExit(std::atoi(x.c_str()));
  } else if (a == "abort") {
    VtAbort();
  } else if (a == "decode") {
    if (!take(x)) return usage(a);
    // Done once, at the first decode. The same handler is installed for indexes 0 to 42 and 44; 43
    // is left as the initialisation set it.
    if (!decoder_ready_) {
      VtClInitDecodeVexa();
      for (int i = 0; i <= 42; ++i) VtClChangerFonction(i, on_command);
      VtClChangerFonction(44, on_command);
      decoder_ready_ = true;
    }
    int count = 0;
    char** params = nullptr;
    int r = VtClDecodeVexa(expand(x).c_str(), &count, &params);
    std::string line = "decode " + num(r);
    if (r >= 0) {
      line += " " + num(count);
      // Slot 0 is the code and is not part of the count, hence the <= below: a count of 2 prints
      // slots 0, 1 and 2. A negative count still prints slot 0.
      int last = count < 0 ? 0 : count;
      for (int i = 0; i <= last; ++i) line += " " + show_slot(params[i]);
    }
    say(line);
  } else if (a == "result") {
    std::string level, msg, id, attr, from, to;
    if (!take(level) || !take(msg) || !take(id) || !take(attr) || !take(from) || !take(to))
      return usage(a);
    // For the message and the attribute "-" means null, which differs from an empty text. The
    // bounds are narrowed to 16 bits.
    VtResultSendOneMessage(std::atoi(level.c_str()), msg == "-" ? nullptr : expand(msg).c_str(),
                           std::strtoull(id.c_str(), nullptr, 10), dash_null(attr),
                           static_cast<int16_t>(std::atoi(from.c_str())),
                           static_cast<int16_t>(std::atoi(to.c_str())));
  } else if (a == "step") {
    std::string msg, max, value;
    if (!take(msg) || !take(max) || !take(value)) return usage(a);
    VtUserStep(dash_null(msg), kVt_MainStepLevel, std::atol(max.c_str()), std::atol(value.c_str()));
  } else if (a == "var") {
    std::string p;
    if (!take(x) || !take(y) || !take(p)) return usage(a);
    VtUserCreateSessionVariable(x.c_str(), y.c_str(), std::atoi(p.c_str()));
  } else if (a == "unvar") {
    if (!take(x)) return usage(a);
    VtUserDeleteSession_Variable(x.c_str());
  } else if (a == "changed") {
    VtUserChangedModel(nullptr);
  } else if (a == "lock") {
    if (!take(x)) return usage(a);
    VtUserLockModel(nullptr, x == "1");
  } else if (a == "lst") {
    return list_block();
  } else if (a == "handle-twice") {
    Handle h = NewHandle(16);
    DisposeHandle(h);
    DisposeHandle(h);
  } else if (a == "return") {
    if (!take(x)) return usage(a);
    return std::atoi(x.c_str());
  } else {
    bool handled = false;
    int r = model_step(a, handled);
    // handled is tested before r, because an unknown word returns 0 and would otherwise pass for
    // success.
    if (!handled) return usage(a);
    return r;
  }
  return 0;
}

// Assumes that the word is known and clears handled only in the last branch. A known action with
// missing arguments thus keeps its own usage status.
int Probe::model_step(const std::string& a, bool& handled) {
  handled = true;
  std::string x, y, z, w;
  if (a == "modeltrace") {
    if (!take(x)) return usage(a);
    VtSetModelTrace(std::atoi(x.c_str()));
  } else if (a == "attr") {
    if (!take(x) || !take(y)) return usage(a);
    // The model is created by the first attribute and kept for the run, while a new list is
    // started whenever the last one has been handed over.
    if (model_ == nullptr) model_ = VtNewModel("Quell-Net");
    if (pending_ == nullptr) pending_ = VtNewAttributeList();
    VtAppendAttribute(pending_, VtNewStringAttribute(model_, "", x.c_str(), expand(y).c_str()));
  } else if (a == "node") {
    if (!take(x) || !take(y)) return usage(a);
    VtObjectID id = std::strtoull(y.c_str(), nullptr, 10);
    VtNode* n = VtNewNode(x.c_str(), id, pending_);
    // The list now goes with the node, so the next attribute must start another one; keeping the
    // pointer would give two nodes the same list.
    pending_ = nullptr;
    say("errno " + num(VtErrno()));
    // Kept by number for "center". A second node with the same number replaces the first one in
    // this map.
    if (n != nullptr) nodes_[id] = n;
  } else if (a == "edge") {
    if (!take(x) || !take(y) || !take(z) || !take(w)) return usage(a);
    VtEdge* e = VtNewEdge(x.c_str(), std::strtoull(y.c_str(), nullptr, 10),
                          std::strtoull(z.c_str(), nullptr, 10),
                          std::strtoull(w.c_str(), nullptr, 10), pending_);
    pending_ = nullptr;
    say("errno " + num(VtErrno()));
    if (e != nullptr) edges_.push_back(e);
  } else if (a == "center") {
    if (!take(x) || !take(y) || !take(z)) return usage(a);
    // A number without a known node is passed on as null, so this action can also exercise the
    // call with no node.
    auto it = nodes_.find(std::strtoull(x.c_str(), nullptr, 10));
    VtSetNodeCenter(it == nodes_.end() ? nullptr : it->second,
                    static_cast<int16_t>(std::atoi(y.c_str())),
                    static_cast<int16_t>(std::atoi(z.c_str())));
  } else if (a == "default") {
    if (!take(x) || !take(y) || !take(z)) return usage(a);
    const char* d = VtGetFormalismDefaultAttributeValue(x.c_str(), y.c_str(), z.c_str());
    say(std::string("default ") + (d ? d : "none"));
  } else if (a == "files") {
    say(std::string("files ") + VtGetModelFileName() + " " + VtQuellNetGetModelFileName() + " " +
        VtQuellNetGetAesteticFileName() + " " + VtQuellNetGetMatrixFileName() + " " +
        VtQuellNetGetPNMatrixFileName());
  } else {
    handled = false;
  }
  return 0;
}

// lst ITEM... end: one list of words.
//   +w append     u+w append unless present (= u 0|1)     show (= list w... n=N)
//   walk-del:w    walk, removing the current element when it is w
//   walk-empty    walk, emptying the list from the action
//   rwalk         walk backwards             first, next (= first|next w|none)
// Each visit prints "= visit w N" after its action, N the live count.
int Probe::list_block() {
  CListe list = CreerListe();
  std::string item;
  // One callback for all the walks. The extra arguments of ParcoursListe arrive in order as list,
  // del and empty, and a null del or empty switches that action off.
  auto visit = [](void* d, void* list, void* del, void* empty, void*, void*, void*, void*,
                  void*) -> void* {
    CListe l = static_cast<CListe>(list);
    const char* w = static_cast<const char*>(d);
    // Removal comes before the count is printed: on the list a b, "walk-del:a" prints "visit a 1"
    // and then "visit b 1". The word itself outlives its element, so w can still be printed.
    if (del != nullptr && std::strcmp(w, static_cast<const char*>(del)) == 0)
      EnleveElementCourant();
    if (empty != nullptr) ViderListe(l);
    say(std::string("visit ") + w + " " + num(NbElementListe(l)));
    return nullptr;
  };
  while (take(item) && item != "end") {
    if (item.rfind("u+", 0) == 0) {
      say(std::string("u ") + (AjoutUFinListe(list, word(item.substr(2))) ? "1" : "0"));
    } else if (item.rfind("+", 0) == 0) {
      AjoutFinListe(list, word(item.substr(1)));
    } else if (item.rfind("walk-del:", 0) == 0) {
      ParcoursListe(list, visit, list, word(item.substr(9)));
    } else if (item == "walk-empty") {
      ParcoursListe(list, visit, list, nullptr, list);
    } else if (item == "rwalk") {
      ParcoursInverse(list, visit, list);
    } else if (item == "first" || item == "next") {
      // ParcoursSuivant takes no list and continues from a position held by the library, so "next"
      // makes sense only after "first".
      void* d = item == "first" ? ListePremier(list) : ParcoursSuivant();
      say(item + " " + (d ? static_cast<const char*>(d) : "none"));
    } else if (item == "show") {
      std::string words;
      // Each word brings its own trailing blank, so an empty list still prints correctly as "list
      // n=0".
      ParcoursListe(list, [](void* d, void* out, void*, void*, void*, void*, void*, void*,
                             void*) -> void* {
        *static_cast<std::string*>(out) += std::string(static_cast<const char*>(d)) + " ";
        return nullptr;
      }, &words);
      say("list " + words + "n=" + num(NbElementListe(list)));
    } else {
      return usage(item);
    }
  }
  ViderListe(list);
  DetruireListe(list);
  return 0;
}

// open fifo|socket USAGE ARGS:
//   fifo server-provider GATE IN OUT | server-consumer IN OUT |
//        client-provider PROGRAM IN OUT | client-consumer GATE
//   socket server-provider GATE | server-consumer PORT |
//          client-provider PROGRAM | client-consumer GATE
// Then cwrite, cread and close use the channel; "current" makes its two
// requests the current input and output.
int Probe::open_channel() {
  std::string type, role, x, y, z;
  if (!take(type) || !take(role)) return usage("open");
  // Looked up before any channel argument is read. An unknown role or type ends the action with
  // the role as the usage word, and the channel is left as it was.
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
    // server-consumer names its two fifos and has no path. The other roles take a path first, and
    // client-consumer takes nothing more, so x and y stay empty for it and the fields keep what
    // the initialisation gave them.
    if (u == kVt_ServerConsumer) {
      if (!take(x) || !take(y)) return usage(role);
    } else {
      if (!take(path)) return usage(role);
      if (u != kVt_ClientConsumer && (!take(x) || !take(y))) return usage(role);
    }
    // Copied because the parameter block keeps a pointer and outlives the local strings.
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
  // Read before the two requests are created, so that it reports the opening and not a later call.
  int64_t e = VtErrno();
  // Requests are made only for a channel that opened, and both refer to that same channel: one is
  // used for reading, the other for writing.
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
  // Never freed: what the probe holds (channel, nodes, words) stays
  // reachable when the run ends through exit().
  static Probe* probe = new Probe(argc, argv);
  // The number given to "return" passes through this cast unchanged in meaning, as the tool's end
  // status.
  return static_cast<VtEndStatus>(probe->run());
}
