// Places: records, names and their checks, class lists, lookups and the
// report of unnamed places.

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/index.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/tri.hpp"

// Keeps the places of the net and answers questions about their names, domains and classes. Most
// calls come with the front-end number, some with the internal number given at creation, and name
// lookups serve the duplicate checks. A place is created first, then receives its name and domain
// as text; a later pass turns the domain text into a list of classes. That pass copies domains as
// they stand, so they must be closed before it for the list to hold classes only.
CListe g_hTeteListePlaces = nullptr;
int64_t g_nombrePlaces = 0;
CListe g_placesSansNom = nullptr;

namespace {

// The places by front-end number, internal number and name.
Rangs g_rangs;
Index<TypePlace, int64_t> g_parParvis;
std::vector<TypePlace*> g_parInterne;  // internal numbers are 1 to the count, one each
Index<TypePlace, std::string> g_parNom;

// Internal number n sits in slot n - 1; zero, negative numbers and numbers above the count give
// null.
TypePlace* par_interne(int64_t numero) {
  return numero >= 1 && numero <= static_cast<int64_t>(g_parInterne.size())
             ? g_parInterne[static_cast<std::size_t>(numero - 1)]
             : nullptr;
}

TypePlace* par_nom(const char* nom) { return nom == nullptr ? nullptr : g_parNom.trouver(nom); }

// The walk ends at the first record for which the callback returns non-null, and that record is
// the result.
TypeElementListeClasse* classe_nommee(CListe l, const char* nom) {
  if (l == nullptr || nom == nullptr) return nullptr;
  return static_cast<TypeElementListeClasse*>(Parcours(l, [&](void* d) -> void* {
    auto* c = static_cast<TypeElementListeClasse*>(d);
    return c->nom != nullptr && std::strcmp(c->nom, nom) == 0 ? d : nullptr;
  }));
}

}  // namespace

void ListePlacesInitialiser() {
  g_hTeteListePlaces = CreerListe();
  g_placesSansNom = CreerListe();
  g_nombrePlaces = 0;
  g_rangs.vider();
  g_parParvis.vider();
  g_parInterne.clear();
  g_parNom.vider();
}

// The domain starts as the text "null", not a null pointer, so later comparisons can read it
// directly. The place enters the name index only once it is named.
void ListePlacesInitialiserPlace(int64_t numeroParvis) {
  auto* p = new TypePlace{nullptr, numeroParvis, Copie("null"), CreerListe(), CreerListe(), 0,
                          ++g_nombrePlaces, nullptr, nullptr, 0};
  AjoutListe(g_hTeteListePlaces, p);
  p->rang = g_rangs.tete();
  g_parParvis.ajouter(p->numeroParvis, p);
  // The counter and the vector grow together and are reset together, which keeps each record in
  // the slot par_interne expects.
  g_parInterne.push_back(p);
}

TypePlace* ListePlacesTrouverNum(int64_t numeroParvis) { return g_parParvis.trouver(numeroParvis); }

TypePlace* ListePlacesTrouverInterne(int64_t numero) { return par_interne(numero); }

// The checks only warn: the name is stored even when it is duplicated or is not an identifier. A
// clash with a transition is looked for only when no other place has the name. Since the
// transition side makes the same test, whichever of the two is named second reports the clash.
void ListePlacesInitialiserNom(int64_t numeroParvis, const char* nom) {
  TypePlace* p = ListePlacesTrouverNum(numeroParvis);
  if (p == nullptr || nom == nullptr) return;
  TypePlace* autre = par_nom(nom);
  int64_t transition = 0;
  if (autre != nullptr && autre != p) {
    VtResultSendBeginMessage(kVt_ResultWarning);
    VtResultSendMessage("Two places have the same name.\n", numeroParvis, "name", 0, 0);
    // The second message has no text; it adds the other object to the same result.
    VtResultSendMessage(nullptr, autre->numeroParvis, "name", 0, 0);
    VtResultSendEndMessage();
    VariableOn("DUPLICATED_NAMES");
  } else if ((transition = ListeTransitionsNomPlace(nom)) != 0) {
    VtResultSendBeginMessage(kVt_ResultWarning);
    VtResultSendMessage("A place and a transition have the same name.\n", numeroParvis, "name", 0,
                        0);
    VtResultSendMessage(nullptr, transition, "name", 0, 0);
    VtResultSendEndMessage();
    VariableOn("DUPLICATED_NAMES");
  }
  if (!ChaineTestId(nom)) {
    std::string t = std::string("The name ") + nom +
                    " of the place is not a C identifier.\nSome tools do not support it.\n";
    Avertissement(t.c_str(), numeroParvis, "name");
    VariableOn("NAME_NOT_IDENTIFIER");
  }
  // The old entry is removed while the old name still exists, because that name is its key.
  if (p->nom != nullptr) g_parNom.retirer(p->nom, p);
  std::free(p->nom);
  p->nom = Copie(nom);
  g_parNom.ajouter(p->nom, p);
}

