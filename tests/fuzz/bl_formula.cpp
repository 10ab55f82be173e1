// Boolean-logic formulas: the input is a formula file, read by
// parseBLFile. A faulty text ends in the engine's exception, the clean end.
#include <cstdint>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/zbdd/bl_formula.hpp"
#include "modelchecker/zbdd/bl_parse.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = corvane_fuzz::write_file("f.bl", data, size);
  try {
    zevrin::bl::BLFormula f = zevrin::bl::parseBLFile(path.c_str());
  } catch (const zevrin::exc::Exc&) {
  }
  return 0;
}
