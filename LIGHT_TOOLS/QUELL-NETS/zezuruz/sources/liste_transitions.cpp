// Transitions: records, names and their checks, guards, the variables met
// on guards and arcs, the free-variable checks and the unnamed report.

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/index.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/tri.hpp"

// Keeps the transitions with their guards and the variables used around them, then checks those
// variables. Each transition has separate variable lists for its guard, its input arcs and its
// output arcs, filled as the net is read. The two free-variable checks compare these lists by
// name, so they must run after the arcs and guards have been recorded. Naming works together with
// the table of places, since a place and a transition sharing a name are reported.
CListe g_hTeteListeTransitions = nullptr;
int64_t g_nombreTransitions = 0;
// Variables of the whole net by arc direction, filled by ListeTransitions. They are separate from
// the lists each transition holds.
CListe g_ListeVarPre = nullptr;
CListe g_ListeVarPost = nullptr;
CListe g_transitionsSansNom = nullptr;

namespace {

// The transitions by front-end number, internal number and name.
Rangs g_rangs;
Index<TypeTransition, int64_t> g_parParvis;
std::vector<TypeTransition*> g_parInterne;  // internal numbers are 1 to the count, one each
Index<TypeTransition, std::string> g_parNom;

// Internal number n is in slot n - 1; a number outside 1 to the count gives null.
TypeTransition* par_interne(int64_t numero) {
  return numero >= 1 && numero <= static_cast<int64_t>(g_parInterne.size())
             ? g_parInterne[static_cast<std::size_t>(numero - 1)]
             : nullptr;
}

TypeTransition* par_nom(const char* nom) { return nom == nullptr ? nullptr : g_parNom.trouver(nom); }

// Variables are matched by exact name; a null list or name counts as not found.
TypeVar* var_nommee(CListe l, const char* nom) {
  if (l == nullptr || nom == nullptr) return nullptr;
  return static_cast<TypeVar*>(Parcours(l, [&](void* d) -> void* {
    auto* v = static_cast<TypeVar*>(d);
    return v->nomVar != nullptr && std::strcmp(v->nomVar, nom) == 0 ? d : nullptr;
  }));
}

// Keeps one entry per name, with the arc met first: x on arc 7 and then on arc 9 stays a single
// record with arc 7.
void ajout_var(CListe l, const char* nom, int64_t numArc) {
  if (l == nullptr || nom == nullptr || var_nommee(l, nom) != nullptr) return;
  // ListeVariablesNomClasse leaves this null for an unknown variable. The type is read now, so a
  // type given to the variable later does not reach this record.
  char* type = nullptr;
  ListeVariablesNomClasse(nom, &type);
  AjoutListe(l, new TypeVar{Copie(nom), type, numArc});
}

}  // namespace

void ListeTransitionsInitialiser() {
  g_hTeteListeTransitions = CreerListe();
  g_ListeVarPre = CreerListe();
  g_ListeVarPost = CreerListe();
  g_transitionsSansNom = CreerListe();
  g_nombreTransitions = 0;
  g_rangs.vider();
  g_parParvis.vider();
  g_parInterne.clear();
  g_parNom.vider();
}

// The transition starts without name or guard, but its three variable lists exist at once, so the
// checks can walk them even when nothing was added.
void ListeTransitionsInitialiserTrans(int64_t numeroParvis) {
  auto* t = new TypeTransition{nullptr, numeroParvis, nullptr,      ++g_nombreTransitions,
                               nullptr, nullptr,      nullptr,      0,
                               CreerListe(), CreerListe(), CreerListe()};
  AjoutListe(g_hTeteListeTransitions, t);
  t->rang = g_rangs.tete();
  g_parParvis.ajouter(t->numeroParvis, t);
  // Appending in step with the counter is what makes the internal number usable as an index.
  g_parInterne.push_back(t);
}

TypeTransition* ListeTransitionsTrouverNum(int64_t numeroParvis) {
  return g_parParvis.trouver(numeroParvis);
}

