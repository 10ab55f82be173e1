// Variables: records, their types and the closing of a type into classes.

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/index.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/tri.hpp"

// Keeps the declared variables and the types they range over. A variable is created, named and
// given one or more types by name; the closing pass then replaces each type that is a domain by
// that domain's classes. Domains are expanded one level only, so they must be closed beforehand.
// The lookups by variable name supply the types recorded for guards and arcs.
CListe g_hTeteListeVariables = nullptr;
int64_t g_nombreVariables = 0;

namespace {

// The variables by number and by name.
Rangs g_rangs;
Index<TypeVariable, int64_t> g_parNumero;
Index<TypeVariable, std::string> g_parNom;

bool cle_numero(const TypeVariable* v, int64_t* k) {
  *k = v->numero;
  return true;
}

TypeVariable* par_numero(int64_t numero) { return g_parNumero.trouver(numero); }

TypeVariable* par_nom(const char* nom) { return nom == nullptr ? nullptr : g_parNom.trouver(nom); }

}  // namespace

void ListeVarInitialiser() {
  g_hTeteListeVariables = CreerListe();
  g_nombreVariables = 0;
  g_rangs.vider();
  g_parNumero.vider();
  g_parNom.vider();
}

// Only the number index gets the record here; it joins the name index when it is named.
int64_t ListeVarInitialiserVariable() {
  auto* v = new TypeVariable{nullptr, ++g_nombreVariables, nullptr, 0, 0, CreerListe()};
  AjoutListe(g_hTeteListeVariables, v);
  v->rang = g_rangs.tete();
  g_parNumero.ajouter(v->numero, v);
  return v->numero;
}

int64_t ListeVariablesInitialiserNom(int64_t numero, const char* nom) {
  TypeVariable* v = par_numero(numero);
  // The first name stays: a second call leaves the record alone, and the number is returned either
  // way.
  if (v != nullptr && v->nom == nullptr && nom != nullptr) {
    v->nom = Copie(nom);
    g_parNom.ajouter(v->nom, v);
  }
  return numero;
}

// Each call adds a component, while the three fields of the record itself describe the latest type
// only. After C1 and then C2, the list holds both and nomClasse is C2.
void ListeVariablesDomaine(int64_t numero, const char* nomType) {
  TypeVariable* v = par_numero(numero);
  if (v == nullptr || nomType == nullptr) return;
  v->nomClasse = Copie(nomType);
  v->numeroClasse = ListeClassesNumClasseNom(nomType);
  v->typeClasse = ListeClassesTypeClasseNom(nomType);
  AjoutFinListe(v->listeClasses,
                new TypeComposantVariable{Copie(nomType), v->numeroClasse, v->typeClasse});
}

// Rebuilds the component list in order. With D made of C1 and C2, a variable typed D ends up with
// C1 and C2.
void ListeVariablesDomaines() {
  Parcours(g_hTeteListeVariables, [&](void* d) -> void* {
    auto* v = static_cast<TypeVariable*>(d);
    std::vector<TypeComposantVariable*> composants, classes;
    Parcours(v->listeClasses, [&](void* e) -> void* {
      composants.push_back(static_cast<TypeComposantVariable*>(e));
      return nullptr;
    });
    for (TypeComposantVariable* c : composants) {
      // A non-zero number marks a declared class, which is kept unchanged.
      if (c->numClasse != 0) {
        classes.push_back(c);
        continue;
      }
      std::string t = std::string("Type ") + (c->nom ? c->nom : "") + " of variable " +
                      (v->nom ? v->nom : "") +
                      " is a domain (not a declared class). Some tools do not support it.\n";
      Avertissement(t.c_str(), 1, "declaration");
      VariableOn("DOMAIN_VARIABLES");
      // The domain must be looked up before the component is freed, since the lookup reads its
      // name. If no domain is found, the component is dropped.
      TypeDomaine* dom = ListeDomainesTrouverNom(c->nom);
      std::free(c->nom);
      delete c;
      if (dom == nullptr) continue;
      Parcours(dom->listeClasses, [&](void* e) -> void* {
        auto* k = static_cast<TypeElementListeClasse*>(e);
        // New records with their own names are made here, so the variable shares nothing with the
        // domain's list.
        classes.push_back(
            new TypeComposantVariable{Copie(k->nom), k->num, ListeClassesTypeClasseNom(k->nom)});
        return nullptr;
      });
    }
    ViderListe(v->listeClasses);
    for (auto* c : classes) AjoutFinListe(v->listeClasses, c);
    return nullptr;
  });
}

// Ranks come first, then both indexes, because the sort has changed the list order.
void ListeVariablesTrier() {
  TrierParNumero<TypeVariable>(g_hTeteListeVariables, g_nombreVariables);
  g_rangs.renumeroter<TypeVariable>(g_hTeteListeVariables);
  g_parNumero.refaire(g_hTeteListeVariables, cle_numero);
  g_parNom.refaire(g_hTeteListeVariables, cle_nom<TypeVariable>);
}

int64_t ListeVariablesNombre() { return g_nombreVariables; }

char* ListeVariablesNomClasse(const char* nomVariable, char** resultat) {
  TypeVariable* v = par_nom(nomVariable);
  // An unknown variable leaves *resultat untouched, so callers set it to null beforehand, as
  // ajout_var does.
  if (v == nullptr) return nullptr;
  *resultat = Copie(v->nomClasse);
  return *resultat;
}

// Returns -1 for an unknown variable. The number dates from ListeVariablesDomaine and is not
// updated when domains are closed.
int64_t ListeVariablesClasseNomVar(const char* nomVariable) {
  TypeVariable* v = par_nom(nomVariable);
  return v == nullptr ? -1 : v->numeroClasse;
}
