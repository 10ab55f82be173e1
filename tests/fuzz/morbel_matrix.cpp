// morbel's reader: the ordinary matrix file (place and transition counts,
// Pre, Post, the initial marking), the whole input being that file. A file
// morbel refuses ends the run through exit, which comes back here as
// process_exit: the clean end. A file it takes is written as reseau.def and
// reseau.net in the scratch directory.
#include <cstdint>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::scratch_dir();
  g_vtStandalone = true;
  g_vtStdOut = true;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string path = corvane_fuzz::write_file("matrix", data, size);
  std::string tool;
  std::vector<char*> argv = {tool.data(), path.data(), nullptr};
  try {
    corvane_fuzz::exit_catcher scope;
    VtServiceMain(static_cast<int>(argv.size()) - 1, argv.data());
  } catch (const corvane_fuzz::process_exit&) {
  }
  return 0;
}
