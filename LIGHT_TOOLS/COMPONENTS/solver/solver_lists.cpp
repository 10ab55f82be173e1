// Lists, trees, cardinality, concatenation and non-linear constraints.
// They wait (in the figees lists of their variables) until enough of
// their variables are known, then turn into list equalities, element-wise
// disjunctions or linear equations.
#include "LIGHT_TOOLS/COMPONENTS/solver/solver_internal.hpp"

#include <algorithm>
#include <map>

using namespace solverq_state;

// Solves constraints on lists, cardinality, concatenation and products once enough operands are
// known, and registers them to wait until then. Each introduire routine first follows variables to
// their last names, then answers at once, unifies lists element by element, or produces a simpler
// constraint, passed on directly or postponed with differer. deref_retarde carries definitions
// into list elements that mention the variable. The last part optimises over the slack rows inside
// a temporary stage, which verif_strictes uses to test strict slacks.
static BOOL enregistrer(contrainte* c) {
  c->contexte = sys->top_etape;
  inserer_contrainte(c);
  return TRUE;
}

// Ends the handling of c: the constraint is freed and must not be used afterwards.
static BOOL repondre(contrainte* c, BOOL r) {
  liberer_contrainte(c);
  return r;
}

// Follows equations between variables to the last name.
int64_t dernier_nom(int64_t id) {
  // With X - Y = 0 and Y - Z = 0, X leads to Z. Only an equation with exactly two terms, the first
  // being the variable itself, counts as a renaming; the bound keeps a circular chain from running
  // forever.
  for (int guard = 0; guard < 1000000; ++guard) {
    const contrainte* d = var_of(id).contr;
    if (!d || d->ctype != VAR || d->predicat != EGAL) return id;
    const linear_term* t = d->corps.contr.termes;
    if (!t || !t->next || t->next->next || t->id != id) return id;
    id = t->next->id;
  }
  return id;
}

static contrainte* def_liste(int64_t id) {
  contrainte* d = var_of(id).contr;
  return d && d->ctype == LISTE && d->predicat == EGAL ? d : nullptr;
}

static contrainte* nouvelle_lineaire(X_TYPE_ELEM kind, int pred) {
  contrainte* c = allouer_contrainte(kind);
  c->predicat = pred;
  c->contexte = sys->top_etape;
  return c;
}

// Adds to an existing term, so a variable never gets two. A sum can come to 0 here; finir removes
// such terms, and has to run before the constraint is introduced.
static void ajouter_terme(contrainte* c, int64_t id, const mpz_class& coeff) {
  if (coeff == 0) return;
  if (linear_term* t = chercher_terme(c, id)) {
    t->coeff += coeff;
    return;
  }
  linear_term* t = allouer_var_lineaire(id);
  t->coeff = coeff;
  t->next = c->corps.contr.termes;
  c->corps.contr.termes = t;
}

static void finir(contrainte* c) {
  std::vector<linear_term*> v, kept;
  termes_vers_vecteur(c, v);
  for (linear_term* t : v) {
    if (t->coeff == 0) delete t; else kept.push_back(t);
  }
  vecteur_vers_termes(c, kept);
  trier_termes(c, false);
  real_pgcd_contrainte(c);
  mettre_a_jour_pattern(c);
}

// f * element added to a linear constraint (numeric or free variable).
static void ajouter_elem(contrainte* c, const elem* e, const mpz_class& f) {
  // The element's denominator is left out here; the callers make up for it by scaling the other
  // side.
  if (e->t == VAR) {
    ajouter_terme(c, e->en_tete, f);
    return;
  }
  for (const linear_term* t = e->element; t; t = t->next) ajouter_terme(c, t->id, f * t->coeff);
  c->cte += f * e->cte;
}

