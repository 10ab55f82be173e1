// The identity of a harness built on the tool library: the tool named after
// its program, "fuzz_<reader>", of the kit "FUZZ", as the tool's messages
// show it.
#include "LIGHT_TOOLS/COMMON/vtlight.hpp"

const char* const kVt_KitName = "FUZZ";
const char* const kVt_ToolName = CORVANE_FUZZ_TOOL_NAME;
const char* const kVt_ToolVersion = "1.0";
const char* const kVt_ToolCopyright = "fuzz harness";

// The tool library wants a service entry; the harness never runs one.
VtEndStatus VtServiceMain(int, char**) { return kVt_EndNoProblem; }
