// The VEXA program reader, file form: the input is the program file. A
// failure of the platform's own kind is the reader's clean end.
#include <cstdint>

#include "PARSERS/vexa_parser.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "tests/fuzz/fuzz_support.hpp"
#include "tests/unit/support/platform_setup.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::scratch_dir();
  utilitaires_traces::init_trace("");
  platform_setup::start_stand_alone_tool();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = corvane_fuzz::write_file("program.vexa", data, size);
  glst_vexa_instructions::programme prog;
  try {
    vexa_parser::get_vexa_program(services_fichiers::create_file_link(path), prog);
    for (const auto* n = prog.premier.get(); n; n = n->suivant.get())
      (void)glst_vexa_instructions::vexa_instruction_to_string_str(n->obj);
  } catch (const vantor_failure&) {
  }
  glst_vexa_instructions::destroy_vexa_program(prog);
  return 0;
}