// The constraint a pred b between two elements; nothing when their kinds
// differ.
static contrainte* egalite_elems(const elem* a, const elem* b, int pred) {
  // A number and an atom can never be equal: unifier_elem takes the null as failure,
  // desunifier_listes as proof that the lists differ.
  if (a->t == TERME && b->t == CHAINE) return nullptr;
  if (a->t == CHAINE && b->t == TERME) return nullptr;
  X_TYPE_ELEM kind = TERME;
  if (a->t == CHAINE || b->t == CHAINE) kind = CHAINE;
  else if (a->t == VAR && b->t == VAR) kind = VAR;
  contrainte* c = nouvelle_lineaire(kind, pred);
  if (kind == CHAINE) {
    for (const elem* e : {a, b}) {
      // An atom enters through the constant: X against atom number 7 gives X - 7, read back as
      // -cte / coefficient.
      mpz_class f = e == a ? 1 : -1;
      if (e->t == VAR) ajouter_terme(c, e->en_tete, f); else c->cte += f * e->cte;
    }
  } else {
    // Each side is multiplied by the other's denominator to stay in integers: (X + 1)/2 against
    // Y/3 gives 3X - 2Y + 3.
    mpz_class da = a->t == TERME ? a->den_commun : mpz_class(1);
    mpz_class db = b->t == TERME ? b->den_commun : mpz_class(1);
    ajouter_elem(c, a, db);
    ajouter_elem(c, b, -da);
  }
  finir(c);
  return c;
}

static BOOL unifier_elem(const elem* a, const elem* b) {
  contrainte* c = egalite_elems(a, b, EGAL);
  if (!c) return FALSE;
  return introduire_contr_gene(c);
}

static BOOL unifier_listes(const elem* a, const elem* b) {
  // Stops at the end of the shorter list, so the callers compare the lengths first.
  for (; a && b; a = a->next, b = b->next) {
    if (!unifier_elem(a, b)) return FALSE;
  }
  return TRUE;
}

// Two lists of equal length differ when at least one pair of elements does, hence a disjunction of
// disequations. For two empty lists it has no member and introduire_contrainte answers FALSE.
static BOOL desunifier_listes(const elem* a, const elem* b) {
  contrainte* j = allouer_contrainte(DISJ);
  j->predicat = DIF;
  j->contexte = sys->top_etape;
  for (; a && b; a = a->next, b = b->next) {
    contrainte* m = egalite_elems(a, b, DIF);
    // One pair of different kinds settles it, so the disjunction is dropped with the members
    // gathered so far.
    if (!m) return repondre(j, TRUE);
    m->liste.liste_mere = j;
    j->corps.liste.membres.push_back(m);
  }
  return introduire_contr_gene(j);
}

static int64_t longueur(const elem* e) {
  int64_t n = 0;
  for (; e; e = e->next) ++n;
  return n;
}

// The new constraint takes over elems; it must not share them with another list.
static contrainte* liste_de(int64_t id, elem* elems) {
  contrainte* c = allouer_contrainte(LISTE);
  c->predicat = EGAL;
  c->contexte = sys->top_etape;
  c->corps.liste.id = id;
  c->corps.liste.corps = elems;
  c->corps.liste.card = longueur(elems);
  return c;
}

