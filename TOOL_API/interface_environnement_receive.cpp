// Reading messages from a side, polling both sides, reading a sequence,
// and the end of connection and of session.

#include "PARSERS/vexa_parser.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/sessions/utilitaires_parvis_server.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "PLATE_FORME/env/vexa_trace_mask.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/interface_environnement_internal.hpp"
#include "UTILITAIRES/presentation.hpp"
#include "UTILITAIRES/text_lines.hpp"

namespace interface_environnement {

using namespace internal;
using C = comm_behaviour_type;
using glst = glst_chaine_variables::internal_glst_chv;
namespace gvi = glst_vexa_instructions;

namespace {

// Size of the local buffer that the vstring forms of the two readers pass to the span forms. A
// pipe or socket message that does not fit is reported as message_too_long, so those callers
// handle a refusal and not a shortened text.
constexpr std::size_t read_buffer = 350;

classe_executable my_class() { return st().remind_type_executable; }

void error_trace(std::string_view text) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error, text);
}

// The length is compared first, so the four characters are looked at only when the message has
// exactly four. "IT()" with l = 4 matches; l = 0 or a longer line that merely begins with "IT()"
// does not.
bool is_interruption(std::span<const char> message, std::int32_t l) {
  return l == 4 && std::string_view(message.data(), 4) == "IT()";
}

// A socket frame (interface_os::read_socket_frame); a length beyond what is
// read off closes the socket, which is then out of step.
std::int32_t read_socket_frame(canal_descriptor& desc, std::span<char> message, std::string_view alloc_trace) {
  try {
    // The callback traces the announced length only when the caller gives a prefix.
    // get_vexa_message passes an empty one, the polling loop a real one.
    return interface_os::read_socket_frame(desc.low_level_descriptor, message, [&](std::int32_t l) {
      if (!alloc_trace.empty()) trace(std::string(alloc_trace) + images::integer(l) + " caracteres");
    });
  } catch (const interface_os::frame_too_long& e) {
    // When channel_closed is false the excess has been read off and the next frame can still be
    // read, so the descriptor is kept as it is.
    if (e.channel_closed) {
      // The client output is the same socket: it loses the number too, so
      // no later send goes to whatever descriptor reuses it.
      const std::int32_t sock = desc.low_level_descriptor;
      interface_os::close_socket(sock, true);
      // After this, input_descriptor gives -1 for the channel and the waits no longer watch it.
      // That works only if desc is the entry of the shared state itself: in a copy, the table
      // would keep the closed number.
      desc.low_level_descriptor = -1;
      canal_descriptor& out = st().remind_client_output_c;
      if (out.type_comm == C::SOCKET && out.low_level_descriptor == sock) out.low_level_descriptor = -1;
    }
    throw;
  }
}

// Turns the low-level refusal into the exception that the sequence readers understand. They need
// the closed flag to know whether reading can go on, and the head of the message to know whether
// it opened or closed a sequence.
[[noreturn]] void too_long(side from, const interface_os::frame_too_long& e) {
  error_trace(std::string("Message too long from the ") + (from == side::CLIENT ? "client" : "server") +
              " side : " + e.what() + (e.channel_closed ? ", the channel is closed" : ", read off"));
  throw message_too_long(e.what(), from, e.length, e.channel_closed, e.head);
}

// One non-blocking pipe read of the side; nothing left with the writer
// gone is the end of the input (the pipe would otherwise look empty for
// ever). A message longer than the buffer: message_too_long.
std::int32_t poll_pipe(side from, const canal_descriptor& desc, std::span<char> message) {
  interface_os::desc_tube& t = tube_of(desc);
  std::int32_t l = 0;
  try {
    l = interface_os::read_tube(t, message, false);
  } catch (const interface_os::frame_too_long& e) {
    too_long(from, e);
  }
  // The writer is tested only after an empty read, so the end is not raised as long as reads still
  // bring messages left in the pipe.
  if (l == 0 && interface_os::is_tube_writer_gone(t))
    throw interface_os::os_end_error("the writer of " + services_fichiers::get_path(desc.file_name) + " has gone");
  return l;
}

