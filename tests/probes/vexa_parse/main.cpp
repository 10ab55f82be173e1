// vexa_parse [--lines] FILE: reads VEXA text with get_vexa_program and
// prints each instruction's text form, one a line. Stand-alone: traces and
// the parser's warnings ("sending to CLIENT<TAB>...") go to standard
// output.
//
// Without --lines the file form reads FILE; with it, FILE's lines (line
// feeds removed) are the list of the list form, whose work file goes to
// the temporary-data directory of the vt_basic_info in the working
// directory. A failure prints "exception <UNIT.NAME>" and exits 1; bad
// usage exits 2.
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "PARSERS/vexa_parser.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/display/current_display.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"
#include "tests/unit/support/platform_setup.hpp"

namespace {

namespace gvi = glst_vexa_instructions;
using lines = glst_chaine_variables::internal_glst_chv;

lines::liste read_lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw io_exceptions::name_error("cannot read " + path);
  lines::liste l;
  std::string line;
  while (std::getline(in, line)) l = lines::ajouter_queue(vt_strings::to_vstring(line), l);
  return l;
}

} // namespace

int main(int argc, char** argv) {
  const bool by_lines = argc == 3 && std::string_view(argv[1]) == "--lines";
  if ((argc != 2 && !by_lines) || (argc == 2 && std::string_view(argv[1]).substr(0, 2) == "--")) {
    std::cerr << "usage: vexa_parse [--lines] FILE\n";
    return 2;
  }
  const std::string file = argv[argc - 1];
  try {
    utilitaires_traces::init_trace("");
    platform_setup::start_stand_alone_tool();

    gvi::programme prog;
    if (by_lines) {
      const lines::liste text = read_lines(file);
      services_fichiers::init_services_fichiers(true);
      vexa_parser::get_vexa_program(text, prog);
    } else {
      vexa_parser::get_vexa_program(services_fichiers::create_file_link(file), prog);
    }
    for (const auto* n = prog.premier.get(); n; n = n->suivant.get())
      std::cout << gvi::vexa_instruction_to_string_str(n->obj) << '\n';
    gvi::destroy_vexa_program(prog);
    return 0;
  } catch (const vantor_failure& f) {
    std::cout << "exception " << f.name() << std::endl;
    return 1;
  }
}
