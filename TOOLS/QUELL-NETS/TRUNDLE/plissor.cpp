// plissor, the optimised unfolder driver of the TRUNDLE kit: lists the
// colour classes of the session's net with the class-extraction program,
// lets the user choose the classes to unfold, runs the unfolder with them
// and the optimisation options, and sends the unfolded net to the
// front-end.
//
//   plissor [-guard] [-syphon] [-orphan] [-pnet]
#include <exception>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/model_store/file_link.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/vantor_generic_main.hpp"
#include "TOOL_API/vt_api_data_management.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"
#include "TOOL_API/vt_api_outside_programs.hpp"
#include "TOOL_API/vt_api_user_interface.hpp"

namespace plissor_body {

enum class command { all_color, extract_colors, do_unfolding };

namespace {

using utilitaires_traces::categorie_de_traces;
using chv = glst_chaine_variables::internal_glst_chv;
using gint = glst_integer::internal_glst_integer;

// These relative paths are resolved against the working directory. The same constants name the
// files to the programs, delete old results and check for new ones, so they must stay shared.
const char* const classes_file = ".pnet_classes";
const char* const unfolded_model = "UNFOLD/.model";
const char* const stderr_file = "trundle_stderr";

void trace(const std::string& s) { utilitaires_traces::affiche_trace(categorie_de_traces::u_default, s); }
void message(const std::string& s) { current_display::put_msg(s, false, false, true, ""); }

services_fichiers::file_link working_file(const std::string& name) {
  return services_fichiers::create_file_link(name);
}

// F_OK asks only whether the path can be found, not whether it can be read or written.
bool exists(const std::string& f) { return ::access(f.c_str(), F_OK) == 0; }
void remove_if_there(const std::string& f) {
  if (exists(f)) interface_os::delete_file(working_file(f));
}

// The cast on the dynamic type finds the platform's own failures, which carry a name; other
// standard exceptions are reported as UNKNOWN.
std::string failure_name(const std::exception& e) {
  if (const auto* f = dynamic_cast<const vantor_failure*>(&e)) return f->name();
  return "UNKNOWN";
}

// The optimisation slots, in the order their words are passed.
enum slot { O_GUARDS, O_SYPHON, O_ORPHAN, O_STAT, O_GENPN, slot_count };
// Indexed by slot, so the entries must keep the order of the enumeration.
const char* const slot_literal[slot_count] = {"O_GUARDS", "O_SYPHON", "O_ORPHAN", "O_STAT", "O_GENPN"};

// body() fills these two before it asks for do_unfolding, and execute_command reads them. Each
// word in them ends with a space, so they can be joined directly even when one is empty.
std::string class_part;
std::string option_part;

} // namespace

// Runs one program of the kit in the foreground; its path and every class
// name are single quoted words of the shell line. A program that is
// missing, fails or leaves no result file ends the run.
void execute_command(command c) {
  const std::string program = c == command::do_unfolding ? "wendrakeDDD_reference_Vantor" : "quirren_Vantor";
  const std::string arguments = c == command::do_unfolding
                                    ? class_part + option_part + " VT_MNGR/.model " + unfolded_model
                                    : std::string("VT_MNGR/.model ") + classes_file;
  const services_fichiers::file_link path = services_fichiers::recup_nom(
      services_fichiers::categorie_de_fichiers::tool_programs, "TRUNDLE/" + program, "", "", "", "", 0, false);
  trace("executer" + services_fichiers::get_path(path) + " avec \"" + arguments + "\"");
  const vt_api_outside_programs::outside_program outside{"TRUNDLE's " + program, {stderr_file}};
  // Both programs write their errors to the same file, so text left by an earlier one must go
  // before this one starts.
  vt_api_outside_programs::clear_error_files(outside);
  vt_api_outside_programs::require_program(outside, services_fichiers::get_path(path));
  const int status = interface_os::executer_programme(
      services_fichiers::create_file_link(interface_os::quote_for_shell(services_fichiers::get_path(path))), "-s",
      arguments, std::string(" 2> ") + stderr_file, false);
  // Sent before the status is checked, because a failed status ends the run and the unfolder's
  // error output would then not reach the user.
  if (c == command::do_unfolding) vt_api_user_interface::vt_send_text_file_to_historic(working_file(stderr_file));
  vt_api_outside_programs::check_status(outside, status);
  if (c == command::do_unfolding)
    vt_api_outside_programs::require_result(outside, unfolded_model, "The unfolder produced no model");
  else
    vt_api_outside_programs::require_file(outside, classes_file);
}

void body() {
  try {
    const services_fichiers::file_link unfold_dir = working_file("UNFOLD");
    // The unfolder is told to write its model inside this directory, so it must exist by phase 3;
    // one left by an earlier run is reused.
    if (!interface_os::existe(unfold_dir)) interface_os::mkdir(unfold_dir, vt_api_data_management::access_to_all);
    utilitaires_traces::enable_trace(categorie_de_traces::u_default);

    trace("phase 1");
    message("Extracting colors from the Petri net model");
    // Without this, a list from an earlier run would satisfy the check for a classes file after
    // the extraction.
    remove_if_there(classes_file);
    execute_command(command::extract_colors);

    trace("phase 2");
    message("Selecting colors");
    std::vector<std::string> names;
    chv::liste list;
    {
      std::ifstream in(classes_file);
      std::string line;
      // One class per line, up to the first empty line or the end of the file. names and list are
      // filled together, so that a position chosen in the list leads back to its name.
      while (std::getline(in, line) && !line.empty()) {
        names.push_back(line);
        list = chv::ajouter_queue(vt_strings::to_vstring(line), list);
      }
    }
    std::int32_t count = static_cast<std::int32_t>(names.size());
    gint::liste chosen;
    current_display::select_items_in_list("Please select color classes to unfold :", list, "OK", "CANCEL",
                                          "Color selection", chosen);
    class_part.clear();
    bool bad_position = false;
    for (std::int32_t k = 1; k <= gint::taille_liste(chosen); ++k) {
      const std::int32_t pos = gint::contenu(gint::nieme_element(chosen, k));
      // Positions count from 1 while names is indexed from 0, so the range must be checked before
      // the access. A position outside it stops the loop: choices already taken stay in class_part
      // and the warnings below are skipped.
      if (pos < 1 || pos > static_cast<std::int32_t>(names.size())) {
        bad_position = true;
        break;
      }
      const std::string& name = names[static_cast<std::size_t>(pos - 1)];
      // With classes A, B, C and positions 1 and 3 chosen, class_part holds -cA and -cC and count
      // drops from 3 to 1, so the warnings appear. The prefix is quoted together with the name, so
      // both reach the program as one word.
      class_part += interface_os::quote_for_shell("-c" + name) + " ";
      trace("parametre " + name);
      --count;
    }
    if (!bad_position && count > 0) {
      current_display::put_warning("In this version of the tool, remaining guards will not been computed", true);
      current_display::put_warning("In this version of the tool, declaration part is not conformant with the "
                                   "Quell-Net syntax, please check before reusing the model.",
                                   true);
    }

    // An empty slot means that the option is off. O_STAT is set here and no argument changes it,
    // so the unfolder always gets -osize.
    std::string slots[slot_count];
    slots[O_STAT] = "size";
    struct option_entry {
      const char* word;
      const char* text;
      slot s;
    };
    const option_entry options[] = {
        {"-guard", "Removal of \"false\" guarded transitions activated", O_GUARDS},
        {"-syphon", "Removal of maximal unmarked syphon activated", O_SYPHON},
        {"-orphan", "Removal of orphaned marked places activated", O_ORPHAN},
        {"-pnet", "Generate the P/T net after unfolding", O_GENPN},
    };
    for (std::int32_t i = 1; i < interface_environnement::env_arg_count(); ++i) {
      const std::string a = interface_environnement::env_arg_value(i);
      for (const option_entry& o : options)
        if (a == o.word) {
          message(o.text);
          // Skipping the dash turns -guard into guard. A repeated argument stores the same word
          // again, and one that is not in the table changes nothing.
          slots[o.s] = std::string(o.word + 1);
        }
    }
    option_part.clear();
    // The slot order decides, not the order typed: -pnet -guard gives -oguard -osize -opnet.
    for (int s = 0; s < slot_count; ++s) {
      trace(std::string("Options:") + slot_literal[s] + "=" + slots[s]);
      if (!slots[s].empty()) option_part += "-o" + slots[s] + " ";
    }

    trace("phase 3");
    message("Executing the unfolding");
    // An earlier run's model must not pass for this one's.
    remove_if_there(unfolded_model);
    execute_command(command::do_unfolding);
    message("Uploading the unfolded P/T net");
    vt_api_user_interface::vt_send_vexa_file(working_file(unfolded_model), false);
  } catch (const std::exception& e) {
    trace("Levee de l'exception " + failure_name(e));
    // The failure is only traced here; it must still leave body(), or the run would look like a
    // success to the caller.
    throw;
  }
}

} // namespace plissor_body

int main() {
  vantor_generic_main_parameters p;
  p.trace_file_name = "Plissor";
  p.is_standalone_supported = true;
  p.tool_name = "plissor";
  p.tool_version = "0.95b";
  p.tool_copyright = "Corvane analyser drivers team, 2017-2026";
  p.kit_name = "TRUNDLE";
  p.on_line_help = "no help available";
  p.body = plissor_body::body;
  return vantor_generic_main(p);
}
