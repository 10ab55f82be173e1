// The ordinary matrix file (Pre, Post, marking, inhibitor matrix) and the
// names files "reseau.place" and "reseau.trans".
//
// Every cell holds a number: a valuation or an inhibitor arc without integer
// text counts as the default valuation (the net's skeleton), a coloured
// marking as the number of its tokens.

#include <cstdint>
#include <map>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vt_numbers.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/outils.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/zezuruz.hpp"

// The integer text of an arc's valuation, or the default valuation.
const char* ValeurArc(CListe arbreFonction) {
  const char* t = ArbreInformation(static_cast<TypeSommet*>(ListePremier(arbreFonction)));
  return t != nullptr ? t : valeur_defaut();
}

namespace {

// The token counts of the coloured markings, by place, counted before any
// writer runs (the PROD writer takes the coefficients out of the trees).
std::map<const TypePlace*, std::string> g_jetons;

// The number of colours one token of a marking stands for: the product of
// the sizes of the classes it broadcasts, 1 for every other component. A
// broadcast C.all is an element node (holding the class name) followed by
// the node ALL. False when the product does not fit.
bool couleurs(TypeSommet* n, long long* produit) {
  const std::vector<TypeSommet*> fils = contenu<TypeSommet>(n->suivantGauche);
  for (std::size_t k = 0; k < fils.size(); ++k) {
    if (fils[k]->type == 7 && k + 1 < fils.size() && expr(fils[k + 1], "ALL")) {
      TypeSommet* nom = premier_fils(fils[k]);
      const long long taille =
          nom != nullptr && nom->informations != nullptr ? ListeClassesTaille(nom->informations) : 0;
      if (__builtin_mul_overflow(*produit, taille, produit)) return false;
    }
    if (!couleurs(fils[k], produit)) return false;
  }
  return true;
}

// The cardinality of a coloured marking: every top cell holds a token and,
// after it, its coefficient. False when it is no number the ordinary files
// carry (their readers take an int).
bool cardinal(CListe marquage, long long* total) {
  *total = 0;
  for (TypeSommet* haut : contenu<TypeSommet>(marquage)) {
    const std::vector<TypeSommet*> fils = contenu<TypeSommet>(haut->suivantGauche);
    for (std::size_t k = 0; k < fils.size(); k += 2) {
      long long coefficient = 1;
      if (k + 1 < fils.size() && fils[k + 1]->informations != nullptr) {
        const char* texte = fils[k + 1]->informations;
        std::size_t lu = 0;
        if (VtReadDecimal(texte, 0, INT32_MAX, &coefficient, &lu) != VtNumber::kFits || texte[lu] != '\0')
          return false;
      }
      long long produit = 1;
      if (!couleurs(fils[k], &produit) || __builtin_mul_overflow(produit, coefficient, &produit) ||
          !VtSumWithin(*total, produit, 0, INT32_MAX, total))
        return false;
    }
  }
  return true;
}

}  // namespace

int64_t PoidsArc(const TypeArc* a) {
  const char* texte = ValeurArc(a->arbreFonction);
  long long v = 0;
  std::size_t lu = 0;
  if (VtReadDecimal(texte, 0, INT32_MAX, &v, &lu) != VtNumber::kFits || texte[lu] != '\0' || texte[0] < '0' ||
      texte[0] > '9')
    return -1;
  return v;
}

void ListeArcsVerifierPoids() {
  std::map<std::tuple<int16_t, int64_t, int64_t>, long long> cellules;
  for (TypeArc* a : contenu<TypeArc>(g_hTeteListeArcs)) {
    long long& somme = cellules[{a->sens, a->numeroPlace, a->numeroTransition}];
    if (somme < 0) continue;  // this cell is already reported
    const int64_t poids = PoidsArc(a);
    if (poids < 0 || !VtSumWithin(somme, poids, 0, INT32_MAX, &somme)) {
      Erreur("The valuation of the arc, alone or with the arcs parallel to it, is no number of 0 to 2147483647, "
             "which the ordinary files carry.\n",
             a->numeroParvis, "valuation");
      somme = -1;
    }
  }
}

void ListePlacesCompterJetons() {
  g_jetons.clear();
  for (TypePlace* p : contenu<TypePlace>(g_hTeteListePlaces)) {
    CListe m = p->marquageInitial;
    if (m == nullptr || NbElementListe(m) == 0) continue;
    if (ArbreInformationC2O(static_cast<TypeSommet*>(ListePremier(m))) != nullptr) continue;
    long long total = 0;
    if (cardinal(m, &total)) {
      g_jetons[p] = std::to_string(total);
    } else {
      Erreur("The initial marking holds more tokens than a number of the ordinary files can carry.\n",
             p->numeroParvis, "marking");
    }
  }
}