BOOL introduire_contr_liste(contrainte* c) {
  c->contexte = sys->top_etape;
  int64_t l = dernier_nom(c->corps.liste.id);
  c->corps.liste.id = l;
  variable& v = var_of(l);
  contrainte* d = v.contr;
  if (!d) {
    // A disequation with an undefined list cannot be decided yet and waits for the definition.
    if (c->predicat != EGAL) return enregistrer(c);
    std::vector<contrainte*> listed;
    for (const occ& o : v.var) {
      if (std::find(listed.begin(), listed.end(), o.contr) == listed.end()) listed.push_back(o.contr);
    }
    // The constraints that hold the variable were written while it was undecided. They are taken
    // out first and introduced again once the list definition stands, so that each meets it.
    for (contrainte* x : listed) {
      sauver_contrainte(x);
      supprimer_contrainte(x);
    }
    enregistrer(c);
    for (size_t i = 0; i < listed.size(); ++i) {
      if (!introduire_contr_gene(listed[i])) {
        // Those not yet introduced again are registered nowhere, so they are freed here; the
        // failed one was already handed over.
        for (size_t j = i + 1; j < listed.size(); ++j) liberer_contrainte(listed[j]);
        return FALSE;
      }
    }
    return verif_contr_figee(l);
  }
  if (d->ctype != LISTE) return repondre(c, c->predicat == DIF);
  // Lists of different lengths cannot be equal, whatever their elements turn out to be.
  if (d->corps.liste.card != c->corps.liste.card) return repondre(c, c->predicat == DIF);
  BOOL r = c->predicat == EGAL ? unifier_listes(d->corps.liste.corps, c->corps.liste.corps)
                               : desunifier_listes(d->corps.liste.corps, c->corps.liste.corps);
  return repondre(c, r);
}

// An equation or disequation between two undecided variables, one of them
// defined as a list: it becomes a list constraint on the other.
BOOL introduire_var(contrainte* c) {
  const linear_term* a = c->corps.contr.termes;
  // Only a multiple of X - Y can compare two lists; any other form on a list fails as an equation
  // and holds as a disequation.
  if (!a || !a->next || a->next->next || a->coeff != -a->next->coeff) return repondre(c, c->predicat == DIF);
  int64_t x = dernier_nom(a->id), y = dernier_nom(a->next->id);
  contrainte* dx = def_liste(x);
  contrainte* dy = def_liste(y);
  // Makes x the side defined as a list; the -2 answer of dereferencer, which leads here, means
  // that one of them is. If both are, introduire_contr_liste compares them.
  if (!dx) {
    std::swap(x, y);
    std::swap(dx, dy);
  }
  contrainte* n = liste_de(y, dupliquer_liste_elem(dx->corps.liste.corps));
  n->predicat = c->predicat;
  n->corps.liste.liste = dx->corps.liste.liste;
  liberer_contrainte(c);
  return introduire_contr_liste(n);
}

// Writes id = num/den without fractions: 3/2 gives 2*id - 3 = 0.
static contrainte* equation_valeur(int64_t id, const mpz_class& num, const mpz_class& den) {
  contrainte* c = nouvelle_lineaire(TERME, EGAL);
  ajouter_terme(c, id, den);
  c->cte = -num;
  finir(c);
  return c;
}

BOOL introduire_contr_card(contrainte* c) {
  int64_t n = c->corps.liste.id;
  int64_t l = dernier_nom(c->corps.liste.id2);
  c->corps.liste.id2 = l;
  mpz_class num, den;
  bool fixe = est_fixee(n, num, den);
  // A length has to be a whole number that is not negative.
  if (fixe && (den != 1 || num < 0)) return repondre(c, FALSE);
  contrainte* d = var_of(l).contr;
  if (d && d->ctype == LISTE) {
    if (fixe) return repondre(c, num == d->corps.liste.card);
    // With the list known, its length becomes the value of the number variable, postponed until
    // epuiser_contraintes takes it up.
    differer(equation_valeur(n, d->corps.liste.card, 1));
    return repondre(c, TRUE);
  }
  if (d) return repondre(c, FALSE);
  if (fixe) {
    if (!num.fits_slong_p()) return repondre(c, FALSE);
    elem* head = nullptr;
    // A known length with an unknown list gives a list of that many fresh variables: length 3
    // defines it as three undecided elements. Length 0 leaves head null, the empty list.
    for (long i = 0; i < num.get_si(); ++i) {
      elem* e = allouer_elem();
      e->t = VAR;
      e->en_tete = nouvel_id();
      e->next = head;
      head = e;
    }
    differer(liste_de(l, head));
    return repondre(c, TRUE);
  }
  return enregistrer(c);
}

