/*
 * Handles rows of colour functions by merging entries column by column through VectAjout, which
 * adds functions at equal columns and removes sums that cancel. Zero means an empty vector, so
 * operations that may produce zero functions have to drop them.
 */
#include "LIGHT_TOOLS/QUELL-NETS/solvance/vecteur.hpp"

#include <utility>

namespace solvance {

Vect_Type VectCreer() { return {}; }

void VectZero(Vect_Type& V) { V.clear(); }

void VectDetr(Vect_Type& V) { V.clear(); }

void VectDupl(const Vect_Type& F, Vect_Type& G) { G = F; }

void VectAjout(Vect_Type& V, Vect_Terme a) {
  SommeAjout(
      V, std::move(a), EntierOrdre, [](Fonct_Type& g, const Fonct_Type& f) { FonctAdd(f, g); },
      FonctTestZero);
}

void VectAdd(const Vect_Type& F, Vect_Type& G) {
  if (&F == &G) {
    // Adding a vector to itself walks a copy, because VectAjout changes G during the loop.
    Vect_Type copie = F;
    VectAdd(copie, G);
    return;
  }
  for (const Vect_Terme& a : F) VectAjout(G, a);
}

bool VectTestZero(const Vect_Type& V) { return V.empty(); }

int VectOrdre(const Vect_Type& F, const Vect_Type& G) {
  return SommeOrdre(F, G, EntierOrdre, FonctOrdre);
}

void VectOppose(Vect_Type& V) {
  for (Vect_Terme& e : V) FonctOppose(e.coef);
}

int VectSigne(const Vect_Type& V) { return V.empty() ? 0 : FonctSigne(V[0].coef); }

bool VectTestSupport(const Vect_Type& V, int32_t t, Fonct_Type& F) {
  for (const Vect_Terme& e : V)
    if (e.elt == t) {
      F = e.coef;
      return true;
    }
  // F keeps its former value when column t has no entry.
  return false;
}

void VectSupprimeTransition(Vect_Type& V, int32_t t) {
  std::erase_if(V, [t](const Vect_Terme& e) { return e.elt == t; });
}

void VectSupport(const Vect_Type& V, Entier_Liste& S) {
  S.clear();
  for (const Vect_Terme& e : V) S.push_back(e.elt);
}

void VectFonct(Vect_Type& V, Fonct_Type F, int32_t t) {
  V.clear();
  // The entry is stored even if F is zero, and VectTestZero then returns false.
  V.push_back({std::move(F), t});
}

void VectIdentite(Vect_Type& V, int32_t p, const Entier_Liste& Domaine,
                  const Classe_Liste& SpecifClasse) {
  Fonct_Type id;
  FonctIdentite(id, Domaine, SpecifClasse);
  VectFonct(V, std::move(id), p);
}

void VectMultGaucheFonct(const Fonct_Type& a, Vect_Type& V) {
  if (FonctTestZero(a)) {
    V.clear();
    return;
  }
  Vect_Type H;
  for (Vect_Terme& e : V) {
    FonctMult(a, e.coef);
    // The test comes before the insertion because VectAjout would keep a zero function entering at
    // a new column.
    if (!FonctTestZero(e.coef)) VectAjout(H, std::move(e));
  }
  V = std::move(H);
}

}  // namespace solvance
