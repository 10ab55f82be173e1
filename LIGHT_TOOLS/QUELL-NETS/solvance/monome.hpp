#pragma once
// Monomials: products of size parameters, a sorted sparse sum of factors
// {coef: exponent, elt: parameter index} in increasing parameter index. The
// empty monomial is the constant 1 and comes first in the order.

#include <cstdint>
#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/somme.hpp"

namespace solvance {

using Mo_Terme = CoType<int32_t, int32_t>;
using Mo_Type = std::vector<Mo_Terme>;

Mo_Type MoCreer();
// m := the unit monomial.
void MoUn(Mo_Type& m);
void MoDetr(Mo_Type& m);
// G := a copy of F.
void MoDupl(const Mo_Type& F, Mo_Type& G);
// G := G x F (exponents of the same parameter add up).
void MoMult(const Mo_Type& F, Mo_Type& G);
bool MoTestUn(const Mo_Type& m);
// 1 when F comes before G, -1 after, 0 equal: factor by factor, a prefix
// first (1 before N, N before N^2, N*M before N^2).
int MoOrdre(const Mo_Type& F, const Mo_Type& G);
// m := parameter i to the power 1.
void MoVariable(Mo_Type& m, int32_t i);
// Merging insertion of one factor.
void MoAjout(Mo_Type& m, Mo_Terme a);

}  // namespace solvance
