#pragma once
// Colour functions: sorted sparse sums of terms {coef: polynomial, elt:
// tuple} in FonctElementOrdre. The empty sum is the zero function; all the
// tuples of one function have the components of one place domain.

#include <cstdint>
#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/fonctionelementaire.hpp"

namespace solvance {

using Fonct_Terme = CoType<Poly_Type, FonctElement_Type>;
using Fonct_Type = std::vector<Fonct_Terme>;

Fonct_Type FonctCreer();
void FonctZero(Fonct_Type& F);
void FonctDetr(Fonct_Type& F);
void FonctDupl(const Fonct_Type& F, Fonct_Type& G);
// G := G + F (terms whose tuples are equal merge; a zero sum is dropped).
void FonctAdd(const Fonct_Type& F, Fonct_Type& G);
bool FonctTestZero(const Fonct_Type& F);
int FonctOrdre(const Fonct_Type& F, const Fonct_Type& G);
// Rebuilds F by adding it into an empty function (terms without
// coefficient dropped).
void Arrangement(Fonct_Type& F);
// Merging insertion of one term.
void FonctAjout(Fonct_Type& F, Fonct_Terme a);

void FonctOppose(Fonct_Type& F);
// 0 for zero, otherwise the sign of the first term's coefficient.
int FonctSigne(const Fonct_Type& F);
// F := 1.Fe.
void FonctFonctElement(Fonct_Type& F, FonctElement_Type Fe);
// F := 1.(the identity tuple of the domain).
void FonctIdentite(Fonct_Type& F, const Entier_Liste& Domaine, const Classe_Liste& SpecifClasse);
// True when F is one term of coefficient exactly 1 whose tuple is
// invertible; FI := 1.(the inverse tuple). FI is left as it was on false.
bool FonctTestIdentite(const Fonct_Type& F, Fonct_Type& FI, int32_t NbVariable);
// D := the variables used by F's identity components, term after term
// (D emptied first); FonctDomainePlus does not empty D.
void FonctDomaine(const Fonct_Type& F, Entier_Liste& D);
void FonctDomainePlus(const Fonct_Type& F, Entier_Liste& D);
// F := a.F (zero when a is zero; terms that become zero removed).
void FonctMultpoly(const Poly_Type& a, Fonct_Type& F);
// G := F o G, distributing over both sums; F unchanged.
void FonctMult(const Fonct_Type& F, Fonct_Type& G);

}  // namespace solvance
