// morvane, the net services tool: loads the session's net, fuses the
// designated places or transitions, and writes the changes back.
//
//   morvane [-fusionplace] [-fusiontrans] [-tessel FILE] [-interactive]
//           [-tqs_debug] [-store FILE] [-fromscratch] [-dir DIR]
//           [-alt_frontend]
//
// One service runs, the first of: fusion of places, fusion of
// transitions, a Tessel program file, a typed-in Tessel program. The
// Tessel services are not available yet: stand-alone they end the run as
// not implemented (under the session server a program file is ignored).
#include <string>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/MANIP/RDP_MANIP/pn_manip.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/types_predefinis.hpp"
#include "TOOL_API/vantor_generic_main.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"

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
      if (contexte_global::est_autonome()) throw types_predefinis::not_implemented("Tessel programs");
    } else if (s.interactive) {
      throw types_predefinis::not_implemented("interactive Tessel programs");
    }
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