// A duplicate or a name that is no C identifier is only warned about, and the name is stored all
// the same. A clash with a place is tested only if no other transition has the name.
void ListeTransitionsInitialiserNom(int64_t numeroParvis, const char* nom) {
  TypeTransition* t = ListeTransitionsTrouverNum(numeroParvis);
  if (t == nullptr || nom == nullptr) return;
  TypeTransition* autre = par_nom(nom);
  int64_t place = 0;
  if (autre != nullptr && autre != t) {
    VtResultSendBeginMessage(kVt_ResultWarning);
    VtResultSendMessage("Two transitions have the same name.\n", numeroParvis, "name", 0, 0);
    // This message without text attaches the other transition to the warning just begun.
    VtResultSendMessage(nullptr, autre->numeroParvis, "name", 0, 0);
    VtResultSendEndMessage();
    VariableOn("DUPLICATED_NAMES");
  } else if ((place = ListePlacesNomTransition(nom)) != 0) {
    VtResultSendBeginMessage(kVt_ResultWarning);
    VtResultSendMessage("A place and a transition have the same name.\n", numeroParvis, "name", 0,
                        0);
    VtResultSendMessage(nullptr, place, "name", 0, 0);
    VtResultSendEndMessage();
    VariableOn("DUPLICATED_NAMES");
  }
  if (!ChaineTestId(nom)) {
    std::string x = std::string("The name ") + nom +
                    " of the transition is not a C identifier.\nSome tools do not support it.\n";
    Avertissement(x.c_str(), numeroParvis, "name");
    VariableOn("NAME_NOT_IDENTIFIER");
  }
  // The entry is found by the old name, so it must go before that name is freed. On a first naming
  // there is nothing to remove.
  if (t->nom != nullptr) g_parNom.retirer(t->nom, t);
  std::free(t->nom);
  t->nom = Copie(nom);
  g_parNom.ajouter(t->nom, t);
}

// The list order changes here, so ranks are renumbered before the indexes are rebuilt from the
// list. Internal numbers keep their own vector, which does not follow list order.
void ListeTransitionsTrier() {
  TrierParNumero<TypeTransition>(g_hTeteListeTransitions, g_nombreTransitions);
  g_rangs.renumeroter<TypeTransition>(g_hTeteListeTransitions);
  g_parParvis.refaire(g_hTeteListeTransitions, [](const TypeTransition* t, int64_t* k) {
    *k = t->numeroParvis;
    return true;
  });
  g_parNom.refaire(g_hTeteListeTransitions, cle_nom<TypeTransition>);
}

int64_t ListeTransitionsNombre() { return g_nombreTransitions; }

int64_t ListeTransitionsNumeroInterne(int64_t numeroParvis) {
  TypeTransition* t = ListeTransitionsTrouverNum(numeroParvis);
  return t == nullptr ? 0 : t->numero;
}

// Translates an internal number to the front-end number and copies the name. An unknown transition
// gives 0 and a null *resultat, where ListePlacesNom gives -1.
int64_t ListeTransitionsNumNom(int64_t numero, char** resultat) {
  TypeTransition* t = par_interne(numero);
  *resultat = nullptr;
  if (t == nullptr) return 0;
  *resultat = Copie(t->nom);
  return t->numeroParvis;
}

// Serves the check made when a place is named; zero means no transition has that name.
int64_t ListeTransitionsNomPlace(const char* nom) {
  TypeTransition* t = par_nom(nom);
  return t == nullptr ? 0 : t->numeroParvis;
}

// Each call gives the transition a new, empty guard and returns its tree list for the caller to
// fill. A second call therefore replaces the first guard instead of extending it.
CListe ListeTransitionsPredicat(int64_t numeroParvis) {
  TypeTransition* t = ListeTransitionsTrouverNum(numeroParvis);
  if (t == nullptr) return nullptr;
  // an earlier guard stays reachable: records live until the end of the run
  static CListe anciens = CreerListe();
  // The replaced guard is parked in a list that lasts for the whole run, so pointers into it stay
  // valid.
  if (t->predicat != nullptr) AjoutFinListe(anciens, t->predicat);
  t->predicat = new TypePredicat{0, CreerListe(), CreerListe()};
  return t->predicat->arbrePredicat;
}

