#pragma once
// zezuruz, the net verifier and exporter behind the program matrice: the
// records of its lists, the expression trees and the module globals.
//
// Files:
//   chaines.cpp            text routines
//   liste_classes.cpp      colour classes
//   liste_domaines.cpp     domains
//   liste_variables.cpp    variables
//   liste_places.cpp       places
//   liste_transitions.cpp  transitions, their variables, free-variable checks
//   liste_arcs.cpp         arcs and inhibitor arcs
//   arbres.cpp             expression trees, minus-sign watch, printing state
//   interface_vexa.cpp     the decoder's handlers and the end-of-declarations pass
//   sortie_mat.cpp         coloured matrix file and the unnamed-object lists
//   sortie_prod.cpp        PROD net file
//   sortie_c2o.cpp         ordinary matrix and the two names files
//   sortie_lola.cpp        LoLA net
//   sorties.cpp            output files under private names (class Sortie)
//   index.hpp              lookups of the lists by number and name
//   tri.hpp                the sort of a list by internal number
//   zezuruz_main.cpp       the run (VtServiceMain) and the tool's identity
//
// Every list is a CListe walked in order; the first match wins, and the
// lookups by number and name answer the same through indexes (index.hpp).
// Records and texts live until the process ends.

#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"

// ---------------------------------------------------------------- walks
// Calls f(datum) on each live element of l in order; the first non-null
// result stops the walk and is returned.
template <class F>
void* Parcours(CListe l, F&& f) {
  using Fn = std::remove_reference_t<F>;
  return ParcoursListe(
      l,
      [](void* d, void* fp, void*, void*, void*, void*, void*, void*, void*) -> void* {
        return (*static_cast<Fn*>(fp))(d);
      },
      static_cast<void*>(&f));
}

// A private copy of a text; null stays null.
char* Copie(const char* texte);

// ---------------------------------------------------------------- run flags
extern unsigned char g_GenerationZezuruz;
extern unsigned char g_GenerationProd;
extern unsigned char g_GenerationCol2Ord;
extern unsigned char g_GenerationLola;
extern unsigned char g_ProdAutorise;
extern unsigned char g_codeFin;

// Result sets of the checks; an error clears g_codeFin.
void Erreur(const char* texte, int64_t objet, const char* attribut);
void Avertissement(const char* texte, int64_t objet, const char* attribut);
// A persistent session variable set to "ON".
void VariableOn(const char* nom);

// ---------------------------------------------------------------- Chaines
int64_t StringToInt(const char* texte);
int ValeurEntier(const char* texte);
int ChaineTestId(const char* texte);
char* ChaineComposant(const char* texte);
char* ChainePrefixe(const char* texte);
char* ChaineSuffixe(const char* texte, const char* prefixe);

// ---------------------------------------------------------------- classes
struct TypeClasse {
  char* nom;
  int64_t typeClasse;  // 0 unknown, 1 integer, 2 character, 4 interval, 5 enumeration, 6 static
  int64_t numero;
  int64_t num;
  CListe listeElements;  // of char*; null until the first element
  int64_t rang = 0;  // place in its list, for the indexes (index.hpp)
};

// A component of a domain, place, arc or variable type.
struct TypeElementListeClasse {
  char* nom;
  int64_t num;
};

extern CListe g_hTeteListeClasses;
extern int64_t g_nombreClasses;