// The rounds of get_vexa_message_from_both_side: the socket's test time
// and the pause between rounds; pipes are read without waiting.
constexpr int socket_round_ms = 200 + 100;
constexpr int pipe_round_ms = 100;

// The descriptor an input channel is read from, -1 when none.
int input_descriptor(const canal_descriptor& c) {
  // Standard-output files and unregistered channels have no descriptor to wait on, and a socket
  // closed after a refused frame already holds -1. Callers treat all of these alike, as nothing to
  // watch.
  switch (c.type_comm) {
  case C::COMM_NAMMED_PIPE: return tube_of(c).low_level_id;
  case C::SOCKET: return c.low_level_descriptor;
  default: return -1;
  }
}

// The trace form of a message read from a side: what comes from the client
// side travels towards the tools and may hold a dialog's answer lines.
std::string trace_form(side from, std::string_view message) {
  return from == side::CLIENT ? vexa_trace_mask::masked_answer(message) : vexa_trace_mask::masked(message);
}

// The input channel of the side, as the current-channel table holds it
// (the socket form may be closed by a refused frame).
canal_descriptor& input_of(side from) {
  // Returned by reference because read_socket_frame may have to mark the descriptor as closed in
  // the table.
  return from == side::SERVER ? st().remind_server_input_c : st().remind_client_input_c;
}

// Sending turns the instruction into text before anything is written, so the instruction stays
// owned here and can be destroyed as soon as the send returns.
void send_warning(std::string_view text) {
  gvi::vexa_instruction w = vexa_constructor::make_send_warning(text);
  send_vexa_instruction(side::CLIENT, w);
  gvi::destroy_vexa_instruction(w);
}

// Writes two lines, the session name and then the current service and question separated by a tab.
// check_end_session calls it when the client disconnects softly while an answer is in progress.
void write_session_information() {
  const services_fichiers::file_link info =
      services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::model_data,
                                   donnees_environnement::user_remote_exec_info, "", "", "", "", 0, false);
  const presentation::fic_txt fic = presentation::create(info);
  try {
    presentation::ecrire_texte(fic, presentation::marge_nulle, contexte_global::get_session_name(), true);
    presentation::ecrire_texte(fic, presentation::marge_nulle,
                               contexte_global::get_current_service() + "\t" + contexte_global::get_current_question(),
                               true);
  } catch (...) {
    // The file is closed on the failure path too, then the original exception goes on to the
    // caller.
    presentation::close(fic);
    throw;
  }
  presentation::close(fic);
}

} // namespace

