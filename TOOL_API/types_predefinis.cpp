/*
 * Turns languages and 32-bit integers into text; a language value outside the four enumerators
 * raises range_failure instead of giving a name.
 */
#include "TOOL_API/types_predefinis.hpp"

namespace types_predefinis {

std::string image(languages l) {
  switch (l) {
  case languages::french: return "FRENCH";
  case languages::spanish: return "SPANISH";
  case languages::english: return "ENGLISH";
  case languages::german: return "GERMAN";
  }
  throw range_failure("LANGUAGES : value out of range");
}

std::string int_to_string(std::int32_t i) { return std::to_string(i); }

} // namespace types_predefinis
