// The VEXA program reader, list form: the input's lines (line feeds
// removed) are the list of texts. A platform failure is a clean end.
#include <cstdint>
#include <string_view>

#include "PARSERS/vexa_parser.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "tests/fuzz/fuzz_support.hpp"
#include "tests/unit/support/platform_setup.hpp"

namespace {
using lines = glst_chaine_variables::internal_glst_chv;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::scratch_dir();
  // The list form's work file goes to the temporary-data directory named by
  // vt_basic_info in the working directory.
  corvane_fuzz::write_file("vt_basic_info", ".\n.\n.\n.\n.\n.\n");
  utilitaires_traces::init_trace("");
  platform_setup::start_stand_alone_tool();
  services_fichiers::init_services_fichiers(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  glst_vexa_instructions::programme prog;
  try {
    lines::liste text;
    for (std::size_t at = 0; at < input.size();) {
      std::size_t end = input.find('\n', at);
      if (end == std::string_view::npos) end = input.size();
      text = lines::ajouter_queue(vt_strings::to_vstring(input.substr(at, end - at)), text);
      at = end + 1;
    }
    vexa_parser::get_vexa_program(text, prog);
  } catch (const vantor_failure&) {
  }
  glst_vexa_instructions::destroy_vexa_program(prog);
  return 0;
}