// Reads one message from one side, waiting for it when bloquant is true. When the client side is
// asked for and no session is connected, nothing is read and longueur keeps the value it came
// with, so callers must set it to 0 beforehand.
void get_vexa_message(side from, std::span<char> message, std::int32_t& longueur, bool bloquant) {
  trace("--> GET_VEXA_MESSAGE (" + image(from) + ", MESSAGE, LONGUEUR, " + images::boolean(bloquant) + ")");
  try {
    check_operational();
    // A copy, good enough for choosing the channel and testing it. The socket read below goes
    // through input_of instead, because it may change the descriptor.
    const canal_descriptor desc = from == side::SERVER ? get_server_input_c() : get_client_input_c();
    // Stays false on the paths that read nothing, so that old buffer content is not taken for an
    // interruption.
    bool read_now = false;
    // The server side is read even without a connected session; only the client side depends on
    // the connection.
    if (contexte_global::is_session_connected() || from == side::SERVER) {
      switch (desc.type_comm) {
      case C::COMM_NAMMED_PIPE:
        longueur = interface_os::read_tube(tube_of(desc), message, bloquant);
        read_now = true;
        break;
      case C::COMM_STD_OUT: {
        if (!bloquant) refuse("--> Read non bloquant Pas gere en mode COMM_STD_OUT pour l'instant");
        if (from != side::SERVER) refuse("GET_VEXA_MESSAGE : COMM_STD_OUT mode requires that the server send nothing");
        std::unique_ptr<std::ifstream>& file = file_of(desc);
        if (!file) throw interface_os::os_status_error("GET_VEXA_MESSAGE : the standard-output file is not open");
        // An end met before is no end for good: the tool may have written
        // more since.
        file->clear();
        longueur = static_cast<std::int32_t>(text_lines::read_line(*file, message.data(), message.size()));
        read_now = true;
        break;
      }
      case C::SOCKET: {
        // Without data a non-blocking call reports length 0 and leaves before the frame read,
        // which could otherwise wait.
        if (!bloquant && !interface_os::test_socket(desc.low_level_descriptor)) {
          longueur = 0;
          break;
        }
        if (my_class() != classe_executable::UI_PROXY || from != side::CLIENT)
          refuse("GET_VEXA_MESSAGE : Socket is only available for executable having type UI_PROXY");
        longueur = read_socket_frame(input_of(from), message, "");
        trace("GET_VEXA_MESSAGE : Parvis says\"" +
              vexa_trace_mask::masked_answer(std::string_view(message.data(), static_cast<std::size_t>(longueur))) +
              "\"");
        read_now = true;
        break;
      }
      case C::NONE: refuse("GET_VEXA_MESSAGE : this type of registration is not legal (1)");
      case C::COMM_NMS: refuse("--> GET_VEXA_MESSAGE: COMM_NMS n'est plus supporte");
      }
    }
    // Only a tool turns "IT()" into an exception; other executables receive it as an ordinary
    // message. Here it counts from either side, whereas the two-sided reader accepts it from the
    // client only.
    if (read_now && my_class() == classe_executable::TOOL && is_interruption(message, longueur))
      throw interruption_from_iu();
  } catch (const interface_os::frame_too_long& e) {
    trace("<-- GET_VEXA_MESSAGE (exception)");
    too_long(from, e);
  } catch (...) {
    trace("<-- GET_VEXA_MESSAGE (exception)");
    throw;
  }
  trace("<-- GET_VEXA_MESSAGE");
}

// The length starts at 0, so a call that reads nothing gives an empty string.
void get_vexa_message(side from, vt_strings::vstring& message, bool bloquant) {
  std::array<char, read_buffer> buffer{};
  std::int32_t longueur = 0;
  get_vexa_message(from, buffer, longueur, bloquant);
  message = vt_strings::to_vstring(std::string_view(buffer.data(), static_cast<std::size_t>(longueur)));
}

