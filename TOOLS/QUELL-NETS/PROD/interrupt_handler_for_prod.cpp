#include "TOOLS/QUELL-NETS/PROD/interrupt_handler_for_prod.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_output.hpp"

#include <signal.h>
#include <sys/types.h>

#include <cerrno>
#include <climits>
#include <fstream>
#include <string>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"

namespace interrupt_handler_for_prod {

namespace {

handler_operations remind_treatment_to_do = handler_operations::DEFAULT;
services_fichiers::file_link remind_working_dir;
vt_strings::vstring remind_pid_file_name;

using prod_output::trace;

// The process number as a positive number, or 0.
pid_t positive_pid(const std::string& text) {
  std::size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\r')) --e;
  if (b == e) return 0;
  long long v = 0;
  for (std::size_t i = b; i < e; ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    v = v * 10 + (text[i] - '0');
    if (v > INT_MAX) return 0;
  }
  return static_cast<pid_t>(v);
}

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
  std::string number;
  {
    std::ifstream in(dir.empty() ? name : dir + "/" + name);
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
  // Only a real process number is signalled: 0 or a negative number would
  // reach this process's group or every process.
  if (const pid_t pid = positive_pid(number); pid > 0) {
    if (::kill(pid, sig) != 0) trace("kill " + std::to_string(pid) + " failed, errno " + std::to_string(errno));
  }
  current_display::put_msg(text, false, false, true, "");
  trace("<-- INTERRUPT_HANDLER_FOR_PROD");
}

} // namespace interrupt_handler_for_prod
