// The state of one prod_service call and the operations its service arms
// share: script preparation, the one-probe script writer, the run of the
// script (foreground or background) and the files of the call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "PLATE_FORME/model_store/process_tmp_files.hpp"

#include "TOOLS/QUELL-NETS/PROD/interrupt_handler_for_prod.hpp"
#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_drivers_utilities.hpp"

namespace prod_drivers_utilities::prod_service_internal {

struct service_call {
  prod_service_ident service = prod_service_ident::NO_SERVICE;
  vt_strings::vstring file_name;                 // the net's file root
  services_fichiers::file_link working_directory;  // "<net>_DIR" or empty
  prod_options options;

  services_fichiers::file_link vt_result;    // "VT__<S>", seen from the working directory
  services_fichiers::file_link script_file;  // "prod_<S>" in the temporary-data directory
  services_fichiers::file_link tmp_file;     // "prod_tmp_<S>" in the temporary-data directory
  services_fichiers::file_link result_file;  // "<net>_DIR/VT__<S>", seen from the tool
  // Where a run leaves its answer, "<net>_DIR/VT__<S>.<pid>.part" seen from
  // the tool (a name of this run's own): the answer becomes result_file
  // only once the run succeeded and the answer was read whole
  // (promote_answer).
  services_fichiers::file_link pending_file;
  // The call's files of one use (its scripts, query files, probe's
  // listing): removed on every way out, and by a signal that ends the tool.
  std::vector<std::unique_ptr<services_fichiers::one_use_files>> one_use;

  services_fichiers::file_link prod_program, strong_program, probe_program;
  script_text script;
  bool script_open = false;
  bool script_written = false;  // the script file was made by this call
  bool answer_expected = false;  // the script is a one-probe script: its answer is the result

  int background_status = 0;               // the last background script's exit status
  vt_strings::vstring option_string;       // generator options
  vt_strings::vstring execution_duration;  // time limit of a generation
  std::uint32_t node_count = 0;

  // ".<pid>": the suffix of this run's own work files in the working
  // directory; base followed by it.
  std::string run_tag() const;
  std::string work_name(std::string_view base) const;

  // Shell words of the outside values the scripts use.
  std::string net() const;        // the net's root, quoted
  std::string net_text() const;   // the net's root, as is
  std::string prod() const;       // the path of "prod", quoted
  std::string strong() const;     // the path of "strong", quoted
  std::string probe() const;      // the path of "probe", quoted

  // Fills the program paths, starts a new script and writes its
  // environment lines and its change into the working directory.
  void prepare_prod_services_invocation();
  // A new script holding only the environment lines (and, with set_x,
  // "set -x") and the change of directory.
  void restart_script(bool environment, bool set_x);
  // The change of directory, when there is a working directory.
  void write_cd();
  // The one-probe script: feeds probe the commands, filters its answer and,
  // when probe succeeded, copies it to file_result followed by run_tag()
  // and ".part" (its work files are named with run_tag() too),
  // which receives nothing when the answer is empty (but for the terminal
  // nodes, where an empty list is an answer); the script ends with probe's
  // status.
  void write_prod_shell_script(std::string_view the_command, std::string_view file_root,
                               std::string_view file_result, std::string_view the_command_2 = {},
                               std::string_view the_command_3 = {}, std::string_view the_command_4 = {},
                               std::string_view the_command_5 = {}, std::string_view the_command_6 = {},
                               std::string_view the_command_7 = {}, std::string_view extra_cmd01 = {},
                               std::string_view extra_cmd02 = {}, std::string_view extra_cmd03 = {},
                               std::string_view extra_cmd04 = {}, std::string_view extra_cmd05 = {},
                               std::string_view extra_cmd06 = {}, std::string_view extra_cmd07 = {});
  // Writes the script file (made anew, never through a link), one use.
  void close_script();
  // Files of this call that no later run may find.
  void guard(const services_fichiers::file_link& f);
  // The answer a run left at pending_file becomes result_file, after the
  // service's own check that it is whole (the statistics must be readable).
  void promote_answer();
  // Removes the script file when this call made it (never what another
  // left at its name).
  void delete_script();
  // Runs the closed script: the custom query in the background, every
  // other service in the foreground, then the export's post action.
  void execute_prod_service();
  // Runs the closed script in the foreground; a non-zero status is PROD's
  // error: no answer is kept and the run fails. After a one-probe script
  // the answer is promoted to the result file; a run that leaves none
  // (probe answered nothing) fails too.
  void foreground_run();
  // Runs the closed script in the background in the given phase and waits
  // for it to end; its exit status goes to background_status.
  void background_run(interrupt_handler_for_prod::handler_operations phase, std::string_view arguments);
};

// The working directory's path as a quoted shell word.
std::string quoted_path(const services_fichiers::file_link& f);

// Starts "sh <script> <arguments>" in the background, as a process group
// that ends with the run, and polls once a second until the script has
// ended ("<working dir>/PROD_QRY_DONE" and "PID_PROD_CMD" deleted first),
// the handler set to the phase meanwhile. The script's exit status (128 +
// N after signal N): the scripts end with their PROD program's.
int run_in_background(const services_fichiers::file_link& script, std::string_view arguments,
                      const vt_strings::vstring& file_name, const services_fichiers::file_link& working_directory,
                      interrupt_handler_for_prod::handler_operations phase);

// "<net>_DIR/PROD_GRAPH_DONE": the record, written once the generator of
// the graph "<net>.gph" has ended well, that the graph is one to read.
services_fichiers::file_link graph_record(const vt_strings::vstring& file_name);
// "<net>_DIR/PROD_PROGRAM_DONE": the record, written once PROD's
// initialisation has ended well, that the net's program "<net>_DIR/<net>"
// is one to run.
services_fichiers::file_link program_record(const vt_strings::vstring& file_name);
// Removes the graph's record and every answer kept about the graph (the
// "VT__" files of the working directory), before a generation starts.
void forget_graph(const vt_strings::vstring& file_name, const services_fichiers::file_link& working_directory);

// Shows the error, "prod_stderr" in the history window, and fails.
[[noreturn]] void prod_error(const std::string& stderr_file);

// The arms served elsewhere (prod_graph_services.cpp).
void service_continue_gma_generation(service_call& c);
void service_do_strong(service_call& c);
void service_query_clean(service_call& c);
void service_send_gma(service_call& c);
// The export's post action: PROD's raw listing to the VEXA model file.
void post_action_send_gma(service_call& c);
// Statistics that can be read: their first line's and second line's last
// words (nodes, arcs) and their fourth's (nodes fully examined), naturals,
// with at least one node. False for anything else.
bool read_statistics(const services_fichiers::file_link& f, std::uint64_t& nodes, std::uint64_t& arcs,
                     std::uint64_t& complete);
// The corrupted-statistics error: the file shown, not kept, and the run
// fails.
[[noreturn]] void corrupted_statistics(const services_fichiers::file_link& f);

// The lines of the last query saved in from_file, or the one line
// "no_previous query".
glst_chaine_variables::internal_glst_chv::liste get_previous_query(const services_fichiers::file_link& from_file);

// The interactive query arms.
void service_custom_query(service_call& c);
void service_query_on_the_fly(service_call& c);

} // namespace prod_drivers_utilities::prod_service_internal