// Copies the elements from index from up to, but not including, to: 1 and 3 on (a, b, c) give (b,
// c). The tail pointer keeps their order.
static elem* tranche(const elem* e, int64_t from, int64_t to) {
  elem* head = nullptr;
  elem** tail = &head;
  int64_t i = 0;
  for (; e; e = e->next, ++i) {
    if (i >= from && i < to) {
      *tail = dupliquer_elem(e);
      tail = &(*tail)->next;
    }
  }
  return head;
}

BOOL introduire_contr_conc(contrainte* c) {
  if (c->predicat != EGAL) return enregistrer(c);
  // The list id holds id followed by id2; the third variable sits in card, which for this kind is
  // a variable number and not a length.
  int64_t r = dernier_nom(c->corps.liste.id), a = dernier_nom(c->corps.liste.id2),
          b = dernier_nom(c->corps.liste.card);
  c->corps.liste.id = r;
  c->corps.liste.id2 = a;
  c->corps.liste.card = b;
  for (int64_t id : {r, a, b}) {
    contrainte* d = var_of(id).contr;
    if (d && d->ctype != LISTE) return repondre(c, FALSE);
  }
  contrainte* dr = def_liste(r);
  contrainte* da = def_liste(a);
  contrainte* db = def_liste(b);
  if (dr && da && db) {
    int64_t nr = dr->corps.liste.card, na = da->corps.liste.card, nb = db->corps.liste.card;
    if (nr != na + nb) return repondre(c, FALSE);
    // Copies are unified, because each step can rewrite registered lists through deref_retarde
    // while the elements are being walked.
    elem* ra = tranche(dr->corps.liste.corps, 0, na);
    elem* rb = tranche(dr->corps.liste.corps, na, nr);
    elem* ea = dupliquer_liste_elem(da->corps.liste.corps);
    elem* eb = dupliquer_liste_elem(db->corps.liste.corps);
    BOOL ok = unifier_listes(ra, ea) && unifier_listes(rb, eb);
    for (elem* e : {ra, rb, ea, eb}) liberer_elems(e);
    return repondre(c, ok);
  }
  // The front of the result must match the first part, and what remains defines the second:
  // lengths 5 and 2 leave the last 3 elements.
  if (dr && da) {
    int64_t nr = dr->corps.liste.card, na = da->corps.liste.card;
    if (na > nr) return repondre(c, FALSE);
    elem* ra = tranche(dr->corps.liste.corps, 0, na);
    elem* ea = dupliquer_liste_elem(da->corps.liste.corps);
    BOOL ok = unifier_listes(ra, ea);
    liberer_elems(ra);
    liberer_elems(ea);
    liberer_contrainte(c);
    if (!ok) return FALSE;
    // The result's list is read again, since the unification above may have put values into its
    // elements.
    return introduire_contr_gene(liste_de(b, tranche(def_liste(r)->corps.liste.corps, na, nr)));
  }
  // The same from the other end: the last nb elements must match the second part, and the first nr
  // - nb define the first.
  if (dr && db) {
    int64_t nr = dr->corps.liste.card, nb = db->corps.liste.card;
    if (nb > nr) return repondre(c, FALSE);
    elem* rb = tranche(dr->corps.liste.corps, nr - nb, nr);
    elem* eb = dupliquer_liste_elem(db->corps.liste.corps);
    BOOL ok = unifier_listes(rb, eb);
    liberer_elems(rb);
    liberer_elems(eb);
    liberer_contrainte(c);
    if (!ok) return FALSE;
    return introduire_contr_gene(liste_de(a, tranche(def_liste(r)->corps.liste.corps, 0, nr - nb)));
  }
  if (da && db) {
    elem* e = dupliquer_liste_elem(da->corps.liste.corps);
    // Starts at the head pointer itself, so an empty first list also gets the second one appended.
    elem** tail = &e;
    while (*tail) tail = &(*tail)->next;
    *tail = dupliquer_liste_elem(db->corps.liste.corps);
    liberer_contrainte(c);
    return introduire_contr_gene(liste_de(r, e));
  }
  // At most one of the three lists is known, which does not fix where the result is cut, so the
  // constraint waits.
  return enregistrer(c);
}

