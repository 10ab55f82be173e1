/*
 * Converts colour functions between item text and lists of terms. FonctEntre cuts the text at the
 * angle brackets and "&&", passing coefficients to PolyEntre and tuples to FonctElementEntre.
 * FonctSort goes the other way through PolySort and FonctElementSort, but joins terms by sign
 * instead of "&&".
 */
#include "LIGHT_TOOLS/QUELL-NETS/solvance/iofonction.hpp"

#include <utility>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/iopoly.hpp"

namespace solvance {

bool FonctEntre(Fonct_Type& F, std::string_view text, const Var_Liste& NomParametre,
                const Classe_Liste& SpecifClasse, const Var_Liste& NomVariable,
                const Entier_Liste& Domaine) {
  constexpr auto npos = std::string_view::npos;
  FonctZero(F);
  if (text.substr(0, 2) == "<>") return true;

  // An empty domain marks an uncoloured place: the value lies between the brackets and the text
  // before '<' is not read.
  if (Domaine.empty()) {
    std::size_t ouvrant = text.find('<');
    std::size_t fermant = ouvrant == npos ? npos : text.find('>', ouvrant);
    if (fermant == npos) return false;
    Poly_Type p;
    if (!PolyEntre(p, text.substr(ouvrant + 1, fermant - ouvrant - 1), NomParametre))
      return false;
    FonctAjout(F, {std::move(p), FonctElement_Type{}});
    return true;
  }

  std::size_t pos = 0;
  for (;;) {
    if (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos >= text.size()) return true;
    std::size_t ouvrant = text.find('<', pos);
    std::size_t suite = pos;
    if (ouvrant != npos) {
      std::size_t fermant = text.find('>', ouvrant);
      if (fermant == npos) return false;
      Poly_Type coef;
      FonctElement_Type tuple;
      if (!PolyEntre(coef, text.substr(pos, ouvrant - pos), NomParametre)) return false;
      if (!FonctElementEntre(tuple, text.substr(ouvrant, fermant - ouvrant + 1), SpecifClasse,
                             NomVariable, Domaine))
        return false;
      FonctAjout(F, {std::move(coef), std::move(tuple)});
      suite = fermant + 1;
    }
    std::size_t et = text.find('&', suite);
    if (et == npos || et + 1 >= text.size() || text[et + 1] != '&') return false;
    // In "1<x y>&&2<x++1 ALL.C>&&" the first pass finds '<' at 1, '>' at 5 and "&&" at 6, so the
    // next term starts at 8.
    pos = et + 2;
    if (pos >= text.size()) return true;
  }
}

void FonctSort(const Fonct_Type& F, std::string& text, const Var_Liste& NomParametre,
               const Classe_Liste& SpecifClasse, const Var_Liste& NomVariable,
               const Var_Liste& NomClasse) {
  text.clear();
  for (std::size_t i = 0; i < F.size(); ++i) {
    std::string c;
    PolySort(F[i].coef, c, NomParametre);
    if (F[i].elt.empty()) {
      text += c;
      continue;
    }
    // Searching from index 1 ignores a leading minus: "-2*N" stays bare, while "N+1" becomes
    // "(N+1)" so that the tuple applies to the whole sum.
    if (c.find_first_of("+-", 1) != std::string::npos) {
      if (i > 0) text += '+';
      text += "(" + c + ")";
    } else {
      if (i > 0 && (c.empty() || c[0] != '-')) text += '+';
      if (c == "-1") text += '-';
      else if (c != "1") text += c;
    }
    std::string tuple;
    FonctElementSort(F[i].elt, tuple, SpecifClasse, NomVariable, NomClasse);
    text += tuple;
  }
}

}  // namespace solvance
