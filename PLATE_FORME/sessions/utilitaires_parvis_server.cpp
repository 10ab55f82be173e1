#include "PLATE_FORME/sessions/utilitaires_parvis_server.hpp"

#include <string>
#include <utility>
#include <vector>

#include "PARSERS/vexa_parser.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/env/vexa_trace_mask.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/log_file_management.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/os/version_number_management.hpp"
#include "PLATE_FORME/sessions/utilitaires_session_manager.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/interface_environnement.hpp"

namespace utilitaires_parvis_server {

namespace {

namespace gi = glst_vexa_instructions;
namespace ie = interface_environnement;
namespace sf = services_fichiers;
namespace fem = framework_err_msg;
using utilitaires_traces::categorie_de_traces;
using LV = gi::internal_glst_vexa_instruction;
using LT = glst_chaine_variables::internal_glst_chv;

proxy_mode current_mode = proxy_mode::UNDEF;

constexpr std::int32_t msg_too_many_sessions = fem::fm_err_internal_error;  // 5

void trace(std::string_view text) {
  utilitaires_traces::affiche_trace(categorie_de_traces::u_utilitaires_parvis_server, text);
}

void trace_error(std::string_view text) {
  utilitaires_traces::affiche_trace(categorie_de_traces::internal_error, text);
}

[[noreturn]] void fail(std::string_view text) {
  trace_error(text);
  throw utilitaires_parvis_server_error(std::string(text));
}

template <typename... T> std::string msg(std::int32_t num, const T&... p) {
  return fem::internal_msg_erreur::get_message(num, p...);
}

std::vector<gi::vexa_instruction> instructions(const gi::programme& p) {
  std::vector<gi::vexa_instruction> out;
  if (LV::est_vide(p)) return out;
  gi::programme l = LV::premier_element(p);
  for (;;) {
    out.push_back(LV::contenu(l));
    if (!LV::existe_successeur(l)) break;
    l = LV::suivant(std::move(l));
  }
  return out;
}

std::string code(const gi::vexa_instruction& i) {
  return gi::type_vexa_instruction_to_string(gi::get_instruction_type(i));
}

// Argument n's value as text: a text as it is, an integer as its image.
std::string arg_text(const gi::vexa_instruction& i, std::int32_t n) {
  if (gi::get_nb_arg(i) < n) return {};
  const glst_vexa_args::vexa_arg a = gi::get_nieme_arg_rec(i, n);
  if (glst_vexa_args::is_vexa_string_arg(a)) return vt_strings::to_string(glst_vexa_args::get_vexa_arg_value(a));
  return images::integer(glst_vexa_args::get_vexa_arg_value_int(a));
}

std::int32_t arg_int(const gi::vexa_instruction& i, std::int32_t n) {
  if (gi::get_nb_arg(i) < n) return 0;
  const glst_vexa_args::vexa_arg a = gi::get_nieme_arg_rec(i, n);
  if (glst_vexa_args::is_vexa_string_arg(a)) return 0;
  return glst_vexa_args::get_vexa_arg_value_int(a);
}

// One message parsed as a program.
gi::programme parse(const std::string& text) {
  LT::liste lines = LT::ajouter_queue(vt_strings::to_vstring(text), LT::liste{});
  gi::programme p;
  vexa_parser::get_vexa_program(lines, p);
  return p;
}

std::string platform_version() {
  return version_number_management::version_descriptor_to_string_str(current_vantor_version::vt_framework_version);
}

// "<digits>" or "<digits>.<digits>" into major and minor.
bool read_version(std::string_view v, long& major, long& minor) {
  auto digits = [](std::string_view s) {
    return !s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string_view::npos;
  };
  const std::size_t dot = v.find('.');
  const std::string_view a = v.substr(0, dot);
  const std::string_view b = dot == std::string_view::npos ? std::string_view("0") : v.substr(dot + 1);
  if (!digits(a) || !digits(b)) return false;
  major = std::stol(std::string(a));
  minor = std::stol(std::string(b));
  return true;
}

void send_to(ie::side s, const gi::vexa_instruction& i) { ie::send_vexa_instruction(s, i); }

// Parks the active server under the active session name.
void suspend_active(std::string_view too_many) {
  try {
    ie::suspend_communication_side(ie::side::SERVER);
  } catch (const ie::too_many_suspended_communications&) {
    big_problem(too_many, msg(msg_too_many_sessions), true);
  }
}

void resume(const std::string& name) {
  ie::resume_communication_side(ie::side::SERVER, name);
  contexte_global::set_session_name(name);
}

// Sends text to the server of session name, then comes back to the
// active one.
void visit(const std::string& name, const std::string& text) {
  const std::string kept = contexte_global::get_session_name();
  suspend_active("Too many suspended sessions (2)...");
  resume(name);
  ie::send_vexa_message(ie::side::SERVER, text);
  suspend_active("Too many suspended sessions (3)...");
  resume(kept);
}

void begin_session(const std::string& text, const gi::vexa_instruction& os) {
  trace("Instruction speciale : BEGIN_SESSION.");
  // Refused before any server starts: the connection and the other
  // sessions go on as they were.
  const std::string name = arg_text(os, 1);
  if (sf::is_bad_name_part(name)) {
    big_problem("BEGIN_SESSION : bad session name " + name, msg(fem::fm_err_low_lv_protocol_pb), false);
    return;
  }
  ie::canal_descriptor session_in, session_out;
  ie::get_registration(session_in, session_out,
                       contexte_global::is_frmwrk_comm_nms() ? ie::comm_behaviour_type::COMM_NMS
                                                             : ie::comm_behaviour_type::COMM_NAMMED_PIPE);
  const sf::file_link program =
      sf::recup_nom(sf::categorie_de_fichiers::framework_programs, donnees_environnement::session_server, "", "", "",
                    "", sf::architecture_dependent, false);
  const sf::file_link here = sf::recup_nom(sf::categorie_de_fichiers::default_, ".", "", "", "", "", 0, false);
  ie::env_lancer_programme(program, "", here, true, session_in, session_out, true, true, false, false, false);
  ie::set_server_output_c(session_in);
  ie::set_server_input_c(session_out);
  vt_strings::vstring first;
  ie::get_vexa_message(ie::side::SERVER, first, true);
  trace("recu l'accuse : " + vt_strings::to_string(first));
  ie::send_vexa_message(ie::side::SERVER, text);
  contexte_global::set_session_name(name);
  send_to(ie::side::CLIENT, vexa_constructor::make_begin_session(name));
}

void end_session(const std::string& text, const gi::vexa_instruction& fs) {
  trace("Instruction speciale : END_SESSION");
  if (arg_int(fs, 1) == 1) send_to(ie::side::SERVER, vexa_constructor::make_end_connection());
  else ie::send_vexa_message(ie::side::SERVER, text);
  ie::canal_descriptor in = ie::get_server_input_c();
  ie::canal_descriptor out = ie::get_server_output_c();
  ie::reset_canal_server_side();
  ie::release_registration(out);
  ie::release_registration(in);
  send_to(ie::side::CLIENT, vexa_constructor::make_end_session(0));
}

} // namespace

void init_parvis_server() {
  ie::init_environnement("Parvis_proxy", ie::classe_executable::UI_PROXY, false, true);
  // The connection's identifier names the host the front-end reached.
  contexte_global::set_host_name(vt_strings::to_vstring(interface_os::get_host_name()));
}

void set_parvis_proxy_mode(proxy_mode mode) { current_mode = mode; }

proxy_mode get_parvis_proxy_mode() {
  if (current_mode == proxy_mode::UNDEF) {
    utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error,
                                      "GET_PARVIS_PROXY_MODE : Le mode n'est pas positionne!");
    throw utilitaires_parvis_server_error("GET_PARVIS_PROXY_MODE");
  }
  return current_mode;
}

