// The BDD analyses tool: its identity and its service.

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_env.hpp"
#include "LIGHT_TOOLS/COMPONENTS/gmp_memory/gmp_memory.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/joskin/joskin_run.hpp"

// A const at namespace scope is local to its source file by default; extern makes these four
// visible to the code that declares them elsewhere.
extern const char* const kVt_KitName = "JOSKIN";
extern const char* const kVt_ToolName = "joskin";
extern const char* const kVt_ToolVersion = "2.0";
extern const char* const kVt_ToolCopyright = "Corvane BDD analyses";

VtEndStatus VtServiceMain(int argc, char** argv) {
  // Comes first, so that the allocator is in place before the run computes its large counts.
  gmp_memory::InstallThrowingAllocator();
  return joskin::ServiceMain(argc, argv);
}
