// The linear characterisation tool: its identity and its service.

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_env.hpp"
#include "LIGHT_TOOLS/COMPONENTS/gmp_memory/gmp_memory.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/caracterisation/carac.hpp"

// Identifies the tool through four constants and passes the service call on to ServiceMain, whose
// end status it returns.
extern const char* const kVt_KitName = "LINEAR_CHARACTERIZATION";
extern const char* const kVt_ToolName = "caracterisation";
extern const char* const kVt_ToolVersion = "1.3.2";
extern const char* const kVt_ToolCopyright = "Corvane linear characterisation";

VtEndStatus VtServiceMain(int argc, char** argv) {
  // Comes before ServiceMain because GMP blocks obtained under one allocator must not be resized
  // or freed by another.
  gmp_memory::InstallThrowingAllocator();
  return caracterisation::ServiceMain(argc, argv);
}
