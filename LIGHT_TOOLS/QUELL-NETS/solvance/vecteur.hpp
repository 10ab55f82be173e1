#pragma once
// Sparse vectors of colour functions: sorted sparse sums of entries {coef:
// function, elt: column} in increasing column order. Columns are transitions
// in Pre and Post, 0 in markings, base places in operations and flows.

#include <cstdint>
#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/fonction.hpp"

namespace solvance {

using Vect_Terme = CoType<Fonct_Type, int32_t>;
using Vect_Type = std::vector<Vect_Terme>;

Vect_Type VectCreer();
void VectZero(Vect_Type& V);
void VectDetr(Vect_Type& V);
void VectDupl(const Vect_Type& F, Vect_Type& G);
// G := G + F entry by entry; entries that cancel are dropped.
void VectAdd(const Vect_Type& F, Vect_Type& G);
bool VectTestZero(const Vect_Type& V);
int VectOrdre(const Vect_Type& F, const Vect_Type& G);
void VectAjout(Vect_Type& V, Vect_Terme a);

void VectOppose(Vect_Type& V);
// 0 for an empty vector, otherwise the sign of its first entry.
int VectSigne(const Vect_Type& V);
// True when V has an entry at column t; F := a copy of it.
bool VectTestSupport(const Vect_Type& V, int32_t t, Fonct_Type& F);
void VectSupprimeTransition(Vect_Type& V, int32_t t);
// S := V's columns in order (S emptied first).
void VectSupport(const Vect_Type& V, Entier_Liste& S);
// V := the single entry F at column t.
void VectFonct(Vect_Type& V, Fonct_Type F, int32_t t);
// V := the identity function of the domain at column p.
void VectIdentite(Vect_Type& V, int32_t p, const Entier_Liste& Domaine,
                  const Classe_Liste& SpecifClasse);
// V := a o V entry by entry; entries that become zero are removed; V := 0
// when a is zero.
void VectMultGaucheFonct(const Fonct_Type& a, Vect_Type& V);

}  // namespace solvance
