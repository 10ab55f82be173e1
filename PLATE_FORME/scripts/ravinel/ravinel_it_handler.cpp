#include "PLATE_FORME/scripts/ravinel/ravinel_it_handler.hpp"

#include <cerrno>
#include <chrono>
#include <sys/wait.h>
#include <thread>

#include "PARSERS/regular_input.hpp"
#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/own_processes.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"

namespace ravinel_it_handler {

namespace {

std::string it_script;
std::string it_arguments;
std::string pid_file;
std::string end_marker;

void trace(const std::string& s) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_default, s);
}

services_fichiers::file_link fl(const std::string& s) { return services_fichiers::create_file_link(s); }

} // namespace

void set_interrupt_script(const std::string& path, const std::string& arguments) {
  it_script = path;
  it_arguments = arguments;
}

void set_pid_file(const std::string& path) { pid_file = path; }
void set_end_marker(const std::string& path) { end_marker = path; }

namespace {

// Once the script is killed its wrapper, this process's child, writes the
// end marker and ends: waited for (at most 5 s), then the marker is
// removed, so that an interrupted run leaves nothing behind.
void remove_end_marker() {
  for (int i = 0; i < 50; ++i) {
    pid_t r = 0;
    while ((r = ::waitpid(-1, nullptr, WNOHANG)) > 0) {
    }
    if (r < 0 && errno == ECHILD) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  try {
    if (!end_marker.empty() && interface_os::existe(fl(end_marker))) interface_os::delete_file(fl(end_marker));
  } catch (...) {
  }
}

} // namespace

void set_handler() {}

void interrupt_handler(std::string_view tool_name) {
  trace("RAVINEL_IT_HANDLER : interruption of " + std::string(tool_name));
  std::string pid;
  if (!pid_file.empty()) {
    {
      // A process number: no more than a short line is read.
      parsers_input::regular_stream in(pid_file, 64, true);
      if (!in.is_open() || !std::getline(in, pid)) pid.clear();
    }
    try {
      if (interface_os::existe(fl(pid_file))) interface_os::delete_file(fl(pid_file));
    } catch (...) {
    }
  }
  trace("RAVINEL_IT_HANDLER : script pid " + pid);
  // A pid file can hold anything: only the number of a process this run
  // started (the script under its wrapper) is handed to kill.
  if (const pid_t own = interface_os::own_process_from_text(pid); own > 0) {
    interface_os::executer_programme(fl("kill "), "-9", std::to_string(own), false);
    remove_end_marker();
  } else if (!pid.empty()) {
    trace("RAVINEL_IT_HANDLER : " + pid + " is no process of this run, no signal");
  }
  if (!it_script.empty()) {
    trace("RAVINEL_IT_HANDLER : interrupt script " + it_script);
    interface_os::executer_programme(fl(interface_os::quote_for_shell(it_script)), it_arguments, " 2> hit_script_exec",
                                     true);
  } else {
    current_display::put_msg(" Warning: no interrupt scrip produced", false, false, true, "");
  }
  current_display::put_msg("Operation canceled.", false, false, true, "");
}

} // namespace ravinel_it_handler
