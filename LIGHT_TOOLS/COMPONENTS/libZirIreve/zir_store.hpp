#pragma once
// The coloured net store: one coloured Petri net per process, held in a few
// global tables of plain records.
//
// 1. Places, transitions and arcs carry a front-end number (`nro_parvis`,
//    the model's object number) and an internal number, their table index.
//    Tables only grow; a deleted entry keeps its index and reads -4.
// 2. Colours are references: interval values, enumeration positions from 0,
//    integers, letters "a".."z" 0-25 and "A".."Z" 26-51; -8 is "any" and,
//    while a marking is built, -1 is "ALL".
// 3. Construction and change operations answer a t_CodeErreur (0 success);
//    queries by internal number answer -1 for any bad argument and write
//    nothing then.

#include <cstdint>
#include <vector>

#include "LIGHT_TOOLS/COMPONENTS/libZirIreve/zir_records.hpp"

// ---------------------------------------------------------------- classes
struct t_Interval {
  int limite_inferieure;
  int limite_superieure;
};
struct t_Classe {
  char dont_care;
  char* couleur;
};
struct t_Enumere {
  int cardinal;
  t_Classe* p_classe;
};
union t_dim_classe {
  t_Interval interval;
  t_Enumere enumeration;
};
struct descr_classe {
  char* nom_classe;
  int type;  // t_TypeClasse
  t_dim_classe dimen_classe;
};
struct t_EnsClasses {
  int nb_classes;
  descr_classe* p_descr_classe;
};

struct domaine {
  char* nom_domaine;
  int taille_dom;
  int* p_tableau_ref_clas;
};
struct tableau_dom {
  int nb_domaines;
  domaine* p_domaine;
};
using t_TableauDom = tableau_dom;

struct descr_var {
  char* nom_var;
  int nro_classe;
};
struct tableau_var {
  int nb_var_reseau;
  descr_var* p_descr_var;
};
using t_TableauVar = tableau_var;

// ---------------------------------------------------------------- marks
struct t_couleur {
  int ref_couleur;
};
struct inst_trans {
  int nro_instance;
  int nb_fois_marque_prise_inst;
  inst_trans* suivant;
};
struct inst_prises {
  int nro_trans;
  int nb_fois_marque_prise_trans;
  inst_trans* p_inst_trans;
  inst_prises* suivant;
};
struct t_InstancesMarque {
  int nb_total_fois_marque;
  inst_prises* p_instances_prises;
};
struct marque {
  int occur;
  t_couleur* p_t_couleur;  // null on an uncoloured place
  t_Interval estampille;
  t_InstancesMarque instances_marque;
  marque* suivant;
  marque* avant;
};
using t_PMark = marque*;

// ---------------------------------------------------------------- places
struct trans_place {
  int nb_trans;
  int* p_ref_trans;
};
struct place_struct {
  int nro_parvis;
  char* nom_place;
  int page;
  int taille_dom;
  int* p_tab_ref_clas;  // borrowed from the domain; null when uncoloured
  int nb_marques;
  marque* p_marque;
  trans_place trans_sortie;  // transitions the place feeds
  trans_place trans_entree;  // transitions that feed the place
};
struct t_Place {
  int nb_places;
  place_struct* p_TableauPlaces;
};

// ---------------------------------------------------------------- colour functions
struct descr_base {
  int lieu;
  t_FctBase f_base;
  int ref_constante;
  descr_base* suivant;
};
struct descr_f_elem {
  int occur_var;
  int ref_var;  // variable number, -3 constants, -6 diffusions, -7 uncoloured number
  descr_base* p_descr_base;
};
struct f_elem {
  int coeff_f_elem;
  int nb_var;
  descr_f_elem* p_descr_f_elem;
  t_ArbrePred p_predicat;  // not owned
};
struct fonct_couleur {
  int nb_f_elem;
  int nro_place;
  t_Interval estampille;
  int taille_dom;
  f_elem* p_f_elem;
};

