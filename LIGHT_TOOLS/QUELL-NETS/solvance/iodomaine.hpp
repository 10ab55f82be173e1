#pragma once
// Domain items of the matrix file: "[<count> <class> <class> ...]", "[0]"
// for an uncoloured place.
#include <cstdio>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/classe.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/entiervariable.hpp"

namespace solvance {

// domain := the class indices of the next item (emptied first). False when
// the line holds no item, or the item names a class outside 1..NbClasse
// (the class operations need an existing class).
bool DomEntre(Entier_Liste& domain, std::FILE* file, int32_t NbClasse);

}  // namespace solvance
