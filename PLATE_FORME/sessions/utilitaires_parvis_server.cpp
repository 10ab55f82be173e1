#include "PLATE_FORME/sessions/utilitaires_parvis_server.hpp"

#include "PLATE_FORME/os/utilitaires_traces.hpp"

namespace utilitaires_parvis_server {

namespace {
proxy_mode current_mode = proxy_mode::UNDEF;
} // namespace

void set_parvis_proxy_mode(proxy_mode mode) { current_mode = mode; }

proxy_mode get_parvis_proxy_mode() {
  if (current_mode == proxy_mode::UNDEF) {
    utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error,
                                      "GET_PARVIS_PROXY_MODE : Le mode n'est pas positionne!");
    throw utilitaires_parvis_server_error("GET_PARVIS_PROXY_MODE");
  }
  return current_mode;
}

} // namespace utilitaires_parvis_server
