// parvis_proxy: the platform's end of one front-end connection.
//
//   parvis_proxy -framwrk_on_fifo [-language L] -end_env_p [-port N] [-mono]
//
// Listens on the tcp service "vantor" (port N, 7001 by default, when the
// service is unknown), takes one connection and closes the listener. The
// front-end logs in; then, in multi-session mode, one session server is
// started per session and the messages are relayed; with -mono the session
// runs in this process. Exit 0 when the front-end or the session server
// ends the connection or the session ends, 1 on any other failure (the
// front-end is then told FS() and the connection closed). When the
// front-end ends the connection, the active and the suspended session
// servers are told FC() before the proxy ends.
#include <cstdlib>
#include <iostream>
#include <string>

#include "PARSERS/vexa_parser.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/sessions/utilitaires_parvis_server.hpp"
#include "PLATE_FORME/sessions/utilitaires_session_manager.hpp"
#include "TOOL_API/interface_environnement.hpp"

namespace {

namespace ie = interface_environnement;
namespace ut = utilitaires_traces;
namespace ups = utilitaires_parvis_server;

void end_trace(const vantor_failure& f) {
  ut::affiche_trace(ut::categorie_de_traces::internal_error, "Fin sur exception " + f.name() + " !!!!");
}

} // namespace

int main() {
  try {
    ups::init_parvis_server();
  } catch (const vantor_failure& f) {
    end_trace(f);
    return 1;
  }
  try {
    ut::enable_trace(ut::categorie_de_traces::u_utilitaires_parvis_server);
    framework_err_msg::load_catalogue(contexte_global::get_ui_language());
    int port = 7001;
    bool mono = false;
    for (std::int32_t i = 1; i < ie::env_arg_count(); ++i) {
      const std::string a = ie::env_arg_value(i);
      if (a == "-mono") {
        mono = true;
      } else if (a == "-port" && i + 1 < ie::env_arg_count()) {
        const std::string v = ie::env_arg_value(++i);
        char* end = nullptr;
        const long n = std::strtol(v.c_str(), &end, 10);
        if (v.empty() || *end != '\0' || n <= 0 || n > 65535) {
          std::cerr << "parvis_proxy: bad port " << v << '\n';
          throw ups::utilitaires_parvis_server_error("bad port " + v);
        }
        port = static_cast<int>(n);
      } else {
        std::cerr << "usage: parvis_proxy -framwrk_on_fifo [-language L] -end_env_p [-port N] [-mono]\n";
        throw ups::utilitaires_parvis_server_error("unknown argument " + a);
      }
    }
    ups::set_parvis_proxy_mode(mono ? ups::proxy_mode::MONO_SESSION : ups::proxy_mode::MULTI_SESSION);
    if (mono) ut::enable_trace(ut::categorie_de_traces::u_utilitaires_session_manager);

    const interface_os::os_integer listener = interface_os::get_service_port("vantor", port);
    const interface_os::os_integer socket = interface_os::accept_connexion(listener);
    interface_os::close_socket(listener, false);
    const ie::canal_descriptor channel =
        ie::create_canal_descriptor(socket, ie::comm_behaviour_type::SOCKET, services_fichiers::create_file_link(""));
    ie::set_client_input_c(channel);
    ie::set_client_output_c(channel);

    gestion_utilisateurs::users usr;
    ups::open_parvis_session(usr);
    ups::manage_log_message();
    if (mono) {
      utilitaires_session_manager::init_session_manager(true);
      utilitaires_session_manager::one_session();
      ie::term_environnement(false);
      return 0;
    }
    bool send_fc = true;
    ups::manage_multi_session_connexion(send_fc);
    ie::term_environnement(send_fc);
    return 0;
  } catch (const ups::end_of_connection&) {
    // FC() with no session active.
    ie::term_environnement(true);
    return 0;
  } catch (const vexa_parser::parvis_end_of_connexion&) {
    // FC() while a session is active (read with the end-of-session check),
    // or the end of the connection in mono-session mode.
    ie::term_environnement(true);
    return 0;
  } catch (const vantor_failure& f) {
    end_trace(f);
    try {
      ie::term_env_on_error(true);
    } catch (...) {
    }
    return 1;
  }
}