void ListeClassesInitialiser();
int64_t ListeClassesInitialiserClasse();
int64_t ListeClassesInitialiserNom(int64_t numero, const char* nom);
void ListeClassesType(int64_t numero, int64_t type);
void ListeClassesElement(int64_t numero, const char* element);
void ListeClassesStatique(int64_t numero, const char* nomPere);
void ListeClassesTrier();
int64_t ListeClassesNombre();
TypeClasse* ListeClassesTrouverNumero(int64_t numero);
TypeClasse* ListeClassesTrouverNom(const char* nom);
int64_t ListeClassesTypeClasseNom(const char* nom);
int64_t ListeClassesNumClasseNom(const char* nom);
CListe ListeClassesListeElements(const char* nom);
int64_t ListeClassesTaille(const char* nom);
// Refuses (one error on the declaration) the net whose interval or
// enumeration classes pass the coloured-net readers' limits: 1000000
// elements a class, 2000000 a net.
void ListeClassesVerifierTailles();
void ListeClassesInfoMin(TypeClasse* classe, char** resultat);
void ListeClassesInfoMax(TypeClasse* classe, char** resultat);
void ListeClassesMin(int64_t numero, char** resultat);
void ListeClassesMinNom(const char* nom, char** resultat);
void ListeClassesMax(int64_t numero, char** resultat);
void ListeClassesMaxNom(const char* nom, char** resultat);
int ListeClassesChercheElement(const char* nomClasse, const char* element);
char* ListeClassesRechercheToutes(const char* element);
char* ListeClassesRecherche(const char* nomClasse, int64_t n, char operateur,
                            const char* element, char** resultat);
// The element `pas` (a decimal text) steps after ('+') or before ('-')
// `element` in its class, wrapping round a finite class; empty when the
// class, the element or the step is not one this can move.
std::string ListeClassesDeplacer(const char* nomClasse, const char* element, const char* pas,
                                 char sens);
// 1 when the interval class has bounds made of one letter prefix and digits
// (c1..c3).
int ListeClassesBornesPrefixees(TypeClasse* classe);

// ---------------------------------------------------------------- domains
struct TypeDomaine {
  char* nom;
  CListe listeClasses;  // of TypeElementListeClasse*
  int64_t numero;
  int64_t rang = 0;  // place in its list, for the indexes (index.hpp)
};

extern CListe g_hTeteListeDomaines;
extern int64_t g_nombreDomaines;

void ListeDomainesInitialiser();
int64_t ListeDomainesInitialiserDomaine();
int64_t ListeDomainesInitNom(int64_t numero, const char* nom);
int64_t ListeDomainesClasse(int64_t numero, const char* nom);
void ListeDomainesListeClasses();
int ListeDomainesChercheNom(const char* nom);
TypeDomaine* ListeDomainesTrouverNom(const char* nom);
void ListeDomainesCopie(const char* nom, CListe liste, int64_t* nombre);
char* ListeDomainesPlace(char** resultat, int64_t numeroPlace);
char* ListeDomainesNomPlace(char** resultat, const char* nom);
char* ListeDomainesClasseNomPlace(char** resultat, const char* nom);
int ListeDomainesInclusClasse(const char* nom, CListe listeClasses);

// ---------------------------------------------------------------- variables
struct TypeComposantVariable {
  char* nom;
  int64_t numClasse;
  int64_t typeClasse;
};

struct TypeVariable {
  char* nom;
  int64_t numero;
  char* nomClasse;
  int64_t numeroClasse;
  int64_t typeClasse;
  CListe listeClasses;  // of TypeComposantVariable*
  int64_t rang = 0;  // place in its list, for the indexes (index.hpp)
};

extern CListe g_hTeteListeVariables;
extern int64_t g_nombreVariables;

void ListeVarInitialiser();
int64_t ListeVarInitialiserVariable();
int64_t ListeVariablesInitialiserNom(int64_t numero, const char* nom);
void ListeVariablesDomaine(int64_t numero, const char* nomType);
void ListeVariablesDomaines();
void ListeVariablesTrier();
int64_t ListeVariablesNombre();
char* ListeVariablesNomClasse(const char* nomVariable, char** resultat);
int64_t ListeVariablesClasseNomVar(const char* nomVariable);

// ---------------------------------------------------------------- trees
struct TypeSommet {
  int64_t numeroSommet;
  char* informations;
  int64_t type;
  int32_t existe;
  CListe suivantGauche;  // children, in order
};

