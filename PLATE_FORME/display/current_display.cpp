#include "PLATE_FORME/display/current_display.hpp"

#include <string>

#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/types_predefinis.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"

namespace current_display {

namespace {

using glst = glst_chaine_variables::internal_glst_chv;
using utilitaires_traces::affiche_trace;
using utilitaires_traces::categorie_de_traces;

bool operationnel = false;
const std::string separator(55, '=');

void check_init() {
  if (!operationnel) throw display_not_initialized();
}

void trace(const std::string& text) { affiche_trace(categorie_de_traces::u_current_display, text); }

void each_line(const glst::liste& lmsg, void (*show)(const vt_strings::vstring&)) {
  for (glst::liste l = glst::premier_element(lmsg); !glst::el_courant_est_vide(l); l = glst::suivant(l))
    show(glst::contenu(l));
}

void console(const vt_strings::vstring& line) { gest_es_standard::affiche(line); }

// The process's mode; before the global context is started a process is
// stand-alone, as the context's own initial value says.
bool stand_alone() {
  try {
    return contexte_global::est_autonome();
  } catch (const contexte_global::contexte_global_not_initialized&) {
    return true;
  }
}

} // namespace

void init_current_display() {
  if (operationnel) {
    affiche_trace(categorie_de_traces::internal_error, "INIT_CURRENT_DISPLAY : The unit is already initialized");
    throw display_error("INIT_CURRENT_DISPLAY");
  }
  operationnel = true;
}

void term_current_display() {
  check_init();
  operationnel = false;
}

void internal_put_message(const glst::liste& lmsg, msg_type tp_msg, bool emphasis, bool result,
                          std::int32_t line_number, std::string_view set_res_tittle) {
  trace("--> INTERNAL_PUT_MESSAGE (listes)");
  (void)tp_msg;
  (void)line_number;
  (void)set_res_tittle;
  const bool standalone = stand_alone();
  if (result) {
    if (!standalone) throw types_predefinis::not_implemented("INTERNAL_PUT_MESSAGE : result sent to the front-end");
    gest_es_standard::affiche(separator);
    each_line(lmsg, console);
    gest_es_standard::affiche(separator);
  }
  if (emphasis) throw types_predefinis::not_implemented("INTERNAL_PUT_MESSAGE : emphasised message");
  if (!result && !emphasis) {
    if (!standalone) throw types_predefinis::not_implemented("INTERNAL_PUT_MESSAGE : state message");
    each_line(lmsg, console);
  }
  trace("<-- INTERNAL_PUT_MESSAGE (listes)");
}

void internal_put_message(std::string_view msg, msg_type tp_msg, bool emphasis, bool result,
                          std::int32_t line_number, std::string_view set_res_tittle) {
  trace("--> INTERNAL_PUT_MESSAGE (string)");
  const glst::liste one = glst::ajouter_queue(vt_strings::to_vstring(msg), glst::liste{});
  internal_put_message(one, tp_msg, emphasis, result, line_number, set_res_tittle);
  trace("<-- INTERNAL_PUT_MESSAGE (string)");
}

void put_warning(std::string_view message, bool emphasis) {
  check_init();
  internal_put_message(message, msg_type::T_WARNING, emphasis, !emphasis, 0, "");
}

void put_error(std::string_view message, bool emphasis, bool fatal) {
  check_init();
  internal_put_message(message, msg_type::T_ERROR, emphasis, !emphasis, 0, "");
  if (fatal) throw types_predefinis::panique_a_bord(std::string(message));
}

} // namespace current_display