// ---------------------------------------------------------------- guards
struct descr_base_pred {
  int ref_var;
  int ref_constante;
  t_FctBase f_base;
};
struct noeud_arbre_pred;
union branche {
  noeud_arbre_pred* arbre;  // logical node
  descr_base_pred base;     // comparison node
};
struct noeud_arbre_pred {
  t_TypePredicat type;
  union {
    t_OperateurLogique op_logique;
    t_OperateurComparaison op_comparaison;
  } operateur;
  branche branche_droite;
  branche branche_gauche;
};
using t_NoeudArbrePred = noeud_arbre_pred;

// ---------------------------------------------------------------- dependency index
struct dependance_0 {
  int nro_f_elem;
  descr_f_elem* p_descr_f_elem;
  dependance_0* suivant;
};
struct dependance_1 {
  int occur_dep1;
  int nro_arc;  // k for the k-th input arc, -(k+1) for the k-th output arc
  dependance_0* p_dependance_0;
  dependance_1* suivant;
  dependance_1* avant;
};
struct dependance_2 {
  int occur_dep2;
  int nro_var;
  dependance_1* p_dependance_1;
};
struct dependances {
  int nb_var;
  dependance_2* p_dependance_2;
};

// ---------------------------------------------------------------- enabling analysis
struct ref_var {
  int nro_var;
};
struct var_trans {
  int nb_var;
  ref_var* p_ref_var;
};
struct ref_place {
  int nro_place;
  int nb_fel;
};
struct places_parti {
  int nb_places;
  ref_place* p_ref_place;
};
struct var_parti {
  int nb_var;
  ref_var* p_ref_var;
};
struct marque_f_el {
  int coeff;
  marque* p_marque;
  marque_f_el* suivant;
};
struct marquage_f_el {
  int nb_marques;
  marque_f_el* p_marque_f_el;
};
struct mar_f_coul {
  char dont_care;
  marquage_f_el* p_marquage_f_el;  // one per tuple of the arc
};
struct clas_inst {
  int nro_couleur;
};
struct ref_inst {
  int occur;  // 111111: unlimited
  int nb_valeurs;
  clas_inst* p_clas_inst;
  mar_f_coul* p_mar_f_coul;  // one per arc of the partition, in processing order
  ref_inst* suivant;
  ref_inst* avant;
};
struct mar_clas_inst {
  char dont_care;
  mar_f_coul* p_mar_f_coul;
};
struct instances_parti {
  int nb_inst;
  ref_inst* p_ref_inst;
};
struct gestion_clas_inst {
  ::var_parti var_parti;
  ::instances_parti instances_parti;
};
struct arc {
  int nro_arc;  // position among the transition's input arcs
  arc* suivant;
};
struct partition {
  ::places_parti places_parti;
  ::gestion_clas_inst gestion_clas_inst;
  arc* p_arc;
  partition* suivant;
};
struct chain_var {
  int nro_var;
  chain_var* suivant;
};
struct graphe_colonne {
  int connecte;
  chain_var* p_chain_var;
};
struct graphe_ligne {
  int utilise;
  graphe_colonne* p_graphe_col;
};
struct ens_maximun {
  int nb_instances;
  int* instances;
};
using t_EnsembleMax = ens_maximun;
struct inst_partition {
  char dont_care;
  mar_f_coul* p_mar_f_coul;  // shared with the partition binding
  partition* p_partition;
  inst_partition* suivant;
};
struct inst_ligne {
  int occur;
  inst_partition* p_inst_partition;
  t_Interval estampille;
  clas_inst* p_clas_inst;  // null once the guard dropped the line
};
struct t_Instances {
  int nb_col;
  int nb_lignes;
  t_EnsembleMax* p_ensemble_max;
  inst_ligne* p_inst_ligne;
};

