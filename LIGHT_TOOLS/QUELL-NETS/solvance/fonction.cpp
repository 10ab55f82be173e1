/*
 * Keeps colour functions as ordered sums in which equal tuples share one term. FonctAdd inserts
 * term by term through FonctAjout, and FonctMult sums its partial products with FonctAdd.
 * FonctMultpoly and FonctMult finish with Arrangement, which reinserts the terms into a fresh sum.
 */
#include "LIGHT_TOOLS/QUELL-NETS/solvance/fonction.hpp"

#include <utility>

namespace solvance {

Fonct_Type FonctCreer() { return {}; }

void FonctZero(Fonct_Type& F) { F.clear(); }

void FonctDetr(Fonct_Type& F) { F.clear(); }

void FonctDupl(const Fonct_Type& F, Fonct_Type& G) { G = F; }

void FonctAjout(Fonct_Type& F, Fonct_Terme a) {
  // PolyAdd adds into its second argument, hence the lambda that swaps the operands.
  SommeAjout(
      F, std::move(a), FonctElementOrdre, [](Poly_Type& g, const Poly_Type& f) { PolyAdd(f, g); },
      PolyTestZero);
}

void FonctAdd(const Fonct_Type& F, Fonct_Type& G) {
  // Adding F to itself would insert into the vector being iterated, so a copy is walked instead;
  // the recursion goes one level deep.
  if (&F == &G) {
    Fonct_Type copie = F;
    FonctAdd(copie, G);
    return;
  }
  for (const Fonct_Terme& a : F) FonctAjout(G, a);
}

bool FonctTestZero(const Fonct_Type& F) { return F.empty(); }

int FonctOrdre(const Fonct_Type& F, const Fonct_Type& G) {
  return SommeOrdre(F, G, FonctElementOrdre, PolyOrdre);
}

void Arrangement(Fonct_Type& F) {
  Fonct_Type H;
  // Reinsertion restores the order and merges equal tuples: 2.f and 3.f become 5.f.
  for (Fonct_Terme& t : F) FonctAjout(H, std::move(t));
  std::erase_if(H, [](const Fonct_Terme& t) { return PolyTestZero(t.coef); });
  F = std::move(H);
}

void FonctOppose(Fonct_Type& F) {
  for (Fonct_Terme& t : F) PolyOppose(t.coef);
}

int FonctSigne(const Fonct_Type& F) { return F.empty() ? 0 : PolySigne(F[0].coef); }

void FonctFonctElement(Fonct_Type& F, FonctElement_Type Fe) {
  Poly_Type un;
  PolyEntier(un, 1);
  F.clear();
  F.push_back({std::move(un), std::move(Fe)});
}

void FonctIdentite(Fonct_Type& F, const Entier_Liste& Domaine, const Classe_Liste& SpecifClasse) {
  FonctElement_Type id;
  FonctElementIdentite(id, Domaine, SpecifClasse);
  FonctFonctElement(F, std::move(id));
}

bool FonctTestIdentite(const Fonct_Type& F, Fonct_Type& FI, int32_t NbVariable) {
  if (F.size() != 1 || !PolyTestUn(F[0].coef)) return false;
  // FonctElementTestIdentite can leave a half-built tuple on failure, so it fills a local and FI
  // is written only on success.
  FonctElement_Type inverse;
  if (!FonctElementTestIdentite(F[0].elt, inverse, NbVariable)) return false;
  FonctFonctElement(FI, std::move(inverse));
  return true;
}

void FonctDomaine(const Fonct_Type& F, Entier_Liste& D) {
  D.clear();
  FonctDomainePlus(F, D);
}

void FonctDomainePlus(const Fonct_Type& F, Entier_Liste& D) {
  for (const Fonct_Terme& t : F) FonctElementDomaine(t.elt, D);
}

void FonctMultpoly(const Poly_Type& a, Fonct_Type& F) {
  if (PolyTestZero(a)) {
    F.clear();
    return;
  }
  for (Fonct_Terme& t : F) PolyMult(a, t.coef);
  std::erase_if(F, [](const Fonct_Terme& t) { return PolyTestZero(t.coef); });
  Arrangement(F);
}

// G := F o G: for each term c.f of F, T := c.G with every tuple g composed
// as f o g and its coefficient multiplied by the composition's multiplicity;
// the T are summed (terms whose composed tuples are equal merge).
void FonctMult(const Fonct_Type& F, Fonct_Type& G) {
  if (FonctTestZero(F) || FonctTestZero(G)) {
    G.clear();
    return;
  }
  const Fonct_Type Fc = &F == &G ? F : Fonct_Type{};
  const Fonct_Type& gauche = &F == &G ? Fc : F;
  // The result builds up in H because each T starts from the unchanged G.
  Fonct_Type H;
  for (const Fonct_Terme& cf : gauche) {
    Fonct_Type T = G;
    FonctMultpoly(cf.coef, T);
    for (Fonct_Terme& dg : T) {
      Poly_Type P;
      // This replaces g by f o g and puts the multiplicity in P. If g sums over a class of 5
      // elements and f ignores that component, P is 5 and a coefficient of 2 becomes 10.
      FonctElementMult(cf.elt, dg.elt, P);
      PolyMult(P, dg.coef);
    }
    std::erase_if(T, [](const Fonct_Terme& t) { return PolyTestZero(t.coef); });
    // Composition can make different tuples equal or disturb their order, so T is added term by
    // term rather than appended.
    FonctAdd(T, H);
  }
  G = std::move(H);
  Arrangement(G);
}

}  // namespace solvance
