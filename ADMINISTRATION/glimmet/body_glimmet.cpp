// glimmet: the platform's usage statistics, grouped by user, tool, day or
// month, for every user or one chosen user, sent to the history window.

#include <iostream>
#include <string>
#include <vector>

#include "ADMINISTRATION/admin_dialogs.hpp"
#include "INSTALL_DESINSTALL/kit_catalog_management.hpp"
#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/sessions/accounting_management.hpp"
#include "PLATE_FORME/sessions/gestion_utilisateurs.hpp"
#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/types_predefinis.hpp"
#include "TOOL_API/vantor_generic_main.hpp"
#include "TOOL_API/vt_api_user_interface.hpp"

namespace {

using utilitaires_traces::categorie_de_traces;
namespace ad = admin_dialogs;
using ad::msg;
using ad::plain;

// none means that no grouping argument has been read yet; run refuses to go on with it.
enum class possible_operations { none, by_usr, by_service, by_day, by_month };

// Leaves run when the user choice is cancelled; body_glimmet names it as the cancel type, so the
// tool then ends normally.
VANTOR_FAILURE(une_annulation_demandee, "BODY_GLIMMET.UNE_ANNULATION_DEMANDEE");


// Being noreturn, it lets run carry on after its checks knowing that the arguments are valid.
[[noreturn]] void refuse(const std::string& why) {
  utilitaires_traces::affiche_trace(categorie_de_traces::internal_error, "BODY_GLIMMET: " + why);
  throw types_predefinis::panique_a_bord();
}

// Reads the arguments, asks for a user if -select_usr was given, writes the report to a temporary
// file, sends it to the history and deletes the file.
void run() {
  possible_operations what_to_do = possible_operations::none;
  bool usr_selection = false;
  std::string the_user_to_select;
  const std::int32_t n = interface_environnement::env_arg_count();
  // The order of arguments is free, and a later grouping replaces an earlier one: -usr -day
  // reports by day. An unknown argument stops the run at once.
  for (std::int32_t i = 1; i < n; ++i) {
    const std::string a = interface_environnement::env_arg_value(i);
    utilitaires_traces::affiche_trace(categorie_de_traces::u_default, " " + std::to_string(i) + " => " + a);
    if (a == "-usr")
      what_to_do = possible_operations::by_usr;
    else if (a == "-serv")
      what_to_do = possible_operations::by_service;
    else if (a == "-day")
      what_to_do = possible_operations::by_day;
    else if (a == "-month")
      what_to_do = possible_operations::by_month;
    else if (a == "-select_usr")
      usr_selection = true;
    else if (a == "-f" || a == "-s" || a == "-e")
      plain("language argument ignored");
    else
      refuse(a + " unknown");
  }
  // No grouping asked: no report can be chosen for the user.
  if (what_to_do == possible_operations::none) refuse("no grouping argument");
  if (usr_selection) {
    plain(msg(354));
    glst_chaine_variables::internal_glst_chv::liste names;
    // Names are added in table order, so the dialog's position k can be used directly as the
    // user's position below.
    for (std::int32_t p = 1; p <= gestion_utilisateurs::get_nb_users(); ++p)
      names = glst_chaine_variables::internal_glst_chv::ajouter_queue(
          gestion_utilisateurs::get_user_id(gestion_utilisateurs::get_user_by_position(p)), names);
    std::int32_t k = current_display::select_item_in_list(msg(356), names, msg(116), msg(117), msg(355), true);
    // Comes before the temporary file is named or written, so a cancel leaves nothing to delete.
    if (k == 0) throw une_annulation_demandee();
    the_user_to_select = gestion_utilisateurs::get_user_id_str(gestion_utilisateurs::get_user_by_position(k));
  }
  plain(msg(353));
  auto result_file = services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::tmp_data,
                                                  "accounting_result", "", "", "", "", 0, false);
  // The lines counted in no figure are named on the error output; the
  // report keeps its form.
  std::vector<std::string> left_out;
  // Exactly one of the four flags is true, because what_to_do holds a single value and none has
  // been refused above.
  accounting_management::produce_ascii_from_accounting(
      result_file, what_to_do == possible_operations::by_usr, what_to_do == possible_operations::by_service,
      what_to_do == possible_operations::by_day, what_to_do == possible_operations::by_month,
      vt_strings::to_vstring(the_user_to_select), vt_strings::to_vstring(""), &left_out);
  for (const std::string& line : left_out) std::cerr << line << '\n';
  plain(msg(357));
  vt_api_user_interface::vt_send_text_file_to_historic(result_file);
  // Must follow the sending, which reads the report from this file.
  interface_os::delete_file(result_file);
}

// The arguments are read with the lock already held. A refusal passes through run_with_lock, which
// releases the lock and throws the exception on; only une_annulation_demandee is absorbed.
void body_glimmet() { ad::run_with_lock<une_annulation_demandee>(run); }

} // namespace

// Hands body_glimmet over as the tool's body and returns the result of vantor_generic_main as the
// exit status.
int main() {
  vantor_generic_main_parameters p;
  p.trace_file_name = "Glimmet";
  p.tool_name = "glimmet";
  p.tool_version = "1.0";
  p.tool_copyright = "Copyright (c) the Corvane developers";
  p.kit_name = std::string(kit_catalog_management::vt_kit_name);
  p.on_line_help = "GLIMMET ... -usr|-serv|-day|-month [-select_usr] [-f|-e|-s|-g]";
  p.body = body_glimmet;
  return vantor_generic_main(p);
}
