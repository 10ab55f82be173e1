// cindrel's readers: its names file and its result files (flows over places
// or transitions, lists of places). Byte 0 % 3 picks the mode ("-f", "-r",
// "-t"), byte 0 / 3 % 2 adds "-e", byte 0 / 6 % 2 picks the file the rest
// becomes: 0 the names file (beside a fixed result file of the mode), 1 the
// result file (beside a fixed names file of three places and two
// transitions). An error is reported and ends the run through exit, which
// comes back here as process_exit: the clean end.
#include <cstdint>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::scratch_dir();
  // As with "-s": result sets and VEXA commands go to standard output.
  g_vtStandalone = true;
  g_vtStdOut = true;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const char* const kModes[] = {"-f", "-r", "-t"};
  const int mode = data[0] % 3;
  const bool evidence = data[0] / 3 % 2 == 1;
  const bool results = data[0] / 6 % 2 == 1;
  std::string names, result;
  if (results) {
    names = corvane_fuzz::write_file("names", "3 2 0 0\n10 11 12\n20 21\n2 pa 0 5 p  c2\n0 1 u\n");
    result = corvane_fuzz::write_file("result", data + 1, size - 1);
  } else {
    names = corvane_fuzz::write_file("names", data + 1, size - 1);
    result = corvane_fuzz::write_file("result", mode == 2 ? "2\n2 3 1\n1 2\n" : "2\n2 1 1 -1 2\n1 3 1\n");
  }
  std::string tool, m = kModes[mode], e = "-e";
  std::vector<char*> argv = {tool.data(), m.data()};
  if (evidence) argv.push_back(e.data());
  argv.push_back(names.data());
  argv.push_back(result.data());
  argv.push_back(nullptr);
  try {
    corvane_fuzz::exit_catcher scope;
    VtServiceMain(static_cast<int>(argv.size()) - 1, argv.data());
  } catch (const corvane_fuzz::process_exit&) {
  }
  return 0;
}
