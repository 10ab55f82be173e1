// The coloured net store, built through its construction operations: one
// table of cases per area, the store released between cases.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "LIGHT_TOOLS/COMPONENTS/libZirIreve/zir_store.hpp"

// The lightweight library asks every program for its tool body.
VtEndStatus VtServiceMain(int, char**) { return kVt_EndNoProblem; }

namespace {

// Owns the decoder records made for one case.
class Records {
 public:
  // Lists are emptied and destroyed before the handles they pointed to are disposed, so no list
  // ever refers to freed memory. The trees stand apart from both and can go first.
  ~Records() {
    for (Arbre* a : arbres_) delete a;
    for (CListe l : listes_) {
      ViderListe(l);
      DetruireListe(l);
    }
    for (Handle h : handles_) DisposeHandle(h);
  }

  // Each text is copied with its closing NUL into a handle of its own. The list is recorded by
  // liste() and the handle by garder(), so a case can pass the result straight to a call and
  // forget it.
  CListe textes(std::vector<const char*> t) {
    CListe l = liste();
    for (const char* s : t) {
      Handle h = NewHandle(static_cast<int64_t>(std::strlen(s) + 1));
      std::memcpy(h->data, s, std::strlen(s) + 1);
      garder(l, h);
    }
    return l;
  }

  // The three slots of t_Base are the function, the constant text and the variable name. These
  // helpers store the caller's pointer without copying it, so they are meant for string literals,
  // and the const_cast does not make the text writable.
  static t_Base var(const char* v) { return {IDENTITE, nullptr, const_cast<char*>(v)}; }
  static t_Base cst(const char* c) { return {CONSTANTE, const_cast<char*>(c), nullptr}; }
  static t_Base succ(const char* v, const char* k) { return {SUCCESSEUR, const_cast<char*>(k), const_cast<char*>(v)}; }
  // A diffusion names a class and no variable, and the class name travels in the slot that
  // otherwise holds the variable.
  static t_Base diff(const char* classe) { return {DIFFUSION, nullptr, const_cast<char*>(classe)}; }

  // A valuation: terms of (coefficient, components).
  CListe valuation(std::vector<std::pair<int, std::vector<t_Base>>> termes) {
    // The result is nested two deep: a list of t_Elementaire handles, each pointing to its own
    // list of t_Base handles. Thus 2<b> + 1<c.all> becomes two outer elements with one component
    // each.
    CListe l = liste();
    for (auto& [coef, comps] : termes) {
      CListe lb = liste();
      for (const t_Base& b : comps) {
        // One handle per component. The assignment copies the struct but not the texts it points
        // to.
        Handle h = NewHandle(sizeof(t_Base));
        *static_cast<t_Base*>(h->data) = b;
        garder(lb, h);
      }
      Handle h = NewHandle(sizeof(t_Elementaire));
      *static_cast<t_Elementaire*>(h->data) = {coef, nullptr, lb};
      garder(l, h);
    }
    return l;
  }
  // Shorthand for a single term of coefficient 1, so un({var("x"), var("y")}) stands for 1<x,y>.
  CListe un(std::vector<t_Base> comps) { return valuation({{1, comps}}); }

  // A marking: terms of (coefficient, colour texts).
  CListe marquage(std::vector<std::pair<int, std::vector<const char*>>> termes) {
    // Same shape as valuation(), but the inner lists hold colour texts. textes() registers the
    // inner list and its handles, so only the outer handle is recorded here.
    CListe l = liste();
    for (auto& [coef, textes_] : termes) {
      Handle h = NewHandle(sizeof(t_UnMarquage));
      *static_cast<t_UnMarquage*>(h->data) = {coef, textes(textes_)};
      garder(l, h);
    }
    return l;
  }

  // Builds one comparison node, such as x = a. The braces zero the fields that are not set here.
  // The node stays owned by this object, so it is valid until the case body ends.
  Arbre* comparaison(t_OperateurComparaison op, t_Base g, t_Base d) {
    Arbre* a = new Arbre{};
    a->Type = OP_COMPARAISON;
    a->Noeud.Comp.Op_Comparaison = op;
    a->Noeud.Comp.ExpGauche = g;
    a->Noeud.Comp.ExpDroit = d;
    arbres_.push_back(a);
    return a;
  }

 private:
  // Lists must be made through here rather than with CreerListe directly, otherwise the destructor
  // does not know them.
  CListe liste() {
    CListe l = CreerListe();
    listes_.push_back(l);
    return l;
  }
  // Appending and recording go together: a handle added to a list by another route would not be
  // disposed.
  void garder(CListe l, Handle h) {
    AjoutFinListe(l, h);
    handles_.push_back(h);
  }
  std::vector<CListe> listes_;
  std::vector<Handle> handles_;
  std::vector<Arbre*> arbres_;
};

// Visitor for ParcoursListe: d is the element, v the vector passed by elements(), and the other
// arguments are ignored. It returns nullptr at each element so that the walk reaches the end of
// the list.
void* collecter(void* d, void* v, void*, void*, void*, void*, void*, void*, void*) {
  static_cast<std::vector<Handle>*>(v)->push_back(static_cast<Handle>(d));
  return nullptr;
}

// Takes a snapshot of the handles in list order. Ownership does not move: the pointers stay good
// only while nobody disposes the handles.
std::vector<Handle> elements(CListe l) {
  std::vector<Handle> hs;
  ParcoursListe(l, collecter, &hs);
  return hs;
}

// Frees a list of handles the store filled (numbers or texts).
void vider(CListe l) {
  // The handles are gathered first, because once the list is emptied nothing else leads to them.
  // Every element must be a Handle; nested lists have to be freed by the caller beforehand, as
  // lire() does.
  std::vector<Handle> hs = elements(l);
  ViderListe(l);
  DetruireListe(l);
  for (Handle h : hs) DisposeHandle(h);
}

// Consumes its argument: the numbers are copied out and the list is destroyed. The cases therefore
// make a new list before each query.
std::vector<t_NumObjet> numeros(CListe l) {
  std::vector<t_NumObjet> v;
  for (Handle h : elements(l)) v.push_back(*static_cast<t_NumObjet*>(h->data));
  vider(l);
  return v;
}

// Read-back of a marking: "coef:c1,c2" per element, from the list head.
std::vector<std::string> lire(t_NumObjet place) {
  // The filled list belongs to the caller, including the colour list inside each element, and all
  // of it is released before returning.
  CListe l = CreerListe();
  EXPECT_EQ(LireMarquage(place, l), 0);
  std::vector<Handle> hs = elements(l);
  std::vector<std::string> r;
  for (Handle h : hs) {
    t_UnMarquage* um = static_cast<t_UnMarquage*>(h->data);
    std::string s = std::to_string(um->Coefficient) + ":";
    // An uncoloured place gives no colour list, so its text ends at the colon, as in "4:".
    if (um->Couleurs != nullptr) {
      std::vector<Handle> ts = elements(um->Couleurs);
      for (std::size_t i = 0; i < ts.size(); ++i) s += (i ? "," : "") + std::string(static_cast<char*>(ts[i]->data));
      // The colour list must go before the outer list, since um lives inside a handle that
      // vider(l) disposes.
      vider(um->Couleurs);
    }
    r.push_back(s);
  }
  vider(l);
  return r;
}

// Marks of a place as "occur:c1,c2", list order.
std::vector<std::string> marques(int place) {
  // Unlike lire(), this walks the stored marks themselves and shows colours as numbers. The order
  // differs too: the newest mark comes first here, while lire() gives them in the order they were
  // written.
  std::vector<std::string> r;
  t_PMark m = nullptr;
  GetFirstMark(place, &m);
  int n = GetSizeDom(place);
  while (m != nullptr) {
    int occur = 0;
    GetCoefMark(m, &occur);
    // An uncoloured place has size 0, and the vector keeps at least one cell so that data() is a
    // usable pointer.
    std::vector<int> c(static_cast<std::size_t>(n > 0 ? n : 1));
    GetColor(m, n, c.data());
    std::string s = std::to_string(occur) + ":";
    for (int j = 0; j < n; ++j) s += (j ? "," : "") + std::to_string(c[static_cast<std::size_t>(j)]);
    r.push_back(s);
    // The current mark is both the argument and the destination, and the loop ends when the call
    // stores null at the last mark.
    GetNextMark(m, &m);
  }
  return r;
}

// One row per binding, with one colour number per variable in the transition's own variable order,
// the one OrdreVariables prints. A value of -8 means the variable is left free.
struct Bindings {
  int trans;
  std::vector<std::vector<int>> valeurs;
};

// Firable as (transition, bindings) in list order.
std::vector<Bindings> firables() {
  // More than a read: Firable also runs the enabling analysis that Firing relies on, so several
  // cases call this only for that effect.
  struct Firable* f = nullptr;
  EXPECT_EQ(Firable(&f), 0);
  std::vector<Bindings> r;
  for (struct Firable* x = f; x != nullptr; x = x->Suivant) {
    Bindings b{x->nro_trans, {}};
    // The length of a row is not stored in the list and has to come from the transition. With no
    // variables n is 0, and the cases expect no rows at all.
    int n = GetNbVar(x->nro_trans);
    for (LstCouleur* c = x->LstCouleur; c != nullptr; c = c->Suivant)
      b.valeurs.emplace_back(c->Couleur, c->Couleur + n);
    r.push_back(b);
  }
  // The rows were copied into vectors, so the whole chain can be released here.
  FreeFirable(f);
  return r;
}

// A named scenario. The body gets a fresh Records and starts with an empty store.
struct Cas {
  const char* nom;
  std::function<void(Records&)> corps;
};

// An ASSERT that fails inside a body returns from that lambda only, so the remaining cases still
// run. The release at the top of the loop gives each of them an empty store.
void executer(const std::vector<Cas>& cas) {
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    LibererReseau();
    {
      // The inner block destroys the records before the store is released, so the second
      // LibererReseau runs when lists, texts and trees are already gone. The store must not depend
      // on them after the case body.
      Records r;
      c.corps(r);
    }
    LibererReseau();
    // A release has to reset the global tables as well as free them, because the next case builds
    // on the same globals.
    EXPECT_EQ(p_place, nullptr);
    EXPECT_EQ(p_ens_classes, nullptr);
    EXPECT_EQ(p_page.nb_pages, 0);
  }
}