// TRUE gives the operand's value as num/den. When it answers false, liste tells an operand that is
// a list, and can never have a value, from one still unknown.
static bool valeur_operande(elem* e, mpz_class& num, mpz_class& den, bool& liste) {
  liste = false;
  if (e->t == VAR) {
    // The last name is stored in the element, so a constraint that goes on waiting does so on the
    // variable that will get the value.
    e->en_tete = dernier_nom(e->en_tete);
    contrainte* d = var_of(e->en_tete).contr;
    if (d && d->ctype == LISTE) {
      liste = true;
      return false;
    }
    return est_fixee(e->en_tete, num, den);
  }
  if (e->t == TERME && !e->element) {
    num = e->cte;
    den = e->den_commun;
    return true;
  }
  return false;
}

BOOL introduire_contr_nl(contrainte* c) {
  elem* a = c->corps.liste.corps;
  elem* b = a->next;
  mpz_class an, ad, bn, bd;
  bool la, lb;
  bool fa = valeur_operande(a, an, ad, la);
  bool fb = valeur_operande(b, bn, bd, lb);
  if (la || lb) return repondre(c, FALSE);
  int64_t r = c->corps.liste.id;
  if (c->predicat == '*') {
    // A product becomes linear as soon as one factor is known; the other operators below need both
    // values.
    if (!fa && !fb) return enregistrer(c);
    // r = (p/q) * other  ->  q*r - p*other = 0
    const elem* autre = fa ? b : a;
    // For r = 3/2 * (Y + 1)/4, p = 3 and q = 2 give 8r - 3Y - 3 = 0.
    mpz_class p = fa ? an : bn, q = fa ? ad : bd;
    contrainte* e = nouvelle_lineaire(TERME, EGAL);
    ajouter_terme(e, r, q * (autre->t == TERME ? autre->den_commun : mpz_class(1)));
    ajouter_elem(e, autre, -p);
    finir(e);
    differer(e);
    return repondre(c, TRUE);
  }
  if (!fa || !fb) return enregistrer(c);
  mpz_class num, den = 1;
  switch (c->predicat) {
    case '|': case '%': {
      if (bn == 0) return repondre(c, FALSE);
      mpz_class x = an * bd, y = ad * bn, q;
      // The remainder is taken against |b|, so it is never negative: 7 % -2 has quotient 3 and
      // remainder 7 - 3 * 2 = 1.
      if (c->predicat == '%' && y < 0) y = -y;
      // The sign moves to the numerator, so the floor is that of the true quotient: 7 | -2 becomes
      // floor(-7/2) = -4.
      if (y < 0) {
        x = -x;
        y = -y;
      }
      mpz_fdiv_q(q.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
      if (c->predicat == '|') {
        num = q;
      } else {
        // a - |b| * floor(a / |b|)
        num = an * bd - q * abs(bn) * ad;
        den = ad * bd;
      }
      break;
    }
    case '^': {
      // Only whole exponents are computed; a fractional one makes the constraint fail.
      if (bd != 1) return repondre(c, FALSE);
      mpz_class base_n = an, base_d = ad, k = bn;
      // A negative exponent inverts the base: 2 ^ -3 becomes (1/2) ^ 3 = 1/8. Base 0 has no
      // inverse, so it fails.
      if (k < 0) {
        if (base_n == 0) return repondre(c, FALSE);
        std::swap(base_n, base_d);
        k = -k;
      }
      // mpz_pow_ui takes the exponent as an unsigned long; a larger one is refused.
      if (!k.fits_ulong_p()) return repondre(c, FALSE);
      mpz_pow_ui(num.get_mpz_t(), base_n.get_mpz_t(), k.get_ui());
      mpz_pow_ui(den.get_mpz_t(), base_d.get_mpz_t(), k.get_ui());
      break;
    }
    default:
      solverq_fatal("Probleme", 1);
  }
  differer(equation_valeur(r, num, den));
  return repondre(c, TRUE);
}

// ---- definitions carried into list elements ----

static bool elem_mentionne(const elem* e, int64_t id) {
  if (e->t == VAR) return e->en_tete == id;
  for (const linear_term* t = e->element; t; t = t->next) {
    if (t->id == id) return true;
  }
  return false;
}

// Replaces the variable by its definition d*v + rest + cte = 0 in one
// element.
static void substituer_elem(elem* e, const contrainte* def, int64_t id) {
  const linear_term* v = def->corps.contr.termes;
  if (e->t == VAR) {
    // An equation between two undecided variables only renames the element, which stays undecided.
    if (def->ctype == VAR && v->next && !v->next->next) {
      e->en_tete = v->next->id;
      return;
    }
    if (def->ctype == CHAINE && !v->next) {
      e->t = CHAINE;
      e->cte = -def->cte / v->coeff;
      return;
    }
    // v = -(rest + cte) / d
    e->t = TERME;
    e->en_tete = 0;
    // 2X + Y - 6 = 0 turns the element X into (6 - Y)/2: constant 6, term -Y, denominator 2.
    e->cte = -def->cte;
    e->den_commun = v->coeff;
    linear_term* head = nullptr;
    for (const linear_term* t = v->next; t; t = t->next) {
      linear_term* n = dupliquer_terme(t);
      n->coeff = -t->coeff;
      n->next = head;
      head = n;
    }
    e->element = head;
  } else {
    contrainte tmp;
    tmp.ctype = TERME;
    tmp.corps.contr.termes = e->element;
    tmp.cte = e->cte;
    linear_term* a = chercher_terme(&tmp, id);
    // Element (X + 1)/3 with 2X + Y - 6 = 0 has a = 1 and d = 2: 2(X + 1) - (2X + Y - 6) = 8 - Y,
    // over 2 * 3 = 6.
    mpz_class av = a->coeff, d = v->coeff;
    // (d*element - a*def) / (d*den)
    contrainte* scaled = dupliquer_contrainte(&tmp);
    // tmp only borrowed the element's terms; they still belong to e and are freed further down.
    tmp.corps.contr.termes = nullptr;
    for (linear_term* t = scaled->corps.contr.termes; t; t = t->next) t->coeff *= d;
    scaled->cte *= d;
    for (const linear_term* t = v; t; t = t->next) ajouter_terme(scaled, t->id, -av * t->coeff);
    scaled->cte -= av * def->cte;
    std::vector<linear_term*> all, kept;
    termes_vers_vecteur(scaled, all);
    for (linear_term* t : all) {
      if (t->coeff == 0) delete t; else kept.push_back(t);
    }
    liberer_termes(e->element);
    e->element = nullptr;
    // Walked backwards, because each term is put in front of the list; the order is kept.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
      (*it)->next = e->element;
      e->element = *it;
    }
    // The kept terms now belong to the element, so they are detached before scaled is freed.
    scaled->corps.contr.termes = nullptr;
    e->cte = scaled->cte;
    e->den_commun *= d;
    liberer_contrainte(scaled);
  }
  // Keeps the denominator positive, then divides out the common factor: (4 - 2Y)/6 is stored as (2
  // - Y)/3.
  if (e->den_commun < 0) {
    e->den_commun = -e->den_commun;
    e->cte = -e->cte;
    for (linear_term* t = e->element; t; t = t->next) t->coeff = -t->coeff;
  }
  mpz_class g = e->den_commun;
  mpz_gcd(g.get_mpz_t(), g.get_mpz_t(), e->cte.get_mpz_t());
  for (linear_term* t = e->element; t; t = t->next) mpz_gcd(g.get_mpz_t(), g.get_mpz_t(), t->coeff.get_mpz_t());
  if (g > 1) {
    e->den_commun /= g;
    e->cte /= g;
    for (linear_term* t = e->element; t; t = t->next) t->coeff /= g;
  }
}

