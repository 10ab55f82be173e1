/*
 * Converts polynomials between text and term lists, leaving the monomials to iomonome. The forms
 * differ: PolyEntre reads "2(N)", PolySort writes "2*N".
 */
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
    // Cutting the text at '(' keeps the integer inside this term while lu stays a valid index. In
    // "2(N) 3 1(M)" the second pass starts at 5, reads 3 and jumps to the monomial M.
    if (!LireEntier(text.substr(0, ouvrante), lu, coef)) return false;
    Mo_Type m;
    if (!MoEntre(m, text.substr(ouvrante + 1, fermante - ouvrante - 1), NomParametre))
      return false;
    PolyAjout(p, {coef, std::move(m)});
    pos = fermante + 1;
  }
}

void PolySort(const Poly_Type& p, std::string& text, const Var_Liste& NomParametre) {
  text.clear();
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Poly_Terme& t = p[i];
    // Negative coefficients bring their own sign from the number or the branch below.
    if (t.coef > 0 && i > 0) text += '+';
    // The constant is handled first because its 1 or -1 must be written out.
    if (MoTestUn(t.elt)) {
      text += std::to_string(t.coef);
      continue;
    }
    if (t.coef == -1) text += '-';
    else if (t.coef != 1) text += std::to_string(t.coef) + "*";
    std::string mo;
    MoSort(t.elt, mo, NomParametre);
    text += mo;
  }
}

}  // namespace solvance