// Classes c = {a, b, c} (enumeration), n = 1..5, l letters, i integers;
// domains of the same names and cc = <c, c>.
void classes(Records& r) {
  // Creation order fixes the numbers used throughout the cases: classes c 0, n 1, l 2, i 3, and
  // variables x 0, y 1, z 2, k 3. Enumerations and letters number their colours from 0 (a is 0, c
  // is 2), while n uses the integers 1 to 5 themselves. Adding or moving a line here shifts the
  // expected values. A failed ASSERT leaves this helper only, not the case that called it.
  ASSERT_EQ(CreerClasse("c", ENUMERESDD, r.textes({"a", "b", "c"})), 0);
  ASSERT_EQ(CreerClasse("n", INTERVALSDD, r.textes({"1", "5"})), 0);
  ASSERT_EQ(CreerClasse("l", CHARACTERSDD, nullptr), 0);
  ASSERT_EQ(CreerClasse("i", INTEGERSDD, nullptr), 0);
  ASSERT_EQ(CreerDomaine("cc", r.textes({"c", "c"})), 0);
  ASSERT_EQ(CreerVariable("x", "c"), 0);
  ASSERT_EQ(CreerVariable("y", "c"), 0);
  ASSERT_EQ(CreerVariable("z", "c"), 0);
  ASSERT_EQ(CreerVariable("k", "n"), 0);
}

}  // namespace

