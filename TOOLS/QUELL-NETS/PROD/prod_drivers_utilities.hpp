// The PROD driver's shared unit: service identifiers and options, the
// naming of a net's PROD working directory, the environment of the PROD
// scripts, the PROD initialisation, the limit dialogs and the service
// dispatcher that writes, runs and cleans up one script per PROD call.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace prod_drivers_utilities {

enum class prod_service_ident : std::int32_t {
  NO_SERVICE,
  GMA_STATISTICS,
  GMA_ENDS,
  SEND_GMA,
  SEND_GMA_NO_ARC_ROOT,
  DO_STRONG,
  GET_GMA_PATH,
  GET_GMA_PATH_VERBOSE,
  GET_GMA_PATH_ANIMATE,
  CONTINUE_GMA_GENERATION,
  TEST_EMPTY_PLACE_STATE,
  LIST_EMPTY_PLACE_STATE,
  CUSTOM_QUERY,
  ONLINE_HELP,
  QUERY_ON_THE_FLY,
  QUERY_CLEAN,
};

// The literal name in upper case ("GMA_STATISTICS"), also used in file names.
std::string image(prod_service_ident s);

// saved_results: GMA_STATISTICS .. SEND_GMA_NO_ARC_ROOT, whose results are
// kept in the working directory and reused.
bool is_saved_result(prod_service_ident s);

enum class prod_option_index : std::int32_t {
  USE_V33,
  LTL_USE_STUBBORN_SETS,
  LIMIT_NODE_GEN,
  IN_MEM_GMA_GEN,
  TIME_LIMIT,
  NEW_GMA,
  ROUTE_NODE,
  ROUTE_ARC,
  COMPUTE_COMPONENTS,
};

struct prod_options {
  std::array<bool, 9> flags{};
  bool& operator[](prod_option_index i) { return flags[static_cast<std::size_t>(i)]; }
  bool operator[](prod_option_index i) const { return flags[static_cast<std::size_t>(i)]; }
  bool operator==(const prod_options&) const = default;
};

extern const vt_strings::vstring strong_done;     // "STRONG_DONE"
extern const vt_strings::vstring prod_activated;  // "PROD_STARTED"
extern const vt_strings::vstring value_on;        // "ON"
inline constexpr std::string_view prod_driver_version = "1.2.1";

VANTOR_FAILURE(prod_service_cancelled, "PROD_DRIVERS_UTILITIES.PROD_SERVICE_CANCELLED");

// True for nets of the Wexel translator; the Quell-Net body sets it false.
extern bool prod_for_wexel;

// "<base>_DIR" (extra empty), extra (base empty), "<base>_DIR/<extra>".
services_fichiers::file_link build_path_for_prod(const vt_strings::vstring& base_dir_name,
                                                 const vt_strings::vstring& extra_file_name);

// The text of a shell script being written, one line at a time.
struct script_text {
  std::string text;
  void line(std::string_view l) {
    text.append(l);
    text.push_back('\n');
  }
  // The program the line before started in the background: its number
  // kept in "PID_PROD_CMD" (where an interruption finds it to stop it).
  void record_background() {
    line("PID=$!");
    line("echo $PID > PID_PROD_CMD");
  }
  // The same, then the script waits for it.
  void wait_background() {
    record_background();
    line("wait $PID");
  }
};

// The four lines that make the PROD installation visible to a script.
void set_prod_environment(script_text& in_file, bool use_v33);

// Has PROD generate and compile the net's reachability program in the
// working directory; returns PROD's exit status once it has ended.
int prod_initialization(const vt_strings::vstring& file_name, const services_fichiers::file_link& working_directory,
                        const prod_options& options);

// The node limit as typed, or the time limit in seconds; exactly one flag
// is true. Cancel: prod_service_cancelled.
std::string get_limit_value(bool limit_nodes, bool limit_time);

// Runs one PROD service for the net and returns its answer's path in
// result_file.
void prod_service(prod_service_ident the_service, const vt_strings::vstring& file_name,
                  const services_fichiers::file_link& working_directory, services_fichiers::file_link& result_file,
                  const prod_options& options);

// Replays PROD's path listing on the session's net as a series of result
// sets; result_desc is created and left empty.
void build_scenario_from_output(const services_fichiers::file_link& output_file,
                                const services_fichiers::file_link& result_desc);

} // namespace prod_drivers_utilities
