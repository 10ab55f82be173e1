/*
 * Gives administration tools free functions for message lookup, display output, list dialogs,
 * table listings and the reading of the first argument. for_each_chosen ties several of them
 * together: choose shows the names in a dialog and turns the returned positions back into names,
 * then each name is announced and handed to the caller's action. group_ids and user_ids build
 * lists of the kind choose takes. No state is kept here between calls.
 */
#include "ADMINISTRATION/admin_dialogs.hpp"

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/sessions/gestion_groupes.hpp"
#include "PLATE_FORME/sessions/gestion_utilisateurs.hpp"
#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/glst_integer.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/types_predefinis.hpp"

namespace admin_dialogs {

using chv = glst_chaine_variables::internal_glst_chv;
using gint = glst_integer::internal_glst_integer;

std::string msg(int n) { return framework_err_msg::internal_msg_erreur::get_message(n); }
std::string msg(int n, const std::string& p) { return framework_err_msg::internal_msg_erreur::get_message(n, p); }
void plain(const std::string& text) { current_display::put_msg(text, false, false, false, ""); }
void history(const std::string& text) { current_display::put_msg(text, false, false, true, ""); }

std::vector<std::string> choose(const std::vector<std::string>& names, const std::string& prompt,
                                const std::string& title) {
  chv::liste l;
  for (const auto& n : names) l = chv::ajouter_queue(vt_strings::to_vstring(n), l);
  gint::liste result;
  current_display::select_items_in_list(prompt, l, msg(116), msg(117), title, result);
  std::vector<std::string> chosen;
  for (std::int32_t i = 1; i <= gint::taille_liste(result); ++i) {
    // Dialog positions count from 1 while names counts from 0: for names A, B, C, a result of 3
    // then 1 gives C then A. A position outside the list is skipped, and an empty result gives an
    // empty vector.
    std::int32_t k = gint::contenu(gint::nieme_element(result, i));
    if (k >= 1 && k <= static_cast<std::int32_t>(names.size())) chosen.push_back(names[static_cast<std::size_t>(k - 1)]);
  }
  return chosen;
}

void for_each_chosen(const std::vector<std::string>& names, int prompt, int title, int each,
                     const std::function<void(const std::string&)>& act) {
  // The whole choice is made before the first act runs, so act may change the table the names came
  // from without shifting the names still to come.
  for (const auto& name : choose(names, msg(prompt), msg(title))) {
    history(msg(each, name));
    act(name);
  }
}

std::vector<std::string> group_ids() {
  std::vector<std::string> groups;
  for (std::int32_t p = 1; p <= gestion_groupes::get_nb_group(); ++p)
    groups.push_back(gestion_groupes::get_group_id_str(gestion_groupes::get_group_by_pos(p)));
  return groups;
}

std::vector<std::string> user_ids() {
  std::vector<std::string> users;
  for (std::int32_t p = 1; p <= gestion_utilisateurs::get_nb_users(); ++p)
    users.push_back(gestion_utilisateurs::get_user_id_str(gestion_utilisateurs::get_user_by_position(p)));
  return users;
}

target read_target_arguments(const std::string& tool) {
  const std::int32_t n = interface_environnement::env_arg_count();
  // The count is one more than the number of arguments, so n > 1 means that argument 1 exists.
  // Without it, first stays empty and ends in the panic branch.
  const std::string first = n > 1 ? interface_environnement::env_arg_value(1) : std::string();
  target t;
  if (first == "-all")
    t = target::all;
  else if (first == "-group")
    t = target::group;
  else if (first == "-usr")
    t = target::user;
  else {
    utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error,
                                      tool + " : Bad argument, it should be -all, -group or -usr.");
    throw types_predefinis::panique_a_bord();
  }
  if (n == 3) {
    const std::string second = interface_environnement::env_arg_value(2);
    if (second == "-f" || second == "-s" || second == "-e")
      plain("language argument ignored");
    else
      current_display::put_error("argument " + second + " ignored", false, false);
  }
  return t;
}

} // namespace admin_dialogs
