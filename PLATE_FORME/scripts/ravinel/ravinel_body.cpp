#include "PLATE_FORME/scripts/ravinel/ravinel_body.hpp"

#include <chrono>
#include <sys/stat.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PARSERS/regular_input.hpp"
#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/model_store/process_tmp_files.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/scripts/ravinel/ravinel_it_handler.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"
#include "TOOL_API/vt_api_outside_programs.hpp"
#include "TOOL_API/vt_api_private_files.hpp"
#include "TOOL_API/vt_api_user_interface.hpp"

namespace ravinel_body {

namespace {

namespace sf = services_fichiers;
namespace ie = interface_environnement;
namespace fem = framework_err_msg;
using cat = services_fichiers::categorie_de_fichiers;

constexpr const char* status_file = "vt_end_status_file";
constexpr std::size_t message_capacity = 65536;

void trace(const std::string& s) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_default, s);
}

sf::file_link fl(const std::string& s) { return sf::create_file_link(s); }
std::string tmp_name(const std::string& root) {
  return sf::get_path(sf::recup_nom(cat::tmp_data, root, "", "", "", "", 0, false));
}

// Removes a file this run made; what another user may have left at the
// name (a link, someone else's file) stays.
void remove_quietly(const std::string& path) {
  if (!sf::is_own_file(fl(path))) return;
  try {
    interface_os::delete_file(fl(path));
  } catch (...) {
  }
}

struct arguments {
  std::string base;
  std::string version;
  std::string copyright;
  std::string script;
  std::string it_script;
  std::string command_line;  // each word quoted, after one blank
  int required = 0;
};

[[noreturn]] void refuse(fem::frmwrk_err_id id) {
  const std::string text = fem::internal_msg_erreur::get_message(id);
  current_display::put_error(text, false, false);
  throw vt_api_environment_communication::vt_processed_with_problem(text);
}

arguments read_arguments() {
  arguments a;
  const std::int32_t n = ie::env_arg_count() - 1;
  bool after_p = false;
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::string v = ie::env_arg_value(i);
    trace("argument" + images::integer(i) + " -> " + v);
    if (i <= 3) {
      (i == 1 ? a.base : i == 2 ? a.version : a.copyright) = v;
      ++a.required;
    } else if (after_p) {
      a.command_line += " " + interface_os::quote_for_shell(v);
    } else if (v == "-p") {
      after_p = true;
    } else if ((v == "-script" || v == "-it_script") && i < n) {
      const std::string name = ie::env_arg_value(++i);
      trace("argument" + images::integer(i) + " -> " + name);
      if (v == "-script") {
        a.script = name;
        ++a.required;
      } else {
        a.it_script = a.base + "/" + name;
      }
    } else if (v == "-script" || v == "-it_script") {
      // The name is missing: counted as a missing parameter below.
    } else {
      refuse(fem::bad_invocation_inravinel);
    }
  }
  if (a.required < 4) refuse(fem::missing_par_inravinel);
  return a;
}

void send_start_tool(const arguments& a) {
  glst_vexa_instructions::vexa_instruction s =
      vexa_constructor::make_vantor_start_tool(3, 0, 3, 0, 3, 0, a.script, a.version, a.copyright, "Ada");
  const std::string text = glst_vexa_instructions::vexa_instruction_to_string_str(s);
  glst_vexa_instructions::destroy_vexa_instruction(s);
  ie::send_vexa_message(ie::side::CLIENT, text);
}

// The script's lines, relayed in order once it has ended. A failed read
// (no line left) ends the relay; an interruption goes to the caller.
void relay() {
  std::vector<char> buffer(message_capacity);
  for (;;) {
    vt_api_user_interface::vt_check_for_user_interruption();
    try {
      std::int32_t length = 0;
      ie::get_vexa_message(ie::side::SERVER, std::span<char>(buffer.data(), buffer.size()), length, true);
      const std::string message(buffer.data(), static_cast<std::size_t>(length));
      trace(message);
      ie::send_vexa_message(ie::side::CLIENT, message);
    } catch (...) {
      trace("Exception OS_END_ERROR. There are no line into file communication");
      return;
    }
  }
}

// After a failure: the channel released, the wrapper and marker deleted,
// each step's own failure ignored.
void clean_up(bool registered, ie::canal_descriptor& channel, const std::string& wrapper, const std::string& marker) {
  if (registered) {
    try {
      ie::release_registration(channel);
    } catch (...) {
    }
  }
  remove_quietly(wrapper);
  remove_quietly(marker);
}

} // namespace

