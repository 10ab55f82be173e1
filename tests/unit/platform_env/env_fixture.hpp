// Start of the tool environment for one test process: in a temporary
// directory of its own, traces to "t.<pid>" with the environment's
// category, soft file services, operational as the class.
#pragma once

#include <unistd.h>

#include <string>

#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/interface_environnement_internal.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"
#include "tests/unit/support/child_process.hpp"
#include "tests/unit/support/temp_dir.hpp"
#include "tests/unit/support/raises.hpp"

namespace ie = interface_environnement;

inline void start_env(const temp_dir& d, ie::classe_executable cls, bool stand_alone = false) {
  if (::chdir(d.path().c_str()) != 0) std::abort();
  utilitaires_traces::init_trace("t");
  utilitaires_traces::enable_trace(utilitaires_traces::categorie_de_traces::u_interface_environnement);
  gest_es_standard::init_gest_es_standard();
  contexte_global::init_global_context();
  contexte_global::set_execution_mode(stand_alone, cls == ie::classe_executable::TOOL);
  services_fichiers::init_services_fichiers(true);
  ie::internal::start_operational(cls);
}

// The trace file's content.
inline std::string trace_text(const temp_dir& d) { return read_file(d.file("t." + std::to_string(::getpid()))); }

inline bool contains(const std::string& what, const std::string& text, const std::string& part) {
  if (text.find(part) != std::string::npos) return true;
  std::cerr << what << ": [" << part << "] not found\n";
  return false;
}
