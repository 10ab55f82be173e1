// Sending and receiving VEXA commands; cutting long texts; VEXA files.

#include "LIGHT_TOOLS/COMMON/vt_env/vt_vexa.hpp"

#include <cstdio>
#include <cstring>
#include <string>

#include "LIGHT_TOOLS/COMMON/vt_env/vt_channel.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_env.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_trace.hpp"

VtChannelIOParams* g_vtCurrentInputChannelIOParams = nullptr;
VtChannelIOParams* g_vtCurrentOutputChannelIOParams = nullptr;

namespace {

FILE* g_defaultOutput = nullptr;  // standard output unless set
FILE* g_titleWaiting = nullptr;   // the stream of a title still on its line

constexpr int kChunkRoom = 235;  // prefix and chunk of one numbered command
constexpr int kOneTextRoom = 1021;
constexpr std::size_t kReceiveBuffer = 1024;

const char kBreaks[] = {' ', '-', '+', ',', '.', ';', ':'};

// Where a chunk of at most n characters ends: after the last break character
// found (tried in the order of kBreaks), else all n.
int chunk_length(const char* text, int n) {
  for (char b : kBreaks) {
    for (int i = n - 1; i >= 0; --i)
      if (text[i] == b) return i + 1;
  }
  return n;
}

int receive(char* buffer, VtChannelIOParams* request, const char* operation, bool terminate) {
  g_vtErrno = kVt_NoErr;
  if (request == nullptr) {
    std::string t = std::string("Vt ") + operation +
                    (g_vtStdOut ? ":std out there is no std in" : ":no std out, no DefaultInput !");
    VtTrace(t.c_str());
    g_vtErrno = kVt_ParamErr;
    if (buffer) buffer[0] = '\0';
    return -1;
  }
  request->bufferPtr = buffer;
  VtReadInChannel(request, kVt_Sync);
  int r = static_cast<int>(request->ioResult);
  if (terminate) buffer[r > 0 ? r : 0] = '\0';
  return r;
}

}  // namespace

void VtClSetCurrentChannelIO(VtChannelIOParams* input, VtChannelIOParams* output) {
  if (input != nullptr) g_vtCurrentInputChannelIOParams = input;
  if (output != nullptr) g_vtCurrentOutputChannelIOParams = output;
}

void VtEnvSetDefaultOutputStream(FILE* stream) { g_defaultOutput = stream; }
FILE* VtEnvDefaultOutputStream() { return g_defaultOutput ? g_defaultOutput : stdout; }

void VtEnvTitleWaits(FILE* stream) { g_titleWaiting = stream; }

void VtEnvEndTitleLine() {
  if (g_titleWaiting == nullptr) return;
  std::fputs("\n", g_titleWaiting);
  g_titleWaiting = nullptr;
}

void VtClSendChannelVexa(VtChannelIOParams* request, const char* text) {
  g_vtErrno = kVt_NoErr;
  if (text == nullptr) {
    g_vtErrno = kVt_ParamErr;
    return;
  }
  std::size_t len = std::strlen(text);
  if (len > kVt_MaxCommandLength) {
    char trace[128];
    std::snprintf(trace, sizeof trace, "Vt ClSendChannelVexa:VEXA command too large (%zu bytes):%.50s...",
                  len, text);
    VtTrace(trace);
    g_vtErrno = kVt_ParamErr;
    return;
  }
  VtChannelIOParams* out = request ? request : g_vtCurrentOutputChannelIOParams;
  if (out != nullptr) {
    out->bufferPtr = const_cast<char*>(text);
    out->length = len;
    VtWriteInChannel(out, kVt_Sync);
    return;
  }
  VtEnvEndTitleLine();
  if (g_vtStdOut) {
    FILE* s = VtEnvDefaultOutputStream();
    std::fprintf(s, "%s\n", text);
    std::fflush(s);
  } else {
    std::fprintf(stderr, "#(%s):no std out, no DefaultOutput:%s\n", VtEnvToolName(), text);
    std::fflush(stderr);
  }
}

int VtClReceiveChannelVexa(char* buffer, VtChannelIOParams* request) {
  return receive(buffer, request ? request : g_vtCurrentInputChannelIOParams,
                 "ClReceiveChannelVexa", true);
}

int VtClRecoitVEXA(char* buffer) {
  return receive(buffer, g_vtCurrentInputChannelIOParams, "ClRecoitVEXA", true);
}

int VtOldRecoitVEXA(char* buffer) {
  return receive(buffer, g_vtCurrentInputChannelIOParams, "OldRecoitVEXA", false);
}

int VTOldRecoitVEXANonBl(char* buffer) {
  g_vtErrno = kVt_NoErr;
  VtChannelIOParams* in = g_vtCurrentInputChannelIOParams;
  if (in == nullptr) {
    std::string t = std::string("Vt OldRecoitVEXANonBl") +
                    (g_vtStdOut ? ":std out there is no std in" : ":no std out, no DefaultInput !");
    VtTrace(t.c_str());
    return -1;
  }
  in->bufferPtr = buffer;
  VtReadInChannel(in, kVt_Async);
  if (g_vtErrno != kVt_NoErr) return -2;
  return static_cast<int>(in->ioResult);
}

