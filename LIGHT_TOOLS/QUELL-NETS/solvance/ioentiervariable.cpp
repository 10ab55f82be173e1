/*
 * Splits a line of decimal integers into a list, keeping those read before the scan stops.
 */
#include "LIGHT_TOOLS/QUELL-NETS/solvance/ioentiervariable.hpp"

#include "LIGHT_TOOLS/QUELL-NETS/solvance/somme.hpp"

namespace solvance {

void EntierEntreMax(Entier_Liste& L, std::string_view line) {
  L.clear();
  std::size_t pos = 0;
  for (;;) {
    if (pos < line.size() && line[pos] == ' ') ++pos;
    int32_t v = 0;
    if (pos >= line.size() || !LireEntier(line, pos, v)) return;
    L.push_back(v);
    // Resuming at the next blank passes over anything glued to the number.
    pos = line.find(' ', pos);
    if (pos == std::string_view::npos) return;
  }
}

}  // namespace solvance
