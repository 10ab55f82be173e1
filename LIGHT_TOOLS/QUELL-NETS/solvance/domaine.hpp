#pragma once
// Place domains: the p-th list holds the class indices of place p's colour
// components (empty for an uncoloured place).

#include <cstdint>
#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/entiervariable.hpp"

namespace solvance {

using Dom_Liste = std::vector<Entier_Liste>;

Dom_Liste DomCreer();
// Appends the domain v (the list takes it over).
void DomAjoutFin(Dom_Liste& L, Entier_Liste v);
// v := the i-th domain; false, v emptied, when there is none.
bool DomNom(const Dom_Liste& L, int32_t i, Entier_Liste& v);

}  // namespace solvance
