// Command line, basic information, paths and designated objects.

#include "LIGHT_TOOLS/COMMON/vt_env/vt_env.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vt_env/vt_channel.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_trace.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_vexa.hpp"

int64_t g_vtErrno = kVt_NoErr;
int64_t VtErrno() { return g_vtErrno; }

bool g_vtStdOut = false;
bool g_vtStandalone = false;
bool g_vtStartedByVantor = false;
bool g_vtSTT_MSG_Allowed = false;
bool g_vtSEND_VEXA_FILE_Allowed = false;
bool g_vtOnFifo = false;
char* g_vtUserName = nullptr;
int16_t g_vtLanguage = 0;
char* g_vtModelWorkSpace = nullptr;
char* g_vtOSDirectoryName = nullptr;
char* g_vtGlobalAdminData = nullptr;
char* g_vtMainWorkSpace = nullptr;
char* g_vtExecutables = nullptr;
char* g_vtTmpData = nullptr;
char* g_vtTools = nullptr;
char* g_vtFormalismName = nullptr;
VtChannelIOParams* g_vtPDefaultInputChannelIOParams = nullptr;
VtChannelIOParams* g_vtPDefaultOutputChannelIOParams = nullptr;

namespace {

std::vector<t_Objet> g_objects;
VtChannelParam g_platformChannelParam;

void set_text(char*& slot, const std::string& value) {
  std::free(slot);
  slot = strdup(value.c_str());
}

bool too_few(int argc) {
  std::fprintf(stderr, "There is too few parameters (%d).\n", argc);
  return false;
}

// "-fifo_in_out <in> <out>": the platform channel, output opened first.
bool open_platform_fifo(const char* in, const char* out) {
  VtInitChannelParam(&g_platformChannelParam, kVt_ChannelFIFO);
  g_platformChannelParam.fifo.pChannelIn = strdup(in);
  g_platformChannelParam.fifo.pChannelOut = strdup(out);
  VtChannel* channel = VtOpenChannel(&g_platformChannelParam, kVt_ServerConsumer, nullptr);
  if (channel == nullptr) {
    long long code = static_cast<long long>(VtErrno());
    char text[100];
    std::snprintf(text, sizeof text, "Vt EnvInit: Vt OpenChannel: VtErrno=%lld", code);
    VtTrace(text);
    std::fprintf(stderr, "### %s\n", text);
    return false;
  }
  g_vtPDefaultInputChannelIOParams = VtNewChannelIOParams();
  g_vtPDefaultOutputChannelIOParams = VtNewChannelIOParams();
  if (g_vtPDefaultInputChannelIOParams == nullptr || g_vtPDefaultOutputChannelIOParams == nullptr)
    return false;
  g_vtPDefaultInputChannelIOParams->pVtChannel = channel;
  g_vtPDefaultInputChannelIOParams->vtChannelDir = kVt_Read;
  g_vtPDefaultInputChannelIOParams->vtIOSynch = kVt_Sync;
  g_vtPDefaultOutputChannelIOParams->pVtChannel = channel;
  g_vtPDefaultOutputChannelIOParams->vtChannelDir = kVt_Write;
  g_vtPDefaultOutputChannelIOParams->vtIOSynch = kVt_Sync;
  VtClSetCurrentChannelIO(g_vtPDefaultInputChannelIOParams, g_vtPDefaultOutputChannelIOParams);
  return true;
}

// "-obj_file <file>": "<count>" then "<page> <number>" pairs. The table holds
// the pairs actually read, never more than the count announced. The file is
// deleted after reading.
void read_objects(const char* path) {
  FILE* f = std::fopen(path, "r");
  if (f == nullptr) return;
  long count = 0;
  g_objects.clear();
  if (std::fscanf(f, "%ld", &count) == 1) {
    for (long i = 0; i < count; ++i) {
      long page = 0;
      unsigned long long number = 0;
      if (std::fscanf(f, "%ld %llu", &page, &number) != 2) break;
      g_objects.push_back({static_cast<int32_t>(page), static_cast<VtObjectID>(number)});
    }
  }
  std::fclose(f);
  std::remove(path);
}

}  // namespace

