// CTL formula files over boolean-logic atoms: the input is the file, read
// by parseCTLFile. A faulty text ends in the engine's exception, the clean
// end.
#include <cstdint>
#include <list>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/zbdd/ctl_bl_parse.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = corvane_fuzz::write_file("f.ctl", data, size);
  try {
    std::list<zevrin::ctl_bl::CTLFormula> formulas;
    zevrin::ctl_bl::parseCTLFile(path.c_str(), formulas);
  } catch (const zevrin::exc::Exc&) {
  }
  return 0;
}
