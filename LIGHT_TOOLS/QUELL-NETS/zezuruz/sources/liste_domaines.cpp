// Domains: records, components, closing (sub-domains flattened into their
// classes), domain strings of places and type strings of names.

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/index.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/zezuruz.hpp"

// Builds and serves the table of domains, held in one list and found by number or by name. A
// record is created empty, then named, then given its components by name, each of which may be a
// class or another domain. Closing runs once all declarations are in and replaces sub-domains by
// their own components. The string builders and the copy into a place read the component list as
// it stands, so they give classes only after closing.
CListe g_hTeteListeDomaines = nullptr;
int64_t g_nombreDomaines = 0;

namespace {

// The domains by number and by name.
Rangs g_rangs;
Index<TypeDomaine, int64_t> g_parNumero;
Index<TypeDomaine, std::string> g_parNom;

TypeDomaine* par_numero(int64_t numero) { return g_parNumero.trouver(numero); }

// Takes d out of the indexes (before it leaves the list or moves in it).
void retirer(TypeDomaine* d) {
  // Both removals use the record's current keys, so the number and the name must still be intact
  // here. An unnamed record has no entry in the name index.
  g_parNumero.retirer(d->numero, d);
  if (d->nom != nullptr) g_parNom.retirer(d->nom, d);
}

// d has just been put at the head of the list.
void en_tete(TypeDomaine* d) {
  d->rang = g_rangs.tete();
  g_parNumero.ajouter(d->numero, d);
  if (d->nom != nullptr) g_parNom.ajouter(d->nom, d);
}

// Domains already flattened, and those whose flattening is under way further up the recursion.
// Meeting either kind ends the call, which stops repeated warnings and endless recursion when
// domains name each other.
std::set<TypeDomaine*> g_fermes;
std::set<TypeDomaine*> g_enCours;

// Works depth first: a sub-domain is closed before its components are taken over. With D1 made of
// C1 and D2, and D2 made of C2 and C3, closing D1 closes D2 and leaves D1 with C1, C2, C3.
void fermer(TypeDomaine* dom) {
  if (g_fermes.count(dom) != 0 || g_enCours.count(dom) != 0) return;
  g_enCours.insert(dom);
  const char* nom = dom->nom != nullptr ? dom->nom : "";
  // This counts the components as declared, before any sub-domain is expanded.
  if (NbElementListe(dom->listeClasses) == 1) {
    VariableOn("CLASS_REWRITING");
    std::string t = std::string("Domain ") + nom +
                    " is composed of a single class.\nSome tools do not support it.\n";
    Avertissement(t.c_str(), 1, "declaration");
  }
  std::vector<TypeElementListeClasse*> composants, restes, classes;
  Parcours(dom->listeClasses, [&](void* d) -> void* {
    composants.push_back(static_cast<TypeElementListeClasse*>(d));
    return nullptr;
  });
  for (TypeElementListeClasse* c : composants) {
    // Zero means the name matched no class when the component was added. The lookup is repeated
    // because the class may have been declared after the domain.
    if (c->num == 0) c->num = ListeClassesNumClasseNom(c->nom);
    if (c->num > 0) {
      classes.push_back(c);
      continue;
    }
    TypeDomaine* sous = ListeDomainesTrouverNom(c->nom);
    // A domain that names itself is not expanded and falls through to the error below.
    if (sous != nullptr && sous != dom) {
      VariableOn("SUB_DOMAIN");
      std::string t = std::string("Domain ") + c->nom + " is a sub_domain of domain " + nom +
                      ".\nFor some tools only classes must appear in the declaration of domains.\n";
      Avertissement(t.c_str(), 1, "declaration");
      fermer(sous);
      // The records themselves are taken, not copies, so one component record can belong to the
      // lists of several domains.
      Parcours(sous->listeClasses, [&](void* d) -> void* {
        classes.push_back(static_cast<TypeElementListeClasse*>(d));
        return nullptr;
      });
      // The sub-domain moves to the head of the list. It leaves the indexes first and returns with
      // a new rank, so that its rank follows its position.
      retirer(sous);
      EnleveElement(g_hTeteListeDomaines, sous);
      AjoutListe(g_hTeteListeDomaines, sous);
      en_tete(sous);
      std::free(c->nom);
      delete c;
      continue;
    }
    std::string t = std::string("Domain or class ") + (c->nom ? c->nom : "") +
                    ", that composes domain " + nom + ", is not declared.\n";
    Erreur(t.c_str(), 1, "declaration");
    restes.push_back(c);
  }
  // Undeclared components go first and the others keep their order: C1, X, C2 with X unknown
  // becomes X, C1, C2.
  ViderListe(dom->listeClasses);
  for (auto* c : restes) AjoutFinListe(dom->listeClasses, c);
  for (auto* c : classes) AjoutFinListe(dom->listeClasses, c);
  g_enCours.erase(dom);
  g_fermes.insert(dom);
}

// Each name is followed by a blank: C1 and C2 give "C1 C2 ", or " C1 C2 " with blancDevant.
std::string classes_blanc(TypeDomaine* d, bool blancDevant) {
  std::string s = blancDevant ? " " : "";
  Parcours(d->listeClasses, [&](void* e) -> void* {
    s += static_cast<TypeElementListeClasse*>(e)->nom;
    s += " ";
    return nullptr;
  });
  return s;
}

}  // namespace