bool is_version_acceptable(std::string_view version) {
  long major = 0, minor = 0, min_major = 0, min_minor = 0;
  if (!read_version(version, major, minor)) return false;
  read_version(vt_strings::to_string(donnees_environnement::min_parvis_protocol_version), min_major, min_minor);
  return major != min_major ? major > min_major : minor >= min_minor;
}

void big_problem(std::string_view msg_trace, std::string_view msg_out_parvis, bool raise_exception) {
  trace_error(msg_trace);
  send_to(ie::side::CLIENT, vexa_constructor::make_send_warning(msg_out_parvis));
  send_to(ie::side::CLIENT, vexa_constructor::make_send_log_msg_line(msg_out_parvis));
  if (raise_exception) throw utilitaires_parvis_server_error(std::string(msg_trace));
}

void aff_vexa(const gi::programme& c) {
  if (!utilitaires_traces::is_trace_set(categorie_de_traces::u_utilitaires_parvis_server)) return;
  const std::string rule(43, '-');
  trace(rule);
  trace("| Reception d'une serie de commandes VEXA |");
  trace(rule);
  for (const gi::vexa_instruction& i : instructions(c))
    trace("     from Parvis : \"" + vexa_trace_mask::masked_answer(gi::vexa_instruction_to_string_str(i)) + "\"");
}

