// Reader of the constraint language: recursive descent with one token of
// look-ahead over the scanner's tokens. Values are (terms, constant) over a
// common denominator; lists, trees, cardinalities, concatenations and
// non-linear operations make auxiliary constraints and stand for a new
// variable.
#include "LIGHT_TOOLS/COMPONENTS/solver/solver_internal.hpp"
#include "LIGHT_TOOLS/COMPONENTS/solver/solver_tokens.hpp"

#include <climits>
#include <map>

using namespace solverq_state;

namespace {

// Thrown by every grammar rule that cannot go on. It carries no position or message: lire catches
// it, frees the auxiliary constraints made so far and returns nullptr.
struct erreur_syntaxe {};

// Stands for (sum of t[id] * variable id + cte) / den. After reduire, den is positive, no stored
// coefficient is 0 and all the numbers share no common factor. For example x/2 + 1/3 is held as t
// = {x: 3}, cte = 2, den = 6.
struct Lin {
  std::map<int64_t, mpz_class> t;
  mpz_class cte = 0;
  mpz_class den = 1;
  bool constante() const { return t.empty(); }
};

void reduire(Lin& a) {
  for (auto it = a.t.begin(); it != a.t.end();) {
    // Zero coefficients must go, because constante() only asks whether the map is empty: x - x has
    // to count as the constant 0.
    if (it->second == 0) it = a.t.erase(it); else ++it;
  }
  // The sign is kept in the numerator. lineaire drops den, and that keeps the direction of an
  // inequality only when den is positive.
  if (a.den < 0) {
    a.den = -a.den;
    a.cte = -a.cte;
    for (auto& [id, c] : a.t) c = -c;
  }
  // Starting the gcd from den makes zero come out as 0/1. Example: (4x + 6) / -2 becomes (-4x - 6)
  // / 2 above, the gcd is 2, and the result is (-2x - 3) / 1.
  mpz_class g = a.den;
  mpz_gcd(g.get_mpz_t(), g.get_mpz_t(), a.cte.get_mpz_t());
  for (auto& [id, c] : a.t) mpz_gcd(g.get_mpz_t(), g.get_mpz_t(), c.get_mpz_t());
  if (g > 1) {
    a.den /= g;
    a.cte /= g;
    for (auto& [id, c] : a.t) c /= g;
  }
}

// Gives a + signe * b over the product of the two denominators, with signe being 1 or -1. For x/2
// - x/2 the coefficient is 2 - 2 = 0 over 4, and reduire turns it into the plain constant 0.
Lin combiner(const Lin& a, const Lin& b, int signe) {
  Lin r;
  r.den = a.den * b.den;
  r.cte = a.cte * b.den + signe * b.cte * a.den;
  for (auto& [id, c] : a.t) r.t[id] += c * b.den;
  for (auto& [id, c] : b.t) r.t[id] += signe * c * a.den;
  reduire(r);
  return r;
}

// Multiplies by num/den. den may be negative, since reduire moves the sign, but must not be 0;
// callers refuse a zero divisor first.
Lin echelle(Lin a, const mpz_class& num, const mpz_class& den) {
  a.cte *= num;
  for (auto& [id, c] : a.t) c *= num;
  a.den *= den;
  reduire(a);
  return a;
}

Lin constante(const mpz_class& num, const mpz_class& den = 1) {
  Lin r;
  r.cte = num;
  r.den = den;
  reduire(r);
  return r;
}

Lin variable_lin(int64_t id) {
  Lin r;
  r.t[id] = 1;
  return r;
}

enum genre_elt { E_NUM, E_VAR, E_ATOME };

// g tells which field counts: lin for E_NUM, id for the other two. A variable standing alone stays
// E_VAR instead of becoming a one-term Lin, because only the other side of the relation can show
// whether it is a number, a list or an atom.
struct Elt {
  genre_elt g = E_NUM;
  Lin lin;
  int64_t id = 0;  // variable, or atom number
};

// On entry to a rule tok is the first token of its construct, and on return it is the first token
// after it. The scanner's texte and valeur describe the current token, so they are read before
// suivant(). aux owns the auxiliary constraints until lire links them behind the main one or frees
// them.
struct Lecteur {
  int tok = 0;
  bool aux_permis = true;
  std::vector<contrainte*> aux;

  void suivant() { tok = solverq_scan::token_suivant(); }
  void attendre(int t) {
    if (tok != t) throw erreur_syntaxe{};
    suivant();
  }

  ident_terme* info(const std::string& name) { return solverq_ident(dico_local, name.c_str()); }

