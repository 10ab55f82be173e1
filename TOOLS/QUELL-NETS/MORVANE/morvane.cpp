// morvane, the net services tool: loads the session's net, fuses the
// designated places or transitions or runs a Tessel program on it, and
// writes the changes back.
//
//   morvane [-fusionplace] [-fusiontrans] [-tessel FILE] [-interactive]
//           [-tqs_debug] [-store FILE] [-fromscratch] [-dir DIR]
//           [-alt_frontend]
//
// One service runs, the first of: fusion of places, fusion of
// transitions, a Tessel program file (stand-alone only: under the session
// server it is ignored), a typed-in Tessel program. A Tessel program that
// fails, or a program file that cannot be found, ends the run with a
// problem and nothing written back (with -tqs_debug the changes made
// before the failure are written back).
#include <fstream>
#include <string>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/model_store/private_files.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/MANIP/RDP_MANIP/pn_manip.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_interpret_error.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_launch.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/vantor_generic_main.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"
#include "TOOL_API/vt_strings.hpp"
#include "UTILITAIRES/presentation.hpp"

namespace morvane_body {

VANTOR_FAILURE(problem, "MORVANE_BODY.PROBLEM");
VANTOR_FAILURE(escape_now, "MORVANE_BODY.ESCAPE_NOW");

namespace {

struct run_settings {
  bool fusion_places = false;
  bool fusion_trans = false;
  bool tessel = false;
  bool interactive = false;
  bool tessel_debug_mode = false;
  bool store = false;
  bool from_scratch = false;
  bool use_alt_frontend = false;
  std::string tqs_file;
  std::string store_file;
  std::string dir_path;
};

[[noreturn]] void fail(const std::string& message) {
  current_display::put_error(message, false, false);
  throw problem(message);
}

// The argument after an option that needs one: missing when absent, empty
// or starting with "-".
std::string file_argument(std::int32_t& i, const char* missing) {
  if (i + 1 < interface_environnement::env_arg_count()) {
    const std::string next = interface_environnement::env_arg_value(i + 1);
    if (!next.empty() && next[0] != '-') {
      i += 2;
      return next;
    }
  }
  fail(missing);
}

run_settings scan() {
  run_settings s;
  std::int32_t i = 1;
  while (i < interface_environnement::env_arg_count()) {
    const std::string a = interface_environnement::env_arg_value(i);
    if (a == "-fusionplace") {
      s.fusion_places = true;
      ++i;
    } else if (a == "-fusiontrans") {
      s.fusion_trans = true;
      ++i;
    } else if (a == "-tessel") {
      s.tqs_file = file_argument(i, "-tessel: No file specified");
      s.tessel = true;
    } else if (a == "-interactive") {
      s.interactive = true;
      ++i;
    } else if (a == "-tqs_debug") {
      s.tessel_debug_mode = true;
      ++i;
    } else if (a == "-store") {
      s.store_file = file_argument(i, "No file specified");
      s.store = true;
    } else if (a == "-fromscratch") {
      s.from_scratch = true;
      ++i;
    } else if (a == "-dir") {
      s.dir_path = file_argument(i, "-dir: No source directory specified");
    } else if (a == "-alt_frontend") {
      s.use_alt_frontend = true;
      ++i;
    } else {
      fail("Unrecognized option: " + a);
    }
  }
  return s;
}

// A fusion of the session's net: load, fuse, write back, release (the
// net is released on a failure too).
void fusion(const run_settings& s, void (*merge)(pn_manip::rdp_graphe&)) {
  pn_manip::rdp_graphe g = pn_manip::load_pn(s.from_scratch, true, "");
  try {
    merge(g);
    pn_manip::maj_pn(g);
  } catch (...) {
    pn_manip::destroy_session(g);
    throw;
  }
  pn_manip::destroy_session(g);
}

void run_program(const run_settings& s, bool interactive, pn_manip::rdp_graphe& g);

// The store file is written after the write-back: whether it can be is
// found before the write-back is sent, with the store's own failure when
// it cannot be.
void check_store_file(const std::string& store_file) {
  presentation::check_creatable(services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::default_,
                                                             store_file, "", "", "", "", 0, false));
}

// The Tessel services: the net loaded from the model directory, the
// program run on it, the changes written back and stored; the net is
// released on a failure too.
void tessel_run(const run_settings& s, bool interactive) {
  pn_manip::rdp_graphe g = pn_manip::load_pn(s.from_scratch, false, s.dir_path);
  try {
    run_program(s, interactive, g);
  } catch (...) {
    pn_manip::destroy_session(g);
    throw;
  }
  pn_manip::destroy_session(g);
}

void run_program(const run_settings& s, bool interactive, pn_manip::rdp_graphe& g) {
  std::string file = s.tqs_file;
  if (interactive) {
    current_display::lines program;
    if (!current_display::get_a_text("Please enter a Tessel program", program, current_display::no_text, "Tessel"))
      throw escape_now();
    current_display::put_msg("Processing request...", false, false, false, "");
    file = services_fichiers::get_path(services_fichiers::recup_nom(
        services_fichiers::categorie_de_fichiers::default_, "program_to_process.tessel", "", "", "", "", 0, false));
    std::string text;
    for (const auto* l = program.premier.get(); l; l = l->suivant.get()) text += vt_strings::to_string(l->obj) + '\n';
    // Made anew, never through a link left at its name.
    try {
      services_fichiers::write_private_file(services_fichiers::create_file_link(file), text,
                                            services_fichiers::private_data_mode);
    } catch (const services_fichiers::cannot_create_file& e) {
      current_display::put_error(e.what(), true, false);
      throw tessel_interpret::tq_error(e.what());
    }
  }
  tessel_launch::launch_interpret(file, g, s.use_alt_frontend, s.tessel_debug_mode);
  if (s.store) check_store_file(s.store_file);
  if (!(interactive && contexte_global::est_autonome() && s.tessel_debug_mode)) pn_manip::maj_pn(g);
  if (s.store) pn_manip::store_pn(g, s.store_file);
}

} // namespace

void body() {
  utilitaires_traces::enable_trace(utilitaires_traces::categorie_de_traces::u_default);
  current_display::put_msg("MORVANE READY TO GO!", false, false, true, "");
  const run_settings s = scan();
  try {
    if (s.fusion_places) {
      fusion(s, pn_manip::merge_places);
    } else if (s.fusion_trans) {
      fusion(s, pn_manip::merge_trans);
    } else if (s.tessel) {
      // Under the session server a program file is not run.
      if (contexte_global::est_autonome()) tessel_run(s, false);
    } else if (s.interactive) {
      tessel_run(s, true);
    }
  } catch (const tessel_interpret::tq_error&) {
    // Nothing was sent (unless debugging): the run ends as a failed one.
    current_display::put_msg("Tessel ended with an error", false, false, true, "");
    throw vt_api_environment_communication::vt_processed_with_problem("Tessel ended with an error");
  } catch (const pn_manip::escape_now&) {
    return;
  } catch (const escape_now&) {
    return;
  } catch (const io_exceptions::name_error&) {
    current_display::put_error("File not found", false, false);
    throw vt_api_environment_communication::vt_processed_with_problem("File not found");
  }
}

} // namespace morvane_body

int main() {
  vantor_generic_main_parameters p;
  p.trace_file_name = "Morvane";
  p.is_standalone_supported = true;
  p.tool_name = "Modelling Tool";
  p.tool_version = "1.0";
  p.tool_copyright = "Corvane net services team, 2017-2026";
  p.kit_name = "MORVANE";
  p.on_line_help = "no help available";
  p.body = morvane_body::body;
  return vantor_generic_main(p);
}
