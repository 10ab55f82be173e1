/*
 * Reads one place's domain item into a list of class indices, refusing the whole item at the first
 * bad class.
 */
#include "LIGHT_TOOLS/QUELL-NETS/solvance/iodomaine.hpp"

#include <string>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/iofichier.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/somme.hpp"

namespace solvance {

bool DomEntre(Entier_Liste& domain, std::FILE* file, int32_t NbClasse) {
  domain.clear();
  std::string item;
  if (!LireDonnees(item, file)) return false;
  if (EntierTexte(item) == 0) return true;
  // For "2 1 3" the scan starts at the first blank, past the count, and collects 1 and 3.
  std::size_t pos = item.find(' ');
  while (pos != std::string::npos) {
    while (pos < item.size() && item[pos] == ' ') ++pos;
    if (pos >= item.size()) break;
    int32_t c = 0;
    if (!LireEntier(item, pos, c)) return false;
    if (c < 1 || c > NbClasse) return false;
    domain.push_back(c);
  }
  return true;
}

}  // namespace solvance
