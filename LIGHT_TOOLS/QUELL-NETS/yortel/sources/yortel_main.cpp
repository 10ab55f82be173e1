// yortel: a GreatSPN symbolic reachability graph as a VEXA graph model
// (".gms").

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"
#include "LIGHT_TOOLS/COMPONENTS/oxvellis/oxv_graph.hpp"

int yortel_parse();

extern const char* const kVt_KitName = "RA_DADURIZEDUV";
extern const char* const kVt_ToolName = "Oxvellis";
extern const char* const kVt_ToolVersion = "Beta 1.0";
extern const char* const kVt_ToolCopyright = "Corvane graph-tool output translators";

namespace {
int BuildGMSFile(int argc, char** argv) {
  return oxvellis::BuildFile(argc, argv, oxvellis::Kind::kSymbolic, yortel_parse);
}
}  // namespace

VtEndStatus VtServiceMain(int argc, char** argv) {
  return static_cast<VtEndStatus>(BuildGMSFile(argc, argv));
}
