// The run of a tool for a question or a verification, and the handling of
// every message the tool sends.

#include <array>
#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "PARSERS/vexa_parser.hpp"
#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/env/vexa_trace_mask.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/model_store/llmm_internal.hpp"
#include "PLATE_FORME/model_store/private_files.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/sessions/utilitaires_session_manager.hpp"
#include "PLATE_FORME/sessions/utilitaires_session_manager_internal.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/interface_environnement_internal.hpp"

namespace utilitaires_session_manager {

namespace gi = glst_vexa_instructions;
namespace ie = interface_environnement;
namespace sf = services_fichiers;
namespace ga = gest_arbre_question;
using namespace internal;
using vt_strings::vstring;

namespace {

constexpr std::int32_t msg_status_3 = 16;
constexpr std::int32_t msg_version_log_2 = 22;
constexpr std::int32_t msg_too_old = 23;
constexpr std::int32_t msg_too_recent = 24;
constexpr std::int32_t msg_version_log_1 = 25;
constexpr std::int32_t msg_data_api = 26;
constexpr std::int32_t msg_envcom_api = 27;
constexpr std::int32_t msg_usri_api = 28;
constexpr std::int32_t msg_no_variable = 29;
constexpr std::int32_t msg_elapsed = 30;
constexpr std::int32_t msg_no_end_tool_pipe = 31;
constexpr std::int32_t msg_no_end_tool_std_out = 75;
constexpr std::int32_t msg_disk = 367;

constexpr std::int32_t crt_maj_ver = 3, crt_min_ver = 0;
// How long a tool's process group has, once its run is over, to end on its
// own before it is ended.
constexpr int run_end_settle_ms = 1000;
// What a standard-output tool may write on its output in all: past it the
// tool is ended and its run fails, saying so.
constexpr std::int64_t std_out_limit = std::int64_t{64} << 20;
constexpr std::int32_t min_req_maj_ver = 2, min_req_min_ver = 0;
constexpr std::int32_t max_req_maj_ver = 3, max_req_min_ver = 0;

void send_client(const gi::vexa_instruction& i) { ie::send_vexa_instruction(ie::side::CLIENT, i); }

void send_running_state(std::string_view text) {
  send_client(vexa_constructor::make_etat_question(contexte_global::get_current_service(),
                                                   contexte_global::get_current_question(), 2, text));
}

[[noreturn]] void version_error(const std::string& implementation, const std::string& api_name, bool too_old,
                                const std::string& reference_version, const std::string& tool_version) {
  const std::string text = framework_err_msg::get_frmwrk_err_msg(too_old ? msg_too_old : msg_too_recent,
                                                                 implementation, api_name, reference_version,
                                                                 tool_version);
  current_display::put_error(text, true, false);
  send_client(vexa_constructor::make_send_log_msg_line(msg(msg_version_log_1) + " " + msg(msg_version_log_2)));
  fail(text);
}

void check_one_api_version(const std::string& implementation, const std::string& api_name, std::int32_t,
                           std::int32_t, std::int32_t min_maj, std::int32_t min_min, std::int32_t max_maj,
                           std::int32_t max_min, std::int32_t elem_maj_ver, std::int32_t elem_min_ver) {
  const std::string tool_version = donnees_environnement::build_version(elem_maj_ver, elem_min_ver);
  if (elem_maj_ver < min_maj)
    version_error(implementation, api_name, true, donnees_environnement::build_version(min_maj, min_min),
                  tool_version);
  if (elem_maj_ver > max_maj)
    version_error(implementation, api_name, false, donnees_environnement::build_version(max_maj, max_min),
                  tool_version);
}

void check_api_version(const gi::vexa_instruction& start_instruction) {
  const std::string impl = gi::get_nieme_arg_str(start_instruction, 1);
  const std::int32_t names[3] = {msg_data_api, msg_envcom_api, msg_usri_api};
  for (std::int32_t k = 0; k < 3; ++k)
    check_one_api_version(impl, msg(names[k]), crt_maj_ver, crt_min_ver, min_req_maj_ver, min_req_min_ver,
                          max_req_maj_ver, max_req_min_ver, gi::get_nieme_arg_int(start_instruction, 2 + 2 * k),
                          gi::get_nieme_arg_int(start_instruction, 3 + 2 * k));
}

// SESSION_VAR, LOCK_MODEL and UNLOCK_MODEL. A verifier run has no tree:
// the front-end is told that the variable cannot be set.
void set_session_variable(ga::question_tree& tree, const std::string& instruction_text, const std::string& name,
                          const std::string& value, bool persistent) {
  if (ga::is_question_tree_empty(tree)) {
    send_client(vexa_constructor::make_send_warning(msg(msg_no_variable, name)));
    return;
  }
  trace("Session variable : " + instruction_text);
  trace("   VAR  = " + name);
  trace("   VAL  = " + value);
  trace("   PERS = " + images::boolean(persistent));
  ga::add_session_var(tree, name, value, persistent);
}

// A verifier run (empty tree) serves no service, so it has no tag.
void set_tag(ga::question_tree& tree, const vstring& service, bool l_ok, bool l_pb) {
  if (!ga::is_question_tree_empty(tree)) ga::set_service_tag(tree, service, l_ok, l_pb, false);
}

message_outcome end_tool(const gi::vexa_instruction& i, bool send_end, ga::question_tree& tree,
                         const vstring& serv_internal_name) {
  const std::int32_t status = gi::get_nieme_arg_int(i, 1);
  if (status != 2 && status != 3) {
    if (send_end) send_running_state("");
    set_tag(tree, serv_internal_name, true, false);
    return {true, false};
  }
  if (status == 3) current_display::put_error(msg(msg_status_3), true, false);
  send_running_state("");
  set_tag(tree, serv_internal_name, false, true);
  return {true, true};
}

} // namespace

message_outcome traite_message_serveur(std::string_view msg_recut, bool send_end_of_question_at_the_end,
                                       ga::question_tree& the_question_tree, const vstring& serv_internal_name) {
  trace("--> TRAITE_MESSAGE_SERVEUR (" + vexa_trace_mask::masked(msg_recut) + ", " +
        images::boolean(send_end_of_question_at_the_end) + ")");
  if (msg_recut.empty()) return {};
  if (!gi::is_it_special_vexa_instruction(msg_recut)) {
    ie::send_vexa_message(ie::side::CLIENT, msg_recut);
    return {};
  }
  trace("Instruction speciale : " + vexa_trace_mask::masked(msg_recut));
  gi::programme prog;
  glst_chaine_variables::internal_glst_chv::liste lines;
  lines = glst_chaine_variables::internal_glst_chv::ajouter_queue(vt_strings::to_vstring(msg_recut), lines);
  vexa_parser::get_vexa_program(lines, prog);
  const std::vector<gi::vexa_instruction> all = instructions(prog);
  if (all.empty()) {
    gi::destroy_vexa_program(prog);
    return {};
  }
  const gi::vexa_instruction& i = all.front();
  const std::string c = code(i);
  message_outcome out;
  if (c == "START_TOOL") {
    check_api_version(i);
    send_client(vexa_constructor::make_copyright(donnees_environnement::make_copyright_message(
        gi::get_nieme_arg_str(i, 1), gi::get_nieme_arg_int(i, 2), gi::get_nieme_arg_int(i, 3),
        gi::get_nieme_arg_int(i, 4), gi::get_nieme_arg_int(i, 5), gi::get_nieme_arg_int(i, 6),
        gi::get_nieme_arg_int(i, 7), gi::get_nieme_arg_str(i, 8), gi::get_nieme_arg_str(i, 9),
        gi::get_nieme_arg_str(i, 10))));
  } else if (c == "END_TOOL") {
    out = end_tool(i, send_end_of_question_at_the_end, the_question_tree, serv_internal_name);
  } else if (c == "STT_MSG") {
    send_running_state(gi::get_nieme_arg_str(i, 1));
  } else if (c == "SESSION_VAR") {
    set_session_variable(the_question_tree, std::string(msg_recut), gi::get_nieme_arg_str(i, 1),
                         gi::get_nieme_arg_str(i, 3), gi::get_nieme_arg_int(i, 2) == 1);
  } else if (c == "LOCK_MODEL" || c == "UNLOCK_MODEL") {
    set_session_variable(the_question_tree, std::string(msg_recut), std::string(ga::model_locked_session_var),
                         std::string(c == "LOCK_MODEL" ? ga::model_special_session_var_on
                                                       : ga::model_special_session_var_off),
                         true);
  } else if (c == "CHANGE_MODEL") {
    force_parvis_to_change_model = true;
  } else if (c == "SEND_VEXA_FILE") {
    if (is_session_server) ie::send_vexa_message(ie::side::CLIENT, msg_recut);
    else
      send_vexa_file_to_client(sf::create_file_link(gi::get_nieme_arg_str(i, 1)), gi::get_nieme_arg_int(i, 2) == 1);
  } else if (c == "MS") {
    // "MS(-2,..." reads as -2, an empty text, then the date.
    const std::string date = gi::get_nieme_arg_str(i, 3);
    if (date != contexte_global::get_model_date()) {
      contexte_global::set_model_date(date);
      gi::destroy_vexa_program(prog);
      throw ie::model_change("TRAITE_MESSAGE_SERVEUR");
    }
  } else {
    gi::destroy_vexa_program(prog);
    fail("TRAITE_MESSAGE_SERVEUR : " + low_level_model_management::internal::type_name(gi::get_instruction_type(i)) +
         " special instruction should never come from the server side");
  }
  gi::destroy_vexa_program(prog);
  return out;
}

// ---- Tool run ------------------------------------------------------------------------

namespace {

using clock_type = std::chrono::steady_clock;

// What a run knows of its tool: the problem indication of its last
// message, whether it has said END_TOOL, and whether the run's channels
// are still registered.
struct run_state {
  bool problem = false;
  bool finished = false;
  bool channels_held = false;
};

// "supp_info" is made anew for this run alone (never through a link or
// into a pipe left at its name); one that cannot be made fails the run.
void write_supp_info(const sf::file_link& exec_dir, const std::vector<std::string>& lines) {
  const sf::file_link f =
      sf::create_file_link(sf::get_path(exec_dir) + "/" + std::string(donnees_environnement::supp_info_file_name));
  std::string content;
  for (const std::string& l : lines) content += l + '\n';
  try {
    sf::write_private_file(f, content, sf::private_data_mode);
  } catch (const sf::cannot_create_file& e) {
    trace_error(std::string("INVOKE_TOOL : ") + e.what());
    current_display::put_error(e.what(), true, false);
    throw ie::catastrophe_avec_environnement("INVOKE_TOOL : cannot write " + sf::get_path(f));
  }
}

void sleep_for_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The end of a run without END_TOOL is a run with a problem.
void no_end_tool(std::int32_t warning, ga::question_tree& tree, const vstring& service) {
  trace_error("INVOKE_TOOL : Warning, it appears that the END_TOOL command has not been sent");
  current_display::put_warning(msg(warning), true);
  set_tag(tree, service, false, true);
}

// A tool message past the length rule ends the run as a problem; the tool
// (this run's own process group) is ended, whatever it would send next.
// A negative length is a frame length word of 2^31 or more (or a read
// that could not say): no length a frame may have.
void tool_message_too_long(std::int64_t length, ga::question_tree& tree, const vstring& service) {
  const std::string what =
      length < 0 ? std::string("a frame of an invalid length")
                 : "a message of" + images::integer(length) + " characters, more than the" +
                       images::integer(ie::max_message_length) + " a message holds";
  trace_error("INVOKE_TOOL : the tool sent " + what);
  interface_os::end_program_group();
  current_display::put_warning("The tool sent " + what + ": its run counts as failed", true);
  set_tag(tree, service, false, true);
}

// The size of a standard-output tool's output file so far (0 when it
// cannot be told).
std::int64_t output_size(const ie::canal_descriptor& chan) {
  struct stat st{};
  if (::stat(sf::get_path(ie::get_canal_name(chan)).c_str(), &st) != 0) return 0;
  return static_cast<std::int64_t>(st.st_size);
}

// A standard-output tool's output past what it may hold ends the run as a
// problem, the tool ended.
void std_out_too_long(ga::question_tree& tree, const vstring& service) {
  const std::string what =
      "The tool wrote more than" + images::integer(std_out_limit) + " bytes on its output: it was ended and its run counts as failed";
  trace_error("INVOKE_TOOL : " + what);
  interface_os::end_program_group();
  current_display::put_warning(what, true);
  set_tag(tree, service, false, true);
}

// A front-end message past the length rule goes no further: the front-end
// is told, the run goes on.
void refuse_client_message(std::int64_t length) {
  send_client(vexa_constructor::make_send_warning(ie::refused_message_text(length, "from the user interface")));
}

// A front-end sequence that held a refused line, while the tool had some
// of it: the run fails, its tool ended (this run's own process group).
void refuse_sequence_to_tool(ga::question_tree& tree, const vstring& service) {
  trace_error("INVOKE_TOOL : a sequence of the user interface held a refused line, the run fails");
  interface_os::end_program_group();
  set_tag(tree, service, false, true);
}

// What the front-end sends while the tool has not opened its pipes yet:
// an end of the connection or of the session goes on; TQ ends the tool
// (whose open then fails); anything else is kept for the tool.
void client_before_open(std::vector<std::string>& pending, bool& interrupted) {
  std::array<char, static_cast<std::size_t>(ie::max_message_length)> buffer{};
  std::int32_t longueur = 0;
  try {
    ie::get_vexa_message(ie::side::CLIENT, buffer, longueur, false);
  } catch (const ie::message_too_long& e) {
    if (e.channel_closed) throw;
    refuse_client_message(e.length);
    return;
  } catch (const interface_os::os_end_error&) {
    throw vexa_parser::parvis_end_of_connexion();
  }
  if (longueur == 0) {
    // Ready with nothing: the front-end's side has gone.
    if (ie::internal::st().remind_client_input_c.type_comm == ie::comm_behaviour_type::COMM_NAMMED_PIPE &&
        interface_os::is_tube_writer_gone(ie::internal::tube_of(ie::internal::st().remind_client_input_c)))
      throw vexa_parser::parvis_end_of_connexion();
    return;
  }
  const std::string message(buffer.data(), static_cast<std::size_t>(longueur));
  trace("Avant l'ouverture des tubes, le client envoie : \"" + vexa_trace_mask::masked_answer(message) + "\"");
  ie::check_end_session(vt_strings::to_vstring(message));
  if (message.compare(0, 2, "TQ") == 0) {
    trace_error("INVOKE_TOOL : interrupted before the tool opened its pipes, the tool is ended");
    interface_os::end_program_group();
    interrupted = true;
  } else if (message != ie::refused_sequence_line) {
    pending.push_back(message);
  }
}

// Opens the server's side of the tool's pipes while the front-end is
// watched (client_before_open).
void open_tool_pipes(ie::canal_descriptor& chan_in, ie::canal_descriptor& chan_out,
                     std::vector<std::string>& pending, bool& interrupted) {
  interface_os::set_open_watch([] { return ie::is_client_input_ready(); });
  struct unwatch {
    ~unwatch() { interface_os::set_open_watch({}); }
  } unwatch_at_end;
  bool input_open = false;
  for (;;) {
    try {
      if (!input_open) {
        ie::set_server_input_c(chan_in);
        input_open = true;
      }
      ie::set_server_output_c(chan_out);
      return;
    } catch (const interface_os::open_stopped&) {
      client_before_open(pending, interrupted);
    }
  }
}

void named_pipe_run(ie::canal_descriptor& chan_in, ie::canal_descriptor& chan_out, const sf::file_link& exec_file,
                    std::string_view tool_parameters, const sf::file_link& exec_dir, bool extra_objects,
                    bool extra_text, bool protocol_safe, ga::question_tree& tree, const vstring& service,
                    bool send_end, clock_type::time_point& clock_before, run_state& run) {
  ie::get_registration(chan_in, chan_out, ie::comm_behaviour_type::COMM_NAMMED_PIPE);
  run.channels_held = true;
  clock_before = clock_type::now();
  // Front-end messages that came before the tool's pipes were open.
  std::vector<std::string> pending;
  bool interrupted = false;
  try {
    ie::env_lancer_programme(exec_file, tool_parameters, exec_dir, true, chan_out, chan_in, protocol_safe, true,
                             false, extra_objects, extra_text);
    open_tool_pipes(chan_in, chan_out, pending, interrupted);
  } catch (const ie::program_ended&) {
    // A tool that never opened its pipes ended without END_TOOL (or was
    // ended by the user's interruption); the environment's failure ends the
    // run with a problem.
    no_end_tool(msg_no_end_tool_pipe, tree, service);
    throw;
  }
  // The front-end's sequence under way towards the tool: a refused line in
  // it fails the run.
  ie::sequence_watch client_sequence;
  // One bounded string: a longer message is read off and refused.
  std::vector<char> buffer(static_cast<std::size_t>(ie::max_message_length));
  // A front-end message for the tool; false once the tool reads no more.
  const auto to_tool = [&](const std::string& message) {
    client_sequence.seen(message);
    try {
      ie::send_vexa_message(ie::side::SERVER, message.compare(0, 2, "TQ") == 0 ? std::string("IT()") : message);
    } catch (const interface_os::reader_gone&) {
      // A tool that reads no more (it has ended, or closed its input)
      // is not told; its run ends as its output does.
      trace_error("INVOKE_TOOL : the tool reads no more, the message goes no further");
    }
  };
  try {
    for (const std::string& m : pending) to_tool(m);
    for (;;) {
      ie::side from = ie::side::CLIENT;
      std::int32_t longueur = 0;
      try {
        ie::get_vexa_message_from_both_side(from, buffer, longueur);
      } catch (const ie::message_too_long& e) {
        if (e.from == ie::side::CLIENT) {
          if (e.channel_closed) throw;
          refuse_client_message(e.length);
          const ie::sequence_watch::refusal r = client_sequence.refused(e.head);
          if (r.sequence_refused) {
            refuse_sequence_to_tool(tree, service);
            if (r.drop_rest) ie::drop_rest_of_sequence();
            run.problem = true;
            break;
          }
          continue;
        }
        tool_message_too_long(e.length, tree, service);
        run.problem = true;
        break;
      }
      const std::string message(buffer.data(), static_cast<std::size_t>(longueur));
      trace("Emetteur : " + ie::image(from));
      trace("Message : \"" +
            (from == ie::side::CLIENT ? vexa_trace_mask::masked_answer(message) : vexa_trace_mask::masked(message)) +
            "\"");
      if (from == ie::side::CLIENT) {
        if (message == ie::refused_sequence_line) {
          // The proxy refused a sequence of the front-end for the tool (a
          // line of it, or its opener, which the tool never got).
          refuse_sequence_to_tool(tree, service);
          run.problem = true;
          break;
        }
        to_tool(message);
        continue;
      }
      const message_outcome r = traite_message_serveur(message, send_end, tree, service);
      run.problem = r.there_is_a_problem;
      if (r.tool_has_finished) {
        run.finished = true;
        break;
      }
    }
  } catch (const interface_os::os_end_error&) {
    no_end_tool(msg_no_end_tool_pipe, tree, service);
    run.problem = true;
  }
  ie::reset_canal_server_side();
  ie::release_registration(chan_in);
  ie::release_registration(chan_out);
  run.channels_held = false;
}

void std_out_run(ie::canal_descriptor& chan_in, const sf::file_link& exec_file, std::string_view tool_parameters,
                 const sf::file_link& exec_dir, bool protocol_safe, ga::question_tree& tree, const vstring& service,
                 bool send_end, clock_type::time_point& clock_before, run_state& run) {
  const vstring& lock = donnees_environnement::i_am_finished_lock_name;
  ie::get_registration(chan_in, ie::comm_behaviour_type::COMM_STD_OUT);
  run.channels_held = true;
  clock_before = clock_type::now();
  trace("Suppression d'un eventuel verrou de fin d'execution");
  if (sf::is_lock_set(lock, false, true)) {
    trace("Le verrou de fin d'execution etait present : il est supprime");
    sf::unset_lock(lock, false, true);
  }
  // The launch takes the channel of a standard-output tool first.
  ie::env_lancer_programme(exec_file, tool_parameters, exec_dir, true, chan_in, ie::no_connexion, protocol_safe, true,
                           false, false, false);
  try {
    while (!sf::is_lock_set(lock, false, true)) {
      vstring text;
      try {
        ie::get_vexa_message(ie::side::CLIENT, text, false);
      } catch (const ie::message_too_long& e) {
        if (e.channel_closed) throw;
        refuse_client_message(e.length);
      }
      if (vt_strings::length(text) > 0) ie::check_end_session(text);
      sleep_for_ms(100);
      // A tool sets its end lock before it ends: one that has ended
      // without it never started (a missing program or launcher) or
      // was killed, and the lock would never come.
      interface_os::os_integer status = 0;
      if (interface_os::background_program_ended(status) && !sf::is_lock_set(lock, false, true)) {
        trace_error("INVOKE_TOOL : the tool has ended with status" + images::integer(status) +
                    " without its end lock");
        no_end_tool(msg_no_end_tool_std_out, tree, service);
        throw ie::program_ended("INVOKE_TOOL : no end lock");
      }
      if (output_size(chan_in) > std_out_limit) {
        std_out_too_long(tree, service);
        throw ie::program_ended("INVOKE_TOOL : output too long");
      }
    }
  } catch (...) {
    if (sf::is_lock_set(lock, false, true)) sf::unset_lock(lock, false, true);
    throw;
  }
  sf::unset_lock(lock, false, true);
  ie::set_server_input_c(chan_in);
  std::int32_t cpt_time_out = max_time_out;
  // Whether the tool was seen ended at an end of its output.
  bool tool_ended = false;
  // Lines of any length are read whole up to this size, so that the one
  // past the length rule is told by its own length.
  std::vector<char> buffer(static_cast<std::size_t>(interface_os::max_frame_read_off));
  // What has been read of the output; the front-end is watched all along:
  // its end of the connection or of the session goes on, its TQ ends the
  // tool and the run.
  std::int64_t read_total = 0;
  const auto stopped_by_client = [&] {
    if (!ie::is_client_input_ready()) return false;
    std::vector<std::string> dropped;
    bool interrupted = false;
    client_before_open(dropped, interrupted);
    if (interrupted) {
      current_display::put_warning("The run was interrupted: its tool was ended", true);
      set_tag(tree, service, false, true);
      run.problem = true;
    }
    return interrupted;
  };
  for (;;) {
    trace("Juste avant la boucle de lecture du resultat d'un outil en mode STDOUT");
    if (stopped_by_client()) break;
    std::int32_t longueur = 0;
    try {
      ie::get_vexa_message(ie::side::SERVER, buffer, longueur, true);
    } catch (const interface_os::os_end_error&) {
      // The retries wait for a tool still writing; one that has ended has
      // written all it will, but what it wrote between the read that met
      // the end and this look is read first, at once.
      interface_os::os_integer status = 0;
      if (!tool_ended && interface_os::background_program_ended(status)) {
        tool_ended = true;
        continue;
      }
      if (!tool_ended && cpt_time_out > 0) {
        --cpt_time_out;
        // A second's wait, the front-end watched.
        bool stopped = false;
        for (int k = 0; k < 10 && !(stopped = stopped_by_client()); ++k) sleep_for_ms(100);
        if (stopped) break;
        continue;
      }
      no_end_tool(msg_no_end_tool_std_out, tree, service);
      run.problem = true;
      break;
    }
    read_total += longueur + 1;
    if (longueur > ie::max_message_length) {
      // A line longer than the buffer is told by its whole length, counted
      // up to what the output may hold.
      std::int64_t length = longueur;
      if (static_cast<std::size_t>(longueur) == buffer.size()) {
        if (std::unique_ptr<std::ifstream>& file = ie::internal::file_of(chan_in); file) {
          for (int c = file->get(); c != '\n' && read_total <= std_out_limit; c = file->get()) {
            if (c == std::char_traits<char>::eof()) {
              // The tool may still be writing the line.
              file->clear();
              if (stopped_by_client() || output_size(chan_in) <= read_total) break;
              continue;
            }
            ++length;
            ++read_total;
          }
          file->clear();
        }
      }
      if (read_total > std_out_limit) {
        std_out_too_long(tree, service);
      } else {
        tool_message_too_long(length, tree, service);
      }
      run.problem = true;
      break;
    }
    if (read_total > std_out_limit) {
      std_out_too_long(tree, service);
      run.problem = true;
      break;
    }
    const std::string message(buffer.data(), static_cast<std::size_t>(longueur));
    trace("L'outil renvoie : " + vexa_trace_mask::masked(message));
    const message_outcome r = traite_message_serveur(message, send_end, tree, service);
    run.problem = r.there_is_a_problem;
    if (r.tool_has_finished) {
      run.finished = true;
      break;
    }
    cpt_time_out = max_time_out;
  }
  ie::release_registration(chan_in);
  run.channels_held = false;
}

// The run's channels, when a failure left them registered (the server
// side reset first when reset_server_side); each release in its own guard.
void release_quietly(ie::canal_descriptor& chan_in, ie::canal_descriptor& chan_out, bool reset_server_side) {
  try {
    if (reset_server_side) ie::reset_canal_server_side();
  } catch (...) {
  }
  try {
    if (!(chan_in == ie::no_connexion)) ie::release_registration(chan_in);
  } catch (...) {
    trace("Pb en relachant le premier canal");
  }
  try {
    if (!(chan_out == ie::no_connexion)) ie::release_registration(chan_out);
  } catch (...) {
    trace("Pb en relachant le second canal");
  }
}

} // namespace

bool invoke_tool(const sf::file_link& exec_file, std::string_view tool_parameters,
                 ie::comm_behaviour_type tool_comm_protocol,
                 const glst_integer::internal_glst_integer::liste& associated_objects,
                 const glst_chaine_variables::internal_glst_chv::liste& associated_text, bool protocol_safe,
                 ga::question_tree& the_question_tree, const vstring& service_internal_name,
                 bool send_end_of_question_at_the_end) {
  using LI = glst_integer::internal_glst_integer;
  using LT = glst_chaine_variables::internal_glst_chv;
  std::string disk_usage_to_display = msg(msg_disk, " ****");
  trace("--> INVOKE_TOOL (" + sf::get_path(exec_file) + ", " + std::string(tool_parameters) + ", " +
        ie::image(tool_comm_protocol) + ")");
  ie::canal_descriptor chan_in, chan_out;
  clock_type::time_point clock_before = clock_type::now();
  run_state run;
  try {
    const sf::file_link exec_dir = sf::recup_nom(
        sf::categorie_de_fichiers::model_data_exec_dir, contexte_global::get_session_name(),
        formalism_management::get_formalism_id_str(contexte_global::get_session_formalism()),
        contexte_global::get_connected_user_name_home(), "", "", 0, true);
    if (!LI::est_vide(associated_objects)) {
      trace("ASSOCIATED_OBJECTS n'est pas vide :");
      std::vector<std::string> lines{std::to_string(LI::taille_liste(associated_objects))};
      for (std::int32_t k = 1; k <= LI::taille_liste(associated_objects); ++k) {
        const std::int32_t id = LI::contenu(LI::nieme_element(associated_objects, k));
        trace("\t\t\t" + std::to_string(id));
        lines.push_back("1 " + std::to_string(id));
      }
      write_supp_info(exec_dir, lines);
    }
    if (!LT::est_vide(associated_text)) {
      trace("ASSOCIATED_TEXT n'est pas vide :");
      std::vector<std::string> lines;
      for (std::int32_t k = 1; k <= LT::taille_liste(associated_text); ++k) {
        const std::string t = vt_strings::to_string(LT::contenu(LT::nieme_element(associated_text, k)));
        trace("\t\t\t" + t);
        lines.push_back(t);
      }
      write_supp_info(exec_dir, lines);
    }
    switch (tool_comm_protocol) {
    case ie::comm_behaviour_type::NONE:
    case ie::comm_behaviour_type::SOCKET:
      fail("INVOKE_TOOL : " + ie::image(tool_comm_protocol) + " communication mode is not not supported");
    case ie::comm_behaviour_type::COMM_NMS: fail("INVOKE_TOOL : COMM_NMS communication mode is not yet implemented");
    case ie::comm_behaviour_type::COMM_NAMMED_PIPE:
      named_pipe_run(chan_in, chan_out, exec_file, tool_parameters, exec_dir, !LI::est_vide(associated_objects),
                     !LT::est_vide(associated_text), protocol_safe, the_question_tree, service_internal_name,
                     send_end_of_question_at_the_end, clock_before, run);
      break;
    case ie::comm_behaviour_type::COMM_STD_OUT:
      std_out_run(chan_in, exec_file, tool_parameters, exec_dir, protocol_safe, the_question_tree,
                  service_internal_name, send_end_of_question_at_the_end, clock_before, run);
      break;
    }

    // No process of the run outlives it: what is left of the tool's group
    // once it has had time to end on its own is ended.
    interface_os::end_program_group(run_end_settle_ms);

    // Statistics.
    try {
      disk_usage_to_display = msg(msg_disk, interface_os::get_file_size(exec_dir));
    } catch (...) {
      // The figure stays unknown.
    }
    send_client(vexa_constructor::make_send_exec_stat(disk_usage_to_display));
    const auto duree = clock_type::now() - clock_before;
    const double ms = std::chrono::duration<double, std::milli>(duree).count();
    std::int64_t time_delay = 0;
    std::string time_unit;
    if (ms > 1000.0) {
      time_unit = " s";
      time_delay = std::llround(ms / 1000.0);
    } else {
      time_unit = " ms";
      time_delay = std::llround(ms);
    }
    send_client(vexa_constructor::make_send_exec_stat(msg(msg_elapsed) + images::integer(time_delay) + time_unit));
  } catch (const ie::catastrophe_avec_environnement&) {
    interface_os::end_program_group();
    release_quietly(chan_in, chan_out, false);
    trace("<-- INVOKE_TOOL with a PROBLEM");
    return true;
  } catch (const vexa_parser::parvis_end_of_connexion&) {
    // The front-end ended the connection, or its side has gone: the tool
    // is this run's own and ends with it.
    interface_os::end_program_group();
    if (run.channels_held) release_quietly(chan_in, chan_out, true);
    trace("<-- INVOKE_TOOL (end of the connection)");
    throw connection_ended_during_run("INVOKE_TOOL : end of the connection", !run.finished || run.problem);
  } catch (...) {
    // No run outlives its session's failures.
    interface_os::end_program_group();
    throw;
  }
  trace("<-- INVOKE_TOOL");
  return run.problem;
}

} // namespace utilitaires_session_manager
