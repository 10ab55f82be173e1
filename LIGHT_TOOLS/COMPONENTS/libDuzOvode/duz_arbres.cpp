// Syntax-tree conversion: each root met at "FB" becomes a class, domain or
// variable declaration, a marking, a valuation or a guard. Only the shapes
// below are accepted; anything else is refused with its code.

#include <cstring>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vt_numbers.hpp"
#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "classes/class_limits.hpp"
#include "LIGHT_TOOLS/COMPONENTS/libDuzOvode/duz_internal.hpp"
#include "LIGHT_TOOLS/COMPONENTS/libZirIreve/zir_store.hpp"

using namespace duz;

namespace {

// A missing vertex fails the test instead of being read, so the shape checks below can ask about a
// child that may not exist.
bool est(const t_Sommet* s, int type) { return s != nullptr && s->TypeSommet == type; }
bool est(const t_Sommet* s, int type, const char* libelle) {
  return est(s, type) && s->Libelle == libelle;
}
// Null in gives null out, so a chain such as gauche(gauche(droit(r))) needs no check between its
// steps: a break anywhere ends as a null that est refuses.
const t_Sommet* gauche(const t_Sommet* s) { return s == nullptr ? nullptr : s->FilsGauche; }
const t_Sommet* droit(const t_Sommet* s) { return s == nullptr ? nullptr : s->FilsDroit; }

// A decimal integer: an optional sign and at least one digit, nothing else.
bool entier_decimal(const std::string& t) {
  std::size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  // A sign alone is no number: for "-" the scan would start at 1, which is already the size. The
  // empty text stops here too.
  if (i >= t.size()) return false;
  for (; i < t.size(); ++i)
    if (t[i] < '0' || t[i] > '9') return false;
  return true;
}

// A text that is not a decimal number (a colour's name), or one that fits
// an int: a number past an int is refused, never wrapped.
bool nombre_tient(const std::string& t) {
  // "rouge" is not decimal and passes, 2147483647 passes, 2147483648 is refused.
  if (!entier_decimal(t)) return true;
  int32_t v = 0;
  return VtReadInt32(t.c_str(), &v);
}

// The elements of the classes converted so far.
long long elements_des_classes() {
  long long n = 0;
  for (const t_Classe_decodage& c : etat().classes) n += c.Elements;
  return n;
}

// The bytes of valeur are copied as they stand, so T must be a plain structure. Pointers inside it
// then belong to the copy in the handle, and the caller must not free them through its own
// variable.
template <class T>
Handle handle_de(const T& valeur) {
  Handle h = nouv_handle(sizeof(T));
  std::memcpy(h->data, &valeur, sizeof(T));
  return h;
}

// The copy comes from malloc because liberer_base gives it back with free. It takes the final zero
// along, hence the size plus one.
char* copie(const std::string& t) {
  char* c = static_cast<char*>(std::malloc(t.size() + 1));
  if (c == nullptr) {
    VtTrace("malloc a rendu NULL");
    VtExit(kVt_EndOnError);
  }
  std::memcpy(c, t.c_str(), t.size() + 1);
  return c;
}

// Works on a base of any type, since free accepts the null of a field that is not used. The fields
// are nulled so that a second call on the same base does nothing.
void liberer_base(t_Base& b) {
  std::free(b.Constante);
  std::free(b.Var);
  b.Constante = b.Var = nullptr;
}

// Here d is the element visited and v the vector that pour_chaque passes through the walk.
void* collecter(void* d, void* v, void*, void*, void*, void*, void*, void*, void*) {
  static_cast<std::vector<void*>*>(v)->push_back(d);
  return nullptr;
}

// Hands each handle of a list to f (collected first: f may walk other lists).
template <class F>
void pour_chaque(CListe l, F f) {
  // A null list counts as empty, which lets the release functions be called on a conversion that
  // failed. The state of the current walk is saved and restored around this one, so a caller that
  // is itself walking a list can go on. Since f may dispose of the handles, the list must not be
  // read through them afterwards.
  if (l == nullptr) return;
  std::vector<void*> v;
  CListeSauve s;
  ParcoursSauve(&s);
  ParcoursListe(l, collecter, &v);
  ParcoursRestore(&s);
  for (void* d : v) f(static_cast<Handle>(d));
}

// Releases the list itself. The handles in it are disposed of beforehand, through pour_chaque.
void detruire(CListe l) {
  if (l == nullptr) return;
  ViderListe(l);
  DetruireListe(l);
}

// ---------------------------------------------------------------- declarations

t_CodeErreur variable(const t_Sommet* r) {
  if (!est(gauche(r), DECOD_SNAME)) return -350;
  if (!est(droit(r), DECOD_DATA)) return -360;
  etat().variables.push_back({gauche(r)->Libelle, droit(r)->Libelle});
  return 0;
}

// The name lies two steps down on the left and the body two steps down on the right. The body
// decides the type: a chain of names, an interval (bare or as the first item of an enumeration),
// integers or characters. The class enters the shared state only at the end, so a refused one
// leaves nothing behind there.
t_CodeErreur classe(const t_Sommet* r) {
  const t_Sommet* nom = gauche(gauche(r));
  if (!est(nom, DECOD_SNAME)) return -280;
  const t_Sommet* k = droit(droit(r));
  t_Classe_decodage c{nom->Libelle, 0, nullptr};
  const t_Sommet* intervalle = nullptr;
  if (est(k, DECOD_ENUMERATION) && est(gauche(k), DECOD_DATA)) {
    c.TypeClasse = ENUMERESDD;
    c.Liste = CreerListe();
    // Each vertex of the chain holds one element on its left and the rest of the chain on its
    // right. A vertex without a name refuses the whole class, and the list built so far is freed.
    for (const t_Sommet* e = k; e != nullptr; e = droit(e)) {
      if (!est(gauche(e), DECOD_DATA)) {
        Suppression_Liste_HChaine(c.Liste);
        return -300;
      }
      AjoutFinListe(c.Liste, handle_texte(gauche(e)->Libelle));
    }
  } else if (est(k, DECOD_ENUMERATION) && est(gauche(k), DECOD_INTERVAL)) {
    intervalle = gauche(k);
  } else if (est(k, DECOD_INTERVAL)) {
    intervalle = k;
  } else if (est(k, DECOD_INTEGER)) {
    c.TypeClasse = INTEGERSDD;
  } else if (est(k, DECOD_CHAR)) {
    c.TypeClasse = CHARACTERSDD;
  } else {
    return -310;
  }
  if (intervalle != nullptr) {
    const t_Sommet* bas = gauche(intervalle);
    const t_Sommet* haut = droit(intervalle);
    // Bounds the store would read as numbers must be numbers.
    if (!est(bas, DECOD_DATA) || !est(haut, DECOD_DATA) || !entier_decimal(bas->Libelle) ||
        !entier_decimal(haut->Libelle))
      return -290;
    // The class limits of the other readers: bounds that fit an int, at
    // most classLimits().perClass elements.
    int32_t lo = 0, hi = 0;
    // A bound that is a number but passes an int gets its own code, -1300, apart from the -290 of
    // a bound that is no number. These checks come before the list is created, so the returns here
    // have nothing to free.
    if (!VtReadInt32(bas->Libelle.c_str(), &lo) || !VtReadInt32(haut->Libelle.c_str(), &hi)) return -1300;
    // Held in a long long because the distance between two ints can itself pass an int.
    const long long taille = VtIntervalSize(lo, hi);
    if (taille > classLimits().perClass) return -1290;
    c.Elements = taille;
    c.TypeClasse = INTERVALSDD;
    c.Liste = CreerListe();
    AjoutFinListe(c.Liste, handle_texte(bas->Libelle));
    AjoutFinListe(c.Liste, handle_texte(haut->Libelle));
  }
  if (c.Liste != nullptr && c.TypeClasse == ENUMERESDD) c.Elements = NbElementListe(c.Liste);
  // The total counts this class before it is stored: with a limit of 100 and 60 elements already
  // held, a class of 40 is accepted and one of 41 refused. The list may be null here (integers,
  // characters), which the release accepts.
  if (elements_des_classes() + c.Elements > classLimits().perNet) {
    Suppression_Liste_HChaine(c.Liste);
    return -1290;
  }
  // From here the list in c belongs to the stored class and must not be freed through c.
  etat().classes.push_back(c);
  return 0;
}

t_CodeErreur domaine_decl(const t_Sommet* r) {
  if (!est(gauche(r), DECOD_SNAME)) return -320;
  if (!est(droit(r), DECOD_PRODUCT)) return -330;
  t_Domaine_decodage d{gauche(r)->Libelle, CreerListe()};
  // The domain is a chain like an enumeration: a class name on the left of each vertex, the rest
  // on the right.
  for (const t_Sommet* p = droit(r); p != nullptr; p = droit(p)) {
    if (!est(gauche(p), DECOD_DATA)) {
      Suppression_Liste_HChaine(d.Liste);
      return -340;
    }
    AjoutFinListe(d.Liste, handle_texte(gauche(p)->Libelle));
  }
  etat().domaines.push_back(d);
  return 0;
}

// ---------------------------------------------------------------- valuations

// {Coef, tuple} of one term; false when the term has no tuple.
bool CreationElementaire(const t_Sommet* r, t_Elementaire& e) {
  // The fields are set before any test, so a term refused early owns no tuple and no guard.
  e.Coef = 1;
  e.Predicat = nullptr;
  e.LBase = nullptr;
  // A tuple that is not an expression is a plain base and keeps the coefficient 1. For "*", the
  // number is on the left and the tuple behind the right link: 3 times <x> gives Coef 3 and the
  // list of x. Any other operator, "+" included, leaves LBase null and so refuses the term.
  if (!est(r, DECOD_EXPR)) {
    e.LBase = CreationProdFctBase(r);
  } else if (r->Libelle == "*") {
    const t_Sommet* cste = gauche(r);
    const t_Sommet* lien = droit(r);
    if (!est(cste, DECOD_CONSTANT) || !est(gauche(cste), DECOD_DATA)) return false;
    const std::string& t = gauche(cste)->Libelle;
    // entier_decimal accepts a sign, a coefficient does not. Its answer comes first because it
    // also rules out the empty text before t[0] is read.
    if (!entier_decimal(t) || t[0] == '-' || t[0] == '+') return false;
    t_Entier coef = 0;
    if (!ChaineToEntier(&coef, t.c_str()) || coef <= 0) return false;
    if (!est(lien, DECOD_LINK) || gauche(lien) == nullptr) return false;
    e.Coef = coef;
    e.LBase = CreationProdFctBase(gauche(lien));
  } else if (r->Libelle == "PRODUCT" || r->Libelle == "++" || r->Libelle == "--") {
    e.LBase = CreationProdFctBase(r);
  }
  return e.LBase != nullptr;
}

// Takes over garde in both outcomes: it is freed when the term is refused and stored with the term
// otherwise. The caller must not free it after this call.
bool ajouter_terme(CListe l, const t_Sommet* terme, t_ArbrePred garde) {
  t_Elementaire e;
  if (!CreationElementaire(terme, e)) {
    SupprimerPred(garde);
    return false;
  }
  e.Predicat = garde;
  AjoutFinListe(l, handle_de(e));
  return true;
}

}  // namespace

