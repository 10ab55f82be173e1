/*
 * Reads signed decimal integers with a strict 32-bit range check, leaving pos and value untouched
 * on failure.
 */
#include "LIGHT_TOOLS/QUELL-NETS/solvance/somme.hpp"

#include <limits>

namespace solvance {

bool LireEntier(std::string_view text, std::size_t& pos, int32_t& value) {
  std::size_t i = pos;
  bool negatif = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negatif = text[i] == '-';
    ++i;
  }
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
  int64_t v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    v = v * 10 + (text[i] - '0');
    // Lets 2147483648 through until the sign is known, since its negative fits; the check after
    // the loop refuses the positive. Stopping here also keeps v from overflowing 64 bits.
    if (v > int64_t{std::numeric_limits<int32_t>::max()} + 1) return false;
  }
  if (negatif) v = -v;
  if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
    return false;
  value = static_cast<int32_t>(v);
  pos = i;
  return true;
}

int32_t EntierTexte(std::string_view text) {
  std::size_t pos = 0;
  int32_t v = 0;
  return LireEntier(text, pos, v) ? v : 0;
}

}  // namespace solvance