// Waits until one side delivers a non-empty message and sets from to that side. There is no
// overall time limit: the loop ends with a message or with an exception, such as a vanished pipe
// writer or an end-of-session command. Both sides must have been activated first.
void get_vexa_message_from_both_side(side& from, std::span<char> message, std::int32_t& longueur) {
  const std::string nms = "--> GET_VEXA_MESSAGE_FROM_BOTH_SIDE: COMM_NMS n'est plus supporte";
  const std::string none = "GET_VEXA_MESSAGE_FROM_BOTH_SIDE : NONE is not possible (we should never be there";
  trace("--> GET_VEXA_MESSAGE_FROM_BOTH_SIDE (FROM, MESSAGE, LONGUEUR)");
  check_operational();
  if (!st().remind_server_side_set) refuse("GET_VEXA_MESSAGE_FROM_BOTH_SIDE : server side not activated");
  if (!st().remind_client_side_set) refuse("GET_VEXA_MESSAGE_FROM_BOTH_SIDE : client side not activated");
  if (st().remind_client_input_c.type_comm == C::COMM_NMS && st().remind_server_input_c.type_comm == C::COMM_NMS)
    refuse(nms);
  bool received = false;
  // Each round reads the client side, then the server side, without
  // blocking; an idle round then waits on both together for at most the
  // socket's test time and the pause between rounds (pipes alone: the
  // pause), so that a message is read as soon as it arrives.
  int wait_ms = 0;
  while (!received) {
    // Asked again at each round, so a change of connection state takes effect in the next one.
    // While disconnected, the client side is neither waited on nor read, but the server side still
    // is.
    const bool connected = contexte_global::is_session_connected();
    const int client_fd = connected ? input_descriptor(st().remind_client_input_c) : -1;
    const int server_fd = input_descriptor(st().remind_server_input_c);
    bool client_ready = false, server_ready = false;
    // The first wait lasts 0 ms, so messages already there are read at once. Of the readiness
    // results only the client's matters, and only for a socket: pipes are polled in each round
    // whatever the wait reports.
    interface_os::wait_for_input(client_fd, server_fd, wait_ms, client_ready, server_ready);
    // Set after the wait so that it applies from the second round on: at most 300 ms with a client
    // socket, 100 ms otherwise.
    wait_ms = st().remind_client_input_c.type_comm == C::SOCKET ? socket_round_ms : pipe_round_ms;
    if (connected) {
      // A reference and not a copy, since the socket read may close the channel and must record
      // that in the table.
      canal_descriptor& in = st().remind_client_input_c;
      switch (in.type_comm) {
      case C::COMM_NAMMED_PIPE: longueur = poll_pipe(side::CLIENT, in, message); break;
      case C::SOCKET:
        if (my_class() != classe_executable::UI_PROXY)
          refuse("GET_VEXA_MESSAGE_FROM_BOTH_SIDE : SOCKET mode is only allowed for UI_PROXY executable");
        // Cleared first, so that a round without socket data does not pass for a message because
        // of an earlier length.
        longueur = 0;
        if (client_ready) {
          try {
            longueur = read_socket_frame(in, message, " on doit allouer de quoi lire");
          } catch (const interface_os::frame_too_long& e) {
            too_long(side::CLIENT, e);
          }
          trace("GET_VEXA_MESSAGE_FROM_BOTH_SIDE : Parvis says \"" +
                vexa_trace_mask::masked_answer(std::string_view(message.data(), static_cast<std::size_t>(longueur))) +
                "\"");
        }
        break;
      case C::NONE: refuse(none);
      case C::COMM_STD_OUT:
        refuse("GET_VEXA_MESSAGE_FROM_BOTH_SIDE : COMM_STD_OUT is absurd while nobody sends information to the server");
      case C::COMM_NMS: refuse(nms);
      }
      // An empty message counts as nothing received, on both sides, and the polling goes on.
      if (longueur > 0) {
        received = true;
        from = side::CLIENT;
        // A command that ends the session leaves from here by exception and is not returned. When
        // the check returns normally, the message is delivered to the caller like any other.
        check_end_session(vt_strings::to_vstring(std::string_view(message.data(), static_cast<std::size_t>(longueur))));
      }
    }
    // The client has priority: the server is read only in rounds where the client gave nothing. If
    // both have a message waiting, the server's stays in its channel for a later call.
    if (!received) {
      const canal_descriptor& in = st().remind_server_input_c;
      switch (in.type_comm) {
      case C::COMM_NAMMED_PIPE: longueur = poll_pipe(side::SERVER, in, message); break;
      case C::SOCKET:
        if (my_class() != classe_executable::UI_PROXY)
          refuse("GET_VEXA_MESSAGE_FROM_BOTH_SIDE : SOCKET mode is not allowed on the server side");
        longueur = 0;
        break;
      case C::NONE: refuse(none);
      case C::COMM_STD_OUT: refuse("GET_VEXA_MESSAGE_FROM_BOTH_SIDE : COMM_STD_OUT not yet implemented");
      case C::COMM_NMS: refuse(nms);
      }
      if (longueur > 0) {
        received = true;
        from = side::SERVER;
      }
    }
    trace("La variable MESSAGE_RECU = " + images::boolean(received));
  }
  if (from == side::CLIENT && my_class() == classe_executable::TOOL && is_interruption(message, longueur))
    throw interruption_from_iu();
  trace("<-- GET_VEXA_MESSAGE_FROM_BOTH_SIDE");
}

side get_vexa_message_from_both_side(vt_strings::vstring& message) {
  std::array<char, read_buffer> buffer{};
  std::int32_t longueur = 0;
  side from = side::CLIENT;
  get_vexa_message_from_both_side(from, buffer, longueur);
  message = vt_strings::to_vstring(std::string_view(buffer.data(), static_cast<std::size_t>(longueur)));
  return from;
}

