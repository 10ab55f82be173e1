#pragma once
// Process-wide state of a lightweight tool: how it was started (command
// line), where things are (basic information), its identity, the designated
// objects, and the path builders. Traces and messages: vt_trace.hpp.

#include <cstdint>
#include <cstdio>

#include "LIGHT_TOOLS/COMMON/vt_env/vt_errno.hpp"

struct VtChannelIOParams;

using VtObjectID = uint64_t;

struct t_Objet {
  int32_t page;
  VtObjectID numero;
};

extern bool g_vtStdOut;
extern bool g_vtStandalone;
extern bool g_vtStartedByVantor;
extern bool g_vtSTT_MSG_Allowed;
extern bool g_vtSEND_VEXA_FILE_Allowed;
extern bool g_vtOnFifo;
extern char* g_vtUserName;  // null when not given
extern int16_t g_vtLanguage;
extern char* g_vtModelWorkSpace;  // null until the basic information is read
extern char* g_vtOSDirectoryName;
extern char* g_vtGlobalAdminData;
extern char* g_vtMainWorkSpace;
extern char* g_vtExecutables;
extern char* g_vtTmpData;
extern char* g_vtTools;
extern char* g_vtFormalismName;  // null when unknown
extern VtChannelIOParams* g_vtPDefaultInputChannelIOParams;
extern VtChannelIOParams* g_vtPDefaultOutputChannelIOParams;

// The tool's identity; a tool defines these, the library's are weak defaults
// ("DEFAULT", "default tool name", "Alpha 0.0", "Put you copyright here").
extern const char* const kVt_KitName;
extern const char* const kVt_ToolName;
extern const char* const kVt_ToolVersion;
extern const char* const kVt_ToolCopyright;

const char* VtEnvKitName();
const char* VtEnvToolName();
const char* VtEnvToolVersion();
const char* VtEnvToolCopyright();

// Parses the platform part of the command line. -99 for an empty vector,
// -1 for "-version" first, -2 for "-kit_name" first, 0 when refused (the
// reason is on standard error), else the index of "-s" or "-end_env_p".
int VtEnvInit(int argc, char** argv);

// Reads "vt_basic_info" and "VT_MNGR/.formalism" of the working directory.
void VtEnvReadBasicInfo();

// One line of at most 4095 characters, its line feed dropped, in a fresh copy
// (free()). 0 done, 1 end of file, -2 out of memory.
int VtReadNextLine(FILE* file, char** text);

// Path builders: the buffer holds at least 4096 characters.
void VtEnvGetModelWorkSpacePath(char* path);
void VtEnvGetMainWorkSpacePath(char* path);
void VtEnvGetToolPath(char* path);

int16_t VtEnvGetLanguage();
const char* VtSysErrList(int n);
void VtSetRandomSeed(unsigned seed);
unsigned VtRandom();

// Designated objects of "-obj_file".
int GetObjectsNbr();
void GetObjectInfo(int i, int32_t* page, VtObjectID* number);
