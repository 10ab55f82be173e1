// tarvish: a message written by the administrator, appended to the pending
// message log of every user, of the members of chosen groups, or chosen users.

#include <ctime>
#include <string>
#include <vector>

#include "ADMINISTRATION/admin_tool_context.hpp"
#include "INSTALL_DESINSTALL/kit_catalog_management.hpp"
#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/display/utilitaires_dialogue.hpp"
#include "PLATE_FORME/os/log_file_management.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/sessions/gestion_groupes.hpp"
#include "PLATE_FORME/sessions/gestion_utilisateurs.hpp"
#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/glst_integer.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/types_predefinis.hpp"
#include "TOOL_API/vantor_generic_main.hpp"

namespace {

using utilitaires_traces::categorie_de_traces;
namespace ctx = admin_tool_context;
using chv = glst_chaine_variables::internal_glst_chv;
using gint = glst_integer::internal_glst_integer;

enum class possible_operations { send_all, send_grp, send_usr };

VANTOR_FAILURE(une_annulation_demandee, "BODY_TARVISH.UNE_ANNULATION_DEMANDEE");

std::string msg(int n) { return framework_err_msg::internal_msg_erreur::get_message(n); }
std::string msg(int n, const std::string& p) { return framework_err_msg::internal_msg_erreur::get_message(n, p); }
void plain(const std::string& text) { current_display::put_msg(text, false, false, false, ""); }
void history(const std::string& text) { current_display::put_msg(text, false, false, true, ""); }

// The chosen names, in the order of the dialog's result.
std::vector<std::string> choose(const std::vector<std::string>& names, const std::string& prompt,
                                const std::string& title) {
  chv::liste l;
  for (const auto& n : names) l = chv::ajouter_queue(vt_strings::to_vstring(n), l);
  gint::liste result;
  current_display::select_items_in_list(prompt, l, msg(116), msg(117), title, result);
  std::vector<std::string> chosen;
  for (std::int32_t i = 1; i <= gint::taille_liste(result); ++i) {
    std::int32_t k = gint::contenu(gint::nieme_element(result, i));
    if (k >= 1 && k <= static_cast<std::int32_t>(names.size())) chosen.push_back(names[static_cast<std::size_t>(k - 1)]);
  }
  return chosen;
}

// The date of the run as " 7/ 3/ 2009": each number with a leading blank.
std::string date_of_run() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return " " + std::to_string(t.tm_mday) + "/ " + std::to_string(t.tm_mon + 1) + "/ " + std::to_string(t.tm_year + 1900);
}

void run() {
  const std::int32_t n = interface_environnement::env_arg_count();
  const std::string first = n > 1 ? interface_environnement::env_arg_value(1) : std::string();
  possible_operations what_to_do;
  if (first == "-all")
    what_to_do = possible_operations::send_all;
  else if (first == "-group")
    what_to_do = possible_operations::send_grp;
  else if (first == "-usr")
    what_to_do = possible_operations::send_usr;
  else {
    utilitaires_traces::affiche_trace(categorie_de_traces::internal_error,
                                      "BODY_TARVISH : Bad argument, it should be -all, -group or -usr.");
    throw types_predefinis::panique_a_bord();
  }
  if (n == 3) {
    const std::string second = interface_environnement::env_arg_value(2);
    if (second == "-f" || second == "-s" || second == "-e")
      plain("language argument ignored");
    else
      current_display::put_error("argument " + second + " ignored", false, false);
  }
  plain(msg(98));
  namespace ud = utilitaires_dialogue;
  ud::dialogue d = ud::creer_dialogue(ud::type_dialogue::SAISIE_TEXTE_MULTI, ud::categorie_fenetre::NORMAL, "no help");
  d = ud::nommer_dialogue(d, msg(100));
  d = ud::affecte_message(d, msg(101));
  d = ud::affecter_entree(d, std::string(50, '='));
  d = ud::affecter_entree(d, msg(102, date_of_run()));
  d = ud::affecter_entree(d, std::string(20, '-'));
  d = ud::affecter_entree(d, msg(103));
  plain(msg(99));
  d = ud::cree_fenetre_dialogue(d);
  d = ud::activer_dialogue(d, false, true);
  if (ud::annulation_demandee(d)) {
    ud::detruire_dialogue(d);
    throw une_annulation_demandee();
  }
  chv::liste the_message;
  for (std::int32_t i = 1; i <= ud::get_nb_choix(d); ++i)
    the_message = chv::ajouter_queue(vt_strings::to_vstring(ud::get_nieme_choix(d, i)), the_message);
  ud::detruire_dialogue(d);
  switch (what_to_do) {
  case possible_operations::send_all:
    history(msg(104));
    log_file_management::send_message_to_all(the_message);
    break;
  case possible_operations::send_grp: {
    plain(msg(107));
    std::vector<std::string> groups;
    for (std::int32_t p = 1; p <= gestion_groupes::get_nb_group(); ++p)
      groups.push_back(gestion_groupes::get_group_id_str(gestion_groupes::get_group_by_pos(p)));
    for (const auto& g : choose(groups, msg(107), msg(108))) {
      history(msg(105, g));
      log_file_management::send_message_to_group(vt_strings::to_vstring(g), the_message);
    }
    break;
  }
  case possible_operations::send_usr: {
    plain(msg(109));
    std::vector<std::string> users;
    for (std::int32_t p = 1; p <= gestion_utilisateurs::get_nb_users(); ++p)
      users.push_back(gestion_utilisateurs::get_user_id_str(gestion_utilisateurs::get_user_by_position(p)));
    for (const auto& u : choose(users, msg(109), msg(110))) {
      history(msg(106, u));
      log_file_management::send_message_to_user(vt_strings::to_vstring(u), the_message);
    }
    break;
  }
  }
}
void body_tarvish() {
  try {
    ctx::init_admin_tool_context(false);
  } catch (const ctx::admin_currently_running&) {
    return;
  }
  try {
    run();
  } catch (const une_annulation_demandee&) {
  } catch (...) {
    ctx::term_admin_tool_context();
    throw;
  }
  ctx::term_admin_tool_context();
}

} // namespace

int main() {
  vantor_generic_main_parameters p;
  p.trace_file_name = "Tarvish";
  p.tool_name = "tarvish";
  p.tool_version = "1.0";
  p.tool_copyright = "Copyright (c) the Corvane developers";
  p.kit_name = std::string(kit_catalog_management::vt_kit_name);
  p.on_line_help = "tarvish ... [-all|-group|-usr] [-f|-e|-s|-g]";
  p.body = body_tarvish;
  return vantor_generic_main(p);
}