// The strings of the result belong to the caller, who frees them with liberer_base or stores them
// in a handle. A result of type ERREUR holds none.
t_Base CreationBase(const t_Sommet* r) {
  t_Base b{ERREUR, nullptr, nullptr};
  if (est(r, DECOD_DATA)) {
    b.Type = IDENTITE;
    b.Var = copie(r->Libelle);
  } else if (est(r, DECOD_CONSTANT) && est(gauche(r), DECOD_DATA)) {
    b.Type = CONSTANTE;
    b.Constante = copie(gauche(r)->Libelle);
  } else if (est(r, DECOD_ELEMENT) && est(gauche(r), DECOD_SNAME) && droit(r) != nullptr) {
    const t_Sommet* d = droit(r);
    // The whole class is tested before a single colour, so a vertex labelled ALL is a diffusion
    // whatever its type. The diffusion keeps the class name in Var, while a single colour keeps
    // only the colour and drops the class.
    if (est(d, DECOD_EXPR) || d->Libelle == "ALL") {
      b.Type = DIFFUSION;
      b.Var = copie(gauche(r)->Libelle);
    } else if (est(d, DECOD_DATA)) {
      b.Type = CONSTANTE;
      b.Constante = copie(d->Libelle);
    }
  } else if ((est(r, DECOD_EXPR, "++") || est(r, DECOD_EXPR, "--")) && est(gauche(r), DECOD_DATA) &&
             est(droit(r), DECOD_LINK) && est(gauche(droit(r)), DECOD_CONSTANT) &&
             est(gauche(gauche(droit(r))), DECOD_DATA)) {
    // For x++2 the variable is on the left and the step sits under a link and a constant: Var is
    // "x" and Constante is "2", kept as text.
    b.Type = r->Libelle == "++" ? SUCCESSEUR : PREDECESSEUR;
    b.Var = copie(gauche(r)->Libelle);
    b.Constante = copie(gauche(gauche(droit(r)))->Libelle);
  }
  // A step past an int is refused, never wrapped. A constant is a colour's
  // name, which the store looks up in its class: only there is it a number
  // that must fit an int (an enumeration may name an element 4294967297).
  if ((b.Type == SUCCESSEUR || b.Type == PREDECESSEUR) && b.Constante != nullptr && !nombre_tient(b.Constante)) {
    liberer_base(b);
    b = t_Base{ERREUR, nullptr, nullptr};
  }
  return b;
}

