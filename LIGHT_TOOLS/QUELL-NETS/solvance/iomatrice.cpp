/*
 * Reads the matrix blocks and the marking line, and sends computed flows as result sets. MatEntre
 * must first run with OuiEntreDomainePlace set, because MatMarquageEntre takes each place's domain
 * from the DomainePlace list it fills. Both build one row per place through the vector readers and
 * store it under the place's number. MatSortFlot works on finished matrices, turning rows into
 * text and place weights.
 */
#include "LIGHT_TOOLS/QUELL-NETS/solvance/iomatrice.hpp"

#include <string>
#include <utility>

#include "LIGHT_TOOLS/COMMON/vt_env/vt_vexa.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/iodomaine.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/iofonction.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/iovecteur.hpp"

namespace solvance {

bool MatEntre(Dom_Liste& DomainePlace, Mat_Type& M, std::FILE* file,
              const Var_Liste& NomParametre, const Classe_Liste& SpecifClasse,
              const Var_Liste& NomVariable, int32_t NbPlace, bool OuiEntreDomainePlace) {
  MatZero(M);
  const auto NbClasse = static_cast<int32_t>(SpecifClasse.size());
  Entier_Liste brouillon;
  for (int32_t p = 1; p <= NbPlace; ++p) {
    Entier_Liste domaine;
    // The domain comes first on the line and decides how the function items after it are parsed;
    // VectEntre then consumes the rest, line feed included, so the next pass starts on the next
    // place's line.
    if (!DomEntre(domaine, file, NbClasse)) return false;
    const Entier_Liste* d = &domaine;
    if (OuiEntreDomainePlace) {
      DomAjoutFin(DomainePlace, std::move(domaine));
      // The list was handed over by std::move, so d must point at its new holder and no longer at
      // domaine.
      d = &DomainePlace.back();
    } else {
      brouillon = std::move(domaine);
      d = &brouillon;
    }
    Vect_Type V;
    if (!VectEntre(V, file, NomParametre, SpecifClasse, NomVariable, *d)) return false;
    // Since empty rows are left out, a row's position in M can differ from its place number; p is
    // stored to identify it.
    if (!V.empty()) M.push_back({std::move(V), p});
  }
  return true;
}

bool MatMarquageEntre(const Dom_Liste& DomainePlace, Mat_Type& M, std::FILE* file,
                      const Var_Liste& NomParametre, const Classe_Liste& SpecifClasse,
                      const Var_Liste& NomVariable, int32_t NbPlace) {
  MatZero(M);
  for (int32_t p = 1; p <= NbPlace; ++p) {
    Entier_Liste domaine;
    DomNom(DomainePlace, p, domaine);
    Vect_Type V;
    // All markings share one line, so each call takes just one item and leaves the stream ready
    // for the next place.
    if (!VectMarquageEntre(V, file, NomParametre, SpecifClasse, NomVariable, domaine))
      return false;
    if (!V.empty()) M.push_back({std::move(V), p});
  }
  return true;
}

void AfficheZezuruz(const Mat_Type&, const char* title) { VtOldEnvoiReponseTrace(title); }

void MatSortFlot(const Mat_Type& MatFlot, const Mat_Type& MatFlotValeur,
                 const Var_Liste& NomParametre, const Classe_Liste& SpecifClasse,
                 const Var_Liste& NomVariable, const Var_Liste& NomClasse,
                 const Var_Liste& NomPlace, const Entier_Liste& ParvisPlace) {
  // M becomes MatFlot - MatFlotValeur: copy the values, negate them, then add the flows.
  Mat_Type M;
  MatDupl(MatFlotValeur, M);
  MatOppose(M);
  MatAdd(MatFlot, M);
  // Column 0 has no place behind it, so it must go before the entries are used below as indices
  // into ParvisPlace.
  for (Mat_Terme& ligne : M) VectSupprimeTransition(ligne.coef, 0);

  for (const Mat_Terme& flot : MatFlot) {
    const int32_t k = flot.elt;
    std::string texte = "[" + std::to_string(k) + "]: ";
    std::string cote;
    VectSort(flot.coef, cote, NomParametre, SpecifClasse, NomVariable, NomClasse, NomPlace);
    texte += cote + " = ";
    const Vect_Type* valeur = nullptr;
    if (MatPlace(MatFlotValeur, k, valeur)) {
      VectSort(*valeur, cote, NomParametre, SpecifClasse, NomVariable, NomClasse, NomPlace);
      texte += cote;
    } else {
      texte += "0";
    }
    VtOldEnvoiDebutEnsemble2("P-Flow", 1);
    // Cut into several RT lines when too long for one command.
    VtClSendTextResponse(texte.c_str());
    const Vect_Type* poids = nullptr;
    // If the difference has no row k, nothing is highlighted, yet the result set opened above is
    // still closed.
    if (MatPlace(M, k, poids)) {
      for (const Vect_Terme& e : *poids) {
        int32_t objet = 0;
        EntierNom(ParvisPlace, e.elt, objet);
        std::string f;
        FonctSort(e.coef, f, NomParametre, SpecifClasse, NomVariable, NomClasse);
        VtOldEnvoiMiseEnEvidence(objet);
        VtOldEnvoiModifAttribut(objet, "weight", f.c_str());
      }
    }
    VtOldEnvoiFinEnsemble();
  }
}

}  // namespace solvance
