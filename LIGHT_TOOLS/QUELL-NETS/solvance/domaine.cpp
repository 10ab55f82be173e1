/*
 * Positions count from 1 and shift to the vector's index at access; DomNom copies the list, so
 * callers may change theirs freely.
 */
#include "LIGHT_TOOLS/QUELL-NETS/solvance/domaine.hpp"

#include <utility>

namespace solvance {

Dom_Liste DomCreer() { return {}; }

void DomAjoutFin(Dom_Liste& L, Entier_Liste v) { L.push_back(std::move(v)); }

bool DomNom(const Dom_Liste& L, int32_t i, Entier_Liste& v) {
  if (i < 1 || i > static_cast<int32_t>(L.size())) {
    v.clear();
    return false;
  }
  v = L[static_cast<std::size_t>(i - 1)];
  return true;
}

}  // namespace solvance
