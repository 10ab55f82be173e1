// The constraint language of solverq: the input (up to its first NUL) is
// one constraint text, read by constraint_init, and the chain it gives is
// printed back and freed. A text that does not parse gives nothing, the
// clean end. The dictionary is the process's: names stay entered.
#include <cstdint>
#include <string>

#include "LIGHT_TOOLS/COMPONENTS/solver/solverq.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace {
DESC_DICO* dico = nullptr;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (dico == nullptr) dico = dict_new();
  const std::string text(reinterpret_cast<const char*>(data), size);
  contrainte* chain = constraint_init(text.c_str(), dico);
  std::string printed;
  for (contrainte* c = chain; c != nullptr; c = c->next) constraint_to_string(c, printed, dico);
  constraint_list_free(chain);
  return 0;
}
