// Set-up steps that the platform's tests, probes and fuzz harnesses share.
#pragma once

#include <string_view>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/sessions/gestion_utilisateurs.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"

namespace platform_setup {

// A stand-alone tool's start: the standard input and output, the global
// context, the display and the tool environment.
inline void start_stand_alone_tool() {
  gest_es_standard::init_gest_es_standard();
  contexte_global::init_global_context();
  contexte_global::set_execution_mode(true, true);
  current_display::init_current_display();
  interface_environnement::init_environnement_stand_alone();
}

// The user table started (no file read) and a user of that id and home
// connected.
inline void connect_user(std::string_view id, std::string_view home) {
  gestion_utilisateurs::init_users_management();
  gestion_utilisateurs::users u;
  gestion_utilisateurs::create_user(u);
  gestion_utilisateurs::put_user_id(u, id);
  gestion_utilisateurs::put_user_home_dir(u, home);
  contexte_global::set_connected_user(u);
}

// A new formalism of that name made the session's; the formalism list is
// started already.
inline void set_session_formalism(std::string_view name) {
  formalism_management::formalism f;
  formalism_management::create_formalism(f, false);
  formalism_management::put_formalism_id(f, name);
  contexte_global::set_session_formalism(f);
}

} // namespace platform_setup
