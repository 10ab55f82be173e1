// Result sets, progress lines, session variables and model notices.

#include "LIGHT_TOOLS/COMMON/vt_env/vt_counted.hpp"
#include "LIGHT_TOOLS/COMMON/vt_user/vt_result.hpp"

#include <cstdio>
#include <cstring>
#include <string>

#include "LIGHT_TOOLS/COMMON/vt_env/vt_trace.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_vexa.hpp"

namespace {

// The level of the set now open. Begin sets it, End puts it back, and level_stream reads it in
// between, so entries follow the title to the same stream.
int g_level = kVt_ResultErrorNotSpecified;

FILE* level_stream() { return g_level == kVt_ResultNoError ? stdout : stderr; }

void send(const std::string& command) { VtClSendChannelVexa(nullptr, command.c_str()); }

}  // namespace

void VtResultSendBeginMessage(int level) {
  g_level = level;
  std::string title = std::string("from ") + VtEnvToolName() + ":";
  if (!g_vtStandalone) {
    send("DE(" + vt_counted(title) + "," + std::to_string(level) + ")");
    return;
  }
  VtEnvEndTitleLine();
  // Only these two levels get a prefix; with any other the title stands bare.
  if (level == kVt_ResultWarning) std::fputs("* Warning ", stderr);
  else if (level == kVt_ResultError) std::fputs("* Error ", stderr);
  // No newline follows the title, so that the first entry can share its line.
  std::fputs(title.c_str(), level_stream());
  VtEnvTitleWaits(level_stream());
}

void VtResultSendMessage(const char* message, VtObjectID id, const char* attribute,
                         int16_t indexBegin, int16_t indexEnd) {
  const std::string object = std::to_string(id);
  std::string location;
  if (attribute != nullptr) {
    std::string label = std::string(" in label '") + attribute + "' of object " + object;
    if (indexBegin == 0 && indexEnd == 0) location = " " + label;
    else if (indexBegin < 0) location = "  line " + std::to_string(-indexBegin) + label;
    else
      location = "  between char " + std::to_string(indexBegin) + "-" + std::to_string(indexEnd) +
                 label;
  } else if (id != 0 && message != nullptr) {
    location = "  for object " + object;
  }
  // An object without text or attribute is still an entry: it sends RO and ME under the platform
  // but prints nothing stand-alone.
  if (message == nullptr && location.empty() && id == 0)
    VtTrace("Vt ResultSendMessage: no message ?");
  if (g_vtStandalone) {
    FILE* s = level_stream();
    // The first line goes on the title's line.
    if (message != nullptr || !location.empty()) VtEnvTitleWaits(nullptr);
    if (message != nullptr) std::fprintf(s, "%s\n", message);
    if (!location.empty()) std::fprintf(s, "%s\n", location.c_str());
    return;
  }
  // An entry on an attribute always names its object.
  if (attribute != nullptr || id != 0) send("RO(" + object + ")");
  if (message != nullptr) VtClSendTextResponse(message);
  if (!location.empty()) VtClSendTextResponse(location.c_str());
  // The closing command comes after the texts and carries the indexes as given, so a line number
  // stays negative here.
  if (attribute != nullptr) {
    send("MT(" + object + "," + vt_counted(attribute) + "," + std::to_string(indexBegin) + "," +
         std::to_string(indexEnd) + ")");
  } else if (id != 0) {
    send("ME(" + object + ")");
  }
}

void VtResultSendEndMessage() {
  if (!g_vtStandalone) {
    send("FE()");
  } else {
    VtEnvEndTitleLine();
    // The flush must come before the level is reset, since level_stream picks the stream from it.
    std::fflush(level_stream());
  }
  g_level = kVt_ResultErrorNotSpecified;
}

void VtResultSendOneMessage(int level, const char* message, VtObjectID id, const char* attribute,
                            int16_t indexBegin, int16_t indexEnd) {
  VtResultSendBeginMessage(level);
  VtResultSendMessage(message, id, attribute, indexBegin, indexEnd);
  VtResultSendEndMessage();
}

void VtSendTextResponse(const char* message) {
  // Cleared first, so that after a null message the caller finds kVt_ParamErr, and nothing is
  // sent.
  g_vtErrno = kVt_NoErr;
  if (message == nullptr) {
    VtTrace("Vt SendTextResponse null message");
    g_vtErrno = kVt_ParamErr;
    return;
  }
  VtResultSendOneMessage(kVt_ResultNoError, message, 0, nullptr, 0, 0);
}

// The step level is ignored. With message "Load", max 10 and value 3 give "Load 3/10", max 0 and
// value 3 give "Load 3", and both 0 give a bare "+".
void VtUserStep(const char* message, int, long max, long value) {
  std::string text;
  if (max != 0) {
    text = std::to_string(value) + "/" + std::to_string(max);
  } else if (value == 0) {
    if (g_vtStandalone) {
      std::fputs("+", stderr);
      std::fflush(stderr);
      return;
    }
    text = "+";
  } else {
    text = std::to_string(value);
  }
  if (message != nullptr && text != "+") text = std::string(message) + " " + text;
  VtSendWaitingMessage(text.c_str());
}

void VtUserCreateSessionVariable(const char* name, const char* value, int persistent) {
  // A null name or value is sent as an empty one.
  send("SESSION_VAR(" + vt_counted(name ? name : "") + "," + std::to_string(persistent) + "," +
       vt_counted(value ? value : "") + ")");
}

void VtUserDeleteSession_Variable(const char* name) {
  // Deletion is the same command with persistence 0 and "0:" in the place of the value.
  send("SESSION_VAR(" + vt_counted(name ? name : "") + ",0,0:)");
}

void VtUserChangedModel(VtChannelIOParams* request) {
  VtClSendChannelVexa(request, "CHANGE_MODEL()");
}

void VtUserLockModel(VtChannelIOParams* request, bool lock) {
  VtClSendChannelVexa(request, lock ? "LOCK_MODEL()" : "UNLOCK_MODEL()");
}

void VtSendModel(VtModel*) {}
void VtUserInit() {}
void VtQuestionsInit() {}
