// The state the file services keep for the whole process (internal to the
// services_fichiers sources).
#pragma once

#include <string>

#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace services_fichiers::state {

struct directories {
  vt_strings::vstring repertoire_global_adm;
  vt_strings::vstring repertoire_global_space;
  vt_strings::vstring repertoire_programs;
  vt_strings::vstring repertoire_tmp_file;
  vt_strings::vstring repertoire_root_tools;
};

// The services are started.
extern bool operationnel;
extern directories dirs;
// Every path named for tub_comm, newest first.
extern glst_chaine_variables::internal_glst_chv::liste created_comm;

// services_fichiers_not_initialized unless started.
void check_started();

inline void trace(const std::string& text) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_services_fichiers, text);
}
inline void internal(const std::string& text) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error, text);
}

// The session directory {home}/{form}/{session} of the connected user,
// the formalism and session names refused as path parts.
std::string session_directory(const char* op);
// panique_nom_de_fichiers (after its trace) unless part is a plain name.
void check_name_part(const char* op, const std::string& part);

// create_date's completion of the given date from the clock's local date
// and its seconds of the day (fraction included).
struct date_fichier_parts {
  int year, month, day;
  double seconds_of_day;
};
date_fichier complete_date(const date_fichier& given, const date_fichier_parts& clock);

} // namespace services_fichiers::state