  // Records that an id is a list. Anonymous variables have no dictionary entry to hold a type, so
  // genre_nom looks here for them. Growing to 2 * id + 1 entries guarantees that index id exists,
  // even for id 0, and keeps resizes rare.
  void marquer_liste(int64_t id) {
    auto& v = dico_local->listes;
    if (v.size() <= static_cast<size_t>(id)) v.resize(static_cast<size_t>(id) * 2 + 1, 0);
    v[static_cast<size_t>(id)] = 1;
  }

  int64_t anonyme() { return nouvel_id(); }

  // A name inside an arithmetic expression.
  int64_t var_numerique(const std::string& name) {
    if (name == "_") return anonyme();
    if (ident_terme* it = info(name)) {
      // Type 1 is a list, 2 a number and 3 undecided. A known list cannot be used in arithmetic,
      // while an undecided name becomes numeric from here on.
      if (it->type == 1) throw erreur_syntaxe{};
      it->type = 2;
      return it->id;
    }
    return solverq_entrer(dico_local, name.c_str(), 2);
  }
  // Mirror of var_numerique: a name known as a number is refused, an undecided one becomes a list,
  // and "_" gives an anonymous variable marked in the listes table.
  int64_t var_liste(const std::string& name) {
    if (name == "_") {
      int64_t id = anonyme();
      marquer_liste(id);
      return id;
    }
    if (ident_terme* it = info(name)) {
      if (it->type == 2) throw erreur_syntaxe{};
      it->type = 1;
      return it->id;
    }
    return solverq_entrer(dico_local, name.c_str(), 1);
  }
  // Used for a name with no operator after it. A known name keeps its type and a new one is
  // entered as undecided, to be settled by a later use.
  int64_t var_indecise(const std::string& name) {
    if (name == "_") return anonyme();
    if (ident_terme* it = info(name)) return it->id;
    return solverq_entrer(dico_local, name.c_str(), 3);
  }
  // Gives the dictionary type for a named variable. An anonymous one is either a marked list (1)
  // or undecided (3); it is never reported as numeric.
  int genre_nom(int64_t id) {
    std::string n;
    if (dict_getname(id, dico_local, n)) return static_cast<int>(info(n)->type);
    auto& v = dico_local->listes;
    return static_cast<size_t>(id) < v.size() && v[static_cast<size_t>(id)] ? 1 : 3;
  }

  // Builds "id - value = 0", which ties an anonymous variable to the operand it stands for.
  contrainte* equation_aux(int64_t id, const Lin& value) {
    Lin l = combiner(variable_lin(id), value, -1);
    return lineaire(l, EGAL, TERME);
  }

  // Builds "l pred 0" from the numerator alone, which is valid because den is positive. Terms are
  // pushed on the front, so their order here is reversed; trier_termes settles it before the
  // pattern is computed.
  static contrainte* lineaire(const Lin& l, int pred, X_TYPE_ELEM kind) {
    contrainte* c = allouer_contrainte(kind);
    c->predicat = pred;
    c->cte = l.cte;
    linear_term* head = nullptr;
    for (auto& [id, coeff] : l.t) {
      linear_term* t = allouer_var_lineaire(id);
      t->coeff = coeff;
      t->next = head;
      head = t;
    }
    c->corps.contr.termes = head;
    // An inequality becomes an equation with a slack variable: + for "less", - for "greater". So x
    // <= 3 is stored as x - 3 + s = 0 with s >= 0, and x > 3 as x - 3 - s = 0 with s strictly
    // positive.
    if (pred != EGAL && pred != DIF) {
      linear_term* s = allouer_var_lineaire(nouvel_id());
      s->type = S_VAR;
      s->coeff = (pred == INF || pred == INF_STRICT) ? 1 : -1;
      s->strict = (pred == INF_STRICT || pred == SUP_STRICT) ? TRUE : FALSE;
      s->next = c->corps.contr.termes;
      c->corps.contr.termes = s;
      c->predicat = EGAL;
    }
    trier_termes(c, false);
    real_pgcd_contrainte(c);
    mettre_a_jour_pattern(c);
    return c;
  }

