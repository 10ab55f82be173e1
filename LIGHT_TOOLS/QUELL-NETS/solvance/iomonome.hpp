#pragma once
// Reader of monomials: factors "N", "N^2" separated by "*", names resolved
// against the size parameters.

#include <string>
#include <string_view>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/monome.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/variable.hpp"

namespace solvance {

// m := the monomial written in text (the empty text is the unit); false on
// an unknown parameter name or an exponent without digits. Factors of the
// same parameter merge (exponents add up).
bool MoEntre(Mo_Type& m, std::string_view text, const Var_Liste& NomParametre);

// text := m's factors, each the parameter's name followed by "^" and the
// exponent when it is not 1, with "*" between them.
void MoSort(const Mo_Type& m, std::string& text, const Var_Liste& NomParametre);

}  // namespace solvance
