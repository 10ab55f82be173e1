// The accounting file of the global administration directory, as the
// statistics report reads it: byte 0 picks the grouping (its two low bits:
// user, service, day, month) and whether the runs of the user "bob" only
// are counted (bit 2); the rest of the input is "VT_accounting". Lines that
// cannot be read are named apart and counted in no figure; the report is
// written whole.
#include <cstdint>
#include <string>
#include <vector>

#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/sessions/accounting_management.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "tests/fuzz/fuzz_platform.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::start_platform();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  corvane_fuzz::write_file("VT_accounting", data + 1, size - 1);
  const int grouping = data[0] & 3;
  const vt_strings::vstring user = vt_strings::to_vstring((data[0] & 4) != 0 ? "bob" : "");
  std::vector<std::string> left_out;
  try {
    accounting_management::produce_ascii_from_accounting(
        services_fichiers::create_file_link(corvane_fuzz::scratch_dir() + "/report"), grouping == 0, grouping == 1,
        grouping == 2, grouping == 3, user, vt_strings::to_vstring(""), &left_out);
  } catch (const vantor_failure&) {
  }
  return 0;
}
