// Query interface of the coloured net store: counts, adjacency, variables,
// colour functions, marks and classes by internal number; names and lists
// by front-end number.

#include <cstdlib>
#include <cstring>
#include <string>

#include "LIGHT_TOOLS/COMPONENTS/libZirIreve/zir_internal.hpp"
#include "LIGHT_TOOLS/COMPONENTS/libZirIreve/zir_store.hpp"

using namespace zir;

// Answers read-only questions about the net store, mostly by checking a number and reading one
// field of the shared tables. Front-end numbers are turned into internal ones by the chercher
// functions; internal numbers index the tables directly. The counts here cover table slots,
// including those whose nro_parvis is -4, which the listing and name searches skip. Arrays passed
// in must be sized by the caller from the matching count query, and returned texts belong to the
// caller.
int GetNbPlaces() { return p_place == nullptr ? 0 : p_place->nb_places; }
int GetNbTrans() { return p_transition == nullptr ? 0 : p_transition->nb_trans; }

t_NumObjet GetNumPlaceParvis(int p) {
  place_struct* pl = place(p);
  return pl == nullptr ? -1 : pl->nro_parvis;
}

t_NumObjet GetNumTransParvis(int t) {
  descr_trans* tr = trans(t);
  return tr == nullptr ? -1 : tr->nro_parvis;
}

// Folds every negative answer of the search into -1, so callers have one failure value to test.
int GetNumPlaceInterne(t_NumObjet n) {
  int p = chercher_nro_place_parvis(n);
  return p < 0 ? -1 : p;
}

int GetNumTransInterne(t_NumObjet n) {
  int t = chercher_nro_trans_parvis(n);
  return t < 0 ? -1 : t;
}

// Counts arcs, so a place joined to the transition by two input arcs counts twice.
int GetNbPlaceIn(int t) {
  descr_trans* tr = trans(t);
  return tr == nullptr ? -1 : tr->arcs_entree.nb_arcs;
}

int GetNbPlaceOut(int t) {
  descr_trans* tr = trans(t);
  return tr == nullptr ? -1 : tr->arcs_sortie.nb_arcs;
}

// Rank r runs from 0 to GetNbPlaceIn(t) - 1 and is the same rank that the InArc queries take as k.
int GetNiemePlaceIn(int t, int r) {
  descr_trans* tr = trans(t);
  if (tr == nullptr || r < 0 || r >= tr->arcs_entree.nb_arcs) return -1;
  return arc_interne(tr->arcs_entree.p_nro_arc[r])->nro_place;
}

int GetNiemePlaceOut(int t, int r) {
  descr_trans* tr = trans(t);
  if (tr == nullptr || r < 0 || r >= tr->arcs_sortie.nb_arcs) return -1;
  return arc_interne(tr->arcs_sortie.p_nro_arc[r])->nro_place;
}

// Out means the transitions that the place feeds, the same list that filtre walks; GetNbTransIn
// reads the opposite one.
int GetNbTransOut(int p) {
  place_struct* pl = place(p);
  return pl == nullptr ? -1 : pl->trans_sortie.nb_trans;
}

int GetNbTransIn(int p) {
  place_struct* pl = place(p);
  return pl == nullptr ? -1 : pl->trans_entree.nb_trans;
}

int GetNiemeTransOut(int p, int r) {
  place_struct* pl = place(p);
  if (pl == nullptr || r < 0 || r >= pl->trans_sortie.nb_trans) return -1;
  return pl->trans_sortie.p_ref_trans[r];
}

int GetNiemeTransIn(int p, int r) {
  place_struct* pl = place(p);
  if (pl == nullptr || r < 0 || r >= pl->trans_entree.nb_trans) return -1;
  return pl->trans_entree.p_ref_trans[r];
}

// An uncoloured place is recognised by its null class table and answers 0, whatever taille_dom
// holds; -1 is kept for an unknown place.
int GetSizeDom(int p) {
  place_struct* pl = place(p);
  if (pl == nullptr) return -1;
  return pl->p_tab_ref_clas == nullptr ? 0 : pl->taille_dom;
}

// classes must have room for GetSizeDom(p) values. For an uncoloured place nothing is written and
// the answer is still 0.
int GetDomPlace(int p, int* classes) {
  place_struct* pl = place(p);
  if (pl == nullptr || classes == nullptr) return -1;
  for (int j = 0; pl->p_tab_ref_clas != nullptr && j < pl->taille_dom; ++j) classes[j] = pl->p_tab_ref_clas[j];
  return 0;
}

