#pragma once
// Sparse matrices of colour functions: sorted sparse sums of rows {coef:
// vector, elt: row index} in increasing row order.
//
// A row is absent, present with entries, or present and empty:
//   MatSupprimeTransition  keeps the rows it empties
//   MatSupprimeCoef        removes the row it empties
//   MatPlace (and what is built on it) treats an empty row as absent
//   MatTestPlace           sees an empty row as present

#include <cstdint>
#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/domaine.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/vecteur.hpp"

namespace solvance {

using Mat_Terme = CoType<Vect_Type, int32_t>;
using Mat_Type = std::vector<Mat_Terme>;

Mat_Type MatCreer();
void MatZero(Mat_Type& M);
void MatDetr(Mat_Type& M);
void MatDupl(const Mat_Type& F, Mat_Type& G);
// G := G + F row by row; a row whose sum is empty is dropped.
void MatAdd(const Mat_Type& F, Mat_Type& G);
bool MatTestZero(const Mat_Type& M);

void MatOppose(Mat_Type& M);
// True when a row p is present, even empty.
bool MatTestPlace(const Mat_Type& M, int32_t p);
// True when row p is present and not empty; V := the row itself (valid until
// the matrix's rows change).
bool MatPlace(Mat_Type& M, int32_t p, Vect_Type*& V);
bool MatPlace(const Mat_Type& M, int32_t p, const Vect_Type*& V);
// True when MatPlace(M, p) holds and the row has an entry at column t;
// F := a copy of it.
bool MatTestCoef(const Mat_Type& M, int32_t p, int32_t t, Fonct_Type& F);
void MatSupprimePlace(Mat_Type& M, int32_t p);
// Removes the entry (p, t), then row p when it has become empty.
void MatSupprimeCoef(Mat_Type& M, int32_t p, int32_t t);
// Removes column t from every row; rows emptied stay.
void MatSupprimeTransition(Mat_Type& M, int32_t t);
// S := the columns of row p (empty for an absent or empty row).
void MatSupportPlace(const Mat_Type& M, Entier_Liste& S, int32_t p);
// S := the rows, in order, that have an entry at column t.
void MatSupportTransition(const Mat_Type& M, Entier_Liste& S, int32_t t);
// Adds to D the variables used by the entries at column t, row after row.
void MatDomaineTransition(const Mat_Type& M, Entier_Liste& D, int32_t t);
// True when exactly one row has an entry at column t; p and F (a copy) then
// name that row and its entry.
bool MatTestUneEntreeTransition(const Mat_Type& M, int32_t& p, int32_t t, Fonct_Type& F);
// Appends, for p = 1..NbPlace, row p holding the identity of p's domain at
// column p.
void MatIdentite(Mat_Type& M, int32_t NbPlace, const Dom_Liste& DomainePlace,
                 const Classe_Liste& SpecifClasse);
// Row p := F o row p, when row p is present and not empty.
void MatMultPlace(Mat_Type& M, int32_t p, const Fonct_Type& F);
// Removes row q of M2, then copies M1's row p there when it is present and
// not empty.
void MatCopiePlace(const Mat_Type& M1, int32_t p, Mat_Type& M2, int32_t q);
// MatCopiePlace, then row p of M1 removed.
void MatDeplacePlace(Mat_Type& M1, int32_t p, Mat_Type& M2, int32_t q);
// When row q is present and not empty and F is not zero: row p := row p +
// F o row q (row p made when absent).
void MatAddPlace(Mat_Type& M, int32_t p, int32_t q, const Fonct_Type& F);
// For each row of M1 whose sign is -1: negates it, and the row of M2 with
// the same index when that one is present and not empty.
void MatNice(Mat_Type& M1, Mat_Type& M2);
// Cancels the self-loops whose input and output functions are equal: for
// every existing p then t in increasing order, removes both entries.
void MatSimpl2Mat(Mat_Type& MatPre, Mat_Type& MatPost, const Entier_Liste& ExistePlace,
                  const Entier_Liste& ExisteTransition, int32_t NbPlace, int32_t NbTransition);
// The first place p of `entree`, not in `sortie`, whose entry M(p, t) uses
// every variable of Domaine and is invertible (FI := 1.its inverse).
bool MatRechercheIdentite(const Mat_Type& M, const Entier_Liste& entree,
                          const Entier_Liste& sortie, const Entier_Liste& Domaine, int32_t t,
                          int32_t& p, Fonct_Type& FI, int32_t NbVariable);

}  // namespace solvance
