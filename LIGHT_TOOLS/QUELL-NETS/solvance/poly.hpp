#pragma once
// Polynomials with integer coefficients in the size parameters: a sorted
// sparse sum of terms {coef: integer, elt: monomial} in MoOrdre, so the
// constant term, when present, is the first. The empty sum is zero; a term
// of coefficient 0 that entered at a new key (PolyEntier(p, 0)) stays.

#include <cstdint>
#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/monome.hpp"

namespace solvance {

using Poly_Terme = CoType<int32_t, Mo_Type>;
using Poly_Type = std::vector<Poly_Terme>;

Poly_Type PolyCreer();
void PolyZero(Poly_Type& p);
void PolyDetr(Poly_Type& p);
void PolyDupl(const Poly_Type& F, Poly_Type& G);
// G := G + F by merging insertion of copies of F's terms.
void PolyAdd(const Poly_Type& F, Poly_Type& G);
bool PolyTestZero(const Poly_Type& p);
int PolyOrdre(const Poly_Type& F, const Poly_Type& G);
void PolyOppose(Poly_Type& p);
// p := the constant i (one term with the unit monomial, kept for i = 0).
void PolyEntier(Poly_Type& p, int32_t i);
// p := 1 times parameter i.
void PolyMonome(Poly_Type& p, int32_t i);
// p := a.p (zero for a = 0), then Arrangement.
void PolyMultEntier(int32_t a, Poly_Type& p);
// G := F.G.
void PolyMult(const Poly_Type& F, Poly_Type& G);
// True when p is exactly the constant 1.
bool PolyTestUn(const Poly_Type& p);
// 0 for zero, otherwise the sign of the first term's coefficient.
int PolySigne(const Poly_Type& p);
// Rebuilds p by adding it into an empty polynomial: terms sorted again,
// equal monomials merged, zero coefficients dropped.
void Arrangement(Poly_Type& p);
// Merging insertion of one term (the readers add their terms with it).
void PolyAjout(Poly_Type& p, Poly_Terme a);

}  // namespace solvance
