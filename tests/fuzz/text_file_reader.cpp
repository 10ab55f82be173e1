// The text-file reader: the input is the file. It is opened in a slot and
// walked forward and backward, by line, by matching line and by word.
#include <cstdint>
#include <string>

#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "UTILITAIRES/utilitaires_pour_fichiers_texte.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace uft = utilitaires_pour_fichiers_texte;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = corvane_fuzz::write_file("text.txt", data, size);
  try {
    uft::slot_guard slot(services_fichiers::create_file_link(path), false);
    const uft::fic_txt_lect id = slot.id();
    // Forward, every line; then the lines whose first word or beginning is
    // that of the first line.
    const std::string first = uft::recuperer_ligne_str(id, 1, true);
    std::size_t count = 1;
    while (!uft::fin_de_fichier(id) && count < 100000) {
      const vt_strings::vstring line = uft::recuperer_ligne(id, 1, false);
      (void)uft::cherche_premier_mot_str(id, line);
      (void)uft::cherche_nieme_mot_str(id, line, 2);
      (void)uft::cherche_dernier_mot_str(id, line);
      ++count;
    }
    (void)uft::recuperer_derniere_ligne_str(id);
    for (std::size_t back = 0; back < count && !uft::debut_de_fichier(id); ++back)
      (void)uft::recup_ligne_avant_str(id, 1, false);
    const std::string key = first.substr(0, first.find(' '));
    if (!key.empty()) {
      (void)uft::recuperer_ligne_str(id, key, 1, true, false);
      (void)uft::recuperer_ligne_str(id, key, 2, true, true);
      (void)uft::recup_ligne_avant_str(id, key, 1, true, false);
    }
    uft::indique_separateur(id, ',');
    uft::reset_fichier(id);
    (void)uft::recuperer_ligne_str(id, 3, true);
    uft::go_fin_fichier(id);
  } catch (const vantor_failure&) {
  }
  return 0;
}
