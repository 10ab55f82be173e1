/*
 * Splits a line of length-prefixed names into a list, using the lengths because a blank may belong
 * to a name.
 */
#include "LIGHT_TOOLS/QUELL-NETS/solvance/iovariable.hpp"

#include "LIGHT_TOOLS/QUELL-NETS/solvance/somme.hpp"

namespace solvance {

void VarChiffreEntre(Var_Liste& L, std::string_view line) {
  L.clear();
  std::size_t pos = 0;
  while (pos < line.size()) {
    int32_t n = 0;
    if (!LireEntier(line, pos, n) || n < 0) return;
    if (n == 0) {
      // An empty name still takes an entry, so later names keep their index: "3 a b 0" gives "a b"
      // and "".
      L.emplace_back();
    } else {
      ++pos;  // the blank between the length and the name
      if (pos > line.size()) return;
      L.emplace_back(line.substr(pos, static_cast<std::size_t>(n)));
      pos += static_cast<std::size_t>(n);
    }
    if (pos >= line.size() || line[pos] != ' ') return;
    ++pos;
  }
}

}  // namespace solvance