CListe CreationProdFctBase(const t_Sommet* r) {
  if (r == nullptr) return nullptr;
  // The result is one list whatever the shape: <x,y> gives two bases, a lone x gives one. Null
  // means refused, and by then all that was built has been freed.
  CListe l = CreerListe();
  if (est(r, DECOD_EXPR, "PRODUCT")) {
    for (const t_Sommet* p = r; p != nullptr; p = droit(p)) {
      t_Base b = CreationBase(gauche(p));
      // Only the first vertex carries the PRODUCT label; those after it must be links. The base is
      // built before this test, so it may own strings when the link is wrong, which is why it is
      // freed below even though an ERREUR base has none.
      bool maillon = p == r || est(p, DECOD_LINK);
      if (!maillon || b.Type == ERREUR) {
        liberer_base(b);
        PurgerLBase(l);
        return nullptr;
      }
      AjoutFinListe(l, handle_de(b));
    }
    return l;
  }
  t_Base b = CreationBase(r);
  if (b.Type == ERREUR) {
    PurgerLBase(l);
    return nullptr;
  }
  AjoutFinListe(l, handle_de(b));
  return l;
}

namespace {

// The terms of a sum, left to right, however its "+" vertices nest: each
// "+" holds its left operand and, behind its right link, its right one
// (a + b + c is read as (a + b) + c). Walked with a list, not recursion.
bool termes_somme(CListe l, const t_Sommet* racine) {
  std::vector<const t_Sommet*> pile{racine};
  while (!pile.empty()) {
    const t_Sommet* p = pile.back();
    pile.pop_back();
    if (!est(p, DECOD_EXPR, "+")) {
      // On a refusal the terms already added stay in l, and TraiteValuation purges them.
      if (!ajouter_terme(l, p, nullptr)) return false;
      continue;
    }
    const t_Sommet* suite = droit(p);
    if (gauche(p) == nullptr || !est(suite, DECOD_LINK) || gauche(suite) == nullptr) return false;
    // The right operand is pushed first so that the left one is popped first. For (a + b) + c the
    // pile holds c under a + b, then c, b, a from bottom to top, and the terms come out as a, b,
    // c.
    pile.push_back(gauche(suite));
    pile.push_back(gauche(p));
  }
  return true;
}

}  // namespace

