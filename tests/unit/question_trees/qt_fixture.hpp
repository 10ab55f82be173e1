// One platform set-up per test process for the question-tree tests: a
// temporary working directory, traces to "t.<pid>" there with the
// question-tree and service-table categories on, a stand-alone process
// that is not a tool, soft file services, the session formalism
// "PetriNet", the display, the service-table unit, the message catalogue
// without its file. Tests read the traces
// written since a mark.
#pragma once

#include <unistd.h>

#include <string>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/question_trees/gest_arbre_question.hpp"
#include "PLATE_FORME/sessions/gestion_utilisateurs.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"
#include "tests/unit/support/temp_dir.hpp"
#include "tests/unit/support/platform_setup.hpp"
#include "tests/unit/support/raises.hpp"

inline const temp_dir& qt_dir() {
  static temp_dir d;
  static bool started = false;
  if (!started) {
    started = true;
    if (::chdir(d.path().c_str()) != 0) std::abort();
    utilitaires_traces::init_trace("t");
    utilitaires_traces::enable_trace(utilitaires_traces::categorie_de_traces::u_gest_arbre_question);
    utilitaires_traces::enable_trace(utilitaires_traces::categorie_de_traces::u_gest_table_des_services);
    contexte_global::init_global_context();
    contexte_global::set_execution_mode(true, false);
    platform_setup::connect_user("Administrator", d.path().string());
    contexte_global::set_session_name("s1");
    gest_es_standard::init_gest_es_standard();
    current_display::init_current_display();
    services_fichiers::init_services_fichiers(true);
    formalism_management::init_formalism_management();
    platform_setup::set_session_formalism("PetriNet");
    gest_table_des_services::init_gest_table_des_services();
    // No catalogue file: messages render as their number and parameters.
    framework_err_msg::internal_msg_erreur::init_gest_message_generique(d.file("no_catalogue"));
  }
  return d;
}

// The trace file's length now, and what was written after such a mark,
// without the indentation its first line has (earlier failures may leave
// the nesting deeper).
inline std::size_t trace_mark() { return read_file(qt_dir().file("t." + std::to_string(::getpid()))).size(); }
inline std::string traces_since(std::size_t mark) {
  const std::string all = read_file(qt_dir().file("t." + std::to_string(::getpid()))).substr(mark);
  const std::size_t base = all.find_first_not_of(' ') == std::string::npos ? 0 : all.find_first_not_of(' ');
  std::string out;
  std::size_t at = 0;
  while (at < all.size()) {
    std::size_t skip = 0;
    while (skip < base && at + skip < all.size() && all[at + skip] == ' ') ++skip;
    const std::size_t end = all.find('\n', at);
    const std::size_t stop = end == std::string::npos ? all.size() : end + 1;
    out += all.substr(at + skip, stop - at - skip);
    at = stop;
  }
  return out;
}

inline vt_strings::vstring V(const std::string& s) { return vt_strings::to_vstring(s); }