void open_parvis_session(gestion_utilisateurs::users& usr) {
  trace("--> OPEN_PARVIS_SESSION");
  gi::programme login;
  ie::get_vexa_sequence(ie::side::CLIENT, login);
  aff_vexa(login);
  std::vector<gi::vexa_instruction> seq = instructions(login);
  if (seq.empty() || (seq.size() != 1 && code(seq[0]) != "SC")) {
    gi::destroy_vexa_program(login);
    fail("OPEN_PARVIS_SESSION : Internal error, Parvis n'a pas envoye ce qu'il faut!");
  }
  const std::string user = arg_text(seq[0], 1);
  std::string password = arg_text(seq[0], 2);
  gi::destroy_vexa_program(login);
  gestion_utilisateurs::users found;
  try {
    found = gestion_utilisateurs::get_user_by_name(user);
    gestion_utilisateurs::check_password(found, password);
  } catch (...) {
    password.assign(password.size(), '\0');
    throw;
  }
  password.assign(password.size(), '\0');
  send_to(ie::side::CLIENT,
          vexa_constructor::make_start_connexion(msg(fem::fm_msg_welcome_on_connexion, platform_version(),
                                                     vt_strings::to_string(contexte_global::get_host_name()),
                                                     interface_os::get_os_name())));

  gi::programme opening;
  ie::get_vexa_sequence(ie::side::CLIENT, opening);
  aff_vexa(opening);
  seq = instructions(opening);
  const std::string version = seq.empty() ? std::string() : arg_text(seq[0], 2);
  gi::destroy_vexa_program(opening);
  trace("Version du protocole de Parvis : " + version);
  if (!is_version_acceptable(version))
    big_problem("OPEN_PARVIS_SESSION : Internal error, Parvis is too old!",
                msg(fem::fm_err_parvis_to_old, platform_version()), true);
  send_to(ie::side::CLIENT, vexa_constructor::make_start_comunication(2, 2));
  contexte_global::set_connected_user(found);
  usr = found;
  try {
    sf::create_directory_path(sf::create_file_link(contexte_global::get_connected_user_name_home()));
  } catch (const sf::cannot_create_file&) {
    trace_error("OPEN_PARVIS_SESSION : cannot create the workspace " + contexte_global::get_connected_user_name_home());
    throw cannot_create_workspace(contexte_global::get_connected_user_name_home());
  }
  trace("<-- OPEN_PARVIS_SESSION");
}

void manage_log_message() {
  trace("--> MANAGE_LOG_MESSAGE");
  if (log_file_management::is_there_a_message_to_display()) {
    trace("on a trouve le fichier de message!");
    const LT::liste lines = log_file_management::get_message_to_display();
    gi::programme block;
    block = LV::ajouter_queue(
        vexa_constructor::make_send_log_msg_line("---------- Vantor Administrator Message ----------"), block);
    for (std::int32_t n = 1; n <= LT::taille_liste(lines); ++n)
      block = LV::ajouter_queue(
          vexa_constructor::make_send_log_msg_line(vt_strings::to_string(LT::contenu(LT::nieme_element(lines, n)))),
          block);
    block = LV::ajouter_queue(vexa_constructor::make_send_log_msg_line(std::string(52, '-')), block);
    block = LV::ajouter_queue(vexa_constructor::make_send_warning(msg(fem::fm_msg_there_is_log_msg)), block);
    block = LV::premier_element(block);
    try {
      ie::send_vexa_sequence(ie::side::CLIENT, block);
    } catch (...) {
      gi::destroy_vexa_program(block);
      throw;
    }
    gi::destroy_vexa_program(block);
  }
  trace("<-- MANAGE_LOG_MESSAGE");
}

