// The net store's PROD net reader: the input is a PROD net file, read as
// "-prod FILE" and printed. A bad file ends the process with status 1
// after its message: that exit is the clean end.
#include <cstdint>
#include <sstream>

#include "nettools/netreader/store_net.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = corvane_fuzz::write_file("net.prod", data, size);
  const char* argv[] = {"prod_net", "-prod", path.c_str()};
  try {
    corvane_fuzz::exit_catcher catcher;
    netreader::StoreNet net(3, argv);
    std::ostringstream out;
    net.Print(out);
    net.PrintByCreation(out);
  } catch (const corvane_fuzz::process_exit&) {
  }
  return 0;
}
