// The numbered-message catalogue: the input is the catalogue file; a load,
// then every message number rendered with insertions. A load never fails;
// a platform failure while rendering would be a clean end.
#include <cstdint>

#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace {
using catalogue = framework_err_msg::internal_msg_erreur;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::scratch_dir();
  utilitaires_traces::init_trace("");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = corvane_fuzz::write_file("frmwrk_msg.ENGLISH", data, size);
  catalogue::init_gest_message_generique(path);
  try {
    for (std::int32_t n = 1; n <= framework_err_msg::frmwrk_nb_errors; ++n) {
      (void)catalogue::get_message(n);
      (void)catalogue::get_message(n, "a", "$$", "", "d");
    }
  } catch (const vantor_failure&) {
  }
  catalogue::term_gest_message_generique();
  return 0;
}
