/*
 * Shrinks the net by one place or transition at a time, or one of each, and records a flow for
 * each place found redundant. A caller runs the test first and hands what it found (q, G, the
 * inverses, the place lists) to the matching reduction, which checks nothing again. Place
 * reductions take the next number in NbFlot and write both sides of the flow under it; the other
 * reductions add no flow. The two fusions combine the rows of all four matrices alike, so a
 * changed place still matches its combination in MatOperation.
 */
#include "LIGHT_TOOLS/QUELL-NETS/solvance/reduction.hpp"

#include <array>
#include <functional>
#include <vector>

namespace solvance {

namespace {

void retirer(Entier_Liste& L, int32_t v) { EntierSupprime(L, EntierIndice(L, v)); }

// The rows of two places agree under G: b's row, G applied, equals a's; both
// absent (or empty) also agree.
bool accord(const Mat_Type& Ma, int32_t a, const Mat_Type& Mb, int32_t b, const Fonct_Type& G) {
  const Vect_Type* va = nullptr;
  const Vect_Type* vb = nullptr;
  bool ya = MatPlace(Ma, a, va);
  bool yb = MatPlace(Mb, b, vb);
  // Past these two returns both rows were found, so both pointers can be dereferenced. The product
  // is done on a copy because VectMultGaucheFonct overwrites its operand.
  if (!yb) return !ya;
  if (!ya) return false;
  Vect_Type image;
  VectDupl(*vb, image);
  VectMultGaucheFonct(G, image);
  return VectOrdre(*va, image) == 0;
}

// The first column of p's row, 0 when it has none.
int32_t premiere_colonne(const Mat_Type& M, int32_t p) {
  Entier_Liste S;
  MatSupportPlace(M, S, p);
  return S.empty() ? 0 : S.front();
}

using Quatre = std::array<std::reference_wrapper<Mat_Type>, 4>;

void mult_quatre(const Quatre& m, int32_t p, const Fonct_Type& F) {
  for (Mat_Type& M : m) MatMultPlace(M, p, F);
}

void add_quatre(const Quatre& m, int32_t q, int32_t p, const Fonct_Type& F) {
  for (Mat_Type& M : m) MatAddPlace(M, q, p, F);
}

void supprime_quatre(const Quatre& m, int32_t p) {
  for (Mat_Type& M : m) MatSupprimePlace(M, p);
}

}  // namespace

bool RedTestPlaceImplicite1(int32_t p, const Mat_Type& MatPre, const Mat_Type& MatPost) {
  const Vect_Type* pre = nullptr;
  const Vect_Type* post = nullptr;
  bool a = MatPlace(MatPre, p, pre);
  bool b = MatPlace(MatPost, p, post);
  if (a && b) return VectOrdre(*pre, *post) == 0;
  return !a && !b;
}

void RedPlaceImplicite1(int32_t p, Mat_Type& MatInitial, Mat_Type& MatPre, Mat_Type& MatPost,
                        Entier_Liste& ExistePlace, Mat_Type& MatOperation, Mat_Type& MatFlot,
                        Mat_Type& MatFlotValeur, int32_t& NbFlot) {
  MatSupprimePlace(MatPre, p);
  MatSupprimePlace(MatPost, p);
  retirer(ExistePlace, p);
  // The same k numbers both sides of the flow: p's combination in MatFlot and its marking in
  // MatFlotValeur.
  const int32_t k = ++NbFlot;
  MatDeplacePlace(MatOperation, p, MatFlot, k);
  MatDeplacePlace(MatInitial, p, MatFlotValeur, k);
}

bool RedTestPlaceSimpl2(int32_t p, int32_t& q, const Mat_Type& M1, const Mat_Type& M2,
                        const Mat_Type& MatInitial, int32_t NbVariable, Fonct_Type& G) {
  // A is a matrix in which p has arcs, so a place with arcs in M2 alone is handled too. When
  // neither has any, t is 0 and the test fails.
  const bool direct = MatTestPlace(M1, p);
  const Mat_Type& A = direct ? M1 : M2;
  const Mat_Type& B = direct ? M2 : M1;
  const int32_t t = premiere_colonne(A, p);
  if (t == 0) return false;
  Entier_Liste S;
  MatSupportTransition(A, S, t);
  if (S.size() <= 1) return false;
  Fonct_Type F;
  MatTestCoef(A, p, t, F);
  for (int32_t c : S) {
    if (c == p) continue;
    Fonct_Type Ac, FI;
    MatTestCoef(A, c, t, Ac);
    if (!FonctTestIdentite(Ac, FI, NbVariable)) continue;
    // A match needs F = G o Ac at column t, hence G = F o FI, with FI the inverse of Ac. If F is
    // twice the identity and Ac the identity, G is twice the identity: p behaves as two copies of
    // c. Column t only suggests G; the accord calls check it on whole rows and on the initial
    // marking.
    Fonct_Type H = FI;
    FonctMult(F, H);
    if (!accord(A, p, A, c, H)) continue;
    if (!accord(B, p, B, c, H)) continue;
    if (!accord(MatInitial, p, MatInitial, c, H)) continue;
    q = c;
    G = std::move(H);
    return true;
  }
  return false;
}

void RedPlaceSimpl2(int32_t p, int32_t q, Mat_Type& MatInitial, Mat_Type& MatPre,
                    Mat_Type& MatPost, Entier_Liste& ExistePlace, Mat_Type& MatOperation,
                    const Fonct_Type& G, Mat_Type& MatFlot, Mat_Type& MatFlotValeur,
                    int32_t& NbFlot) {
  MatSupprimePlace(MatPre, p);
  MatSupprimePlace(MatPost, p);
  MatSupprimePlace(MatInitial, p);
  retirer(ExistePlace, p);
  const int32_t k = ++NbFlot;
  MatDeplacePlace(MatOperation, p, MatFlot, k);
  // q stays in the net, so its combination is copied, not moved, before G is applied to the copy.
  // MatInitial's row p could be dropped because the test showed that it equals G applied to q's.
  MatCopiePlace(MatOperation, q, MatFlotValeur, k);
  MatMultPlace(MatFlotValeur, k, G);
}

bool RedTestPlaceSimpl3(int32_t p, int32_t& q, const Mat_Type& M1, const Mat_Type& M2,
                        int32_t NbVariable, Fonct_Type& G) {
  const bool direct = MatTestPlace(M1, p);
  const Mat_Type& A = direct ? M1 : M2;
  const Mat_Type& B = direct ? M2 : M1;
  const int32_t t = premiere_colonne(A, p);
  if (t == 0) return false;
  Entier_Liste S;
  MatSupportTransition(B, S, t);
  if (S.empty()) return false;
  Fonct_Type F;
  MatTestCoef(A, p, t, F);
  for (int32_t c : S) {
    if (c == p) continue;
    Fonct_Type Bc, FI;
    MatTestCoef(B, c, t, Bc);
    if (!FonctTestIdentite(Bc, FI, NbVariable)) continue;
    // Here p's arcs in one matrix are matched with c's in the other: what p loses, H applied to c
    // gains. With F twice the identity and Bc the identity, p + 2c stays constant. The markings
    // need not agree, since they become the value of the flow.
    Fonct_Type H = FI;
    FonctMult(F, H);
    if (!accord(A, p, B, c, H)) continue;
    if (!accord(B, p, A, c, H)) continue;
    q = c;
    G = std::move(H);
    return true;
  }
  return false;
}

void RedPlaceSimpl3(int32_t p, int32_t q, Mat_Type& MatInitial, Mat_Type& MatPre,
                    Mat_Type& MatPost, Entier_Liste& ExistePlace, Mat_Type& MatOperation,
                    const Fonct_Type& G, Mat_Type& MatFlot, Mat_Type& MatFlotValeur,
                    int32_t& NbFlot) {
  // Row p must take in G o q in both matrices before it is moved out as the flow. Pre and Post
  // need no such sum: the combination has null incidence and p's rows there are deleted.
  MatAddPlace(MatOperation, p, q, G);
  MatAddPlace(MatInitial, p, q, G);
  const int32_t k = ++NbFlot;
  MatDeplacePlace(MatOperation, p, MatFlot, k);
  MatDeplacePlace(MatInitial, p, MatFlotValeur, k);
  MatSupprimePlace(MatPre, p);
  MatSupprimePlace(MatPost, p);
  retirer(ExistePlace, p);
}

bool RedTestTransitionNeutre1(int32_t t, int32_t& p, const Mat_Type& MatPre,
                              const Mat_Type& MatPost) {
  int32_t a = 0, b = 0;
  Fonct_Type Fa, Fb;
  if (!MatTestUneEntreeTransition(MatPre, a, t, Fa)) return false;
  if (!MatTestUneEntreeTransition(MatPost, b, t, Fb)) return false;
  if (a != b || FonctOrdre(Fa, Fb) != 0) return false;
  p = a;
  return true;
}

bool RedTestTransitionNeutre2(int32_t t, const Mat_Type& MatPre, const Mat_Type& MatPost) {
  Entier_Liste S;
  MatSupportTransition(MatPre, S, t);
  if (!S.empty()) return false;
  MatSupportTransition(MatPost, S, t);
  return S.empty();
}

void RedTransitionNeutre(int32_t t, Mat_Type& MatPre, Mat_Type& MatPost,
                         Entier_Liste& ExisteTransition) {
  MatSupprimeTransition(MatPre, t);
  MatSupprimeTransition(MatPost, t);
  retirer(ExisteTransition, t);
}

// p, FI, Sortieh and Entrep may already be written when this returns false, so their contents
// count only on success.
bool RedTestPost(int32_t& p, int32_t h, Entier_Liste& Sortieh, Entier_Liste& Entrep,
                 const Mat_Type& MatPre, const Mat_Type& MatPost, int32_t NbVariable,
                 Fonct_Type& FI) {
  Fonct_Type F;
  if (!MatTestUneEntreeTransition(MatPre, p, h, F)) return false;
  if (!FonctTestIdentite(F, FI, NbVariable)) return false;
  Entier_Liste D;
  FonctDomaine(F, D);
  MatSupportPlace(MatPost, Entrep, p);
  if (EntierIndice(Entrep, h) > 0) return false;
  MatSupportTransition(MatPost, Sortieh, h);
  for (int32_t q : Sortieh) {
    Fonct_Type Fq;
    Entier_Liste Dq;
    MatTestCoef(MatPost, q, h, Fq);
    FonctDomaine(Fq, Dq);
    // RedAgglomeration applies Fq after the inverse of F, so each variable of Fq has to be one
    // that F uses.
    if (!EntierInclus(Dq, D)) return false;
  }
  return true;
}

void RedAgglomeration(int32_t p, int32_t h, const Entier_Liste& Sortieh, Mat_Type& MatOperation,
                      Mat_Type& MatPre, Mat_Type& MatPost, Mat_Type& MatInitial,
                      Entier_Liste& ExistePlace, Entier_Liste& ExisteTransition,
                      const Fonct_Type& FI) {
  const Quatre quatre{MatOperation, MatPost, MatPre, MatInitial};
  // After this product p's entry at h in MatPre is the identity, so adding Fq o p to q puts Fq in
  // q's Pre column, equal to its Post entry, and h no longer changes q. If h takes 1 token from p
  // and gives 3 to q, q becomes q + 3p, and h changes it by 3 - 3 = 0. The same cancelling holds
  // with MatPre and MatPost exchanged.
  mult_quatre(quatre, p, FI);
  for (int32_t q : Sortieh) {
    Fonct_Type Fq;
    MatTestCoef(MatPost, q, h, Fq);
    add_quatre(quatre, q, p, Fq);
  }
  supprime_quatre(quatre, p);
  retirer(ExistePlace, p);
  MatSupprimeTransition(MatPost, h);
  MatSupprimeTransition(MatPre, h);
  retirer(ExisteTransition, h);
}

bool RedTestIdentitepq(int32_t& p, int32_t& q, int32_t t, Entier_Liste& Entret,
                       Entier_Liste& Sortiet, const Mat_Type& MatPre, const Mat_Type& MatPost,
                       int32_t NbVariable, Fonct_Type& FIp, Fonct_Type& FIq) {
  MatSupportTransition(MatPre, Entret, t);
  MatSupportTransition(MatPost, Sortiet, t);
  Entier_Liste D;
  MatDomaineTransition(MatPre, D, t);
  MatDomaineTransition(MatPost, D, t);
  // The place lists swap roles between the two searches: first an input that is not an output,
  // then an output that is not an input.
  if (!MatRechercheIdentite(MatPre, Entret, Sortiet, D, t, p, FIp, NbVariable)) return false;
  return MatRechercheIdentite(MatPost, Sortiet, Entret, D, t, q, FIq, NbVariable);
}

void RedIdentitepq(int32_t p1, int32_t p2, int32_t h, const Entier_Liste& Entreh,
                   Entier_Liste Sortieh, Mat_Type& MatOperation, Mat_Type& MatPre,
                   Mat_Type& MatPost, Mat_Type& MatInitial, Entier_Liste& ExistePlace,
                   Entier_Liste& ExisteTransition, const Fonct_Type& FI1, const Fonct_Type& FI2) {
  const Quatre quatre{MatOperation, MatPost, MatPre, MatInitial};
  Fonct_Type G;
  MatTestCoef(MatPre, p1, h, G);
  // h's input functions as they are before the outputs take over p1: a place
  // both input and output of h gets p1's row added in its Pre column, and
  // folding p2 with that sum would leave the place's row changed by h.
  std::vector<Fonct_Type> entrees(Entreh.size());
  for (std::size_t k = 0; k < Entreh.size(); ++k) MatTestCoef(MatPre, Entreh[k], h, entrees[k]);
  mult_quatre(quatre, p1, FI1);
  // Sortieh is a by-value copy, so the caller's list keeps p2. p2 is left out because it is folded
  // into the inputs below.
  retirer(Sortieh, p2);
  for (int32_t q : Sortieh) {
    Fonct_Type Fq;
    MatTestCoef(MatPost, q, h, Fq);
    add_quatre(quatre, q, p1, Fq);
  }
  // Undoes the product by FI1, as p1 stays in the net. This comes after the outputs have used the
  // scaled row and before p1, itself an input, receives p2.
  mult_quatre(quatre, p1, G);
  mult_quatre(quatre, p2, FI2);
  // If h takes 1 from p1 and 2 from a, and gives 1 to p2 and 3 to b, then b has become b + 3p1,
  // while a becomes a + 2p2 and p1 becomes p1 + p2. h changes none of these sums, so its columns
  // can go.
  for (std::size_t k = 0; k < Entreh.size(); ++k) add_quatre(quatre, Entreh[k], p2, entrees[k]);
  supprime_quatre(quatre, p2);
  retirer(ExistePlace, p2);
  MatSupprimeTransition(MatPost, h);
  MatSupprimeTransition(MatPre, h);
  retirer(ExisteTransition, h);
}

}  // namespace solvance
