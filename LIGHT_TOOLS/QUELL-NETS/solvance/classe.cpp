#include "LIGHT_TOOLS/QUELL-NETS/solvance/classe.hpp"

#include "LIGHT_TOOLS/QUELL-NETS/solvance/somme.hpp"

namespace solvance {

namespace {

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
      return static_cast<int32_t>(int64_t{EntierTexte(reste)} - c->specif.intervalle.debut);
    }
    case 5: {
      int32_t pos = VarIndice(c->specif.enumere.objets, Var_Type(text));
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

}  // namespace solvance