// Fills cardinaux in the same order, and under the same size rule, as GetDomPlace.
int GetCardDom(int p, int* cardinaux) {
  place_struct* pl = place(p);
  if (pl == nullptr || cardinaux == nullptr) return -1;
  for (int j = 0; pl->p_tab_ref_clas != nullptr && j < pl->taille_dom; ++j)
    cardinaux[j] = cardinal_classe(pl->p_tab_ref_clas[j]);
  return 0;
}

// ---------------------------------------------------------------- variables

int GetNbVar(int t) {
  descr_trans* tr = trans(t);
  if (tr == nullptr) return -1;
  const instanciations& in = tr->gestion_tir.instanciations;
  return in.var_trans_entree.nb_var + in.var_trans_sauf_entree.nb_var;
}

int GetVar(int t, int* vars) {
  descr_trans* tr = trans(t);
  if (tr == nullptr || vars == nullptr) return -1;
  const instanciations& in = tr->gestion_tir.instanciations;
  int n = 0;
  // Input variables come first, then the others. Bindings in Firable and Firing use this order, so
  // index i here names the variable behind value i there.
  for (int i = 0; i < in.var_trans_entree.nb_var; ++i) vars[n++] = in.var_trans_entree.p_ref_var[i].nro_var;
  for (int i = 0; i < in.var_trans_sauf_entree.nb_var; ++i) vars[n++] = in.var_trans_sauf_entree.p_ref_var[i].nro_var;
  return 0;
}

int GetVarClass(int v) {
  if (p_tab_var == nullptr || v < 0 || v >= p_tab_var->nb_var_reseau) return -1;
  return p_tab_var->p_descr_var[v].nro_classe;
}

// Turns the colour at one position of a binding into text. With 2 input variables, position 2 is
// the first of the other variables. The class of that variable decides how the colour reads, and
// the caller frees the text.
int ConvertToString(int t, int position, int couleur, char** texte) {
  int nb = GetNbVar(t);
  // Also covers an unknown transition, for which GetNbVar answers -1.
  if (nb <= 0 || texte == nullptr || position < 0 || position >= nb) return -1;
  std::vector<int> vars(static_cast<std::size_t>(nb));
  GetVar(t, vars.data());
  char* c = assigner_coul(couleur, GetVarClass(vars[static_cast<std::size_t>(position)]));
  if (c == nullptr) return -1;
  *texte = c;
  return 0;
}

// ---------------------------------------------------------------- colour functions

// The last arc of the transition's list (input or output) whose place is p.
static descr_arc* arc_de(int p, int t, bool sortie) {
  descr_trans* tr = trans(t);
  if (tr == nullptr || place(p) == nullptr) return nullptr;
  const arcs_trans& liste = sortie ? tr->arcs_sortie : tr->arcs_entree;
  descr_arc* trouve = nullptr;
  for (int k = 0; k < liste.nb_arcs; ++k) {
    descr_arc* a = arc_interne(liste.p_nro_arc[k]);
    if (a->nro_place == p) trouve = a;
  }
  return trouve;
}

// The arc at position k of the transition's input (output) list.
static descr_arc* arc_rang(int t, int k, bool sortie) {
  descr_trans* tr = trans(t);
  if (tr == nullptr) return nullptr;
  const arcs_trans& liste = sortie ? tr->arcs_sortie : tr->arcs_entree;
  if (k < 0 || k >= liste.nb_arcs) return nullptr;
  return arc_interne(liste.p_nro_arc[k]);
}

// Gives the number of tuples on the arc: -1 without an arc, 0 when its place is uncoloured, as
// there are no tuples to describe.
static int nb_fonct_arc(descr_arc* a) {
  if (a == nullptr) return -1;
  if (place(a->nro_place)->p_tab_ref_clas == nullptr) return 0;
  return a->p_f_couleur == nullptr ? 0 : a->p_f_couleur->nb_f_elem;
}