// Construction calls return 0 on success and a small positive code otherwise. The codes belong to
// each operation: 2 is an unknown domain for a place but an unknown target for an arc.
TEST(ZirStore, Construction) {
  executer({
      {"uncoloured place and its weights",
       [](Records& r) {
         // Places and transitions are created under a user number (here 1 and 2), while the Get
         // calls take the index of the slot, counted from 0 in creation order. Both kinds appear
         // side by side in these cases.
         ASSERT_EQ(CreerPlace("p", 1, nullptr), 0);
         // The descriptor of an uncoloured place holds size 1 with no class references, although
         // GetSizeDom reports 0 for such a place.
         EXPECT_EQ(p_place->p_TableauPlaces[0].taille_dom, 1);
         EXPECT_EQ(p_place->p_TableauPlaces[0].p_tab_ref_clas, nullptr);
         ASSERT_EQ(CreerTransition("t", 2, 0, 0, nullptr, 0), 0);
         ASSERT_EQ(CreerArc(3, 1, 2, r.un({Records::cst("3")}), 1), 0);
         // The weight comes from the constant's text "3", not from the term's coefficient, which
         // is 1. The arguments are place, transition and term.
         EXPECT_EQ(GetCoefFonctTplIn(0, 0, 0), 3);
         // An arc without valuation weighs 1.
         ASSERT_EQ(CreerArc(4, 2, 1, nullptr, 1), 0);
         EXPECT_EQ(GetCoefFonctTplOut(0, 0, 0), 1);
         // Three refusals with three codes: arc number 4 already in use, source 9 unknown, target
         // 9 unknown.
         EXPECT_EQ(CreerArc(4, 2, 1, nullptr, 1), 3);
         EXPECT_EQ(CreerArc(5, 9, 1, nullptr, 1), 1);
         EXPECT_EQ(CreerArc(5, 1, 9, nullptr, 1), 2);
         // Number 1 is taken even though the name is new, so the number decides.
         EXPECT_EQ(CreerPlace("q", 1, nullptr), 1);
         EXPECT_EQ(CreerPlace("q", 6, "nodomain"), 2);
         EXPECT_EQ(CreerTransition("t", 2, 0, 0, nullptr, 0), 1);
       }},
      {"reserved class names",
       [](Records&) {
         // The very first class is created without the name test; its
         // one-class domain then finds no class under the reserved name.
         EXPECT_EQ(CreerClasse("INTEGER", INTEGERSDD, nullptr), 2);
         EXPECT_EQ(p_ens_classes->nb_classes, 1);
         EXPECT_EQ(p_tab_dom, nullptr);
         // From the second class on the name test applies, and both reserved names are refused
         // with 1. An unknown kind gives 2. The count stays at 1 through these three calls.
         EXPECT_EQ(CreerClasse("INTEGER", INTEGERSDD, nullptr), 1);
         EXPECT_EQ(CreerClasse("CHAR", CHARACTERSDD, nullptr), 1);
         EXPECT_EQ(CreerClasse("bad", 9, nullptr), 2);
         EXPECT_EQ(p_ens_classes->nb_classes, 1);
         EXPECT_EQ(CreerClasse(nullptr, 2, nullptr), 0);
         EXPECT_EQ(assigner_refer_classe("INTEGER"), -2);  // the table holds no class 3
         // A null name has its own answer, -7, distinct from the -2 of a name that leads to no
         // class in the table.
         EXPECT_EQ(assigner_refer_classe(nullptr), -7);
       }},
      {"class named like a domain",
       [](Records& r) {
         ASSERT_EQ(CreerClasse("c", ENUMERESDD, r.textes({"a", "b"})), 0);
         // Creating class c also made the one-class domain c, so D becomes the second domain.
         ASSERT_EQ(CreerDomaine("D", r.textes({"c", "c"})), 0);
         // An unknown component gives 2, an empty component list 3 and a name in use 1. None of
         // the three adds a domain, as the count of 2 below confirms.
         EXPECT_EQ(CreerDomaine("E", r.textes({"c", "nope"})), 2);
         EXPECT_EQ(CreerDomaine("E", r.textes({})), 3);
         EXPECT_EQ(CreerDomaine("D", r.textes({"c"})), 1);
         // The code is 1 because domain D exists, yet the class itself is entered: it gets index
         // 1, the class count rises to 2, and no third domain is made.
         EXPECT_EQ(CreerClasse("D", ENUMERESDD, r.textes({"u"})), 1);
         EXPECT_EQ(assigner_refer_classe("D"), 1);
         EXPECT_EQ(p_ens_classes->nb_classes, 2);
         EXPECT_EQ(p_tab_dom->nb_domaines, 2);
         EXPECT_EQ(CreerVariable("v", "nope"), 2);
         // D names both a class and a domain at this point; the variable is accepted because class
         // D exists.
         EXPECT_EQ(CreerVariable("v", "D"), 0);
         EXPECT_EQ(CreerVariable("v", "c"), 1);
       }},
      {"guards",
       [](Records& r) {
         classes(r);
         ASSERT_EQ(CreerPlace("p", 1, "c"), 0);
         ASSERT_EQ(CreerTransition("t", 2, 0, 0, nullptr, 0), 0);
         ASSERT_EQ(CreerArc(3, 1, 2, r.un({Records::var("x")}), 1), 0);
         // Variable x exists but is on no arc of u, hence code 6. The transition is created all
         // the same, with the constant-true guard checked on the next line.
         ASSERT_EQ(CreerTransition("u", 4, 0, 0, r.comparaison(EGAL, Records::var("x"), Records::cst("a")), 0), 6);
         EXPECT_EQ(p_transition->p_TableauTrans[1].p_predicat->type, VRAILOG);
         struct G {
           t_Base g, d;
           t_CodeErreur code;
         } cas[] = {
             {Records::cst("a"), Records::cst("b"), 3},
             {Records::var("x"), Records::cst("zz"), 2},
             {Records::var("w"), Records::cst("a"), 4},
             {Records::var("y"), Records::cst("a"), 6},
             {Records::var("x"), Records::var("k"), 6},
         };
         // In table order: two constants, an element outside the class, an undeclared variable,
         // then two variables that are declared but on no arc of t. The last two share code 6, so
         // class c against class n is not what is reported for k.
         for (const G& c : cas) EXPECT_EQ(ModifierPredicatTransition(2, r.comparaison(EGAL, c.g, c.d)), c.code);
         // This output arc puts y on the transition. The refused arc after it must not do the same
         // for k.
         ASSERT_EQ(CreerArc(5, 2, 1, r.un({Records::var("y")}), 1), 0);
         ASSERT_EQ(CreerArc(6, 2, 1, r.un({Records::var("k")}), 1), 5);  // k is no colour of c
         // The constant may stand on either side. Stored references are numbers: 1 is b in class
         // c, and 0 is variable x.
         ASSERT_EQ(ModifierPredicatTransition(2, r.comparaison(EGAL, Records::cst("b"), Records::var("x"))), 0);
         const noeud_arbre_pred* g = p_transition->p_TableauTrans[0].p_predicat;
         EXPECT_EQ(g->branche_gauche.base.ref_constante, 1);
         EXPECT_EQ(g->branche_droite.base.ref_var, 0);
         // The word "any" is accepted as a constant of the class and stored as -8, the same value
         // that marks a free variable in a binding.
         ASSERT_EQ(ModifierPredicatTransition(2, r.comparaison(DIFF, Records::var("x"), Records::cst("any"))), 0);
         EXPECT_EQ(p_transition->p_TableauTrans[0].p_predicat->branche_droite.base.ref_constante, -8);
       }},
      {"basic functions",
       [](Records& r) {
         classes(r);
         struct F {
           t_FctBase f;
           int k, c, classe, image, inverse;
         } cas[] = {
             {SUCCESSEUR, 3, 5, 1, 3, 2},     {PREDECESSEUR, 1, 0, 2, 51, 1}, {SUCCESSEUR, 1, 51, 2, 0, 50},
             {SUCCESSEUR, 1, 2, 0, 0, 1},     {PREDECESSEUR, 4, 1, 0, 0, 2},  {SUCCESSEUR, 2, 7, 3, 9, 5},
             {IDENTITE, 0, 4, 1, 4, 4},       {SUCCESSEUR, -5, 2, 1, 2, 2},   {DIFFUSION, 0, 1, 0, -1, -1},
         };
         // Each row checks both directions. In n, 5 plus 3 wraps to 3 and the inverse 5 minus 3 is
         // 2. In the 52 letters, the predecessor of 0 is 51. In c, 1 minus 4 is -3, which wraps to
         // 0, while the inverse 1 plus 4 wraps to 2. Integers do not wrap: 7 plus 2 is 9. A
         // diffusion has no single image, so both answers are -1.
         for (const F& c : cas) {
           EXPECT_EQ(image(c.f, c.k, c.c, c.classe), c.image) << c.f << " " << c.k << " " << c.c;
           EXPECT_EQ(inverse(c.f, c.k, c.c, c.classe), c.inverse) << c.f << " " << c.k << " " << c.c;
         }
         // Text to colour number by class: "6" is outside 1..5 and gives -2, "B" is 26 lower-case
         // letters plus 1, and an integer is its own number.
         EXPECT_EQ(assigner_refer_coul("any", 0), -8);
         EXPECT_EQ(assigner_refer_coul("6", 1), -2);
         EXPECT_EQ(assigner_refer_coul("B", 2), 27);
         EXPECT_EQ(assigner_refer_coul("-12", 3), -12);
         // The returned text is allocated for the caller, who frees it.
         char* s = assigner_coul(27, 2);
         EXPECT_STREQ(s, "B");
         std::free(s);
         // Counts decimal digits without the sign, and zero counts as none: -407 gives 3 and 0
         // gives 0.
         EXPECT_EQ(taille_numero(0), 0);
         EXPECT_EQ(taille_numero(-407), 3);
       }},
      {"tuple shorter than the domain",
       [](Records& r) {
         classes(r);
         ASSERT_EQ(CreerPlace("p", 1, "cc"), 0);
         ASSERT_EQ(CreerTransition("t", 2, 0, 0, nullptr, 0), 0);
         // One component against the two of cc. The refusal has to be complete: no arc number
         // taken, no input place, no variable attached to the transition.
         EXPECT_EQ(CreerArc(3, 1, 2, r.un({Records::var("x")}), 1), 4);
         EXPECT_FALSE(NumArcExistant(3));
         EXPECT_EQ(GetNbPlaceIn(0), 0);
         EXPECT_EQ(GetNbVar(0), 0);
         ASSERT_EQ(CreerDomaine("ci", r.textes({"c", "i"})), 0);
         ASSERT_EQ(CreerPlace("q", 4, "ci"), 0);
         ASSERT_EQ(CreerPlace("u", 5, nullptr), 0);
         struct A {
           t_NumObjet place;
           std::vector<t_Base> tuple;
           t_CodeErreur code;
         } cas[] = {
             {4, {Records::var("x"), Records::diff("i")}, 7},
             {1, {Records::var("x"), Records::var("q")}, 6},
             {1, {Records::var("x"), Records::cst("zz")}, 5},
             {4, {Records::var("x"), Records::var("x")}, 5},
             {5, {Records::diff("c")}, 5},
             {5, {Records::var("x")}, 5},
         };
         // The same arc number 3 is tried every time, which works as a check only if each refusal
         // leaves it unused. Several tuples begin with a valid x, so the counts of 0 after the
         // loop show that nothing recorded for x survives a later component's error.
         for (const A& c : cas) {
           EXPECT_EQ(CreerArc(3, c.place, 2, r.un(c.tuple), 1), c.code);
           EXPECT_FALSE(NumArcExistant(3));
         }
         EXPECT_EQ(GetNbPlaceIn(0), 0);
         EXPECT_EQ(GetNbVar(0), 0);
         EXPECT_EQ(p_transition->p_TableauTrans[0].gestion_tir.p_dependances_entree->nb_var, 0);
       }},
      {"components on one variable form one group",
       [](Records& r) {
         classes(r);
         ASSERT_EQ(CreerPlace("p", 1, "cc"), 0);
         ASSERT_EQ(CreerTransition("t", 2, 0, 0, nullptr, 0), 0);
         // The tuple <x, x+1> names one variable at two positions. The checks expect a single
         // variable group holding two occurrences rather than two groups.
         ASSERT_EQ(CreerArc(3, 1, 2, r.un({Records::var("x"), Records::succ("x", "1")}), 1), 0);
         const f_elem& fe = p_tab_arcs->p_descr_arc[0].p_f_couleur->p_f_elem[0];
         ASSERT_EQ(fe.nb_var, 1);
         EXPECT_EQ(fe.p_descr_f_elem[0].occur_var, 2);
         EXPECT_EQ(fe.p_descr_f_elem[0].p_descr_base->lieu, 1);  // newest first
         const dependances* d = p_transition->p_TableauTrans[0].gestion_tir.p_dependances_entree;
         ASSERT_EQ(d->nb_var, 1);
         // The dependency counts arcs, not positions: x occurs twice in the tuple but once per
         // arc.
         EXPECT_EQ(d->p_dependance_2[0].p_dependance_1->occur_dep1, 1);
         StrFonctBase f[2] = {};
         ASSERT_EQ(GetFonctTplIn(0, 0, 0, f), 0);
         // The result array is indexed by position in the tuple, whatever the order of the
         // internal list. For the plain x at position 0 the constant field holds -5.
         EXPECT_EQ(f[1].Base, SUCCESSEUR);
         EXPECT_EQ(f[1].Cste, 1);
         EXPECT_EQ(f[0].Cste, -5);
       }},
      {"place and transition share a number",
       [](Records&) {
         ASSERT_EQ(CreerPlace("p", 5, nullptr), 0);
         ASSERT_EQ(CreerTransition("t", 5, 0, 0, nullptr, 0), 0);
         ASSERT_EQ(CreerPlace("q", 6, nullptr), 0);
         // Number 5 is both place p and transition t. Since 6 is only a place, 5 has to be read as
         // the transition, and the arc becomes an output arc of t to place index 1.
         ASSERT_EQ(CreerArc(7, 5, 6, nullptr, 1), 0);
         EXPECT_EQ(GetNbPlaceOut(0), 1);
         EXPECT_EQ(GetNiemePlaceOut(0, 0), 1);
         EXPECT_EQ(GetNbPlaceIn(0), 0);
         // A test arc drawn from a place is an output arc of its transition.
         ASSERT_EQ(CreerPlace("r", 9, nullptr), 0);
         ASSERT_EQ(CreerTransition("u", 10, 0, 0, nullptr, 0), 0);
         // The last argument is the arc kind: 3 here for the test arc, 1 for the ordinary arcs of
         // the other cases.
         ASSERT_EQ(CreerArc(11, 9, 10, nullptr, 3), 0);
         EXPECT_EQ(GetNbPlaceOut(1), 1);
         EXPECT_EQ(GetNbPlaceIn(1), 0);
       }},
  });
}

