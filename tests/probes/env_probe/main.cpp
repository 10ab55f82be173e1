// env_probe: the tool environment's state and message layer from the
// shell.
//
//   env_probe [-s | <platform options> -end_env_p] CLASS ACTION...
//
// Platform options (as a launcher writes them): -framwrk_on_fifo,
// -fifo_in_out IN OUT, -u_name NAME, -language LANG, -obj_file X. CLASS is
// UI_PROXY, PROCESS_ATELIER or TOOL. Traces go to "env_probe.<pid>"; the
// file services start soft; "frmwrk_msg.ENGLISH" of the working directory
// is the catalogue when present. The client side is opened in the class's
// order (a tool: output first). Actions:
//   send TEXT                     send TEXT to the client side
//   read | poll                   blocking / non-blocking read: read <len>:<text>
//   sequence                      seq <instr> per instruction, then date [<model date>]
//   basic-info ROOT ARCH          the six lines
//   build-version E I             the version text
//   copyright NAME VERSION COPY   the copyright message (interfaces 3.0 3.0 3.0)
//   default-password              the default administrator's password
// A failure prints "raised <UNIT.NAME>"; the next action runs.

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/interface_environnement_internal.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"

namespace {

namespace ie = interface_environnement;
namespace gvi = glst_vexa_instructions;
using ie::classe_executable;

[[noreturn]] void usage() {
  std::cerr << "usage: env_probe [-s | <platform options> -end_env_p] CLASS ACTION...\n";
  std::exit(2);
}

classe_executable class_of(std::string_view s) {
  if (s == "UI_PROXY") return classe_executable::UI_PROXY;
  if (s == "PROCESS_ATELIER") return classe_executable::PROCESS_ATELIER;
  if (s == "TOOL") return classe_executable::TOOL;
  usage();
}

ie::canal_descriptor pipe_channel(const std::string& path) {
  return ie::create_canal_descriptor(ie::internal::get_one_tube(), ie::comm_behaviour_type::COMM_NAMMED_PIPE,
                                     services_fichiers::create_file_link(path));
}

struct platform_options {
  bool stand_alone = false;
  bool fifo = false;
  std::string in, out;
};

void run_action(const std::vector<std::string>& a, std::size_t& i) {
  const auto need = [&](std::size_t n) {
    if (i + n >= a.size()) usage();
  };
  const std::string& act = a[i];
  if (act == "send") {
    need(1);
    ie::send_vexa_message(ie::side::CLIENT, a[++i]);
  } else if (act == "read" || act == "poll") {
    vt_strings::vstring m;
    ie::get_vexa_message(ie::side::CLIENT, m, act == "read");
    std::cout << "read " << m.l << ':' << vt_strings::to_string(m) << std::endl;
  } else if (act == "sequence") {
    gvi::programme p;
    ie::get_vexa_sequence(ie::side::CLIENT, p);
    for (const auto* n = p.premier.get(); n; n = n->suivant.get())
      std::cout << "seq " << gvi::vexa_instruction_to_string_str(n->obj) << '\n';
    gvi::destroy_vexa_program(p);
    std::cout << "date [" << contexte_global::get_model_date() << ']' << std::endl;
  } else if (act == "basic-info") {
    need(2);
    const std::string root = a[++i];
    const std::string arch = a[++i];
    auto lines = donnees_environnement::make_vt_basic_info_content(root, arch);
    for (const auto* n = lines.premier.get(); n; n = n->suivant.get()) std::cout << vt_strings::to_string(n->obj) << '\n';
    std::cout << std::flush;
  } else if (act == "build-version") {
    need(2);
    const int e = std::stoi(a[++i]);
    const int n = std::stoi(a[++i]);
    std::cout << donnees_environnement::build_version(e, n) << std::endl;
  } else if (act == "copyright") {
    need(3);
    const std::string name = a[++i];
    const std::string version = a[++i];
    const std::string copy = a[++i];
    std::cout << donnees_environnement::make_copyright_message("Ada", 3, 0, 3, 0, 3, 0, name, version, copy)
              << std::endl;
  } else if (act == "default-password") {
    std::cout << vt_strings::to_string(donnees_environnement::default_admin_password()) << std::endl;
  } else {
    usage();
  }
}

} // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  std::size_t i = 0;
  platform_options opt;
  if (i < a.size() && a[i] == "-s") {
    opt.stand_alone = true;
    ++i;
  } else if (i < a.size() && a[i].starts_with("-")) {
    for (; i < a.size() && a[i] != "-end_env_p"; ++i) {
      if (a[i] == "-fifo_in_out") {
        if (i + 2 >= a.size()) usage();
        opt.fifo = true;
        opt.in = a[i + 1];
        opt.out = a[i + 2];
        i += 2;
      } else if (a[i] == "-u_name" || a[i] == "-language" || a[i] == "-obj_file") {
        ++i;
      }
    }
    if (i == a.size()) usage();
    ++i;
  }
  if (i >= a.size()) usage();
  const classe_executable cls = class_of(a[i++]);

  try {
    utilitaires_traces::init_trace("env_probe");
    for (std::int32_t c = 0; c < utilitaires_traces::nb_categories; ++c)
      utilitaires_traces::enable_trace(static_cast<utilitaires_traces::categorie_de_traces>(c));
    gest_es_standard::init_gest_es_standard();
    contexte_global::init_global_context();
    if (opt.stand_alone) contexte_global::set_execution_mode(true, true);
    if (opt.fifo) {
      contexte_global::set_frmwrk_comm(false);
      contexte_global::set_execution_mode(false, cls == classe_executable::TOOL);
    }
    services_fichiers::init_services_fichiers(true);
    const std::string catalogue = std::string(framework_err_msg::framwrk_msg_file_name) + ".ENGLISH";
    if (interface_os::existe(services_fichiers::create_file_link(catalogue)))
      framework_err_msg::internal_msg_erreur::init_gest_message_generique(catalogue);
    ie::internal::start_operational(cls);
    if (opt.fifo) {
      const ie::canal_descriptor in = pipe_channel(opt.in);
      const ie::canal_descriptor out = pipe_channel(opt.out);
      if (cls == classe_executable::TOOL) {
        ie::set_client_output_c(out);
        ie::set_client_input_c(in);
      } else {
        ie::set_client_input_c(in);
        ie::set_client_output_c(out);
      }
    }
  } catch (const vantor_failure& f) {
    std::cout << "start raised " << f.name() << std::endl;
    return 1;
  }

  for (; i < a.size(); ++i) {
    try {
      run_action(a, i);
    } catch (const vantor_failure& f) {
      std::cout << "raised " << f.name() << std::endl;
    }
  }
  return 0;
}