// Printing state shared by the walks of the file writers.
extern CListe g_Predicat;
extern int g_affPred;
extern int g_passage;
extern int g_nombreElement;
extern int g_exterieur;
extern int g_interieur;
extern int g_rencMult;
extern int g_rencProd;
extern int g_coef;
extern int g_prem;
extern int g_finFonct;
extern int g_classe;

// The term of an arc function being written: back to its start, begun, or
// closed with fin (the writers' own closing text), which starts the next.
void ArbreTermeEtatZero();
void ArbreTermeOuvrir();
void ArbreTermeFermer(std::FILE* f, const char* fin);

void ArbreInit();
// The minus-sign watch and the trees' node index as at the start of a run.
void ArbresInitialiser();
void ArbreAjouterPremier(CListe liste, int64_t numero, int64_t code, const char* texte);
void ArbreAjouterSommet(CListe liste, int64_t pere, int64_t numero, int64_t code, int gauche,
                        const char* texte);
// Depth-first, pre-order: the node of that number and the list holding it.
TypeSommet* ArbreChercherNum(CListe liste, int64_t numero, CListe* listeTrouvee);
const char* ArbreInformation(TypeSommet* sommet);
const char* ArbreInformationC2O(TypeSommet* sommet);
void ArbresEnleveListe(TypeSommet* sommet, CListe liste);

// ---------------------------------------------------------------- places
struct TypePlace {
  char* nom;
  int64_t numeroParvis;
  char* nomDomaine;
  CListe listeClasses;  // of TypeElementListeClasse*, shared
  CListe marquageInitial;
  int64_t nombreClasses;
  int64_t numero;
  char* component;
  char* symbolic;
  int64_t queue;
  int64_t rang = 0;  // place in its list, for the indexes (index.hpp)
};

extern CListe g_hTeteListePlaces;
extern int64_t g_nombrePlaces;
extern CListe g_placesSansNom;

void ListePlacesInitialiser();
void ListePlacesInitialiserPlace(int64_t numeroParvis);
void ListePlacesInitialiserNom(int64_t numeroParvis, const char* nom);
void ListePlacesInitialiserDomaine(int64_t numeroParvis, const char* nomDomaine);
void ListePlacesListeDomaines();
void ListePlacesTrier();
int64_t ListePlacesNombre();
TypePlace* ListePlacesTrouverNum(int64_t numeroParvis);
// The place of that internal number, null when none.
TypePlace* ListePlacesTrouverInterne(int64_t numero);
int ListePlacesNum(int64_t numeroParvis);
int64_t ListePlacesTrouverNumeroInterne(int64_t numeroParvis);
int64_t ListePlacesNumParvis(int64_t numero);
int ListePlacesOrdinaire(int64_t numeroParvis);
CListe ListePlacesMarquage(int64_t numeroParvis);
char* ListePlacesNomDomaine(int64_t numeroParvis, char** resultat);
int64_t ListePlacesNom(int64_t numero, char** resultat);
char* ListePlacesNomClasse(int64_t numeroParvis, char** resultat, int64_t position);
int ListePlacesClassePlace(int64_t numeroParvis, const char* nom);
void ListePlacesCopieListeDomaine(CListe liste, int64_t numero, int64_t* nombre);
int64_t ListePlacesNomTransition(const char* nom);
void ListePlacesSansNom();
// Walk callbacks of the PROD place writer: the largest (smallest) value of
// the component's class, the first without prefix, the next after ",";
// *nombre counts the values written.
void ListePlacesMax(TypeElementListeClasse* composant, FILE* f, int64_t* nombre);
void ListePlacesMin(TypeElementListeClasse* composant, FILE* f, int64_t* nombre);

// ---------------------------------------------------------------- transitions
struct TypeVar {
  char* nomVar;
  char* nomClasse;
  int64_t numArc;
};

struct TypePredicat {
  int64_t nombreClasses;
  CListe listeClasses;
  CListe arbrePredicat;
};

