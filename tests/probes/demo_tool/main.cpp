// demo_tool: a tool on the generic main (trace "Demo", tool "Demo Tool",
// version "1.0", copyright "(c) test", kit "DEMOKIT", help "no help
// available", the default interruption handler; u_default traces on).
// demo_tool_admin has the platform's kit name, demo_tool_nosa refuses
// stand-alone mode.
//
// The body prints "argc N" and "arg I <value>" for each own argument, then
// runs the arguments that begin with "+", in order:
//   +raise warning|problem|notimpl|other   (other: a 351-character text)
//   +wait-it                 polls for the interruption, 10 s at most
//   +open PAGE NAME          a change session on that page of "VT_MNGR/"
//   +newid                   id N
//   +node TYPE ID H V        +delete ID        +send        +changed
//   +unvar NAME              +history FILE
//   +objects                 obj PAGE OBJECT for each designated object
//   +launch EXEC DIR PARAMS FLAGS
//       FLAGS comma-separated: pipes (two named pipes), mixed (a pipe in,
//       a standard-output file out), otherwise a standard-output file in;
//       bg, unsafe, standalone, objects, text. Prints "in P", "out P", then
//       "launched" or "raised <UNIT.NAME>".

#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "INSTALL_DESINSTALL/kit_catalog_management.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/model_store/low_level_model_management.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/types_predefinis.hpp"
#include "TOOL_API/vantor_generic_main.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"
#include "TOOL_API/vt_api_user_interface.hpp"

namespace {

namespace ie = interface_environnement;
namespace ui = vt_api_user_interface;
namespace llmm = low_level_model_management;

bool has_flag(const std::string& flags, const std::string& f) { return ("," + flags + ",").find("," + f + ",") != std::string::npos; }

std::string channel_path(const ie::canal_descriptor& c) {
  if (c == ie::no_connexion) return "";
  return services_fichiers::get_path(ie::get_canal_name(c));
}

void launch(const std::string& exec, const std::string& dir, const std::string& params, const std::string& flags) {
  ie::canal_descriptor in, out;
  if (has_flag(flags, "pipes")) {
    ie::get_registration(in, out, ie::comm_behaviour_type::COMM_NAMMED_PIPE);
  } else if (has_flag(flags, "mixed")) {
    ie::get_registration(in, ie::comm_behaviour_type::COMM_NAMMED_PIPE);
    ie::get_registration(out, ie::comm_behaviour_type::COMM_STD_OUT);
  } else {
    ie::get_registration(in, ie::comm_behaviour_type::COMM_STD_OUT);
  }
  std::cout << "in " << channel_path(in) << "\nout " << channel_path(out) << std::endl;
  try {
    ie::env_lancer_programme(services_fichiers::create_file_link(exec), params, services_fichiers::create_file_link(dir),
                             has_flag(flags, "bg"), in, out, !has_flag(flags, "unsafe"), true,
                             has_flag(flags, "standalone"), has_flag(flags, "objects"), has_flag(flags, "text"));
    std::cout << "launched" << std::endl;
  } catch (const vantor_failure& f) {
    std::cout << "raised " << f.name() << std::endl;
  }
}

void body() {
  const std::int32_t n = ie::env_arg_count();
  std::vector<std::string> a;
  std::cout << "argc " << n << '\n';
  for (std::int32_t i = 1; i < n; ++i) {
    a.push_back(ie::env_arg_value(i));
    std::cout << "arg " << i << " <" << a.back() << ">\n";
  }
  std::cout << std::flush;
  llmm::model_description model;
  bool model_read = false;
  ui::vt_model_change_session session;
  const auto arg = [&](std::size_t& k) -> std::string { return k + 1 < a.size() ? a[++k] : std::string(); };
  for (std::size_t k = 0; k < a.size(); ++k) {
    const std::string& w = a[k];
    if (w == "+raise") {
      const std::string what = arg(k);
      if (what == "warning") throw vt_api_environment_communication::vt_processed_with_warning();
      if (what == "problem") throw vt_api_environment_communication::vt_processed_with_problem();
      if (what == "notimpl") throw types_predefinis::not_implemented("demo");
      (void)vt_strings::to_vstring(std::string(351, 'x'));
    } else if (w == "+wait-it") {
      for (int t = 0; t < 100; ++t) {
        ui::vt_check_for_user_interruption();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    } else if (w == "+open") {
      const std::int32_t page = std::stoi(arg(k));
      const std::string name = arg(k);
      if (!model_read) llmm::acquire_model_from_disk(model, services_fichiers::empty_file_link);
      model_read = true;
      ui::vt_new_model_change_session(session, model, page, name);
    } else if (w == "+newid") {
      std::cout << "id " << ui::vt_get_new_obj_ident(session) << std::endl;
    } else if (w == "+node") {
      const std::string type = arg(k);
      const std::int32_t id = std::stoi(arg(k)), h = std::stoi(arg(k)), v = std::stoi(arg(k));
      ui::vt_put_node_in_session(session, type, id, h, v);
    } else if (w == "+delete") {
      ui::vt_delete_object_in_session(session, std::stoi(arg(k)));
    } else if (w == "+send") {
      ui::vt_send_change_session_to_ui(session);
    } else if (w == "+changed") {
      ui::vt_change_current_model_date();
    } else if (w == "+unvar") {
      ui::vt_delete_session_variable(vt_strings::to_vstring(arg(k)));
    } else if (w == "+history") {
      ui::vt_send_text_file_to_historic(services_fichiers::create_file_link(arg(k)));
    } else if (w == "+objects") {
      for (std::int32_t o = 1; o <= contexte_global::get_number_of_designated_objects(); ++o) {
        const llmm::extended_vexa_id e = contexte_global::get_a_designated_object(o);
        std::cout << "obj " << e.pag_id << ' ' << e.obj_id << '\n';
      }
      std::cout << std::flush;
    } else if (w == "+launch") {
      const std::string exec = arg(k), dir = arg(k), params = arg(k), flags = arg(k);
      launch(exec, dir, params, flags);
    }
  }
}

} // namespace

int main() {
  utilitaires_traces::enable_trace(utilitaires_traces::categorie_de_traces::u_default);
  vantor_generic_main_parameters p;
  p.trace_file_name = "Demo";
#ifdef DEMO_TOOL_NO_STANDALONE
  p.is_standalone_supported = false;
#endif
  p.tool_name = "Demo Tool";
  p.tool_version = "1.0";
  p.tool_copyright = "(c) test";
#ifdef DEMO_TOOL_ADMIN
  p.kit_name = std::string(kit_catalog_management::vt_kit_name);
#else
  p.kit_name = "DEMOKIT";
#endif
  p.on_line_help = "no help available";
  p.body = body;
  return vantor_generic_main(p);
}