// ---------------------------------------------------------------- transitions
struct instanciations {
  var_trans var_trans_entree;
  var_trans var_trans_sauf_entree;
  t_Instances* p_instances;
  partition* p_partition;
};
struct gestion_tir {
  int modifiee;
  int franchissable;
  dependances* p_dependances_entree;
  dependances* p_dependances_sortie;
  ::instanciations instanciations;
};
struct arcs_trans {
  int nb_arcs;
  int* p_nro_arc;
};
struct descr_trans {
  int nro_parvis;
  char* nom_trans;
  arcs_trans arcs_entree;
  arcs_trans arcs_sortie;
  int page;
  int priorite;
  int delai;
  noeud_arbre_pred* p_predicat;
  int struct_coherente;
  ::gestion_tir gestion_tir;
};
struct t_Transition {
  int nb_trans;
  descr_trans* p_TableauTrans;
};

// ---------------------------------------------------------------- arcs
struct descr_arc {
  t_NumObjet nro_parvis;
  int nro_trans;
  int nro_place;
  int sortie;  // 1: transition to place
  int type;    // 1 arc, 2 inhibitor, 3 test
  fonct_couleur* p_f_couleur;
};
struct tableau_arcs {
  int nb_arcs_reseau;
  descr_arc* p_descr_arc;
};
using t_TableauArcs = tableau_arcs;

// ---------------------------------------------------------------- pages
struct t_Element_Tab_Trans {
  int ref_trans;
  int franchissable;
};
struct page_struct {
  t_NumObjet nro_parvis;
  int nb_trans;
  t_Element_Tab_Trans* p_tab_ref_trans;
};
using t_DescrPage = page_struct;
struct t_Page {
  int nb_pages;
  page_struct* p_TableauPages;
};

// ---------------------------------------------------------------- query records
struct StrFonctBase {
  int Cste;
  int Var;
  t_FctBase Base;
};

struct LstCouleur {
  int* Couleur;
  LstCouleur* Suivant;
};
struct Firable {
  int nro_trans;
  ::LstCouleur* LstCouleur;
  Firable* Suivant;
};

struct t_Vecteur {
  int NbElements;
  int* Elements;
};

struct liste_couleurs {
  char dont_care;
  t_couleur* p_t_couleur;
  liste_couleurs* suivant;
};
struct CetteListe {
  t_couleur* TabCouleur;
  CetteListe* Suivant;
};
using t_ListeRefCouleur = CetteListe;

// ---------------------------------------------------------------- the tables
extern t_EnsClasses* p_ens_classes;
extern t_TableauDom* p_tab_dom;
extern t_TableauVar* p_tab_var;
extern t_Place* p_place;
extern t_Transition* p_transition;
extern t_TableauArcs* p_tab_arcs;
extern t_Page p_page;

// ---------------------------------------------------------------- construction
// A class of a kind (t_TypeClasse) from its texts (enumeration: colour names;
// interval: the two bounds), then its one-class domain of the same name.
// 0 (null name: nothing); 1 name taken ("INTEGER", "CHAR" once a class
// exists); 2 bad kind or missing bounds; else the domain's result.
t_CodeErreur CreerClasse(const char* nom, int type, CListe liste);
// A domain from a list of class names: 0 (null name: nothing); 1 name taken;
// 2 class not found; 3 empty list.
t_CodeErreur CreerDomaine(const char* nom, CListe liste);
// 0; 1 name taken (or null); 2 class not found (checked first).
t_CodeErreur CreerVariable(const char* nom, const char* classe);
// A place of a domain (null: uncoloured): 0; 1 number taken; 2 domain not
// found (checked first).
t_CodeErreur CreerPlace(const char* nom, t_NumObjet NroParvis, const char* domaine);
// A transition, entered in its page, then its guard (null: true) translated:
// 0; 1 number taken; 2 to 6 guard errors (the transition stays, guard true).
t_CodeErreur CreerTransition(const char* nom, t_NumObjet NroParvis, int priorite, int delai,
                             t_ArbrePred predicat, t_NumObjet page);
