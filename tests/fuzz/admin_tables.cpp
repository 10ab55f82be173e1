// The user and group tables of the global administration directory: byte 0
// picks the file (odd: "VT_groups", read by init_groups_management and
// dropped again; even: "VT_users", read by the first query). The users
// table is read once per process: a file read whole stays, later inputs
// are then not read (a corrupted one leaves it unread, so each is tried).
// The rest of the input is the file. A corrupted file is traced and gives
// the package's failure, the clean end.
#include <cstdint>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/sessions/gestion_groupes.hpp"
#include "PLATE_FORME/sessions/gestion_utilisateurs.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string& dir = corvane_fuzz::scratch_dir();
  utilitaires_traces::init_trace("");
  contexte_global::init_global_context();
  contexte_global::set_execution_mode(true, false);
  gest_es_standard::init_gest_es_standard();
  current_display::init_current_display();
  framework_err_msg::internal_msg_erreur::init_gest_message_generique(dir + "/no_catalogue");
  services_fichiers::init_services_fichiers(true);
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