// The integer text of a place's marking: none without marking, the number
// of its tokens for a coloured one.
const char* ValeurMarquage(const TypePlace* p) {
  CListe marquage = p->marquageInitial;
  if (marquage == nullptr || NbElementListe(marquage) == 0) return nullptr;
  const char* t = ArbreInformationC2O(static_cast<TypeSommet*>(ListePremier(marquage)));
  if (t != nullptr) return t;
  auto it = g_jetons.find(p);
  return it != g_jetons.end() ? it->second.c_str() : "0";
}

void ListeArcsAfficheArcsC2O(FILE* f) {
  const std::vector<TypeArc*> arcs = contenu<TypeArc>(g_hTeteListeArcs);
  std::size_t curseur = 0;
  // The cursor takes the arcs of each cell in row order; the cells before
  // the next arc's hold 0 and are written as one run.
  auto de_la_ligne = [&](int16_t sens, int64_t i) {
    return curseur < arcs.size() && arcs[curseur]->sens == sens && arcs[curseur]->numeroPlace == i;
  };
  for (int16_t sens = 0; sens <= 1; ++sens) {
    for (int64_t i = 1; i <= g_nombrePlaces; ++i) {
      int64_t j = 1;
      while (de_la_ligne(sens, i) && arcs[curseur]->numeroTransition >= j &&
             arcs[curseur]->numeroTransition <= g_nombreTransitions) {
        const int64_t colonne = arcs[curseur]->numeroTransition;
        zeros(f, j, colonne - 1);
        int64_t somme = 0;
        while (de_la_ligne(sens, i) && arcs[curseur]->numeroTransition == colonne) {
          somme += PoidsArc(arcs[curseur]);  // checked: the cell fits
          ++curseur;
        }
        std::fprintf(f, colonne == 1 ? "%ld" : " %ld", static_cast<long>(somme));
        j = colonne + 1;
      }
      zeros(f, j, g_nombreTransitions);
      std::fputs("\n", f);
    }
  }
}

void ListePlacesAfficheListeMarquageC2O(FILE* f) {
  if (g_nombrePlaces == 0) {
    std::fputs("\n\n", f);
    return;
  }
  bool premier = true;
  Parcours(g_hTeteListePlaces, [&](void* d) -> void* {
    const char* m = ValeurMarquage(static_cast<TypePlace*>(d));
    if (!premier) std::fputs(" ", f);
    std::fputs(m != nullptr ? m : "0", f);
    premier = false;
    return nullptr;
  });
  std::fputs("\n", f);
}

void ListeInhibiteursAfficheArcsC2O(FILE* f) {
  if (NbElementListe(g_hTeteListeInhibiteurs) == 0) return;
  std::map<std::pair<int64_t, int64_t>, std::string> cellules;
  Parcours(g_hTeteListeInhibiteurs, [&](void* d) -> void* {
    auto* a = static_cast<TypeInhibiteur*>(d);
    std::string& c = cellules[{a->numeroPlace, a->numeroTransition}];
    if (!c.empty()) c += "+";
    c += ValeurArc(a->arbreFonction);
    return nullptr;
  });
  // The row's cells in column order, the runs of 0 between them at once.
  auto cellule = cellules.begin();
  for (int64_t i = 1; i <= g_nombrePlaces; ++i) {
    while (cellule != cellules.end() && cellule->first.first < i) ++cellule;
    int64_t j = 1;
    for (; cellule != cellules.end() && cellule->first.first == i; ++cellule) {
      const int64_t colonne = cellule->first.second;
      if (colonne < 1 || colonne > g_nombreTransitions) continue;
      zeros(f, j, colonne - 1);
      if (colonne > 1) std::fputs(" ", f);
      std::fputs(cellule->second.c_str(), f);
      j = colonne + 1;
    }
    zeros(f, j, g_nombreTransitions);
    std::fputs("\n", f);
  }
}

void ListePlacesAfficheListePARVISC2O(FILE* f) {
  if (g_nombrePlaces == 0) std::fputs("\n", f);
  Parcours(g_hTeteListePlaces, [&](void* d) -> void* {
    std::fprintf(f, "%ld\n", static_cast<long>(static_cast<TypePlace*>(d)->numeroParvis));
    return nullptr;
  });
}

void ListeTransitionsAfficheListePARVISC2O(FILE* f) {
  if (g_nombreTransitions == 0) std::fputs("\n", f);
  Parcours(g_hTeteListeTransitions, [&](void* d) -> void* {
    std::fprintf(f, "%ld\n", static_cast<long>(static_cast<TypeTransition*>(d)->numeroParvis));
    return nullptr;
  });
}
