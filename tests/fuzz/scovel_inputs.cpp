// The net purge tool's three inputs: byte 0 picks the reader (0: the
// matrix file, 1: the bounds result for byte 1's count of places, 2: the
// model's arc lines with places 1, 2 and 3 0-bounded), the rest is the
// input. A matrix, or a model not read whole, is the reader's failure,
// the clean end; the place order read keeps no more identifiers than the
// input holds, and the bounds read no more lines than there are places.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "TOOLS/QUELL-NETS/SCOVEL/scovel_inputs.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 2, size - 2));
  try {
    switch (data[0] % 3) {
    case 0: {
      const scovel_inputs::place_order o = scovel_inputs::read_place_order(in);
      if (o.places.size() > size) std::abort();
      break;
    }
    case 1: {
      const std::vector<scovel_inputs::object_id> places(data[1], 7);
      const scovel_inputs::bounds_read b = scovel_inputs::read_bounds(in, places);
      if (b.place_lines > places.size() || b.zero.size() > b.place_lines) std::abort();
      break;
    }
    default: (void)scovel_inputs::read_dead_transitions(in, {1, 2, 3}); break;
    }
  } catch (const scovel_inputs::bad_input&) {
  }
  return 0;
}
