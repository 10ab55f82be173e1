/*
 * Drives the flow computation from the open file to the sorted result. After ReseauEntre fills the
 * matrices and lists, one loop applies the reductions to that shared state, so a rule works on
 * what the previous ones left. Implicit places, agglomerations and neutral transitions come first,
 * then duplicate places and identity fusions; a pass that reduces nothing ends the loop. The flows
 * gathered in MatFlot and MatFlotValeur are sorted and sent last.
 */
#include "LIGHT_TOOLS/QUELL-NETS/solvance/flots.hpp"

#include <algorithm>

#include "LIGHT_TOOLS/COMMON/vt_env/vt_vexa.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/iomatrice.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/ioreseau.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/reduction.hpp"

namespace solvance {

namespace {

// The largest variable index that the flows' tuples use, so that every
// variable gets a name.
int32_t variable_max(const Mat_Type& M) {
  // Constants, plain diffusions and negative tags are skipped because FonctElementSort prints them
  // with the class name, not a variable name.
  int32_t n = 0;
  for (const Mat_Terme& ligne : M)
    for (const Vect_Terme& e : ligne.coef)
      for (const Fonct_Terme& t : e.coef)
        for (const FonctionClasse& c : t.elt)
          if (c.typefonction == 'i' || (c.typefonction == 'd' && c.variable > 0))
            n = std::max(n, c.variable);
  return n;
}

}  // namespace

bool Calculflots(std::FILE* file) {
  int32_t NbPlace = 0, NbTransition = 0, NbClasse = 0, NbVariable = 0, NbFlot = 0;
  Mat_Type MatPre, MatPost, MatInitial, MatOperation, MatFlot, MatFlotValeur;
  Entier_Liste ExistePlace, ExisteTransition, ParvisPlace, Lp, Lt;
  Var_Liste NomPlace, NomTransition, NomParametre, NomClasse, NomVariable, NomVariableFlot;
  Classe_Liste SpecifClasse;
  Dom_Liste DomainePlace;
  Fonct_Type FI, FI1, FI2;

  if (!ReseauEntre(NbPlace, NbTransition, NbClasse, NbVariable, MatPre, MatPost, MatInitial,
                   ExistePlace, ExisteTransition, NomPlace, NomTransition, NomParametre, NomClasse,
                   NomVariable, SpecifClasse, DomainePlace, ParvisPlace, file)) {
    VtOldEnvoiReponseTrace("Net not supported by this tool");
    return false;
  }
  // MatOperation must be the identity before the first pass; the reductions that take places
  // receive it, while RedTransitionNeutre does not.
  MatIdentite(MatOperation, NbPlace, DomainePlace, SpecifClasse);

  for (;;) {
    MatSimpl2Mat(MatPre, MatPost, ExistePlace, ExisteTransition, NbPlace, NbTransition);
    bool reduced = false;

    // The loop walks a copy because the reduction is handed ExistePlace itself, and erasing from a
    // vector while iterating over it would invalidate the iterators.
    for (int32_t p : Entier_Liste(ExistePlace)) {
      if (!RedTestPlaceImplicite1(p, MatPre, MatPost)) continue;
      RedPlaceImplicite1(p, MatInitial, MatPre, MatPost, ExistePlace, MatOperation, MatFlot,
                         MatFlotValeur, NbFlot);
      reduced = true;
    }

    for (int32_t t : Entier_Liste(ExisteTransition)) {
      int32_t p = 0;
      // The test supplies p, Lp and FI to the agglomeration that follows. The second attempt swaps
      // MatPost and MatPre in both calls, so the same code handles the mirrored pattern; the swap
      // must stay identical in test and reduction.
      if (RedTestPost(p, t, Lp, Lt, MatPost, MatPre, NbVariable, FI)) {
        RedAgglomeration(p, t, Lp, MatOperation, MatPost, MatPre, MatInitial, ExistePlace,
                         ExisteTransition, FI);
        reduced = true;
      } else if (RedTestPost(p, t, Lp, Lt, MatPre, MatPost, NbVariable, FI)) {
        RedAgglomeration(p, t, Lp, MatOperation, MatPre, MatPost, MatInitial, ExistePlace,
                         ExisteTransition, FI);
        reduced = true;
      }
    }

    for (int32_t t : Entier_Liste(ExisteTransition)) {
      int32_t p = 0;
      if (RedTestTransitionNeutre1(t, p, MatPre, MatPost) ||
          RedTestTransitionNeutre2(t, MatPre, MatPost)) {
        RedTransitionNeutre(t, MatPre, MatPost, ExisteTransition);
        reduced = true;
      }
    }
    // The rules below run only when the three loops above changed nothing; any change restarts at
    // MatSimpl2Mat first.
    if (reduced) continue;

    // At most one duplicate place a pass; complementary places only in a
    // pass that removed one, else at most one identity fusion.
    for (int32_t p : Entier_Liste(ExistePlace)) {
      int32_t q = 0;
      if (!RedTestPlaceSimpl2(p, q, MatPre, MatPost, MatInitial, NbVariable, FI)) continue;
      RedPlaceSimpl2(p, q, MatInitial, MatPre, MatPost, ExistePlace, MatOperation, FI, MatFlot,
                     MatFlotValeur, NbFlot);
      reduced = true;
      break;
    }
    if (reduced) {
      for (int32_t p : Entier_Liste(ExistePlace)) {
        int32_t q = 0;
        if (!RedTestPlaceSimpl3(p, q, MatPre, MatPost, NbVariable, FI)) continue;
        RedPlaceSimpl3(p, q, MatInitial, MatPre, MatPost, ExistePlace, MatOperation, FI, MatFlot,
                       MatFlotValeur, NbFlot);
        break;
      }
      // This continues the outer loop, so identity fusion waits for a pass in which no duplicate
      // place is found.
      continue;
    }

    for (int32_t t : Entier_Liste(ExisteTransition)) {
      int32_t p1 = 0, p2 = 0;
      if (!RedTestIdentitepq(p1, p2, t, Lp, Lt, MatPre, MatPost, NbVariable, FI1, FI2)) continue;
      RedIdentitepq(p1, p2, t, Lp, Lt, MatOperation, MatPre, MatPost, MatInitial, ExistePlace,
                    ExisteTransition, FI1, FI2);
      reduced = true;
      break;
    }
    if (!reduced) break;
  }

  // Negating MatPre and adding it into MatPost turns MatPost into the incidence matrix printed
  // below; neither matrix holds its original content afterwards.
  MatOppose(MatPre);
  MatAdd(MatPre, MatPost);
  AfficheZezuruz(MatOperation, "Operation Zezuruz");
  AfficheZezuruz(MatPost, "Incidence Zezuruz");
  AfficheZezuruz(MatInitial, "Initial Marking");

  MatNice(MatFlotValeur, MatFlot);
  // Indices are counted after MatNice so that the names cover the final tuples. The floor is 30: a
  // largest index of 12 asks for 30 names, 41 asks for 41.
  VarInitxi(NomVariableFlot, std::max({30, variable_max(MatFlot), variable_max(MatFlotValeur)}));
  MatSortFlot(MatFlot, MatFlotValeur, NomParametre, SpecifClasse, NomVariableFlot, NomClasse,
              NomPlace, ParvisPlace);
  return true;
}

}  // namespace solvance
