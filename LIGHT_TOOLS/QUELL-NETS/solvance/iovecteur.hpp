#pragma once
// Vectors of the matrix file (one place's line of function items) and the
// text form of vectors.
#include <cstdio>
#include <string>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/vecteur.hpp"

namespace solvance {

// V := the function items of the rest of the current line: the k-th item
// (from 1) at column k unless it reads as zero. False when an item is
// refused.
bool VectEntre(Vect_Type& V, std::FILE* file, const Var_Liste& NomParametre,
               const Classe_Liste& SpecifClasse, const Var_Liste& NomVariable,
               const Entier_Liste& domain);

// V := the next item of the line, a marking, at column 0 unless zero. False
// when the line has no further item or the item is refused.
bool VectMarquageEntre(Vect_Type& V, std::FILE* file, const Var_Liste& NomParametre,
                       const Classe_Liste& SpecifClasse, const Var_Liste& NomVariable,
                       const Entier_Liste& domain);

// text := V's entries in column order, each "(" + function + ")" followed by
// the column's name (NomColonne; column 0 has none), "+" between them.
void VectSort(const Vect_Type& V, std::string& text, const Var_Liste& NomParametre,
              const Classe_Liste& SpecifClasse, const Var_Liste& NomVariable,
              const Var_Liste& NomClasse, const Var_Liste& NomColonne);

}  // namespace solvance
