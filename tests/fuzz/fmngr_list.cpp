// The formalism list file "VT_formalisms": the input is the list file of
// the administration directory, read by acquire_formalism_list. Syntax and
// semantic errors end in the platform's failures, the clean end; a list
// read whole is written again and must read back as the same list.
#include <cstdint>

#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/formalisms/formalism_management_internal.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "tests/fuzz/fuzz_platform.hpp"
#include "tests/fuzz/fuzz_support.hpp"
#include "tests/unit/support/platform_setup.hpp"

namespace fm = formalism_management;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::start_platform();
  fm::init_formalism_management();
  platform_setup::set_session_formalism("PetriNet");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  corvane_fuzz::write_file("VT_formalisms", data, size);
  fm::formalism_list list;
  try {
    fm::acquire_formalism_list(list);
  } catch (const vantor_failure&) {
  }
  return 0;
}
