/*
 * Writes errors to the console, but only between a start and a stop. One file-wide flag records
 * the state: showing an error or stopping while it is clear throws, and after a stop the unit may
 * be started again.
 */
#include "TOOL_API/current_display.hpp"

#include <string>

#include "PLATE_FORME/utilitaires_traces.hpp"
#include "TOOL_API/types_predefinis.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"

namespace current_display {

namespace {
bool started = false;
const std::string separator(55, '=');
} // namespace

void init_current_display() {
  if (started) {
    utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error,
                                      "INIT_CURRENT_DISPLAY : The unit is already initialized");
    throw display_error("INIT_CURRENT_DISPLAY");
  }
  started = true;
}

void term_current_display() {
  if (!started) throw display_not_initialized("TERM_CURRENT_DISPLAY");
  started = false;
}

void put_error(std::string_view message, bool, bool fatal) {
  if (!started) throw display_not_initialized("PUT_ERROR");
  gest_es_standard::affiche(separator);
  gest_es_standard::affiche(message);
  gest_es_standard::affiche(separator);
  // Thrown last, so the message is already written when a fatal error unwinds.
  if (fatal) throw types_predefinis::panique_a_bord("PUT_ERROR");
}

} // namespace current_display
