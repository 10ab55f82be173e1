// Arcs and inhibitor arcs: records, the resolution of their ends once every
// node is known, their order, class lists and lookups.
//
// An arc keeps the two end numbers the model gives; the end-of-declarations
// pass (all nodes and arcs come before it) decides its direction, takes the
// internal numbers of its place and transition and orders the list by
// (direction, place, transition), ties in order of creation. An arc that
// does not link a place with a transition is an error and leaves the list.

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_set>
#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/index.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/outils.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/zezuruz.hpp"

// Records arcs and inhibitor arcs as they are declared, settles them in one later pass, and then
// answers lookups by front-end number. Each kind has a list, ranks, an index and a counter that
// its initialising call resets together, so that call comes first. Declaring only stores the given
// ends: the internal place and transition numbers stay 0 until the resolving call, and the calls
// that copy class lists from the places read those numbers. Resolving rebuilds list, ranks and
// index in one go through remplacer, and the lookups use the index instead of walking the list.
CListe g_hTeteListeArcs = nullptr;
int64_t g_nombreArcs = 0;
CListe g_hTeteListeInhibiteurs = nullptr;
int64_t g_nombreInhibiteurs = 0;
CListe g_listePlaces = nullptr;

namespace {

const char* const kArcMalRelie = "The arc does not link a place with a transition.\n";

// The arcs and the inhibitor arcs by front-end number; the places that
// have an inhibitor arc.
Rangs g_rangsArcs;
Index<TypeArc, int64_t> g_arcs;
Rangs g_rangsInhibiteurs;
Index<TypeInhibiteur, int64_t> g_inhibiteurs;
// Holds internal place numbers, the same ones as g_listePlaces, so that RecherchePlace answers
// without a walk.
std::unordered_set<int64_t> g_placesInhibees;
// Goes up when the arc list is reset, extended or resolved, so a caller that keeps something
// derived from the list can tell that it is out of date.
int64_t g_versionArcs = 0;

template <class T>
bool cle_parvis(const T* a, int64_t* k) {
  *k = a->numeroParvis;
  return true;
}

// The list holds v, in order; ranks and index follow.
template <class T>
void remplacer(CListe l, const std::vector<T*>& v, Rangs& rangs, Index<T, int64_t>& index) {
  // Only the list is emptied, not the records: v holds the same pointers, which go back in the new
  // order. Ranks and index come after, as both are read from the finished list.
  ViderListe(l);
  for (T* x : v) AjoutFinListe(l, x);
  rangs.renumeroter<T>(l);
  index.refaire(l, cle_parvis<T>);
}

// An arc is never dropped: without memory the run ends.
[[noreturn]] void memoire_epuisee() {
  VtTrace("Pb memoire");
  VtExit(kVt_EndOnError);
}

// Internal transition numbers start above 0 for this test; 0 is read as "no such transition".
bool est_transition(int64_t n) { return ListeTransitionsNumeroInterne(n) != 0; }

// The callback hands back the element itself on a match, and that pointer becomes the result;
// classes without a name are passed over.
TypeElementListeClasse* classe_nommee(CListe l, const char* nom) {
  if (l == nullptr || nom == nullptr) return nullptr;
  return static_cast<TypeElementListeClasse*>(Parcours(l, [&](void* d) -> void* {
    auto* c = static_cast<TypeElementListeClasse*>(d);
    return c->nom != nullptr && std::strcmp(c->nom, nom) == 0 ? d : nullptr;
  }));
}

// A domain name takes precedence over a class name: the domain is tested for inclusion in the
// list, and only a name that is no domain is looked for as a single class.
int classe_place(CListe classes, const char* nom) {
  if (ListeDomainesChercheNom(nom)) return ListeDomainesInclusClasse(nom, classes);
  return classe_nommee(classes, nom) != nullptr ? 1 : 0;
}

}  // namespace

void ListeArcsInitialiser() {
  g_hTeteListeArcs = CreerListe();
  g_nombreArcs = 0;
  g_rangsArcs.vider();
  g_arcs.vider();
  ++g_versionArcs;
}

void ListeArcsInitialiserArcs(int64_t numeroParvis, int64_t origine, int64_t extremite) {
  auto* a = new (std::nothrow) TypeArc{numeroParvis, 0, 0, 0, 0, 0, nullptr, nullptr,
                                       origine,      extremite, 0, 0};
  if (a == nullptr) memoire_epuisee();
  a->numero = ++g_nombreArcs;
  a->listeClasses = CreerListe();
  a->arbreFonction = CreerListe();
  AjoutFinListe(g_hTeteListeArcs, a);
  // The rank has to describe the end of the list, where the record was just put; pairing fin()
  // with an insertion at the head would break the order the ranks stand for.
  a->rang = g_rangsArcs.fin();
  g_arcs.ajouter(a->numeroParvis, a);
  ++g_versionArcs;
}

