// CTL formula files over interval-logic atoms: the input is the file, read
// by parseCTLFile. A faulty text ends in the engine's exception, the clean
// end.
#include <cstdint>
#include <list>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/front/ctl_il/ctl_il_parse.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = corvane_fuzz::write_file("f.ctl", data, size);
  try {
    std::list<zevrin::ctl_il::CTLFormula> formulas;
    zevrin::ctl_il::parseCTLFile(path.c_str(), formulas);
  } catch (const zevrin::exc::Exc&) {
  }
  return 0;
}
