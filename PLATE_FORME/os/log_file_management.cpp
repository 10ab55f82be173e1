/*
 * Leaves messages for users as lines in one log file for each user, and hands the connected user's
 * log back while deleting it. Sending to a group or to everybody comes down to one send for each
 * user, with the lock taken and released each time, so a log that cannot be written does not hold
 * up the others. Senders and the reader meet on that lock, which covers the whole append on one
 * side and both the read and the deletion on the other. Sending turns its failures into a trace
 * and a warning, while reading reports them as an exception.
 */
#include "PLATE_FORME/os/log_file_management.hpp"

#include <string>

#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/sessions/gestion_groupes.hpp"
#include "PLATE_FORME/sessions/gestion_utilisateurs.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "SYSTEM/unix_ada.h"
#include "PLATE_FORME/model_store/private_files.hpp"
#include "UTILITAIRES/presentation.hpp"
#include "UTILITAIRES/utilitaires_pour_fichiers_texte.hpp"

namespace log_file_management {

namespace {

using glst = glst_chaine_variables::internal_glst_chv;
namespace rd = utilitaires_pour_fichiers_texte;

// Senders and the reader both get the path here; the lock name is built from it, so they must
// agree on it to exclude each other.
services_fichiers::file_link log_path(const std::string& user) {
  return services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::user_log_file,
                                      donnees_environnement::user_log_file_name, user, "", "", "", 0, false);
}

void internal(const std::string& text) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error, text);
}

// The exclusive lock on "<log>.lock" for one writer or reader; the lock
// file exists only while it is held.
class log_lock {
public:
  explicit log_lock(const services_fichiers::file_link& log)
      : path_(services_fichiers::get_path(log) + ".lock"), fd_(VT_encapsulation_lock_file(path_.c_str())) {
    // When a constructor throws, its destructor does not run, so a lock that was not obtained is
    // not released.
    if (fd_ < 0) throw interface_os::os_use_error("cannot lock " + services_fichiers::get_path(log));
  }
  ~log_lock() { VT_encapsulation_unlock_file(path_.c_str(), fd_); }
  // A copy would release the same lock a second time, while the other holder still relies on it.
  log_lock(const log_lock&) = delete;
  log_lock& operator=(const log_lock&) = delete;

private:
  // Must stay declared before fd_: members are initialised in declaration order, and fd_ is
  // obtained from path_.
  std::string path_;
  int fd_;
};

void append(const services_fichiers::file_link& path, const glst::liste& the_message) {
  // Taken before the existence test: otherwise two senders could both find no log and both create
  // it. It is held until the function returns, after the file is closed.
  const log_lock lock(path);
  // A user's log is read by that user's front-end proxy, whatever account
  // runs it: made with a shared table's mode.
  const presentation::fic_txt f = interface_os::existe(path)
                                      ? presentation::open(path, true)
                                      : presentation::create(path, services_fichiers::shared_table_mode());
  presentation::write_and_close(f, [&] {
    for (glst::liste l = glst::premier_element(the_message); !glst::el_courant_est_vide(l); l = glst::suivant(l))
      presentation::ecrire(f, glst::contenu(l), true);
  });
}

} // namespace

void send_message_to_user(const vt_strings::vstring& user_name, const glst::liste& the_message) {
  const std::string user = vt_strings::to_string(user_name);
  try {
    // The path is worked out inside the try, so a failure to find the user's log ends in the same
    // warning as a failed write.
    append(log_path(user), the_message);
  } catch (const vantor_failure&) {
    internal("SEND_MESSAGE_TO_USER : Warning, cannot set message for " + user + ".");
    current_display::put_warning(
        framework_err_msg::internal_msg_erreur::get_message(framework_err_msg::fm_wrn_pb_log_msg, user), false);
  }
}

void send_message_to_group(const vt_strings::vstring& group_id, const glst::liste& the_message) {
  // The member list is fetched once, before the first send, so an unknown group fails before
  // anyone has received the message.
  for (glst::liste l = gestion_groupes::get_user_list(group_id); !glst::el_courant_est_vide(l); l = glst::suivant(l))
    send_message_to_user(glst::contenu(l), the_message);
}

void send_message_to_all(const glst::liste& the_message) {
  const std::int32_t n = gestion_utilisateurs::get_nb_users();
  // Positions run from 1 to n inclusive: three users are reached at 1, 2 and 3.
  for (std::int32_t i = 1; i <= n; ++i)
    send_message_to_user(gestion_utilisateurs::get_user_id(gestion_utilisateurs::get_user_by_position(i)), the_message);
}

bool is_there_a_message_to_display() {
  // Looks without taking the lock, so the answer holds only for that moment;
  // get_message_to_display may still find no log.
  return interface_os::existe(log_path(contexte_global::get_connected_user_name()));
}

glst::liste get_message_to_display() {
  const std::string user = contexte_global::get_connected_user_name();
  const auto not_here = [&] {
    internal("GET_MESSAGE_TO_DISPLAY : The user log file is not here for " + user + ".");
    return read_usr_log_msg_error(user);
  };
  services_fichiers::file_link path;
  // Optional, so that both can be built inside the try and outlive it. On an exception the slot
  // goes first and the lock last.
  std::optional<log_lock> lock;
  std::optional<rd::slot_guard> slot;
  try {
    path = log_path(user);
    lock.emplace(path);
    slot.emplace(path, false);
  } catch (const vantor_failure&) {
    // A path, lock or opening failure all reach the caller as the same read_usr_log_msg_error; the
    // cause is not passed on.
    throw not_here();
  }
  glst::liste lines;
  while (!rd::fin_de_fichier(slot->id())) lines = glst::ajouter_queue(rd::recuperer_ligne(slot->id(), 1, false), lines);
  // The file is closed before it is deleted, and the lock is kept until the return. A sender
  // waiting for it then finds no log and starts a new one, so its message is not deleted unread.
  slot.reset();
  interface_os::delete_file(path);
  return lines;
}

} // namespace log_file_management
