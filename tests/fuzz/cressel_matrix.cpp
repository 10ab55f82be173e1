// cressel's readers: the ordinary matrix file and its names file
// "<matrix>.ref". Byte 0 % 2 picks the file the rest becomes: 0 the matrix
// file (no names file), 1 the names file beside a fixed matrix file of two
// places and one transition. A net that reads is written as its PEP file.
// A bad matrix file is reported and the reading fails; a bad names file
// leaves the net without names.
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/cressel/sources/cressel.hpp"
#include "tests/fuzz/fuzz_support.hpp"

VtEndStatus VtServiceMain(int, char**) { return kVt_EndNoProblem; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::scratch_dir();
  g_vtStandalone = true;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string matrix;
  if (data[0] % 2 == 0) {
    // A net of transitions only writes one PEP line a transition, as many
    // as its header claims with nothing else in the file to bound them:
    // past 100,000 such transitions the cost is the output's, not the
    // reader's, and the input is left out.
    long places = -1, transitions = -1;
    std::istringstream header(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    if (header >> places >> transitions && places == 0 && transitions > 100000) return 0;
    matrix = corvane_fuzz::write_file("net.mat", data + 1, size - 1);
    std::remove((matrix + ".ref").c_str());
  } else {
    matrix = corvane_fuzz::write_file("net.mat", "2\n1\n3\n0\n0\n1\n2 0\n");
    corvane_fuzz::write_file("net.mat.ref", data + 1, size - 1);
  }
  std::string tool;
  char* argv[] = {tool.data(), matrix.data(), nullptr};
  if (cressel::InitialisationNet(2, argv)) (void)cressel::SauvegardePep(cressel::NomModele);
  return 0;
}
