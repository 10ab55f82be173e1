/*
 * Reads function items from a place's line or the marking line into sparse vectors, and writes
 * vectors as text. Both readers go through fonction_entre, which parses with FonctEntre and then
 * tidies the result, so that their zero test can leave out null functions. An entry's elt is its
 * column: transitions count from 1, and 0 is used for markings.
 */
#include "LIGHT_TOOLS/QUELL-NETS/solvance/iovecteur.hpp"

#include <utility>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/iofichier.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/iofonction.hpp"

namespace solvance {

namespace {

// Reads one item; zero coefficients (as in "1<0>&&") are dropped so that a
// zero function reads as zero.
bool fonction_entre(Fonct_Type& F, const std::string& item, const Var_Liste& NomParametre,
                    const Classe_Liste& SpecifClasse, const Var_Liste& NomVariable,
                    const Entier_Liste& domain) {
  if (!FonctEntre(F, item, NomParametre, SpecifClasse, NomVariable, domain)) return false;
  // Coefficients are tidied before the function, since a term can be recognised as zero only once
  // its polynomial has shed its zero parts.
  for (Fonct_Terme& t : F) Arrangement(t.coef);
  Arrangement(F);
  return true;
}

}  // namespace

bool VectEntre(Vect_Type& V, std::FILE* file, const Var_Liste& NomParametre,
               const Classe_Liste& SpecifClasse, const Var_Liste& NomVariable,
               const Entier_Liste& domain) {
  VectZero(V);
  std::string item;
  // k advances for zero items too, so with a zero first item the second is still stored at column
  // 2.
  for (int32_t k = 1; LireDonnees(item, file); ++k) {
    Fonct_Type F;
    if (!fonction_entre(F, item, NomParametre, SpecifClasse, NomVariable, domain)) return false;
    if (!FonctTestZero(F)) VectAjout(V, {std::move(F), k});
  }
  return true;
}

bool VectMarquageEntre(Vect_Type& V, std::FILE* file, const Var_Liste& NomParametre,
                       const Classe_Liste& SpecifClasse, const Var_Liste& NomVariable,
                       const Entier_Liste& domain) {
  VectZero(V);
  std::string item;
  // Unlike in VectEntre, where it ends the row, a missing item is an error here.
  if (!LireDonnees(item, file)) return false;
  Fonct_Type F;
  if (!fonction_entre(F, item, NomParametre, SpecifClasse, NomVariable, domain)) return false;
  if (!FonctTestZero(F)) VectAjout(V, {std::move(F), 0});
  return true;
}

void VectSort(const Vect_Type& V, std::string& text, const Var_Liste& NomParametre,
              const Classe_Liste& SpecifClasse, const Var_Liste& NomVariable,
              const Var_Liste& NomClasse, const Var_Liste& NomColonne) {
  text.clear();
  for (std::size_t i = 0; i < V.size(); ++i) {
    // The parentheses around each function keep its own sign apart from this '+', as in
    // "(2)a+(-1)b".
    if (i > 0) text += '+';
    std::string f, nom;
    FonctSort(V[i].coef, f, NomParametre, SpecifClasse, NomVariable, NomClasse);
    if (V[i].elt != 0) VarNom(NomColonne, V[i].elt, nom);
    text += "(" + f + ")" + nom;
  }
}

}  // namespace solvance
