// The Wexel translator's net lists: every entry has a non-empty file, and
// neither word holds a separator.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "TOOLS/QUELL-NETS/PROD/wexel_drivers_utilities.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  for (const auto& e : wexel_drivers_utilities::read_net_list(in)) {
    if (e.file.empty()) std::abort();
    for (const std::string* w : {&e.file, &e.shown})
      if (w->find_first_of("\t \n") != std::string::npos) std::abort();
  }
  return 0;
}
