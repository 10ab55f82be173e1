/*
 * Reads a list of class descriptions from text and translates constants of those classes between
 * text and integer codes. ClasseListeEntre fills the list from entries of the form
 * "code(content)", and the code then selects the branch in the size and translation functions.
 * Codes 1 and 3 use plain numbers, 2 a single character, 4 a name followed by a number from an
 * interval, and 5 a name from an enumeration. Classes are numbered from 1, while constants of
 * kinds 4 and 5 are numbered from 0.
 */
#include "LIGHT_TOOLS/QUELL-NETS/solvance/classe.hpp"

#include <cstdint>
#include <utility>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/somme.hpp"

namespace solvance {

namespace {

// The pointer leads into the vector and is valid only until the list grows. An index outside 1 to
// the size gives null, which the callers turn into 0 or an empty text.
const Classe_Type* classe_de(const Classe_Liste& L, int32_t i) {
  if (i < 1 || i > static_cast<int32_t>(L.size())) return nullptr;
  return &L[static_cast<std::size_t>(i - 1)];
}

}  // namespace

Classe_Liste ClasseCreer() { return {}; }

int32_t ClasseTaille(const Classe_Liste& L, int32_t i) {
  const Classe_Type* c = classe_de(L, i);
  if (c == nullptr) return 0;
  switch (c->classetype) {
    // The negative sign tells a parameter, whose size is not known here, from a real size; 0 is
    // left for classes without a size and for a bad index.
    case 3: return -c->specif.parametre;
    case 4: return c->specif.intervalle.taille;
    case 5: return c->specif.enumere.taille;
    default: return 0;
  }
}

int32_t ClasseConstanteEntre(const Classe_Liste& L, std::string_view text, int32_t i) {
  const Classe_Type* c = classe_de(L, i);
  if (c == nullptr) return 0;
  switch (c->classetype) {
    case 1:
    case 3: return EntierTexte(text);
    case 2: return text.empty() ? 0 : static_cast<unsigned char>(text[0]);
    case 4: {
      std::size_t saut = c->specif.intervalle.debutnom.size();
      std::string_view reste = saut <= text.size() ? text.substr(saut) : std::string_view{};
      // With prefix "p" and lower bound 3, "p5" gives 5 - 3 = 2. The difference is taken in 64
      // bits because two 32-bit values can differ by more than 32 bits hold; such a result throws.
      const int64_t k = int64_t{EntierTexte(reste)} - c->specif.intervalle.debut;
      if (k < INT32_MIN || k > INT32_MAX) throw Depassement{};
      return static_cast<int32_t>(k);
    }
    case 5: {
      int32_t pos = VarIndice(c->specif.enumere.objets, Var_Type(text));
      // An unlisted name gives -2. Otherwise the position is shifted down by one, and
      // ClasseConstanteSort adds the one back.
      return pos < 0 ? -2 : pos - 1;
    }
    default: return 0;
  }
}

void ClasseConstanteSort(const Classe_Liste& L, std::string& text, int32_t i, int32_t k) {
  text.clear();
  const Classe_Type* c = classe_de(L, i);
  if (c == nullptr) return;
  switch (c->classetype) {
    case 1:
    case 3: text = std::to_string(k); break;
    case 2: text = std::string(1, static_cast<char>(k)); break;
    case 4:
      text = c->specif.intervalle.debutnom +
             std::to_string(int64_t{c->specif.intervalle.debut} + k);
      break;
    case 5: VarNom(c->specif.enumere.objets, k + 1, text); break;
    default: break;
  }
}

namespace {

bool est_chiffre(char c) { return c >= '0' && c <= '9'; }

// "p 3 7" gives prefix "p", lower bound 3 and size 5; "3 7" gives the same interval with an empty
// prefix, since a leading digit means that no name is present.
bool intervalle_entre(std::string_view contenu, IntervalleType& iv) {
  std::size_t pos = 0;
  iv.debutnom.clear();
  if (contenu.empty() || !est_chiffre(contenu[0])) {
    std::size_t blanc = contenu.find(' ');
    if (blanc == std::string_view::npos) return false;
    iv.debutnom = Var_Type(contenu.substr(0, blanc));
    pos = blanc + 1;
  }
  int32_t lo = 0, hi = 0;
  if (!LireEntier(contenu, pos, lo)) return false;
  while (pos < contenu.size() && contenu[pos] == ' ') ++pos;
  if (!LireEntier(contenu, pos, hi)) return false;
  // Computed in 64 bits, as the span of two 32-bit bounds may not fit in 32. Reversed bounds such
  // as 7 and 3 give -3 and are refused.
  int64_t taille = int64_t{hi} - lo + 1;
  if (taille < 1 || taille > INT32_MAX) return false;
  iv.debut = lo;
  iv.taille = static_cast<int32_t>(taille);
  return true;
}

}  // namespace

// Each entry ends at its ")"; text after the last one is ignored, so a line without any succeeds
// and adds nothing. On false, the entries and parameter names already added stay in the caller's
// lists.
bool ClasseListeEntre(Classe_Liste& SpecifClasse, std::string_view line, Var_Liste& NomParametre) {
  std::size_t debut = 0;
  for (;;) {
    std::size_t fin = line.find(')', debut);
    if (fin == std::string_view::npos) return true;
    std::string_view entree = line.substr(debut, fin - debut);
    debut = fin + 1;
    std::size_t ouvrant = entree.find('(');
    if (ouvrant == std::string_view::npos) return false;
    std::size_t pos = 0;
    while (pos < ouvrant && (entree[pos] == ' ' || entree[pos] == '\t')) ++pos;
    int32_t code = 0;
    if (!LireEntier(entree.substr(0, ouvrant), pos, code)) return false;
    std::string_view contenu = entree.substr(ouvrant + 1);
    Classe_Type c;
    c.classetype = code;
    switch (code) {
      case 1:
      case 2: break;
      case 3: {
        std::size_t blanc = contenu.find(' ');
        // Without a blank, find returns npos and substr takes the whole content as the name.
        std::string_view nom = contenu.substr(0, blanc);
        if (nom.empty()) return false;
        c.specif.parametre = VarAjout(NomParametre, Var_Type(nom));
        break;
      }
      case 4:
        if (!intervalle_entre(contenu, c.specif.intervalle)) return false;
        break;
      case 5: {
        std::size_t p = 0;
        while (p < contenu.size()) {
          std::size_t blanc = contenu.find(' ', p);
          std::string_view nom = contenu.substr(p, blanc == std::string_view::npos ? blanc : blanc - p);
          VarAjout(c.specif.enumere.objets, Var_Type(nom));
          if (blanc == std::string_view::npos) break;
          p = blanc + 1;
        }
        // Taken from the list as VarAjout left it, not from the number of words read, so size and
        // list agree.
        c.specif.enumere.taille = static_cast<int32_t>(c.specif.enumere.objets.size());
        break;
      }
      default: return false;
    }
    SpecifClasse.push_back(std::move(c));
  }
}

}  // namespace solvance
