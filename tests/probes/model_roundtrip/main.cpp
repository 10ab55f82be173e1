// model_roundtrip save SRC DST | send SRC: loads the model directory SRC
// into the model store, then saves it into DST (empty: "VT_MNGR/") or sends
// it to the front-end. Stand-alone: traces and messages ("sending to
// CLIENT<TAB>...") go to standard output. The session formalism is the
// first line of SRC/.formalism, else a fixed name. A failure prints
// "exception <UNIT.NAME>" and exits 1; bad usage exits 2.
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "PLATE_FORME/model_store/low_level_model_management.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "tests/unit/model_store/store_setup.hpp"

namespace {

namespace llmm = low_level_model_management;

std::string formalism_name(const std::string& src) {
  std::ifstream in(src + "/.formalism");
  std::string line;
  if (in && std::getline(in, line) && !line.empty()) return line;
  return "PetriNet";
}

} // namespace

int main(int argc, char** argv) {
  const std::string_view cmd = argc > 1 ? argv[1] : "";
  if (!((cmd == "save" && argc == 4) || (cmd == "send" && argc == 3))) {
    std::cerr << "usage: model_roundtrip save SRC DST | send SRC\n";
    return 2;
  }
  const std::string src = argv[2];
  try {
    utilitaires_traces::init_trace("");
    start_store_process(formalism_name(src));

    llmm::model_description m;
    llmm::acquire_model_from_disk(m, services_fichiers::create_file_link(src));
    if (cmd == "save")
      llmm::save_model(m, services_fichiers::create_file_link(argv[3]));
    else
      llmm::send_model_to_parvis(m);
    llmm::dispose_model(m);
    return 0;
  } catch (const vantor_failure& e) {
    std::cout << "exception " << e.name() << std::endl;
    return 1;
  }
}
