// matrice's reader: the input is a decorated model, read, checked and
// written as all four files (the coloured and ordinary matrices with their
// names files, PROD, LoLA) in the scratch directory. An end of the run
// through exit comes back here as process_exit: the clean end. The tool
// keeps what it read until the process ends, so no leak is looked for.
#include <cstdint>
#include <string>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::scratch_dir();
  // As with "-s": result sets and session variables go to standard output.
  g_vtStandalone = true;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string model = corvane_fuzz::write_file("model.dec", data, size);
  std::string words[] = {"", "-i", model, "-m", "m", "-p", "p", "-c", "c", "-l", "l"};
  char* argv[12];
  for (int k = 0; k < 11; ++k) argv[k] = words[k].data();
  argv[11] = nullptr;
  try {
    corvane_fuzz::exit_catcher scope;
    VtServiceMain(11, argv);
  } catch (const corvane_fuzz::process_exit&) {
  }
  return 0;
}
