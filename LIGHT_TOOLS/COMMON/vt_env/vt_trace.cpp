// Trace, status and warning lines; the tool's message catalogue.

#include "LIGHT_TOOLS/COMMON/vt_env/vt_counted.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_trace.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "LIGHT_TOOLS/COMMON/vt_env/vt_env.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_vexa.hpp"

namespace {

std::string counted(const char* prefix, const char* text) {
  return std::string(prefix) + vt_counted(text) + ")";
}

}  // namespace

void VtTrace(const char* text) {
  if (text == nullptr) text = "Vt Trace:message==NULL";
  std::fprintf(stderr, "#(%s):%s\n", VtEnvToolName(), text);
  std::fflush(stderr);
  // A trace leaves the outcome of the operation that wrote it unchanged.
  int64_t outcome = g_vtErrno;
  if (!g_vtStandalone) VtClSendChannelVexa(nullptr, counted("TR(", text).c_str());
  g_vtErrno = outcome;
}

void VtSendWaitingMessage(const char* text) {
  g_vtErrno = kVt_NoErr;
  if (text == nullptr) {
    VtTrace("Vt SendWaitingMessage:message==NULL");
    g_vtErrno = kVt_ParamErr;
    return;
  }
  if (g_vtStartedByVantor || g_vtSTT_MSG_Allowed) {
    std::string command = counted("STT_MSG(", text);
    // The default output, whatever the tool made current. Without one
    // (standard-output mode) the line goes where a send without any request
    // goes, never into a channel the tool made current.
    VtChannelIOParams* out = g_vtPDefaultOutputChannelIOParams;
    if (out != nullptr) {
      VtClSendChannelVexa(out, command.c_str());
    } else {
      VtChannelIOParams* current = g_vtCurrentOutputChannelIOParams;
      g_vtCurrentOutputChannelIOParams = nullptr;
      VtClSendChannelVexa(nullptr, command.c_str());
      g_vtCurrentOutputChannelIOParams = current;
    }
  } else if (g_vtStandalone) {
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
  }
}

void VtOldSVimpression(const char* text) {
  g_vtErrno = kVt_NoErr;
  if (text == nullptr) {
    VtTrace("Vt OldSVimpression/2:message==NULL");
    g_vtErrno = kVt_ParamErr;
    return;
  }
  std::fprintf(stderr, "$(%s):%s\n", VtEnvToolName(), text);
  std::fflush(stderr);
  VtClSendChannelVexa(nullptr, counted("WN(", text).c_str());
}

int VtOldGetMessErreur(int number, char* message) {
  char dir[4096];
  VtEnvGetMainWorkSpacePath(dir);
  std::string name = std::string(dir) + "erreur." + std::to_string(VtEnvGetLanguage());
  FILE* f = std::fopen(name.c_str(), "r");
  if (f == nullptr && VtEnvGetLanguage() != 0) {
    name = std::string(dir) + "erreur.0";
    f = std::fopen(name.c_str(), "r");
  }
  if (f == nullptr) return -1;
  char line[4096];
  bool found = false;
  while (std::fgets(line, sizeof line, f) != nullptr) {
    char* end = nullptr;
    long n = std::strtol(line, &end, 10);
    if (end == line || n != number) continue;
    if (*end == ' ') ++end;
    std::size_t len = std::strcspn(end, "\n");
    end[len] = '\0';
    std::snprintf(message, 1024, "%s", end);
    found = true;
    break;
  }
  if (!found)
    std::snprintf(message, 1024, "Vt OldGetMessErreur:Message %d is empty in file %s", number,
                  name.c_str());
  std::fclose(f);
  return 0;
}