BOOL deref_retarde(const contrainte* def, int64_t id) {
  // Each round rewrites all matching elements of one list constraint. The search then starts over,
  // since saving and registering move constraints between the stage lists being walked.
  while (var_of(id).liste > 0) {
    contrainte* found = nullptr;
    for (int k = sys->top_etape; k >= 0 && !found; --k) {
      for (contrainte* c = sys->pile_etape[static_cast<size_t>(k)].contraintes; c && !found; c = c->next) {
        if (c->ctype != LISTE) continue;
        for (const elem* e = c->corps.liste.corps; e; e = e->next) {
          if (elem_mentionne(e, id)) {
            found = c;
            break;
          }
        }
      }
    }
    // The counter says that some list mentions the variable, so finding none means the counts and
    // the lists no longer agree.
    if (!found) solverq_fatal("catastrophe", 1);
    sauver_contrainte(found);
    supprimer_contrainte(found);
    for (elem* e = found->corps.liste.corps; e; e = e->next) {
      if (elem_mentionne(e, id)) substituer_elem(e, def, id);
    }
    inserer_contrainte(found);
  }
  return TRUE;
}

// ---- optimisation over slack expressions ----

contrainte* trouver_s_elem(int64_t id) {
  contrainte* c = nouvelle_lineaire(TERME, EGAL);
  ajouter_terme(c, id, 1);
  for (bool changed = true; changed;) {
    changed = false;
    for (linear_term* t = c->corps.contr.termes; t; t = t->next) {
      variable& v = var_of(t->id);
      contrainte* d = v.contr && est_lineaire(v.contr) && v.contr->predicat == EGAL ? v.contr : v.scontr;
      if (d && d->corps.contr.termes->id == t->id) {
        dereference_terme(d, c);
        changed = true;
        break;
      }
    }
  }
  return c;
}