// The Get calls answer -1 for an index, term or pointer they cannot use, which is different from a
// valid answer of 0.
TEST(ZirStore, Queries) {
  executer({
      {"parallel input arcs",
       [](Records& r) {
         classes(r);
         ASSERT_EQ(CreerPlace("p", 1, "c"), 0);
         ASSERT_EQ(CreerTransition("t", 2, 0, 0, nullptr, 0), 0);
         ASSERT_EQ(CreerArc(3, 1, 2, r.un({Records::var("x")}), 1), 0);
         ASSERT_EQ(CreerArc(4, 1, 2, r.valuation({{2, {Records::cst("b")}}, {1, {Records::diff("c")}}}), 1), 0);
         // Arcs are counted, not distinct places, so p appears twice.
         EXPECT_EQ(GetNbPlaceIn(0), 2);
         EXPECT_EQ(GetNiemePlaceIn(0, 0), 0);
         EXPECT_EQ(GetNiemePlaceIn(0, 1), 0);
         // Of the two parallel arcs the later one answers: it has two terms, and its first has
         // coefficient 2. The single term of arc 3 is not added in.
         EXPECT_EQ(GetNbFonctTplIn(0, 0), 2);
         EXPECT_EQ(GetCoefFonctTplIn(0, 0, 0), 2);
         EXPECT_EQ(GetNbFonctTplOut(0, 0), -1);
         StrFonctBase f[1] = {};
         ASSERT_EQ(GetFonctTplIn(0, 0, 0, f), 0);
         // Negative values in Var tell what stands in place of a variable: -3 for a constant,
         // whose colour is then in Cste (1 is b), and -6 for a diffusion.
         EXPECT_EQ(f[0].Var, -3);
         EXPECT_EQ(f[0].Cste, 1);
         EXPECT_EQ(f[0].Base, CONSTANTE);
         ASSERT_EQ(GetFonctTplIn(0, 0, 1, f), 0);
         EXPECT_EQ(f[0].Var, -6);
         EXPECT_EQ(GetFonctTplIn(0, 0, 2, f), -1);
         EXPECT_EQ(GetFonctTplIn(0, 0, 0, nullptr), -1);
       }},
      {"uncoloured arc and arc deletion",
       [](Records& r) {
         ASSERT_EQ(CreerPlace("p", 1, nullptr), 0);
         ASSERT_EQ(CreerTransition("t", 2, 0, 0, nullptr, 0), 0);
         ASSERT_EQ(CreerArc(3, 1, 2, r.un({Records::cst("3")}), 1), 0);
         // An uncoloured arc has 0 colour terms but still a weight, and the weight is returned for
         // any term index, even 7.
         EXPECT_EQ(GetNbFonctTplIn(0, 0), 0);
         EXPECT_EQ(GetCoefFonctTplIn(0, 0, 0), 3);
         EXPECT_EQ(GetCoefFonctTplIn(0, 0, 7), 3);
         StrFonctBase f[1] = {};
         EXPECT_EQ(GetFonctTplIn(0, 0, 0, f), -1);
         EXPECT_EQ(GetSizeDom(0), 0);
         ASSERT_EQ(SupprimerArc(3), 0);
         EXPECT_EQ(SupprimerArc(3), 1);
         EXPECT_EQ(GetNbPlaceIn(0), 0);
         // Deleting the arc empties the transition's input list, but the place still lists the
         // transition as a neighbour.
         EXPECT_EQ(GetNbTransOut(0), 1);
         EXPECT_EQ(GetNiemeTransOut(0, 0), 0);
         // This was 0 while the arc existed and is -1 now, so the two answers separate an
         // uncoloured arc from no arc.
         EXPECT_EQ(GetNbFonctTplIn(0, 0), -1);
       }},
      {"deleted place",
       [](Records&) {
         ASSERT_EQ(CreerPlace("p", 1, nullptr), 0);
         ASSERT_EQ(CreerPlace("q", 2, nullptr), 0);
         ASSERT_EQ(SupprimerPlace(1), 0);
         // Deletion keeps the slot and writes -4 as its number. The count therefore stays at 2 and
         // q keeps index 1, so indices held elsewhere remain valid.
         EXPECT_EQ(GetNbPlaces(), 2);
         EXPECT_EQ(GetNumPlaceParvis(0), -4);
         EXPECT_EQ(GetNumPlaceInterne(2), 1);
         EXPECT_EQ(GetNumPlaceInterne(1), -1);
         EXPECT_EQ(LireNomPlace(1), nullptr);
         EXPECT_EQ(LireNumPlace("p"), 0);
         EXPECT_EQ(LireNumPlace("q"), 2);
         // The marker -4 must not be usable as a place number, otherwise an empty slot could be
         // deleted again.
         EXPECT_EQ(SupprimerPlace(-4), 1);
       }},
      {"variables, names and lists",
       [](Records& r) {
         classes(r);
         ASSERT_EQ(CreerPlace("p", 1, "c"), 0);
         ASSERT_EQ(CreerPlace("q", 2, "c"), 0);
         ASSERT_EQ(CreerTransition("t", 3, 0, 0, nullptr, 0), 0);
         ASSERT_EQ(CreerTransition("u", 4, 0, 0, nullptr, 0), 0);
         ASSERT_EQ(CreerArc(5, 1, 3, r.un({Records::var("x")}), 1), 0);
         ASSERT_EQ(CreerArc(6, 3, 2, r.un({Records::var("y")}), 1), 0);
         char* s = nullptr;
         ASSERT_EQ(OrdreVariables(3, &s), 0);
         EXPECT_STREQ(s, "x,y");
         std::free(s);
         // Success with a null text means the transition exists but has no variables; an unknown
         // transition gives code 1.
         ASSERT_EQ(OrdreVariables(4, &s), 0);
         EXPECT_EQ(s, nullptr);
         EXPECT_EQ(OrdreVariables(9, &s), 1);
         int vars[2] = {};
         ASSERT_EQ(GetVar(0, vars), 0);
         EXPECT_EQ(vars[0], 0);
         EXPECT_EQ(vars[1], 1);
         // Transition 0, variable position 1 (y), colour 2: the text is c. Position 2 is past the
         // last variable, and transition 1 has no variables at all.
         ASSERT_EQ(ConvertToString(0, 1, 2, &s), 0);
         EXPECT_STREQ(s, "c");
         std::free(s);
         EXPECT_EQ(ConvertToString(0, 2, 2, &s), -1);
         EXPECT_EQ(ConvertToString(1, 0, 2, &s), -1);
         CListe l = CreerListe();
         ASSERT_EQ(ListePlacesReseau(l), 0);
         // Places and transitions are listed newest first, arcs in creation order.
         EXPECT_EQ(numeros(l), (std::vector<t_NumObjet>{2, 1}));
         l = CreerListe();
         ASSERT_EQ(ListeTransitionsReseau(l), 0);
         EXPECT_EQ(numeros(l), (std::vector<t_NumObjet>{4, 3}));
         l = CreerListe();
         ASSERT_EQ(ListeArcs(l), 0);
         EXPECT_EQ(numeros(l), (std::vector<t_NumObjet>{5, 6}));
         s = LireNomTransition(4);
         EXPECT_STREQ(s, "u");
         std::free(s);
         EXPECT_EQ(LireNumTransition("t"), 3);
       }},
      {"class elements",
       [](Records& r) {
         classes(r);
         struct E {
           int classe, e, d, attendu;
         } cas[] = {
             {0, 1, 0, 1}, {0, 1, 3, 1}, {0, 2, 1, 0}, {0, 0, -1, 2}, {0, 3, 0, -1},
             {1, 4, 0, 4}, {1, 4, 5, 4}, {1, 5, 1, 1}, {1, 0, 0, -1}, {2, 51, 52, 51},
             {3, 0, 0, -1}, {7, 0, 0, -1},
         };
         // The arguments are class, starting element and offset, wrapping inside the class: in c,
         // 2 plus 1 gives 0 and 0 minus 1 gives 2; in n, 5 plus 1 gives 1. A start outside the
         // class gives -1, as do the unbounded integers and a class that does not exist.
         for (const E& c : cas) EXPECT_EQ(GetNiemeElement(c.classe, c.e, c.d), c.attendu) << c.classe << " " << c.e << " " << c.d;
         int v = 0;
         EXPECT_EQ(GetCardClass(1, &v), 0);
         EXPECT_EQ(v, 5);
         // The call succeeds and reports -1 as the size, because integers are unbounded. For class
         // 4 it is the return code that is -1.
         EXPECT_EQ(GetCardClass(3, &v), 0);
         EXPECT_EQ(v, -1);
         EXPECT_EQ(GetFirstRef(1, &v), 0);
         EXPECT_EQ(v, 1);
         EXPECT_EQ(GetCardClass(4, &v), -1);
       }},
      {"bad arguments",
       [](Records&) {
         ASSERT_EQ(CreerPlace("p", 1, nullptr), 0);
         ASSERT_EQ(CreerTransition("t", 2, 0, 0, nullptr, 0), 0);
         // The value 77 is there to show, a few lines down, that a refused call leaves the output
         // argument untouched.
         int v = 77;
         bool b = false;
         EXPECT_EQ(GetNbPlaceIn(-1), -1);
         EXPECT_EQ(GetNbPlaceIn(1), -1);
         EXPECT_EQ(GetNiemePlaceIn(0, 0), -1);
         EXPECT_EQ(GetNiemeTransIn(0, -1), -1);
         EXPECT_EQ(GetNumTransParvis(3), -1);
         EXPECT_EQ(GetNbColors(0, nullptr), -1);
         EXPECT_EQ(GetNbColors(4, &v), -1);
         EXPECT_EQ(v, 77);
         EXPECT_EQ(TestEmptyMarking(0, &b), 0);
         EXPECT_TRUE(b);
         EXPECT_EQ(GetCoefMark(nullptr, &v), -1);
         EXPECT_EQ(GetNextMark(nullptr, nullptr), -1);
         EXPECT_EQ(GetDomPlace(0, nullptr), -1);
         EXPECT_EQ(GetVarClass(0), -1);
         // An unknown page is reported before the null list matters.
         EXPECT_EQ(ListeTransPage(99, nullptr), 1);
       }},
  });
}