CListe TraiteValuation(const t_Sommet* r) {
  if (!est(r, DECOD_COMPLEX) || !est(gauche(r), DECOD_LINK)) return nullptr;
  const t_Sommet* lien = gauche(r);
  CListe l = CreerListe();
  // A sum is split into its terms only when it stands alone, with no guard and no further term in
  // the chain. Elsewhere a "+" reaches ajouter_terme as a single term and is refused.
  if (est(gauche(lien), DECOD_EXPR, "+") && droit(lien) == nullptr && droit(r) == nullptr) {
    if (!termes_somme(l, gauche(lien))) {
      PurgerVal(l);
      return nullptr;
    }
    return l;
  }
  // Otherwise each vertex holds one link, with the term on its left and an optional guard on its
  // right, and leads to the next vertex on its right.
  for (const t_Sommet* t = r; t != nullptr; t = droit(t)) {
    const t_Sommet* lk = gauche(t);
    if (!est(lk, DECOD_LINK) || gauche(lk) == nullptr) {
      PurgerVal(l);
      return nullptr;
    }
    t_ArbrePred garde = nullptr;
    // No guard leaves garde null, which is accepted. A guard that is present but cannot be
    // converted refuses the whole valuation rather than being dropped, since the term would then
    // apply without its condition.
    if (droit(lk) != nullptr && (garde = CreationPred(droit(lk))) == nullptr) {
      PurgerVal(l);
      return nullptr;
    }
    // The guard has already been taken over by ajouter_terme, so only the list is purged on a
    // refusal.
    if (!ajouter_terme(l, gauche(lk), garde)) {
      PurgerVal(l);
      return nullptr;
    }
  }
  return l;
}

