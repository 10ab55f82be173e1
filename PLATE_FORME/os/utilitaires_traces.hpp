// Diagnostic traces with categories and indentation.
//
// A line is the current indentation in spaces followed by the text. A text
// of at least 4 characters beginning "-->" indents the following lines by 2
// (unless it begins "--> <--", at least 8 characters); one of at least 4
// characters beginning "<--" outdents itself and the following lines by 2.
// The indentation stays between 0 and 350.
//
// Output: standard output until init_trace gets a root name, then the file
// "<root>.<process id>" in the working directory, appended to line by line
// (opened and closed for every call, so each call is one complete line).
// internal_error is always written by affiche_trace; the other categories
// only when enabled.
#pragma once

#include <cstdint>
#include <string_view>

#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace utilitaires_traces {

enum class categorie_de_traces : std::int32_t {
  internal_error,
  internal_warning,
  u_services_fichiers,
  u_utilitaires_pour_fichiers_texte,
  u_gest_message_generique,
  u_interface_os,
  u_reserve_06,
  u_decodage_vexa_dialogue,
  u_vexa_parser,
  u_contexte_global,
  u_vexa_constructor,
  u_interface_environnement,
  u_gestion_utilisateurs,
  u_formalism_management,
  u_utilitaires_dialogue,
  u_utilitaires_parvis_server,
  u_gest_arbre_question,
  u_default,
  u_qtree_parser,
  u_fmngr_parser,
  u_gestion_groupes,
  u_gest_table_des_services,
  u_communication_with_network_message_server,
  u_utilitaires_session_manager,
  u_low_level_model_management,
  u_current_display,
  u_reserve_26,
  u_reserve_27,
  u_reserve_28,
  u_reserve_29,
  u_reserve_30,
  u_reserve_31,
  u_reserve_32,
  u_reserve_33,
  u_reserve_34,
  u_reserve_35,
  u_adm_vt_generic_adm_toolset,
  u_adm_vt_adm_usr_tool,
  u_adm_vt_adm_grp_tool,
  u_adm_vt_adm_form_tool,
  u_kit_catalog_management,
};
constexpr std::int32_t nb_categories = 41;

// Root name up to 80 characters (longer: range_failure, nothing changed);
// a non-empty name switches to the trace file. Enables internal_error.
void init_trace(std::string_view base_name);
// A category outside 0 to 40: range_failure. internal_error stays enabled.
void enable_trace(categorie_de_traces ident);
void disable_trace(categorie_de_traces ident);
// The flag alone (false for internal_error before init_trace).
bool is_trace_set(categorie_de_traces ident);

// Writes one trace line; rc true ends it (on standard output rc false
// leaves the line open for the next call).
void affiche_trace(categorie_de_traces ident, std::string_view chaine, bool rc = true);
// As affiche_trace, when the category's flag is set.
void affiche_trace_vs(categorie_de_traces ident, const vt_strings::vstring& vchaine, bool rc = true);
void affiche_trace_c(categorie_de_traces ident, char car, bool rc = true);
// Each element from the list's current one to its last, one line each.
void affiche_trace_li(categorie_de_traces ident,
                      const glst_chaine_variables::internal_glst_chv::liste& lst_ch);
// n empty lines, when the category's flag is set (n at least 1); nothing
// in the trace file after termine_traces.
void affiche_trace_vide(categorie_de_traces ident, std::int32_t n);
// Stops affiche_trace_vide from writing to the trace file.
void termine_traces();

} // namespace utilitaires_traces
