// lurano_peer: stands in for lurano, the coloured-net editor that drives
// velmora in peer mode.
//
//   lurano_peer -s ACTION...
//
// Run in a model directory (vt_basic_info, VT_MNGR/.formalism,
// VT_MNGR/.model); velmora is started from the tool directory of the kit
// DI_VIVEZUZI. Prints "= init R" after VELMORA_Init, then per action:
//   send TEXT   VELMORA_Envoyer, prints "> TEXT"
//   recv        VELMORA_Recevoir, prints "< TEXT" (or "< -1")
//   end         VELMORA_Fin ("> En()"), Close_Comm, waits for velmora and
//               prints "= velmora CODE" (its exit code, 128+n for a signal)
//   quit        the same without "En()": the peer just goes away

#include <cstdio>
#include <cstring>
#include <string>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "LIGHT_TOOLS/COMPONENTS/libvelmora/libvelmora.hpp"

extern const char* const kVt_KitName = "DI_VIVEZUZI";
extern const char* const kVt_ToolName = "lurano_peer";
extern const char* const kVt_ToolVersion = "1.0";
extern const char* const kVt_ToolCopyright = "stand-in of the lurano peer";

namespace {

void line(const std::string& text) {
  std::printf("%s\n", text.c_str());
  std::fflush(stdout);
}

}  // namespace

VtEndStatus VtServiceMain(int argc, char** argv) {
  int r = VELMORA_Init();
  line("= init " + std::to_string(r));
  for (int i = 1; i < argc; ++i) {
    const std::string action = argv[i];
    if (action == "send" && i + 1 < argc) {
      const char* text = argv[++i];
      VELMORA_Envoyer(text);
      line(std::string("> ") + text);
    } else if (action == "recv") {
      char buffer[kVt_MaxMessageLength + 2];
      if (VELMORA_Recevoir(buffer) != 0) line("< -1");
      else line(std::string("< ") + buffer);
    } else if (action == "end" || action == "quit") {
      if (action == "end") {
        VELMORA_Fin();
        line("> En()");
      }
      Close_Comm();
      line("= velmora " + std::to_string(VELMORA_Attendre()));
    } else {
      std::fprintf(stderr, "lurano_peer: unknown action '%s'\n", action.c_str());
      return kVt_EndOnError;
    }
  }
  return kVt_EndNoProblem;
}