// Stores the text alone; the class list does not follow until ListePlacesListeDomaines runs.
void ListePlacesInitialiserDomaine(int64_t numeroParvis, const char* nomDomaine) {
  TypePlace* p = ListePlacesTrouverNum(numeroParvis);
  if (p == nullptr || nomDomaine == nullptr) return;
  std::free(p->nomDomaine);
  p->nomDomaine = Copie(nomDomaine);
}

void ListePlacesListeDomaines() {
  Parcours(g_hTeteListePlaces, [&](void* d) -> void* {
    auto* p = static_cast<TypePlace*>(d);
    // A place left at "null" keeps an empty class list and a count of 0, which makes it ordinary.
    if (std::strcmp(p->nomDomaine, "null") == 0) return nullptr;
    // Class names are tried before domain names, and a class gives a list of one new record.
    if (ListeClassesTrouverNom(p->nomDomaine) != nullptr) {
      AjoutFinListe(p->listeClasses, new TypeElementListeClasse{
                                         Copie(p->nomDomaine), ListeClassesNumClasseNom(p->nomDomaine)});
      p->nombreClasses = 1;
      return nullptr;
    }
    // ListeDomainesCopie adds to the count, so it must start at zero. The records it appends are
    // shared with the domain and must not be freed through the place.
    p->nombreClasses = 0;
    ListeDomainesCopie(p->nomDomaine, p->listeClasses, &p->nombreClasses);
    return nullptr;
  });
}

// Sorting changes positions in the list, so the ranks and the two ordered indexes are rebuilt
// after it, in that order. The vector by internal number does not depend on list position and
// stays as it is.
void ListePlacesTrier() {
  TrierParNumero<TypePlace>(g_hTeteListePlaces, g_nombrePlaces);
  g_rangs.renumeroter<TypePlace>(g_hTeteListePlaces);
  g_parParvis.refaire(g_hTeteListePlaces, [](const TypePlace* p, int64_t* k) {
    *k = p->numeroParvis;
    return true;
  });
  g_parNom.refaire(g_hTeteListePlaces, cle_nom<TypePlace>);
}

int64_t ListePlacesNombre() { return g_nombrePlaces; }

int ListePlacesNum(int64_t numeroParvis) { return ListePlacesTrouverNum(numeroParvis) ? 1 : 0; }

// Zero can stand for an unknown place because internal numbers start at 1.
int64_t ListePlacesTrouverNumeroInterne(int64_t numeroParvis) {
  TypePlace* p = ListePlacesTrouverNum(numeroParvis);
  return p == nullptr ? 0 : p->numero;
}

int64_t ListePlacesNumParvis(int64_t numero) {
  TypePlace* p = par_interne(numero);
  return p == nullptr ? 0 : p->numeroParvis;
}

// The result 0 covers both a place with classes and an unknown number.
int ListePlacesOrdinaire(int64_t numeroParvis) {
  TypePlace* p = ListePlacesTrouverNum(numeroParvis);
  return p != nullptr && p->nombreClasses == 0 ? 1 : 0;
}

// Hands out the record's own list, so what the caller adds becomes part of the place's marking.
CListe ListePlacesMarquage(int64_t numeroParvis) {
  TypePlace* p = ListePlacesTrouverNum(numeroParvis);
  return p == nullptr ? nullptr : p->marquageInitial;
}

