// The net store's VEXA model reader: the input is the model file, read
// without "-prod", printed, then written back as a VEXA model and read
// again. A bad file ends the process with status 1 after its message: that
// exit is the clean end. The second read is not compared with the first: a
// node declared twice replaces the first one while the arcs already read
// stay with the other end, so a written store may read back otherwise.
#include <cstdint>
#include <sstream>

#include "nettools/netreader/store_net.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = corvane_fuzz::write_file("net.vexa", data, size);
  const std::string again = corvane_fuzz::scratch_dir() + "/again.vexa";
  const char* argv[] = {"netstore_vexa", path.c_str()};
  const char* argv2[] = {"netstore_vexa", again.c_str()};
  try {
    corvane_fuzz::exit_catcher catcher;
    {
      netreader::StoreNet net(2, argv);
      std::ostringstream out;
      net.Print(out);
      net.PrintVEXA(again.c_str());
    }
    netreader::StoreNet net(2, argv2);
    std::ostringstream out;
    net.Print(out);
    net.PrintByCreation(out);
  } catch (const corvane_fuzz::process_exit&) {
  }
  return 0;
}