struct TypeTransition {
  char* nom;
  int64_t numeroParvis;
  TypePredicat* predicat;
  int64_t numero;
  char* component;
  char* priority;
  char* delay;
  int64_t immediate;
  CListe listeVarGarde;
  CListe listeVarArcsPre;
  CListe listeVarArcsPost;
  int64_t rang = 0;  // place in its list, for the indexes (index.hpp)
};

extern CListe g_hTeteListeTransitions;
extern int64_t g_nombreTransitions;
extern CListe g_ListeVarPre;
extern CListe g_ListeVarPost;
extern CListe g_transitionsSansNom;

void ListeTransitionsInitialiser();
void ListeTransitionsInitialiserTrans(int64_t numeroParvis);
void ListeTransitionsInitialiserNom(int64_t numeroParvis, const char* nom);
void ListeTransitionsTrier();
int64_t ListeTransitionsNombre();
TypeTransition* ListeTransitionsTrouverNum(int64_t numeroParvis);
int64_t ListeTransitionsNumeroInterne(int64_t numeroParvis);
int64_t ListeTransitionsNumNom(int64_t numero, char** resultat);
int64_t ListeTransitionsNomPlace(const char* nom);
CListe ListeTransitionsPredicat(int64_t numeroParvis);
void ListeTransitionsAjoutVarArcPre(int64_t numeroParvis, const char* nomVar, int64_t numArc);
void ListeTransitionsAjoutVarArcPost(int64_t numeroParvis, const char* nomVar, int64_t numArc);
void ListeTransitionsAjoutVarGarde(int64_t numeroParvis, const char* nomVar);
void ListeTransitions(const char* nomVar, const char* nomClasse, int sens);
void ListeTransitionTestGarde();
void ListetransitionTestLibre();
void ListeTransitionsSansNom();

// ---------------------------------------------------------------- arcs
struct TypeArc {
  int64_t numeroParvis;
  int64_t numeroPlace;
  int64_t numeroTransition;
  int64_t numero;
  int16_t sens;
  int64_t nombreClasses;
  CListe listeClasses;
  CListe arbreFonction;
  int64_t origine;    // front-end numbers of the two ends, as the model gives them
  int64_t extremite;
  int64_t placeParvis;       // front-end numbers of its place and transition,
  int64_t transitionParvis;  // known once the declarations are closed
  int64_t rang = 0;  // place in its list, for the indexes (index.hpp)
};

struct TypeInhibiteur {
  int64_t numeroParvis;
  int64_t numeroPlace;
  int64_t numeroTransition;
  int64_t numero;
  int64_t nombreClasses;
  CListe listeClasses;
  CListe arbreFonction;
  int64_t placeParvis;
  int64_t transitionParvis;
  int64_t rang = 0;  // place in its list, for the indexes (index.hpp)
};

extern CListe g_hTeteListeArcs;
extern int64_t g_nombreArcs;
extern CListe g_hTeteListeInhibiteurs;
extern int64_t g_nombreInhibiteurs;
extern CListe g_listePlaces;  // of int64_t*

void ListeArcsInitialiser();
void ListeArcsInitialiserArcs(int64_t numeroParvis, int64_t origine, int64_t extremite);
// Directions, ends and order of the arcs, once every node is known.
void ListeArcsResoudre();
void ListeArcsListeDomaines();
TypeArc* ListeArcsTrouverNum(int64_t numeroParvis);
// Changes with every change of the arc list: a view of it built at one
// value holds while the value stays.
int64_t ListeArcsVersion();
CListe ListeArcsFonction(int64_t numeroParvis, int16_t* sens);
int64_t ListeArcsNumPlace(int64_t numeroParvis);
int64_t ListeArcsNumTransition(int64_t numeroParvis);
int ListeArcsClassePlace(int64_t numeroParvis, const char* nom);
char* ListeArcsClasse(int64_t numeroParvis, int64_t position, char** resultat, int64_t* type);
// One entry of the arc-number table of the coloured matrix file.
struct TypeNumArc {
  int64_t numeroParvis;
  int64_t numeroPlace;
  int64_t numeroTransition;
};
// Writes the table, one "!...!" line a place, taking out of the list (of
// TypeNumArc*, ordered by place then transition) every record written.
void ListeArcsNumArc(CListe liste, int64_t nombrePlaces, int64_t nombreTransitions, FILE* f);