// An arc (the origin is looked up as a transition first) with one tuple per
// t_Elementaire; a test arc is an output arc. 0; 1 origin not found;
// 2 destination not found or of the wrong kind; 3 arc number taken; 4 tuple
// size; 5 class or colour mismatch; 6 variable not found; 7 diffusion over
// integers (4 to 7 remove the arc again). An uncoloured arc given no tuple
// weighs 1.
t_CodeErreur CreerArc(t_NumObjet NroParvis, t_NumObjet origine, t_NumObjet destination,
                      CListe liste, int type);
// True when a live object carries that front-end number.
bool NumPlaceExistant(t_NumObjet NroParvis);
bool NumTransitionExistant(t_NumObjet NroParvis);
bool NumArcExistant(t_NumObjet NroParvis);

// Lookups: the first entry that matches, -2 when none (-7: null name).
// "INTEGER" and "CHAR" stand for classes 3 and 4 when the table holds them.
int chercher_nro_place_parvis(t_NumObjet NroParvis);
int chercher_nro_trans_parvis(t_NumObjet NroParvis);
int assigner_refer_arc_parvis(t_NumObjet NroParvis);
int assigner_refer_classe(const char* nom);
int assigner_refer_domaine(const char* nom);
int assigner_ref_tableau_var(const char* nom);
// Colour reference of a text in a class ("any": -8; none: -2), and the
// converse as a new string (null when the reference has no text).
int assigner_refer_coul(const char* texte, int classe);
char* assigner_coul(int reference, int classe);
// Cardinal and first element of a class (-1 for integers).
int cardinal_classe(int classe);
int valeur_initial_classe(int classe);
// Decimal digits of n (0 for 0).
int taille_numero(int n);
// A basic function applied to a colour, and its inverse; steps wrap in the
// class (-5 counts as 0); -1 for a diffusion, constant or error.
int image(t_FctBase f_base, int pas, int couleur, int classe);
int inverse(t_FctBase f_base, int pas, int couleur, int classe);
// Positions of a variable in a transition's bindings: input variables
// first, then output-only ones; -2 when absent.
int position_var_trans(int var, int trans);
int chercher_pos_var_trans_entree(int var, int trans);
int chercher_pos_var_trans_sortie(int var, int trans);
int chercher_pos_var_descr(const descr_f_elem* groupes, int cle, int nb_groupes);
int chercher_pos_var_parti(const partition* parti, int var);
// Entry of a variable in a dependency index, appended when absent.
int chercher_pos_dependences_2(int var, dependances* index);
// Append a variable to the input (output-only) list unless present.
void construir_var_trans_entree(int var, int trans);
void construir_var_trans_sauf_entree(int var, int trans);
// Translates a decoder guard for a transition into a new tree: 0; 2 colour
// not found; 3 two constants; 4 variable not found; 5 classes differ;
// 6 variable not on the transition.
t_CodeErreur construir_predicat(t_ArbrePred arbre, int trans, noeud_arbre_pred** resultat);

