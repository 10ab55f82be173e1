// Construction of the coloured net store: classes, domains, variables,
// places, transitions with their guards, arcs with their colour functions;
// colour references and the basic colour functions.

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "LIGHT_TOOLS/COMMON/vt_numbers.hpp"
#include "LIGHT_TOOLS/COMPONENTS/libZirIreve/zir_internal.hpp"
#include "LIGHT_TOOLS/COMPONENTS/libZirIreve/zir_store.hpp"

// Holds the global tables of a coloured net and fills them. Input comes as lists of handles, which
// donnees flattens into vectors, and names are resolved to table indexes by the lookups. Objects
// are entered in the order of their use: classes, each with a domain of its own name, then further
// domains and variables, places, transitions, and arcs. creer_arc_interne decodes a valuation
// tuple by tuple and records in the transition which variables its arcs use; guards are checked
// against that record. The tables are growing arrays, so a pointer to an entry may go stale when
// another is added.
t_EnsClasses* p_ens_classes = nullptr;
t_TableauDom* p_tab_dom = nullptr;
t_TableauVar* p_tab_var = nullptr;
t_Place* p_place = nullptr;
t_Transition* p_transition = nullptr;
t_TableauArcs* p_tab_arcs = nullptr;
t_Page p_page = {0, nullptr};

namespace zir {

// Allocates with malloc because the store releases its texts with std::free. A null text stays
// null; lack of memory aborts.
char* copie(const char* texte) {
  if (texte == nullptr) return nullptr;
  std::size_t n = std::strlen(texte) + 1;
  char* c = static_cast<char*>(std::malloc(n));
  if (c == nullptr) std::abort();
  std::memcpy(c, texte, n);
  return c;
}

namespace {
void* collecter(void* donnee, void* vecteur, void*, void*, void*, void*, void*, void*, void*) {
  static_cast<std::vector<void*>*>(vecteur)->push_back(donnee);
  return nullptr;
}
}  // namespace

// Gives pointers to the data behind the handles of a list. Nothing is copied, so they hold only as
// long as the handles do. A null handle gives a null entry, which keeps the count and the
// positions; a null list gives an empty vector.
std::vector<void*> donnees(CListe liste) {
  std::vector<Handle> handles;
  std::vector<void*> v;
  if (liste == nullptr) return v;
  CListeSauve sauve;
  ParcoursSauve(&sauve);
  ParcoursListe(liste, collecter, &v);
  ParcoursRestore(&sauve);
  for (void*& d : v) d = d == nullptr ? nullptr : static_cast<Handle>(d)->data;
  return v;
}

Handle handle_texte(const char* texte) {
  std::size_t n = texte == nullptr ? 1 : std::strlen(texte) + 1;
  Handle h = NewHandle(static_cast<int64_t>(n));
  if (h == nullptr) std::abort();
  if (texte != nullptr) std::memcpy(h->data, texte, n);
  return h;
}

Handle handle_numero(t_NumObjet n) {
  Handle h = NewHandle(sizeof(t_NumObjet));
  if (h == nullptr) std::abort();
  *static_cast<t_NumObjet*>(h->data) = n;
  return h;
}

// Reads a leading decimal number: "12x" gives 12, while "x" and null give 0. It reports no error,
// so callers that must refuse bad text ask entier_tient first.
int lire_entier(const char* texte) {
  if (texte == nullptr) return 0;
  return static_cast<int>(std::strtol(texte, nullptr, 10));
}

bool entier_tient(const char* texte) {
  int32_t v = 0;
  return VtReadInt32(texte, &v);
}

place_struct* place(int p) { return place_valide(p) ? &p_place->p_TableauPlaces[p] : nullptr; }
// Null for an index out of range, but a deleted transition still answers with its slot. Arcs and
// pages store the index, not this pointer, because the table may move when it grows.
descr_trans* trans(int t) { return trans_valide(t) ? &p_transition->p_TableauTrans[t] : nullptr; }
descr_arc* arc_interne(int a) {
  if (p_tab_arcs == nullptr || a < 0 || a >= p_tab_arcs->nb_arcs_reseau) return nullptr;
  return &p_tab_arcs->p_descr_arc[a];
}
bool trans_valide(int t) { return p_transition != nullptr && t >= 0 && t < p_transition->nb_trans; }
bool place_valide(int p) { return p_place != nullptr && p >= 0 && p < p_place->nb_places; }
int index_trans(const descr_trans* t) { return static_cast<int>(t - p_transition->p_TableauTrans); }

void ajouter_int(int*& tab, int& nb, int valeur) { *grow(tab, nb) = valeur; }
// Keeps the order of the rest, on which the arc keys in the dependency indexes rely. An emptied
// array is freed and set to null.
void retirer_int(int*& tab, int& nb, int index) {
  if (index < 0 || index >= nb) return;
  for (int i = index; i + 1 < nb; ++i) tab[i] = tab[i + 1];
  --nb;
  if (nb == 0) {
    std::free(tab);
    tab = nullptr;
  }
}

}  // namespace zir