// Returns a tree the caller must release with SupprimerPred, or null when any part is refused. No
// half-built tree survives: a node is allocated only once its operands have succeeded.
t_ArbrePred CreationPred(const t_Sommet* r) {
  if (est(r, DECOD_CONSTANT)) {
    if (est(gauche(r), DECOD_DATA, "TRUE") || est(gauche(r), DECOD_DATA, "FALSE")) {
      auto* a = new Arbre{};
      a->Type = gauche(r)->Libelle == "TRUE" ? VRAILOG : FAUXLOG;
      return a;
    }
    return nullptr;
  }
  if (!est(r, DECOD_EXPR) || gauche(r) == nullptr) return nullptr;
  const std::string& op = r->Libelle;
  const t_Sommet* lien = droit(r);
  bool binaire = est(lien, DECOD_LINK) && gauche(lien) != nullptr;
  if (op == "AND" || op == "OR" || op == "NOT") {
    if (op != "NOT" && !binaire) return nullptr;
    t_ArbrePred g = CreationPred(gauche(r));
    if (g == nullptr) return nullptr;
    t_ArbrePred d = nullptr;
    // NOT has no right operand and keeps d null. For AND and OR, a refused right side must free
    // the left tree, which nothing else holds yet.
    if (op != "NOT" && (d = CreationPred(gauche(lien))) == nullptr) {
      SupprimerPred(g);
      return nullptr;
    }
    auto* a = new Arbre{};
    a->Type = OP_LOGIQUE;
    a->Noeud.Log.Op_Logique = op == "AND" ? AND : op == "OR" ? OR : NOT;
    a->Noeud.Log.PredGauche = g;
    a->Noeud.Log.PredDroit = d;
    return a;
  }
  // The position in this table is cast to t_OperateurComparaison below, so the two must keep the
  // same order: "<>" at index 1 becomes the enumerator of value 1.
  static const char* const kOps[] = {"=", "<>", ">", "<", ">=", "<="};
  for (int i = 0; i < 6; ++i) {
    if (op != kOps[i]) continue;
    if (!binaire) return nullptr;
    t_Base g = CreationBase(gauche(r));
    t_Base d = CreationBase(gauche(lien));
    // A comparison accepts no diffusion. Both sides are freed because one may have been built
    // while the other was refused.
    if (g.Type == ERREUR || g.Type == DIFFUSION || d.Type == ERREUR || d.Type == DIFFUSION) {
      liberer_base(g);
      liberer_base(d);
      return nullptr;
    }
    auto* a = new Arbre{};
    a->Type = OP_COMPARAISON;
    a->Noeud.Comp.Op_Comparaison = static_cast<t_OperateurComparaison>(i);
    a->Noeud.Comp.ExpGauche = g;
    a->Noeud.Comp.ExpDroit = d;
    return a;
  }
  return nullptr;
}

