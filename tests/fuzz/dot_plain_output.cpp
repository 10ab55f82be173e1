// dot's plain output as the layout utilities read it: byte 0 picks the
// settings (bit 0: read the edges, bit 1: undirected layout), the rest is
// the output file. Bad identifiers, coordinates and a missing "stop" are
// the reader's failures, the clean end.
#include <cstdint>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOLS/COMMON/TESSAR/placement_utilities.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::scratch_dir();
  utilitaires_traces::init_trace("");
  contexte_global::init_global_context();
  contexte_global::set_execution_mode(true, true);
  gest_es_standard::init_gest_es_standard();
  current_display::init_current_display();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  placement_utilities::oriented_graph = (data[0] & 2) == 0;
  const std::string path = corvane_fuzz::write_file("plain", data + 1, size - 1);
  placement_utilities::lst_position nodes, arcs;
  try {
    placement_utilities::read_dot_plain_output(services_fichiers::create_file_link(path), nodes, arcs,
                                               (data[0] & 1) != 0);
  } catch (const vantor_failure&) {
  }
  return 0;
}