// Firing changes markings according to the last analysis, so these cases alternate firables() and
// Firing. The order of the calls is part of what they check.
TEST(ZirStore, MarkingsAndFiring) {
  executer({
      {"ALL expands and equal tuples merge",
       [](Records& r) {
         classes(r);
         ASSERT_EQ(CreerDomaine("cl", r.textes({"c", "l"})), 0);
         ASSERT_EQ(CreerPlace("p", 1, "cl"), 0);
         // ALL stands for a, b and c, giving three marks of 2. The second term (b,b) meets one
         // that exists and adds to it, 2 + 5 = 7, instead of creating a fourth.
         ASSERT_EQ(CreerMarquage(1, r.marquage({{2, {"ALL", "b"}}, {5, {"b", "b"}}})), 0);
         EXPECT_EQ(marques(0), (std::vector<std::string>{"2:2,1", "7:1,1", "2:0,1"}));
         EXPECT_EQ(lire(1), (std::vector<std::string>{"2:a,b", "7:b,b", "2:c,b"}));
         EXPECT_EQ(CreerMarquage(9, r.marquage({})), 1);
       }},
      {"marking errors",
       [](Records& r) {
         classes(r);
         ASSERT_EQ(CreerDomaine("ci", r.textes({"c", "i"})), 0);
         ASSERT_EQ(CreerPlace("p", 1, "ci"), 0);
         // ALL cannot be expanded over the integers, and w is no colour of c; both give 3.
         EXPECT_EQ(CreerMarquage(1, r.marquage({{1, {"a", "ALL"}}})), 3);
         EXPECT_EQ(CreerMarquage(1, r.marquage({{1, {"w", "3"}}})), 3);
         ASSERT_EQ(CreerMarquage(1, r.marquage({{1, {"a", "3"}}})), 0);
         // The first term is valid and the second has too few colours. The old marking must stay
         // whole, so nothing of the first term may be visible afterwards.
         EXPECT_EQ(ModifierMarquage(1, r.marquage({{4, {"b", "4"}}, {1, {"a"}}})), 2);
         EXPECT_EQ(marques(0), (std::vector<std::string>{"1:0,3"}));
         // A valid change replaces the marking rather than adding to it.
         ASSERT_EQ(ModifierMarquage(1, r.marquage({{4, {"b", "-4"}}})), 0);
         EXPECT_EQ(marques(0), (std::vector<std::string>{"4:1,-4"}));
       }},
      {"uncoloured marking and read-back order",
       [](Records& r) {
         ASSERT_EQ(CreerPlace("p", 1, nullptr), 0);
         // For an uncoloured place the token count is the text "4"; the coefficient 7 plays no
         // part.
         ASSERT_EQ(CreerMarquage(1, r.marquage({{7, {"4"}}})), 0);
         EXPECT_EQ(marques(0), (std::vector<std::string>{"4:"}));
         EXPECT_EQ(lire(1), (std::vector<std::string>{"4:"}));
         classes(r);
         ASSERT_EQ(CreerPlace("q", 2, "c"), 0);
         ASSERT_EQ(CreerMarquage(2, r.marquage({{1, {"c"}}, {2, {"a"}}, {3, {"b"}}})), 0);
         EXPECT_EQ(lire(2), (std::vector<std::string>{"1:c", "2:a", "3:b"}));
       }},
      {"firing a coloured binding",
       [](Records& r) {
         classes(r);
         ASSERT_EQ(CreerPlace("p", 1, "c"), 0);
         ASSERT_EQ(CreerPlace("q", 2, "cc"), 0);
         ASSERT_EQ(CreerTransition("t", 3, 0, 0, nullptr, 0), 0);
         ASSERT_EQ(CreerArc(4, 1, 3, r.un({Records::var("x")}), 1), 0);
         ASSERT_EQ(CreerArc(5, 3, 2, r.un({Records::var("x"), Records::var("y")}), 1), 0);
         // y is on the output arc only, so the marking of p cannot bind it. The guard leaves c as
         // its single possible value, to be chosen when the transition fires.
         ASSERT_EQ(ModifierPredicatTransition(3, r.comparaison(EGAL, Records::var("y"), Records::cst("c"))), 0);
         ASSERT_EQ(CreerMarquage(1, r.marquage({{1, {"a"}}, {2, {"b"}}})), 0);
         std::vector<Bindings> f = firables();
         ASSERT_EQ(f.size(), 1u);
         // Bindings in reverse line order, the output-only y free.
         EXPECT_EQ(f[0].valeurs, (std::vector<std::vector<int>>{{1, -8}, {0, -8}}));
         int b[2] = {0, 0};
         bool ok = true;
         // The test accepts y = a although the guard refuses it: it answers for the input side
         // only. Firing with the same binding is what fails.
         EXPECT_EQ(TestFirable(0, b, &ok), 0);
         EXPECT_TRUE(ok);
         int nb = 0;
         int* places = nullptr;
         // An output value refused by the guard: nothing fires.
         EXPECT_EQ(Firing(0, b, &nb, &places), -1);
         // A refused firing takes no tokens from p.
         EXPECT_EQ(marques(0), (std::vector<std::string>{"2:1", "1:0"}));
         // With y free, Firing looks for a value the guard accepts and finds c, so q receives (a,
         // c), shown as 0,2.
         b[1] = -8;
         ASSERT_EQ(Firing(0, b, &nb, &places), 0);
         ASSERT_EQ(nb, 2);
         // The changed places are returned by index, input place first, in an array the caller
         // frees.
         EXPECT_EQ(places[0], 0);
         EXPECT_EQ(places[1], 1);
         std::free(places);
         EXPECT_EQ(marques(0), (std::vector<std::string>{"2:1"}));
         EXPECT_EQ(marques(1), (std::vector<std::string>{"1:0,2"}));
         // A binding matching no line.
         EXPECT_EQ(Firing(0, b, &nb, &places), -1);
         EXPECT_EQ(marques(0), (std::vector<std::string>{"2:1"}));
         // The same binding can no longer fire, and a new analysis leaves only x = b.
         f = firables();
         ASSERT_EQ(f.size(), 1u);
         EXPECT_EQ(f[0].valeurs, (std::vector<std::vector<int>>{{1, -8}}));
         // No mark of colour c was ever in p. The call itself succeeds and the answer is in ok.
         b[0] = 2;
         EXPECT_EQ(TestFirable(0, b, &ok), 0);
         EXPECT_FALSE(ok);
       }},
      {"guard no free value satisfies",
       [](Records& r) {
         classes(r);
         ASSERT_EQ(CreerPlace("q", 1, "c"), 0);
         ASSERT_EQ(CreerTransition("t", 2, 0, 0, nullptr, 0), 0);
         ASSERT_EQ(CreerArc(3, 2, 1, r.un({Records::var("y")}), 1), 0);
         ASSERT_EQ(ModifierPredicatTransition(2, r.comparaison(EGAL, Records::var("y"), Records::var("y"))), 0);
         // The guard is accepted as y = y and its operator is then changed in the stored node,
         // which makes it false for a, b and c alike. With y free, Firing has to try the values
         // and give up without marking q.
         p_transition->p_TableauTrans[0].p_predicat->operateur.op_comparaison = DIFF;
         int b[1] = {-8};
         int nb = 0;
         int* places = nullptr;
         EXPECT_EQ(Firing(0, b, &nb, &places), -1);
         EXPECT_TRUE(marques(0).empty());
       }},
      {"transition without input arcs fires repeatedly",
       [](Records& r) {
         ASSERT_EQ(CreerPlace("p", 1, nullptr), 0);
         ASSERT_EQ(CreerTransition("t", 2, 0, 0, nullptr, 0), 0);
         ASSERT_EQ(CreerArc(3, 2, 1, r.un({Records::cst("2")}), 1), 0);
         std::vector<Bindings> f = firables();
         // Without input arcs there is nothing to bind, yet the transition is listed once, with an
         // empty set of rows.
         ASSERT_EQ(f.size(), 1u);
         EXPECT_TRUE(f[0].valeurs.empty());
         // One analysis serves three firings, since no input marking is used up. Each adds the arc
         // weight 2, giving 6 in the end.
         for (int i = 0; i < 3; ++i) {
           int nb = 0;
           int* places = nullptr;
           ASSERT_EQ(Firing(0, nullptr, &nb, &places), 0);
           EXPECT_EQ(nb, 1);
           std::free(places);
         }
         EXPECT_EQ(marques(0), (std::vector<std::string>{"6:"}));
         EXPECT_EQ(firables().size(), 1u);
       }},
      {"reverse-firing reservations and blind firing",
       [](Records& r) {
         classes(r);
         ASSERT_EQ(CreerPlace("p", 1, "c"), 0);
         ASSERT_EQ(CreerPlace("q", 2, "c"), 0);
         ASSERT_EQ(CreerTransition("t", 3, 0, 0, nullptr, 0), 0);
         ASSERT_EQ(CreerArc(4, 1, 3, r.un({Records::var("x")}), 1), 0);
         ASSERT_EQ(CreerArc(5, 3, 2, r.valuation({{2, {Records::var("x")}}, {1, {Records::cst("c")}}}), 1), 0);
         ASSERT_EQ(CreerMarquage(1, r.marquage({{1, {"b"}}})), 0);
         ASSERT_EQ(firables().size(), 1u);
         ASSERT_EQ(tirer_trans_aveugle(0, 0), 0);
         EXPECT_TRUE(marques(0).empty());
         EXPECT_EQ(marques(1), (std::vector<std::string>{"1:2", "2:1"}));
         descr_trans* t = &p_transition->p_TableauTrans[0];
         t_PMark m = nullptr;
         ASSERT_EQ(GetFirstMark(1, &m), 0);
         GetNextMark(m, &m);  // (b) x 2
         // The structure must start zeroed, because an empty reservation list is a null pointer.
         ref_inst* b = static_cast<ref_inst*>(std::calloc(1, sizeof(ref_inst)));
         // The mark holds 2 tokens, so a demand for 2 passes. Once 1 is reserved, 1 more still
         // fits but 2 would make 3, and the test refuses. Testing does not reserve; only
         // ajouter_marque_analyse_detir does.
         EXPECT_TRUE(tester_marque_detir(b, t, 0, m, 2));
         ajouter_marque_analyse_detir(b, t, 0, 0, m, 1);
         EXPECT_TRUE(tester_marque_detir(b, t, 0, m, 1));
         EXPECT_FALSE(tester_marque_detir(b, t, 0, m, 2));
         ajouter_marque_analyse_detir(b, t, 0, 1, m, 1);
         // Applies both reservations at once: the 2 tokens of b go, c is untouched, and the list
         // is cleared. The structure itself is still the caller's to free.
         Supprimer_Marques_Pour_Detir(b, t);
         EXPECT_EQ(b->p_mar_f_coul, nullptr);
         EXPECT_EQ(marques(1), (std::vector<std::string>{"1:2"}));
         std::free(b);
       }},
      {"what an arc takes from one mark adds up past an int",
       [](Records& r) {
         // Needs 2^32 + 1 tokens of a: never enabled by 2147483647, nor by
         // a sum that wraps.
         classes(r);
         ASSERT_EQ(CreerPlace("p", 1, "c"), 0);
         ASSERT_EQ(CreerTransition("t", 2, 0, 0, nullptr, 0), 0);
         ASSERT_EQ(CreerArc(3, 1, 2,
                            r.valuation({{2147483647, {Records::var("x")}},
                                         {2147483647, {Records::var("x")}},
                                         {3, {Records::var("x")}}}),
                            1),
                   0);
         // The demand is 2 x 2147483647 + 3 = 4294967297. In 32 bits that would come out as 1,
         // which this mark could easily cover.
         ASSERT_EQ(CreerMarquage(1, r.marquage({{2147483647, {"a"}}})), 0);
         EXPECT_TRUE(firables().empty());
       }},
      {"a broadcast over more tuples than 64 bits count",
       [](Records& r) {
         // <m.all> seven times over m = 1..1000 asks for 10^21 marks.
         ASSERT_EQ(CreerClasse("m", INTERVALSDD, r.textes({"1", "1000"})), 0);
         ASSERT_EQ(CreerDomaine("m7", r.textes({"m", "m", "m", "m", "m", "m", "m"})), 0);
         ASSERT_EQ(CreerPlace("p", 1, "m7"), 0);
         ASSERT_EQ(CreerTransition("t", 2, 0, 0, nullptr, 0), 0);
         // Seven diffusions make one term that asks for 1000^7 marks, while the place holds a
         // single one. The case must end quickly as well as correctly, so the tuples cannot be
         // enumerated one by one.
         std::vector<t_Base> tous(7, Records::diff("m"));
         ASSERT_EQ(CreerArc(3, 1, 2, r.un(tous), 1), 0);
         ASSERT_EQ(CreerMarquage(1, r.marquage({{1, {"1", "1", "1", "1", "1", "1", "1"}}})), 0);
         EXPECT_TRUE(firables().empty());
       }},
      {"uncoloured transfer",
       [](Records& r) {
         ASSERT_EQ(CreerPlace("p", 1, nullptr), 0);
         ASSERT_EQ(CreerPlace("q", 2, nullptr), 0);
         ASSERT_EQ(CreerTransition("t", 3, 0, 0, nullptr, 0), 0);
         ASSERT_EQ(CreerArc(4, 1, 3, r.un({Records::cst("2")}), 1), 0);
         ASSERT_EQ(CreerArc(5, 3, 2, nullptr, 1), 0);
         ASSERT_EQ(CreerMarquage(1, r.marquage({{1, {"3"}}})), 0);
         int nb = 0;
         int* places = nullptr;
         // Not analysed yet: no reservations to take.
         EXPECT_EQ(Firing(0, nullptr, &nb, &places), -1);
         // The analysis makes the firing that was just refused possible: p goes from 3 to 3 - 2 =
         // 1 and q gains 1, after which 1 token no longer covers the weight of 2.
         ASSERT_EQ(firables().size(), 1u);
         ASSERT_EQ(Firing(0, nullptr, &nb, &places), 0);
         std::free(places);
         EXPECT_EQ(marques(0), (std::vector<std::string>{"1:"}));
         EXPECT_EQ(marques(1), (std::vector<std::string>{"1:"}));
         EXPECT_TRUE(firables().empty());
         // A priority change keeps the last analysis usable.
         ASSERT_EQ(ModifierMarquage(1, r.marquage({{1, {"2"}}})), 0);
         ASSERT_EQ(firables().size(), 1u);
         // No firables() call stands between this change and the firing, on purpose: the analysis
         // made just before must survive it.
         ASSERT_EQ(ModifierPrioriteTransition(3, 4), 0);
         ASSERT_EQ(Firing(0, nullptr, &nb, &places), 0);
         std::free(places);
         EXPECT_TRUE(marques(0).empty());
         EXPECT_EQ(marques(1), (std::vector<std::string>{"2:"}));
       }},
  });
}