void VtClSendOneText(const char* prefix, const char* text, int textLen, int count, bool firstLine,
                     bool lastLine, int globalSize) {
  g_vtErrno = kVt_NoErr;
  int room = kOneTextRoom - static_cast<int>(std::strlen(prefix));
  if (textLen > room) {
    VtTrace("Vt ClSendOneTextResponse message too large");
    g_vtErrno = kVt_ParamErr;
    return;
  }
  std::string header;
  if (globalSize == 0) header = std::to_string(textLen) + ":";
  else if (firstLine)
    header = std::to_string(count) + ",-" + std::to_string(globalSize) + "," +
             std::to_string(textLen) + ":";
  else
    header = std::to_string(count) + (lastLine ? ",3," : ",2,") + std::to_string(textLen) + ":";
  std::string command = std::string(prefix) + header + std::string(text, static_cast<std::size_t>(textLen)) + ")";
  VtClSendChannelVexa(nullptr, command.c_str());
}

void VtClSendText(const char* prefix, const char* text, int globalSize) {
  g_vtErrno = kVt_NoErr;
  if (prefix == nullptr || text == nullptr) {
    VtTrace(prefix == nullptr ? "Vt ClSendText:vexaPrefix is NULL" : "Vt ClSendText:textBuffer is NULL");
    g_vtErrno = kVt_ParamErr;
    return;
  }
  int n = kChunkRoom - static_cast<int>(std::strlen(prefix));
  if (n <= 0) {
    VtTrace("Vt ClSendText:vexaPrefix too long");
    g_vtErrno = kVt_ParamErr;
    return;
  }
  int count = 1;
  bool first = true;
  const char* line = text;
  for (;;) {
    const char* lf = std::strchr(line, '\n');
    bool last = lf == nullptr;
    int rest = last ? static_cast<int>(std::strlen(line)) : static_cast<int>(lf - line);
    const char* p = line;
    while (rest >= n) {
      int len = chunk_length(p, n);
      VtClSendOneText(prefix, p, len, count, first, false, globalSize);
      p += len;
      rest -= len;
      ++count;
      first = false;
    }
    VtClSendOneText(prefix, p, rest, count, first, last, globalSize);
    ++count;
    first = false;
    if (last) break;
    line = lf + 1;
  }
}

void VtClSendTextResponse(const char* text) { VtClSendText("RT(", text, 0); }

void VtClSendMultipleText(const char* prefix, const char* text) {
  VtClSendText(prefix, text, text ? static_cast<int>(std::strlen(text)) : 0);
}

void VtClSendFile(const char* path, VtFilePostCondition postCondition) {
  g_vtErrno = kVt_NoErr;
  FILE* f = path ? std::fopen(path, "r") : nullptr;
  if (f == nullptr) {
    std::string t = std::string("Vt ClSendFile: could not fopen file ") + (path ? path : "(null)");
    VtTrace(t.c_str());
    g_vtErrno = kVt_ParamErr;
    return;
  }
  if (g_vtStdOut) {
    // Lines of at most 1023 characters; the line feed and the blanks and
    // empty lines after it are skipped.
    std::string line;
    int c;
    bool skipping = true;
    while ((c = std::fgetc(f)) != EOF) {
      if (skipping && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) continue;
      skipping = false;
      if (c == '\n' || line.size() == 1023) {
        VtClSendChannelVexa(nullptr, line.c_str());
        line.clear();
        skipping = c == '\n';
        if (c != '\n') line += static_cast<char>(c);
        continue;
      }
      line += static_cast<char>(c);
    }
    if (!line.empty()) VtClSendChannelVexa(nullptr, line.c_str());
    std::fclose(f);
    if (postCondition == kVt_DeleteIt) VtTrace("Vt ClSendFile: delete it not yet implemented");
    g_vtErrno = kVt_NoErr;
    return;
  }
  std::fclose(f);
  if (!g_vtStartedByVantor && !g_vtSEND_VEXA_FILE_Allowed) {
    VtTrace(
        "Vt ClSendFile: could not use SEND_VEXA_FILE if not Started By Vantor nor "
        "SEND_VEXA_FILE_Allowed");
    g_vtErrno = kVt_ParamErr;
    return;
  }
  // The path goes counted: the platform reads it as a text argument.
  std::string command = "SEND_VEXA_FILE(" + std::to_string(std::strlen(path)) + ":" + path + "," +
                        std::to_string(static_cast<int>(postCondition)) + ")";
  VtClSendChannelVexa(nullptr, command.c_str());
}

void VtClSendMainWorkSpaceFile(const char* shortName) {
  g_vtErrno = kVt_NoErr;
  if (shortName == nullptr) {
    VtTrace("Vt ClSendMainWorkSpaceFile:shortFileName==NULL");
    g_vtErrno = kVt_ParamErr;
    return;
  }
  char path[4096];
  VtEnvGetMainWorkSpacePath(path);
  if (g_vtErrno != kVt_NoErr) return;
  VtClSendFile((std::string(path) + shortName).c_str(), kVt_DoNotDeleteIt);
}

void VtClSendModelWorkSpaceFile(const char* shortName, VtFilePostCondition postCondition) {
  g_vtErrno = kVt_NoErr;
  if (shortName == nullptr) {
    VtTrace("Vt ClSendModelWorkSpaceFile:shortFileName==NULL");
    g_vtErrno = kVt_ParamErr;
    return;
  }
  char path[4096];
  VtEnvGetModelWorkSpacePath(path);
  if (g_vtErrno != kVt_NoErr) return;
  VtClSendFile((std::string(path) + shortName).c_str(), postCondition);
}
