// scovel, the net purge tool: deletes every place whose bound is 0 and every
// transition with such a place in its precondition, from the bounds the
// BOUNDS kit computes, through one model-change session.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "PARSERS/regular_input.hpp"

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/model_store/file_link.hpp"
#include "PLATE_FORME/model_store/low_level_model_management.hpp"
#include "PLATE_FORME/model_store/process_tmp_files.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/os/whole_file.hpp"
#include "TOOLS/QUELL-NETS/SCOVEL/scovel_inputs.hpp"
#include "TOOL_API/vantor_generic_main.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"
#include "TOOL_API/vt_api_outside_programs.hpp"
#include "TOOL_API/vt_api_private_files.hpp"
#include "TOOL_API/vt_api_user_interface.hpp"

namespace scovel_body {

namespace {

using utilitaires_traces::categorie_de_traces;
namespace sf = services_fichiers;
namespace outside = vt_api_outside_programs;
using scovel_inputs::object_id;

void history(const std::string& s) { current_display::put_msg(s, false, false, true, ""); }
void state(const std::string& s) { current_display::put_msg(s, false, false, false, ""); }

sf::file_link model_file(const std::string& name) {
  return sf::recup_nom(sf::categorie_de_fichiers::model_data, name, "", "", "", "", 0, false);
}

bool modification_time(const std::string& path, struct timespec& t) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return false;
  t = st.st_mtim;
  return true;
}
bool older(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

std::string count_image(std::size_t n) { return " " + std::to_string(n); }

// The whole content of a regular file, opened without blocking; nullopt
// for anything else (missing, a directory, a FIFO, unreadable).
std::optional<std::string> regular_content(const std::string& path) {
  parsers_input::opened why{};
  std::FILE* f = parsers_input::open_regular(path, why);
  if (!f) return std::nullopt;
  std::string text;
  char buf[65536];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return std::nullopt;
  return text;
}

bool is_there(const std::string& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0;
}
bool is_regular(const std::string& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An input that cannot be read ends the run with an error that names it.
[[noreturn]] void unreadable(const std::string& text) {
  current_display::put_error(text, false, false);
  throw vt_api_environment_communication::vt_processed_with_problem(text);
}

// Removes a run's own directory, and all it holds, on every way out.
struct run_directory {
  std::string path;
  ~run_directory() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

// Runs the bounds kit for this run alone and returns the bounds it wrote.
// The kit works in a directory of this run (in the temporary-data
// directory, with the session's model directory seen as "VT_MNGR"), so it
// writes its "BOUNDS_RES/txt_bounds" there: a kit of an earlier run that
// still runs never writes what this one reads. The kit's programs form a
// process group that ends with the run, a signal that ends scovel
// included (SIGKILL too). Its status is checked before its bounds are read.
std::string run_kit(const outside::outside_program& kit, const std::string& tools, const sf::file_link& driver,
                    const std::string& model_dir) {
  run_directory dir;
  {
    std::string pattern =
        sf::get_path(sf::recup_nom(sf::categorie_de_fichiers::tmp_data, "scovel_run", "", "", "", "", 0, false));
    pattern = std::filesystem::absolute(pattern).string() + ".XXXXXX";
    if (!::mkdtemp(pattern.data())) unreadable("Cannot make the kit's run directory " + pattern);
    dir.path = pattern;
  }
  if (::symlink(std::filesystem::absolute(model_dir).c_str(), (dir.path + "/" + std::string(sf::model_directory)).c_str()) != 0)
    unreadable("Cannot prepare the kit's run directory " + dir.path);
  const std::string result = dir.path + "/BOUNDS_RES/txt_bounds";
  const sf::file_link script = sf::recup_nom(sf::categorie_de_fichiers::tmp_data,
                                             "scovel_cmd_" + std::to_string(::getpid()), "", "", "", "", 0, false);
  // The script and the kit's result are one use: gone after the run, and
  // also when a signal ends this process while the kit runs.
  const sf::one_use_files one_use({script, sf::create_file_link(result)});
  // The temporary-data directory is shared: the script is made anew for
  // this user alone, never written through what another left there.
  vt_api_data_management::vt_write_private_file(
      script,
      "set -x\nVT_TOOLS_ROOT=" + interface_os::quote_for_shell(tools) + "\ncd " +
          interface_os::quote_for_shell(dir.path) + " || exit 1\nsh " +
          interface_os::quote_for_shell(sf::get_path(driver)) + " 2> /dev/null >/dev/null\n",
      sf::private_script_mode);
  interface_os::os_integer status = 0;
  {
    const sf::run_program_group programs;
    if (interface_os::start_program_group(sf::create_file_link("sh "),
                                          interface_os::quote_for_shell(sf::get_path(script)) + " 2> tmp_purge") != 0)
      outside::report_failure(kit, kit.name + " could not be started");
    while (!interface_os::background_program_ended(status)) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // The bounds driver is the script's last command: its status is the
  // script's. Its own errors are discarded; "tmp_purge" holds the
  // script's.
  outside::check_exit_code(kit, status);
  outside::require_result(kit, result, kit.name + " wrote no result (BOUNDS_RES/txt_bounds)");
  const std::optional<std::string> text = regular_content(result);
  if (!text) outside::report_failure(kit, "The bounds result cannot be read (" + result + ")");
  return *text;
}

} // namespace

void body() {
  const std::string matrix = sf::get_path(model_file(".rdp_matrix"));
  const std::string model = sf::get_path(model_file(".model"));
  const std::string bounds = "BOUNDS_RES/txt_bounds";
  const std::string tools = sf::get_path(sf::recup_nom(sf::categorie_de_fichiers::tool_programs, "", "", "", "", "", 0, false));
  const sf::file_link driver = sf::recup_nom(sf::categorie_de_fichiers::tool_programs, "BOUNDS/bounds_driver", "", "",
                                             "", "", 0, false);
  if (!interface_os::existe(driver)) {
    current_display::put_error("To operate this service, the BOUNDS kit has to be installed", true, false);
    throw vt_api_environment_communication::vt_processed_with_problem("no BOUNDS kit");
  }
  history("This service deletes 0-bounded places and transition having such places in precondition");
  history("It relies on the bound computations for P/T nets by the Corvane structural analyses team.");

  // The bounds stay for a later run only once this one has read them
  // whole: a failed computation or a bounds result that cannot be read is
  // removed on the way out, so the next run computes it again.
  outside::unconfirmed_results computed({bounds});
  const outside::outside_program kit{"The BOUNDS kit's bounds_driver", {"tmp_purge"}};
  // Bounds are reused only once a run has confirmed them: that run wrote,
  // last, beside them the matrix they were computed for. Bounds without it
  // (a run ended by a signal or killed while the kit ran, a kit that
  // failed) or computed for another matrix, or older than the model, are
  // computed again.
  const std::string confirmed = bounds + ".matrix";
  if (is_there(bounds) && !is_regular(bounds))
    unreadable("The bounds result is not a file (" + bounds + "): remove it to compute the bounds");
  // The matrix and the model as they are before the run: the bounds are
  // confirmed for this matrix, the places ordered and the arcs read from
  // these copies.
  const std::optional<std::string> matrix_now = regular_content(matrix);
  const std::optional<std::string> model_now = regular_content(model);
  struct timespec t_bounds{}, t_matrix{}, t_model{};
  bool fresh = modification_time(bounds, t_bounds) && matrix_now && regular_content(confirmed) == matrix_now;
  if (fresh && modification_time(model, t_model))
    fresh = !older(t_bounds, t_model) && (!modification_time(matrix, t_matrix) || !older(t_matrix, t_model));
  std::string bounds_text;
  if (fresh) {
    state("Bounds already computed");
    const std::optional<std::string> kept = regular_content(bounds);
    // Reused bounds come with no error output of this run.
    if (!kept) outside::report_failure(outside::outside_program{kit.name, {}},
                                       "The bounds result cannot be read (" + bounds + ")");
    bounds_text = *kept;
  } else {
    if (is_there(confirmed)) interface_os::delete_file(sf::create_file_link(confirmed));
    if (is_there(bounds)) interface_os::delete_file(sf::create_file_link(bounds));
    outside::clear_error_files(kit);
    state("Invoking bound computation");
    bounds_text = run_kit(kit, tools, driver, std::filesystem::path(model).parent_path().string());
  }

  state("Extracting Place order");
  scovel_inputs::place_order order;
  if (!matrix_now) unreadable("The matrix file cannot be read (" + matrix + ")");
  try {
    std::istringstream m(*matrix_now);
    order = scovel_inputs::read_place_order(m);
  } catch (const scovel_inputs::bad_input& e) {
    unreadable("The matrix file cannot be read (" + matrix + "): " + e.what());
  }
  const std::vector<object_id>& places = order.places;

  state("Analyzing results from bound computation");
  const outside::outside_program source = fresh ? outside::outside_program{kit.name, {}} : kit;
  std::istringstream b(bounds_text);
  const scovel_inputs::bounds_read bound_lines = scovel_inputs::read_bounds(b, places);
  if (!bound_lines.headers || bound_lines.place_lines < places.size())
    outside::report_failure(source, "The bounds result is short: " + std::to_string(bound_lines.place_lines) +
                                        " of the " + std::to_string(places.size()) + " place lines (" + bounds + ")");
  // Bounds for more places than the net has are not this net's.
  if (bound_lines.extra_lines > 0)
    outside::report_failure(source, "The bounds result has " + std::to_string(bound_lines.extra_lines) +
                                        " place lines more than the " + std::to_string(places.size()) +
                                        " places of the net (" + bounds + ")");
  if (!fresh) {
    // Read whole and from a kit that succeeded: the bounds become the
    // result, then, last of all, they are confirmed for the matrix they
    // were computed for.
    try {
      std::filesystem::create_directories(std::filesystem::path(bounds).parent_path());
      question_trees_files::rewrite_whole_file(bounds, bounds_text);
      question_trees_files::rewrite_whole_file(confirmed, *matrix_now);
    } catch (const std::exception&) {
      unreadable("Cannot write " + bounds);
    }
  }
  computed.keep();
  const std::vector<object_id>& zero = bound_lines.zero;

  utilitaires_traces::enable_trace(categorie_de_traces::u_default);
  if (zero.empty()) {
    history("No useless place or transition has been found");
    return;
  }
  state("Computing useless places and transitions");
  std::vector<object_id> dead;
  // Without the whole model the transitions the places feed are unknown:
  // nothing is deleted.
  if (!model_now) unreadable("The model cannot be read (" + model + ")");
  try {
    std::istringstream mo(*model_now);
    dead = scovel_inputs::read_dead_transitions(mo, zero);
  } catch (const scovel_inputs::bad_input& e) {
    unreadable("The model cannot be read (" + model + "): " + e.what());
  }

  low_level_model_management::model_description empty{};
  vt_api_user_interface::vt_model_change_session session;
  vt_api_user_interface::vt_new_model_change_session(session, empty, 1, "End Session");
  for (object_id p : zero) vt_api_user_interface::vt_delete_object_in_session(session, p);
  for (object_id t : dead) vt_api_user_interface::vt_delete_object_in_session(session, t);
  vt_api_user_interface::vt_send_change_session_to_ui(session);
  vt_api_user_interface::vt_destroy_model_change_session(session);
  // The front-end must know the model changed.
  vt_api_user_interface::vt_change_current_model_date();

  history("Deleting" + count_image(zero.size()) + " places (out of" + count_image(places.size()) + ")");
  history("Deleting" + count_image(dead.size()) + " transitions (out of" +
          count_image(static_cast<std::size_t>(order.transitions)) + ")");
  state("Building Parvis commands");
  history("The deletion of never fired transition may generate 0-bounded places.");
  history("Thus, you may have to run the tool several times to delete all \"useless\" objects in your P/T Net");
}

} // namespace scovel_body

int main() {
  vantor_generic_main_parameters p;
  p.trace_file_name = "Scovel";
  p.is_standalone_supported = true;
  p.tool_name = "Scovel";
  p.tool_version = "1.0";
  p.tool_copyright = "Corvane analyser drivers team, 2017-2026";
  p.kit_name = "SCOVEL";
  p.on_line_help = "no help available";
  p.body = scovel_body::body;
  return vantor_generic_main(p);
}