contrainte* faire_contr_constante(int64_t id, const mpz_class& c, const mpz_class& d) {
  return equation_valeur(id, c, d);
}

// Uses exact fractions, so the value keeps its scale: with 2S - T - 4 = 0, S becomes T/2 with 2
// added to k.
static void substituer(std::map<int64_t, mpq_class>& e, mpq_class& k, const contrainte* def) {
  const linear_term* b = def->corps.contr.termes;
  auto it = e.find(b->id);
  if (it == e.end()) return;
  // b = -(cte + others) / cb
  mpq_class f = it->second / mpq_class(b->coeff);
  e.erase(it);
  k -= f * mpq_class(def->cte);
  for (const linear_term* t = b->next; t; t = t->next) {
    mpq_class& x = e[t->id];
    x -= f * mpq_class(t->coeff);
    if (x == 0) e.erase(t->id);
  }
}

// Simplex over the current rows, for expressions in slack variables only. TRUE gives the optimum
// in num/den; FALSE also covers an unbounded expression, a failed pivot and a reached limit.
BOOL trouver_min_max(contrainte* expr, mpz_class& num, mpz_class& den, BOOL maximum) {
  operation_guard guard;
  std::map<int64_t, mpq_class> e;
  mpq_class k(expr->cte);
  for (const linear_term* t = expr->corps.contr.termes; t; t = t->next) {
    if (t->type != S_VAR) return FALSE;
    e[t->id] += mpq_class(t->coeff);
  }
  // The pivots happen in a stage of their own, which is undone at the end, so the caller's tableau
  // comes back unchanged. The loop leaves by break so that this undo is always reached.
  ouvrir_etape();
  BOOL ok = FALSE;
  // Bland's rule ends on a feasible tableau; the bounds only guard against
  // rows left infeasible by an elimination pivot.
  long limite = 10000;
  for (; limite > 0; --limite) {
    long passes = 0;
    for (bool changed = true; changed && passes < 10000; ++passes) {
      changed = false;
      for (auto& [id, c] : e) {
        contrainte* d = var_of(id).scontr;
        if (d && d->corps.contr.termes->id == id) {
          substituer(e, k, d);
          changed = true;
          // Substitution inserts and erases map entries, so the walk starts over.
          break;
        }
      }
    }
    if (passes >= 10000) break;
    int64_t j = 0;
    // The map is in ascending order, so the first slack that improves the value is also the
    // smallest one, as Bland's rule asks.
    for (auto& [id, c] : e) {
      if (maximum ? c > 0 : c < 0) {
        j = id;
        break;
      }
    }
    // No slack can improve the value any more; the remaining ones are 0 at this vertex, so k is
    // the optimum.
    if (!j) {
      num = k.get_num();
      den = k.get_den();
      ok = TRUE;
      break;
    }
    contrainte* best = nullptr;
    mpq_class ratio;
    for (const occ& o : var_of(j).svar) {
      // Only a negative coefficient limits how far the entering slack can grow: constant 6 with
      // coefficient -2 allows 3, constant 5 with -1 allows 5, so the first row leaves.
      if (o.terme->coeff >= 0) continue;
      mpq_class r(o.contr->cte, abs(o.terme->coeff));
      r.canonicalize();
      // Bland's rule (smallest entering, then smallest leaving number on
      // ties) keeps degenerate pivoting from cycling.
      if (!best || r < ratio ||
          (r == ratio && o.contr->corps.contr.termes->id < best->corps.contr.termes->id)) {
        best = o.contr;
        ratio = r;
      }
    }
    // No row limits the growth, so the expression is unbounded.
    if (!best) break;
    tab_place.clear();
    tab_sfigees.clear();
    if (!pivot(best, j)) break;
  }
  // The postponed list is kept, since it belongs to the operation that called this one and not to
  // the temporary stage.
  restore_contraintes(false);
  --sys->top_etape;
  return ok;
}

