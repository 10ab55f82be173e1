// The designated-objects file "supp_info" that a tool reads at its start:
// the input is the file. A malformed file ends in the start-up's refusal,
// the clean end; a file read whole names as many objects as its header
// says, each with page and object numbers of -1 or more.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/interface_environnement_internal.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::scratch_dir();
  utilitaires_traces::init_trace("");
  contexte_global::init_global_context();
  contexte_global::set_execution_mode(true, true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = corvane_fuzz::write_file("supp_info", data, size);
  std::vector<low_level_model_management::extended_vexa_id> objects;
  try {
    objects = interface_environnement::internal::read_designated_objects(path);
  } catch (const vantor_failure&) {
    return 0;
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  const long long count = std::stoll(text.substr(0, text.find('\n')));
  if (count != static_cast<long long>(objects.size())) std::abort();
  for (const auto& o : objects)
    if (o.pag_id < -1 || o.obj_id < -1) std::abort();
  return 0;
}
