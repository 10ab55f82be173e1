// trevane's reader: an unfolding in the binary MCI format on standard input
// (the whole input), written as a VEXA model when it reads. A short or
// inconsistent input ends the run through exit, which comes back here as
// process_exit: the clean end.
#include <cstdint>
#include <cstdio>
#include <string>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::scratch_dir();
  g_vtStandalone = true;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = corvane_fuzz::write_file("input.mci", data, size);
  if (!std::freopen(path.c_str(), "rb", stdin)) return 0;
  std::string tool, origin = "net.mci";
  char* argv[] = {tool.data(), origin.data(), nullptr};
  try {
    corvane_fuzz::exit_catcher scope;
    VtServiceMain(2, argv);
  } catch (const corvane_fuzz::process_exit&) {
  }
  return 0;
}
