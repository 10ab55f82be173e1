// yortel's reader: a symbolic reachability graph (with its cards) printed by the GreatSPN
// graph tools, the whole input being the file; a graph that reads is
// written as ".gms". A syntax error or an illegal character ends the run
// through exit, which comes back here as process_exit: the clean end.
#include <cstdint>
#include <string>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "LIGHT_TOOLS/COMPONENTS/oxvellis/oxv_graph.hpp"
#include "tests/fuzz/fuzz_support.hpp"

int yortel_parse();

VtEndStatus VtServiceMain(int, char**) { return kVt_EndNoProblem; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::scratch_dir();
  g_vtStandalone = true;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string path = corvane_fuzz::write_file("graph.txt", data, size);
  std::string tool = "yortel";
  char* argv[] = {tool.data(), path.data(), nullptr};
  try {
    corvane_fuzz::exit_catcher scope;
    oxvellis::BuildFile(2, argv, oxvellis::Kind::kSymbolic, yortel_parse);
  } catch (const corvane_fuzz::process_exit&) {
  }
  return 0;
}