int VtEnvInit(int argc, char** argv) {
  g_vtErrno = kVt_NoErr;
  g_vtStdOut = false;
  g_vtStandalone = false;
  g_vtStartedByVantor = false;
  g_vtSTT_MSG_Allowed = false;
  VtSetChannelTrace(kVt_ChannelTraceError);
  if (argc == 0) {
    g_vtStandalone = true;
    g_vtStdOut = true;
    return -99;
  }
  if (argc == 1) {
    std::fprintf(stderr, "standalone usage %s -version | -kit_name | -s [your parameters]\n",
                 argv[0]);
    return 0;
  }
  if (std::strcmp(argv[1], "-version") == 0) return -1;
  if (std::strcmp(argv[1], "-kit_name") == 0) return -2;
  g_vtOnFifo = false;
  std::free(g_vtUserName);
  g_vtUserName = nullptr;
  g_vtLanguage = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-s") {
      g_vtStandalone = true;
      g_vtStdOut = true;
      return i;
    }
    if (a == "-end_env_p") return i;
    if (a == "-stt_msg_allowed") {
      g_vtSTT_MSG_Allowed = true;
    } else if (a == "-send_vexa_file_allowed") {
      g_vtSEND_VEXA_FILE_Allowed = true;
    } else if (a == "-framwrk_on_fifo") {
      g_vtOnFifo = true;
      g_vtStartedByVantor = true;
    } else if (a == "-std_out") {
      g_vtStdOut = true;
      g_vtStartedByVantor = true;
    } else if (a == "-fifo_in_out") {
      if (i + 2 >= argc) return too_few(argc);
      if (!open_platform_fifo(argv[i + 1], argv[i + 2])) return 0;
      i += 2;
    } else if (a == "-u_name") {
      if (i + 1 >= argc) return too_few(argc);
      g_vtUserName = strdup(argv[++i]);
    } else if (a == "-language") {
      if (i + 1 >= argc) return too_few(argc);
      const std::string word = argv[++i];
      if (word == "ENGLISH") {
        g_vtLanguage = 0;
      } else if (word == "FRENCH") {
        g_vtLanguage = 1;
      } else {
        std::fprintf(stderr, "Waiting for 'ENGLISH' or 'FRENCH' found '%s'\n", word.c_str());
        return 0;
      }
    } else if (a == "-obj_file") {
      if (i + 1 >= argc) return too_few(argc);
      read_objects(argv[++i]);
    }
  }
  return too_few(argc);
}

int VtReadNextLine(FILE* file, char** text) {
  g_vtErrno = kVt_NoErr;
  std::vector<char> buf(4096);
  if (std::fgets(buf.data(), static_cast<int>(buf.size()), file) == nullptr) return 1;
  std::size_t n = std::strlen(buf.data());
  // Only a line feed goes: a last line without one keeps its last character.
  if (n > 0 && buf[n - 1] == '\n') buf[--n] = '\0';
  char* copy = strdup(buf.data());
  if (copy == nullptr) {
    g_vtErrno = kVt_MemFullErr;
    return -2;
  }
  *text = copy;
  return 0;
}