using namespace zir;

// ---------------------------------------------------------------- lookups

int chercher_nro_place_parvis(t_NumObjet n) {
  // A deleted entry reads -4: that number never designates an object.
  if (p_place == nullptr || n == -4) return -2;
  for (int i = 0; i < p_place->nb_places; ++i)
    if (p_place->p_TableauPlaces[i].nro_parvis == n) return i;
  return -2;
}

int chercher_nro_trans_parvis(t_NumObjet n) {
  if (p_transition == nullptr || n == -4) return -2;
  for (int i = 0; i < p_transition->nb_trans; ++i)
    if (p_transition->p_TableauTrans[i].nro_parvis == n) return i;
  return -2;
}

int assigner_refer_arc_parvis(t_NumObjet n) {
  if (p_tab_arcs == nullptr || n == -4) return -2;
  for (int i = 0; i < p_tab_arcs->nb_arcs_reseau; ++i)
    if (p_tab_arcs->p_descr_arc[i].nro_parvis == n) return i;
  return -2;
}

bool NumPlaceExistant(t_NumObjet n) { return chercher_nro_place_parvis(n) >= 0; }
bool NumTransitionExistant(t_NumObjet n) { return chercher_nro_trans_parvis(n) >= 0; }
bool NumArcExistant(t_NumObjet n) { return assigner_refer_arc_parvis(n) >= 0; }

int assigner_refer_classe(const char* nom) {
  if (nom == nullptr) return -7;
  int nb = p_ens_classes == nullptr ? 0 : p_ens_classes->nb_classes;
  // The two reserved names stand for the references 3 and 4; they designate
  // a class only when the table holds one there.
  if (std::strcmp(nom, "INTEGER") == 0) return nb > 3 ? 3 : -2;
  if (std::strcmp(nom, "CHAR") == 0) return nb > 4 ? 4 : -2;
  for (int i = 0; i < nb; ++i)
    if (std::strcmp(p_ens_classes->p_descr_classe[i].nom_classe, nom) == 0) return i;
  return -2;
}

// Null and unknown are told apart, -7 against -2, because CreerPlace takes a null domain name as
// an uncoloured place but refuses an unknown one.
int assigner_refer_domaine(const char* nom) {
  if (nom == nullptr) return -7;
  if (p_tab_dom == nullptr) return -2;
  for (int i = 0; i < p_tab_dom->nb_domaines; ++i)
    if (std::strcmp(p_tab_dom->p_domaine[i].nom_domaine, nom) == 0) return i;
  return -2;
}

int assigner_ref_tableau_var(const char* nom) {
  if (nom == nullptr || p_tab_var == nullptr) return -2;
  for (int i = 0; i < p_tab_var->nb_var_reseau; ++i)
    if (std::strcmp(p_tab_var->p_descr_var[i].nom_var, nom) == 0) return i;
  return -2;
}

static descr_classe* classe(int c) {
  if (p_ens_classes == nullptr || c < 0 || c >= p_ens_classes->nb_classes) return nullptr;
  return &p_ens_classes->p_descr_classe[c];
}

// Turns a colour's text into its reference in class c: the rank for an enumerated class, the
// number itself for intervals and integers, and for characters 0 to 25 for a to z, then 26 to 51
// for A to Z. "any" is answered with -8 before the class is even looked at. Failure is -2.
int assigner_refer_coul(const char* texte, int c) {
  if (texte == nullptr) return -2;
  if (std::strcmp(texte, "any") == 0) return -8;
  descr_classe* cl = classe(c);
  if (cl == nullptr) return -2;
  switch (cl->type) {
    case ENUMERESDD:
      for (int i = 0; i < cl->dimen_classe.enumeration.cardinal; ++i)
        if (std::strcmp(cl->dimen_classe.enumeration.p_classe[i].couleur, texte) == 0) return i;
      return -2;
    case INTERVALSDD: {
      if (!entier_tient(texte)) return -2;
      int v = lire_entier(texte);
      if (v < cl->dimen_classe.interval.limite_inferieure ||
          v > cl->dimen_classe.interval.limite_superieure)
        return -2;
      return v;
    }
    case INTEGERSDD:
      return entier_tient(texte) ? lire_entier(texte) : -2;
    case CHARACTERSDD:
      if (texte[0] >= 'a' && texte[0] <= 'z') return texte[0] - 'a';
      // 'C' gives 2 + 26 = 28, and assigner_coul turns 28 back into 'A' + 2. Only the first
      // character of the text is read.
      if (texte[0] >= 'A' && texte[0] <= 'Z') return texte[0] - 'A' + 26;
      return -2;
    default:
      return -2;
  }
}

