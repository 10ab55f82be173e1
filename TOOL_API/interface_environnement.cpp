/*
 * Two file-local flags hold the environment's start state, and init_environnement_stand_alone must
 * set them before a send or a termination, which otherwise throw. A send is traced first, then
 * printed when stand-alone; in the other case it traces an internal error and throws
 * catastrophe_avec_environnement.
 */
#include "TOOL_API/interface_environnement.hpp"

#include <string>

#include "PLATE_FORME/utilitaires_traces.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"

namespace interface_environnement {

namespace {
bool started = false;
bool stand_alone = false;
using utilitaires_traces::categorie_de_traces;
} // namespace

void init_environnement_stand_alone() {
  started = true;
  stand_alone = true;
}

void term_environnement() {
  // A second termination in a row throws too, because the first cleared started.
  if (!started) throw interface_environnement_not_initialized("TERM_ENVIRONNEMENT");
  started = false;
  stand_alone = false;
}

// Needs no start: it answers false before initialisation and again after termination.
bool is_stand_alone() { return stand_alone; }

const char* image(side s) { return s == side::client ? "CLIENT" : "SERVER"; }

void send_vexa_message(side to, std::string_view mi) {
  if (!started) throw interface_environnement_not_initialized("SEND_VEXA_MESSAGE");
  utilitaires_traces::affiche_trace(categorie_de_traces::u_interface_environnement,
                                    "SEND_VEXA_MESSAGE to " + std::string(image(to)) + " : " + std::string(mi));
  if (stand_alone) {
    gest_es_standard::affiche("sending to " + std::string(image(to)) + "\t" + std::string(mi));
    return;
  }
  utilitaires_traces::affiche_trace(categorie_de_traces::internal_error,
                                    "SEND_VEXA_MESSAGE : no channel towards " + std::string(image(to)));
  throw catastrophe_avec_environnement("SEND_VEXA_MESSAGE");
}

void send_vexa_instruction(side to, const glst_vexa_instructions::vexa_instruction& i) {
  // Repeats the check made by send_vexa_message so that the failure names this operation, and
  // before the instruction is turned into text.
  if (!started) throw interface_environnement_not_initialized("SEND_VEXA_INSTRUCTION");
  send_vexa_message(to, glst_vexa_instructions::vexa_instruction_to_string_str(i));
}

} // namespace interface_environnement
