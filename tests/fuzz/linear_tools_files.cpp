// The matrix and names files of caracterisation and dravel: byte 0 % 3
// picks the reader, the rest is the file.
//   0 caracterisation's matrix file, then its default names
//   1 caracterisation's names file beside a fixed matrix net
//   2 dravel's net file (incidence matrix and marking)
// The fixed net: two places, one transition from the first to the second.
// caracterisation reports a refused file as an error result and ends the
// run; that end comes back as process_exit. dravel answers false.
#include <cstdint>
#include <string>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/caracterisation/carac.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/dravel/dravel.hpp"
#include "tests/fuzz/fuzz_support.hpp"

VtEndStatus VtServiceMain(int, char**) { return kVt_EndNoProblem; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::scratch_dir();
  g_vtStandalone = true;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int op = data[0] % 3;
  const std::string path = corvane_fuzz::write_file("input", data + 1, size - 1);
  if (op == 2) {
    dravel::zezuruz c;
    dravel::vecteur marking;
    (void)dravel::LectureIncidence(path.c_str(), &c, &marking);
    return 0;
  }
  std::string tool = "caracterisation";
  std::string net = op == 0 ? path : corvane_fuzz::write_file("move.m", "2\n1\n1\n0\n0\n1\n1\n0\n");
  std::string names = op == 0 ? corvane_fuzz::scratch_dir() + "/no_names" : path;
  char* argv[] = {tool.data(), net.data(), names.data(), nullptr};
  const int argc = op == 0 ? 2 : 3;
  try {
    corvane_fuzz::exit_catcher scope;
    caracterisation::InitParam(argc, argv);
    caracterisation::InitialisationNet(argc, argv);
    caracterisation::InitialisationName(argc, argv);
  } catch (const corvane_fuzz::process_exit&) {
  }
  caracterisation::Menage();
  return 0;
}
