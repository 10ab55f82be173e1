// The coloured matrix loader: the input is a matrix file, read into a new
// net. Syntax errors end the run with a report: that exit is the clean end.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "classes/class_limits.hpp"
#include "classes/matrix_loader.hpp"
#include "classes/pn_net.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Classes of at most 100 elements (200 a net, 20 for an order of two
  // variables): the readers' limit checks run as they do at the real
  // limits, without making elements by the million for every input.
  classLimits() = ClassLimits{100, 200, 20};
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    corvane_fuzz::exit_catcher catcher;
    std::unique_ptr<PNet> net(parseMatrixStream(in, nullptr));
  } catch (const corvane_fuzz::process_exit&) {
  }
  return 0;
}