// These cases look into the stored tables as well as the answers, since a change has to keep arc
// lists, variable dependencies and partitions in step.
TEST(ZirStore, Changes) {
  executer({
      {"deleting the first of two output arcs",
       [](Records& r) {
         classes(r);
         ASSERT_EQ(CreerPlace("p", 1, "c"), 0);
         ASSERT_EQ(CreerTransition("t", 2, 0, 0, nullptr, 0), 0);
         ASSERT_EQ(CreerArc(3, 2, 1, r.un({Records::var("x")}), 1), 0);
         ASSERT_EQ(CreerArc(4, 2, 1, r.un({Records::var("y")}), 1), 0);
         ASSERT_EQ(SupprimerArc(3), 0);
         const descr_trans& t = p_transition->p_TableauTrans[0];
         ASSERT_EQ(t.arcs_sortie.nb_arcs, 1);
         // The transition's list now holds slot 1 of the arc table. The remaining arc was not
         // moved; only the list closed up.
         EXPECT_EQ(t.arcs_sortie.p_nro_arc[0], 1);
         const dependances* d = t.gestion_tir.p_dependances_sortie;
         ASSERT_EQ(d->nb_var, 1);
         // x disappeared with its only arc, so the single dependency left is y, variable 1.
         EXPECT_EQ(d->p_dependance_2[0].nro_var, 1);
         EXPECT_EQ(d->p_dependance_2[0].p_dependance_1->nro_arc, -1);
         EXPECT_EQ(GetNbVar(0), 1);
         const descr_arc& a = p_tab_arcs->p_descr_arc[0];
         // The freed slot stays in the table with marker values in its numbers and no colour
         // function, so the slots after it keep their index.
         EXPECT_EQ(a.nro_parvis, -4);
         EXPECT_EQ(a.nro_trans, 111111);
         EXPECT_EQ(a.p_f_couleur, nullptr);
       }},
      {"variable left on output arcs only",
       [](Records& r) {
         classes(r);
         ASSERT_EQ(CreerPlace("p", 1, "c"), 0);
         ASSERT_EQ(CreerPlace("q", 2, "c"), 0);
         ASSERT_EQ(CreerTransition("t", 3, 0, 0, nullptr, 0), 0);
         ASSERT_EQ(CreerArc(4, 1, 3, r.un({Records::var("z")}), 1), 0);
         ASSERT_EQ(CreerArc(5, 1, 3, r.un({Records::var("x")}), 1), 0);
         ASSERT_EQ(CreerArc(6, 3, 2, r.un({Records::var("x")}), 1), 0);
         ASSERT_EQ(CreerMarquage(1, r.marquage({{1, {"a"}}})), 0);
         ASSERT_EQ(firables().size(), 1u);
         ASSERT_EQ(SupprimerArc(4), 0);
         const descr_trans& t = p_transition->p_TableauTrans[0];
         // The remaining input arc is the second one created, yet the dependency says 0: it holds
         // the position in the transition's input list, which moved down when the first arc went.
         EXPECT_EQ(t.gestion_tir.p_dependances_entree->p_dependance_2[0].p_dependance_1->nro_arc, 0);
         ASSERT_EQ(SupprimerArc(5), 0);
         EXPECT_EQ(t.gestion_tir.instanciations.var_trans_entree.nb_var, 0);
         // With its input arc gone, x survives on the output arc and moves to the other variable
         // list. The partitions built by the earlier analysis are dropped and the transition is
         // flagged for a new one.
         ASSERT_EQ(t.gestion_tir.instanciations.var_trans_sauf_entree.nb_var, 1);
         EXPECT_EQ(t.gestion_tir.instanciations.var_trans_sauf_entree.p_ref_var[0].nro_var, 0);
         EXPECT_EQ(t.gestion_tir.instanciations.p_partition, nullptr);
         EXPECT_EQ(t.gestion_tir.modifiee, 1);
       }},
      {"pages by priority",
       [](Records&) {
         ASSERT_EQ(CreerTransition("a", 1, 1, 0, nullptr, 7), 0);
         ASSERT_EQ(CreerTransition("b", 2, 1, 0, nullptr, 7), 0);
         ASSERT_EQ(CreerTransition("c", 3, 2, 0, nullptr, 7), 0);
         ASSERT_EQ(CreerTransition("d", 4, 1, 0, nullptr, 8), 0);
         ASSERT_EQ(CreerTransition("e", 5, 0, 0, nullptr, 7), 0);
         CListe l = CreerListe();
         ASSERT_EQ(ListeTransPage(7, l), 0);
         // Highest priority first, and equal priorities in order of arrival: 3 has priority 2, 1
         // and 2 have 1, and 5 has 0. Transition 4 is on page 8 and does not appear.
         EXPECT_EQ(numeros(l), (std::vector<t_NumObjet>{3, 1, 2, 5}));
         ASSERT_EQ(ModifierPrioriteTransition(2, 5), 0);
         l = CreerListe();
         ASSERT_EQ(ListeTransPage(7, l), 0);
         EXPECT_EQ(numeros(l), (std::vector<t_NumObjet>{2, 3, 1, 5}));
         // Transition 5 now ties with 1 and goes behind it, so the list does not change.
         ASSERT_EQ(ModifierPrioriteTransition(5, 1), 0);
         l = CreerListe();
         ASSERT_EQ(ListeTransPage(7, l), 0);
         EXPECT_EQ(numeros(l), (std::vector<t_NumObjet>{2, 3, 1, 5}));
         EXPECT_EQ(nro_page_parvis_transition(3), 8);
         ASSERT_EQ(SupprimerTransition(3), 0);
         l = CreerListe();
         ASSERT_EQ(ListeTransPage(7, l), 0);
         EXPECT_EQ(numeros(l), (std::vector<t_NumObjet>{2, 1, 5}));
         EXPECT_EQ(ModifierPrioriteTransition(3, 1), 1);
       }},
      {"valuation changes",
       [](Records& r) {
         classes(r);
         ASSERT_EQ(CreerPlace("p", 1, "c"), 0);
         ASSERT_EQ(CreerTransition("t", 1, 0, 0, nullptr, 0), 0);
         ASSERT_EQ(CreerPlace("u", 2, nullptr), 0);
         // Place p and transition t both have number 1, so the two ends of this arc cannot be told
         // apart by number; it is taken as leaving the transition.
         ASSERT_EQ(CreerArc(3, 1, 1, r.un({Records::var("x")}), 1), 0);  // from the transition
         ASSERT_EQ(CreerArc(4, 2, 1, r.un({Records::cst("2")}), 1), 0);  // into it
         struct V {
           CListe valuation;
           t_CodeErreur code;
         } cas[] = {
             {r.un({Records::var("w")}), 4},
             {r.un({Records::var("x"), Records::var("x")}), 2},
             {r.un({Records::cst("zz")}), 3},
             {r.un({Records::var("k")}), 3},
             {r.un({Records::diff("c")}), 0},
         };
         // A refused valuation is not rolled back: the arc remains linked to its place but has
         // lost its old function, hence 0 terms. Only the last row, which is accepted, gives it a
         // term again.
         for (const V& c : cas) {
           EXPECT_EQ(ModifierValuation(3, c.valuation), c.code);
           EXPECT_TRUE(NumArcExistant(3));
           EXPECT_EQ(GetNbPlaceOut(0), 1);
           EXPECT_EQ(GetNbFonctTplOut(0, 0), c.code == 0 ? 1 : 0);
         }
         // The diffusion that replaced x names no variable, so the transition has none left.
         EXPECT_EQ(GetNbVar(0), 0);
         EXPECT_EQ(ModifierValuation(9, nullptr), 1);
         // The input arc stays an input arc, though the place shares the
         // transition's number; left empty it weighs 1.
         ASSERT_EQ(ModifierValuation(4, r.un({Records::var("x")})), 3);
         EXPECT_EQ(GetNbPlaceIn(0), 1);
         EXPECT_EQ(GetCoefFonctTplIn(1, 0, 0), 1);
         EXPECT_EQ(ModifierValuation(4, r.un({Records::cst("5")})), 0);
         EXPECT_EQ(GetCoefFonctTplIn(1, 0, 0), 5);
       }},
      {"deletions and renames",
       [](Records& r) {
         classes(r);
         ASSERT_EQ(CreerPlace("p", 1, "c"), 0);
         ASSERT_EQ(CreerPlace("q", 2, "c"), 0);
         ASSERT_EQ(CreerTransition("t", 3, 0, 0, nullptr, 0), 0);
         ASSERT_EQ(CreerArc(4, 1, 3, r.un({Records::var("x")}), 1), 0);
         ASSERT_EQ(CreerArc(5, 3, 2, r.un({Records::var("x")}), 1), 0);
         ASSERT_EQ(CreerMarquage(1, r.marquage({{1, {"ALL"}}})), 0);
         ASSERT_EQ(firables().size(), 1u);
         // Deleting a place takes its arcs along: arc 4 goes and the transition loses its input.
         // The count of places still includes the slot.
         ASSERT_EQ(SupprimerPlace(1), 0);
         EXPECT_FALSE(NumPlaceExistant(1));
         EXPECT_EQ(GetNbPlaces(), 2);
         EXPECT_FALSE(NumArcExistant(4));
         EXPECT_EQ(GetNbPlaceIn(0), 0);
         EXPECT_EQ(SupprimerPlace(1), 1);
         EXPECT_EQ(ModifierNomPlace(2, "r"), 0);
         EXPECT_EQ(ModifierNomPlace(2, nullptr), 2);
         EXPECT_EQ(LireNumPlace("r"), 2);
         EXPECT_EQ(ModifierDomainePlace(2, "nope"), 2);
         // A null domain turns the place into an uncoloured one.
         EXPECT_EQ(ModifierDomainePlace(2, nullptr), 0);
         EXPECT_EQ(GetSizeDom(1), 0);
         EXPECT_EQ(ModifierNomTransition(3, "v"), 0);
         EXPECT_EQ(ModifierDelaiTransition(3, 9), 0);
         EXPECT_EQ(p_transition->p_TableauTrans[0].delai, 9);
         ASSERT_EQ(SupprimerTransition(3), 0);
         EXPECT_FALSE(NumTransitionExistant(3));
         EXPECT_FALSE(NumArcExistant(5));
         EXPECT_EQ(GetNbTrans(), 1);
         // The slot of the deleted transition is still counted, so the analysis has to pass over
         // it.
         EXPECT_TRUE(firables().empty());
       }},
  });
}

