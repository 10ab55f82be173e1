// Text images of numbers and booleans in the texts the platform builds
// (traces, messages): a number in decimal preceded by a blank when it is
// not negative (" 16", "-3"); a boolean as "TRUE" or "FALSE".
#pragma once

#include <cstdint>
#include <string>

namespace images {

inline std::string integer(std::int64_t i) {
  std::string r = i < 0 ? "" : " ";
  r += std::to_string(i);
  return r;
}

inline std::string boolean(bool b) { return b ? "TRUE" : "FALSE"; }

} // namespace images