// On an uncoloured place r is ignored and the first element's coefficient, the token count of the
// arc, is returned.
static int coef_fonct_arc(descr_arc* a, int r) {
  if (a == nullptr || a->p_f_couleur == nullptr) return -1;
  const fonct_couleur* f = a->p_f_couleur;
  if (place(a->nro_place)->p_tab_ref_clas == nullptr) return f->nb_f_elem > 0 ? f->p_f_elem[0].coeff_f_elem : -1;
  if (r < 0 || r >= f->nb_f_elem) return -1;
  return f->p_f_elem[r].coeff_f_elem;
}

// Spreads tuple r over comps, indexed by position in the place's domain, so comps needs GetSizeDom
// entries. A successor of step 1 on variable v at position 2 gives comps[2] = {1, v, SUCCESSEUR}.
// Positions that no component names are left as the caller set them.
static int fonct_arc(descr_arc* a, int r, StrFonctBase* comps) {
  if (a == nullptr || comps == nullptr || place(a->nro_place)->p_tab_ref_clas == nullptr || a->p_f_couleur == nullptr)
    return -1;
  const fonct_couleur* f = a->p_f_couleur;
  if (r < 0 || r >= f->nb_f_elem) return -1;
  const f_elem& fe = f->p_f_elem[r];
  for (int g = 0; g < fe.nb_var; ++g)
    for (descr_base* b = fe.p_descr_f_elem[g].p_descr_base; b != nullptr; b = b->suivant)
      comps[b->lieu] = {b->ref_constante, fe.p_descr_f_elem[g].ref_var, b->f_base};
  return 0;
}

// Finds the arc by its place, so when several arcs link p and t it describes the last one. The
// queries ending in Arc go by rank and can reach each of them.
static int nb_fonct(int p, int t, bool sortie) {
  descr_arc* a = arc_de(p, t, sortie);
  if (a == nullptr) return -1;
  if (place(p)->p_tab_ref_clas == nullptr) return 0;
  return a->p_f_couleur == nullptr ? 0 : a->p_f_couleur->nb_f_elem;
}

// Same rule as coef_fonct_arc: r counts for coloured places and is ignored for the others.
static int coef_fonct(int p, int t, int r, bool sortie) {
  descr_arc* a = arc_de(p, t, sortie);
  if (a == nullptr || a->p_f_couleur == nullptr) return -1;
  const fonct_couleur* f = a->p_f_couleur;
  if (place(p)->p_tab_ref_clas == nullptr) return f->nb_f_elem > 0 ? f->p_f_elem[0].coeff_f_elem : -1;
  if (r < 0 || r >= f->nb_f_elem) return -1;
  return f->p_f_elem[r].coeff_f_elem;
}

// Fills comps by position like fonct_arc, for the arc that arc_de selects.
static int fonct(int p, int t, int r, StrFonctBase* comps, bool sortie) {
  descr_arc* a = arc_de(p, t, sortie);
  if (a == nullptr || comps == nullptr || place(p)->p_tab_ref_clas == nullptr || a->p_f_couleur == nullptr)
    return -1;
  const fonct_couleur* f = a->p_f_couleur;
  if (r < 0 || r >= f->nb_f_elem) return -1;
  const f_elem& fe = f->p_f_elem[r];
  for (int g = 0; g < fe.nb_var; ++g)
    for (descr_base* b = fe.p_descr_f_elem[g].p_descr_base; b != nullptr; b = b->suivant)
      comps[b->lieu] = {b->ref_constante, fe.p_descr_f_elem[g].ref_var, b->f_base};
  return 0;
}

// The In and Out forms differ in the flag that selects the input or the output arc list.
int GetNbFonctTplIn(int p, int t) { return nb_fonct(p, t, false); }
int GetNbFonctTplOut(int p, int t) { return nb_fonct(p, t, true); }
int GetCoefFonctTplIn(int p, int t, int r) { return coef_fonct(p, t, r, false); }
int GetCoefFonctTplOut(int p, int t, int r) { return coef_fonct(p, t, r, true); }
int GetFonctTplIn(int p, int t, int r, StrFonctBase* c) { return fonct(p, t, r, c, false); }
int GetFonctTplOut(int p, int t, int r, StrFonctBase* c) { return fonct(p, t, r, c, true); }
// These take the arc's rank k in the list, which keeps parallel arcs to one place apart.
int GetNbFonctTplInArc(int t, int k) { return nb_fonct_arc(arc_rang(t, k, false)); }
int GetNbFonctTplOutArc(int t, int k) { return nb_fonct_arc(arc_rang(t, k, true)); }
int GetCoefFonctTplInArc(int t, int k, int r) { return coef_fonct_arc(arc_rang(t, k, false), r); }
int GetCoefFonctTplOutArc(int t, int k, int r) { return coef_fonct_arc(arc_rang(t, k, true), r); }
int GetFonctTplInArc(int t, int k, int r, StrFonctBase* c) { return fonct_arc(arc_rang(t, k, false), r, c); }
int GetFonctTplOutArc(int t, int k, int r, StrFonctBase* c) { return fonct_arc(arc_rang(t, k, true), r, c); }

