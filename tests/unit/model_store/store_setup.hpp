// What a stand-alone process starts before it uses the model store: the
// console, the global context (stand-alone tool), the display, the
// environment, the file services (soft), the formalism list, a session
// formalism of that name, and the store.
#pragma once

#include <string_view>

#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/model_store/low_level_model_management.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"
#include "tests/unit/support/platform_setup.hpp"

inline void start_store_process(std::string_view formalism_name) {
  gest_es_standard::init_gest_es_standard();
  contexte_global::init_global_context();
  contexte_global::set_execution_mode(true, true);
  current_display::init_current_display();
  interface_environnement::init_environnement_stand_alone();
  services_fichiers::init_services_fichiers(true);
  formalism_management::init_formalism_management();
  platform_setup::set_session_formalism(formalism_name);
  low_level_model_management::init_model_management();
}
