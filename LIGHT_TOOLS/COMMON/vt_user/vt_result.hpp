#pragma once
// What a tool reports: result sets, progress lines, session variables and
// the model notices.

#include <cstdint>

#include "LIGHT_TOOLS/COMMON/vt_env/vt_env.hpp"

struct VtChannelIOParams;
struct VtModel;

enum VtResultErrorLevel {
  kVt_ResultErrorNotSpecified = 0,
  kVt_ResultNoError = 1,
  kVt_ResultWarning = 2,
  kVt_ResultError = 3,
};
enum VtStepLevel { kVt_MainStepLevel = 1, kVt_SubStepLevel = 2 };
enum VtPersistantSessionVariable {
  kVt_NonPersistantSessionVariable = 0,
  kVt_PersistantSessionVariable = 1,
};

// A result set: begin, entries, end. Under the platform DE(...), RO, RT, MT,
// ME, FE(); stand-alone, lines on standard output (level no-error) or
// standard error (the other levels), the level chosen at the begin.
void VtResultSendBeginMessage(int level);
// message may be null; vtObjectID 0 means no object, a null attribute none.
void VtResultSendMessage(const char* message, VtObjectID vtObjectID,
                         const char* pAttributeInternalName, int16_t indexBegin,
                         int16_t indexEnd);
void VtResultSendEndMessage();
// Tools that report on a whole attribute call it without the two indexes.
void VtResultSendOneMessage(int level, const char* message, VtObjectID vtObjectID,
                            const char* pAttributeInternalName, int16_t indexBegin = 0,
                            int16_t indexEnd = 0);
void VtSendTextResponse(const char* message);

void VtUserStep(const char* message, int stepLevel, long max, long value);

void VtUserCreateSessionVariable(const char* name, const char* value, int persistent);
void VtUserDeleteSession_Variable(const char* name);

// Model notices on request, else on the current output.
void VtUserChangedModel(VtChannelIOParams* request);
void VtUserLockModel(VtChannelIOParams* request, bool lock);

void VtSendModel(VtModel* model);
void VtUserInit();
void VtQuestionsInit();