void ListeArcsResoudre() {
  std::vector<TypeArc*> gardes;
  for (TypeArc* a : contenu<TypeArc>(g_hTeteListeArcs)) {
    // The direction follows from which end is a place: origin place 3 and end transition 8 give
    // sens 0, origin transition 8 and end place 3 give sens 1. In both cases placeParvis is 3 and
    // transitionParvis is 8.
    if (ListePlacesNum(a->origine) && est_transition(a->extremite)) {
      a->sens = 0;
      a->placeParvis = a->origine;
      a->transitionParvis = a->extremite;
    } else if (est_transition(a->origine) && ListePlacesNum(a->extremite)) {
      a->sens = 1;
      a->placeParvis = a->extremite;
      a->transitionParvis = a->origine;
    } else {
      Erreur(kArcMalRelie, a->numeroParvis, nullptr);
      // The record owns these two lists, so they go before it. List and index still hold the dead
      // pointer until remplacer runs below, so no arc may be looked up in between.
      DetruireListe(a->listeClasses);
      DetruireListe(a->arbreFonction);
      delete a;
      continue;
    }
    a->numeroPlace = ListePlacesTrouverNumeroInterne(a->placeParvis);
    a->numeroTransition = ListeTransitionsNumeroInterne(a->transitionParvis);
    gardes.push_back(a);
  }
  // As (direction, place, transition), the arcs (0,2,1), (1,1,1), (0,1,3) become (0,1,3), (0,2,1),
  // (1,1,1).
  std::stable_sort(gardes.begin(), gardes.end(), [](TypeArc* x, TypeArc* y) {
    if (x->sens != y->sens) return x->sens < y->sens;
    if (x->numeroPlace != y->numeroPlace) return x->numeroPlace < y->numeroPlace;
    return x->numeroTransition < y->numeroTransition;
  });
  remplacer(g_hTeteListeArcs, gardes, g_rangsArcs, g_arcs);
  ++g_versionArcs;
}

// Runs after ListeArcsResoudre, since the place is found by its internal number.
void ListeArcsListeDomaines() {
  Parcours(g_hTeteListeArcs, [&](void* d) -> void* {
    auto* a = static_cast<TypeArc*>(d);
    ListePlacesCopieListeDomaine(a->listeClasses, a->numeroPlace, &a->nombreClasses);
    return nullptr;
  });
}

TypeArc* ListeArcsTrouverNum(int64_t numeroParvis) { return g_arcs.trouver(numeroParvis); }

int64_t ListeArcsVersion() { return g_versionArcs; }

// Returns the arc's own list, not a copy. For an unknown arc the result is null and *sens is left
// as it was; sens may be null when the direction is not wanted.
CListe ListeArcsFonction(int64_t numeroParvis, int16_t* sens) {
  TypeArc* a = ListeArcsTrouverNum(numeroParvis);
  if (a == nullptr) return nullptr;
  if (sens != nullptr) *sens = a->sens;
  return a->arbreFonction;
}

// Gives -1 for an unknown arc, and 0 for a known one that is not resolved yet.
int64_t ListeArcsNumPlace(int64_t numeroParvis) {
  TypeArc* a = ListeArcsTrouverNum(numeroParvis);
  return a == nullptr ? -1 : a->placeParvis;
}

int64_t ListeArcsNumTransition(int64_t numeroParvis) {
  TypeArc* a = ListeArcsTrouverNum(numeroParvis);
  return a == nullptr ? -1 : a->transitionParvis;
}

int ListeArcsClassePlace(int64_t numeroParvis, const char* nom) {
  TypeArc* a = ListeArcsTrouverNum(numeroParvis);
  return a == nullptr ? 0 : classe_place(a->listeClasses, nom);
}

// Positions count from 1. The name is a fresh copy for the caller to free; when the arc or the
// position does not exist, null is returned and neither output is written.
char* ListeArcsClasse(int64_t numeroParvis, int64_t position, char** resultat, int64_t* type) {
  TypeArc* a = ListeArcsTrouverNum(numeroParvis);
  if (a == nullptr) return nullptr;
  int64_t i = 0;
  auto* c = static_cast<TypeElementListeClasse*>(
      Parcours(a->listeClasses, [&](void* d) -> void* { return ++i == position ? d : nullptr; }));
  if (c == nullptr) return nullptr;
  *resultat = Copie(c->nom);
  if (type != nullptr) *type = ListeClassesTypeClasseNom(c->nom);
  return *resultat;
}

// Writes one row a place and uses up the list, which must be sorted by place, then transition.
// With 4 transitions and arcs 7 and 9 both at transition 2, the row has a zero for cell 1, then "
// 7,9", then zeros for cells 3 and 4.
void ListeArcsNumArc(CListe liste, int64_t nombrePlaces, int64_t nombreTransitions, FILE* f) {
  // Cell by cell, the head record is taken when it is that cell's; the run
  // of cells before the next record's is written at once.
  for (int64_t i = 1; i <= nombrePlaces; ++i) {
    std::fputs("!", f);
    int64_t j = 1;
    TypeNumArc* tete;
    // A record out of order or past the last transition ends the row and stays at the head, so the
    // rows after it are written as zeros.
    while ((tete = static_cast<TypeNumArc*>(ListePremier(liste))) != nullptr && tete->numeroPlace == i &&
           tete->numeroTransition >= j && tete->numeroTransition <= nombreTransitions) {
      const int64_t cellule = tete->numeroTransition;
      zeros(f, j, cellule - 1);
      std::fprintf(f, cellule == 1 ? "%ld" : " %ld", static_cast<long>(tete->numeroParvis));
      EnleveElement(liste, tete);
      // Further arcs of the same cell are joined with commas, so they take no extra column.
      while ((tete = static_cast<TypeNumArc*>(ListePremier(liste))) != nullptr &&
             tete->numeroPlace == i && tete->numeroTransition == cellule) {
        std::fprintf(f, ",%ld", static_cast<long>(tete->numeroParvis));
        EnleveElement(liste, tete);
      }
      j = cellule + 1;
    }
    zeros(f, j, nombreTransitions);
    std::fputs("!\n", f);
  }
}

