// The frame of every PROD call, the scripts' shared pieces and the
// services that are one run of probe.
#include "TOOLS/QUELL-NETS/PROD/prod_drivers_utilities.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/model_store/low_level_model_management.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_service_call.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_output.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/vt_api_data_management.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"
#include "TOOL_API/vt_api_private_files.hpp"
#include "TOOL_API/vt_api_user_interface.hpp"

namespace prod_drivers_utilities {

namespace sf = services_fichiers;
namespace llmm = low_level_model_management;
using cat = services_fichiers::categorie_de_fichiers;
using namespace prod_service_internal;

// Runs one PROD service at a time by writing a shell script, running it and turning its output
// into a result file. prod_service fills a service_call, picks the routine that writes the script,
// then closes, executes and deletes that script. Most probe queries share write_prod_shell_script,
// whose answer lands in a pending file that foreground_run renames to the result once it is
// checked. prod_initialization and the custom query go through run_in_background instead, which
// polls the script and lets the user interrupt it. Marker files in the net's directory tell later
// calls whether a graph may be read.
const vt_strings::vstring strong_done = vt_strings::to_vstring("STRONG_DONE");
const vt_strings::vstring prod_activated = vt_strings::to_vstring("PROD_STARTED");
const vt_strings::vstring value_on = vt_strings::to_vstring("ON");
bool prod_for_wexel = true;

namespace {

using prod_output::trace;
using prod_output::trace_internal;
using prod_output::state;
using prod_output::history;

sf::file_link fl(const std::string& s) { return sf::create_file_link(s); }
std::string path(const sf::file_link& f) { return sf::get_path(f); }
bool exists(const sf::file_link& f) { return interface_os::existe(f); }
// The existence test comes first so that callers can name a file that may not have been made, such
// as the pending file of a run that failed early.
void remove_if_there(const sf::file_link& f) {
  if (exists(f)) interface_os::delete_file(f);
}
std::string q(std::string_view s) { return interface_os::quote_for_shell(s); }
sf::file_link recup(cat c, const std::string& root) { return sf::recup_nom(c, root, "", "", "", "", 0, false); }

constexpr const char* no_graph_yet = "No reachability graph has been generated yet: generate it first (-gma)";

// Shows the message before it throws, so whoever catches vt_processed_with_problem has nothing
// left to tell the user. It never returns: code after a call may rely on the tested condition.
[[noreturn]] void problem(const std::string& text, bool emphasis = false) {
  current_display::put_error(text, emphasis, false);
  throw vt_api_environment_communication::vt_processed_with_problem(text);
}

// The installation directory of the script's environment.
std::string installation(bool use_v33) {
  // use_v33 counts only while prod_for_wexel is set. With the flag cleared the answer is "PROD"
  // for both values of use_v33.
  if (!prod_for_wexel) return "PROD";
  return use_v33 ? "PROD_33" : "RA_DADURIZEDUV";
}
std::string program_kit() { return prod_for_wexel ? "RA_DADURIZEDUV" : "PROD"; }

// "<dir>/<name>", or name alone when the scripts stay in the tool's directory.
sf::file_link in_directory(const sf::file_link& dir, const std::string& name) {
  const std::string d = path(dir);
  return fl(d.empty() ? name : d + "/" + name);
}

} // namespace

// The table is indexed by the enumerator's value, so its entries must stay in the order of
// prod_service_ident, and a new service needs its name at the same rank. The name also becomes
// part of the script, temporary and result file names, so changing one means that results already
// saved under the old name are no longer found.
std::string image(prod_service_ident s) {
  static const char* const names[] = {"NO_SERVICE",
                                      "GMA_STATISTICS",
                                      "GMA_ENDS",
                                      "SEND_GMA",
                                      "SEND_GMA_NO_ARC_ROOT",
                                      "DO_STRONG",
                                      "GET_GMA_PATH",
                                      "GET_GMA_PATH_VERBOSE",
                                      "GET_GMA_PATH_ANIMATE",
                                      "CONTINUE_GMA_GENERATION",
                                      "TEST_EMPTY_PLACE_STATE",
                                      "LIST_EMPTY_PLACE_STATE",
                                      "CUSTOM_QUERY",
                                      "ONLINE_HELP",
                                      "QUERY_ON_THE_FLY",
                                      "QUERY_CLEAN"};
  return names[static_cast<std::size_t>(s)];
}

// This is a range test on the enumerators, so it rests on their order: a service inserted between
// the two bounds becomes a saved one. For a saved service, prod_service hands back an existing
// result file without running anything.
bool is_saved_result(prod_service_ident s) {
  return s >= prod_service_ident::GMA_STATISTICS && s <= prod_service_ident::SEND_GMA_NO_ARC_ROOT;
}

// With base "net" and extra "VT__GMA_ENDS" this gives "net_DIR/VT__GMA_ENDS". Without an extra
// name it gives the directory itself, "net_DIR", and without a base the extra name alone, relative
// to the current directory.
sf::file_link build_path_for_prod(const vt_strings::vstring& base_dir_name, const vt_strings::vstring& extra_file_name) {
  const std::string base = vt_strings::to_string(base_dir_name);
  const std::string extra = vt_strings::to_string(extra_file_name);
  if (extra.empty()) return fl(base + "_DIR");
  if (base.empty()) return fl(extra);
  return fl(base + "_DIR/" + extra);
}

void set_prod_environment(script_text& in_file, bool use_v33) {
  // The path stands between double quotes: the characters the shell still
  // reads there are escaped.
  std::string p;
  // Each special character gets a backslash in front of it: a directory /opt/a$b is written
  // /opt/a\$b, which the shell reads back as /opt/a$b instead of expanding a variable b.
  for (char ch : path(recup(cat::tool_programs, installation(use_v33)))) {
    if (ch == '"' || ch == '$' || ch == '`' || ch == '\\') p += '\\';
    p += ch;
  }
  in_file.line("PRODPATH=\"" + p + "\"");
  in_file.line("export PRODPATH");
  // PROD's bin directory goes after the existing PATH, so a system command of the same name still
  // wins over one found there.
  in_file.line("PATH=\"$PATH:$PRODPATH/bin\"");
  in_file.line("export PATH");
}

namespace prod_service_internal {

std::string quoted_path(const sf::file_link& f) { return q(path(f)); }

// The process number sets apart the files of runs that are alive together: in process 4321,
// work_name("stat") gives "stat.4321". The pending file carries the same tag, so the script and
// the tool must both build it through this method.
std::string service_call::run_tag() const { return "." + std::to_string(::getpid()); }
std::string service_call::work_name(std::string_view base) const { return std::string(base) + run_tag(); }

// This form is quoted for use inside a script line. net_text gives the same name raw, and must be
// quoted before it reaches a shell.
std::string service_call::net() const { return q(vt_strings::to_string(file_name)); }
std::string service_call::net_text() const { return vt_strings::to_string(file_name); }
std::string service_call::prod() const { return quoted_path(prod_program); }
std::string service_call::strong() const { return quoted_path(strong_program); }
std::string service_call::probe() const { return quoted_path(probe_program); }

// Without the "|| exit 1", a failed cd would let the remaining lines run, and write their work
// files, in whatever directory the script was started from. An empty link means that the script
// stays where it is started.
void service_call::write_cd() {
  if (working_directory != vt_api_data_management::vt_empty_file_link)
    script.line("cd " + quoted_path(working_directory) + " || exit 1");
}

// Has to run before a service writes its lines: it sets the program paths that prod(), strong()
// and probe() quote, and it opens the script with the environment and the cd.
void service_call::prepare_prod_services_invocation() {
  const std::string kit = program_kit();
  prod_program = recup(cat::tool_programs, kit + "/bin/prod");
  strong_program = recup(cat::tool_programs, kit + "/bin/strong");
  probe_program = recup(cat::tool_programs, kit + "/bin/probe");
  restart_script(true, false);
}

// Drops whatever lines were written so far and marks the script open again, so close_script will
// write it. The trace option comes after the environment lines, which keeps those out of the
// shell's trace, and the cd comes last so that the service's own lines start in the working
// directory.
void service_call::restart_script(bool environment, bool set_x) {
  script = script_text{};
  script_open = true;
  if (environment) set_prod_environment(script, options[prod_option_index::USE_V33]);
  if (set_x) script.line("set -x");
  write_cd();
}

// Writes the script of one probe query. The commands go one per line into a .tmp file that probe
// reads as its input, its output goes to .res, and a filtered copy goes to tmp_file. The extra
// commands then run on tmp_file before it is copied to the pending file, so a service can replace
// the answer there. Empty commands are skipped, which lets callers pass {} for the ones they don't
// need.
void service_call::write_prod_shell_script(std::string_view the_command, std::string_view file_root,
                                           std::string_view file_result, std::string_view the_command_2,
                                           std::string_view the_command_3, std::string_view the_command_4,
                                           std::string_view the_command_5, std::string_view the_command_6,
                                           std::string_view the_command_7, std::string_view extra_cmd01,
                                           std::string_view extra_cmd02, std::string_view extra_cmd03,
                                           std::string_view extra_cmd04, std::string_view extra_cmd05,
                                           std::string_view extra_cmd06, std::string_view extra_cmd07) {
  // The script's work files in the working directory are this run's own,
  // and so is the answer it leaves: a script of an earlier run that still
  // runs never writes them.
  const std::string root = work_name(file_root);
  const std::string tmp_file = work_name("tmp_file");
  // printf with a '%s\n' format writes the command as it stands, so a command such as "showends
  // %0" keeps its percent sign. This first line creates the file with ">", and the following
  // commands append to it.
  script.line("printf '%s\\n' " + q(the_command) + " > " + root + ".tmp");
  for (std::string_view c : {the_command_2, the_command_3, the_command_4, the_command_5, the_command_6, the_command_7})
    if (!c.empty()) script.line("printf '%s\\n' " + q(c) + " >> " + root + ".tmp");
  // The script ends with probe's status, so that a failed probe is seen.
  script.line(probe() + " -G -lctl.prb " + net() + "< " + root + ".tmp > " + root + ".res; prod_status=$?");
  // Removes the first "0#" of each line, so that "0#12" becomes "12". The single quotes keep the
  // shell from reading $s as a variable.
  script.line("echo '1,$s/0#//' > " + root + ".sed");
  // sed runs with -n, which turns off its own printing. Without this second instruction tmp_file
  // would stay empty and each query would look unanswered.
  script.line("echo '1,$p' >> " + root + ".sed");
  script.line("sed -n -f " + root + ".sed " + root + ".res > " + tmp_file);
  // An empty answer is no answer: nothing is made of it, and no result
  // file is left for a later run to take. The terminal nodes are the one
  // exception: a graph without any has none to list.
  // Only probe's success has an answer, and it goes under a name of its
  // own: the tool makes it the result once it has checked it.
  const bool empty_is_an_answer = service == prod_service_ident::GMA_ENDS;
  // Besides a zero status, an answer needs at least one character that is not white space. For
  // GMA_ENDS the status alone decides, so an empty list is copied as a valid answer.
  script.line(empty_is_an_answer ? "if [ $prod_status -eq 0 ]; then"
                                 : "if [ $prod_status -eq 0 ] && grep -q '[^[:space:]]' " + tmp_file + "; then");
  // These lines stand inside the "if", so they never run on the output of a failed probe. They
  // keep their order, and callers may spread one shell construct over several of them.
  for (std::string_view c : {extra_cmd01, extra_cmd02, extra_cmd03, extra_cmd04, extra_cmd05, extra_cmd06, extra_cmd07})
    if (!c.empty()) script.line(c);
  // This name must lead to the same file as pending_file, which prod_service builds from the same
  // tag and ".part" ending. If one of the two changes alone, foreground_run finds no file and
  // reports that probe gave no answer.
  script.line("cp " + tmp_file + " " + std::string(file_result) + run_tag() + ".part");
  script.line("fi");
  // The status was saved in prod_status because the commands in between, this rm included,
  // overwrite $?. A blank answer from a successful probe therefore still ends with 0, and it is
  // the absence of the pending file that reveals it.
  script.line("rm -f " + root + ".tmp " + root + ".sed " + root + ".res " + tmp_file + "; exit $prod_status");
  // Tells foreground_run to clear old answers beforehand and to demand a pending file afterwards.
  // Services that build their script without this method leave that to their own code.
  answer_expected = true;
}

// Does nothing when the script is already closed, so the call in prod_service is harmless for a
// service that closed it earlier. Lines added after this point never reach the file, because the
// text is written out here.
void service_call::close_script() {
  if (!script_open) return;
  script_open = false;
  vt_api_data_management::vt_write_private_file(script_file, script.text, sf::private_script_mode);
  script_written = true;
  guard(script_file);
}

// The holder stays in one_use, so the file is covered for as long as the service_call lives, and
// not just until the end of the calling method.
void service_call::guard(const sf::file_link& f) {
  one_use.push_back(std::make_unique<sf::one_use_files>(std::vector<sf::file_link>{f}));
}

// Removes the file only if this call wrote it, and clears both flags, so a second call does
// nothing. prod_service uses it on its normal, cancelled and failed ways out.
void service_call::delete_script() {
  script_open = false;
  if (script_written) remove_if_there(script_file);
  script_written = false;
}

// The checks come before the rename because a saved result is later handed back on its mere
// existence. For statistics that means the numbers must be readable first. Both files lie in the
// net's directory, so the rename replaces the old result in one step and no reader sees a
// half-written one.
void service_call::promote_answer() {
  if (service == prod_service_ident::GMA_STATISTICS) {
    std::uint64_t n = 0, a = 0, complete = 0;
    if (!read_statistics(pending_file, n, a, complete)) corrupted_statistics(pending_file);
  }
  if (std::rename(path(pending_file).c_str(), path(result_file).c_str()) != 0) {
    remove_if_there(pending_file);
    problem("Cannot write " + path(result_file));
  }
}

void service_call::foreground_run() {
  // An answer of an earlier run must not pass for this one's.
  if (answer_expected) {
    remove_if_there(result_file);
    remove_if_there(pending_file);
  }
  // The redirection belongs to the command that starts sh and not to the script, so it takes
  // effect before the script's cd. The file is read back below under the same relative name.
  const int status = interface_os::executer_programme(fl("sh "), q(path(script_file)), " 2> prod_stderr", false);
  // After a failure neither a partial nor a final answer may stay behind, since a later call would
  // take the result file as computed. prod_error then throws, so the code below runs only for
  // status 0.
  if (status != 0) {
    trace("le script a fini avec le statut " + std::to_string(status));
    remove_if_there(pending_file);
    remove_if_there(result_file);
    prod_error("prod_stderr");
  }
  if (!answer_expected) return;
  // The script ended well but left no pending file, which is what happens when probe printed
  // nothing but white space. Its error output is shown since it may be the only explanation.
  if (!exists(pending_file)) {
    trace("probe n'a rien repondu");
    current_display::put_error("PROD's probe gave no answer. Its error output is:", false, false);
    vt_api_user_interface::vt_send_text_file_to_historic(fl("prod_stderr"));
    throw vt_api_environment_communication::vt_processed_with_problem("no answer from probe");
  }
  promote_answer();
}

// Unlike foreground_run, this neither checks nor promotes an answer. The script's status is kept
// in background_status for the caller to judge.
void service_call::background_run(interrupt_handler_for_prod::handler_operations phase, std::string_view arguments) {
  background_status = run_in_background(script_file, arguments, file_name, working_directory, phase);
}

// Only the custom query runs in the background, where the user can interrupt it during the wait.
void service_call::execute_prod_service() {
  trace("lancement du fichier de commande " + path(script_file) + ")");
  if (service == prod_service_ident::CUSTOM_QUERY)
    background_run(interrupt_handler_for_prod::handler_operations::PROD_CUSTOM_QUERY, " 2> prod_stderr");
  else
    foreground_run();
  // Reached only after a foreground run that succeeded, because its failures throw. The post
  // action can thus count on a result file having been promoted whenever the script expected an
  // answer.
  if (service == prod_service_ident::SEND_GMA || service == prod_service_ident::SEND_GMA_NO_ARC_ROOT) {
    trace("Post action pour les services SEND_GMA");
    post_action_send_gma(*this);
  }
}

// Returns the script's own exit status and leaves its meaning to the caller. It throws only when
// the script can't be started or when something called during the wait throws.
int run_in_background(const sf::file_link& script, std::string_view arguments, const vt_strings::vstring& file_name,
                      const sf::file_link& working_directory, interrupt_handler_for_prod::handler_operations phase) {
  (void)file_name;
  // The marker and the process number file are looked for in the script's working directory,
  // because the script creates them after its cd.
  const sf::file_link marker = in_directory(working_directory, "PROD_QRY_DONE");
  // A process number left by an earlier run must never be signalled.
  remove_if_there(marker);
  remove_if_there(in_directory(working_directory, "PID_PROD_CMD"));
  trace("lancement en tache de fond : sh " + path(script) + " " + std::string(arguments));
  interface_os::os_integer status = 0;
  {
    // The script and what it starts form a group that ends with the run (a
    // signal that ends brakel included, SIGKILL too): a job of this run
    // never outlives it to write into a later run's files.
    const sf::run_program_group programs;
    if (interface_os::start_program_group(fl("sh "), q(path(script)) + " " + std::string(arguments)) != 0)
      prod_error("prod_stderr");
    // The treatment and its parameters are set before the loop, as the interruption check there is
    // what may need them. The directory and file name passed next say where the process number is
    // found.
    interrupt_handler_for_prod::set_handler_treatment(phase);
    interrupt_handler_for_prod::set_handler_parameters(working_directory, vt_strings::to_vstring("PID_PROD_CMD"));
    // The script touches the done marker as it ends; the run waits for its
    // own script to have ended, whose status is its program's: a marker or
    // a status another run's script left is never taken for this one's.
    for (;;) {
      vt_api_user_interface::vt_check_for_user_interruption();
      // One poll per second keeps the wait cheap. In return, the end of even a very short script
      // is noticed only after about a second.
      std::this_thread::sleep_for(std::chrono::seconds(1));
      if (interface_os::background_program_ended(status)) break;
    }
  }
  interrupt_handler_for_prod::set_handler_treatment(interrupt_handler_for_prod::handler_operations::DEFAULT);
  trace("le script a fini avec le statut " + std::to_string(status));
  return status;
}

sf::file_link program_record(const vt_strings::vstring& file_name) {
  return build_path_for_prod(file_name, vt_strings::to_vstring("PROD_PROGRAM_DONE"));
}

// prod_service refuses the services that read a graph while this file is absent, so it must exist
// only for a graph whose generation ended well.
sf::file_link graph_record(const vt_strings::vstring& file_name) {
  return build_path_for_prod(file_name, vt_strings::to_vstring("PROD_GRAPH_DONE"));
}

// The record goes first: if the deletion of the answers is cut short, the services that read the
// graph already refuse to run, and a leftover answer can't be handed back for a graph that is
// gone.
void forget_graph(const vt_strings::vstring& file_name, const sf::file_link& working_directory) {
  remove_if_there(graph_record(file_name));
  // An empty path can't be iterated, so it is replaced by "." for the current directory.
  const std::string dir = path(working_directory).empty() ? std::string(".") : path(working_directory);
  std::error_code ec;
  // With the error code argument, a directory that doesn't exist gives an empty iteration and not
  // an exception, so forgetting a graph that was never made is no error.
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    // Tests the prefix only, so pending files such as "VT__GMA_ENDS.4321.part" left by other runs
    // go too. The symlink test is needed besides is_regular_file, which follows links and would
    // accept one that points to a file.
    if (name.rfind("VT__", 0) == 0 && e.is_regular_file(ec) && !e.is_symlink(ec))
      remove_if_there(fl(e.path().string()));
  }
}

// Must be called while the error file still holds the failed run's output. It always ends by
// throwing, and its callers count on that.
void prod_error(const std::string& stderr_file) {
  current_display::put_error("PROD error. The message is:", false, false);
  vt_api_user_interface::vt_send_text_file_to_historic(fl(stderr_file));
  throw vt_api_environment_communication::vt_processed_with_problem("PROD error");
}

} // namespace prod_service_internal

