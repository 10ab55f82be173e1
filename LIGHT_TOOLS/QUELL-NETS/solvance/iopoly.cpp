#include "LIGHT_TOOLS/QUELL-NETS/solvance/iopoly.hpp"

#include <utility>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/iomonome.hpp"

namespace solvance {

bool PolyEntre(Poly_Type& p, std::string_view text, const Var_Liste& NomParametre) {
  PolyZero(p);
  std::size_t pos = 0;
  for (;;) {
    if (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos >= text.size()) return true;
    std::size_t ouvrante = text.find('(', pos);
    int32_t coef = 0;
    std::size_t lu = pos;
    if (ouvrante == std::string_view::npos) {
      if (!LireEntier(text, lu, coef)) return false;
      PolyAjout(p, {coef, Mo_Type{}});
      return true;
    }
    std::size_t fermante = text.find(')', ouvrante);
    if (fermante == std::string_view::npos) return false;
    if (!LireEntier(text.substr(0, ouvrante), lu, coef)) return false;
    Mo_Type m;
    if (!MoEntre(m, text.substr(ouvrante + 1, fermante - ouvrante - 1), NomParametre))
      return false;
    PolyAjout(p, {coef, std::move(m)});
    pos = fermante + 1;
  }
}

}  // namespace solvance