  // An atom keeps its dictionary number in cte. A numeric element keeps its denominator in
  // den_commun, unlike lineaire, since here the value itself matters and not its comparison with
  // 0.
  static elem* en_elem(const Elt& e) {
    elem* x = allouer_elem();
    if (e.g == E_VAR) {
      x->t = VAR;
      x->en_tete = e.id;
    } else if (e.g == E_ATOME) {
      x->t = CHAINE;
      x->cte = e.id;
    } else {
      x->t = TERME;
      x->cte = e.lin.cte;
      x->den_commun = e.lin.den;
      linear_term* head = nullptr;
      for (auto& [id, coeff] : e.lin.t) {
        linear_term* t = allouer_var_lineaire(id);
        t->coeff = coeff;
        t->next = head;
        head = t;
      }
      x->element = head;
    }
    return x;
  }

  // The non-linear record is made first, then its operands' equations, so
  // that, most recent first, the chain lists the equations before it.
  Lin non_lineaire(int op, const Lin& a, const Lin& b) {
    // With aux_permis off, a construct that needs an extra constraint is a syntax error; this is
    // how rec_contr_inter accepts linear text only.
    if (!aux_permis) throw erreur_syntaxe{};
    int64_t ia = anonyme();
    int64_t ib = anonyme();
    int64_t r = anonyme();
    contrainte* c = allouer_contrainte(NL);
    Elt ea, eb;
    ea.g = eb.g = E_VAR;
    if (op == '/') {
      // a / b = r is read as a = r * b with b # 0.
      contrainte* d = allouer_contrainte(TERME);
      d->predicat = DIF;
      d->corps.contr.termes = allouer_var_lineaire(ib);
      mettre_a_jour_pattern(d);
      aux.push_back(d);
      // The product record reads "id = first element * second element", so a / b = r is stored
      // with id = ia and the elements r and ib. The caller still gets r as the value.
      c->predicat = '*';
      c->corps.liste.id = ia;
      ea.id = r;
      eb.id = ib;
    } else {
      c->predicat = op;
      c->corps.liste.id = r;
      ea.id = ia;
      eb.id = ib;
    }
    c->corps.liste.corps = en_elem(ea);
    c->corps.liste.corps->next = en_elem(eb);
    aux.push_back(c);
    aux.push_back(equation_aux(ia, a));
    aux.push_back(equation_aux(ib, b));
    return variable_lin(r);
  }

  // Reads an optional sign, a number and a variable, where at least one of the last two must be
  // present. "-2.5X" gives -25/10, reduced to -5/2, and then -5X/2.
  Lin monome() {
    int signe = 1;
    if (tok == '+' || tok == '-') {
      signe = tok == '-' ? -1 : 1;
      suivant();
    }
    bool vu = false;
    // Starting from 1 or -1 lets a variable without a number take its sign through echelle below.
    Lin r = constante(signe);
    if (tok == NOMBRE) {
      vu = true;
      mpz_class n = solverq_scan::valeur;
      suivant();
      mpz_class den = 1;
      if (tok == '.') {
        suivant();
        if (tok != NOMBRE) throw erreur_syntaxe{};
        // The number of digits after the point, not their value, sets the power of ten: 1.05 gives
        // 1 * 100 + 5 = 105 over 100, reduced to 21/20.
        mpz_ui_pow_ui(den.get_mpz_t(), 10, solverq_scan::texte.size());
        n = n * den + solverq_scan::valeur;
        suivant();
      }
      r = constante(signe * n, den);
    }
    if (tok == VARIABLE) {
      vu = true;
      int64_t id = var_numerique(solverq_scan::texte);
      suivant();
      Lin v = variable_lin(id);
      r = echelle(v, r.cte, r.den);
    }
    if (!vu) throw erreur_syntaxe{};
    return r;
  }

  // pre is the id of a variable whose name element() had to consume before it could see the
  // operator after it. It is handed down to the leftmost operand only; right-hand operands are
  // called with nullptr and read their own tokens.
  Lin unaire(const int64_t* pre) {
    if (pre) return variable_lin(*pre);
    int signe = 1;
    if (tok == '+' || tok == '-') {
      signe = tok == '-' ? -1 : 1;
      suivant();
    }
    Lin r;
    if (tok == '(') {
      suivant();
      r = expression(nullptr);
      attendre(')');
    } else {
      r = monome();
    }
    return signe < 0 ? echelle(r, -1, 1) : r;
  }

