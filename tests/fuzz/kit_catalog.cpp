// The kit catalogue "VT_catalog": the input is a catalogue file, read by
// acquire_catalog. Refusals end in the catalogue's failures, the clean end;
// a catalogue read whole is saved, read again and saved again, and the two
// saves must be equal.
#include <cstdint>
#include <cstdlib>

#include "INSTALL_DESINSTALL/kit_catalog_management.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/version_number_management.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "tests/fuzz/fuzz_platform.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace kc = kit_catalog_management;
namespace vnm = version_number_management;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::start_platform();
  formalism_management::init_formalism_management();
  current_vantor_version::init_current_vantor_version();
  kc::init_kit_catalog_management();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& dir = corvane_fuzz::scratch_dir();
  const auto link = [&](const char* name) { return services_fichiers::create_file_link(dir + "/" + name); };
  corvane_fuzz::write_file("in_catalog", data, size);
  kc::catalog read;
  try {
    kc::acquire_catalog(read, vnm::empty_version, link("in_catalog"));
  } catch (const vantor_failure&) {
    return 0;
  }
  const vnm::version_descriptor writer = vnm::build_version(2, 0, 0);
  try {
    kc::save_catalog(read, writer, link("one_catalog"));
  } catch (const kc::kit_catalog_error&) {
    // A field the writer would not read back (a file name of several path
    // parts, a line too long) is refused, the file left alone.
    return 0;
  }
  kc::catalog again;
  kc::acquire_catalog(again, vnm::empty_version, link("one_catalog"));
  kc::save_catalog(again, writer, link("two_catalog"));
  if (corvane_fuzz::read_file(dir + "/one_catalog") != corvane_fuzz::read_file(dir + "/two_catalog")) std::abort();
  return 0;
}