CListe TraiteMarquage(const t_Sommet* r) {
  CListe l = CreerListe();
  for (const t_Sommet* t = r; t != nullptr; t = droit(t)) {
    // L holds the count on its right and the chain of colours on its left.
    const t_Sommet* L = gauche(t);
    t_UnMarquage m{0, nullptr};
    if (!est(droit(L), DECOD_DATA)) {
      PurgerMarquage(l);
      return nullptr;
    }
    if (!nombre_tient(droit(L)->Libelle)) {
      PurgerMarquage(l);
      return nullptr;
    }
    ChaineToEntier(&m.Coefficient, droit(L)->Libelle.c_str());
    m.Couleurs = CreerListe();
    for (const t_Sommet* c = gauche(L); c != nullptr; c = droit(c)) {
      std::string texte;
      bool bon = true;
      if (est(c, DECOD_CONSTANT) && gauche(c) != nullptr) {
        texte = gauche(c)->Libelle;
      } else if ((est(c, DECOD_EXPR) || est(c, DECOD_LINK)) && gauche(c) != nullptr) {
        const t_Sommet* g = gauche(c);
        // Read before the shape of g is known. On another shape the accessors just yield null, and
        // pas is used only after est has accepted it.
        const t_Sommet* pas = gauche(gauche(droit(g)));
        if (est(g, DECOD_ELEMENT)) {
          // After a class name only ALL is accepted here; a named colour in that place refuses the
          // marking.
          bon = est(droit(g), DECOD_EXPR, "ALL");
          texte = "ALL";
        } else if ((est(g, DECOD_EXPR, "++") || est(g, DECOD_EXPR, "--")) &&
                   est(gauche(g), DECOD_DATA) && est(droit(g), DECOD_LINK) &&
                   est(gauche(droit(g)), DECOD_CONSTANT) && est(pas, DECOD_DATA)) {
          // a colour moved by a step, resolved by the store once the class is known
          texte = gauche(g)->Libelle + g->Libelle + pas->Libelle;
          // The text keeps the step, for example "c++1", and a step past an int is refused as in
          // CreationBase.
          bon = nombre_tient(pas->Libelle);
        } else if (gauche(g) != nullptr) {
          texte = gauche(g)->Libelle;
        } else {
          bon = false;
        }
      } else if (est(c, DECOD_ELEMENT)) {
        bon = est(droit(c), DECOD_EXPR, "ALL");
        texte = "ALL";
      } else {
        bon = false;
      }
      if (!bon) {
        // m is not in l yet, so purging l would not reach its colours; they are freed on their
        // own.
        Suppression_Liste_HChaine(m.Couleurs);
        PurgerMarquage(l);
        return nullptr;
      }
      AjoutFinListe(m.Couleurs, handle_texte(texte));
    }
    AjoutFinListe(l, handle_de(m));
  }
  return l;
}

