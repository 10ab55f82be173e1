// One platform set-up per test process for the formalism and kit tests: a
// temporary working directory (the global administration directory of the
// soft file services), traces to "t.<pid>" there, a stand-alone process,
// the session formalism "PetriNet", the display, the formalism list (no
// file yet), the kit catalogue unit, the message catalogue without its
// file.
#pragma once

#include <unistd.h>

#include <string>

#include "INSTALL_DESINSTALL/kit_catalog_management.hpp"
#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"
#include "tests/unit/support/temp_dir.hpp"
#include "tests/unit/support/platform_setup.hpp"
#include "tests/unit/support/raises.hpp"

inline const temp_dir& fm_dir() {
  static temp_dir d;
  static bool started = false;
  if (!started) {
    started = true;
    if (::chdir(d.path().c_str()) != 0) std::abort();
    utilitaires_traces::init_trace("t");
    contexte_global::init_global_context();
    contexte_global::set_execution_mode(true, false);
    gest_es_standard::init_gest_es_standard();
    current_display::init_current_display();
    services_fichiers::init_services_fichiers(true);
    formalism_management::init_formalism_management();
    platform_setup::set_session_formalism("PetriNet");
    current_vantor_version::init_current_vantor_version();
    kit_catalog_management::init_kit_catalog_management();
    framework_err_msg::internal_msg_erreur::init_gest_message_generique(d.file("no_catalogue"));
  }
  return d;
}

inline std::string traces() { return read_file(fm_dir().file("t." + std::to_string(::getpid()))); }

inline vt_strings::vstring V(const std::string& s) { return vt_strings::to_vstring(s); }
