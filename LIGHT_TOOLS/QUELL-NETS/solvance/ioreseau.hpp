#pragma once
// Reader of the coloured net from the matrix file "VT_MNGR/.rdp_matrix".
#include <cstdio>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/zezuruz.hpp"

namespace solvance {

// Reads the whole net, in the file's order: the counts, the places' object
// numbers, the transitions' (not kept), the place, transition, class and
// variable names, the class line, the variables' classes (skipped), the Pre
// block and its arc identifiers (skipped), the Post block and its arc
// identifiers (skipped), one guard line per transition (skipped), and the
// marking line. False when the net cannot be read: counts that are not four
// integers of at least 0, a file ending before the marking line, a refused
// class line, domain, function item or marking, a coefficient past 32 bits.
bool ReseauEntre(int32_t& NbPlace, int32_t& NbTransition, int32_t& NbClasse, int32_t& NbVariable,
                 Mat_Type& MatPre, Mat_Type& MatPost, Mat_Type& MatInitial,
                 Entier_Liste& ExistePlace, Entier_Liste& ExisteTransition, Var_Liste& NomPlace,
                 Var_Liste& NomTransition, Var_Liste& NomParametre, Var_Liste& NomClasse,
                 Var_Liste& NomVariable, Classe_Liste& SpecifClasse, Dom_Liste& DomainePlace,
                 Entier_Liste& ParvisPlace, std::FILE* file);

}  // namespace solvance