// Runs prod on "<net>.init" and returns its status, without showing an error for a nonzero one:
// the caller has to test it. Of the options, only USE_V33 is read here.
int prod_initialization(const vt_strings::vstring& file_name, const sf::file_link& working_directory,
                        const prod_options& options) {
  const sf::file_link command = recup(cat::tmp_data, "prod_command");
  const sf::file_link prod = recup(cat::tool_programs, program_kit() + "/bin/prod");
  script_text s;
  set_prod_environment(s, options[prod_option_index::USE_V33]);
  if (working_directory != vt_api_data_management::vt_empty_file_link)
    s.line("cd " + quoted_path(working_directory) + " || exit 1");
  s.line(quoted_path(prod) + " " + q(vt_strings::to_string(file_name) + ".init") + " &");
  s.wait_background();
  // The status must be saved right after the wait, because the touch that follows would replace $?
  // with its own.
  s.line("init_status=$?");
  s.line("touch PROD_QRY_DONE");
  s.line("exit $init_status");
  vt_api_data_management::vt_write_private_file(command, s.text, sf::private_script_mode);
  const sf::one_use_files one_use({command});
  int status = 0;
  try {
    status = run_in_background(command, " 2> prod_stderr", file_name, working_directory,
                               interrupt_handler_for_prod::handler_operations::PROD_INIT);
  } catch (...) {
    // The script is removed here as well as after a normal end, so an interruption during the wait
    // doesn't leave it on disk.
    remove_if_there(command);
    throw;
  }
  remove_if_there(command);
  return status;
}

