// The version and channel-kind questions of the interactive definitions,
// and mailing a list of lines.
#include <string>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/model_store/process_tmp_files.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/interface_environnement_internal.hpp"

namespace interface_environnement {

namespace {
using framework_err_msg::internal_msg_erreur;
using glst = glst_chaine_variables::internal_glst_chv;
} // namespace

// The result is reversed from what one may expect: true means that no line was obtained and
// version is untouched, false that a version was read. Bad answers are reported and asked again,
// so the caller does not see them.
bool get_a_version(std::string_view msg, version_number_management::version_descriptor& version) {
  for (;;) {
    vt_strings::vstring answer;
    if (!current_display::get_a_line(msg, answer, "0.0.1", "version")) return true;
    version_number_management::version_descriptor v;
    try {
      v = version_number_management::string_to_version_descriptor(answer);
    } catch (const version_number_management::version_management_error&) {
      current_display::put_error(internal_msg_erreur::get_message(207, vt_strings::to_string(answer)), true, false);
      continue;
    }
    // Text can be well formed and still give the empty version, which is refused with a message of
    // its own.
    if (v == version_number_management::empty_version) {
      current_display::put_error(internal_msg_erreur::get_message(206), true, false);
      continue;
    }
    version = v;
    return false;
  }
}

comm_behaviour_type get_a_tool_communication_behaviour(std::string_view msg) {
  const std::string first = internal_msg_erreur::get_message(218);
  const std::string second = internal_msg_erreur::get_message(219);
  // The dialogue takes a fixed row of choices; the two real ones come first and the empty strings
  // fill the rest.
  const std::int32_t position = current_display::select_one_in_many(
      msg, first, second, "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
      internal_msg_erreur::get_message(116), internal_msg_erreur::get_message(117),
      internal_msg_erreur::get_message(220));
  // Position p becomes the enumerator of value p + 1, so the order of the two labels must follow
  // that of comm_behaviour_type. Changing either one without the other would return the wrong
  // channel kind.
  return static_cast<comm_behaviour_type>(position + 1);
}

// The lines go through a temporary file that is piped to the mail program. The "--" before the
// recipient ends the options, so an address that starts with a dash is not taken for one. An empty
// list sends an empty body.
void send_mail(const vt_strings::vstring& to, const vt_strings::vstring& subject, const glst::liste& what) {
  internal::trace("--> SEND_MAIL (" + vt_strings::to_string(to) + ", " + vt_strings::to_string(subject) + ", WHAT)");
  internal::check_operational();
  // Both checks come before the temporary file is created, so a refused recipient or subject
  // leaves no file behind.
  interface_os::check_mail_recipient("SEND_MAIL", vt_strings::to_string(to));
  interface_os::check_mail_subject("SEND_MAIL", vt_strings::to_string(subject));
  const services_fichiers::process_tmp_file body = services_fichiers::create_process_tmp_file("mail_content");
  int status = 0;
  try {
    presentation::write_and_close(body.fic, [&] {
      for (glst::liste l = glst::premier_element(what); !glst::el_courant_est_vide(l); l = glst::suivant(l))
        presentation::ecrire(body.fic, glst::contenu(l), true);
    });
    // cat <body> | <mail> -s <subject> -- <to>, every value one quoted word.
    status = interface_os::executer_programme(
        services_fichiers::create_file_link("cat"), interface_os::quote_for_shell(services_fichiers::get_path(body.path)),
        "| " + interface_os::quote_for_shell(interface_os::get_mail_program()) + " -s",
        interface_os::quote_for_shell(vt_strings::to_string(subject)),
        "-- " + interface_os::quote_for_shell(vt_strings::to_string(to)), false);
  } catch (...) {
    // Covers a failure while writing as well as one while running the command; the caller still
    // gets the first exception.
    interface_os::delete_file(body.path);
    throw;
  }
  interface_os::delete_file(body.path);
  // Tested after the file is deleted, so a failed command leaves none behind either. A shell
  // pipeline reports the status of its last command, here the mail program, so zero does not prove
  // that cat succeeded or that the message was delivered.
  if (status != 0) {
    const std::string why = "SEND_MAIL : the mail command ended with status" + images::integer(status);
    utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error, why);
    throw interface_os::panique_os(why);
  }
  internal::trace("<-- SEND_MAIL");
}

} // namespace interface_environnement
