// The answers typed on the console to a stand-alone dialog: byte 0 picks
// the dialog's kind (a one- or two-button message, one or several
// selections among three items, a one-line or a multi-line text), the rest
// of the input is standard input. An answer is read whole, one past the
// dialog's buffer asked again; the end of input is the console's failure,
// the clean end.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "PLATE_FORME/display/utilitaires_dialogue.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "tests/fuzz/fuzz_platform.hpp"

namespace {

// Swallows what the dialog prints.
struct null_buffer : std::streambuf {
  int overflow(int c) override { return c; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::start_platform();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  namespace ud = utilitaires_dialogue;
  using T = ud::type_dialogue;
  static const T kinds[] = {T::MESSAGE_BLOQUANT_1_BOUTONS, T::MESSAGE_BLOQUANT_2_BOUTONS, T::UNE_SELECTION_PARMI_N,
                            T::M_SELECTIONS_PARMI_N,       T::SAISIE_TEXTE_MONO,          T::SAISIE_TEXTE_MULTI};
  const T kind = kinds[data[0] % 6];
  std::istringstream input(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  null_buffer sink;
  std::streambuf* const old_in = std::cin.rdbuf(input.rdbuf());
  std::streambuf* const old_out = std::cout.rdbuf(&sink);
  std::cin.clear();
  try {
    ud::dialogue d = ud::creer_dialogue(kind, ud::categorie_fenetre::NORMAL, "");
    d = ud::affecte_message(ud::nommer_dialogue(d, "Question"), "Answer it");
    if (kind == T::SAISIE_TEXTE_MONO) {
      d = ud::affecter_entree(d, "default");
    } else if (kind != T::MESSAGE_BLOQUANT_1_BOUTONS && kind != T::MESSAGE_BLOQUANT_2_BOUTONS) {
      for (const char* e : {"a", "b", "c"}) d = ud::affecter_entree(d, e);
    }
    d = ud::activer_dialogue(d, false, false);
    for (std::int32_t i = 1; i <= ud::get_nb_choix(d); ++i)
      if (ud::get_nieme_choix(d, i).size() > 256) std::abort();
    ud::detruire_dialogue(d);
  } catch (const vantor_failure&) {
  }
  std::cin.rdbuf(old_in);
  std::cout.rdbuf(old_out);
  return 0;
}