// Collects lines with blocking reads up to the closing instruction, then parses them into one
// program. Model dates are applied on the way and kept out of the program; model changes, refusals
// and ends of session leave by exception. The collected lines are erased on the normal path and in
// both handlers.
void get_vexa_sequence(side from, gvi::programme& result) {
  trace("--> GET_VEXA_SEQUENCE (" + image(from) + ", RESULT)");
  check_operational();
  glst::liste lines;
  try {
    // Text of the line that ended the sequence. It stays empty when that line was itself refused
    // for its length, since only its head is then known.
    std::string closing;
    // A line refused within the sequence, or its refused opener: the
    // sequence is refused whole. One before the sequence that opens none is
    // dropped alone.
    bool refused = false;
    for (;;) {
      vt_strings::vstring m;
      try {
        get_vexa_message(from, m, true);
      } catch (const message_too_long& e) {
        // Only an overlong client message on a channel still open can be survived. From the
        // server, or with the channel closed, the exception goes to the caller.
        if (from != side::CLIENT || e.channel_closed) throw;
        send_warning(refused_message_text(e.length, "from the user interface"));
        const frame_role role = role_of_frame(e.head);
        // For example, with one line already collected an overlong line sets refused, and reading
        // goes on to the closer so that the next call starts on a fresh sequence. With no line
        // collected, an overlong message that is no opener costs only the warning.
        if (role == frame_role::opener || glst::taille_liste(lines) > 0) refused = true;
        // A refused closer ends the sequence it refuses: what follows is
        // the next one.
        if (refused && role == frame_role::closer) break;
        continue;
      }
      const std::string text = vt_strings::to_string(m);
      if (from == side::CLIENT && text == refused_sequence_line) {
        // The proxy refused this sequence (a line of it, or its opener)
        // and dropped the rest.
        error_trace("GET_VEXA_SEQUENCE : the sequence held a refused line, it is refused whole");
        throw sequence_refused("GET_VEXA_SEQUENCE");
      }
      // A model date is parsed alone, as a one-line program whose first argument is the date. At
      // least one character must follow the parenthesis; a bare "MS(" is collected as an ordinary
      // line.
      if (text.size() >= 4 && text.starts_with("MS(")) {
        if (my_class() == classe_executable::TOOL)
          refuse("GET_VEXA_SEQUENCE : A tool should NEVER get the MS(xxx) command!!!");
        if (text.starts_with("MS(-2,"))
          refuse("GET_VEXA_SEQUENCE : MS(-2, xxx) is reserved for parvis_proxy in multi-session mode!!!");
        glst::liste one = glst::ajouter_queue(m, glst::liste{});
        gvi::programme date_prog;
        vexa_parser::get_vexa_program(one, date_prog);
        glst::erase_lst(one);
        // The date is copied into a string before the program that holds it is destroyed.
        const std::string date = gvi::get_nieme_arg_str(date_prog.premier->obj, 1);
        gvi::destroy_vexa_program(date_prog);
        if (date != contexte_global::get_model_date()) contexte_global::set_model_date(date);
        // The line is not added to the list, so a date followed by "FB()" still counts as a
        // sequence of one line below.
        continue;
      }
      if (text.size() >= 4 && text.starts_with("QQ(")) {
        if (my_class() != classe_executable::TOOL) throw model_change();
        refuse("GET_VEXA_SEQUENCE : A tool should NEVER get the QQ() command!!!");
      }
      lines = glst::ajouter_queue(m, lines);
      if (gvi::is_it_last_vexa_instruction(text)) {
        closing = text;
        break;
      }
    }
    if (refused) {
      // The closer of a refused sequence may also be an end command. It is checked before the
      // refusal is thrown, so that the end of the session wins.
      if (!closing.empty()) check_end_session(vt_strings::to_vstring(closing));
      error_trace("GET_VEXA_SEQUENCE : the sequence held a refused line, it is refused whole");
      throw sequence_refused("GET_VEXA_SEQUENCE");
    }
    if (closing == vt_strings::to_string(st().end_connection_string)) throw vexa_parser::parvis_end_of_connexion();
    check_end_session(vt_strings::to_vstring(closing));
    // A proxy that gets "SS(" needs one more message to tell the cases apart: "OS(" is an attempt
    // to open a second session, "RS(" leads to the catastrophe exception, and anything else is
    // refused with its text.
    if (my_class() == classe_executable::UI_PROXY && closing.starts_with("SS(")) {
      vt_strings::vstring next_v;
      get_vexa_message(from, next_v, true);
      const std::string next = vt_strings::to_string(next_v);
      error_trace("GET_VEXA_SEQUENCE : Tentative de multi-session en mode mono-session.");
      if (next.starts_with("OS(")) {
        // The session name: after the first ':' and before the first ','
        // that follows it (empty without them).
        std::string name;
        // With "OS(a:b,c)" the colon is at 4 and the next comma at 6, which gives the name "b". A
        // comma before the colon is ignored.
        const std::size_t colon = next.find(':');
        const std::size_t comma = colon == std::string::npos ? std::string::npos : next.find(',', colon + 1);
        if (comma != std::string::npos) name = next.substr(colon + 1, comma - colon - 1);
        send_warning(framework_err_msg::internal_msg_erreur::get_message(framework_err_msg::fm_err_only_one_session, name));
        throw bad_multiple_sessions();
      }
      if (next.starts_with("RS(")) {
        send_warning(
            framework_err_msg::internal_msg_erreur::get_message(framework_err_msg::fm_err_session_panic_mono_session));
        throw catastrophe_avec_environnement("GET_VEXA_SEQUENCE");
      }
      refuse("GET_VEXA_SEQUENCE : Panique, on a recu " + next +
             " dans le traitement d'une tentative de connexion multiple en mode mono-session.");
    }
    // Traced only once the sequence has passed the refusal and end-of-session checks, and through
    // trace_form so that a dialog's answers are masked.
    for (const auto* n = lines.premier.get(); n; n = n->suivant.get())
      utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_utilitaires_parvis_server,
                                        trace_form(from, vt_strings::to_string(n->obj)));
    if (glst::taille_liste(lines) == 1 && closing == "FB()") {
      // An end of block alone (after a model date) is no program the
      // grammar reads: it is the program of that one instruction.
      gvi::programme alone;
      result = gvi::internal_glst_vexa_instruction::ajouter_queue(vexa_constructor::make_end_model(), alone);
    } else {
      vexa_parser::get_vexa_program(lines, result);
    }
    glst::erase_lst(lines);
  } catch (const vexa_parser::vexa_syntaxic_error&) {
    // A syntax error gets its own banner in the trace before it is passed on. It can come from the
    // whole sequence or from the parse of a model date.
    const std::string dashes(85, '-');
    error_trace(dashes);
    error_trace("GET_VEXA_SEQUENCE : Internal error : IL Y A UN PROBLEME GRAVE DANS LE VEXA DECODE!!!!");
    error_trace(dashes);
    trace("<-- GET_VEXA_SEQUENCE");
    glst::erase_lst(lines);
    throw;
  } catch (...) {
    glst::erase_lst(lines);
    throw;
  }
  trace("<-- GET_VEXA_SEQUENCE");
}

