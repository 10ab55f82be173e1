// solvance's reader of the coloured matrix file "VT_MNGR/.rdp_matrix": the
// input is the file, read into the net's counts, names, classes, Pre, Post
// and initial matrices. A file the tool cannot take reads as false, the
// clean end.
#include <cstdint>
#include <cstdio>
#include <string>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/ioreseau.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = corvane_fuzz::write_file("rdp_matrix", data, size);
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (f == nullptr) return 0;
  int32_t places = 0, transitions = 0, classes = 0, variables = 0;
  solvance::Mat_Type pre, post, initial;
  solvance::Entier_Liste existing_places, existing_transitions, parvis_places;
  solvance::Var_Liste place_names, transition_names, parameters, class_names, variable_names;
  solvance::Classe_Liste class_specs;
  solvance::Dom_Liste domains;
  (void)solvance::ReseauEntre(places, transitions, classes, variables, pre, post, initial, existing_places,
                              existing_transitions, place_names, transition_names, parameters, class_names,
                              variable_names, class_specs, domains, parvis_places, f);
  std::fclose(f);
  return 0;
}
