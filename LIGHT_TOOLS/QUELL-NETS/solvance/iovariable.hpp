#pragma once
// Lines of length-prefixed names: "<n> <n characters>" entries separated by
// one blank, "0" for the empty name (names may hold blanks).
#include <string_view>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/variable.hpp"

namespace solvance {

// L := the names of line (emptied first). The scan stops at the end of the
// line, at an entry without its length, or at a name cut by the line's end
// (that name is kept as far as it goes).
void VarChiffreEntre(Var_Liste& L, std::string_view line);

}  // namespace solvance
