// The net store's VEXA model reader: the input is the model file, read
// without "-prod", printed, then written back as a VEXA model and read
// again, which must print the same. A bad file ends the process with
// status 1 after its message: that exit is the clean end.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "nettools/netreader/store_net.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = corvane_fuzz::write_file("net.vexa", data, size);
  const std::string again = corvane_fuzz::scratch_dir() + "/again.vexa";
  const char* argv[] = {"netstore_vexa", path.c_str()};
  std::string first;
  try {
    corvane_fuzz::exit_catcher catcher;
    netreader::StoreNet net(2, argv);
    std::ostringstream out;
    net.Print(out);
    first = out.str();
    net.PrintVEXA(again.c_str());
  } catch (const corvane_fuzz::process_exit&) {
    return 0;
  }
  const char* argv2[] = {"netstore_vexa", again.c_str()};
  corvane_fuzz::exit_catcher catcher;
  netreader::StoreNet net(2, argv2);
  std::ostringstream out;
  net.Print(out);
  if (out.str() != first) {
    std::fprintf(stderr, "a net written as VEXA reads back differently\n");
    std::abort();
  }
  return 0;
}
