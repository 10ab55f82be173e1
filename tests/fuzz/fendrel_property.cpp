// fendrel's property files: the input is the property of a fixed ring net,
// read and echoed. Fatal errors end the process with status 1 after
// "Error: ...": that exit is the clean end.
#include <cstdint>
#include <memory>
#include <sstream>

#include "nettools/fendrel/property.hpp"
#include "nettools/netreader/store_net.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace {
std::unique_ptr<netreader::StoreNet> net;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string path = CORVANE_SOURCE_DIR "/nettools/samples/ring.net";
  const char* argv[] = {"fendrel_property", "-prod", path.c_str()};
  net = std::make_unique<netreader::StoreNet>(3, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = corvane_fuzz::write_file("net.prop", data, size);
  try {
    corvane_fuzz::exit_catcher catcher;
    const fendrel::Property p = fendrel::ReadProperty(*net, path.c_str());
    std::ostringstream out;
    fendrel::PrintProperty(out, *net, p);
  } catch (const corvane_fuzz::process_exit&) {
  }
  return 0;
}
