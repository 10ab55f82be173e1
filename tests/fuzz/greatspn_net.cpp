// The GreatSPN reader: the input is a definition file, a line "%%%%", then
// a net file; both are written out and read into a new net. Refusals end
// the run with a message: that exit is the clean end.
#include <cstdint>
#include <memory>
#include <string>

#include "classes/class_limits.hpp"
#include "classes/greatspn_reader.hpp"
#include "classes/pn_net.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Classes of at most 100 elements (200 a net, 20 for an order of two
  // variables): the readers' limit checks run as they do at the real
  // limits, without making elements by the million for every input.
  classLimits() = ClassLimits{100, 200, 20};
  const std::string all(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = all.find("%%%%\n");
  const std::string def = cut == std::string::npos ? all : all.substr(0, cut);
  const std::string net = cut == std::string::npos ? std::string() : all.substr(cut + 5);
  const std::string defPath = corvane_fuzz::write_file("base.def", reinterpret_cast<const std::uint8_t*>(def.data()), def.size());
  corvane_fuzz::write_file("base.net", reinterpret_cast<const std::uint8_t*>(net.data()), net.size());
  try {
    corvane_fuzz::exit_catcher catcher;
    std::unique_ptr<PNet> read(readGreatSpnNet(defPath.substr(0, defPath.size() - 4), nullptr));
  } catch (const corvane_fuzz::process_exit&) {
  }
  return 0;
}