void ListeInhibiteursInitialiser();
void ListeInhibiteursInitialiserArcs(int64_t numeroParvis, int64_t placeParvis,
                                     int64_t transitionParvis);
void ListeInhibiteursResoudre();
void ListeInhibiteursListeDomaines();
TypeInhibiteur* ListeInhibiteursTrouverNum(int64_t numeroParvis);
CListe ListeInhibiteursFonction(int64_t numeroParvis);
int64_t ListeInhibiteursNumPlace(int64_t numeroParvis);
int ListeInhibiteursClassePlace(int64_t numeroParvis, const char* nom);
int RecherchePlace(int64_t numero);

// ---------------------------------------------------------------- reader
void InterfaceTraiterCN(int count, char** params);
void InterfaceTraiterCT(int count, char** params);
void InterfaceTraiterCA(int count, char** params);
void InterfaceTraiterCS(int count, char** params);
void InterfaceTraiterAS(int count, char** params);
void InterfaceTraiterFB(int count, char** params);
int InterfaceTriEffectue();
// The reader's state as at the start of a run (the trees' too).
void InterfaceInitialiser();
// The end-of-declarations pass; runs once.
void InterfaceFinDeclarations();

// ---------------------------------------------------------------- output files
// An output file of the run, written under a private name beside its own
// ("<name>.XXXXXX") and renamed over it once written whole, so that a
// reader never meets half a file and a failed or stopped run leaves the
// older file whole:
// 1. ouvrir makes the private file, with the older file's mode or the one
//    a new file gets; a name that is no regular file (a device, a pipe), a
//    link that leads nowhere, a file the run may not write or a directory
//    that takes no new file is opened in place, as it always was. Through
//    a link to a file, that file is replaced.
// 2. fermer closes the file: false when a write or the close failed.
//    promouvoir then gives the private file its name (closing it first if
//    need be): false when that fails, the private file being removed.
// 3. abandonner closes the file and removes its private file. Every file
//    not promoted is abandoned at exit, and its private file removed on
//    SIGTERM, SIGHUP or SIGINT before the signal ends the run.
// 4. While a file is open SIGXFSZ is ignored: a write past the file size
//    limit fails (EFBIG) as any failed write does, and is reported.
class Sortie {
 public:
  Sortie() = default;
  Sortie(const Sortie&) = delete;
  Sortie& operator=(const Sortie&) = delete;
  ~Sortie();
  bool ouvrir(const std::string& nom);  // false: the file cannot be made
  FILE* f() const { return f_; }
  bool fermer();
  bool promouvoir();
  void abandonner();
  static void abandonnerToutes();

 private:
  bool en_place(int descripteur = -1);  // through a copy of `descripteur` when >= 0
  void oublier();
  std::string nom_;
  std::string prive_;  // empty when written in place
  FILE* f_ = nullptr;
  int place_ = -1;     // its slot for the signal handler
};

// ---------------------------------------------------------------- writers
// Writes the file, or reports the failed write naming it and ends the run.
void ListeArcsAfficheArcsC2O(FILE* f);
void ListePlacesAfficheListeMarquageC2O(FILE* f);
void ListeInhibiteursAfficheArcsC2O(FILE* f);
void ListePlacesAfficheListePARVISC2O(FILE* f);
void ListeTransitionsAfficheListePARVISC2O(FILE* f);
void ListePlacesAfficheListeNomLola(FILE* f);
void ListePlacesAfficheListeMarquageLola(FILE* f);
void ListeTransitionsAfficheListeLola(FILE* f);