// Asks again until the answer is a plain number, and throws prod_service_cancelled if the dialog
// is cancelled. limit_nodes alone chooses the question. A node count is returned as typed, a time
// is turned from minutes into seconds: "5" gives "300".
std::string get_limit_value(bool limit_nodes, bool limit_time) {
  (void)limit_time;
  for (;;) {
    vt_strings::vstring answer;
    const bool ok = limit_nodes ? current_display::get_a_line("Please provide the number of nodes to be generated",
                                                                answer, "100", "size limit (nodes)")
                                : current_display::get_a_line(
                                      "Please provide the time (mn) you want PROD to be executed", answer, "1",
                                      "time value");
    if (!ok) throw prod_service_cancelled("limit dialog cancelled");
    const std::string text = vt_strings::to_string(answer);
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    std::size_t d = b;
    if (d < e && text[d] == '+') ++d;
    // At least one digit must follow the optional plus sign, so "+" alone is refused. The limit of
    // 15 digits keeps the later steps in range: 999999999999999 times 60 is about 6e16, far below
    // the 1.8e19 that an unsigned 64-bit number holds.
    bool valid = d < e && e - d <= 15;
    for (std::size_t i = d; valid && i < e; ++i) valid = text[i] >= '0' && text[i] <= '9';
    if (!valid) {
      current_display::put_error("Please enter a number", true, false);
      continue;
    }
    if (limit_nodes) return text;
    return std::to_string(std::stoull(text.substr(d, e - d)) * 60);
  }
}

