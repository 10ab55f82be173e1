/*
 * Loads the platform's message catalogue for one language and gives out its texts. load_catalogue
 * gets the file's path from the file services and hands it to internal_msg_erreur, which
 * get_frmwrk_err_msg then asks for each message. A catalogue that did not load leaves messages
 * showing as numbers.
 */
#include "PLATE_FORME/os/framework_err_msg.hpp"

#include <iostream>

#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"

namespace framework_err_msg {

// Only traces: nothing is thrown, so the caller goes on without texts.
void panic_when_pb_at_init() {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error,
                                    "FRAMEWORK_ERR_MSG : Problem while loading messages, message Id will be assumed",
                                    true);
}

void load_catalogue(types_predefinis::languages language) {
  const std::string name = std::string(framwrk_msg_file_name) + "." + types_predefinis::image(language);
  // This category needs the file services started, otherwise services_fichiers_not_initialized; it
  // also creates a missing administration directory.
  const services_fichiers::file_link path = services_fichiers::recup_nom(
      services_fichiers::categorie_de_fichiers::gest_messages, name, "", "", "", "", 0, false);
  internal_msg_erreur::init_gest_message_generique(services_fichiers::get_path(path));
  // Whoever runs a tool outside a platform tree is told where the
  // catalogue belongs.
  if (!internal_msg_erreur::is_loaded())
    std::cout << "Messages show as numbers: " << name
              << " belongs in the administration directory (line 2 of vt_basic_info, or the working directory"
                 " without vt_basic_info)\n"
              << std::flush;
}

std::string get_frmwrk_err_msg(frmwrk_err_id num, std::string_view s1, std::string_view s2,
                               std::string_view s3, std::string_view s4) {
  return internal_msg_erreur::get_message(num, s1, s2, s3, s4);
}

} // namespace framework_err_msg