// ---------------------------------------------------------------- queries
// Queries by internal number: any bad argument or null output answers -1
// and writes nothing. Counts include deleted entries (front-end number -4).
int GetNbPlaces();
int GetNbTrans();
t_NumObjet GetNumPlaceParvis(int place);
t_NumObjet GetNumTransParvis(int trans);
int GetNumPlaceInterne(t_NumObjet NroParvis);
int GetNumTransInterne(t_NumObjet NroParvis);
// Input (output) arcs of a transition, parallel arcs counted each.
int GetNbPlaceIn(int trans);
int GetNbPlaceOut(int trans);
int GetNiemePlaceIn(int trans, int rang);
int GetNiemePlaceOut(int trans, int rang);
// Transitions a place feeds (that feed it), one per arc ever made.
int GetNbTransOut(int place);
int GetNbTransIn(int place);
int GetNiemeTransOut(int place, int rang);
int GetNiemeTransIn(int place, int rang);
// Domain size, 0 for an uncoloured place; classes and cardinals of it.
int GetSizeDom(int place);
int GetDomPlace(int place, int* classes);
int GetCardDom(int place, int* cardinaux);
// Variables of a transition: input ones, then output-only ones; their
// class; a colour of the variable at a position as a new text.
int GetNbVar(int trans);
int GetVar(int trans, int* vars);
int GetVarClass(int var);
int ConvertToString(int trans, int position, int couleur, char** texte);
// Tuples of the arc between a place and a transition (the last parallel
// arc): their count (0 uncoloured), multiplicity (uncoloured: the weight,
// any rank) and components written at their positions.
int GetNbFonctTplIn(int place, int trans);
int GetNbFonctTplOut(int place, int trans);
int GetCoefFonctTplIn(int place, int trans, int rang);
int GetCoefFonctTplOut(int place, int trans, int rang);
int GetFonctTplIn(int place, int trans, int rang, StrFonctBase* composantes);
int GetFonctTplOut(int place, int trans, int rang, StrFonctBase* composantes);
// The same for one arc: the one at position arc of the transition's input
// (output) arc list, so that parallel arcs each read their own tuples.
int GetNbFonctTplInArc(int trans, int arc);
int GetNbFonctTplOutArc(int trans, int arc);
int GetCoefFonctTplInArc(int trans, int arc, int rang);
int GetCoefFonctTplOutArc(int trans, int arc, int rang);
int GetFonctTplInArc(int trans, int arc, int rang, StrFonctBase* composantes);
int GetFonctTplOutArc(int trans, int arc, int rang, StrFonctBase* composantes);
// Marks of a place, newest first, and their multiplicities and colours.
int GetNbColors(int place, int* nb);
int TestEmptyMarking(int place, bool* vide);
int GetFirstMark(int place, t_PMark* marque);
int GetNextMark(t_PMark marque, t_PMark* suivante);
int GetCoefMark(t_PMark marque, int* coef);
int GetColor(t_PMark marque, int n, int* couleurs);
// A class's cardinal and first element; the element d steps after (d < 0:
// before) element e, cyclically (-1 when e is no element).
int GetCardClass(int classe, int* cardinal);
int GetFirstRef(int classe, int* premier);
int GetNiemeElement(int classe, int element, int decalage);
// Names and lists by front-end number: a new copy of a name (null when
// none), the number of a name (0 when none), lists of new handles
// (places and transitions in reverse table order, arcs in table order,
// a page's transitions by priority, variable names in position order);
// 1 when the page or transition is not found.
char* LireNomPlace(t_NumObjet NroParvis);
char* LireNomTransition(t_NumObjet NroParvis);
t_NumObjet LireNumPlace(const char* nom);
t_NumObjet LireNumTransition(const char* nom);
t_CodeErreur ListePlacesReseau(CListe liste);
t_CodeErreur ListeTransitionsReseau(CListe liste);
t_CodeErreur ListeArcs(CListe liste);
t_CodeErreur ListeTransPage(t_NumObjet page, CListe liste);
t_CodeErreur ListeVariables(t_NumObjet trans, CListe liste);
t_CodeErreur OrdreVariables(t_NumObjet trans, char** texte);

// ---------------------------------------------------------------- markings and firing
// Adds a marking ("ALL" expands, equal tuples merge; uncoloured: one mark of
// the text's count): 0; 1 place not found; 2 wrong number of texts; 3 colour
// not found or "ALL" over integers.
t_CodeErreur CreerMarquage(t_NumObjet NroParvis, CListe liste);
// Inserts one new t_UnMarquage per mark at the head of the list; 1 place not found.
t_CodeErreur LireMarquage(t_NumObjet NroParvis, CListe liste);
// Replaces a marking (the old one kept on error) and resets the
// transitions the place feeds; codes of CreerMarquage.
t_CodeErreur ModifierMarquage(t_NumObjet NroParvis, CListe liste);
void Eliminer_Marquage(int place);
// Enabled transitions (decreasing number) with their bindings (reverse line
// order, output-only values -8); 0, -1 for a null argument. Free with
// FreeFirable.
int Firable(struct Firable** liste);
int FreeFirable(struct Firable* liste);
// Whether a binding of the input variables is enabled; 0, -1 bad argument.
int TestFirable(int trans, const int* liaison, bool* franchissable);
// Fires a binding (-8: drawn at random) as the last analysis left the
// transition; answers the changed places as a new array. -1 and nothing
// changed when the binding is not enabled or no value satisfies the guard.
int Firing(int trans, const int* liaison, int* nb_places, int** places);
// A guard on an input and an output binding (null: unknown): 1, 0, or -1
// for a node of another type (taken as true).
int analyser_predicat(const noeud_arbre_pred* garde, int trans, const int* entree,
                      const int* sortie);
