// A working directory with a basic-info file for tests of the file
// services; each test runs in a child process (the units keep process-wide
// state) and moves into the directory.
#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/sessions/gestion_utilisateurs.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "tests/unit/support/temp_dir.hpp"
#include "tests/unit/support/platform_setup.hpp"

// The reported name of the failure f raises, or "none".
template <class F>
std::string failure_of(F f) {
  try {
    f();
  } catch (const vantor_failure& e) {
    return e.name();
  }
  return "none";
}

inline const char* const basic_info_lines = "i686\nadm\nspace\nbin\ntmp\ntools\n";

inline const char* const users_file =
    "This is the file that contains all the users of the\nVantor environment\n\nNB_USERS 1\n\n"
    "DEF_USER\nu\nh/u\nxx\n\n";

// Context of a stand-alone tool (tool false: the session server), the user
// table started and (user, home) connected.
inline void set_up_context(bool autonome, bool tool, const std::string& user = "", const std::string& home = "") {
  utilitaires_traces::init_trace("");
  contexte_global::init_global_context();
  contexte_global::set_execution_mode(autonome, tool);
  contexte_global::set_ui_language(types_predefinis::languages::english);
  platform_setup::connect_user(user, home);
}

inline void enter(const temp_dir& d) {
  if (::chdir(d.path().c_str()) != 0) std::abort();
}

// In the directory d with the standard basic-info file, started hard.
inline void started_in(const temp_dir& d, bool autonome = true, bool tool = true) {
  enter(d);
  write_file("vt_basic_info", basic_info_lines);
  std::filesystem::create_directory("adm");
  write_file("adm/VT_users", users_file);
  set_up_context(autonome, tool);
  services_fichiers::init_services_fichiers(false);
}