// The integer text of an arc's valuation or the default valuation; the
// integer text of a marking ("1" for one that is no plain integer, null
// without marking).
const char* ValeurArc(CListe arbreFonction);
// The token counts of coloured markings, for the ordinary files; a count
// that does not fit is an error of the place's marking.
void ListePlacesCompterJetons();
const char* ValeurMarquage(const TypePlace* p);
// The weight of an ordinary arc: its integer text read by the range-checked
// number reader, 0 to 2147483647 as the ordinary files carry; -1 when the
// text is no such number.
int64_t PoidsArc(const TypeArc* a);
// Checks, before the matrix, ordinary and LoLA writers run, that every
// weight and every sum of parallel weights is a number those files carry;
// one error on the arc for each cell that does not.
void ListeArcsVerifierPoids();

// Coloured matrix file. Arc functions: kind 1 for coloured arcs and
// inhibitor arcs of coloured places, 2 for inhibitor arcs of ordinary places.
void ArbresAfficherFonctionMAT(CListe liste, FILE* f, int genre);
void ArbresAfficherMarquageMAT(CListe liste, FILE* f, int64_t numeroPlace);
void ListePlacesAfficheListePARVIS(FILE* f);
void ListeTransitionsAfficheListePARVIS(FILE* f);
void ListePlacesAfficheListeNomMAT(FILE* f);
void ListeTransitionsAfficheListeNomMAT(FILE* f);
void ListeClassesAfficheListeNomMAT(FILE* f);
void ListeVariablesAfficheListeNom(FILE* f);
void ListeClassesAfficheTypeMAT(TypeClasse* classe, FILE* f);
void ListeClassesAfficheListeEltsMAT(FILE* f);
void ListeVariablesAfficheListeClasse(FILE* f);
void ListeArcsAfficheArcsMAT(FILE* f);
// The classes met in a transition's guard, computed again on each call.
void ListeTransitionsClassesPredicat(TypeTransition* t);
void ListeTransitionsListePredicatsMAT(FILE* f);
void ListePlacesAfficheListeMarquageMAT(FILE* f);
void ListeInhibiteursAfficheArcs(FILE* f);

// PROD net file: "#enum" lines, "#place" lines, "#trans" blocks.
void ListeClassesAffichePROD(TypeClasse* classe, FILE* f);
void ListeClassesAfficheListeEltsPROD(FILE* f);
void ListePlacesAffichePROD(TypePlace* place, FILE* f);
void ListePlacesAfficheListePROD(FILE* f);
void ListeTransitionsAfficheNomPROD(TypeTransition* t, FILE* f);
// The most lines of a transition's comp block (one variable over the
// largest class the readers take needs 2000000, two over classes of 1000
// 2001000); past it the PROD file is refused (left empty, g_ProdAutorise
// cleared).
constexpr int64_t kMaxCompLines = 4000000;
// The two macro lines that open a PROD file: the element n steps after or
// before x in a class of taille elements from min. With n below taille
// (the writer reduces every step), each sum stays between min and
// min + taille - 1 or below 2 * taille, so a class that ends at the largest
// int computes within PROD's int.
constexpr const char* kProdSuccMacro =
    "#define Succ(x,n,taille,min) ((x-(min)+1+n)%taille==0? (min)+(taille-1) :((x-(min)+1+n)%taille)+(min)-1)\n";
constexpr const char* kProdPredMacro =
    "#define Pred(x,n,taille,min) (((min)+(taille-1))-(((min)+(taille-1)-x+n)%taille))\n";
void ListeTransitionsAfficheListePROD(FILE* f);
void ArbresAfficherFonctionPROD(CListe liste, FILE* f, int64_t numeroPlace, int64_t nombreClasses,
                                int64_t numeroArc, int sens);
void ArbresAfficherMarquagePROD(CListe liste, FILE* f, int64_t numeroPlace, int64_t nombreClasses);
void ListeTransitionsListePredicatsPROD(FILE* f, int64_t numeroTransition);