// ---------------------------------------------------------------- marks and classes

int GetNbColors(int p, int* nb) {
  // Counts marks, that is distinct colour tuples, not tokens: a mark of 5 tokens counts once.
  place_struct* pl = place(p);
  if (pl == nullptr || nb == nullptr) return -1;
  *nb = pl->nb_marques;
  return 0;
}

int TestEmptyMarking(int p, bool* vide) {
  place_struct* pl = place(p);
  if (pl == nullptr || vide == nullptr) return -1;
  *vide = pl->p_marque == nullptr;
  return 0;
}

// Starts a walk over the marks; an empty place gives a null mark and still answers 0. The mark
// belongs to the store and must not be used once a firing or a new marking may have freed it.
int GetFirstMark(int p, t_PMark* m) {
  place_struct* pl = place(p);
  if (pl == nullptr || m == nullptr) return -1;
  *m = pl->p_marque;
  return 0;
}

// After the last mark it stores null and answers 0, so the walk ends on the null pointer, not on
// the return value.
int GetNextMark(t_PMark m, t_PMark* suivante) {
  if (m == nullptr || suivante == nullptr) return -1;
  *suivante = m->suivant;
  return 0;
}

int GetCoefMark(t_PMark m, int* coef) {
  if (m == nullptr || coef == nullptr) return -1;
  *coef = m->occur;
  return 0;
}

// A mark does not know its own length, so n must not exceed GetSizeDom of its place. An uncoloured
// mark has no colours and leaves the array unchanged.
int GetColor(t_PMark m, int n, int* couleurs) {
  if (m == nullptr || couleurs == nullptr) return -1;
  for (int j = 0; m->p_t_couleur != nullptr && j < n; ++j) couleurs[j] = m->p_t_couleur[j].ref_couleur;
  return 0;
}

// Guards the index before the class table is read, including when no table exists.
static bool classe_valide(int c) { return p_ens_classes != nullptr && c >= 0 && c < p_ens_classes->nb_classes; }

int GetCardClass(int c, int* cardinal) {
  if (!classe_valide(c) || cardinal == nullptr) return -1;
  *cardinal = cardinal_classe(c);
  return 0;
}

// Together with GetCardClass this gives the range of colours: first value 3 and cardinal 4 mean 3
// to 6.
int GetFirstRef(int c, int* premier) {
  if (!classe_valide(c) || premier == nullptr) return -1;
  *premier = valeur_initial_classe(c);
  return 0;
}

// Answers the element d steps away from e, forwards when d is positive and backwards when it is
// negative. image takes a step without sign, so -2 becomes a predecessor of step 2.
int GetNiemeElement(int c, int e, int d) {
  if (!classe_valide(c)) return -1;
  int premier = valeur_initial_classe(c), n = cardinal_classe(c);
  // e must lie in the class: with first value 3 and cardinal 4, 3 to 6 pass and 7 is refused. A
  // class with a cardinal below 1 has no such range and answers -1.
  if (n < 1 || e < premier || e > premier + n - 1) return -1;
  if (d > 0) return image(SUCCESSEUR, d, e, c);
  if (d < 0) return image(PREDECESSEUR, -d, e, c);
  return image(IDENTITE, 0, e, c);
}

// ---------------------------------------------------------------- names and lists

char* LireNomPlace(t_NumObjet n) {
  int p = chercher_nro_place_parvis(n);
  return p < 0 ? nullptr : copie(place(p)->nom_place);
}

char* LireNomTransition(t_NumObjet n) {
  int t = chercher_nro_trans_parvis(n);
  return t < 0 ? nullptr : copie(trans(t)->nom_trans);
}

