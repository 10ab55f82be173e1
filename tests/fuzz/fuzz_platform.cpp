/*
 * Brings up the platform's services for a harness and, on top of them, a user's session, both
 * rooted in the one scratch directory.
 */
#include "tests/fuzz/fuzz_platform.hpp"

#include <filesystem>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"
#include "tests/fuzz/fuzz_support.hpp"
#include "tests/unit/support/platform_setup.hpp"

namespace corvane_fuzz {

void start_platform() {
  // Comes first because making the directory also enters it, so the services below start with it
  // as working directory.
  const std::string& dir = scratch_dir();
  utilitaires_traces::init_trace("");
  contexte_global::init_global_context();
  contexte_global::set_execution_mode(true, false);
  gest_es_standard::init_gest_es_standard();
  current_display::init_current_display();
  framework_err_msg::internal_msg_erreur::init_gest_message_generique(dir + "/no_catalogue");
  services_fichiers::init_services_fichiers(true);
}

std::string open_session() {
  const std::string& home = scratch_dir();
  platform_setup::connect_user("user", home);
  contexte_global::set_session_name("s1");
  formalism_management::init_formalism_management();
  platform_setup::set_session_formalism("PetriNet");
  // Relative because write_file puts the scratch directory in front of the name it gets.
  const std::string session_dir = "PetriNet/s1/VT_MNGR";
  // Makes the missing parents too, which write_file's stream would not do, and accepts a directory
  // already there.
  std::filesystem::create_directories(home + "/" + session_dir);
  return session_dir;
}

} // namespace corvane_fuzz
