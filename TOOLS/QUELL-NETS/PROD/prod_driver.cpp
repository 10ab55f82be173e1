/*
 * Reads the arguments of a PROD driver run, collects the option flags and runs the first service
 * named after them. Starting a session prepares a working directory holding a copy of the net,
 * then records the model's name and file in a small state file. The services that query PROD read
 * that state back, possibly in a later run, check the net against its copy where the service needs
 * it, call prod_service and send the result to the graph display, a scenario or the history. One
 * driver_state serves both Quell-Nets and Wexel, and for_wexel decides which services are allowed
 * and where the net comes from.
 */
#include "TOOLS/QUELL-NETS/PROD/prod_driver.hpp"
#include "PLATE_FORME/model_store/private_files.hpp"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOLS/QUELL-NETS/PROD/interrupt_handler_for_prod.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_drivers_utilities.hpp"
#include "TOOLS/QUELL-NETS/PROD/wexel_drivers_utilities.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_output.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/vantor_generic_main.hpp"
#include "TOOL_API/vt_api_data_management.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"
#include "TOOL_API/vt_api_user_interface.hpp"

namespace prod_driver {

namespace {

namespace sf = services_fichiers;
namespace pdu = prod_drivers_utilities;
using cat = services_fichiers::categorie_de_fichiers;
using pdu::prod_option_index;
using pdu::prod_service_ident;

// Where the history points the user for more about PROD.
constexpr const char* prod_home_page = "https://corvane.example.org/doc/prod";

using prod_output::trace;
using prod_output::trace_internal;
using prod_output::state;
using prod_output::history;
vt_strings::vstring vs(const std::string& s) { return vt_strings::to_vstring(s); }
std::string str(const vt_strings::vstring& s) { return vt_strings::to_string(s); }

// The whole file; nullopt when it cannot be read.
std::optional<std::string> content(const sf::file_link& f) {
  // Read in binary so that net_changed compares the exact bytes.
  std::ifstream in(sf::get_path(f), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The state of one run. prod_driver fills for_wexel, data_on_state and quellnet_wdir before the
// first service, and the methods rely on that.
struct driver_state {
  bool for_wexel = false;
  // Two lines, the model's name and then its file. It outlives the run, which is how a service
  // finds the model an earlier run started with.
  sf::file_link data_on_state;
  // Takes the place of the model's file in Quell-Nets mode. It names the working directory and the
  // copy in it, not the source net, which net_source finds without it.
  vt_strings::vstring quellnet_wdir;
  // Filled by set_flag as the arguments are read, so a service sees just the flags placed before
  // it.
  pdu::prod_options les_options;

  void display_version_string() { history("You are using PROD v3.3.08"); }

  void write_data_on_file(const vt_strings::vstring& selected_name, const vt_strings::vstring& selected_file) {
    trace("--> WRITE_DATA_ON_FILE (" + str(selected_name) + ", " + str(selected_file) + ")");
    // Written beside and renamed over the old file: never half a state.
    const std::string p = sf::get_path(data_on_state);
    try {
      sf::replace_private_file(p, str(selected_name) + '\n' + str(selected_file) + '\n');
    } catch (const sf::cannot_create_file& e) {
      current_display::put_error(e.what(), false, false);
      // The failure is shown and then passed on as a processed problem, so the service stops with
      // the previous state file still in place.
      throw vt_api_environment_communication::vt_processed_with_problem(e.what());
    }
    trace("<-- WRITE_DATA_ON_FILE");
  }

  void read_data_on_file(vt_strings::vstring& selected_name, vt_strings::vstring& selected_file) {
    trace("--> READ_DATA_ON_FILE");
    // Emptied first, so a state file that is missing or empty gives two empty strings, and one
    // with a single line gives a name and an empty file.
    selected_name = vt_strings::empty_vstring;
    selected_file = vt_strings::empty_vstring;
    try {
      std::ifstream in(sf::get_path(data_on_state));
      std::string l;
      if (in && std::getline(in, l)) {
        selected_name = vs(l);
        if (std::getline(in, l)) selected_file = vs(l);
      }
    } catch (const vantor_failure&) {
    }
    trace("<-- READ_DATA_ON_FILE");
  }

  // Makes the working directory match the current net, then records the model. An existing
  // directory whose copy still equals the net is kept, with the results in it.
  void service_start_session() {
    vt_strings::vstring name, file;
    if (!for_wexel) {
      name = vs("this model");
      file = quellnet_wdir;
    } else {
      wexel_drivers_utilities::get_the_working_model(false, true, name, file);
    }
    // Without a file there is nothing to start: the directory, the session variable and the state
    // file stay as they were.
    if (vt_strings::length(file) == 0) return;
    if (for_wexel) history("This service rely on PROD, a freeware designed at the Helsinki University of Technology");
    const sf::file_link wd = pdu::build_path_for_prod(file, vt_strings::empty_vstring);
    const sf::file_link from = net_source(file);
    // net_changed builds this same path to find the copy, so both must change together. For
    // Quell-Nets the name is PROD_RESULT.net.
    const sf::file_link copy = pdu::build_path_for_prod(file, file & vs(".net"));
    // Everything PROD made in the working directory belongs to the net
    // copied there: when the model's net has changed since (or the copy is
    // gone), the directory is made again from the net as it is now. A net
    // that cannot be read leaves the directory as it is.
    if (interface_os::existe(wd) && net_changed(file)) {
      trace("SERVICE_START_SESSION : the net has changed, " + sf::get_path(wd) + " is made again");
      // With the directory gone, the existence test below takes the same path as a first start and
      // copies the net again.
      interface_os::delete_directory(wd);
      // Dropped with the directory, otherwise it would outlive the results that were just deleted.
      vt_api_user_interface::vt_delete_session_variable(pdu::strong_done);
    }
    if (!interface_os::existe(wd)) {
      // Tested before the directory is created, so a missing export leaves no empty directory
      // behind.
      if (!interface_os::existe(from)) {
        const std::string text = "The net in PROD's format is missing: " + sf::get_path(from);
        current_display::put_error(text, false, false);
        throw vt_api_environment_communication::vt_processed_with_problem(text);
      }
      state("Initializing Prod for " + str(name));
      interface_os::mkdir(wd, vt_api_data_management::access_to_all);
      try {
        interface_os::copy_bin_file(from, copy);
      } catch (...) {
        // A directory without its net would be kept as it is next time.
        interface_os::delete_directory(wd);
        // The cleanup hides nothing: the original failure goes on to the caller.
        throw;
      }
    }
    // Done for a kept directory as well as a new one, and last: a failure while preparing the
    // directory leaves the recorded model untouched.
    vt_api_user_interface::vt_create_session_variable(pdu::prod_activated, pdu::value_on, true);
    write_data_on_file(name, file);
  }

  // The net the working directory is made from: the model's PROD export,
  // or in Wexel mode the chosen net's file.
  sf::file_link net_source(const vt_strings::vstring& file) const {
    // The file argument counts only in Wexel mode, for Quell-Nets the export is found by its
    // suffix among the model's data.
    return for_wexel ? sf::create_file_link(str(file))
                     : sf::recup_nom(cat::model_data, ".rdp_prod", "", "", "", "", 0, false);
  }

  // Whether the net differs from the copy in its working directory (a copy
  // gone counts as different); a net that cannot be read counts as the same.
  bool net_changed(const vt_strings::vstring& file) const {
    const std::optional<std::string> now = content(net_source(file));
    // A missing copy reads as nullopt, which differs from any content, even an empty one, so it
    // counts as a change. An unreadable net makes now empty and the answer false.
    return now && now != content(pdu::build_path_for_prod(file, file & vs(".net")));
  }

  // What PROD made in the working directory (the graph, the cached
  // answers) is the net's that was copied there. A service that reads it
  // is refused once the net differs from that copy (the model's net, or in
  // Wexel mode the net the translator rewrote), until the directory is
  // made again for the net as it is now: by a generation, or in Wexel mode
  // by "-init"; a net that cannot be read refuses nothing.
  void check_net_unchanged(prod_service_ident s, const vt_strings::vstring& file, const sf::file_link& wd) {
    using S = prod_service_ident;
    // For Quell-Nets, run_service calls service_start_session just before the -gma and -on_the_fly
    // services, so a stale directory has already been made again. Without a recorded file or a
    // working directory there is no copy to compare with.
    if (s == S::NO_SERVICE || s == S::CONTINUE_GMA_GENERATION || s == S::QUERY_ON_THE_FLY || s == S::QUERY_CLEAN ||
        s == S::ONLINE_HELP || vt_strings::length(file) == 0 || !interface_os::existe(wd))
      return;
    if (!net_changed(file)) return;
    trace("SERVICE_PROD_SERVICE : the net has changed since " + sf::get_path(wd) + " was made");
    const std::string text =
        for_wexel ? "The net has changed since its reachability graph was generated: choose it again (-init) and "
                    "generate the graph again"
                  : "The net has changed since its reachability graph was generated: generate the graph again";
    current_display::put_error(text, false, false);
    throw vt_api_environment_communication::vt_processed_with_problem(text);
  }

  // Forgets the chosen model by removing the state file and the session variable. The working
  // directory is not touched, so a later start on the same unchanged net finds its results again.
  // A state file already gone is no error.
  void service_stop_session() {
    if (!for_wexel) {
      trace_internal("SERVICE_STOP_SESSION: This service has no signification for Quell-Nets");
      current_display::put_error("This service has no signification for Quell-Nets!!!", false, false);
      throw vt_api_environment_communication::vt_processed_with_problem("stop");
    }
    if (interface_os::existe(data_on_state)) interface_os::delete_file(data_on_state);
    vt_api_user_interface::vt_delete_session_variable(pdu::prod_activated);
  }

  void service_get_modl_name() {
    if (!for_wexel) {
      trace_internal("SERVICE_PROD_SERVICE: This service has no signification for Quell-Nets");
      current_display::put_error("This service has no signification for Quell-Nets!!!", false, false);
      throw vt_api_environment_communication::vt_processed_with_problem("name");
    }
    vt_strings::vstring name, file;
    // When no model is recorded the name is empty, and the history line ends after "is".
    read_data_on_file(name, file);
    history("Working model is " + str(name));
  }

  // Runs one PROD service on the recorded model and routes its result by the kind of service. The
  // model comes from the state file, not from a parameter, so a session must have been started
  // before, in this run or an earlier one.
  void service_prod_service(prod_service_ident typ_service, const pdu::prod_options& options) {
    const sf::file_link scenario = sf::recup_nom(cat::default_, "scenario", "", "", "", "", 0, false);
    history("This service rely on PROD, a freeware designed at the Helsinki University of Technology");
    history("   more information on PROD at:");
    history(std::string(7, ' ') + prod_home_page);
    vt_strings::vstring name, file;
    read_data_on_file(name, file);
    const sf::file_link wd = pdu::build_path_for_prod(file, vt_strings::empty_vstring);
    // Kept outside the try and before prod_service: a stale graph stops the service with a problem
    // before PROD is asked anything.
    check_net_unchanged(typ_service, file, wd);
    try {
      sf::file_link result;
      // Fills result, which the switch below then sends. A cancellation leaves by exception, so
      // nothing is sent for it.
      pdu::prod_service(typ_service, file, wd, result, options);
      switch (typ_service) {
      case prod_service_ident::NO_SERVICE: break;
      case prod_service_ident::SEND_GMA:
      case prod_service_ident::SEND_GMA_NO_ARC_ROOT:
        // A graph goes out as a Vexa file, unlike the plain text answers of the default case.
        state("Sending graph to Parvis");
        vt_api_user_interface::vt_send_vexa_file(result, false);
        break;
      case prod_service_ident::GET_GMA_PATH_ANIMATE:
        // The path is turned into a scenario file instead of being shown in the history.
        state("Converting PROD result into a scenario");
        pdu::build_scenario_from_output(result, scenario);
        break;
      default: vt_api_user_interface::vt_send_text_file_to_historic(result); break;
      }
    } catch (const pdu::prod_service_cancelled&) {
      // A cancelled service ends normally: the run is not reported as failed.
      trace("service annule");
    }
  }

  // Does not return: it ends by throwing, so a caller needs no return after it.
  void refused_for_wexel() {
    trace_internal("SERVICE_PROD_SERVICE: This service has no signification for Wexel");
    current_display::put_error("This service has no signification for Wexel!!!", false, false);
    throw vt_api_environment_communication::vt_processed_with_problem("wexel");
  }

  // Runs the service named by arg; false when arg is no service option.
  bool run_service(const std::string& arg) {
    // The options that map straight to one service and take the collected flags unchanged. Those
    // that need a session step, a mode test or changed flags have their own branches below.
    static const struct {
      const char* arg;
      prod_service_ident id;
    } plain[] = {{"-get_gma_path", prod_service_ident::GET_GMA_PATH},
                 {"-get_gma_path_verb", prod_service_ident::GET_GMA_PATH_VERBOSE},
                 {"-get_gma_path_anim", prod_service_ident::GET_GMA_PATH_ANIMATE},
                 {"-statistics", prod_service_ident::GMA_STATISTICS},
                 {"-gma_ends", prod_service_ident::GMA_ENDS},
                 {"-custom_query", prod_service_ident::CUSTOM_QUERY},
                 {"-do_strong", prod_service_ident::DO_STRONG},
                 {"-help", prod_service_ident::ONLINE_HELP},
                 {"-clean", prod_service_ident::QUERY_CLEAN}};
    // Quell-Nets has no separate start: its session is prepared by -gma and -on_the_fly.
    if (arg == "-init") {
      if (!for_wexel) {
        trace_internal("PROD_DRIVER: \"-init\" has no signification for Quell-Nets");
        throw vt_api_environment_communication::vt_processed_with_problem("-init");
      }
      display_version_string();
      service_start_session();
      return true;
    }
    for (const auto& p : plain)
      if (arg == p.arg) {
        display_version_string();
        service_prod_service(p.id, les_options);
        return true;
      }
    if (arg == "-stop") {
      display_version_string();
      service_stop_session();
    } else if (arg == "-gma" || arg == "-on_the_fly") {
      display_version_string();
      // Must come before the service, which reads the state file written here and works in the
      // directory prepared here. In Wexel mode "-init" has done this beforehand.
      if (!for_wexel) service_start_session();
      service_prod_service(arg == "-gma" ? prod_service_ident::CONTINUE_GMA_GENERATION
                                         : prod_service_ident::QUERY_ON_THE_FLY,
                           les_options);
    } else if (arg == "-send_gma" || arg == "-send_gma_no_rout") {
      display_version_string();
      // A copy, so the routing options set for this sending do not alter the collected flags.
      // "-send_gma" asks for nodes and arcs to be routed, "-send_gma_no_rout" for nodes alone.
      pdu::prod_options o = les_options;
      o[prod_option_index::ROUTE_NODE] = true;
      if (arg == "-send_gma") o[prod_option_index::ROUTE_ARC] = true;
      service_prod_service(arg == "-send_gma" ? prod_service_ident::SEND_GMA : prod_service_ident::SEND_GMA_NO_ARC_ROOT,
                           o);
    } else if (arg == "-name") {
      display_version_string();
      service_get_modl_name();
    } else if (arg == "-tempty_place" || arg == "-lempty_place") {
      display_version_string();
      // These two services are for Quell-Nets. In Wexel mode the call throws, so the service below
      // is not reached.
      if (for_wexel) refused_for_wexel();
      service_prod_service(arg == "-tempty_place" ? prod_service_ident::TEST_EMPTY_PLACE_STATE
                                                  : prod_service_ident::LIST_EMPTY_PLACE_STATE,
                           les_options);
    } else {
      // Reached when the argument matches no service. prod_driver has already tried it as a flag
      // and now reports it as unknown.
      return false;
    }
    return true;
  }

  // Turns on the option named by arg and tells the caller whether it was one. Flags are never
  // turned off, so repeating one changes nothing.
  bool set_flag(const std::string& arg) {
    static const struct {
      const char* arg;
      prod_option_index index;
    } flags[] = {{"-node", prod_option_index::LIMIT_NODE_GEN},       {"-comp_comp", prod_option_index::COMPUTE_COMPONENTS},
                 {"-Stub", prod_option_index::LTL_USE_STUBBORN_SETS}, {"-memory", prod_option_index::IN_MEM_GMA_GEN},
                 {"-new", prod_option_index::NEW_GMA},               {"-time", prod_option_index::TIME_LIMIT}};
    for (const auto& f : flags)
      if (arg == f.arg) {
        les_options[f.index] = true;
        return true;
      }
    return false;
  }
};

} // namespace

// Flags must precede the service, since the loop ends with the first service run. "-memory -gma"
// generates with IN_MEM_GMA_GEN set, while in "-gma -memory" the second argument is not read. With
// no argument, or flags alone, the run ends without a service.
void prod_driver(bool for_wexel) {
  driver_state d;
  d.for_wexel = for_wexel;
  d.data_on_state = sf::recup_nom(cat::default_, "prod_driver.data", "", "", "", "", 0, false);
  d.quellnet_wdir = vs("PROD_RESULT");
  utilitaires_traces::enable_trace(utilitaires_traces::categorie_de_traces::u_default);
  d.les_options = pdu::prod_options{};
  // This setting lives in prod_drivers_utilities, outside driver_state. It is cleared for
  // Quell-Nets and left as it stands in Wexel mode.
  if (!for_wexel) pdu::prod_for_wexel = false;
  const std::int32_t count = interface_environnement::env_arg_count();
  for (std::int32_t crt_arg = 1; crt_arg < count; ++crt_arg) {
    const std::string arg = interface_environnement::env_arg_value(crt_arg);
    // Tried first, so run_service sees just the arguments that are not flags.
    if (d.set_flag(arg)) continue;
    if (d.run_service(arg)) return;
    throw problem("unknown argument " + arg);
  }
}

} // namespace prod_driver

// Takes no argument, so it can serve as the body of the main parameters below.
void quellnet_prod_driver() { prod_driver::prod_driver(false); }

// Fills the parameters and runs nothing: the caller passes them to vantor_generic_main afterwards,
// which is given the body and the interruption handler through them.
void brakel_main_parameters(vantor_generic_main_parameters& p) {
  p.trace_file_name = "Brakel";
  p.is_standalone_supported = true;
  p.tool_name = "brakel";
  p.tool_version = std::string(prod_drivers_utilities::prod_driver_version);
  p.tool_copyright = "Corvane reachability-graph tools, 2026";
  p.kit_name = "PROD";
  p.on_line_help =
      "brakel ... [-memory|-node|-time|-new] "
      "-help|-gma|-tempty_place|-lempty_place|-statistics|-send_gma|-send_gma_no_rout|-custom_query|-on_the_fly";
  p.body = quellnet_prod_driver;
  p.interruption_set_up = interrupt_handler_for_prod::set_handler;
  // What this handler stops and reports depends on the treatment and the process file last set in
  // interrupt_handler_for_prod. With the default treatment it just reports the cancellation.
  p.interruption_handler = interrupt_handler_for_prod::interrupt_handler;
}
