// yortam: a GreatSPN reachability graph as a VEXA graph model
// (".gma").

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"
#include "LIGHT_TOOLS/COMPONENTS/oxvellis/oxv_graph.hpp"

int yortam_parse();

// A const object at namespace scope is local to its file by default; extern lets other translation
// units link to these names.
extern const char* const kVt_KitName = "RA_DADURIZEDUV";
extern const char* const kVt_ToolName = "Oxvellis";
extern const char* const kVt_ToolVersion = "Beta 1.0";
extern const char* const kVt_ToolCopyright = "Corvane graph-tool output translators";

namespace {
int BuildGMAFile(int argc, char** argv) {
  return oxvellis::BuildFile(argc, argv, oxvellis::Kind::kOrdinary, yortam_parse);
}
}  // namespace

VtEndStatus VtServiceMain(int argc, char** argv) {
  // The int is cast with no mapping, so BuildFile must return VtEndStatus values.
  return static_cast<VtEndStatus>(BuildGMAFile(argc, argv));
}
