// The process entry of a lightweight tool and the end of its run.

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <unistd.h>

#include "LIGHT_TOOLS/COMMON/vt_data/vt_model.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_env.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_trace.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_vexa.hpp"
#include "LIGHT_TOOLS/COMMON/vt_user/vt_result.hpp"

namespace {

bool g_ended = false;

void developer_notice() {
  std::fputs(
      "Please give this tool its own identity: define in one of its sources\n"
      "  const char* const kVt_KitName = \"<kit directory name>\";\n"
      "  const char* const kVt_ToolName = \"<tool name>\";\n"
      "  const char* const kVt_ToolVersion = \"<version>\";\n"
      "  const char* const kVt_ToolCopyright = \"<copyright line>\";\n"
      "(declared in LIGHT_TOOLS/COMMON/vt_env/vt_env.hpp); the library's defaults are in use.\n",
      stderr);
}

void make_end_marker() {
  std::string path = std::string(g_vtModelWorkSpace ? g_vtModelWorkSpace : "") +
                     "VT_MNGR/VT_exec_finished.lock";
  // No VT_MNGR directory: no marker, and no error.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd >= 0) ::close(fd);
}

int exit_code_of(int status) { return status == kVt_EndOnError ? 1 : 0; }

}  // namespace

int VTMainEndTool(int status) {
  if (g_ended) return exit_code_of(status);
  g_ended = true;
  // The defaults become current even when there are none (standard-output
  // mode): a channel the tool made current never receives the end.
  g_vtCurrentInputChannelIOParams = g_vtPDefaultInputChannelIOParams;
  g_vtCurrentOutputChannelIOParams = g_vtPDefaultOutputChannelIOParams;
  int end_status = status == kVt_EndOnWarning ? 1 : status == kVt_EndOnError ? 2 : 0;
  if (g_vtStartedByVantor) {
    char text[32];
    std::snprintf(text, sizeof text, "END_TOOL(%d)", end_status);
    VtClSendChannelVexa(nullptr, text);
  }
  if (g_vtStdOut) {
    std::fflush(stdout);
    make_end_marker();
  }
  return exit_code_of(status);
}

void VtExit(int status) {
  if (status == 0) {
    VtTrace("VtExit(0) not allowed !");
    VtAbort();
  }
  std::exit(VTMainEndTool(status));
}

void VtAbort() {
  VTMainEndTool(kVt_EndOnError);
  std::fflush(nullptr);
  std::abort();
}

int VtMainEntry(int argc, char** argv) {
  int r = VtEnvInit(argc, argv);
  if (r == -1) {
    std::printf("%s %s [%s]\nDataMngr %d.%d EnvCom %d.%d UsrInterf %d.%d Tools %d.%d\n",
                VtEnvToolName(), VtEnvToolVersion(), VtEnvToolCopyright(), 2, 1, 2, 6, 2, 3, 3, 5);
    return 0;
  }
  if (r == -2) {
    std::printf("%s\n", VtEnvKitName());
    return 0;
  }
  if (r == 0) {
    for (int i = 0; i < argc; ++i) std::fprintf(stderr, "argv[%d] = %s\n", i, argv[i]);
    // A platform that started the tool still learns that the run ended.
    VTMainEndTool(kVt_EndOnError);
    return 1;
  }
  if (std::strcmp(VtEnvKitName(), "DEFAULT") == 0) developer_notice();
  VtDataInit();
  VtUserInit();
  char start[1024];
  std::snprintf(start, sizeof start, "START_TOOL(1:C,2,1,2,6,2,3,%zu:%s,%zu:%s,%zu:%s)",
                std::strlen(VtEnvToolName()), VtEnvToolName(), std::strlen(VtEnvToolVersion()),
                VtEnvToolVersion(), std::strlen(VtEnvToolCopyright()), VtEnvToolCopyright());
  if (g_vtStartedByVantor) VtClSendChannelVexa(nullptr, start);
  VtEnvReadBasicInfo();
  int status;
  // An allocation the service could not have (GMP's too, once a tool made
  // them throw) ends the run as an error, reported, not as an abort.
  try {
    if (r == -99) {
      status = VtServiceMain(argc, argv);
    } else {
      argv[r][0] = '\0';
      status = VtServiceMain(argc - r, argv + r);
    }
  } catch (const std::bad_alloc&) {
    VtTrace("Not enough memory");
    status = kVt_EndOnError;
  }
  return VTMainEndTool(status);
}