void ListeInhibiteursInitialiser() {
  g_hTeteListeInhibiteurs = CreerListe();
  g_listePlaces = CreerListe();
  g_nombreInhibiteurs = 0;
  g_rangsInhibiteurs.vider();
  g_inhibiteurs.vider();
  g_placesInhibees.clear();
}

// The caller already names which end is the place, so no direction is worked out;
// ListeInhibiteursResoudre only checks that both ends exist.
void ListeInhibiteursInitialiserArcs(int64_t numeroParvis, int64_t placeParvis,
                                     int64_t transitionParvis) {
  auto* a = new (std::nothrow)
      TypeInhibiteur{numeroParvis, 0, 0, 0, 0, nullptr, nullptr, placeParvis, transitionParvis};
  if (a == nullptr) memoire_epuisee();
  a->numero = ++g_nombreInhibiteurs;
  a->listeClasses = CreerListe();
  a->arbreFonction = CreerListe();
  AjoutFinListe(g_hTeteListeInhibiteurs, a);
  a->rang = g_rangsInhibiteurs.fin();
  g_inhibiteurs.ajouter(a->numeroParvis, a);
}

void ListeInhibiteursResoudre() {
  std::vector<TypeInhibiteur*> gardes;
  std::vector<int64_t> places;
  for (TypeInhibiteur* a : contenu<TypeInhibiteur>(g_hTeteListeInhibiteurs)) {
    if (!ListePlacesNum(a->placeParvis) || !est_transition(a->transitionParvis)) {
      Erreur(kArcMalRelie, a->numeroParvis, nullptr);
      DetruireListe(a->listeClasses);
      DetruireListe(a->arbreFonction);
      delete a;
      continue;
    }
    a->numeroPlace = ListePlacesTrouverNumeroInterne(a->placeParvis);
    a->numeroTransition = ListeTransitionsNumeroInterne(a->transitionParvis);
    gardes.push_back(a);
    places.push_back(a->numeroPlace);
  }
  std::stable_sort(gardes.begin(), gardes.end(), [](TypeInhibiteur* x, TypeInhibiteur* y) {
    return x->numeroPlace < y->numeroPlace;
  });
  remplacer(g_hTeteListeInhibiteurs, gardes, g_rangsInhibiteurs, g_inhibiteurs);
  // Sorting first lets unique drop repeats, as it only compares neighbours: places 5, 2, 5 give 2,
  // 5.
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  for (int64_t p : places) {
    // The list holds pointers, so each number gets its own heap copy. Places are appended without
    // emptying the list, so this pass runs once per ListeInhibiteursInitialiser.
    AjoutFinListe(g_listePlaces, new int64_t(p));
    g_placesInhibees.insert(p);
  }
}

// Needs the internal place numbers set by ListeInhibiteursResoudre.
void ListeInhibiteursListeDomaines() {
  Parcours(g_hTeteListeInhibiteurs, [&](void* d) -> void* {
    auto* a = static_cast<TypeInhibiteur*>(d);
    if (a->nombreClasses != 0) return nullptr;  // given once
    ListePlacesCopieListeDomaine(a->listeClasses, a->numeroPlace, &a->nombreClasses);
    return nullptr;
  });
}

TypeInhibiteur* ListeInhibiteursTrouverNum(int64_t numeroParvis) {
  return g_inhibiteurs.trouver(numeroParvis);
}

CListe ListeInhibiteursFonction(int64_t numeroParvis) {
  TypeInhibiteur* a = ListeInhibiteursTrouverNum(numeroParvis);
  return a == nullptr ? nullptr : a->arbreFonction;
}

int64_t ListeInhibiteursNumPlace(int64_t numeroParvis) {
  TypeInhibiteur* a = ListeInhibiteursTrouverNum(numeroParvis);
  return a == nullptr ? -1 : a->placeParvis;
}

int ListeInhibiteursClassePlace(int64_t numeroParvis, const char* nom) {
  TypeInhibiteur* a = ListeInhibiteursTrouverNum(numeroParvis);
  return a == nullptr ? 0 : classe_place(a->listeClasses, nom);
}

// Takes the internal place number, not the front-end one that the other lookups use.
int RecherchePlace(int64_t numero) { return g_placesInhibees.count(numero) != 0 ? 1 : 0; }
