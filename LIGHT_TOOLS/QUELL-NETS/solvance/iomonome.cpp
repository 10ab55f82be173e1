#include "LIGHT_TOOLS/QUELL-NETS/solvance/iomonome.hpp"

namespace solvance {

namespace {

bool facteur(Mo_Type& m, std::string_view nom, int32_t exposant, const Var_Liste& NomParametre) {
  int32_t i = VarIndice(NomParametre, Var_Type(nom));
  if (i < 0) return false;
  MoAjout(m, {exposant, i});
  return true;
}

bool exposant(std::string_view texte, int32_t& e) {
  std::size_t pos = 0;
  return LireEntier(texte, pos, e);
}

}  // namespace

// Each step, after one blank skipped, by the first '^' and '*' from the
// current position:
//   neither        the rest is a name, exponent 1; accept
//   '*' first      name before '*', exponent 1; go on after '*'
//   '^' alone      name before '^', exponent after it; accept
//   '^' then '*'   name before '^', exponent between them; go on after '*'
bool MoEntre(Mo_Type& m, std::string_view text, const Var_Liste& NomParametre) {
  MoUn(m);
  std::size_t pos = 0;
  for (;;) {
    if (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos >= text.size()) return true;
    std::size_t chapeau = text.find('^', pos);
    std::size_t etoile = text.find('*', pos);
    constexpr auto npos = std::string_view::npos;
    if (chapeau == npos && etoile == npos)
      return facteur(m, text.substr(pos), 1, NomParametre);
    if (etoile != npos && (chapeau == npos || chapeau > etoile)) {
      if (!facteur(m, text.substr(pos, etoile - pos), 1, NomParametre)) return false;
      pos = etoile + 1;
      continue;
    }
    int32_t e = 0;
    if (etoile == npos) {
      if (!exposant(text.substr(chapeau + 1), e)) return false;
      return facteur(m, text.substr(pos, chapeau - pos), e, NomParametre);
    }
    if (!exposant(text.substr(chapeau + 1, etoile - chapeau - 1), e)) return false;
    if (!facteur(m, text.substr(pos, chapeau - pos), e, NomParametre)) return false;
    pos = etoile + 1;
  }
}

void MoSort(const Mo_Type& m, std::string& text, const Var_Liste& NomParametre) {
  text.clear();
  for (std::size_t i = 0; i < m.size(); ++i) {
    if (i > 0) text += '*';
    Var_Type nom;
    VarNom(NomParametre, m[i].elt, nom);
    text += nom;
    if (m[i].coef != 1) text += "^" + std::to_string(m[i].coef);
  }
}

}  // namespace solvance
