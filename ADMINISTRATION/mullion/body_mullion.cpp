// mullion: erases menu caches of chosen formalisms (or of the administration
// menu) for every user, for the members of chosen groups, or chosen users.

#include <string>
#include <vector>

#include "ADMINISTRATION/admin_tool_context.hpp"
#include "INSTALL_DESINSTALL/kit_catalog_management.hpp"
#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/sessions/gestion_groupes.hpp"
#include "PLATE_FORME/sessions/gestion_utilisateurs.hpp"
#include "PLATE_FORME/sessions/menu_cache.hpp"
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

enum class possible_operations { do_all, do_grp, do_usr };

VANTOR_FAILURE(une_annulation_demandee, "BODY_MULLION.UNE_ANNULATION_DEMANDEE");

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

void run() {
  const std::int32_t n = interface_environnement::env_arg_count();
  const std::string first = n > 1 ? interface_environnement::env_arg_value(1) : std::string();
  possible_operations what_to_do;
  if (first == "-all")
    what_to_do = possible_operations::do_all;
  else if (first == "-group")
    what_to_do = possible_operations::do_grp;
  else if (first == "-usr")
    what_to_do = possible_operations::do_usr;
  else {
    utilitaires_traces::affiche_trace(categorie_de_traces::internal_error,
                                      "BODY_MULLION : Bad argument, it should be -all, -group or -usr.");
    throw types_predefinis::panique_a_bord();
  }
  if (n == 3) {
    const std::string second = interface_environnement::env_arg_value(2);
    if (second == "-f" || second == "-s" || second == "-e")
      plain("language argument ignored");
    else
      current_display::put_error("argument " + second + " ignored", false, false);
  }
  plain(msg(321));
  std::vector<std::string> keys;
  for (std::int32_t p = 1; p <= formalism_management::get_nb_formalism(); ++p)
    keys.push_back(formalism_management::get_formalism_id_str(formalism_management::get_formalism_by_position(p)));
  keys.push_back(msg(58));
  const std::vector<std::string> selected_menu_lst = choose(keys, msg(322), msg(323));
  if (selected_menu_lst.empty()) throw une_annulation_demandee();
  for (const auto& key : selected_menu_lst) {
    const auto vkey = vt_strings::to_vstring(key);
    history(msg(324, key));
    switch (what_to_do) {
    case possible_operations::do_all:
      history(msg(325));
      menu_cache::erase_menu_cache_for_all(vkey);
      break;
    case possible_operations::do_grp: {
      history(msg(326));
      std::vector<std::string> groups;
      for (std::int32_t p = 1; p <= gestion_groupes::get_nb_group(); ++p)
        groups.push_back(gestion_groupes::get_group_id_str(gestion_groupes::get_group_by_pos(p)));
      for (const auto& g : choose(groups, msg(326), msg(327))) {
        history(msg(328, g));
        auto members = gestion_groupes::get_user_list(g);
        for (std::int32_t i = 1; i <= chv::taille_liste(members); ++i)
          menu_cache::erase_menu_cache_for_user(chv::contenu(chv::nieme_element(members, i)), vkey);
      }
      break;
    }
    case possible_operations::do_usr: {
      history(msg(330));
      std::vector<std::string> users;
      for (std::int32_t p = 1; p <= gestion_utilisateurs::get_nb_users(); ++p)
        users.push_back(gestion_utilisateurs::get_user_id_str(gestion_utilisateurs::get_user_by_position(p)));
      for (const auto& u : choose(users, msg(330), msg(331))) {
        history(msg(329, u));
        menu_cache::erase_menu_cache_for_user(vt_strings::to_vstring(u), vkey);
      }
      break;
    }
    }
  }
}

void body_mullion() {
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
  p.trace_file_name = "Mullion";
  p.tool_name = "mullion";
  p.tool_version = "1.0";
  p.tool_copyright = "Copyright (c) the Corvane developers";
  p.kit_name = std::string(kit_catalog_management::vt_kit_name);
  p.on_line_help = "mullion ... [-all|-group|-usr] [-f|-e|-s|-g]";
  p.body = body_mullion;
  return vantor_generic_main(p);
}
