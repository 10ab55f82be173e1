#pragma once
// velmora, the coloured-net checker: the records and operations its modules
// share (syntax trees, symbol tables, errors, generation, model lists, peer
// session).

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "LIGHT_TOOLS/COMPONENTS/libvelmora/libvelmora.hpp"

// The data of a list's live elements, in list order.
std::vector<void*> ElementsListe(CListe list);

// Records and texts live until the process ends: the run keeps every block
// it hands out on this registry (so nothing counts as lost), and forgets a
// block only when it frees it.
void* Conserver(void* block);
void Oublier(void* block);

// ---- Syntax trees -------------------------------------------------------

enum TypeNoeud : int32_t {
  classe = 0, domain = 1, fonction = 2, element = 3, intervalle = 4, lien = 5, contenu = 6,
  split = 7, domaineIdent = 8, integer = 9, collection = 10, part = 11, produit = 12,
  descriptionclasse = 13, data = 14, enumeration = 15, product = 16, Vt_link = 17, name = 18,
  character = 19, classeStatic = 20, dunion = 21, var = 22, constante = 23, expr = 24,
  param = 25, complex = 26, marq_init = 27, fin_enum = 28
};

struct noeud {
  TypeNoeud type;
  char* ident;
  int32_t taille;
  int32_t numero;
  int32_t ref_count;
  bool userf;
  noeud* filsg;
  noeud* filsd;
};

// Builders: each returns no node once an error has been counted; a node
// starts with one holder. Chains are Vt_link cells, item on the left.
noeud* CreerNoeud(TypeNoeud kind);
noeud* CreerBinaire(TypeNoeud kind, noeud* left, noeud* right);
noeud* CreerData(const char* text);
noeud* CreerName(char* text);
noeud* CreerInteger();
noeud* CreerChar();
noeud* CreerExpr(const char* op, noeud* left, noeud* right);
noeud* CreerConstanteNum(const char* text);
noeud* CreerConstanteElement(char* classe_name, const char* elem);
noeud* CreerDiffusion(char* classe_name);
noeud* CreerSuccPred(const char* op, const char* var_name, const char* n);
noeud* CreerVarConst(const char* name_text);
noeud* CreerIntervalle(noeud* low, noeud* high);
noeud* CreerClasseDroite(noeud* split_node, noeud* desc);
noeud* CreerClasse(noeud* right);
noeud* CreerDomaine(noeud* dom);
noeud* CreerVar(noeud* dom);
noeud* CreerSousProduit(noeud* chain, noeud* item);
noeud* CreerListeElements(CListe list);
noeud* CreerMarquageInitial(CListe list);
noeud* CreerEnumeration(noeud* chain);
noeud* CreerProduit(noeud* chain);
noeud* CreerProduitElementaire(noeud* chain);
void PositionnerIdent(noeud* node, char* text);
void PositionnerNomClasse(noeud* tree, const char* text);
void PositionnerNomDomaine(noeud* tree, const char* text);
void PositionnerNomVar(noeud* tree, const char* text);
noeud* DupliquerArbre(const noeud* tree);
void DetruireArbre(noeud* tree);
void DetruireNoeud(noeud* node);
void IncrementeRef(noeud* node);
bool NoeudFeuille(const noeud* node);
void SetMarqInit(bool flag);
bool GetMarqInit();

// ---- Symbol tables -------------------------------------------------------

enum TypeDecObjet : int32_t { Decclasse = 1, Decvariable = 2, Decdomaine = 3, Decfonction = 4 };
enum TypeRole : int32_t { ClasseDynamique = 1, ClasseStatic = 2 };

struct GenObjet {
  TypeDecObjet type;
  TypeRole role;
  char* nom;
  noeud* arbre;
};

constexpr int kNbBuckets = 31;

// Sum of (signed character x position from 1), unsigned 32-bit, modulo 31.
unsigned HashCode(const char* text);
GenObjet* RechercheClasse(const char* text);
GenObjet* RechercheDomaine(const char* text);
GenObjet* RechercheVariable(const char* text);
GenObjet* AjouterClasse(const char* text, noeud* tree);
GenObjet* AjouterDomaine(const char* text, noeud* tree);
GenObjet* AjouteVariable(const char* text, noeud* tree);
// Enter every name of the parser's list with a named copy of the tree
// (error 1000 for a name taken, 1006 for a variable in an unknown domain),
// then empty the list. GererVariables without a tree ends the run (3).
void GererClasses(CListe names, noeud* tree);
void GererDomaines(CListe names, noeud* tree);
void GererVariables(CListe names, noeud* tree);
void GererDecorClasses();
void GererDecorDomaines();
void GererDecorVariables();
// Checks a place's domain tree (domain attribute of the current object).
void VerifierDomainePlace(const noeud* tree);
// Calls action on every declared object of one table, bucket 0 to 30, list order.
void ParcoursTable(TypeDecObjet which, void (*action)(GenObjet*));

// ---- Model objects -------------------------------------------------------

enum WFPN_Object : int32_t {
  obj_net = 0, obj_place = 1, obj_queue = 2, obj_transition = 3, obj_immediate = 4, obj_arc = 5,
  obj_inhibitor = 6, obj_unknown = 7
};
enum WFPN_Attrib : int32_t {
  at_declaration = 0, at_authors = 1, at_version = 2, at_project = 3, at_title = 4,
  at_component = 5, at_name = 6, at_domain = 7, at_marking = 8, at_current_marking = 9,
  at_symbolic = 10, at_priority = 11, at_delay = 12, at_weight = 13, at_guard = 14,
  at_valuation = 15, at_comment = 16, at_unknown = 17
};

