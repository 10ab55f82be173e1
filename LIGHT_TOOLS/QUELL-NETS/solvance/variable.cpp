/*
 * Keeps names in the order they were appended and finds them by linear search, so a name's
 * position can serve as its number while nothing is removed.
 */
#include "LIGHT_TOOLS/QUELL-NETS/solvance/variable.hpp"

namespace solvance {

Var_Liste VarCreer() { return {}; }

void VarDetruit(Var_Liste& L) { L.clear(); }

int32_t VarAjoutFin(Var_Liste& L, const Var_Type& v) {
  L.push_back(v);
  return VarTaille(L);
}

int32_t VarAjout(Var_Liste& L, const Var_Type& v) {
  int32_t i = VarIndice(L, v);
  // Positions start at 1, so a positive result means found and -1 leads to the append.
  return i > 0 ? i : VarAjoutFin(L, v);
}

int32_t VarIndice(const Var_Liste& L, const Var_Type& v) {
  for (std::size_t i = 0; i < L.size(); ++i)
    if (L[i] == v) return static_cast<int32_t>(i + 1);
  return -1;
}

void VarNom(const Var_Liste& L, int32_t i, Var_Type& v) {
  if (i < 1 || i > VarTaille(L))
    v.clear();
  else
    v = L[static_cast<std::size_t>(i - 1)];
}

int32_t VarTaille(const Var_Liste& L) { return static_cast<int32_t>(L.size()); }

void VarInitxi(Var_Liste& L, int32_t n) {
  for (int32_t i = 1; i <= n; ++i) L.push_back("x" + std::to_string(i));
}

}  // namespace solvance
