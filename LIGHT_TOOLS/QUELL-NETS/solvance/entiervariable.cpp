/*
 * Integer lists are plain vectors searched linearly from the front. Positions from 1 are shifted
 * only at element access, and EntierAjout and EntierInclus both rest on EntierIndice.
 */
#include "LIGHT_TOOLS/QUELL-NETS/solvance/entiervariable.hpp"

namespace solvance {

Entier_Liste EntierCreer() { return {}; }

void EntierDetruit(Entier_Liste& L) { L.clear(); }

void EntierDetr(Entier_Liste& L) { L.clear(); }

void EntierInit(Entier_Liste& L, int32_t n) {
  L.clear();
  for (int32_t i = 1; i <= n; ++i) L.push_back(i);
}

int32_t EntierAjoutFin(Entier_Liste& L, int32_t v) {
  L.push_back(v);
  return EntierTaille(L);
}

int32_t EntierAjout(Entier_Liste& L, int32_t v) {
  // A positive i means found: with L = {7, 9}, adding 9 returns 2, while adding 4 appends it and
  // returns 3.
  int32_t i = EntierIndice(L, v);
  return i > 0 ? i : EntierAjoutFin(L, v);
}

int32_t EntierIndice(const Entier_Liste& L, int32_t v) {
  for (std::size_t i = 0; i < L.size(); ++i)
    if (L[i] == v) return static_cast<int32_t>(i + 1);
  return -1;
}

void EntierNom(const Entier_Liste& L, int32_t i, int32_t& v) {
  v = (i < 1 || i > EntierTaille(L)) ? 0 : L[static_cast<std::size_t>(i - 1)];
}

void EntierSupprime(Entier_Liste& L, int32_t i) {
  if (i < 1 || i > EntierTaille(L)) return;
  // Later values move down one position, so positions past i that a caller still holds no longer
  // match.
  L.erase(L.begin() + (i - 1));
}

int32_t EntierTaille(const Entier_Liste& L) { return static_cast<int32_t>(L.size()); }

bool EntierInclus(const Entier_Liste& L1, const Entier_Liste& L2) {
  for (int32_t v : L1)
    if (EntierIndice(L2, v) < 0) return false;
  return true;
}

}  // namespace solvance
