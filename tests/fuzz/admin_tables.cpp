// The user and group tables of the global administration directory: byte 0
// picks the file (odd: "VT_groups", read by init_groups_management and
// dropped again; even: "VT_users", read by the first query). The users
// table is read once per process: a file read whole stays, later inputs
// are then not read (a corrupted one leaves it unread, so each is tried).
// The rest of the input is the file. A corrupted file is traced and gives
// the package's failure, the clean end.
#include <cstdint>

#include "PLATE_FORME/sessions/gestion_groupes.hpp"
#include "PLATE_FORME/sessions/gestion_utilisateurs.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "tests/fuzz/fuzz_platform.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::start_platform();
  gestion_utilisateurs::init_users_management();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if ((data[0] & 1) != 0) {
    corvane_fuzz::write_file("VT_groups", data + 1, size - 1);
    try {
      gestion_groupes::init_groups_management();
      (void)gestion_groupes::get_nb_group();
    } catch (const vantor_failure&) {
    }
    gestion_groupes::term_groups_management();
  } else {
    corvane_fuzz::write_file("VT_users", data + 1, size - 1);
    try {
      (void)gestion_utilisateurs::get_nb_users();
    } catch (const vantor_failure&) {
    }
  }
  return 0;
}
