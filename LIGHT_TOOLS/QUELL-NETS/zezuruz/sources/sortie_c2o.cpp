// The ordinary matrix file (Pre, Post, marking, inhibitor matrix) and the
// names files "reseau.place" and "reseau.trans".
//
// Every cell holds a number: a valuation or an inhibitor arc without integer
// text counts as the default valuation, a marking that is no plain integer
// (a coloured one) as "1", the net's skeleton.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/outils.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/zezuruz.hpp"

// The integer text of an arc's valuation, or the default valuation.
const char* ValeurArc(CListe arbreFonction) {
  const char* t = ArbreInformation(static_cast<TypeSommet*>(ListePremier(arbreFonction)));
  return t != nullptr ? t : valeur_defaut();
}

// The integer text of a place's marking: "0" without marking, "1" for a
// marking that is no plain integer.
const char* ValeurMarquage(CListe marquage) {
  if (marquage == nullptr || NbElementListe(marquage) == 0) return nullptr;
  const char* t = ArbreInformationC2O(static_cast<TypeSommet*>(ListePremier(marquage)));
  return t != nullptr ? t : "1";
}

void ListeArcsAfficheArcsC2O(FILE* f) {
  const std::vector<TypeArc*> arcs = contenu<TypeArc>(g_hTeteListeArcs);
  std::size_t curseur = 0;
  for (int16_t sens = 0; sens <= 1; ++sens) {
    for (int64_t i = 1; i <= g_nombrePlaces; ++i) {
      for (int64_t j = 1; j <= g_nombreTransitions; ++j) {
        int64_t somme = 0;
        while (curseur < arcs.size() && arcs[curseur]->sens == sens &&
               arcs[curseur]->numeroPlace == i && arcs[curseur]->numeroTransition == j) {
          somme += StringToInt(ValeurArc(arcs[curseur]->arbreFonction));
          ++curseur;
        }
        std::fprintf(f, j == 1 ? "%ld" : " %ld", static_cast<long>(somme));
      }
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
    const char* m = ValeurMarquage(static_cast<TypePlace*>(d)->marquageInitial);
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
  for (int64_t i = 1; i <= g_nombrePlaces; ++i) {
    for (int64_t j = 1; j <= g_nombreTransitions; ++j) {
      auto it = cellules.find({i, j});
      if (j > 1) std::fputs(" ", f);
      std::fputs(it != cellules.end() ? it->second.c_str() : "0", f);
    }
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
