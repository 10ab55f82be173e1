#pragma once
// Matrices of the matrix file (the Pre and Post blocks, the marking line)
// and the results sent from matrices: traces and flows.
#include <cstdio>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/zezuruz.hpp"

namespace solvance {

// Reads a Pre or Post block: for each place p = 1..NbPlace one line, its
// domain item then its function items (row p, one column a transition). The
// Pre block (OuiEntreDomainePlace) appends each domain to DomainePlace; the
// Post block reads its domains into a scratch list. Empty rows are not
// stored. False when a domain or an item is refused or missing.
bool MatEntre(Dom_Liste& DomainePlace, Mat_Type& M, std::FILE* file,
              const Var_Liste& NomParametre, const Classe_Liste& SpecifClasse,
              const Var_Liste& NomVariable, int32_t NbPlace, bool OuiEntreDomainePlace);

// Reads the marking line: one item per place, in place order, against the
// place's domain; a non-zero marking is row p's only entry, at column 0.
// False when a place has no item or an item is refused.
bool MatMarquageEntre(const Dom_Liste& DomainePlace, Mat_Type& M, std::FILE* file,
                      const Var_Liste& NomParametre, const Classe_Liste& SpecifClasse,
                      const Var_Liste& NomVariable, int32_t NbPlace);

// Sends the trace title; the matrix itself is not sent.
void AfficheZezuruz(const Mat_Type& M, const char* title);

// Sends every flow k of MatFlot as a "P-Flow" result set: the equation
// "[k]: <flow> = <value>" ("0" for an empty value), then each place of
// MatFlot - MatFlotValeur's row k highlighted with its "weight" set to its
// function. NomVariable names the flows' variables.
void MatSortFlot(const Mat_Type& MatFlot, const Mat_Type& MatFlotValeur,
                 const Var_Liste& NomParametre, const Classe_Liste& SpecifClasse,
                 const Var_Liste& NomVariable, const Var_Liste& NomClasse,
                 const Var_Liste& NomPlace, const Entier_Liste& ParvisPlace);

}  // namespace solvance