  // The exponent is read by the same rule, so 2^3^2 is 2^9 = 512. The sign belongs to unaire below
  // this level, so -2^2 is (-2)^2 = 4.
  Lin puissance(const int64_t* pre) {
    Lin u = unaire(pre);
    if (tok != '^') return u;
    suivant();
    Lin e = puissance(nullptr);
    if (!u.constante() || !e.constante()) return non_lineaire('^', u, e);
    // Between constants only an integer exponent is accepted, as the result must stay rational.
    if (e.den != 1) throw erreur_syntaxe{};
    mpz_class n = u.cte, d = u.den, k = e.cte;
    if (k < 0) {
      if (n == 0) throw erreur_syntaxe{};
      // A negative exponent inverts the base: 2^-3 becomes (1/2)^3 = 1/8. A zero base was refused
      // just above, since it would become a denominator. A sign that lands in d is moved back by
      // constante.
      std::swap(n, d);
      k = -k;
    }
    if (!k.fits_ulong_p()) throw erreur_syntaxe{};
    // A power whose value would not fit in memory (or in GMP's sizes, which
    // abort the process) is refused like any text that does not parse.
    constexpr unsigned long max_power_bits = 1ul << 20;
    // A base of b bits is at least 2^(b-1), so k * (b-1) bounds the size of the power from below.
    // Base 10 has 4 bits and allows k up to 1048576 / 3 = 349525. Bases 0, 1 and -1 never grow and
    // are skipped, which also keeps the divisor above 0.
    for (const mpz_class* b : {&n, &d})
      if (abs(*b) > 1 && k.get_ui() > max_power_bits / (mpz_sizeinbase(b->get_mpz_t(), 2) - 1))
        throw erreur_syntaxe{};
    mpz_class rn, rd;
    mpz_pow_ui(rn.get_mpz_t(), n.get_mpz_t(), k.get_ui());
    mpz_pow_ui(rd.get_mpz_t(), d.get_mpz_t(), k.get_ui());
    return constante(rn, rd);
  }