// The reverse of assigner_refer_coul. The text is a fresh copy that the caller has to free. A rank
// outside an enumerated or character class gives null, whereas a number is printed without a check
// against the interval.
char* assigner_coul(int ref, int c) {
  if (ref == -8) return copie("any");
  descr_classe* cl = classe(c);
  if (cl == nullptr) return nullptr;
  char tampon[32];
  switch (cl->type) {
    case ENUMERESDD:
      if (ref < 0 || ref >= cl->dimen_classe.enumeration.cardinal) return nullptr;
      return copie(cl->dimen_classe.enumeration.p_classe[ref].couleur);
    case INTERVALSDD:
    case INTEGERSDD:
      std::snprintf(tampon, sizeof tampon, "%d", ref);
      return copie(tampon);
    case CHARACTERSDD:
      if (ref < 0 || ref > 51) return nullptr;
      tampon[0] = static_cast<char>(ref < 26 ? 'a' + ref : 'A' + (ref - 26));
      tampon[1] = '\0';
      return copie(tampon);
    default:
      return nullptr;
  }
}

int cardinal_classe(int c) {
  descr_classe* cl = classe(c);
  if (cl == nullptr) return -1;
  switch (cl->type) {
    case INTERVALSDD: {
      // hi + 1 - lo in 64 bits: a class ending at 2^31-1 has its size too.
      const long long n = VtIntervalSize(cl->dimen_classe.interval.limite_inferieure,
                                         cl->dimen_classe.interval.limite_superieure);
      // The interval 0 to 2147483647 has 2^31 colours, one more than an int can hold, and so
      // answers -1 like a class without a size.
      return n <= INT_MAX ? static_cast<int>(n) : -1;
    }
    case ENUMERESDD:
      return cl->dimen_classe.enumeration.cardinal;
    case CHARACTERSDD:
      return 52;
    default:
      return -1;
  }
}

int valeur_initial_classe(int c) {
  descr_classe* cl = classe(c);
  if (cl == nullptr) return -1;
  switch (cl->type) {
    case INTERVALSDD:
      return cl->dimen_classe.interval.limite_inferieure;
    case ENUMERESDD:
    case CHARACTERSDD:
      return 0;
    default:
      return -1;
  }
}

// Counts decimal digits without the sign: -120 gives 3, and 0 gives 0 because the loop does not
// run. Widening first lets the smallest int be negated.
int taille_numero(int n) {
  int d = 0;
  long long v = n < 0 ? -static_cast<long long>(n) : n;
  while (v != 0) {
    ++d;
    v /= 10;
  }
  return d;
}

// Moves colour c of a class by k steps, forward or backward, cyclically
// (64-bit arithmetic: the class may end at 2^31-1). An integer colour moved
// past an int is no colour: -1.
static int decaler(int k, int c, int cl_index, bool avant) {
  descr_classe* cl = classe(cl_index);
  if (cl == nullptr) return -1;
  // -5 marks a component written without a number, so it is moved by 0 steps.
  if (k == -5) k = 0;
  if (cl->type == INTEGERSDD) {
    const long long r = avant ? static_cast<long long>(c) + k : static_cast<long long>(c) - k;
    return r < INT_MIN || r > INT_MAX ? -1 : static_cast<int>(r);
  }
  const int n = cardinal_classe(cl_index);
  if (n <= 0) return -1;
  // In the interval 1 to 3, the start is 1 and n is 3, so one step forward from 3 leads to 1.
  return static_cast<int>(VtCyclicStep(valeur_initial_classe(cl_index), n, c, k, avant));
}

int image(t_FctBase f, int k, int c, int cl) {
  switch (f) {
    case IDENTITE:
      return c;
    case SUCCESSEUR:
      return decaler(k, c, cl, true);
    case PREDECESSEUR:
      return decaler(k, c, cl, false);
    default:
      return -1;
  }
}

// Runs image backwards by swapping the two directions, so it finds the colour that f would take to
// c.
int inverse(t_FctBase f, int k, int c, int cl) {
  switch (f) {
    case IDENTITE:
      return c;
    case SUCCESSEUR:
      return decaler(k, c, cl, false);
    case PREDECESSEUR:
      return decaler(k, c, cl, true);
    default:
      return -1;
  }
}

// ---------------------------------------------------------------- variable positions

static int index_var(const var_trans& v, int var) {
  for (int i = 0; i < v.nb_var; ++i)
    if (v.p_ref_var[i].nro_var == var) return i;
  return -2;
}

