// oxtamer, the invariant filter of the VOSKARD kit: reads the text result
// of an invariant computation on an unfolded net and prints, framed as a
// VEXA result, the invariants that mention every name given.
//
//   oxtamer RADIX FILE [NAME]...
//
// The first line of FILE is skipped; each invariant opens at a line that
// holds RADIX; the last one ends before the first "FE()" after it. The
// output is a message counting the selected invariants, "DE()", their
// lines and "FE()".
#include <iostream>
#include <string>
#include <vector>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/vexa/glst_vexa_instructions.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/vantor_generic_main.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"
#include "UTILITAIRES/utilitaires_pour_fichiers_texte.hpp"

namespace oxtamer_body {

namespace {

using utilitaires_traces::categorie_de_traces;
namespace txt = utilitaires_pour_fichiers_texte;

void trace(const std::string& s) { utilitaires_traces::affiche_trace(categorie_de_traces::u_default, s); }

const char* image(bool b) { return b ? "TRUE" : "FALSE"; }

bool holds(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

// Raised when the input runs out where a line is needed.
struct read_past_end {};

std::vector<bool> tab_bool;

bool check_tab_bool() {
  bool val_ret = true;
  for (std::size_t i = 0; i < tab_bool.size(); ++i) {
    trace(std::string("            VAL_RET := ") + image(val_ret) + " and " + image(tab_bool[i]));
    val_ret = val_ret && tab_bool[i];
    trace(std::string("            VALRET = ") + image(val_ret));
  }
  trace(std::string("            en sortant, VALRET = ") + image(val_ret));
  return val_ret;
}

void reset() {
  for (std::size_t i = 0; i < tab_bool.size(); ++i) tab_bool[i] = false;
}

void run() {
  const std::int32_t count = interface_environnement::env_arg_count();
  for (std::int32_t i = 1; i < count; ++i)
    trace(" " + std::to_string(i) + " -> \"" + interface_environnement::env_arg_value(i) + "\"");

  const std::string radix = interface_environnement::env_arg_value(1);
  const std::string name = interface_environnement::env_arg_value(2);
  std::vector<std::string> lst_names;
  for (std::int32_t i = 3; i < count; ++i) lst_names.push_back(interface_environnement::env_arg_value(i));
  tab_bool.assign(lst_names.size(), false);
  std::int32_t cpt = 0;
  std::vector<std::string> result;

  // The whole file is held as its lines; "lines" keeps them in file order.
  std::vector<std::string> lines;
  {
    txt::slot_guard file(services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::default_, name, "",
                                                      "", "", "", 0, false),
                         false);
    txt::reset_fichier(file.id());
    while (!txt::fin_de_fichier(file.id())) lines.push_back(txt::recuperer_ligne_str(file.id(), 1, false));
  }
  if (lines.empty()) throw read_past_end{};

  std::size_t next = 1; // the first line is skipped
  std::size_t opening = 0;
  bool found = false;
  while (next < lines.size()) {
    const std::string& line = lines[next++];
    trace("Boucle principale: " + line);
    if (holds(line, radix)) {
      opening = next - 1;
      found = true;
      break;
    }
  }
  if (found) {
    while (next < lines.size()) {
      const std::size_t at = next++;
      const std::string& line = lines[at];
      trace("   Boucle Flot: " + line);
      if (holds(line, radix)) {
        if (check_tab_bool()) {
          ++cpt;
          trace("      ajout de l'invariant");
          for (std::size_t k = opening; k < at; ++k) {
            trace("         ajout:" + lines[k]);
            result.push_back(lines[k]);
          }
        }
        reset();
        opening = at;
      } else {
        for (std::size_t p = 0; p < lst_names.size(); ++p) {
          trace("      place = " + lst_names[p]);
          trace("      avant TAB_BOOL (" + std::to_string(p + 1) + ") = " + image(tab_bool[p]));
          if (holds(line, lst_names[p])) {
            trace("         elle y est!");
            tab_bool[p] = true;
          }
          trace("      apres TAB_BOOL (" + std::to_string(p + 1) + ") = " + image(tab_bool[p]));
        }
      }
    }
  }

  if (check_tab_bool()) {
    ++cpt;
    trace("      ajout de l'invariant");
    // Step back from the line before the last to the last opening line.
    if (lines.size() < 2) throw read_past_end{};
    std::size_t k = lines.size() - 2;
    for (;;) {
      trace("         recul:" + lines[k]);
      if (holds(lines[k], radix)) break;
      if (k == 0) throw read_past_end{};
      --k;
    }
    std::vector<std::string> last{lines[k]};
    std::size_t j = k + 1;
    for (;; ++j) {
      if (j >= lines.size()) throw read_past_end{};
      if (holds(lines[j], "FE()")) break;
      last.push_back(lines[j]);
    }
    for (const std::string& l : last) {
      trace("         ajout:" + l);
      result.push_back(l);
    }
  }

  std::vector<std::string> out;
  out.push_back(glst_vexa_instructions::vexa_instruction_to_string_str(
      vexa_constructor::make_copyright("number of selected " + radix + " " + std::to_string(cpt))));
  out.push_back("DE()");
  out.insert(out.end(), result.begin(), result.end());
  out.push_back("FE()");
  trace(std::string(60, '-'));
  trace("Resultat ransmis");
  for (const std::string& e : out) {
    trace("   " + e);
    std::cout << e << '\n';
  }
  std::cout.flush();
}

} // namespace

void body() {
  try {
    run();
  } catch (...) {
    // A missing file or a read past either end: nothing more is printed,
    // and the run ends as one with a problem rather than as a success.
    trace("Exception!!!");
    throw vt_api_environment_communication::vt_processed_with_problem("Exception!!!");
  }
}

} // namespace oxtamer_body

int main() {
  vantor_generic_main_parameters p;
  p.trace_file_name = "Oxtamer";
  p.is_standalone_supported = true;
  p.tool_name = "oxtamer";
  p.tool_version = "1.0";
  p.tool_copyright = "Corvane analyser drivers team, 2017-2026";
  p.kit_name = "VOSKARD";
  p.on_line_help = "oxtamer";
  p.body = oxtamer_body::body;
  return vantor_generic_main(p);
}
