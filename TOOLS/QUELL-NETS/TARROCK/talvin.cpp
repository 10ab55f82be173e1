// talvin, the distributed model-checker driver: asks for the number of hosts,
// the threads per host and the formula (each remembered for the next run),
// links the TARROCK kit's host file, library and greatspn program into the
// working directory, runs the kit's launch script and shows its output.
#include <charconv>
#include <climits>
#include <exception>
#include <fstream>
#include <string>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/model_store/private_files.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/vantor_generic_main.hpp"
#include "TOOL_API/vt_api_outside_programs.hpp"
#include "TOOL_API/vt_api_user_interface.hpp"

namespace talvin_body {

namespace {

namespace sf = services_fichiers;
using cat = services_fichiers::categorie_de_fichiers;
using chv = glst_chaine_variables::internal_glst_chv;
using utilitaires_traces::categorie_de_traces;

void trace(const std::string& s) { utilitaires_traces::affiche_trace(categorie_de_traces::u_default, s); }

std::string recup(cat c, const std::string& root) {
  return sf::get_path(sf::recup_nom(c, root, "", "", "", "", 0, false));
}

bool exists(const std::string& path) { return interface_os::existe(sf::create_file_link(path)); }

void write_file(const std::string& path, const std::string& content) { sf::replace_private_file(path, content); }

namespace outside = vt_api_outside_programs;

// Runs one line through the shell in the foreground (executer_programme
// makes the pause that follows every outside command); a failure ends the
// run.
void run_command(const outside::outside_program& program, const std::string& path, const std::string& arguments) {
  outside::check_status(program, interface_os::executer_programme(sf::create_file_link(path), arguments, false));
}

// A count of hosts or threads: optional blanks around an optional sign and
// decimal digits, in 1 .. 2147483647; 0 for anything else.
long parse_count(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return 0;
  const auto last = text.find_last_not_of(' ');
  std::string digits = text.substr(first, last - first + 1);
  if (digits[0] == '+') digits.erase(0, 1);
  long value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size() || value < 1 || value > INT_MAX) return 0;
  return value;
}

std::string failure_name(const std::exception& e) {
  if (const auto* f = dynamic_cast<const vantor_failure*>(&e)) return f->name();
  return e.what();
}

} // namespace

// The first line of the file when it exists, else "1".
std::string get_previous_value(const std::string& file) {
  if (!exists(file)) return "1";
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// The file anew, holding the value's digits and a line feed.
void save_value(long value, const std::string& file) { write_file(file, std::to_string(value) + "\n"); }

namespace {

// Asks for a positive count until one is given; false when cancelled.
bool ask_count(const std::string& question, const std::string& remind, long& value) {
  for (;;) {
    vt_strings::vstring answer;
    if (!current_display::get_a_line(question, answer, get_previous_value(remind), "Fetching Information"))
      return false;
    value = parse_count(vt_strings::to_string(answer));
    if (value > 0) break;
    current_display::put_msg("Please enter a positive number", true, false, false, "");
  }
  save_value(value, remind);
  return true;
}

} // namespace

// Links the kit files, runs the launch script and shows its output.
void execute_command(const std::string& results, long hosts, long threads) {
  // A kit file that is not there would be linked as a dangling link: each
  // is looked for before any is linked.
  const char* const kit_files[] = {"hosts", "libhobbenSRG.so", "greatspn"};
  const auto kit_path = [](const char* name) { return recup(cat::tool_programs, std::string("TARROCK/") + name); };
  for (const char* name : kit_files)
    outside::require_program({std::string("TARROCK's ") + name, {}}, kit_path(name), false);
  for (const char* name : kit_files)
    run_command({"/bin/ln", {}}, "/bin/ln", "-sf " + interface_os::quote_for_shell(kit_path(name)) + " .");
  const std::string script = recup(cat::tool_programs, "TARROCK/launch_tarrock.sh");
  const outside::outside_program launch{"TARROCK's launch script", {"tarrock_stderr"}};
  outside::clear_error_files(launch);
  outside::require_program(launch, script);
  const std::string parameters = "-w 3 -n " + std::to_string(hosts) +
                                 " -f hosts -d /data -v -s \"MODEL.def MODEL.net libhobbenSRG.so\" ./greatspn -f MODEL"
                                 " --threads=" +
                                 std::to_string(threads) + " -c";
  trace(script);
  trace(parameters);
  run_command(launch, interface_os::quote_for_shell(script), parameters + " > " + results + " 2> tarrock_stderr");
  outside::require_result(launch, results);
  vt_api_user_interface::vt_send_text_file_to_historic(sf::create_file_link(results));
}

void body() {
  const std::string results = recup(cat::default_, "Tarrock_Results");
  const std::string nodes = recup(cat::default_, "remind_nodes");
  const std::string threads_file = recup(cat::default_, "remind_threads");
  const std::string formula = recup(cat::default_, "remind_formula");
  utilitaires_traces::enable_trace(categorie_de_traces::u_default);
  try {
    trace("Getting information to distribute model checking");
    long hosts = 0;
    long threads = 0;
    chv::liste answer;
    bool given = ask_count("How many hosts in the cluster?", nodes, hosts) &&
                 ask_count("How many threads per host?", threads_file, threads);
    if (given) {
      chv::liste previous;
      if (exists(formula)) {
        std::ifstream in(formula);
        for (std::string l; std::getline(in, l);)
          previous = chv::ajouter_queue(vt_strings::to_vstring(l), std::move(previous));
      } else {
        previous = chv::ajouter_queue(vt_strings::to_vstring("no_previous query"), std::move(previous));
      }
      given = current_display::get_a_text("ENter the formula to be verified", answer, previous, "Formula");
    }
    if (!given) {
      current_display::put_msg("Operation annulee", false, false, true, "");
      return;
    }
    std::string text;
    for (const auto* n = answer.premier.get(); n; n = n->suivant.get()) text += vt_strings::to_string(n->obj) + "\n";
    write_file(formula, text);
    execute_command(results, hosts, threads);
    vt_api_user_interface::vt_send_vexa_file(sf::create_file_link(results), false);
  } catch (const std::exception& e) {
    trace("Levee de l'exception " + failure_name(e));
    throw;
  }
}

} // namespace talvin_body

int main() {
  vantor_generic_main_parameters p;
  p.trace_file_name = "talvin";
  p.is_standalone_supported = true;
  p.tool_name = "talvin";
  p.tool_version = "0.95b";
  p.tool_copyright = "the TARROCK distributed model checker's authors";
  p.kit_name = "TARROCK";
  p.on_line_help = "no help available";
  p.body = talvin_body::body;
  return vantor_generic_main(p);
}
