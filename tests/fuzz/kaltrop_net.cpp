// kaltrop's net files. The first input byte picks the file the rest
// becomes: the net file, or the formula or interface transition-set file
// of the bundled ring net. A bad file ends the process with status 1 after
// its message: that exit is the clean end.
#include <cstdint>
#include <sstream>

#include "nettools/kaltrop/kaltrop_net.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string path = corvane_fuzz::write_file("input", data + 1, size - 1);
  const std::string ring = CORVANE_SOURCE_DIR "/nettools/samples/ring.net";
  try {
    corvane_fuzz::exit_catcher catcher;
    using kaltrop::operator<<;
    std::ostringstream out;
    switch (data[0] % 3) {
      case 0: {
        kaltrop::net n(path.c_str());
        out << n << n.Observable;
        break;
      }
      case 1: {
        kaltrop::net n(ring.c_str(), path.c_str());
        out << n << n.Observable;
        break;
      }
      default: {
        kaltrop::net n(ring.c_str(), "", path.c_str());
        out << n << n.Observable;
        break;
      }
    }
  } catch (const corvane_fuzz::process_exit&) {
  }
  return 0;
}