bool manage_multi_session_connexion(bool& send_fc_to_active_client) {
  // The front-end's sequence under way: a line refused within it refuses
  // it whole.
  ie::sequence_watch client_sequence;
  // A front-end instruction for the proxy that closed a refused sequence:
  // done as if it came alone.
  std::string closing_for_proxy;
  for (;;) {
    vt_strings::vstring m;
    ie::side from = ie::side::CLIENT;
    try {
      if (!closing_for_proxy.empty()) m = vt_strings::to_vstring(std::exchange(closing_for_proxy, std::string()));
      else if (ie::is_server_side_set()) from = ie::get_vexa_message_from_both_side(m);
      else ie::get_vexa_message(ie::side::CLIENT, m, true);
    } catch (const ie::message_too_long& e) {
      // Read off whole: refused, and the connection and every session go on.
      if (e.channel_closed) throw;
      const bool client = e.from == ie::side::CLIENT;
      big_problem(std::string("PARVIS_PROXY : message too long from the ") + (client ? "client" : "server") + " side",
                  ie::refused_message_text(e.length, client ? "from the user interface" : "from the session server"),
                  false);
      if (!client) continue;
      const ie::sequence_watch::refusal r = client_sequence.refused(e.head);
      if (r.sequence_refused) {
        // The rest of the sequence goes nowhere (a refused closer was its
        // last line); the session server, which may have its first lines
        // or be waiting for it, is told that it is refused.
        const std::string closing = r.drop_rest ? ie::drop_rest_of_sequence() : std::string();
        if (ie::is_server_side_set()) ie::send_vexa_message(ie::side::SERVER, ie::refused_sequence_line);
        if (gi::is_it_special_vexa_instruction(closing)) closing_for_proxy = closing;
      }
      continue;
    }
    const std::string text = vt_strings::to_string(m);
    if (from == ie::side::CLIENT) client_sequence.seen(text);
    trace("Recu de " + ie::image(from) + " : \"" +
          (from == ie::side::CLIENT ? vexa_trace_mask::masked_answer(text) : vexa_trace_mask::masked(text)) + "\"");

    if (!gi::is_it_special_vexa_instruction(text)) {
      ie::send_vexa_message(from == ie::side::CLIENT ? ie::side::SERVER : ie::side::CLIENT, text);
      continue;
    }
    trace(from == ie::side::CLIENT ? "Instruction speciale provenant du cote client"
                                   : "Instruction speciale provenant du cote serveur");
    gi::programme p = parse(text);
    const std::vector<gi::vexa_instruction> seq = instructions(p);
    try {
      if (seq.empty()) fail("PARVIS_PROXY : empty platform instruction " + text);
      const gi::vexa_instruction& i = seq[0];
      const std::string c = code(i);
      if (from == ie::side::CLIENT) {
        if (c == "OS") {
          begin_session(text, i);
        } else if (c == "SS") {
          trace("Instruction speciale : SUSPEND_SESSION");
          suspend_active("Too many suspended sessions...");
          ie::send_vexa_message(ie::side::CLIENT, text);
        } else if (c == "RS") {
          trace("Instruction speciale : RESTART_SESSION");
          resume(arg_text(i, 1));
          ie::send_vexa_message(ie::side::CLIENT, text);
        } else if (c == "FS") {
          end_session(text, i);
        } else if (c == "FC") {
          trace("Instruction speciale : END_CONNECTION");
          trace("Fin de connexion a l'initiative l'usager");
          throw end_of_connection("PARVIS_PROXY");
        } else if (c == "QQ" && arg_int(i, 1) == -2) {
          visit(arg_text(i, 2), "QQ()");
        } else if (c == "MS" && arg_int(i, 1) == -2) {
          visit(arg_text(i, 2), "MS(" + arg_text(i, 3) + ")");
        } else {
          fail("PARVIS_PROXY : " + c + " instruction should never come from the client side");
        }
      } else {
        if (c == "ACK_SESS") {
          trace("Instruction speciale : VANTOR_ACK_SESSION");
        } else if (c == "FATAL_PB") {
          trace("Instruction speciale : VANTOR_FATAL_PB");
          big_problem("Problem propagation", arg_text(i, 1), false);
          ie::close_connexion(true);
          throw utilitaires_parvis_server_error("Problem propagation");
        } else if (c == "FC") {
          trace("Instruction speciale : END_CONNECTION");
          trace("PARVIS_PROXY : the active session server is out");
          send_to(ie::side::CLIENT, vexa_constructor::make_knock_out(msg(fem::fm_err_session_server_dead), 2));
          ie::close_connexion(true);
          send_fc_to_active_client = false;
          gi::destroy_vexa_program(p);
          return false;
        } else if (c == "SEND_VEXA_FILE") {
          utilitaires_session_manager::send_vexa_file_to_client(sf::create_file_link(arg_text(i, 1)),
                                                                arg_int(i, 2) == 1);
        } else {
          fail("PARVIS_PROXY : " + c + " instruction should never come from the server side");
        }
      }
    } catch (...) {
      gi::destroy_vexa_program(p);
      throw;
    }
    gi::destroy_vexa_program(p);
  }
}

} // namespace utilitaires_parvis_server