// Resets, once each, the transitions the place feeds.
void filtre(int place, std::vector<int>& deja_remises);
// Random element of a class; random integer in bas..haut.
int valeur_classe_aleatoire(int classe);
int aleatoire(int bas, int haut);
// Fires line ligne of the bindings table, output-only values at random, no
// guard test; -1 for a bad line.
int tirer_trans_aveugle(int trans, int ligne);
// Reverse firing: whether mark m can give coeff more to a binding for output
// arc k; reserve it for a tuple of that arc; take every reserved token.
bool tester_marque_detir(const ref_inst* liaison, const descr_trans* trans, int arc_sortie,
                         const marque* m, int coeff);
void ajouter_marque_analyse_detir(ref_inst* liaison, const descr_trans* trans, int arc_sortie,
                                  int tuple, marque* m, int coeff);
void Supprimer_Marques_Pour_Detir(ref_inst* liaison, descr_trans* trans);

// ---------------------------------------------------------------- changes, deletion, pages
// Changes by front-end number: 0; 1 object not found; 2 null name or
// domain not found; guard codes as construir_predicat (old guard kept);
// valuation 2 size, 3 class or colour, 4 variable, 5 diffusion over
// integers (the arc then has no tuple).
t_CodeErreur ModifierNomPlace(t_NumObjet NroParvis, const char* nom);
t_CodeErreur ModifierNomTransition(t_NumObjet NroParvis, const char* nom);
t_CodeErreur ModifierDomainePlace(t_NumObjet NroParvis, const char* domaine);
t_CodeErreur ModifierDelaiTransition(t_NumObjet NroParvis, int delai);
t_CodeErreur ModifierPrioriteTransition(t_NumObjet NroParvis, int priorite);
t_CodeErreur ModifierPredicatTransition(t_NumObjet NroParvis, t_ArbrePred predicat);
t_CodeErreur ModifierValuation(t_NumObjet NroParvis, CListe liste);
// Deletion: the entry stays with number -4; 1 when not found. Deleting an
// input arc resets its transition and drops its partitions.
t_CodeErreur SupprimerArc(t_NumObjet NroParvis);
t_CodeErreur SupprimerTransition(t_NumObjet NroParvis);
t_CodeErreur SupprimerPlace(t_NumObjet NroParvis);
// Frees the whole store, pages included; every table back to null.
void LibererReseau();
// Pages: entries by non-increasing priority, equal ones in arrival order;
// answers and lookups by internal page number (-2 when none).
int AjouterTransitionDansPage(t_NumObjet page, int trans, int priorite);
void SupprimerTransitionDansPage(int trans, int page);
int ModifierTransitionDansPage(int trans, t_NumObjet page, int priorite);
int chercher_nro_page_parvis(t_NumObjet page);
t_NumObjet nro_page_parvis_transition(int trans);

// ---------------------------------------------------------------- enabling analysis
// Enabling analysis of one transition (bindings table, franchissable); 0.
int analyser_trans(descr_trans* trans);
// Builds the partitions of every transition that has input arcs and none.
void InitialiserReseau();
// Partitions of the input arcs: uncoloured, constant, then the variable
// ones (connected by shared variables), last made first.
void construir_partitions(descr_trans* trans);
// Removes the input variables from the output-only list.
void arranger_var_trans(descr_trans* trans);
// Combines the partitions' bindings into the table's lines.
void produit_cartesien(partition* partitions, t_Instances* table);