// Judges a message by its first characters, because a refused message leaves nothing but its head
// to go by. The sequence readers use the result to find where a refused sequence begins and ends.
frame_role role_of_frame(std::string_view first_characters) {
  const std::string_view f = first_characters;
  if (f.starts_with("DT(") || f.starts_with("DB(") || f.starts_with("DP(")) return frame_role::opener;
  if (f.starts_with("FP(") || gvi::is_it_last_vexa_instruction(f)) return frame_role::closer;
  return frame_role::other;
}

// Reads and discards client lines until one closes the sequence, so that the next read starts
// after it. Returns the closer's text, or an empty string when the closer was itself too long to
// be read.
std::string drop_rest_of_sequence() {
  for (;;) {
    vt_strings::vstring m;
    try {
      get_vexa_message(side::CLIENT, m, true);
    } catch (const message_too_long& e) {
      // A closed channel can bring no closer, so the search stops with the exception. An overlong
      // line on an open channel is skipped like the others, without a warning to the client.
      if (e.channel_closed) throw;
      if (role_of_frame(e.head) == frame_role::closer) return {};
      continue;
    }
    const std::string text = vt_strings::to_string(m);
    trace("Ligne d'une sequence refusee : " + vexa_trace_mask::masked_answer(text));
    if (closes_sequence(text)) {
      // Checked before returning, so a closer that ends the session raises its exception here and
      // the caller does not see it.
      check_end_session(m);
      return text;
    }
  }
}