namespace {

// The name of the one designated place, for the empty-place services.
std::string designated_place_name() {
  // Each check ends in problem(), which throws, so the steps below work on an object that exists,
  // is a place and has a name. The designated objects are numbered from 1, and the first one is
  // used.
  if (!contexte_global::is_there_designated_objects()) problem("No designated object:");
  llmm::model_description model;
  llmm::acquire_model_from_disk(model, vt_api_data_management::vt_empty_file_link);
  llmm::page_description root;
  llmm::get_root_page(model, root);
  llmm::vexa_obj_id id = -1;
  contexte_global::get_a_designated_object(1, id);
  const llmm::programme dsc = llmm::get_obj_desc(root, id);
  vt_strings::vstring cls;
  llmm::parvis_classification typ{};
  llmm::vexa_obj_id eid = -1;
  llmm::get_entity_information(dsc, cls, typ, eid);
  if (vt_strings::to_string(cls) != "place") problem("You must select a place.");
  const auto names = llmm::get_attribute_value(dsc, vt_strings::to_vstring("name"));
  if (!names.premier) problem("The selected place has no name.");
  // Several selected objects are only worth a warning: the first has already been accepted and the
  // query goes on with it.
  if (contexte_global::get_number_of_designated_objects() > 1)
    current_display::put_warning("You have selected more than one place, the others are ignored.", false);
  return vt_strings::to_string(names.premier->obj);
}

// The order matters: the list is shown as it stands and the chosen rank leads back to the entry.
// The tenth, "display command list", is not a probe subject, and service_online_help tests for
// that rank.
const char* const help_subjects[] = {"allcomps",
                                     "build",
                                     "calc",
                                     "clear",
                                     "clearall",
                                     "Commands",
                                     "Comments",
                                     "define",
                                     "defs",
                                     "display command list",
                                     "enabledfacts",
                                     "Expressions",
                                     "Expression operators",
                                     "Expression syntax",
                                     "firing_class",
                                     "Formula",
                                     "goto",
                                     "help",
                                     "Interrupt",
                                     "Literal commands",
                                     "load",
                                     "look",
                                     "Marking",
                                     "next",
                                     "pred",
                                     "prev",
                                     "query",
                                     "quit",
                                     "Range",
                                     "Sets",
                                     "sets",
                                     "Strongly connected components",
                                     "sgpred",
                                     "sgsucc",
                                     "showends",
                                     "shrink",
                                     "statistics",
                                     "succ",
                                     "termcomps",
                                     "undef",
                                     "undefall",
                                     "Verbosity"};

void service_paths(service_call& c) {
  vt_strings::vstring departure, arrival;
  if (!current_display::get_a_line("Please provide the number of departure node (0 = initial)", departure, "0",
                                   "Start Node"))
    throw prod_service_cancelled("departure dialog cancelled");
  if (!current_display::get_a_line("Please provide the number of arrival node", arrival, "", "End Node"))
    throw prod_service_cancelled("arrival dialog cancelled");
  // Only GET_GMA_PATH gives the short form. The verbose and the animate services send the same
  // query.
  const std::string v = c.service == prod_service_ident::GET_GMA_PATH ? "" : "verbose";
  // The arrival node is visited first, so that "query true" has run there before the last command
  // refers to %1. For departure 0 and arrival 12 in verbose mode, probe reads "goto 12", "query
  // true", "goto 0", "query verbose bspan (true) %1".
  c.write_prod_shell_script("goto " + vt_strings::to_string(arrival), "path", path(c.vt_result), "query true",
                            "goto " + vt_strings::to_string(departure), "query " + v + " bspan (true) %1");
}

void service_empty_place(service_call& c) {
  const std::string place = designated_place_name();
  if (c.service == prod_service_ident::LIST_EMPTY_PLACE_STATE) {
    // Here probe's list of nodes is itself the answer, so no extra command touches it.
    c.write_prod_shell_script("query volatile verbose node(" + place + " == empty)", "tpempty", path(c.vt_result));
    return;
  }
  // The place name is one quoted word between the two quoted parts of the
  // sentence; "10 paths" must not count as "0 paths".
  const std::string name = q(place);
  // The extra commands swap probe's output for one sentence. grep keeps the lines that report 0
  // paths, and "set" puts the byte count from wc into $1: a count other than 0 means that no state
  // with the place empty was found. All seven extra slots are in use.
  c.write_prod_shell_script(
      "query volatile verbose EventuallyOnSomeBranch (" + place + " == empty)", "lpempty", path(c.vt_result), {}, {},
      {}, {}, {}, {},
      "grep -E '(^|[^0-9])0 paths' " + c.work_name("tmp_file") + " > " + c.work_name("lenth_tmp_file") +
          "; set `wc -c " + c.work_name("lenth_tmp_file") + "`",
      "if [ $1 -ne 0 ] ; then",
      "   printf '%s\\n' \"There is no state for which place \"" + name + "\" is empty\" > " + c.work_name("tmp_file"),
      "else",
      "   printf '%s\\n' \"There is at least one state for which place \"" + name + "\" is empty\" > " +
          c.work_name("tmp_file"),
      "fi", "rm " + c.work_name("lenth_tmp_file"));
}

void service_online_help(service_call& c) {
  current_display::lines subjects;
  for (const char* s : help_subjects)
    subjects = glst_chaine_variables::internal_glst_chv::ajouter_queue(vt_strings::to_vstring(s), std::move(subjects));
  const std::int32_t k =
      current_display::select_item_in_list("Please select a subject", subjects, "OK", "CANCEL", "Help subject", true);
  if (k <= 0) throw prod_service_cancelled("help subject cancelled");
  // Ranks start at 1, the table at 0: rank 3 gives "help calc". Rank 10 sends "help" alone. A
  // subject inserted before the tenth entry requires changing this number.
  const std::string command = k == 10 ? std::string("help") : std::string("help ") + help_subjects[k - 1];
  c.write_prod_shell_script(command, "help", path(c.vt_result));
}

} // namespace

