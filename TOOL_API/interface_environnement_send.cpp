// Sending messages, instructions and lists to a side, and the end of the
// connection.

#include <iostream>

#include "PARSERS/vexa_parser.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "PLATE_FORME/env/vexa_trace_mask.hpp"
#include "TOOL_API/interface_environnement_internal.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"
#include "UTILITAIRES/presentation.hpp"

namespace interface_environnement {

using namespace internal;
using C = comm_behaviour_type;

namespace {

// The trace form of a message sent to a side: what goes to the server side
// (a launched tool) may hold a dialog's answer lines.
std::string trace_form(side to, std::string_view message) {
  return to == side::SERVER ? vexa_trace_mask::masked_answer(message) : vexa_trace_mask::masked(message);
}

// Appends the message as one line to the session's message log, created
// when missing, closed after the line.
void log_session_message(std::string_view mi) {
  const services_fichiers::file_link log =
      services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::model_data,
                                   donnees_environnement::name_session_log_file, "", "", "", "", 0, false);
  const presentation::fic_txt fic =
      interface_os::existe(log) ? presentation::open(log, true) : presentation::create(log);
  try {
    presentation::ecrire_texte(fic, presentation::marge_nulle, mi, true);
  } catch (...) {
    presentation::close(fic);
    throw;
  }
  presentation::close(fic);
}

} // namespace

void internal::send_to_parvis(std::int32_t to, std::string_view command) {
  trace("--> SEND_TO_PARVIS (" + vexa_trace_mask::masked(command) + ")");
  const interface_os::quatre_car header = interface_os::conv_ent_32_ch(static_cast<std::int32_t>(command.size()));
  std::string frame(header.data(), header.size());
  frame += command;
  interface_os::write_socket(to, frame);
  trace("<-- SEND_TO_PARVIS");
}

void send_vexa_message(side to, std::string_view mi) {
  trace("--> SEND_VEXA_MESSAGE (" + image(to) + ", " + trace_form(to, mi) + ")");
  check_operational();
  if (contexte_global::est_autonome()) {
    gest_es_standard::affiche("sending to " + image(to) + "\t" + std::string(mi));
    trace("<-- SEND_VEXA_MESSAGE");
    return;
  }
  const canal_descriptor desc = to == side::SERVER ? st().remind_server_output_c : st().remind_client_output_c;
  if (to == side::CLIENT && contexte_global::is_track_enabled()) log_session_message(mi);
  if (contexte_global::is_session_connected()) {
    switch (desc.type_comm) {
    case C::COMM_NAMMED_PIPE:
      try {
        interface_os::write_tube(tube_of(desc), mi, true);
      } catch (const interface_os::reader_gone&) {
        // A session server whose front-end side has gone has lost its
        // connection: that ends the session, it is no system failure.
        if (to != side::CLIENT || st().remind_type_executable != classe_executable::PROCESS_ATELIER) throw;
        trace("SEND_VEXA_MESSAGE : the client side has gone, the connection is over");
        throw vexa_parser::parvis_end_of_connexion("SEND_VEXA_MESSAGE : the client side has gone");
      }
      break;
    case C::COMM_STD_OUT:
      if (to != side::CLIENT) refuse("SEND_VEXA_MESSAGE : COMM_STD_OUT mode requires that the client send nothing");
      gest_es_standard::affiche(mi);
      // The tool's messages are its whole answer: one that cannot be
      // written (a full device, a closed output) fails the run.
      if (!std::cout) {
        std::cout.clear();
        utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error,
                                          "SEND_VEXA_MESSAGE : the standard output cannot be written");
        throw io_exceptions::device_error("SEND_VEXA_MESSAGE : standard output");
      }
      break;
    case C::SOCKET:
      if (st().remind_type_executable != classe_executable::UI_PROXY || to != side::CLIENT)
        refuse("SEND_VEXA_MESSAGE : Socket is only available for executable having type UI_PROXY");
      send_to_parvis(desc.low_level_descriptor, mi);
      break;
    case C::NONE: refuse("SEND_VEXA_MESSAGE : this type of registration is not legal (2)");
    case C::COMM_NMS: refuse("--> SEND_VEXA_MESSAGE: COMM_NMS n'est plus supporte");
    }
  }
  trace("<-- SEND_VEXA_MESSAGE");
}

void send_vexa_instruction(side to, const glst_vexa_instructions::vexa_instruction& i) {
  const std::string text = glst_vexa_instructions::vexa_instruction_to_string_str(i);
  trace("--> SEND_VEXA_INSTRUCTION (" + image(to) + ", " + trace_form(to, text) + ")");
  check_operational();
  send_vexa_message(to, text);
  trace("<-- SEND_VEXA_INSTRUCTION");
}

void send_vexa_sequence(side to, const glst_vexa_instructions::programme& seq) {
  trace("--> SEND_VEXA_SEQUENCE (" + image(to) + ", SEQ)");
  check_operational();
  for (const auto* n = seq.courant.get(); n; n = n->suivant.get())
    send_vexa_message(to, glst_vexa_instructions::vexa_instruction_to_string_str(n->obj));
  trace("<-- SEND_VEXA_SEQUENCE");
}

void close_connexion(bool on_error) {
  if (on_error) {
    glst_vexa_instructions::vexa_instruction w = vexa_constructor::make_send_warning(
        framework_err_msg::internal_msg_erreur::get_message(framework_err_msg::fm_msg_deconnexion));
    send_vexa_instruction(side::CLIENT, w);
    glst_vexa_instructions::destroy_vexa_instruction(w);
  }
  send_vexa_message(side::CLIENT, "");
}

} // namespace interface_environnement
