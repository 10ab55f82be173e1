// session_server: serves one session of the front-end, started by the
// front-end proxy with a pipe pair:
//
//   session_server -framwrk_on_fifo -fifo_in_out IN OUT -u_name USER
//                  -language L -end_env_p
//
// The proxy waits for one message before it forwards the session's opening,
// so "SESSION_SERVER_READY" goes out as soon as the pipes are open. Exit 0
// when the session ends or the proxy ends the connection, 1 on any other
// failure (the proxy is then told with FC()).
#include <string>

#include "PARSERS/vexa_parser.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/sessions/utilitaires_session_manager.hpp"
#include "TOOL_API/interface_environnement.hpp"

int main() {
  namespace ie = interface_environnement;
  namespace ut = utilitaires_traces;
  try {
    utilitaires_session_manager::init_session_manager(false);
  } catch (const vantor_failure& f) {
    ut::affiche_trace(ut::categorie_de_traces::internal_error, "Fin sur exception " + f.name() + " !!!!");
    return 1;
  }
  try {
    ut::enable_trace(ut::categorie_de_traces::u_utilitaires_session_manager);
    framework_err_msg::load_catalogue(contexte_global::get_ui_language());
    ie::send_vexa_message(ie::side::CLIENT, "SESSION_SERVER_READY");
    utilitaires_session_manager::one_session();
    ie::term_environnement(false);
    return 0;
  } catch (const vexa_parser::parvis_end_of_connexion&) {
    ie::term_environnement(false);
    return 0;
  } catch (const vantor_failure& f) {
    ut::affiche_trace(ut::categorie_de_traces::internal_error, "Fin sur exception " + f.name() + " !!!!");
    try {
      ie::term_env_on_error(true);
    } catch (...) {
    }
    return 1;
  }
}
