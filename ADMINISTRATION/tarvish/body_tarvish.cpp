// tarvish: a message written by the administrator, appended to the pending
// message log of every user, of the members of chosen groups, or chosen users.

#include <ctime>
#include <string>
#include <vector>

#include "ADMINISTRATION/admin_dialogs.hpp"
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
namespace ad = admin_dialogs;
using ad::history;
using ad::msg;
using ad::plain;
using chv = glst_chaine_variables::internal_glst_chv;
using gint = glst_integer::internal_glst_integer;

VANTOR_FAILURE(une_annulation_demandee, "BODY_TARVISH.UNE_ANNULATION_DEMANDEE");

std::string date_of_run() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return " " + std::to_string(t.tm_mday) + "/ " + std::to_string(t.tm_mon + 1) + "/ " + std::to_string(t.tm_year + 1900);
}

void run() {
  const ad::target what_to_do = ad::read_target_arguments("BODY_TARVISH");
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
  case ad::target::all:
    history(msg(104));
    log_file_management::send_message_to_all(the_message);
    break;
  case ad::target::group:
    plain(msg(107));
    ad::for_each_chosen(ad::group_ids(), 107, 108, 105, [&](const std::string& g) {
      log_file_management::send_message_to_group(vt_strings::to_vstring(g), the_message);
    });
    break;
  case ad::target::user:
    plain(msg(109));
    ad::for_each_chosen(ad::user_ids(), 109, 110, 106, [&](const std::string& u) {
      log_file_management::send_message_to_user(vt_strings::to_vstring(u), the_message);
    });
    break;
  }
}

void body_tarvish() { ad::run_with_lock<une_annulation_demandee>(run); }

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