// Enabling joins the marks of places that share variables into partitions, then combines the
// partitions into one table of lines. The cases check both the internal tables and the bindings
// that come out.
TEST(ZirStore, Enabling) {
  executer({
      {"two variable partitions",
       [](Records& r) {
         classes(r);
         ASSERT_EQ(CreerPlace("P", 1, "c"), 0);
         ASSERT_EQ(CreerPlace("Q", 2, "cc"), 0);
         ASSERT_EQ(CreerPlace("R", 3, "c"), 0);
         ASSERT_EQ(CreerTransition("t", 4, 0, 0, nullptr, 0), 0);
         ASSERT_EQ(CreerArc(5, 1, 4, r.un({Records::var("x")}), 1), 0);
         ASSERT_EQ(CreerArc(6, 2, 4, r.un({Records::var("x"), Records::var("y")}), 1), 0);
         ASSERT_EQ(CreerArc(7, 3, 4, r.un({Records::var("z")}), 1), 0);
         // P and Q share x: a pairs with (a,c) and b with (b,a), while (c,c) finds no partner in
         // P, leaving 2 instances. R gives 2 values for z on its own, so the full table has 2 x 2
         // = 4 lines.
         ASSERT_EQ(CreerMarquage(1, r.marquage({{1, {"a"}}, {1, {"b"}}})), 0);
         ASSERT_EQ(CreerMarquage(2, r.marquage({{1, {"a", "c"}}, {1, {"b", "a"}}, {1, {"c", "c"}}})), 0);
         ASSERT_EQ(CreerMarquage(3, r.marquage({{1, {"b"}}, {1, {"c"}}})), 0);
         char* s = nullptr;
         ASSERT_EQ(OrdreVariables(4, &s), 0);
         EXPECT_STREQ(s, "x,y,z");
         std::free(s);
         // Initialising regroups the variables by partition, so the order changes from x,y,z to
         // z,x,y. Bindings must be read and written in the new order from here on.
         InitialiserReseau();
         ASSERT_EQ(OrdreVariables(4, &s), 0);
         EXPECT_STREQ(s, "z,x,y");
         std::free(s);
         std::vector<Bindings> f = firables();
         const descr_trans& t = p_transition->p_TableauTrans[0];
         const partition* pa = t.gestion_tir.instanciations.p_partition;
         ASSERT_NE(pa, nullptr);
         // Last made first: {R} with z, then {P, Q} with x, y.
         ASSERT_EQ(pa->gestion_clas_inst.var_parti.nb_var, 1);
         EXPECT_EQ(pa->gestion_clas_inst.var_parti.p_ref_var[0].nro_var, 2);
         EXPECT_EQ(pa->p_arc->nro_arc, 2);
         const partition* pb = pa->suivant;
         ASSERT_NE(pb, nullptr);
         EXPECT_EQ(pb->suivant, nullptr);
         ASSERT_EQ(pb->gestion_clas_inst.var_parti.nb_var, 2);
         EXPECT_EQ(pb->gestion_clas_inst.var_parti.p_ref_var[0].nro_var, 0);
         EXPECT_EQ(pb->gestion_clas_inst.var_parti.p_ref_var[1].nro_var, 1);
         EXPECT_EQ(pb->places_parti.nb_places, 2);
         EXPECT_EQ(pb->gestion_clas_inst.instances_parti.nb_inst, 2);
         ASSERT_EQ(t.gestion_tir.instanciations.p_instances->nb_lignes, 4);
         ASSERT_EQ(f.size(), 1u);
         ASSERT_EQ(f[0].valeurs.size(), 4u);
         std::vector<std::vector<int>> vus = f[0].valeurs;
         // Sorted so that the check does not depend on the order in which lines are combined.
         std::sort(vus.begin(), vus.end());
         EXPECT_EQ(vus, (std::vector<std::vector<int>>{{1, 0, 2}, {1, 1, 0}, {2, 0, 2}, {2, 1, 0}}));
         // In the order z, x, y this is z = c, x = b, y = a. It takes b from P, (b,a) from Q and c
         // from R.
         int b[3] = {2, 1, 0};
         int nb = 0;
         int* places = nullptr;
         ASSERT_EQ(Firing(0, b, &nb, &places), 0);
         EXPECT_EQ(nb, 3);
         std::free(places);
         EXPECT_EQ(marques(0), (std::vector<std::string>{"1:0"}));
         EXPECT_EQ(marques(1), (std::vector<std::string>{"1:2,2", "1:0,2"}));
         EXPECT_EQ(marques(2), (std::vector<std::string>{"1:1"}));
       }},
      {"successor arc binds by the inverse",
       [](Records& r) {
         classes(r);
         ASSERT_EQ(CreerPlace("p", 1, "n"), 0);
         ASSERT_EQ(CreerTransition("t", 2, 0, 0, nullptr, 0), 0);
         // The arc asks for k + 1, so a mark of 3 binds k to 2.
         ASSERT_EQ(CreerArc(3, 1, 2, r.un({Records::succ("k", "1")}), 1), 0);
         ASSERT_EQ(CreerMarquage(1, r.marquage({{1, {"3"}}})), 0);
         std::vector<Bindings> f = firables();
         ASSERT_EQ(f.size(), 1u);
         EXPECT_EQ(f[0].valeurs, (std::vector<std::vector<int>>{{2}}));
       }},
      {"multiplicity against the mark",
       [](Records& r) {
         classes(r);
         struct M {
           const char* occur;
           int bindings, occur_ligne;
         } cas[] = {{"5", 1, 2}, {"1", 0, 0}, {"4", 1, 2}};
         // The number of times a line can be used is the mark divided by the arc's coefficient,
         // rounded down: 5 / 2 and 4 / 2 both give 2, and 1 / 2 gives 0, which means no binding at
         // all.
         for (const M& c : cas) {
           // The net is rebuilt for each row, since the numbers 1 to 3 would otherwise already be
           // in use.
           LibererReseau();
           classes(r);
           ASSERT_EQ(CreerPlace("p", 1, "c"), 0);
           ASSERT_EQ(CreerTransition("t", 2, 0, 0, nullptr, 0), 0);
           ASSERT_EQ(CreerArc(3, 1, 2, r.valuation({{2, {Records::var("x")}}}), 1), 0);
           ASSERT_EQ(CreerMarquage(1, r.marquage({{std::atoi(c.occur), {"b"}}})), 0);
           std::vector<Bindings> f = firables();
           ASSERT_EQ(f.size(), static_cast<std::size_t>(c.bindings)) << c.occur;
           const t_Instances* table = p_transition->p_TableauTrans[0].gestion_tir.instanciations.p_instances;
           if (c.bindings == 0) {
             EXPECT_EQ(p_transition->p_TableauTrans[0].gestion_tir.franchissable, 0);
             continue;
           }
           ASSERT_NE(table, nullptr);
           EXPECT_EQ(table->p_inst_ligne[0].occur, c.occur_ligne);
         }
       }},
      {"diffusion needs every colour",
       [](Records& r) {
         classes(r);
         struct D {
           std::vector<std::pair<int, std::vector<const char*>>> marquage;
           bool franchissable;
         } cas[] = {{{{1, {"ALL"}}}, true}, {{{1, {"a"}}, {3, {"c"}}}, false}};
         // The second marking lacks b, and the 3 tokens of c do not make up for it: a diffusion
         // needs one of every colour.
         for (const D& c : cas) {
           LibererReseau();
           classes(r);
           ASSERT_EQ(CreerPlace("p", 1, "c"), 0);
           ASSERT_EQ(CreerPlace("q", 2, nullptr), 0);
           ASSERT_EQ(CreerTransition("t", 3, 0, 0, nullptr, 0), 0);
           ASSERT_EQ(CreerArc(4, 1, 3, r.un({Records::diff("c")}), 1), 0);
           ASSERT_EQ(CreerArc(5, 3, 2, nullptr, 1), 0);
           ASSERT_EQ(CreerMarquage(1, r.marquage(c.marquage)), 0);
           EXPECT_EQ(firables().size(), c.franchissable ? 1u : 0u);
           if (!c.franchissable) continue;
           int nb = 0;
           int* places = nullptr;
           ASSERT_EQ(Firing(0, nullptr, &nb, &places), 0);
           std::free(places);
           // One token of each colour was taken, which empties the place.
           EXPECT_TRUE(marques(0).empty());
           EXPECT_EQ(marques(1), (std::vector<std::string>{"1:"}));
         }
       }},
      {"guard false for every line",
       [](Records& r) {
         classes(r);
         ASSERT_EQ(CreerPlace("p", 1, "c"), 0);
         ASSERT_EQ(CreerTransition("t", 2, 0, 0, nullptr, 0), 0);
         ASSERT_EQ(CreerArc(3, 1, 2, r.un({Records::var("x")}), 1), 0);
         ASSERT_EQ(ModifierPredicatTransition(2, r.comparaison(EGAL, Records::var("x"), Records::cst("c"))), 0);
         ASSERT_EQ(CreerMarquage(1, r.marquage({{1, {"a"}}, {1, {"b"}}})), 0);
         EXPECT_TRUE(firables().empty());
         const descr_trans& t = p_transition->p_TableauTrans[0];
         EXPECT_EQ(t.gestion_tir.franchissable, 0);
         // The table exists but has no lines: x was bound to a and to b, and the guard x = c
         // rejected both.
         ASSERT_NE(t.gestion_tir.instanciations.p_instances, nullptr);
         EXPECT_EQ(t.gestion_tir.instanciations.p_instances->nb_lignes, 0);
         // A new guard is analysed afresh.
         ASSERT_EQ(ModifierPredicatTransition(2, r.comparaison(EGAL, Records::var("x"), Records::cst("b"))), 0);
         std::vector<Bindings> f = firables();
         ASSERT_EQ(f.size(), 1u);
         EXPECT_EQ(f[0].valeurs, (std::vector<std::vector<int>>{{1}}));
         // A new marking also calls for a new analysis: b is gone, and the guard x = b rejects the
         // a that replaced it.
         ASSERT_EQ(ModifierMarquage(1, r.marquage({{1, {"a"}}})), 0);
         EXPECT_TRUE(firables().empty());
       }},
  });
}