void prod_service(prod_service_ident the_service, const vt_strings::vstring& file_name,
                  const sf::file_link& working_directory, sf::file_link& result_file, const prod_options& options) {
  using S = prod_service_ident;
  service_call c;
  c.service = the_service;
  c.file_name = file_name;
  c.working_directory = working_directory;
  c.options = options;
  const std::string img = image(the_service);
  c.vt_result = recup(cat::default_, "VT__" + img);
  c.script_file = recup(cat::tmp_data, "prod_" + img);
  c.tmp_file = recup(cat::tmp_data, "prod_tmp_" + img);
  trace("--> PROD_SERVICE (" + img + ", " + vt_strings::to_string(file_name) + ", " + path(working_directory) +
        ", RESULT_FILE, PROD_OPTIONS)");
  if (the_service == S::NO_SERVICE) {
    trace_internal("PROD_SERVICE: NO_SERVICE is  not a PROD service...");
    problem("PROD access error (check trace files).", true);
  }
  // Set before the early return further down, so the caller also gets the file's name when a saved
  // result is reused.
  result_file = build_path_for_prod(file_name, vt_strings::to_vstring("VT__" + img));
  c.result_file = result_file;
  // Lies in the same directory as the result, under a name of this run, so that promote_answer can
  // simply rename it.
  c.pending_file = build_path_for_prod(file_name, vt_strings::to_vstring("VT__" + img + c.run_tag() + ".part"));
  // A graph is read, and an answer about it reused, only once its
  // generator was seen to end well.
  const bool reads_graph = the_service != S::CONTINUE_GMA_GENERATION && the_service != S::QUERY_ON_THE_FLY &&
                           the_service != S::QUERY_CLEAN && the_service != S::ONLINE_HELP;
  const bool directory = working_directory == vt_api_data_management::vt_empty_file_link || exists(working_directory);
  // Comes before the test for a saved result, so an old answer is not handed back once the graph's
  // record is gone. When the directory itself is missing, the choice of message is left to the
  // test further down.
  if (reads_graph && directory && !exists(graph_record(file_name))) {
    trace("<-- PROD_SERVICE (sur exception)");
    problem(no_graph_yet);
  }
  if (is_saved_result(the_service) && exists(result_file)) {
    state("Retrieving computed result");
    trace("<-- PROD_SERVICE");
    return;
  }
  // Without its directory no script could run where it must.
  if (!directory) {
    trace("<-- PROD_SERVICE (sur exception)");
    // No net was ever prepared for PROD: nothing has been generated.
    if (vt_strings::length(file_name) == 0 && the_service != S::CONTINUE_GMA_GENERATION &&
        the_service != S::QUERY_ON_THE_FLY)
      problem(no_graph_yet);
    problem("PROD working directory " + path(working_directory) + " not found");
  }
  state("Sending query to PROD");
  try {
    // Must precede the switch, because it opens the script to which each service adds its lines.
    c.prepare_prod_services_invocation();
    switch (the_service) {
    case S::GMA_STATISTICS: c.write_prod_shell_script("statistics", "stat", path(c.vt_result)); break;
    case S::GMA_ENDS: c.write_prod_shell_script("showends %0", "ends", path(c.vt_result)); break;
    case S::GET_GMA_PATH:
    case S::GET_GMA_PATH_VERBOSE:
    case S::GET_GMA_PATH_ANIMATE: service_paths(c); break;
    case S::TEST_EMPTY_PLACE_STATE:
    case S::LIST_EMPTY_PLACE_STATE: service_empty_place(c); break;
    case S::ONLINE_HELP: service_online_help(c); break;
    case S::CONTINUE_GMA_GENERATION: service_continue_gma_generation(c); break;
    case S::DO_STRONG: service_do_strong(c); break;
    case S::QUERY_CLEAN: service_query_clean(c); break;
    case S::SEND_GMA:
    case S::SEND_GMA_NO_ARC_ROOT: service_send_gma(c); break;
    case S::CUSTOM_QUERY: service_custom_query(c); break;
    case S::QUERY_ON_THE_FLY: service_query_on_the_fly(c); break;
    case S::NO_SERVICE: break;
    }
    // The order is fixed: the file exists only once the script is closed, and it may be deleted
    // only after the run has read it.
    c.close_script();
    c.execute_prod_service();
    c.delete_script();
    trace("<-- PROD_SERVICE");
  } catch (const prod_service_cancelled&) {
    // A cancelled dialog is noted in the history and not shown as an error. It is thrown on, so
    // that the caller can tell it from a finished service.
    c.delete_script();
    history("Operation is canceled");
    trace("<-- PROD_SERVICE (sur echappement)");
    throw;
  } catch (...) {
    c.delete_script();
    trace("<-- PROD_SERVICE (sur exception)");
    throw;
  }
}

} // namespace prod_drivers_utilities
