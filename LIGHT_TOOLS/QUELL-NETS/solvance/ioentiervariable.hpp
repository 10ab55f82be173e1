#pragma once
// Lines of decimal integers separated by single blanks.
#include <string_view>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/entiervariable.hpp"

namespace solvance {

// L := the integers of line (emptied first); the scan stops at the end of
// the line or at the first text that is no integer.
void EntierEntreMax(Entier_Liste& L, std::string_view line);

}  // namespace solvance
