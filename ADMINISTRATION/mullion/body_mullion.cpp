// mullion: erases menu caches of chosen formalisms (or of the administration
// menu) for every user, for the members of chosen groups, or chosen users.

#include <string>
#include <vector>

#include "ADMINISTRATION/admin_dialogs.hpp"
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
namespace ad = admin_dialogs;
using ad::choose;
using ad::history;
using ad::msg;
using ad::plain;
using chv = glst_chaine_variables::internal_glst_chv;
using gint = glst_integer::internal_glst_integer;

VANTOR_FAILURE(une_annulation_demandee, "BODY_MULLION.UNE_ANNULATION_DEMANDEE");

void run() {
  const ad::target what_to_do = ad::read_target_arguments("BODY_MULLION");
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
    case ad::target::all:
      history(msg(325));
      menu_cache::erase_menu_cache_for_all(vkey);
      break;
    case ad::target::group:
      history(msg(326));
      ad::for_each_chosen(ad::group_ids(), 326, 327, 328, [&](const std::string& g) {
        auto members = gestion_groupes::get_user_list(g);
        for (std::int32_t i = 1; i <= chv::taille_liste(members); ++i)
          menu_cache::erase_menu_cache_for_user(chv::contenu(chv::nieme_element(members, i)), vkey);
      });
      break;
    case ad::target::user:
      history(msg(330));
      ad::for_each_chosen(ad::user_ids(), 330, 331, 329, [&](const std::string& u) {
        menu_cache::erase_menu_cache_for_user(vt_strings::to_vstring(u), vkey);
      });
      break;
    }
  }
}

void body_mullion() { ad::run_with_lock<une_annulation_demandee>(run); }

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