void body() {
  const std::string wrapper = tmp_name("vt_inv_scrpt_exec_file");
  const std::string marker = tmp_name("vt_inv_scrpt_terminated");
  const std::string pid_file = tmp_name("vt_inv_scrpt_pid_file");
  ravinel_it_handler::set_pid_file(pid_file);
  ravinel_it_handler::set_end_marker(marker);
  // The run's files of one use go also when a signal ends the tool: the
  // wrapper and the marker here; the process-id file while the script
  // runs (after an interruption it stays for the handler, which reads and
  // deletes it); the channel once registered.
  const sf::one_use_files one_use({fl(wrapper), fl(marker)});
  static std::unique_ptr<sf::one_use_files> pid_guard;
  pid_guard = std::make_unique<sf::one_use_files>(std::vector<sf::file_link>{fl(pid_file)});
  ie::canal_descriptor channel;
  bool registered = false;
  int exit_code = 0;
  // The script as the user knows it, with its standard error.
  vt_api_outside_programs::outside_program script{"", {"invoked_driver"}};
  try {
    const arguments a = read_arguments();
    script.name = "The script " + a.script;
    if (!a.it_script.empty()) ravinel_it_handler::set_interrupt_script(a.it_script, a.command_line);
    send_start_tool(a);
    vt_api_outside_programs::clear_error_files(script);
    vt_api_outside_programs::require_program(script, a.base + "/" + a.script);

    ie::get_registration(channel, ie::comm_behaviour_type::COMM_STD_OUT);
    registered = true;
    const std::string channel_path = sf::get_path(ie::get_canal_name(channel));
    const sf::one_use_files channel_guard({fl(channel_path)});
    // A marker or pid left by an earlier run must not end this one's wait.
    // The pid file is made here, empty, for the wrapper to fill; the marker
    // is made by the wrapper with the shell's noclobber set, so neither is
    // ever written through a link another user left at its name. The marker
    // holds the script's exit code.
    vt_api_data_management::vt_free_private_name(fl(marker));
    vt_api_data_management::vt_write_private_file(fl(pid_file), "", sf::private_data_mode);
    vt_api_data_management::vt_write_private_file(
        fl(wrapper),
        "#!/bin/bash\n"
        "echo 'OK' > vt_end_status_file\n" +
            interface_os::quote_for_shell(a.base + "/" + a.script) + " " + a.command_line + " > " +
            interface_os::quote_for_shell(channel_path) + " 2> invoked_driver &\n"
            "PID=$!\n"
            "echo $PID > " +
            interface_os::quote_for_shell(pid_file) + "\nwait $PID\nstatus=$?\nset -C; echo $status > " +
            interface_os::quote_for_shell(marker) + "\n",
        sf::private_script_mode);
    interface_os::executer_programme(fl("sh "), interface_os::quote_for_shell(wrapper), " 2> script_exec", true);
    ie::set_server_input_c(channel);

    for (;;) {
      vt_api_user_interface::vt_check_for_user_interruption();
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      // The wrapper's own marker: a regular file, not a link left there.
      struct stat st{};
      if (::lstat(marker.c_str(), &st) == 0 && S_ISREG(st.st_mode)) break;
    }
    // The marker holds the script's exit code.
    exit_code = vt_api_outside_programs::written_exit_code(marker).value_or(0);
    relay();

    interface_os::delete_file(fl(wrapper));
    remove_quietly(pid_file);
    interface_os::delete_file(fl(marker));
    registered = false;
    ie::release_registration(channel);
  } catch (const ie::interruption_from_iu&) {
    // The pid file stays for the interruption handler, which reads it (its
    // guard lasts until the process ends).
    clean_up(registered, channel, wrapper, marker);
    throw;
  } catch (...) {
    clean_up(registered, channel, wrapper, marker);
    remove_quietly(pid_file);
    pid_guard.reset();
    throw;
  }
  pid_guard.reset();

  std::string status;
  {
    // One word ("Warning", "Error" or another); a FIFO or a device is no
    // status file.
    parsers_input::regular_stream in(status_file, 64, true);
    if (!in.is_open() || !std::getline(in, status)) {
      trace("RAVINEL : " + std::string(status_file) + " cannot be read");
      throw vt_api_environment_communication::vt_processed_with_problem("no end status");
    }
  }
  interface_os::delete_file(fl(status_file));
  if (status == "Warning") throw vt_api_environment_communication::vt_processed_with_warning("Warning");
  if (status == "Error") throw vt_api_environment_communication::vt_processed_with_problem("Error");
  // A script that failed without saying so in its status file.
  vt_api_outside_programs::check_exit_code(script, exit_code);
}

} // namespace ravinel_body
