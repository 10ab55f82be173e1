// The graph arms of the PROD service dispatcher: generation, strongly
// connected components, clean-up, graph export and its post action.
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_drivers_utilities.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_graph_services.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_listing.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_service_call.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_output.hpp"
#include "TOOL_API/vt_api_data_management.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"
#include "TOOL_API/vt_api_outside_programs.hpp"
#include "TOOL_API/vt_api_private_files.hpp"
#include "TOOL_API/vt_api_user_interface.hpp"

namespace prod_drivers_utilities {

namespace sf = services_fichiers;
using cat = services_fichiers::categorie_de_fichiers;
using opt = prod_option_index;

namespace prod_service_internal {

namespace {

// The most nodes a graph export takes.
constexpr std::uint64_t max_exported_nodes = 1000000;

// Where the maintainers of this deployment are reached.
constexpr const char* statistics_contact = "the Corvane maintainers";

using prod_output::trace;
using prod_output::trace_internal;
using prod_output::state;
using prod_output::history;
std::string q(std::string_view s) { return interface_os::quote_for_shell(s); }
std::string image(long long v) { return v < 0 ? std::to_string(v) : " " + std::to_string(v); }
sf::file_link recup(cat c, const std::string& root) { return sf::recup_nom(c, root, "", "", "", "", 0, false); }

// A path the scripts can use from inside the working directory.
std::string absolute(const sf::file_link& f) {
  const std::string p = sf::get_path(f);
  if (!p.empty() && p[0] == '/') return p;
  char buf[4096];
  if (!::getcwd(buf, sizeof buf)) throw io_exceptions::use_error("cannot name the working directory");
  return std::string(buf) + "/" + p;
}

// The last word of a statistics line as a natural; false when it is none.
bool last_natural(const std::string& line, std::uint64_t& v) {
  std::size_t e = line.find_last_not_of(' ');
  if (e == std::string::npos) return false;
  std::size_t b = line.find_last_of(' ', e);
  b = b == std::string::npos ? 0 : b + 1;
  const std::string w = line.substr(b, e + 1 - b);
  // Every count up to 2147483647, PROD's largest.
  if (w.empty() || w.size() > 10 || w.find_first_not_of("0123456789") != std::string::npos) return false;
  v = std::stoull(w);
  return v <= 2147483647u;
}

void session_var(const vt_strings::vstring& name) { vt_api_user_interface::vt_create_session_variable(name, value_on, true); }

} // namespace

bool read_statistics(const sf::file_link& f, std::uint64_t& n, std::uint64_t& a, std::uint64_t& complete) {
  std::ifstream in(sf::get_path(f));
  std::vector<std::string> lines;
  for (std::string l; lines.size() < 4 && std::getline(in, l);) lines.push_back(l);
  return lines.size() == 4 && last_natural(lines[0], n) && last_natural(lines[1], a) &&
         last_natural(lines[3], complete) && n > 0;
}

void corrupted_statistics(const sf::file_link& f) {
  trace_internal("BUILD_GMA_FROM_PROD_DESCRIPTION: Corrupted Statistic file...");
  current_display::put_error(std::string("Corrupted PROD Statistic file. Please contact ") + statistics_contact +
                                 " with the following file content:",
                             false, false);
  vt_api_user_interface::vt_send_text_file_to_historic(f);
  // Statistics that cannot be read are no answer to keep.
  if (interface_os::existe(f)) interface_os::delete_file(f);
  throw vt_api_environment_communication::vt_processed_with_problem("corrupted statistics");
}

std::string generation_lines(const std::string& net, const std::string& option_string, const std::string& duration,
                             bool new_gma) {
  script_text s;
  const std::string gph = q(net + ".gph");
  // The generator is the net's own program in the working directory.
  const std::string program = q("./" + net);
  if (new_gma) {
    s.line("if [ -f " + gph + " ]; then");
    s.line("\trm " + gph);
    s.line("fi");
  }
  s.line("for i in VT__*");
  s.line("do");
  s.line("\trm VT__*");
  s.line("done");
  s.line("if [ -f " + gph + " ]; then");
  s.line("\t" + program + " -c " + option_string + " & ");
  s.line("else");
  s.line("\t" + program + option_string + " & ");
  s.line("fi");
  s.record_background();
  if (!duration.empty()) {
    // The watchdog of the time limit notes that it stopped the generator
    // before it does, so that the generator's own status 130 is never taken
    // for the limit; it holds no output of the tool's, and it ends, with
    // its pause, once the generator has ended first.
    s.line("limit_reached=PROD_TIME_LIMIT.$$");
    s.line("rm -f \"$limit_reached\"");
    s.line("(sleep " + duration + " & S=$!; trap 'kill $S; exit 0' TERM; wait $S; touch \"$limit_reached\"; kill -2 $PID ) "
           ">/dev/null 2>&1 & ");
    s.line("W=$!");
  }
  s.line("wait $PID");
  s.line("gen_status=$?");
  if (!duration.empty()) {
    s.line("kill $W 2>/dev/null");
    s.line("if [ -e \"$limit_reached\" ]; then");
    s.line("\t[ $gen_status -eq 130 ] && gen_status=0");
    s.line("\trm -f \"$limit_reached\"");
    s.line("fi");
  }
  // The done marker holds the generator's status; the script ends with it
  // (a stop by the time limit counts as an end), which the tool reads as
  // its own child's before the graph is used.
  s.line("echo $gen_status > PROD_QRY_DONE");
  s.line("rm PID_PROD_CMD");
  s.line("exit $gen_status");
  return s.text;
}

// A generator that failed (any status but 0; a stop by the time limit
// counts as 0) leaves no graph: the graph file it wrote is removed and the
// run fails with its error output. A generator that ended well gets the
// graph's record, which every service that reads the graph asks for.
void check_generation(service_call& c, int code) {
  const sf::file_link graph = build_path_for_prod(c.file_name, vt_strings::to_vstring(c.net_text() + ".gph"));
  if (code == 0) {
    vt_api_data_management::vt_write_private_file(graph_record(c.file_name), "0\n", sf::private_data_mode);
    return;
  }
  if (interface_os::existe(graph)) interface_os::delete_file(graph);
  const vt_api_outside_programs::outside_program generator{"PROD's reachability graph generator", {"prod_stderr"}};
  vt_api_outside_programs::check_exit_code(generator, code);
}

void service_continue_gma_generation(service_call& c) {
  const sf::file_link program = build_path_for_prod(c.file_name, c.file_name);
  // Only a program whose initialisation was seen to end well is run: one
  // left by an initialisation ended half-way (a signal, SIGKILL included)
  // has no record and is made again.
  const sf::file_link built_record = program_record(c.file_name);
  if (interface_os::existe(program) && !interface_os::existe(built_record)) interface_os::delete_file(program);
  if (!interface_os::existe(program)) {
    if (interface_os::existe(built_record)) interface_os::delete_file(built_record);
    state("Generation and compilation of the PROD program for this Petri net");
    const int built = prod_initialization(c.file_name, c.working_directory, c.options);
    if (built != 0 && interface_os::existe(program)) interface_os::delete_file(program);
    if (!interface_os::existe(program)) {
      trace_internal("SERVICE_START_SESSION: A problem occured with prod...");
      prod_error("prod_stderr");
    }
    vt_api_data_management::vt_write_private_file(built_record, "0\n", sf::private_data_mode);
  }
  // From here the graph is being made: it is no graph to read, and no
  // earlier answer about it stands, until the generator has ended well.
  forget_graph(c.file_name, c.working_directory);
  vt_api_user_interface::vt_delete_session_variable(strong_done);
  std::string options;
  std::string duration;
  if (c.options[opt::LIMIT_NODE_GEN]) options = " -g" + get_limit_value(true, false);
  if (c.options[opt::IN_MEM_GMA_GEN]) options += " -m 1024000000";
  if (c.options[opt::TIME_LIMIT]) duration = get_limit_value(false, true);
  c.option_string = vt_strings::to_vstring(options);
  c.execution_duration = vt_strings::to_vstring(duration);
  state(c.options[opt::NEW_GMA] ? "New generation of the Reachability Graph" : "Generation of the Reachability Graph");
  c.script.text += generation_lines(c.net_text(), options, duration, c.options[opt::NEW_GMA]);
  c.close_script();
  c.background_run(interrupt_handler_for_prod::handler_operations::PROD_GEN_GMA, " 2> prod_stderr");
  check_generation(c, c.background_status);

  state("Finalizing the reachability graph");
  session_var(strong_done);
  c.restart_script(true, false);
  if (c.options[opt::COMPUTE_COMPONENTS])
    c.script.line(c.strong() + " " + q(c.net_text() + ".gph"));
  else
    history("Warning: option to compute strongly connected components is disabled (faster)");
}

void service_do_strong(service_call& c) {
  state("Computing statistics");
  session_var(strong_done);
  c.script.line(c.strong() + " " + q(c.net_text() + ".gph"));
}

void service_query_clean(service_call& c) {
  state("Cleaning PROD files in model workspace");
  // The graph goes with PROD's files, and every answer about it; so does
  // the record of the net's program, which PROD removes.
  forget_graph(c.file_name, c.working_directory);
  if (interface_os::existe(program_record(c.file_name))) interface_os::delete_file(program_record(c.file_name));
  vt_api_user_interface::vt_delete_session_variable(prod_activated);
  vt_api_user_interface::vt_delete_session_variable(strong_done);
  c.script.line(c.prod() + " " + q(c.net_text() + ".clean"));
}

void service_send_gma(service_call& c) {
  state("Translating GMA from PROD format");
  sf::file_link stat_file;
  prod_service(prod_service_ident::GMA_STATISTICS, c.file_name, c.working_directory, stat_file, c.options);
  trace("le fichier de stat que l'on a est: " + sf::get_path(stat_file));

  std::uint64_t n = 0, a = 0, complete = 0;
  if (!read_statistics(stat_file, n, a, complete)) corrupted_statistics(stat_file);
  if (complete != n) {
    current_display::put_error("Sorry: The graph must be fully generated to process this service", false, false);
    throw vt_api_environment_communication::vt_processed_with_warning("graph not fully generated");
  }
  // The export holds the whole graph in memory, and its query three lines
  // a node: a graph past the stated size is refused before either is made.
  if (n > max_exported_nodes) {
    const std::string text = "Sorry: The graph has " + std::to_string(n) + " nodes, more than the " +
                             std::to_string(max_exported_nodes) + " this service can process";
    current_display::put_error(text, false, false);
    throw vt_api_environment_communication::vt_processed_with_problem(text);
  }
  c.node_count = static_cast<std::uint32_t>(n - 1);
  history("Number of nodes to be processed :" + image(static_cast<long long>(n)));
  history("Number of arcs to be processed :" + image(static_cast<long long>(a)));

  state("Extracting graph from prod format");
  const sf::file_link query = recup(cat::tmp_data, "to_get_gma_dsc");
  std::string commands;
  for (std::uint64_t i = 0; i < n; ++i) commands += "goto" + image(static_cast<long long>(i)) + "\nlook\nsucc\n";
  vt_api_data_management::vt_write_private_file(query, commands, sf::private_data_mode);
  c.guard(query);
  // probe's listing goes into a file made here for this user alone, so the
  // redirection never writes through a link left at its name.
  vt_api_data_management::vt_write_private_file(c.tmp_file, "", sf::private_data_mode);
  c.guard(c.tmp_file);
  // probe's status is the script's, so that a failed listing is seen.
  c.script.line(c.probe() + " " + c.net() + "< " + q(absolute(query)) + " > " + q(absolute(c.tmp_file)) +
                "; prod_status=$?");
  c.script.line("rm -f " + q(absolute(query)) + "; exit $prod_status");
}

void post_action_send_gma(service_call& c) {
  // The model is described under a name of its own and becomes the result
  // once whole: a run ended half-way leaves nothing a later run reuses.
  if (interface_os::existe(c.pending_file)) interface_os::delete_file(c.pending_file);
  try {
    build_gma_from_prod_output(c.node_count, c.file_name, c.tmp_file, c.pending_file, c.options);
  } catch (...) {
    if (interface_os::existe(c.tmp_file)) interface_os::delete_file(c.tmp_file);
    if (interface_os::existe(c.pending_file)) interface_os::delete_file(c.pending_file);
    throw;
  }
  interface_os::delete_file(c.tmp_file);
  c.promote_answer();
}

} // namespace prod_service_internal

} // namespace prod_drivers_utilities
