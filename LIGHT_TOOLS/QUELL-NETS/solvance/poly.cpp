/*
 * Adds and multiplies polynomials by inserting terms one at a time with PolyAjout, so that sums
 * stay sorted and equal monomials merge. A product scales a copy of G by each term of F and
 * gathers the copies in a fresh sum. Sums and products of coefficients go through Somme32 and
 * Produit32, so an overflow throws Depassement.
 */
#include "LIGHT_TOOLS/QUELL-NETS/solvance/poly.hpp"

#include <utility>

namespace solvance {

Poly_Type PolyCreer() { return {}; }

void PolyZero(Poly_Type& p) { p.clear(); }

void PolyDetr(Poly_Type& p) { p.clear(); }

void PolyDupl(const Poly_Type& F, Poly_Type& G) { G = F; }

void PolyAjout(Poly_Type& p, Poly_Terme a) {
  SommeAjout(
      p, std::move(a), MoOrdre, [](int32_t& g, int32_t f) { g = Somme32(g, f); },
      [](int32_t v) { return v == 0; });
}

void PolyAdd(const Poly_Type& F, Poly_Type& G) {
  if (&F == &G) {
    Poly_Type copie = F;
    PolyAdd(copie, G);
    return;
  }
  for (const Poly_Terme& a : F) PolyAjout(G, a);
}

bool PolyTestZero(const Poly_Type& p) { return p.empty(); }

int PolyOrdre(const Poly_Type& F, const Poly_Type& G) {
  return SommeOrdre(F, G, MoOrdre, EntierOrdre);
}

void PolyOppose(Poly_Type& p) {
  for (Poly_Terme& t : p) t.coef = Produit32(t.coef, -1);
}

void PolyEntier(Poly_Type& p, int32_t i) { p = Poly_Type{{i, Mo_Type{}}}; }

void PolyMonome(Poly_Type& p, int32_t i) {
  Mo_Type m;
  MoVariable(m, i);
  p = Poly_Type{{1, m}};
}

void PolyMultEntier(int32_t a, Poly_Type& p) {
  if (a == 0) {
    p.clear();
    return;
  }
  for (Poly_Terme& t : p) t.coef = Produit32(t.coef, a);
  Arrangement(p);
}

void PolyMult(const Poly_Type& F, Poly_Type& G) {
  if (PolyTestZero(F) || PolyTestZero(G)) {
    G.clear();
    return;
  }
  Poly_Type H;
  for (const Poly_Terme& cm : F) {
    Poly_Type T = G;
    PolyMultEntier(cm.coef, T);
    // Multiplying the keys can break T's order: with N before M, the terms N, M times N become
    // N^2, N*M, yet N*M sorts first. PolyAdd places each term anew, so H stays sorted.
    for (Poly_Terme& t : T) MoMult(cm.elt, t.elt);
    PolyAdd(T, H);
  }
  G = std::move(H);
  Arrangement(G);
}

bool PolyTestUn(const Poly_Type& p) {
  return p.size() == 1 && MoTestUn(p[0].elt) && p[0].coef == 1;
}

int PolySigne(const Poly_Type& p) {
  if (p.empty()) return 0;
  return p[0].coef > 0 ? 1 : (p[0].coef < 0 ? -1 : 0);
}

void Arrangement(Poly_Type& p) {
  Poly_Type H;
  for (Poly_Terme& t : p) PolyAjout(H, std::move(t));
  // PolyAjout drops a zero only when two terms merge; one that entered at a new key is dropped
  // here.
  std::erase_if(H, [](const Poly_Terme& t) { return t.coef == 0; });
  p = std::move(H);
}

}  // namespace solvance