int chercher_pos_var_trans_entree(int var, int t) {
  descr_trans* tr = trans(t);
  return tr == nullptr ? -2 : index_var(tr->gestion_tir.instanciations.var_trans_entree, var);
}

int chercher_pos_var_trans_sortie(int var, int t) {
  descr_trans* tr = trans(t);
  return tr == nullptr ? -2 : index_var(tr->gestion_tir.instanciations.var_trans_sauf_entree, var);
}

// Numbers a transition's variables as one sequence, input variables first. With 2 input variables,
// the second output-only one gets 2 + 1 = 3. Entering or removing an input variable therefore
// shifts the positions of the output-only ones.
int position_var_trans(int var, int t) {
  descr_trans* tr = trans(t);
  if (tr == nullptr) return -2;
  const instanciations& in = tr->gestion_tir.instanciations;
  int i = index_var(in.var_trans_entree, var);
  if (i >= 0) return i;
  int j = index_var(in.var_trans_sauf_entree, var);
  return j >= 0 ? in.var_trans_entree.nb_var + j : -2;
}

int chercher_pos_var_descr(const descr_f_elem* groupes, int cle, int nb) {
  for (int i = 0; i < nb; ++i)
    if (groupes[i].ref_var == cle) return i;
  return -2;
}

int chercher_pos_var_parti(const partition* parti, int var) {
  if (parti == nullptr) return -2;
  const var_parti& v = parti->gestion_clas_inst.var_parti;
  for (int i = 0; i < v.nb_var; ++i)
    if (v.p_ref_var[i].nro_var == var) return i;
  return -2;
}

// Not a pure search: an unknown variable is appended to the index, so the answer is never
// negative.
int chercher_pos_dependences_2(int var, dependances* d) {
  for (int i = 0; i < d->nb_var; ++i)
    if (d->p_dependance_2[i].nro_var == var) return i;
  dependance_2* e = grow(d->p_dependance_2, d->nb_var);
  e->nro_var = var;
  return d->nb_var - 1;
}

static void ajouter_var(var_trans& v, int var) {
  if (index_var(v, var) >= 0) return;
  grow(v.p_ref_var, v.nb_var)->nro_var = var;
}

void construir_var_trans_entree(int var, int t) {
  if (descr_trans* tr = trans(t)) ajouter_var(tr->gestion_tir.instanciations.var_trans_entree, var);
}

// Does not look at the input list, so a variable used on both sides stands in both until
// arranger_var_trans takes it out of this one.
void construir_var_trans_sauf_entree(int var, int t) {
  if (descr_trans* tr = trans(t))
    ajouter_var(tr->gestion_tir.instanciations.var_trans_sauf_entree, var);
}

// ---------------------------------------------------------------- classes, domains, variables

static t_CodeErreur creer_domaine(const char* nom, const std::vector<const char*>& classes) {
  if (nom == nullptr) return 0;
  if (classes.empty()) return 3;
  if (p_tab_dom != nullptr && assigner_refer_domaine(nom) >= 0) return 1;
  // All classes are resolved before the table is touched, so an unknown one leaves no half-made
  // domain.
  std::vector<int> refs;
  for (const char* c : classes) {
    int r = assigner_refer_classe(c);
    if (r < 0) return 2;
    refs.push_back(r);
  }
  if (p_tab_dom == nullptr) p_tab_dom = nouveau<t_TableauDom>();
  domaine* d = grow(p_tab_dom->p_domaine, p_tab_dom->nb_domaines);
  d->nom_domaine = copie(nom);
  d->taille_dom = static_cast<int>(refs.size());
  d->p_tableau_ref_clas = tableau<int>(d->taille_dom);
  for (int i = 0; i < d->taille_dom; ++i) d->p_tableau_ref_clas[i] = refs[static_cast<std::size_t>(i)];
  return 0;
}

t_CodeErreur CreerDomaine(const char* nom, CListe liste) {
  std::vector<const char*> classes;
  for (void* d : donnees(liste)) classes.push_back(static_cast<const char*>(d));
  return creer_domaine(nom, classes);
}