void ListeTransitionsAjoutVarArcPre(int64_t numeroParvis, const char* nomVar, int64_t numArc) {
  TypeTransition* t = ListeTransitionsTrouverNum(numeroParvis);
  if (t != nullptr) ajout_var(t->listeVarArcsPre, nomVar, numArc);
}

void ListeTransitionsAjoutVarArcPost(int64_t numeroParvis, const char* nomVar, int64_t numArc) {
  TypeTransition* t = ListeTransitionsTrouverNum(numeroParvis);
  if (t != nullptr) ajout_var(t->listeVarArcsPost, nomVar, numArc);
}

void ListeTransitionsAjoutVarGarde(int64_t numeroParvis, const char* nomVar) {
  TypeTransition* t = ListeTransitionsTrouverNum(numeroParvis);
  // A guard variable belongs to no arc, hence the arc number 0.
  if (t != nullptr) ajout_var(t->listeVarGarde, nomVar, 0);
}

// A sens of 0 selects the input list and any other value the output list. A name already present
// is ignored, so the class given first stays.
void ListeTransitions(const char* nomVar, const char* nomClasse, int sens) {
  CListe l = sens == 0 ? g_ListeVarPre : g_ListeVarPost;
  if (nomVar == nullptr || var_nommee(l, nomVar) != nullptr) return;
  AjoutFinListe(l, new TypeVar{Copie(nomVar), Copie(nomClasse), 0});
}

// Warns about each guard variable that no input arc of the same transition carries. With a guard
// on x and y and only x on input arcs, y is reported.
void ListeTransitionTestGarde() {
  Parcours(g_hTeteListeTransitions, [&](void* d) -> void* {
    auto* t = static_cast<TypeTransition*>(d);
    Parcours(t->listeVarGarde, [&](void* e) -> void* {
      auto* v = static_cast<TypeVar*>(e);
      // Returning null lets the walk go on to the next variable; a non-null value would end it.
      if (var_nommee(t->listeVarArcsPre, v->nomVar) != nullptr) return nullptr;
      std::string x = std::string("Variable ") + v->nomVar +
                      ", used on the guard, is not an input variable. Some tools do not support it\n";
      Avertissement(x.c_str(), t->numeroParvis, "guard");
      VariableOn("FREE_VARIABLE_ON_GUARD");
      return nullptr;
    });
    return nullptr;
  });
}

// Does for output arcs what ListeTransitionTestGarde does for guards. If x comes in on an arc and
// x and z go out, only z is reported.
void ListetransitionTestLibre() {
  Parcours(g_hTeteListeTransitions, [&](void* d) -> void* {
    auto* t = static_cast<TypeTransition*>(d);
    Parcours(t->listeVarArcsPost, [&](void* e) -> void* {
      auto* v = static_cast<TypeVar*>(e);
      if (var_nommee(t->listeVarArcsPre, v->nomVar) != nullptr) return nullptr;
      std::string x = std::string("Output Variable ") + v->nomVar + " is not an input one.\n";
      VtResultSendBeginMessage(kVt_ResultWarning);
      VtResultSendMessage(x.c_str(), t->numeroParvis, nullptr, 0, 0);
      // Points at the arc stored with the variable, which is the first output arc where it was
      // met.
      VtResultSendMessage(nullptr, v->numArc, "valuation", 0, 0);
      VtResultSendEndMessage();
      VariableOn("FREE_VARIABLE");
      return nullptr;
    });
    return nullptr;
  });
}

void ListeTransitionsSansNom() {
  // An empty list ends the call before the session variable is set, so PL_TR_NOT_NAMED is not
  // raised from here.
  if (NbElementListe(g_transitionsSansNom) == 0) return;
  VariableOn("PL_TR_NOT_NAMED");
  VtResultSendBeginMessage(kVt_ResultWarning);
  VtResultSendMessage("List of unnamed transitions.\n", 0, nullptr, 0, 0);
  Parcours(g_transitionsSansNom, [&](void* d) -> void* {
    VtResultSendMessage(nullptr, static_cast<TypeTransition*>(d)->numeroParvis, nullptr, 0, 0);
    return nullptr;
  });
  VtResultSendEndMessage();
}
