// The boolean conditions tool: its identity and its service.

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_env.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/tarnwick/tarnwick_run.hpp"

// A const pointer at namespace scope has internal linkage by default; extern lets other
// translation units link to these definitions.
extern const char* const kVt_KitName = "TARNWICK";
extern const char* const kVt_ToolName = "tarnwick";
extern const char* const kVt_ToolVersion = "1.0";
extern const char* const kVt_ToolCopyright = "Corvane boolean conditions";

// The service's status is returned unchanged.
VtEndStatus VtServiceMain(int argc, char** argv) { return tarnwick::ServiceMain(argc, argv); }
