// lettrin, the PNML converter driver: asks for the path of a PNML file,
// has the converter archive of the PNML_CONVERTER kit turn it into
// "Converted_Model.vexa" and sends that model to the front-end.
#include <exception>
#include <string>
#include <unistd.h>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/model_store/file_link.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/vantor_generic_main.hpp"
#include "TOOL_API/vt_api_outside_programs.hpp"
#include "TOOL_API/vt_api_user_interface.hpp"

namespace lettrin_body {

namespace {

using utilitaires_traces::categorie_de_traces;

const char* const converted_model = "Converted_Model.vexa";
const char* const stderr_file = "trundle_stderr";

services_fichiers::file_link working_file(const std::string& name) {
  return services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::default_, name, "", "", "", "", 0,
                                      false);
}

bool exists(const services_fichiers::file_link& f) { return ::access(services_fichiers::get_path(f).c_str(), F_OK) == 0; }

std::string failure_name(const std::exception& e) {
  if (const auto* f = dynamic_cast<const vantor_failure*>(&e)) return f->name();
  return "UNKNOWN";
}

} // namespace

namespace {
const vt_api_outside_programs::outside_program converter{"The PNML converter", {stderr_file}};
} // namespace

// Runs the converter on the file in the foreground; the path is one quoted
// word whatever it holds. A missing archive, a Java runtime that cannot be
// found or a failing conversion ends the run.
void invoke_pnml_converter(const std::string& pnml_path) {
  const services_fichiers::file_link jar = services_fichiers::recup_nom(
      services_fichiers::categorie_de_fichiers::tool_programs, "PNML_CONVERTER/pelorin_1.0.0.jar", "", "", "", "",
      0, false);
  vt_api_outside_programs::clear_error_files(converter);
  vt_api_outside_programs::require_program(converter, services_fichiers::get_path(jar), false);
  const int status = interface_os::executer_programme(
      services_fichiers::create_file_link("java"),
      "-jar " + interface_os::quote_for_shell(services_fichiers::get_path(jar)), "-p2c",
      interface_os::quote_for_shell(pnml_path), std::string("-o ") + converted_model + " 2> " + stderr_file, false);
  vt_api_outside_programs::check_status(converter, status);
}

void body() {
  try {
    utilitaires_traces::enable_trace(categorie_de_traces::u_default);
    vt_strings::vstring answer;
    if (!current_display::get_a_line("Please provide the unix path of the PNML file", answer, "", "Select Path")) {
      current_display::put_msg("Operation annulee", false, false, true, "");
      return;
    }
    // An earlier run's model must not pass for this one's.
    const services_fichiers::file_link model = working_file(converted_model);
    if (exists(model)) interface_os::delete_file(model);
    invoke_pnml_converter(vt_strings::to_string(answer));
    vt_api_outside_programs::require_result(converter, converted_model, "The PNML converter produced no model");
    vt_api_user_interface::vt_send_vexa_file(model, true);
  } catch (const std::exception& e) {
    utilitaires_traces::affiche_trace(categorie_de_traces::u_default, "Levee de l'exception " + failure_name(e));
    throw;
  }
}

} // namespace lettrin_body

int main() {
  vantor_generic_main_parameters p;
  p.trace_file_name = "Lettrin_driver";
  p.is_standalone_supported = true;
  p.tool_name = "Lettrin_driver";
  p.tool_version = "1.0b";
  p.tool_copyright = "Corvane analyser drivers team, 2017-2026";
  p.kit_name = "PNML_CONVERTER";
  p.on_line_help = "no help available";
  p.body = lettrin_body::body;
  return vantor_generic_main(p);
}