// Enters a class and then a domain of the same name over it, so that a place can give the class
// name as its domain. Answers 1 for a name that is taken and 2 for a kind out of range or an
// interval with fewer than two bounds.
t_CodeErreur CreerClasse(const char* nom, int type, CListe liste) {
  if (nom == nullptr) return 0;
  if (p_ens_classes != nullptr && p_ens_classes->nb_classes > 0 &&
      (std::strcmp(nom, "INTEGER") == 0 || std::strcmp(nom, "CHAR") == 0 ||
       assigner_refer_classe(nom) >= 0))
    return 1;
  if (type < INTERVALSDD || type > CHARACTERSDD) return 2;
  std::vector<void*> textes = donnees(liste);
  // An interval needs its two bounds.
  if (type == INTERVALSDD && textes.size() < 2) return 2;
  if (p_ens_classes == nullptr) p_ens_classes = nouveau<t_EnsClasses>();
  descr_classe* c = grow(p_ens_classes->p_descr_classe, p_ens_classes->nb_classes);
  c->nom_classe = copie(nom);
  c->type = type;
  if (type == ENUMERESDD) {
    t_Enumere& e = c->dimen_classe.enumeration;
    e.cardinal = static_cast<int>(textes.size());
    e.p_classe = tableau<t_Classe>(e.cardinal);
    for (int i = 0; i < e.cardinal; ++i)
      e.p_classe[i].couleur = copie(static_cast<const char*>(textes[static_cast<std::size_t>(i)]));
  } else if (type == INTERVALSDD) {
    c->dimen_classe.interval.limite_inferieure = lire_entier(static_cast<const char*>(textes[0]));
    c->dimen_classe.interval.limite_superieure = lire_entier(static_cast<const char*>(textes[1]));
  }
  // The class has to be in the table by now, because creer_domaine looks its name up there. If a
  // domain of that name already exists, the answer is 1 but the class stays.
  return creer_domaine(nom, {nom});
}

t_CodeErreur CreerVariable(const char* nom, const char* nom_classe) {
  int c = assigner_refer_classe(nom_classe);
  if (c < 0) return 2;
  if (nom == nullptr || assigner_ref_tableau_var(nom) >= 0) return 1;
  if (p_tab_var == nullptr) p_tab_var = nouveau<t_TableauVar>();
  descr_var* v = grow(p_tab_var->p_descr_var, p_tab_var->nb_var_reseau);
  v->nom_var = copie(nom);
  v->nro_classe = c;
  return 0;
}

t_CodeErreur CreerPlace(const char* nom, t_NumObjet n, const char* nom_domaine) {
  int d = assigner_refer_domaine(nom_domaine);
  // Only -2 is refused: -7, from a null name, leads to an uncoloured place of size 1.
  if (d == -2) return 2;
  if (chercher_nro_place_parvis(n) >= 0 || n == -4) return 1;
  if (p_place == nullptr) p_place = nouveau<t_Place>();
  place_struct* pl = grow(p_place->p_TableauPlaces, p_place->nb_places);
  pl->nro_parvis = static_cast<int>(n);
  pl->nom_place = copie(nom);
  if (d < 0) {
    pl->taille_dom = 1;
  } else {
    pl->taille_dom = p_tab_dom->p_domaine[d].taille_dom;
    pl->p_tab_ref_clas = p_tab_dom->p_domaine[d].p_tableau_ref_clas;
  }
  return 0;
}

// ---------------------------------------------------------------- guards

static noeud_arbre_pred* noeud(t_TypePredicat type) {
  noeud_arbre_pred* n = nouveau<noeud_arbre_pred>();
  n->type = type;
  n->operateur.op_comparaison = OP_NONTROUVE;
  return n;
}

namespace zir {
// Only logical nodes have subtrees to follow. A comparison fills base in its branches instead of
// arbre, so its branches must not be walked.
void liberer_predicat(noeud_arbre_pred* n) {
  if (n == nullptr) return;
  if (n->type == OP_LOGIQUE) {
    liberer_predicat(n->branche_gauche.arbre);
    liberer_predicat(n->branche_droite.arbre);
  }
  std::free(n);
}
}  // namespace zir

// One operand of a comparison; *classe_op is the variable's class, -1 for a constant.
static t_CodeErreur operande(const t_Base& b, int t, descr_base_pred& op, int& classe_op) {
  op.f_base = b.Type;
  op.ref_constante = -5;
  classe_op = -1;
  // A constant cannot be read yet: its class is that of the other operand, which
  // construir_predicat knows once both sides are done.
  if (b.Type == CONSTANTE) {
    op.ref_var = -1;
    return 0;
  }
  int v = assigner_ref_tableau_var(b.Var);
  if (v < 0) return 4;
  if (position_var_trans(v, t) < 0) return 6;
  op.ref_var = v;
  classe_op = p_tab_var->p_descr_var[v].nro_classe;
  if (b.Constante != nullptr) {
    if (!entier_tient(b.Constante)) return 4;
    op.ref_constante = lire_entier(b.Constante);
  }
  return 0;
}