// Answers the front-end number of the first place with this name, or 0 when there is none. Slots
// at -4 are skipped, so a name left in one is not matched.
t_NumObjet LireNumPlace(const char* nom) {
  if (nom == nullptr) return 0;
  for (int p = 0; p < GetNbPlaces(); ++p) {
    const place_struct& pl = p_place->p_TableauPlaces[p];
    if (pl.nro_parvis != -4 && pl.nom_place != nullptr && std::strcmp(pl.nom_place, nom) == 0) return pl.nro_parvis;
  }
  return 0;
}

// Works like LireNumPlace on the transition table, with 0 for no match.
t_NumObjet LireNumTransition(const char* nom) {
  if (nom == nullptr) return 0;
  for (int t = 0; t < GetNbTrans(); ++t) {
    const descr_trans& tr = p_transition->p_TableauTrans[t];
    if (tr.nro_parvis != -4 && tr.nom_trans != nullptr && std::strcmp(tr.nom_trans, nom) == 0) return tr.nro_parvis;
  }
  return 0;
}

// Adds one number handle per place in use to the caller's list and keeps what the list already
// holds. Before a table exists GetNbPlaces is 0 and nothing is added.
t_CodeErreur ListePlacesReseau(CListe liste) {
  if (liste == nullptr) return -1;
  for (int p = 0; p < GetNbPlaces(); ++p)
    if (p_place->p_TableauPlaces[p].nro_parvis != -4)
      AjoutListe(liste, handle_numero(p_place->p_TableauPlaces[p].nro_parvis));
  return 0;
}

t_CodeErreur ListeTransitionsReseau(CListe liste) {
  if (liste == nullptr) return -1;
  for (int t = 0; t < GetNbTrans(); ++t)
    if (p_transition->p_TableauTrans[t].nro_parvis != -4)
      AjoutListe(liste, handle_numero(p_transition->p_TableauTrans[t].nro_parvis));
  return 0;
}

t_CodeErreur ListeArcs(CListe liste) {
  if (liste == nullptr) return -1;
  // There is no count function for arcs as there is for places, so the null table is tested in the
  // loop itself.
  for (int a = 0; p_tab_arcs != nullptr && a < p_tab_arcs->nb_arcs_reseau; ++a)
    if (p_tab_arcs->p_descr_arc[a].nro_parvis != -4)
      AjoutFinListe(liste, handle_numero(p_tab_arcs->p_descr_arc[a].nro_parvis));
  return 0;
}

// The page stores internal transition numbers, which are translated back to front-end ones here.
// An unknown page or a null list answers 1, not -1 as in the lists above.
t_CodeErreur ListeTransPage(t_NumObjet page, CListe liste) {
  int ip = chercher_nro_page_parvis(page);
  if (ip < 0 || liste == nullptr) return 1;
  const page_struct& pg = p_page.p_TableauPages[ip];
  for (int i = 0; i < pg.nb_trans; ++i)
    AjoutFinListe(liste, handle_numero(p_transition->p_TableauTrans[pg.p_tab_ref_trans[i].ref_trans].nro_parvis));
  return 0;
}

// t must be valid: GetNbVar answers -1 otherwise, which is no usable size. Both callers look the
// number up first.
static std::vector<int> variables_de(int t) {
  std::vector<int> vars(static_cast<std::size_t>(GetNbVar(t)));
  GetVar(t, vars.data());
  return vars;
}

// Lists the variable names in binding order, input variables first.
t_CodeErreur ListeVariables(t_NumObjet n, CListe liste) {
  int t = chercher_nro_trans_parvis(n);
  if (t < 0 || liste == nullptr) return 1;
  for (int v : variables_de(t)) AjoutFinListe(liste, handle_texte(p_tab_var->p_descr_var[v].nom_var));
  return 0;
}

// Joins the same names with commas, as in "x,y,z", into a text the caller frees. A transition
// without variables gives a null text and still answers 0.
t_CodeErreur OrdreVariables(t_NumObjet n, char** texte) {
  int t = chercher_nro_trans_parvis(n);
  if (t < 0 || texte == nullptr) return 1;
  std::vector<int> vars = variables_de(t);
  if (vars.empty()) {
    *texte = nullptr;
    return 0;
  }
  std::string s;
  for (std::size_t i = 0; i < vars.size(); ++i) {
    if (i > 0) s += ",";
    s += p_tab_var->p_descr_var[vars[i]].nom_var;
  }
  *texte = copie(s.c_str());
  return 0;
}