bool is_client_input_ready() {
  check_operational();
  if (!st().remind_client_side_set || !contexte_global::is_session_connected()) return false;
  const int fd = input_descriptor(st().remind_client_input_c);
  // Covers channels without a descriptor and a socket that was closed after a refused frame.
  if (fd < 0) return false;
  bool ready = false, other = false;
  // A wait of 0 ms only asks about the present state and does not hold up the caller; -1 leaves
  // the second side out.
  interface_os::wait_for_input(fd, -1, 0, ready, other);
  return ready;
}

std::string refused_message_text(std::int64_t length, std::string_view whose) {
  return "A message of" + images::integer(length) + " characters " + std::string(whose) +
         " was refused: a message holds at most" + images::integer(max_message_length) + " characters";
}

// Lets ordinary messages through and acts on two commands. "FC(" raises the end of the connection;
// "FS(" carries a type that decides between ending the session, switching to disconnected mode and
// a refusal. A normal return therefore does not mean that nothing was done.
void check_end_session(const vt_strings::vstring& cmd) {
  const std::string text = vt_strings::to_string(cmd);
  // Only what comes from the client side is checked here: answers may be in it.
  trace("--> CHECK_END_SESSION (" + vexa_trace_mask::masked_answer(text) + ")");
  check_operational();
  if (text.size() > 3 && text.starts_with("FC(")) throw vexa_parser::parvis_end_of_connexion();
  if (text.size() > 3 && text.starts_with("FS(")) {
    trace(std::string(50, '='));
    trace("reception d'une commande FS()");
    // The type is the character before the last; a non-digit takes the
    // refusal below.
    const char t = text[text.size() - 2];
    // For "FS(2)" the character before the last is '2', which gives 2. For "FS()" it is the
    // opening parenthesis, which gives -1 and ends in the refusal. Only one digit is looked at, so
    // "FS(12)" also gives 2.
    const std::int32_t typ_end = t >= '0' && t <= '9' ? t - '0' : -1;
    trace("TYP_END =" + images::integer(typ_end));
    if (typ_end == 1) {
      trace("Deconnexion brutale detectee");
      // The session ends by exception only in a proxy in mono-session mode. Elsewhere type 1 is
      // traced and the function returns normally.
      if (my_class() == classe_executable::UI_PROXY &&
          utilitaires_parvis_server::get_parvis_proxy_mode() == utilitaires_parvis_server::proxy_mode::MONO_SESSION)
        throw end_session();
    } else if (typ_end == 2) {
      trace("Deconnexion \"douce\" detectee");
      // Type 2 has an effect only while an answer is in progress; otherwise it is just traced. In
      // neither case does it raise an end of session, so the work under way can continue.
      if (contexte_global::are_we_answering()) {
        trace("Deconnexion \"douce\", version mono/reponse activee");
        if (my_class() == classe_executable::UI_PROXY) {
          send_warning(framework_err_msg::internal_msg_erreur::get_message(framework_err_msg::fm_deconx_disc_session));
          // The argument is false because the warning just sent already tells the client; true
          // would add a second one. Both go out before the switch to disconnected mode, as
          // send_vexa_message writes to the channel only while the session is connected.
          close_connexion(false);
        }
        // Done by each executable that gets here, not just the proxy: the mode is set, the lock is
        // taken, and the session's name, service and question are written to the model's files.
        contexte_global::set_disconnected_mode();
        services_fichiers::set_lock(donnees_environnement::disconnected_lock_name, false, true);
        write_session_information();
      } else {
        trace("Deconnexion \"douce\", version multi/reponse non activee");
      }
    } else {
      refuse("CHECK_END_SESSION : Panique, mauvaise valeur pour FS: " + text);
    }
  }
  trace("<-- CHECK_END_SESSION");
}

} // namespace interface_environnement