void VtEnvReadBasicInfo() {
  std::vector<char> cwd(4096);
  if (getcwd(cwd.data(), cwd.size() - 1) == nullptr) {
    VtTrace("Vt EnvReadBasicInfo: getcwd error");
    return;
  }
  set_text(g_vtModelWorkSpace, std::string(cwd.data()) + "/");
  char** slots[] = {&g_vtOSDirectoryName, &g_vtGlobalAdminData, &g_vtMainWorkSpace,
                    &g_vtExecutables,     &g_vtTmpData,         &g_vtTools};
  static const char* const names[] = {"OSDirectoryName", "GlobalAdminData", "MainWorkSpace",
                                      "Executables",     "TmpData",         "Tools"};
  FILE* f = std::fopen("vt_basic_info", "r");
  if (f == nullptr) {
    if (g_vtStartedByVantor) VtTrace("Vt EnvReadBasicInfo: Could not fopen file 'vt_basic_info'");
    for (int k = 0; k < 6; ++k) set_text(*slots[k], std::string(names[k]) + " a faire/");
    return;
  }
  for (int k = 0; k < 6; ++k) {
    char* line = nullptr;
    if (VtReadNextLine(f, &line) != 0) {
      std::string t = std::string("Vt EnvReadBasicInfo: Could not read line ") + names[k] +
                      " of vt_basic_info";
      VtTrace(t.c_str());
      std::fclose(f);
      return;
    }
    set_text(*slots[k], std::string(line) + (k == 0 ? "" : "/"));
    std::free(line);
  }
  std::fclose(f);
  FILE* fm = std::fopen("VT_MNGR/.formalism", "r");
  if (fm == nullptr) {
    if (g_vtStartedByVantor)
      VtTrace("Vt EnvReadBasicInfo: Could not fopen file 'VT_MNGR/.formalism'");
    return;
  }
  char* line = nullptr;
  if (VtReadNextLine(fm, &line) != 0) {
    VtTrace("Vt EnvReadBasicInfo: Could not read line FormalismName of VT_MNGR/.formalism");
  } else {
    std::free(g_vtFormalismName);
    g_vtFormalismName = line;
  }
  std::fclose(fm);
}

void VtEnvGetModelWorkSpacePath(char* path) {
  g_vtErrno = kVt_NoErr;
  if (path == nullptr) {
    VtTrace("Vt EnvGetModelWorkSpacePath:path==NULL");
    g_vtErrno = kVt_ParamErr;
    return;
  }
  std::snprintf(path, 4096, "%s", g_vtModelWorkSpace ? g_vtModelWorkSpace : "");
}

void VtEnvGetMainWorkSpacePath(char* path) {
  g_vtErrno = kVt_NoErr;
  if (path == nullptr) {
    g_vtErrno = kVt_ParamErr;
    return;
  }
  path[0] = '\0';
  if (g_vtMainWorkSpace == nullptr) {
    VtTrace("Vt EnvGetMainWorkSpacePath:MainWorkSpace not set");
    g_vtErrno = kVt_InternalErr;
    return;
  }
  std::snprintf(path, 4096, "%sGWS_%s/", g_vtMainWorkSpace, VtEnvKitName());
}

void VtEnvGetToolPath(char* path) {
  g_vtErrno = kVt_NoErr;
  if (path == nullptr) {
    g_vtErrno = kVt_ParamErr;
    return;
  }
  path[0] = '\0';
  if (g_vtTools == nullptr || g_vtFormalismName == nullptr || g_vtOSDirectoryName == nullptr) {
    VtTrace("Vt EnvGetToolPath:Tools, FormalismName or OSDirectoryName not set");
    g_vtErrno = kVt_InternalErr;
    return;
  }
  std::snprintf(path, 4096, "%s%s/%s/%s/", g_vtTools, g_vtFormalismName, g_vtOSDirectoryName,
                VtEnvKitName());
}

int16_t VtEnvGetLanguage() { return g_vtLanguage; }

const char* VtSysErrList(int n) { return std::strerror(n); }

void VtSetRandomSeed(unsigned seed) { std::srand(seed); }
unsigned VtRandom() { return static_cast<unsigned>(std::rand()); }

int GetObjectsNbr() { return static_cast<int>(g_objects.size()); }

void GetObjectInfo(int i, int32_t* page, VtObjectID* number) {
  if (i < 0 || i >= GetObjectsNbr()) return;
  if (page) *page = g_objects[static_cast<std::size_t>(i)].page;
  if (number) *number = g_objects[static_cast<std::size_t>(i)].numero;
}