  Lin facteur(const int64_t* pre) {
    Lin p = puissance(pre);
    if (tok != DIV && tok != '%') return p;
    int op = tok;
    suivant();
    Lin r = facteur(nullptr);
    // Both operands must be constants to be computed here; otherwise the work is left to a
    // non-linear record, where '|' stands for DIV.
    if (!p.constante() || !r.constante()) return non_lineaire(op == DIV ? '|' : '%', p, r);
    if (r.cte == 0) throw erreur_syntaxe{};
    // a = p.cte/p.den, b = r.cte/r.den
    mpz_class num = p.cte * r.den, den = p.den * r.cte;
    if (den < 0) {
      num = -num;
      den = -den;
    }
    mpz_class q;
    // Rounds towards minus infinity, so -7 DIV 2 is -4, not -3.
    mpz_fdiv_q(q.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
    if (op == DIV) return constante(q);
    // Non-negative remainder: a - |b| * floor(a / |b|).
    mpz_class bn = abs(r.cte), bd = r.den;
    // q cannot be reused because it depends on the sign of b. For 7 % -2, q is -4, but the
    // remainder needs floor(7 / 2) = 3 and gives 7 - 2 * 3 = 1. Likewise -7 % 2 is -7 + 8 = 1.
    mpz_class qa;
    mpz_class n2 = p.cte * bd, d2 = p.den * bn;
    mpz_fdiv_q(qa.get_mpz_t(), n2.get_mpz_t(), d2.get_mpz_t());
    Lin bq = constante(bn * qa, bd);
    return combiner(p, bq, -1);
  }

  // A product or quotient stays linear when one side is a constant; dividing by a variable
  // expression, or multiplying two of them, goes to non_lineaire. The right operand is the whole
  // rest of the term, so grouping runs to the right.
  Lin terme_(const int64_t* pre) {
    Lin f = facteur(pre);
    if (tok != '*' && tok != '/') return f;
    int op = tok;
    suivant();
    Lin r = terme_(nullptr);
    if (op == '*') {
      if (f.constante()) return echelle(r, f.cte, f.den);
      if (r.constante()) return echelle(f, r.cte, r.den);
      return non_lineaire('*', f, r);
    }
    if (!r.constante()) return non_lineaire('/', f, r);
    if (r.cte == 0) throw erreur_syntaxe{};
    return echelle(f, r.den, r.cte);
  }

  // Sums are folded from left to right, so 7 - 2 - 1 is 5 - 1 = 4. Only the first term can receive
  // pre.
  Lin expression(const int64_t* pre) {
    Lin t = terme_(pre);
    while (tok == '+' || tok == '-') {
      int signe = tok == '-' ? -1 : 1;
      suivant();
      t = combiner(t, terme_(nullptr), signe);
    }
    return t;
  }

  // Tells element() that the name just read starts an arithmetic expression. '.' is absent because
  // after a name it means concatenation.
  bool op_arith(int t) { return t == '%' || t == '*' || t == '+' || t == '-' || t == '/' || t == '^' || t == DIV; }

  // Entered with tok on '.', a being the list on its left. element() takes further dots itself, so
  // A.B.C first makes r1 = B.C and then r2 = A.r1.
  Elt concat(int64_t a) {
    suivant();
    Elt b = element();
    if (b.g != E_VAR) throw erreur_syntaxe{};
    int64_t r = anonyme();
    marquer_liste(r);
    if (!aux_permis) throw erreur_syntaxe{};
    contrainte* c = allouer_contrainte(CONC);
    c->predicat = EGAL;
    c->corps.liste.id = r;
    c->corps.liste.id2 = a;
    // In a CONC record card holds the id of the right-hand list, not a length.
    c->corps.liste.card = b.id;
    aux.push_back(c);
    Elt e;
    e.g = E_VAR;
    e.id = r;
    return e;
  }

  // Makes the constraint "l = list or tree of these elements" and returns l. For a tree the name
  // is the first element, so f(X) has a cardinality of 2; an empty list has 0.
  Elt liste_var(std::vector<Elt>& elems, EXPR_TYPE kind) {
    if (!aux_permis) throw erreur_syntaxe{};
    int64_t l = anonyme();
    marquer_liste(l);
    contrainte* c = allouer_contrainte(LISTE);
    c->predicat = EGAL;
    c->corps.liste.id = l;
    c->corps.liste.card = static_cast<int64_t>(elems.size());
    c->corps.liste.liste = kind;
    // Appending through a pointer to the last link keeps the elements in the order of the text,
    // which a list needs and a sum of terms does not.
    elem** tail = &c->corps.liste.corps;
    for (const Elt& e : elems) {
      *tail = en_elem(e);
      tail = &(*tail)->next;
    }
    aux.push_back(c);
    Elt e;
    e.g = E_VAR;
    e.id = l;
    return e;
  }

  Elt element() {
    Elt e;
    switch (tok) {
      // '<' at the start of a value opens a list; the same token between two values is read by
      // relation() as "less than".
      case '<': {
        suivant();
        std::vector<Elt> elems;
        if (tok != '>') {
          for (;;) {
            elems.push_back(element());
            if (tok != ',') break;
            suivant();
          }
        }
        attendre('>');
        e = liste_var(elems, LIST);
        if (tok == '.') return concat(e.id);
        return e;
      }
      case '|': {
        suivant();
        Elt l = element();
        if (l.g != E_VAR) throw erreur_syntaxe{};
        attendre('|');
        if (!aux_permis) throw erreur_syntaxe{};
        int64_t n = anonyme();
        contrainte* c = allouer_contrainte(CARD);
        c->predicat = EGAL;
        c->corps.liste.id = n;
        c->corps.liste.id2 = l.id;
        aux.push_back(c);
        e.g = E_VAR;
        e.id = n;
        return e;
      }
      case IDENT: {
        // Atoms go to dico_ident, which lire keeps from one call to the next, apart from the
        // caller's variable names. The text is taken before suivant() replaces it.
        int64_t atome = solverq_entrer(dico_ident, solverq_scan::texte.c_str(), 0);
        suivant();
        if (tok != '(') {
          e.g = E_ATOME;
          e.id = atome;
          return e;
        }
        suivant();
        std::vector<Elt> elems;
        Elt head;
        head.g = E_ATOME;
        head.id = atome;
        elems.push_back(head);
        if (tok != ')') {
          for (;;) {
            elems.push_back(element());
            if (tok != ',') break;
            suivant();
          }
        }
        attendre(')');
        return liste_var(elems, TREE);
      }
      case VARIABLE: {
        std::string name = solverq_scan::texte;
        suivant();
        // The token after the name decides its role: an operator makes it a number, '.' a list,
        // and anything else leaves it undecided.
        if (op_arith(tok)) {
          int64_t id = var_numerique(name);
          e.lin = expression(&id);
          e.g = E_NUM;
          return e;
        }
        if (tok == '.') return concat(var_liste(name));
        e.g = E_VAR;
        e.id = var_indecise(name);
        return e;
      }
      case '(': case '+': case '-': case NOMBRE:
        e.lin = expression(nullptr);
        e.g = E_NUM;
        return e;
      default:
        throw erreur_syntaxe{};
    }
  }

  int relation() {
    int p;
    switch (tok) {
      case '#': p = DIF; break;
      case '<': p = INF_STRICT; break;
      case '=': p = EGAL; break;
      case '>': p = SUP_STRICT; break;
      case INF_EGAL: p = INF; break;
      case SUP_EGAL: p = SUP; break;
      default: throw erreur_syntaxe{};
    }
    suivant();
    return p;
  }

  // Picks the constraint kind from what the two sides are. Names are already in the dictionary, so
  // a variable's type reflects all uses in both sides.
  contrainte* fabriquer(Elt a, int p, Elt b) {
    bool egal_dif = p == EGAL || p == DIF;
    auto liste = [&](const Elt& e) { return e.g == E_VAR && genre_nom(e.id) == 1; };
    // Sides of different kinds: false for "=", true for "#".
    auto sans_termes = [&]() {
      if (!egal_dif) throw erreur_syntaxe{};
      contrainte* c = allouer_contrainte(TERME);
      c->predicat = p;
      // With no terms left the constraint compares the constant 1 with 0.
      c->cte = 1;
      mettre_a_jour_pattern(c);
      return c;
    };
    if (a.g == E_NUM && b.g == E_VAR) std::swap(a, b);
    if (a.g == E_VAR && b.g == E_NUM) {
      if (liste(a)) return sans_termes();
      // A relation with a numeric expression settles the variable as a number; an anonymous one
      // has no entry to update.
      if (ident_terme* it = nom_info(a.id)) it->type = 2;
      return lineaire(combiner(variable_lin(a.id), b.lin, -1), p, TERME);
    }
    if (a.g == E_NUM && b.g == E_NUM) return lineaire(combiner(a.lin, b.lin, -1), p, TERME);
    if (a.g == E_VAR && b.g == E_VAR) {
      // "X = Y" may hold between two lists as well as two numbers, so it keeps the neutral kind
      // VAR. An ordering only makes sense for numbers and gives TERME.
      return lineaire(combiner(variable_lin(a.id), variable_lin(b.id), -1), p, egal_dif ? VAR : TERME);
    }
    // The order of the sides can be changed here because only "=" and "#" are accepted below.
    if (a.g == E_ATOME && b.g == E_VAR) std::swap(a, b);
    if (a.g == E_VAR && b.g == E_ATOME) {
      if (!egal_dif) throw erreur_syntaxe{};
      if (liste(a)) return sans_termes();
      return lineaire(combiner(variable_lin(a.id), constante(b.id), -1), p, CHAINE);
    }
    if (a.g == E_ATOME && b.g == E_ATOME) {
      if (!egal_dif) throw erreur_syntaxe{};
      // Atoms are compared by number: the same atom on both sides gives 0 = 0, different ones a
      // non-zero constant.
      return lineaire(constante(a.id - b.id), p, CHAINE);
    }
    return sans_termes();
  }

  ident_terme* nom_info(int64_t id) {
    std::string n;
    if (!dict_getname(id, dico_local, n)) return nullptr;
    return info(n);
  }
};

// Parses one relation. The returned head is the constraint of the relation itself, and the caller
// owns the whole chain; nullptr means a syntax error. dico_local still points to dico afterwards.
contrainte* lire(const char* text, DESC_DICO* dico, bool aux_permis) {
  dico_local = dico;
  if (!dico_ident) dico_ident = nouveau_dico(24);
  solverq_scan::commencer(text ? text : "");
  Lecteur l;
  l.aux_permis = aux_permis;
  try {
    l.suivant();
    Elt a = l.element();
    int p = l.relation();
    Elt b = l.element();
    if (l.tok == ';') l.suivant();
    // Anything left after the optional ';' makes the whole text invalid.
    if (l.tok != SQ_FIN) throw erreur_syntaxe{};
    contrainte* c = l.fabriquer(a, p, b);
    // The auxiliary constraints follow, the most recent first.
    contrainte** tail = &c->next;
    for (auto it = l.aux.rbegin(); it != l.aux.rend(); ++it) {
      *tail = *it;
      tail = &(*it)->next;
    }
    return c;
  } catch (const erreur_syntaxe&) {
    // The main constraint is not in this list and needs no care: fabriquer is the last step that
    // can throw, so it does not exist yet when control comes here.
    for (contrainte* x : l.aux) liberer_contrainte(x);
    return nullptr;
  }
}

}  // namespace

contrainte* constraint_init(const char* text, DESC_DICO* dico) { return lire(text, dico, true); }

// A linear constraint only: a non-linear operation is a syntax error.
contrainte* rec_contr_inter(const char* text, DESC_DICO* dico) { return lire(text, dico, false); }
