#pragma once
// Reader of polynomials: terms "<integer>(<monomial>)" one after the other,
// then possibly a bare integer, the constant term, which ends the text.

#include <string>
#include <string_view>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/poly.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/variable.hpp"

namespace solvance {

// p := the polynomial written in text ("3", "2(N)", "2(N^2*M) 3"; the empty
// text is zero); false when a coefficient has no leading integer, a "(" has
// no ")" or a monomial is refused. A term's coefficient is the integer at
// its start, so "2(N) 3 1(M)" reads as 2N + 3M.
bool PolyEntre(Poly_Type& p, std::string_view text, const Var_Liste& NomParametre);

// text := p's terms in order: the constant as its signed decimal value,
// another term as "-" for -1, nothing for 1, else the coefficient and "*",
// then the monomial; "+" before a positive term that is not the first. The
// zero polynomial is the empty text.
void PolySort(const Poly_Type& p, std::string& text, const Var_Liste& NomParametre);

}  // namespace solvance
