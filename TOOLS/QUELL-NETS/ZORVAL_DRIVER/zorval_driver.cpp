// Asks for a formula (or takes the deadlock formula), stores it in the
// kit's formula file, runs the kit's script on the model and sends the
// result file to the front-end.
#include "TOOLS/QUELL-NETS/ZORVAL_DRIVER/zorval_driver.hpp"
#include "PLATE_FORME/model_store/private_files.hpp"

#include <fstream>
#include <typeinfo>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/vantor_generic_main.hpp"
#include "TOOL_API/vt_api_outside_programs.hpp"
#include "TOOL_API/vt_api_user_interface.hpp"

namespace zorval_driver {

namespace {

namespace sf = services_fichiers;
using cat = services_fichiers::categorie_de_fichiers;
using chv = glst_chaine_variables::internal_glst_chv;

void trace(const std::string& s) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_default, s);
}

std::string recup(cat c, const std::string& root) {
  return sf::get_path(sf::recup_nom(c, root, "", "", "", "", 0, false));
}

// The formula file serves twice: its old content is offered as the previous formula, then the new
// one replaces it before the script starts. The result goes to the front-end only after the status
// and the file itself have been checked.
void run(const kit_texts& k) {
  const std::string formulae = recup(cat::default_, k.formula_file);
  const std::string result = recup(cat::default_, k.result_file);
  utilitaires_traces::enable_trace(utilitaires_traces::categorie_de_traces::u_default);
  chv::liste query;
  // Only the first argument is looked at, and the count is tested first so that it is not read
  // when absent.
  if (interface_environnement::env_arg_count() > 1 && interface_environnement::env_arg_value(1) == "-check_deadlocks") {
    query = chv::ajouter_queue(vt_strings::to_vstring("G ! dead"), std::move(query));
  } else {
    current_display::put_msg("Getting a formulae to be verified", false, false, false, "");
    chv::liste previous;
    if (interface_os::existe(sf::create_file_link(formulae))) {
      std::ifstream in(formulae);
      for (std::string l; std::getline(in, l);)
        previous = chv::ajouter_queue(vt_strings::to_vstring(l), std::move(previous));
    } else {
      // The dialogue gets a line of text here too, so the user can tell that no earlier formula
      // exists.
      previous = chv::ajouter_queue(vt_strings::to_vstring("no_previous query"), std::move(previous));
    }
    // A refused dialogue ends the run normally: the formula file keeps its old content and the
    // checker is not started.
    if (!current_display::get_a_text("Please enter a formulae to be verified", query, previous,
                                     "Formulae to be verified"))
      return;
  }
  {
    std::string text;
    // Each line gets its own newline, the last one included, so the deadlock formula is stored as
    // "G ! dead" plus a newline. The raw pointer only walks the cells; query keeps them alive.
    for (const auto* n = query.premier.get(); n; n = n->suivant.get()) text += vt_strings::to_string(n->obj) + '\n';
    sf::replace_private_file(formulae, text);
  }
  const std::string parameters = "-m VT_MNGR/.model -f" + formulae + " -o" + result;
  const std::string script = recup(cat::tool_programs, k.script);
  trace(script);
  trace(parameters);
  // An old result must not pass for this run's.
  if (interface_os::existe(sf::create_file_link(result))) interface_os::delete_file(sf::create_file_link(result));
  // The error file is the redirection's target (" 2> <file>").
  const std::string error_file = k.stderr_redirection.substr(k.stderr_redirection.find('>') + 2);
  // In " 2> zorval_mc_stderr" the ">" is at index 2, so the name is taken from index 4. A
  // redirection text without exactly one space after the ">" would give a wrong file name.
  const vt_api_outside_programs::outside_program checker{"The " + k.kit_name + " checker script", {error_file}};
  vt_api_outside_programs::clear_error_files(checker);
  vt_api_outside_programs::require_program(checker, script);
  // What a failed checker left is no result for anyone.
  vt_api_outside_programs::unconfirmed_results written({result});
  const int status = interface_os::executer_programme(sf::create_file_link(interface_os::quote_for_shell(script)),
                                                      "-s", parameters, k.stderr_redirection, false);
  vt_api_outside_programs::check_status(checker, status);
  // No result, or an empty one: the kit's own words, then its error output.
  vt_api_outside_programs::require_result(checker, result, k.no_result_message);
  // Confirmed only once both checks have passed; a failure thrown before this point leaves the
  // result unconfirmed.
  written.keep();
  vt_api_user_interface::vt_send_vexa_file(sf::create_file_link(result), false);
}

} // namespace

void body(const kit_texts& k) {
  try {
    run(k);
  } catch (const std::exception& e) {
    trace(std::string("Levee de l'exception ") + e.what());
    // Rethrown after the trace, so that the caller still sees the failure.
    throw;
  }
}

int run_main(const kit_texts& k) {
  // Static storage lets the lambda below reach the texts without capturing anything. There is one
  // copy per process, so a second call overwrites the texts of the first.
  static kit_texts texts;
  texts = k;
  vantor_generic_main_parameters p;
  p.trace_file_name = k.tool_name;
  p.is_standalone_supported = true;
  p.tool_name = k.tool_name;
  p.tool_version = "0.1b";
  p.tool_copyright = "the " + k.kit_name + " checker's authors";
  p.kit_name = k.kit_name;
  p.on_line_help = "no help available";
  p.body = [] { body(texts); };
  return vantor_generic_main(p);
}

} // namespace zorval_driver
