// The description file of one formalism (17 lines, one field a line), read
// by load_one_form_dsc_from_disk. A line that is no value of its field
// ends in the platform's failures, the clean end; a description read whole
// is stored and read again, and must give the same formalism.
#include <cstdint>
#include <cstdlib>

#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "tests/fuzz/fuzz_platform.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace fm = formalism_management;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::start_platform();
  fm::init_formalism_management();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& dir = corvane_fuzz::scratch_dir();
  const auto in = services_fichiers::create_file_link(corvane_fuzz::write_file("in_dsc", data, size));
  const auto out = services_fichiers::create_file_link(dir + "/out_dsc");
  fm::formalism read;
  fm::create_formalism(read, false);
  try {
    fm::load_one_form_dsc_from_disk(read, in);
  } catch (const vantor_failure&) {
    return 0;
  }
  fm::store_one_form_dsc_on_disk(read, out);
  fm::formalism again;
  fm::create_formalism(again, false);
  fm::load_one_form_dsc_from_disk(again, out);
  if (!(again == read)) std::abort();
  return 0;
}