// Translates a decoder guard recursively into a tree that the caller owns. A missing guard becomes
// the always-true node. On failure *resultat is null and the nodes built so far have been freed.
t_CodeErreur construir_predicat(t_ArbrePred a, int t, noeud_arbre_pred** resultat) {
  *resultat = nullptr;
  if (a == nullptr) {
    *resultat = noeud(VRAILOG);
    return 0;
  }
  switch (a->Type) {
    case OP_LOGIQUE: {
      noeud_arbre_pred* n = noeud(OP_LOGIQUE);
      t_OperateurLogique op = a->Noeud.Log.Op_Logique;
      n->operateur.op_logique = op;
      if (op == AND || op == OR || op == NOT) {
        if (a->Noeud.Log.PredGauche != nullptr) {
          t_CodeErreur r = construir_predicat(a->Noeud.Log.PredGauche, t, &n->branche_gauche.arbre);
          if (r != 0) {
            // The failed call has left its own branch null, so freeing n releases just what was
            // built before.
            liberer_predicat(n);
            return r;
          }
        }
        if (a->Noeud.Log.PredDroit != nullptr) {
          t_CodeErreur r = construir_predicat(a->Noeud.Log.PredDroit, t, &n->branche_droite.arbre);
          if (r != 0) {
            liberer_predicat(n);
            return r;
          }
        }
      }
      *resultat = n;
      return 0;
    }
    case VRAILOG:
    case FAUXLOG:
      *resultat = noeud(a->Type);
      return 0;
    case OP_COMPARAISON: {
      descr_base_pred g{}, d{};
      int cg = -1, cd = -1;
      const t_Base& bg = a->Noeud.Comp.ExpGauche;
      const t_Base& bd = a->Noeud.Comp.ExpDroit;
      if (t_CodeErreur r = operande(bg, t, g, cg)) return r;
      if (t_CodeErreur r = operande(bd, t, d, cd)) return r;
      bool cst_g = bg.Type == CONSTANTE, cst_d = bd.Type == CONSTANTE;
      // Without a variable on either side there is no class in which to read the constants.
      if (cst_g && cst_d) return 3;
      if (cst_g && bg.Constante != nullptr) {
        // The constant is read in the class of the variable opposite: compared with a variable
        // over the enumeration a, b, c, the text "c" becomes reference 2.
        g.ref_constante = assigner_refer_coul(bg.Constante, cd);
        if (g.ref_constante == -2) return 2;
      }
      if (cst_d && bd.Constante != nullptr) {
        d.ref_constante = assigner_refer_coul(bd.Constante, cg);
        if (d.ref_constante == -2) return 2;
      }
      if (!cst_g && !cst_d && cg != cd) return 5;
      noeud_arbre_pred* n = noeud(OP_COMPARAISON);
      n->operateur.op_comparaison = a->Noeud.Comp.Op_Comparaison;
      n->branche_gauche.base = g;
      n->branche_droite.base = d;
      *resultat = n;
      return 0;
    }
    default:
      *resultat = noeud(a->Type);
      return 0;
  }
}

// ---------------------------------------------------------------- transitions

t_CodeErreur CreerTransition(const char* nom, t_NumObjet n, int priorite, int delai,
                             t_ArbrePred predicat, t_NumObjet page) {
  if (chercher_nro_trans_parvis(n) >= 0 || n == -4) return 1;
  if (p_transition == nullptr) p_transition = nouveau<t_Transition>();
  descr_trans* tr = grow(p_transition->p_TableauTrans, p_transition->nb_trans);
  int t = p_transition->nb_trans - 1;
  tr->nro_parvis = static_cast<int>(n);
  tr->nom_trans = copie(nom);
  tr->priorite = priorite;
  tr->delai = delai;
  tr->gestion_tir.modifiee = 1;
  tr->gestion_tir.franchissable = 1;
  // The arc functions follow these pointers without a test, so both indexes exist from the start.
  tr->gestion_tir.p_dependances_entree = nouveau<dependances>();
  tr->gestion_tir.p_dependances_sortie = nouveau<dependances>();
  tr->page = AjouterTransitionDansPage(page, t, priorite);
  noeud_arbre_pred* g = nullptr;
  // A new transition has no arcs, so a guard that compares a declared variable fails here with 6.
  // Such a guard has to be set by ModifierPredicatTransition after the arcs have been entered. The
  // transition itself stays in the table whatever the answer.
  t_CodeErreur r = construir_predicat(predicat, t, &g);
  // A guard that fails to translate leaves the transition always true.
  tr = trans(t);
  tr->p_predicat = r == 0 ? g : noeud(VRAILOG);
  return r;
}

// ---------------------------------------------------------------- arcs

