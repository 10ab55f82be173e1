// The PEP exporter: its identity and its service.

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/cressel/sources/cressel.hpp"

// A const at namespace scope has internal linkage by default; extern on these definitions lets
// other translation units link to the names.
extern const char* const kVt_KitName = "VURUZE";
extern const char* const kVt_ToolName = "cressel";
extern const char* const kVt_ToolVersion = "1.1";
extern const char* const kVt_ToolCopyright = "Corvane PEP exporter";

VtEndStatus VtServiceMain(int argc, char** argv) { return cressel::ServiceMain(argc, argv); }
