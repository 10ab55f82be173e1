// The formalism list file "VT_formalisms": the input is the list file of
// the administration directory, read by acquire_formalism_list. Syntax and
// semantic errors end in the platform's failures, the clean end; a list
// read whole is written again and must read back as the same list, the
// same definitions left out.
#include <cstdint>
#include <string>
#include <vector>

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
    return 0;
  }
  // The rewrite keeps the definitions left out for their names, as they
  // were written: the next reading gives the same list and leaves out the
  // same definitions.
  const std::vector<std::string> unread = fm::internal::unread_definitions;
  // With neither, the list file is deleted, not written.
  if (list.empty() && unread.empty()) return 0;
  corvane_fuzz::write_file("VT_formalisms", fm::internal::formalism_list_text(list));
  fm::formalism_list again;
  fm::acquire_formalism_list(again);
  if (again != list || fm::internal::unread_definitions != unread) __builtin_trap();
  return 0;
}