// The rows keep every slack >= 0; a strict one must also be able to be
// positive. By convexity the strict slacks can all be positive together
// exactly when each one can be on its own, so each strict slack at 0 in the
// current vertex is maximised.
BOOL verif_strictes() {
  if (!sys->strict_vu) return TRUE;
  std::vector<int64_t> ids;
  for (int k = sys->top_etape; k >= 0; --k) {
    for (contrainte* c = sys->pile_etape[static_cast<size_t>(k)].contraintes; c; c = c->next) {
      if (!est_ligne_s(c)) continue;
      // A row with a negative constant (left by an elimination pivot) is
      // no feasible tableau to optimise over.
      if (c->cte < 0) return TRUE;
      const linear_term* lead = c->corps.contr.termes;
      for (const linear_term* t = lead; t; t = t->next) {
        if (!t->strict) continue;
        // A leading slack whose row has a nonzero constant is already positive at this vertex and
        // needs no test.
        if (t == lead && c->cte != 0) continue;
        ids.push_back(t->id);
      }
    }
  }
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  // The numbers were collected beforehand because each optimisation pivots and restores the rows.
  for (int64_t id : ids) {
    contrainte* e = nouvelle_lineaire(TERME, EGAL);
    linear_term* t = allouer_var_lineaire(id);
    t->type = S_VAR;
    e->corps.contr.termes = t;
    mpz_class num, den;
    BOOL borne = trouver_min_max(e, num, den, TRUE);
    liberer_contrainte(e);
    // A maximum of 0 means the strict slack can never be positive, so the system fails; an
    // unbounded one can.
    if (borne && num <= 0) return FALSE;
  }
  return TRUE;
}
