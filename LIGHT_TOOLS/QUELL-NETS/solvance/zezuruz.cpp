/*
 * Stores a matrix as rows sorted by index and finds each row by a linear scan. New rows enter
 * through one ordered sum, which merges a row into an existing one of the same index and drops a
 * sum that comes out empty. Most other operations look a row up and edit its vector in place, so a
 * row they empty can stay in the matrix. Row pointers therefore must not be kept across an
 * insertion or a removal.
 */
#include "LIGHT_TOOLS/QUELL-NETS/solvance/zezuruz.hpp"

#include <algorithm>
#include <utility>

namespace solvance {

namespace {

Mat_Type::iterator ligne(Mat_Type& M, int32_t p) {
  return std::find_if(M.begin(), M.end(), [p](const Mat_Terme& r) { return r.elt == p; });
}

Mat_Type::const_iterator ligne(const Mat_Type& M, int32_t p) {
  return std::find_if(M.begin(), M.end(), [p](const Mat_Terme& r) { return r.elt == p; });
}

void mat_ajout(Mat_Type& M, Mat_Terme a) {
  // The callback hands over the accumulated row first, while VectAdd takes the addend first, hence
  // the swapped arguments.
  SommeAjout(
      M, std::move(a), EntierOrdre, [](Vect_Type& g, const Vect_Type& f) { VectAdd(f, g); },
      VectTestZero);
}

}  // namespace

Mat_Type MatCreer() { return {}; }

void MatZero(Mat_Type& M) { M.clear(); }

void MatDetr(Mat_Type& M) { M.clear(); }

void MatDupl(const Mat_Type& F, Mat_Type& G) { G = F; }

void MatAdd(const Mat_Type& F, Mat_Type& G) {
  // Adding a row can insert into or erase from G, which would invalidate the loop over F if both
  // were the same vector.
  if (&F == &G) {
    Mat_Type copie = F;
    MatAdd(copie, G);
    return;
  }
  for (const Mat_Terme& r : F) mat_ajout(G, r);
}

// Counts rows, not entries: a matrix whose only row was emptied by MatSupprimeTransition is not
// zero here.
bool MatTestZero(const Mat_Type& M) { return M.empty(); }

void MatOppose(Mat_Type& M) {
  for (Mat_Terme& r : M) VectOppose(r.coef);
}

bool MatTestPlace(const Mat_Type& M, int32_t p) { return ligne(M, p) != M.end(); }

bool MatPlace(Mat_Type& M, int32_t p, Vect_Type*& V) {
  auto it = ligne(M, p);
  if (it == M.end() || it->coef.empty()) return false;
  V = &it->coef;
  return true;
}

bool MatPlace(const Mat_Type& M, int32_t p, const Vect_Type*& V) {
  auto it = ligne(M, p);
  if (it == M.end() || it->coef.empty()) return false;
  V = &it->coef;
  return true;
}

bool MatTestCoef(const Mat_Type& M, int32_t p, int32_t t, Fonct_Type& F) {
  const Vect_Type* V = nullptr;
  return MatPlace(M, p, V) && VectTestSupport(*V, t, F);
}

void MatSupprimePlace(Mat_Type& M, int32_t p) {
  auto it = ligne(M, p);
  if (it != M.end()) M.erase(it);
}

void MatSupprimeCoef(Mat_Type& M, int32_t p, int32_t t) {
  auto it = ligne(M, p);
  if (it == M.end()) return;
  VectSupprimeTransition(it->coef, t);
  // Also removes a row that was already empty, even when it had no entry at t.
  if (it->coef.empty()) M.erase(it);
}

void MatSupprimeTransition(Mat_Type& M, int32_t t) {
  for (Mat_Terme& r : M) VectSupprimeTransition(r.coef, t);
}

void MatSupportPlace(const Mat_Type& M, Entier_Liste& S, int32_t p) {
  S.clear();
  auto it = ligne(M, p);
  if (it != M.end()) VectSupport(it->coef, S);
}

void MatSupportTransition(const Mat_Type& M, Entier_Liste& S, int32_t t) {
  S.clear();
  Fonct_Type F;
  for (const Mat_Terme& r : M)
    if (VectTestSupport(r.coef, t, F)) S.push_back(r.elt);
}

void MatDomaineTransition(const Mat_Type& M, Entier_Liste& D, int32_t t) {
  Fonct_Type F;
  // D is not cleared, so variables from earlier calls stay in it.
  for (const Mat_Terme& r : M)
    if (VectTestSupport(r.coef, t, F)) FonctDomainePlus(F, D);
}

bool MatTestUneEntreeTransition(const Mat_Type& M, int32_t& p, int32_t t, Fonct_Type& F) {
  int nombre = 0;
  int32_t ligne_trouvee = 0;
  Fonct_Type entree, G;
  for (const Mat_Terme& r : M)
    if (VectTestSupport(r.coef, t, G)) {
      // The match is held in locals, so p and F keep the caller's values when no row or a second
      // row matches.
      if (++nombre > 1) return false;
      ligne_trouvee = r.elt;
      entree = std::move(G);
    }
  if (nombre != 1) return false;
  p = ligne_trouvee;
  F = std::move(entree);
  return true;
}

void MatIdentite(Mat_Type& M, int32_t NbPlace, const Dom_Liste& DomainePlace,
                 const Classe_Liste& SpecifClasse) {
  for (int32_t p = 1; p <= NbPlace; ++p) {
    Entier_Liste domaine;
    DomNom(DomainePlace, p, domaine);
    Vect_Type V;
    VectIdentite(V, p, domaine, SpecifClasse);
    // M is not cleared first: a row p already there is summed with the identity, not replaced.
    mat_ajout(M, {std::move(V), p});
  }
}

void MatMultPlace(Mat_Type& M, int32_t p, const Fonct_Type& F) {
  Vect_Type* V = nullptr;
  if (MatPlace(M, p, V)) VectMultGaucheFonct(F, *V);
}

void MatCopiePlace(const Mat_Type& M1, int32_t p, Mat_Type& M2, int32_t q) {
  const Vect_Type* V = nullptr;
  Vect_Type copie;
  bool present = MatPlace(M1, p, V);
  if (present) copie = *V;  // M1 and M2 may be the same matrix
  // Without this removal the insertion would add to row q instead of replacing it.
  MatSupprimePlace(M2, q);
  if (present) mat_ajout(M2, {std::move(copie), q});
}

void MatDeplacePlace(Mat_Type& M1, int32_t p, Mat_Type& M2, int32_t q) {
  MatCopiePlace(M1, p, M2, q);
  // Moving a row onto itself must stop here, or the row just written would be deleted.
  if (&M1 == &M2 && p == q) return;
  MatSupprimePlace(M1, p);
}

// 1. stop when row q is absent or empty, or F is zero;
// 2. V := F o (a copy of row q);
// 3. row p absent or empty: {p: V} added into M; otherwise row p += V.
void MatAddPlace(Mat_Type& M, int32_t p, int32_t q, const Fonct_Type& F) {
  Vect_Type* ligne_q = nullptr;
  if (!MatPlace(M, q, ligne_q) || FonctTestZero(F)) return;
  // The product is made on a copy because row q must stay unchanged; with p == q the row becomes
  // itself plus F o itself.
  Vect_Type V = *ligne_q;
  VectMultGaucheFonct(F, V);
  Vect_Type* ligne_p = nullptr;
  if (!MatPlace(M, p, ligne_p))
    mat_ajout(M, {std::move(V), p});
  else
    VectAdd(V, *ligne_p);
}

void MatNice(Mat_Type& M1, Mat_Type& M2) {
  for (Mat_Terme& r : M1) {
    if (VectSigne(r.coef) != -1) continue;
    VectOppose(r.coef);
    Vect_Type* V = nullptr;
    // With one matrix passed twice, a second negation would undo the first.
    if (&M1 != &M2 && MatPlace(M2, r.elt, V)) VectOppose(*V);
  }
}

void MatSimpl2Mat(Mat_Type& MatPre, Mat_Type& MatPost, const Entier_Liste& ExistePlace,
                  const Entier_Liste& ExisteTransition, int32_t NbPlace, int32_t NbTransition) {
  for (int32_t p = 1; p <= NbPlace; ++p) {
    if (EntierIndice(ExistePlace, p) < 0) continue;
    for (int32_t t = 1; t <= NbTransition; ++t) {
      if (EntierIndice(ExisteTransition, t) < 0) continue;
      Fonct_Type entree, sortie;
      // Both entries are copies, so the removals below cannot disturb them. If Pre and Post hold
      // equal functions at (2, 3), both entries go, and a row left empty goes too.
      if (MatTestCoef(MatPre, p, t, entree) && MatTestCoef(MatPost, p, t, sortie) &&
          FonctOrdre(entree, sortie) == 0) {
        MatSupprimeCoef(MatPre, p, t);
        MatSupprimeCoef(MatPost, p, t);
      }
    }
  }
}

bool MatRechercheIdentite(const Mat_Type& M, const Entier_Liste& entree,
                          const Entier_Liste& sortie, const Entier_Liste& Domaine, int32_t t,
                          int32_t& p, Fonct_Type& FI, int32_t NbVariable) {
  for (int32_t q : entree) {
    if (EntierIndice(sortie, q) > 0) continue;
    Fonct_Type F;
    if (!MatTestCoef(M, q, t, F)) continue;
    Entier_Liste D;
    FonctDomaine(F, D);
    // The order of entree decides between several candidates; p is written only on success.
    if (EntierInclus(Domaine, D) && FonctTestIdentite(F, FI, NbVariable)) {
      p = q;
      return true;
    }
  }
  return false;
}

}  // namespace solvance