static void entrer_dependance(dependances* d, int var, int pos_arc, int tuple) {
  int i = chercher_pos_dependences_2(var, d);  // may grow the array
  dependance_2& e = d->p_dependance_2[i];
  for (dependance_1* r = e.p_dependance_1; r != nullptr; r = r->suivant) {
    if (r->nro_arc != pos_arc) continue;
    for (dependance_0* z = r->p_dependance_0; z != nullptr; z = z->suivant)
      if (z->nro_f_elem == tuple) return;
    dependance_0* z = nouveau<dependance_0>();
    z->nro_f_elem = tuple;
    z->suivant = r->p_dependance_0;
    r->p_dependance_0 = z;
    ++r->occur_dep1;
    return;
  }
  ++e.occur_dep2;
  dependance_1* r = nouveau<dependance_1>();
  r->occur_dep1 = 1;
  r->nro_arc = pos_arc;
  r->p_dependance_0 = nouveau<dependance_0>();
  r->p_dependance_0->nro_f_elem = tuple;
  if (e.p_dependance_1 == nullptr) {
    e.p_dependance_1 = r;
  } else {
    dependance_1* fin = e.p_dependance_1;
    while (fin->suivant != nullptr) fin = fin->suivant;
    fin->suivant = r;
    r->avant = fin;
  }
}

// Points the dependency records of one tuple at its (final) group array.
static void fixer_groupes(dependances* d, int pos_arc, int tuple, descr_f_elem* groupes) {
  for (int i = 0; i < d->nb_var; ++i)
    for (dependance_1* r = d->p_dependance_2[i].p_dependance_1; r != nullptr; r = r->suivant)
      if (r->nro_arc == pos_arc)
        for (dependance_0* z = r->p_dependance_0; z != nullptr; z = z->suivant)
          if (z->nro_f_elem == tuple) z->p_descr_f_elem = groupes;
}

// Fills one tuple from a decoder term; answers 0 or a function error (4 to 7).
static t_CodeErreur remplir_tuple(f_elem& fe, int tuple, const t_Elementaire& el, int t,
                                  place_struct* pl, int sortie, int pos_arc) {
  fe.p_predicat = el.Predicat;
  std::vector<void*> comps = donnees(el.LBase);
  if (static_cast<int>(comps.size()) != pl->taille_dom) return 4;
  bool colore = pl->p_tab_ref_clas != nullptr;
  descr_trans* tr = trans(t);
  dependances* dep =
      sortie ? tr->gestion_tir.p_dependances_sortie : tr->gestion_tir.p_dependances_entree;
  int multiplicite = 1;
  for (int j = 0; j < static_cast<int>(comps.size()); ++j) {
    const t_Base& b = *static_cast<const t_Base*>(comps[static_cast<std::size_t>(j)]);
    int ref_constante = -5;
    int cle = -1;
    bool groupe = colore;
    if (b.Constante != nullptr) {
      // On a coloured place the text of a constant names a colour of the component's class. In the
      // other cases it is a number: the step of a successor or predecessor, or the weight on an
      // uncoloured place.
      if (colore && b.Type == CONSTANTE) {
        ref_constante = assigner_refer_coul(b.Constante, pl->p_tab_ref_clas[j]);
        if (ref_constante == -2) return 5;
      } else {
        if (!entier_tient(b.Constante)) return 5;
        ref_constante = lire_entier(b.Constante);
      }
    }
    switch (b.Type) {
      case CONSTANTE:
        cle = colore ? -3 : -7;
        break;
      case DIFFUSION: {
        if (!colore) return 5;
        descr_classe* cl = &p_ens_classes->p_descr_classe[pl->p_tab_ref_clas[j]];
        if (cl->type == INTEGERSDD) return 7;
        cle = -6;
        break;
      }
      case IDENTITE:
      case SUCCESSEUR:
      case PREDECESSEUR: {
        int v = assigner_ref_tableau_var(b.Var);
        if (v < 0) return 6;
        if (!colore) return 5;
        if (p_tab_var->p_descr_var[v].nro_classe != pl->p_tab_ref_clas[j]) return 5;
        // The variable list is filled here and the dependency index further down. No error return
        // lies between them, so undoing the arc through the index also clears the list.
        if (sortie)
          construir_var_trans_sauf_entree(v, t);
        else
          construir_var_trans_entree(v, t);
        cle = v;
        break;
      }
      default:
        // A component of unknown kind joins no group.
        groupe = false;
        cle = colore ? -1 : -7;
        break;
    }
    if (!colore) {
      // An uncoloured arc's tuple is its weight; a term without number weighs 1.
      multiplicite = ref_constante == -5 ? 1 : ref_constante;
      continue;
    }
    if (!groupe) continue;
    int g = chercher_pos_var_descr(fe.p_descr_f_elem, cle, fe.nb_var);
    if (g < 0) {
      descr_f_elem* nouveau_groupe = grow(fe.p_descr_f_elem, fe.nb_var);
      nouveau_groupe->ref_var = cle;
      g = fe.nb_var - 1;
    }
    descr_f_elem& grp = fe.p_descr_f_elem[g];
    ++grp.occur_var;
    descr_base* db = nouveau<descr_base>();
    db->lieu = j;
    db->f_base = b.Type;
    db->ref_constante = ref_constante;
    // Each component goes to the head of its group. If a variable stands at positions 0 and 2 and
    // a constant at 1, the variable's group reads 2, 0 with occur_var = 2, and the constant's
    // group holds 1.
    db->suivant = grp.p_descr_base;
    grp.p_descr_base = db;
    if (cle >= 0) entrer_dependance(dep, cle, pos_arc, tuple);
  }
  // A coloured tuple takes its coefficient from the decoder, an uncoloured one from its component:
  // "3" weighs 3.
  fe.coeff_f_elem = colore ? el.Coef : multiplicite;
  if (colore) fixer_groupes(dep, pos_arc, tuple, fe.p_descr_f_elem);
  return 0;
}