t_CodeErreur Reorganise(t_Sommet* r, t_NumObjet* Num) {
  Etat& e = etat();
  *Num = r->NumObjetAssocie;
  switch (r->TypeSommet) {
    case DECOD_VAR:
      e.NumNoeudNet = r->NumObjetAssocie;
      return variable(r);
    case DECOD_CLASS:
      e.NumNoeudNet = r->NumObjetAssocie;
      return classe(r);
    case DECOD_SDOMAIN:
      e.NumNoeudNet = r->NumObjetAssocie;
      return domaine_decl(r);
    // The next three cases follow one pattern. The tree is converted first, then the object it
    // names is looked up, so an unknown number is reported even when the conversion failed too. In
    // creation mode the result replaces the content held by the object; otherwise it goes to the
    // matching Modifier function, whose code is folded into the one returned.
    case DECOD_MARQ_INIT: {
      CListe l = TraiteMarquage(r);
      t_NumObjet n = r->NumObjetAssocie;
      if (e.ModeCreation) {
        t_Marquage* m = chercher_marquage(static_cast<t_Entier>(n));
        if (m == nullptr) {
          PurgerMarquage(l);
          return -370;
        }
        if (l == nullptr) return -380;
        // The old content is released before the new one takes its place, and l then belongs to
        // the marking.
        PurgerMarquage(m->Contenu);
        m->Contenu = l;
        return 0;
      }
      if (!NumPlaceExistant(n)) {
        PurgerMarquage(l);
        return -370;
      }
      if (l == nullptr) return -380;
      // l still belongs to this function and is purged whatever the result. A code of 2 is
      // returned as -482.
      t_CodeErreur c = ModifierMarquage(n, l);
      PurgerMarquage(l);
      // 4: a colour's count passes an int.
      return c == 4 ? -1310 : c != 0 ? -480 - c : 0;
    }
    case DECOD_COMPLEX: {
      CListe l = TraiteValuation(r);
      t_NumObjet n = r->NumObjetAssocie;
      if (e.ModeCreation) {
        t_Arc* a = chercher_arc(n);
        if (a == nullptr) {
          PurgerVal(l);
          return -390;
        }
        if (l == nullptr) return -400;
        PurgerVal(a->Valuation);
        a->Valuation = l;
        return 0;
      }
      if (!NumArcExistant(n)) {
        PurgerVal(l);
        return -390;
      }
      if (l == nullptr) return -400;
      t_CodeErreur c = ModifierValuation(n, l);
      // Unlike a marking or a guard, the valuation is not freed after the change: it is passed to
      // garder_valuation, even when the change was refused.
      garder_valuation(l);
      return c != 0 ? -490 - c : 0;
    }
    case DECOD_CONSTANT:
    case DECOD_EXPR: {
      t_ArbrePred p = CreationPred(r);
      t_NumObjet n = r->NumObjetAssocie;
      if (e.ModeCreation) {
        t_Transition_decodage* t = chercher_transition(n);
        if (t == nullptr) {
          SupprimerPred(p);
          return -410;
        }
        if (p == nullptr) return -420;
        SupprimerPred(t->Predicat);
        t->Predicat = p;
        return 0;
      }
      if (!NumTransitionExistant(n)) {
        SupprimerPred(p);
        return -410;
      }
      if (p == nullptr) return -420;
      t_CodeErreur c = ModifierPredicatTransition(n, p);
      // Freed whatever the result, so nothing may hold on to p after the call above.
      SupprimerPred(p);
      return c != 0 ? -500 - c : 0;
    }
    // A root of another type is passed over without an error; *Num has been set all the same.
    default:
      return 0;
  }
}

// ---------------------------------------------------------------- release

namespace duz {

// Frees the children before the node, and matches the new in CreationPred. TRUE and FALSE nodes
// own nothing but themselves.
void SupprimerPred(t_ArbrePred p) {
  if (p == nullptr) return;
  if (p->Type == OP_COMPARAISON) {
    liberer_base(p->Noeud.Comp.ExpGauche);
    liberer_base(p->Noeud.Comp.ExpDroit);
  } else if (p->Type == OP_LOGIQUE) {
    SupprimerPred(p->Noeud.Log.PredGauche);
    if (p->Noeud.Log.Op_Logique != NOT) SupprimerPred(p->Noeud.Log.PredDroit);
  }
  delete p;
}

void PurgerLBase(CListe l) {
  pour_chaque(l, [](Handle h) {
    // The base lives in the handle's data, so its strings must be freed before the handle is
    // disposed of.
    liberer_base(*static_cast<t_Base*>(h->data));
    DisposeHandle(h);
  });
  detruire(l);
}

void PurgerVal(CListe l) {
  pour_chaque(l, [](Handle h) {
    auto* e = static_cast<t_Elementaire*>(h->data);
    // Tuple and guard are reached through the handle, so they go first. Each may be null.
    PurgerLBase(e->LBase);
    SupprimerPred(e->Predicat);
    DisposeHandle(h);
  });
  detruire(l);
}

// For handles whose data owns nothing more, such as texts. Lists of bases, terms or markings need
// their own function, or what their entries point to would leak.
void Suppression_Liste_HChaine(CListe l) {
  pour_chaque(l, [](Handle h) { DisposeHandle(h); });
  detruire(l);
}

void PurgerMarquage(CListe l) {
  pour_chaque(l, [](Handle h) {
    Suppression_Liste_HChaine(static_cast<t_UnMarquage*>(h->data)->Couleurs);
    DisposeHandle(h);
  });
  detruire(l);
}

}  // namespace duz
