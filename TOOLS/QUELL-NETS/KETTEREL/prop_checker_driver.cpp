/*
 * Drives a command-line checker through a one-line shell script written to disk. The steps of run
 * hand data on through files whose names start with the kit's file_word: the saved query feeds the
 * checker, the result file collects its output, and a separate file takes its error messages. The
 * saved query also outlives the run and is offered as the starting text of the next one. run_main
 * hands a tool's own body to the generic main, and that body is what calls run, as sorbane does
 * once it has settled the options.
 */
#include "TOOLS/QUELL-NETS/KETTEREL/prop_checker_driver.hpp"
#include "PLATE_FORME/model_store/private_files.hpp"

#include <fstream>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/vantor_generic_main.hpp"
#include "TOOL_API/vt_api_outside_programs.hpp"
#include "TOOL_API/vt_api_user_interface.hpp"

namespace prop_checker_driver {

namespace {

namespace sf = services_fichiers;
using cat = services_fichiers::categorie_de_fichiers;
using chv = glst_chaine_variables::internal_glst_chv;

std::string recup(cat c, const std::string& root) {
  return sf::get_path(sf::recup_nom(c, root, "", "", "", "", 0, false));
}

void write_file(const std::string& path, const std::string& content) { sf::replace_private_file(path, content); }

} // namespace

void run(const kit_texts& k, const std::string& options) {
  const std::string last = recup(cat::default_, k.file_word + "_last_query");
  const std::string result = recup(cat::default_, k.file_word + "_prop_result");
  const std::string exec = recup(cat::default_, k.file_word + "_prop_exec");
  current_display::put_msg("Getting a formulae for " + k.display_name, false, false, false, "");
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_default,
                                    "Lancement de " + k.display_name + " pour les cas ou il demande une formule");
  chv::liste previous;
  // The first run has no saved query, so a placeholder line is offered instead.
  if (interface_os::existe(sf::create_file_link(last))) {
    std::ifstream in(last);
    for (std::string l; std::getline(in, l);) previous = chv::ajouter_queue(vt_strings::to_vstring(l), std::move(previous));
  } else {
    previous = chv::ajouter_queue(vt_strings::to_vstring("no_previous query"), std::move(previous));
  }
  chv::liste property;
  // Cancelling returns before any file is written, so the previous query stays available.
  if (!current_display::get_a_text("Please enter a property", property, previous, k.display_name + " information")) {
    current_display::put_msg("Query cancelled", false, false, false, "");
    return;
  }
  // The script appends with >>, so the result file is started afresh here; otherwise old results
  // would pile up in front of the new ones.
  write_file(result, " \n");
  std::string q;
  // getline removed the line ends when the old query was read; one is put back after each line
  // here.
  for (const auto* n = property.premier.get(); n; n = n->suivant.get()) q += vt_strings::to_string(n->obj) + "\n";
  write_file(last, q);
  const std::string checker = recup(cat::tool_programs, k.checker);
  // With options "-c -a" and file_word ketterel, the line is the quoted checker, -c -a,
  // VT_MNGR/.model, the query file, >> the result file, 2> ketterel_stderr. Empty options add no
  // extra space.
  write_file(exec, interface_os::quote_for_shell(checker) + " " + (options.empty() ? "" : options + " ") +
                       "VT_MNGR/.model " + last + " >> " + result + " 2> " + k.file_word + "_stderr\n");
  // The checker is the script's one command: the script's status is its.
  const vt_api_outside_programs::outside_program program{"The " + k.kit_name + " checker",
                                                         {k.file_word + "_stderr"}};
  // Comes before the launch, so that messages left by an earlier run are not taken for this one's.
  vt_api_outside_programs::clear_error_files(program);
  vt_api_outside_programs::require_program(program, checker);
  vt_api_outside_programs::check_status(program,
                                        interface_os::executer_programme(sf::create_file_link("/bin/sh"), exec, false));
  vt_api_outside_programs::require_result(program, result);
  current_display::put_msg(k.closing_message, false, false, false, "");
  vt_api_user_interface::vt_send_text_file_to_historic(sf::create_file_link(result));
}

// body is a plain function pointer and cannot carry captured data, so a tool keeps its kit_texts
// where its body can reach them, as sorbane does with a file-level constant.
int run_main(const kit_texts& k, void (*body)()) {
  vantor_generic_main_parameters p;
  p.trace_file_name = k.trace_file_name;
  p.is_standalone_supported = true;
  p.tool_name = k.tool_name;
  p.tool_version = "1.0";
  p.tool_copyright = "the " + k.kit_name + " checker's authors";
  p.kit_name = k.kit_name;
  p.on_line_help = "no help yet";
  p.body = body;
  return vantor_generic_main(p);
}

} // namespace prop_checker_driver
