// Checked field access of the Tessel records.
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_types.hpp"

#include "TOOL_API/vantor_failure.hpp"

namespace tessel_types {

void wrong_kind(const char* family, const char* field) {
  throw range_failure(std::string(family) + " : field " + field + " of another kind");
}

} // namespace tessel_types