namespace zir {

// t and p have to be valid internal indexes, as the pointers got from them are not tested. Answers
// 3 for a number in use or the deletion mark -4, and passes on 4 to 7 from remplir_tuple.
t_CodeErreur creer_arc_interne(t_NumObjet n, int t, int p, int sortie, CListe liste, int type) {
  if (assigner_refer_arc_parvis(n) >= 0 || n == -4) return 3;
  if (p_tab_arcs == nullptr) p_tab_arcs = nouveau<t_TableauArcs>();
  descr_arc* a = grow(p_tab_arcs->p_descr_arc, p_tab_arcs->nb_arcs_reseau);
  int ia = p_tab_arcs->nb_arcs_reseau - 1;
  a->nro_parvis = n;
  a->nro_trans = t;
  a->nro_place = p;
  a->sortie = sortie;
  a->type = type;
  a->p_f_couleur = nouveau<fonct_couleur>();
  descr_trans* tr = trans(t);
  place_struct* pl = place(p);
  int pos_arc;
  if (sortie) {
    ajouter_int(pl->trans_entree.p_ref_trans, pl->trans_entree.nb_trans, t);
    ajouter_int(tr->arcs_sortie.p_nro_arc, tr->arcs_sortie.nb_arcs, ia);
    // The length after the entry gives -1 for the first output arc and -2 for the second, while
    // inputs count 0, 1, 2. The sign tells the two sides apart, and supprimer_arc_interne relies
    // on this numbering.
    pos_arc = -tr->arcs_sortie.nb_arcs;
  } else {
    ajouter_int(pl->trans_sortie.p_ref_trans, pl->trans_sortie.nb_trans, t);
    ajouter_int(tr->arcs_entree.p_nro_arc, tr->arcs_entree.nb_arcs, ia);
    pos_arc = tr->arcs_entree.nb_arcs - 1;
  }
  std::vector<void*> termes = donnees(liste);
  fonct_couleur* f = a->p_f_couleur;
  if (termes.empty() && pl->p_tab_ref_clas == nullptr) {
    // An uncoloured arc without valuation carries the default weight 1.
    f_elem* fe = grow(f->p_f_elem, f->nb_f_elem);
    fe->coeff_f_elem = 1;
    return 0;
  }
  // With an empty list on a coloured place the loop does not run, and the arc exists without a
  // tuple.
  for (std::size_t i = 0; i < termes.size(); ++i) {
    grow(f->p_f_elem, f->nb_f_elem);
    t_CodeErreur r = remplir_tuple(f->p_f_elem[i], static_cast<int>(i),
                                   *static_cast<const t_Elementaire*>(termes[i]), t, pl, sortie,
                                   pos_arc);
    if (r != 0) {
      // Takes back the entry in the transition's arc list, the dependency records and the tuples
      // read so far; the slot stays in the table, marked -4.
      supprimer_arc_interne(ia);
      return r;
    }
  }
  return 0;
}

}  // namespace zir

// Tells the direction from the origin: a transition there makes an output arc, otherwise it must
// be a place and the arc is an input. If a place and a transition bear the same number, the
// transition is taken. Answers 1 for an unknown origin and 2 for an unknown destination; other
// codes come from creer_arc_interne.
t_CodeErreur CreerArc(t_NumObjet n, t_NumObjet origine, t_NumObjet destination, CListe liste,
                      int type) {
  int t = chercher_nro_trans_parvis(origine);
  int p, sortie;
  if (t >= 0) {
    sortie = 1;
    p = chercher_nro_place_parvis(destination);
    if (p < 0) return 2;
  } else {
    p = chercher_nro_place_parvis(origine);
    if (p < 0) return 1;
    t = chercher_nro_trans_parvis(destination);
    if (t < 0) return 2;
    sortie = 0;
  }
  // A test arc is entered as an output arc of its transition.
  if (type == 3) sortie = 1;
  return creer_arc_interne(n, t, p, sortie, liste, type);
}