WFPN_Object String2Object(const char* text);
WFPN_Attrib String2Attrib(const char* text);
const char* Attrib2String(int attribute);

struct Place_Object {
  int32_t numero;
  WFPN_Object type;
  char* name;
  CListe component, domain;
  noeud* arbre_domain;
  CListe marking;
  noeud* arbre_marq;
  CListe symbolic;
};

struct Transition_Object {
  int32_t numero;
  WFPN_Object type;
  char* name;
  CListe component, priority, delay, weight, guard;
  noeud* arbre_guard;
};

struct Arc_Object {
  int32_t numero;
  WFPN_Object type;
  int32_t depart;
  int32_t arrivee;
  CListe value;
  noeud* arbre_value;
};

struct Net_Object {
  CListe authors, version, project;
};

extern CListe listePlaces;
extern CListe listeTransitions;
extern CListe listeArcs;

// Registers the CN, CT, CM and CA handlers and creates the object lists.
void InitAcquisition();
// Copies the model statement (DB up to FB, FB excluded) into output and the
// declaration into "Velmora_dec"; ends the run on a missing file.
void LectureVEXA(const char* input, const char* output);
// Domains, markings, valuations, guards in model order; ".stats" at the end.
void AnalyseAcquisition();
int GetEnonceLines();
Place_Object* TrouverPlace(int32_t n);
Transition_Object* TrouverTransition(int32_t n);
Arc_Object* TrouverArc(int32_t n);
// Takes a record out of its list (the peer's deletions).
void RetirerPlace(Place_Object* p);
void RetirerTransition(Transition_Object* t);
void RetirerArc(Arc_Object* c);
// Parses one attribute's lines (steps 1 to 4 of the attribute pass); write
// says whether a good tree goes into the decorated model.
void AnalyserAttribut(int32_t object, WFPN_Attrib attribute, CListe lines, noeud** tree,
                      bool write);
void LectureCN(int count, char** params);
void LectureCT(int count, char** params);
void LectureCM(int count, char** params);
void LectureCA(int count, char** params);

// ---- Errors --------------------------------------------------------------

constexpr int add_objet = 1;
constexpr int drop_objet = 2;

struct ObjetErreur {
  int32_t numero;
  WFPN_Attrib attrib;
};

void InitialiserErreurs();
bool ErrCheck();
bool ErrWarn();
void ClearErrors();
void GetErrorSumary(int* severe, int* warning);
void SetGrammar(int32_t object, WFPN_Attrib attribute);
int32_t GrammarObject();
// Reporters: one result set on the current object and attribute, the
// suffix of SetErrorMessage appended, counted (syntax: Erreur, semantic:
// ErreurSemantique whatever its level, model: GeneralError).
void Erreur(int importance, int code);
void SendError(int importance, const char* message, int line);
void SetErrorMessage(const char* detail);
void ErreurSemantique(int importance, int code, const char* text);
void GeneralError(int importance, int code, int32_t object);
// A class past the coloured-net readers' limits: a severe error naming it.
void ErreurClasse(const char* text);
// An object number of a command that does not fit an int: a severe error.
void ErreurNumero(const char* text);
int velmora_yyerror(const char* text);
[[noreturn]] void ErreurCritique(int code);
[[noreturn]] void VelmoraPanic(int code, const char* text);
void UpdateObjetsErreur(int32_t object, WFPN_Attrib attribute, int operation);
bool ExisteAttrErreur();
void ErreurValidation();
// The last token text read by the scanner ("" before any), and the number
// of tokens read so far.
const char* DernierToken();
long NombreJetons();

// ---- Decorated model -----------------------------------------------------

// The decorated model: opened for appending, declaration trees written
// renumbered, attribute trees under the numbers they got when parsed,
// "FB()" (no line end) unless an error was counted. In a peer session the
// lines go to the peer instead.
// The decorated model's file, under a private name until the run ends
// (null when it cannot be created); EchecSortie after a failed write keeps
// it from taking its name.
FILE* OuvrirSortie(const char* path);
void EchecSortie();
// The parse work file, removed with the private file on a stopping signal.
void TravailSurSignal(const char* path);
void DebutGeneration(const char* path);
void GererGeneration();
void GenerationNoeuds(int32_t object, const noeud* node, int32_t parent);
void FinGeneration();
void DecorRecursif(noeud* tree);
int GetNbGenere();
int32_t NouveauNumero();

// ---- Parser and scanner --------------------------------------------------

extern noeud* result_gen;
extern CListe listeIdent, listeElement, listeVar, listeMarques;
void Initialisation();
int velmora_yyparse();
extern FILE* velmora_yyin;
extern FILE* velmora_yyout;
extern int velmora_yylineno;
extern int velmora_yydebug;
void ScannerAllerFin();  // moves the input to its end, dropping what was buffered
void ScannerRelire(FILE* input);

// ---- Run state -----------------------------------------------------------

constexpr int kModeStandalone = 1, kModeSession = 8, kModeDebug = 16, kModeT = 32,
              kModeLurano = 256;
int GetMode();
void SetMode(int bits);
void SetNetKind(int kind);
int GetNetKind();
void InitQualification();
// The parse work file: its path and its writer (none while closed).
extern FILE* g_travail;
extern std::string g_cheminTravail;
FILE* FichierTravail();
std::string CheminTravail();
[[noreturn]] void AllouerEchec();

// ---- Peer session and debug model ----------------------------------------

// Serves the peer until "En()" or an empty message (a lost peer reads as one).
void AttenteRequettes();
void DebugOuvrir();
void DebugFermer();
void DebugArbre(const noeud* tree);
void DebugDeclarations();