void ListeDomainesInitialiser() {
  g_hTeteListeDomaines = CreerListe();
  g_nombreDomaines = 0;
  g_rangs.vider();
  g_parNumero.vider();
  g_parNom.vider();
}

int64_t ListeDomainesInitialiserDomaine() {
  auto* d = new TypeDomaine{nullptr, CreerListe(), ++g_nombreDomaines};
  AjoutListe(g_hTeteListeDomaines, d);
  en_tete(d);
  return d->numero;
}

TypeDomaine* ListeDomainesTrouverNom(const char* nom) {
  return nom == nullptr ? nullptr : g_parNom.trouver(nom);
}

// When another domain already has the name, the record being named is dropped and the number of
// the existing one is returned, so the caller must go on with the result. With "D" as number 1,
// naming number 2 "D" deletes it and returns 1. Taking one off the counter keeps numbers distinct
// only if the dropped record was the latest created.
int64_t ListeDomainesInitNom(int64_t numero, const char* nom) {
  TypeDomaine* existant = ListeDomainesTrouverNom(nom);
  TypeDomaine* d = par_numero(numero);
  if (existant != nullptr && existant != d) {
    if (d != nullptr) {
      retirer(d);
      EnleveElement(g_hTeteListeDomaines, d);
      --g_nombreDomaines;
      ViderListe(d->listeClasses);
      DetruireListe(d->listeClasses);
      delete d;
    }
    return existant->numero;
  }
  // A name is set once; a later call with a different unused name changes nothing.
  if (d != nullptr && d->nom == nullptr && nom != nullptr) {
    d->nom = Copie(nom);
    g_parNom.ajouter(d->nom, d);
  }
  return numero;
}

int64_t ListeDomainesClasse(int64_t numero, const char* nom) {
  TypeDomaine* d = par_numero(numero);
  if (d != nullptr && nom != nullptr)
    AjoutFinListe(d->listeClasses,
                  new TypeElementListeClasse{Copie(nom), ListeClassesNumClasseNom(nom)});
  return numero;
}

// The pointers are copied out first because fermer moves records within the list being walked.
void ListeDomainesListeClasses() {
  std::vector<TypeDomaine*> domaines;
  Parcours(g_hTeteListeDomaines, [&](void* d) -> void* {
    domaines.push_back(static_cast<TypeDomaine*>(d));
    return nullptr;
  });
  for (TypeDomaine* d : domaines) fermer(d);
}

int ListeDomainesChercheNom(const char* nom) { return ListeDomainesTrouverNom(nom) ? 1 : 0; }

// Adds to *nombre without resetting it, so the caller sets the starting value. The list receives
// the domain's own component records, and an unknown name changes nothing.
void ListeDomainesCopie(const char* nom, CListe liste, int64_t* nombre) {
  TypeDomaine* d = ListeDomainesTrouverNom(nom);
  if (d == nullptr) return;
  Parcours(d->listeClasses, [&](void* e) -> void* {
    AjoutFinListe(liste, e);
    ++*nombre;
    return nullptr;
  });
}

char* ListeDomainesPlace(char** resultat, int64_t numeroPlace) {
  char* nomDomaine = nullptr;
  ListePlacesNomDomaine(numeroPlace, &nomDomaine);
  TypeDomaine* d = ListeDomainesTrouverNom(nomDomaine);
  // A name that is no domain, such as a single class, stands for itself: C1 gives " C1 ".
  std::string s = d != nullptr ? classes_blanc(d, true)
                               : std::string(" ") + (nomDomaine ? nomDomaine : "null") + " ";
  std::free(nomDomaine);
  *resultat = Copie(s.c_str());
  if (*resultat == nullptr) {
    std::fputs("Pb memoire \n", stdout);
    VtExit(kVt_EndOnError);
  }
  return *resultat;
}

char* ListeDomainesNomPlace(char** resultat, const char* nom) {
  TypeDomaine* d = ListeDomainesTrouverNom(nom);
  std::string s = d != nullptr ? classes_blanc(d, false) : std::string(nom ? nom : "") + " ";
  *resultat = Copie(s.c_str());
  return *resultat;
}

char* ListeDomainesClasseNomPlace(char** resultat, const char* nom) {
  TypeDomaine* d = ListeDomainesTrouverNom(nom);
  if (d == nullptr) {
    *resultat = Copie(nom);
    return *resultat;
  }
  // Only a domain with exactly one component can stand for a class. Otherwise the result is null
  // and *resultat is left untouched.
  if (NbElementListe(d->listeClasses) != 1) return nullptr;
  *resultat = Copie(static_cast<TypeElementListeClasse*>(ListePremier(d->listeClasses))->nom);
  return *resultat;
}

// Tests for the domain's classes as an unbroken run in the same order: C1 C2 is found in C1 C2 C3
// but not in C1 C3 C2. The blanks around names keep C1 from matching C10. A domain without
// components gives a single blank, which is always found.
int ListeDomainesInclusClasse(const char* nom, CListe listeClasses) {
  TypeDomaine* d = ListeDomainesTrouverNom(nom);
  if (d == nullptr || listeClasses == nullptr) return 0;
  std::string dans = " ";
  Parcours(listeClasses, [&](void* e) -> void* {
    dans += static_cast<TypeElementListeClasse*>(e)->nom;
    dans += " ";
    return nullptr;
  });
  return dans.find(classes_blanc(d, true)) != std::string::npos ? 1 : 0;
}
