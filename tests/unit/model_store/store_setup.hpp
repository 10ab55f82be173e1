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
  platform_setup::start_stand_alone_tool();
  services_fichiers::init_services_fichiers(true);
  formalism_management::init_formalism_management();
  platform_setup::set_session_formalism(formalism_name);
  low_level_model_management::init_model_management();
}
