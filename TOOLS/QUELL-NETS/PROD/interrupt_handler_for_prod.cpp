#include "TOOLS/QUELL-NETS/PROD/interrupt_handler_for_prod.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_output.hpp"

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/own_processes.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"

namespace interrupt_handler_for_prod {

namespace {

handler_operations remind_treatment_to_do = handler_operations::DEFAULT;
services_fichiers::file_link remind_working_dir;
vt_strings::vstring remind_pid_file_name;

using prod_output::trace;

} // namespace

void set_handler_treatment(handler_operations what_to_do) { remind_treatment_to_do = what_to_do; }

void set_handler_parameters(const services_fichiers::file_link& working_dir, const vt_strings::vstring& pid_file_name) {
  remind_working_dir = working_dir;
  remind_pid_file_name = pid_file_name;
}

handler_operations current_treatment() { return remind_treatment_to_do; }

void set_handler() {}

void interrupt_handler(std::string_view tool_name) {
  trace("--> INTERRUPT_HANDLER (" + std::string(tool_name) + ")");
  using H = handler_operations;
  if (remind_treatment_to_do == H::DEFAULT) {
    current_display::put_msg("Operation canceled", false, false, true, "");
    trace("<-- INTERRUPT_HANDLER_FOR_PROD");
    return;
  }
  const std::string dir = services_fichiers::get_path(remind_working_dir);
  const std::string name = vt_strings::to_string(remind_pid_file_name);
  const std::string pid_path = dir.empty() ? name : dir + "/" + name;
  std::string number;
  {
    std::ifstream in(pid_path);
    if (!in || !std::getline(in, number)) number.clear();
  }
  trace("Le processus a detruire a le PID " + number);
  int sig = SIGINT;
  const char* text = "Operation canceled";
  switch (remind_treatment_to_do) {
  case H::PROD_INIT:
    sig = SIGKILL;
    text = "Operation canceled during the PROD program generation phase";
    break;
  case H::PROD_GEN_GMA:
    text = "Operation canceled. However,  statistics have not been computed";
    break;
  case H::PROD_ON_THE_FLY: break;
  case H::PROD_CUSTOM_QUERY:
    sig = SIGKILL;
    text = "Query canceled";
    break;
  case H::DEFAULT: break;
  }
  // Only a process this run started is signalled: the file may hold 0, a
  // negative number (this process's group, every process) or the number of
  // a process that ended and was given to another.
  if (const pid_t pid = interface_os::own_process_from_text(number); pid > 0) {
    if (::kill(pid, sig) != 0) trace("kill " + std::to_string(pid) + " failed, errno " + std::to_string(errno));
  } else if (!number.empty()) {
    trace("Le PID " + number + " n'est pas un processus de cette execution : pas de signal");
  }
  ::unlink(pid_path.c_str());
  // What is left of the run's programs (the script, a watchdog) ends with
  // it, once the signalled job has had time to stop.
  interface_os::end_program_group(2000);
  current_display::put_msg(text, false, false, true, "");
  trace("<-- INTERRUPT_HANDLER_FOR_PROD");
}

} // namespace interrupt_handler_for_prod
