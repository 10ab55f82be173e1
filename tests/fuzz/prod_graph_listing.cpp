// PROD's node listing as the reachability-graph builder reads it, and the
// page built from it: byte 0 is the highest node number, the rest the
// listing. A listing cut short and bad node numbers are the reader's
// failures, the clean end.
#include <cstdint>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/model_store/low_level_model_management.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_graph_services.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::scratch_dir();
  utilitaires_traces::init_trace("");
  contexte_global::init_global_context();
  contexte_global::set_execution_mode(true, true);
  gest_es_standard::init_gest_es_standard();
  current_display::init_current_display();
  low_level_model_management::init_model_management();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint32_t gma_size = data[0];
  const std::string path = corvane_fuzz::write_file("listing", data + 1, size - 1);
  try {
    const prod_drivers_utilities::gma_listing g =
        prod_drivers_utilities::read_gma_listing(gma_size, services_fichiers::create_file_link(path));
    low_level_model_management::page_description page;
    prod_drivers_utilities::build_gma_page(g, gma_size, page);
  } catch (const vantor_failure&) {
  }
  return 0;
}