char* ListePlacesNomDomaine(int64_t numeroParvis, char** resultat) {
  // An unknown place gives the same "null" text as a place without a domain.
  TypePlace* p = ListePlacesTrouverNum(numeroParvis);
  *resultat = Copie(p == nullptr ? "null" : p->nomDomaine);
  return *resultat;
}

// Takes an internal number and returns the front-end one. An unknown or unnamed place gives -1 and
// a null *resultat.
int64_t ListePlacesNom(int64_t numero, char** resultat) {
  TypePlace* p = par_interne(numero);
  if (p == nullptr || p->nom == nullptr) {
    *resultat = nullptr;
    return -1;
  }
  *resultat = Copie(p->nom);
  return p->numeroParvis;
}

char* ListePlacesNomClasse(int64_t numeroParvis, char** resultat, int64_t position) {
  TypePlace* p = ListePlacesTrouverNum(numeroParvis);
  if (p == nullptr) return nullptr;
  int64_t i = 0;
  // Positions count from 1, as i is raised before the comparison: position 2 in C1, C2, C3 gives
  // C2. A position outside the list returns null and leaves *resultat untouched.
  auto* c = static_cast<TypeElementListeClasse*>(
      Parcours(p->listeClasses, [&](void* d) -> void* { return ++i == position ? d : nullptr; }));
  if (c == nullptr) return nullptr;
  *resultat = Copie(c->nom);
  return *resultat;
}

int ListePlacesClassePlace(int64_t numeroParvis, const char* nom) {
  TypePlace* p = ListePlacesTrouverNum(numeroParvis);
  return p != nullptr && classe_nommee(p->listeClasses, nom) != nullptr ? 1 : 0;
}

// Unlike ListeDomainesCopie, this resets the count first, so an unknown place yields 0. The
// records appended are the place's own, not copies.
void ListePlacesCopieListeDomaine(CListe liste, int64_t numero, int64_t* nombre) {
  *nombre = 0;
  TypePlace* p = par_interne(numero);
  if (p == nullptr) return;
  Parcours(p->listeClasses, [&](void* d) -> void* {
    AjoutFinListe(liste, d);
    ++*nombre;
    return nullptr;
  });
}

int64_t ListePlacesNomTransition(const char* nom) {
  TypePlace* p = par_nom(nom);
  return p == nullptr ? 0 : p->numeroParvis;
}

void ListePlacesSansNom() {
  if (NbElementListe(g_placesSansNom) == 0) return;
  VariableOn("PL_TR_NOT_NAMED");
  VtResultSendBeginMessage(kVt_ResultWarning);
  VtResultSendMessage("List of unnamed places.\n", 0, nullptr, 0, 0);
  // All unnamed places go into one result, one message per place after the heading.
  Parcours(g_placesSansNom, [&](void* d) -> void* {
    VtResultSendMessage(nullptr, static_cast<TypePlace*>(d)->numeroParvis, nullptr, 0, 0);
    return nullptr;
  });
  VtResultSendEndMessage();
}

// The count also decides the comma, so the caller passes the same counter for each component,
// starting at 0: bounds 5 and 3 are written as "5,3". A component without a bound writes nothing
// and leaves the count alone, so no stray comma appears.
static void borne_place(TypeElementListeClasse* composant, FILE* f, int64_t* nombre, bool max) {
  if (composant == nullptr) return;
  char* v = nullptr;
  if (max) ListeClassesMaxNom(composant->nom, &v);
  else ListeClassesMinNom(composant->nom, &v);
  if (v == nullptr) return;
  std::fprintf(f, "%s%s", *nombre == 0 ? "" : ",", v);
  ++*nombre;
  std::free(v);
}

void ListePlacesMax(TypeElementListeClasse* composant, FILE* f, int64_t* nombre) {
  borne_place(composant, f, nombre, true);
}

void ListePlacesMin(TypeElementListeClasse* composant, FILE* f, int64_t* nombre) {
  borne_place(composant, f, nombre, false);
}
