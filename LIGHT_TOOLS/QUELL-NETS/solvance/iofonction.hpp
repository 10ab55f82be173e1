#pragma once
// Reader of colour-function items, as the coloured matrix file writes them:
//   "<>"                     the zero function
//   uncoloured place         the polynomial between the first '<' and '>'
//                            times the unit tuple ("1<3>&&" is 3)
//   coloured place           terms "<coefficient><tuple>&&" one after the
//                            other ("1<x y>&&2<x++1 ALL.C>&&")

#include <string>
#include <string_view>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/fonction.hpp"

namespace solvance {

// F := the function written in text for a place of domain Domaine; false
// when a coefficient or a tuple is refused or a term is not followed by "&&".
// Terms of equal tuples merge; a merged zero sum is dropped.
bool FonctEntre(Fonct_Type& F, std::string_view text, const Var_Liste& NomParametre,
                const Classe_Liste& SpecifClasse, const Var_Liste& NomVariable,
                const Entier_Liste& Domaine);

// text := F's terms in order. A term on the unit tuple is its coefficient's
// text alone; otherwise a coefficient holding a sign after its first
// character goes in parentheses, "1" is left out and "-1" written "-",
// followed by the tuple's text; "+" before every term but the first unless
// the term's text begins with "-".
void FonctSort(const Fonct_Type& F, std::string& text, const Var_Liste& NomParametre,
               const Classe_Liste& SpecifClasse, const Var_Liste& NomVariable,
               const Var_Liste& NomClasse);

}  // namespace solvance
