// The LoLA net file: places, initial marking, one block per transition with
// the places it consumes from and produces into.

#include <string>
#include <unordered_map>
#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/zezuruz.hpp"

const char* ValeurArc(CListe arbreFonction);
const char* ValeurMarquage(const TypePlace* p);

namespace {

std::string nom_lola(const char* nom, int64_t numeroParvis) {
  return nom != nullptr ? std::string(nom) : "_" + std::to_string(numeroParvis);
}

// The arcs of each direction by the internal number of their transition,
// in the order of the arc list.
using ArcsParTransition = std::unordered_map<int64_t, std::vector<TypeArc*>>;

// The entries "<place>: <multiplicity>" of one direction of a transition.
void arcs_lola(FILE* f, TypeTransition* t, const ArcsParTransition& arcs) {
  bool premier = true;
  int64_t place = 0, somme = 0;
  auto ecrire = [&] {
    if (place == 0) return;
    TypePlace* p = ListePlacesTrouverInterne(place);
    std::fprintf(f, "%s%s: %ld", premier ? "" : ", ",
                 nom_lola(p ? p->nom : nullptr, p ? p->numeroParvis : 0).c_str(),
                 static_cast<long>(somme));
    premier = false;
  };
  const auto it = arcs.find(t->numero);
  if (it == arcs.end()) return;
  for (TypeArc* a : it->second) {
    if (a->numeroPlace != place) {
      ecrire();
      place = a->numeroPlace;
      somme = 0;
    }
    somme += PoidsArc(a);  // checked: the entry fits
  }
  ecrire();
}

}  // namespace

void ListePlacesAfficheListeNomLola(FILE* f) {
  std::fputs("PLACE ", f);
  bool premier = true;
  Parcours(g_hTeteListePlaces, [&](void* d) -> void* {
    auto* p = static_cast<TypePlace*>(d);
    std::fprintf(f, "%s%s", premier ? "" : ", ", nom_lola(p->nom, p->numeroParvis).c_str());
    premier = false;
    return nullptr;
  });
  std::fputs(";\n\n", f);
}

void ListePlacesAfficheListeMarquageLola(FILE* f) {
  std::fputs("MARKING ", f);
  bool premier = true;
  Parcours(g_hTeteListePlaces, [&](void* d) -> void* {
    auto* p = static_cast<TypePlace*>(d);
    const char* m = ValeurMarquage(p);
    if (m == nullptr) return nullptr;
    std::fprintf(f, "%s%s: %s", premier ? "" : ", ", nom_lola(p->nom, p->numeroParvis).c_str(),
                 m);
    premier = false;
    return nullptr;
  });
  std::fputs(";\n\n", f);
}

void ListeTransitionsAfficheListeLola(FILE* f) {
  ArcsParTransition arcs[2];
  Parcours(g_hTeteListeArcs, [&](void* d) -> void* {
    auto* a = static_cast<TypeArc*>(d);
    if (a->sens == 0 || a->sens == 1) arcs[a->sens][a->numeroTransition].push_back(a);
    return nullptr;
  });
  Parcours(g_hTeteListeTransitions, [&](void* d) -> void* {
    auto* t = static_cast<TypeTransition*>(d);
    std::fprintf(f, "TRANSITION  %s\n", nom_lola(t->nom, t->numeroParvis).c_str());
    std::fputs("CONSUME ", f);
    arcs_lola(f, t, arcs[0]);
    std::fputs(";\n", f);
    std::fputs("PRODUCE ", f);
    arcs_lola(f, t, arcs[1]);
    std::fputs(";\n\n", f);
    return nullptr;
  });
}
