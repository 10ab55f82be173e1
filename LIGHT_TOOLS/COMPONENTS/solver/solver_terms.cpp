// Linear constraints: term order, normal form, class, gcd and substitution.
#include "LIGHT_TOOLS/COMPONENTS/solver/solver_internal.hpp"

#include <algorithm>
#include <unordered_map>

// Rewrites linear constraints in place, each read as a sum of terms plus cte compared with zero.
// Substitution drives most of the helpers: dereference_terme scales the target, adds the
// definition, reorders the terms, divides out the gcd, then recomputes the cached counts and
// class. est_ligne_s and the next substitution read those cached values, so mettre_a_jour_pattern
// has to follow a change of terms or predicat. The vectors only borrow the term nodes while they
// are reordered.
bool est_lineaire(const contrainte* c) {
  return c->ctype == TERME || c->ctype == VAR || c->ctype == CHAINE;
}

// The linearity test comes first because predicat holds an operator character in a non-linear
// constraint.
bool est_inequation(const contrainte* c) {
  return est_lineaire(c) && c->predicat != EGAL && c->predicat != DIF;
}

// A slack row: an equation whose terms are all slack variables.
bool est_ligne_s(const contrainte* c) {
  return est_lineaire(c) && c->predicat == EGAL && c->corps.contr.termes &&
         c->corps.contr.no_x_var == 0;
}

bool a_termes(const contrainte* c) { return c->corps.contr.termes != nullptr; }

int mirror_predicat(int p) {
  switch (p) {
    case INF: return SUP;
    case SUP: return INF;
    case INF_STRICT: return SUP_STRICT;
    case SUP_STRICT: return INF_STRICT;
    case EGAL: case DIF: return p;
    default: solverq_fatal("Probleme de predicat", 1);
  }
}

// Rank: slack variables below strict ordinary ones, below ordinary ones,
// then the variable number.
static bool rang_superieur(const linear_term* a, const linear_term* b) {
  // Descending order puts x7, x3, strict x9, then slack s2.
  auto cat = [](const linear_term* t) { return t->type == S_VAR ? 0 : (t->strict ? 1 : 2); };
  if (cat(a) != cat(b)) return cat(a) > cat(b);
  return a->id > b->id;
}

void termes_vers_vecteur(contrainte* c, std::vector<linear_term*>& v) {
  v.clear();
  for (linear_term* t = c->corps.contr.termes; t; t = t->next) v.push_back(t);
}

// Relinks exactly the terms in v; a term left out is not freed here, so the caller deletes it.
void vecteur_vers_termes(contrainte* c, const std::vector<linear_term*>& v) {
  linear_term* head = nullptr;
  for (auto it = v.rbegin(); it != v.rend(); ++it) {
    (*it)->next = head;
    head = *it;
  }
  c->corps.contr.termes = head;
}

void trier_termes(contrainte* c, bool garder_premier) {
  std::vector<linear_term*> v;
  termes_vers_vecteur(c, v);
  auto from = v.begin();
  if (garder_premier && !v.empty()) ++from;
  std::stable_sort(from, v.end(), rang_superieur);
  vecteur_vers_termes(c, v);
}

void mettre_a_jour_pattern(contrainte* c) {
  if (!est_lineaire(c)) return;
  int nx = 0, ns = 0;
  for (linear_term* t = c->corps.contr.termes; t; t = t->next) {
    if (t->type == S_VAR) ++ns; else ++nx;
  }
  c->corps.contr.no_x_var = nx;
  c->corps.contr.no_s_var = ns;
  if (c->predicat != EGAL && c->predicat != DIF) {
    // Zero is also the value of E0, so classe means something only together with predicat.
    c->corps.contr.classe = 0;
    return;
  }
  // Rows count slack terms (0, 1, 2 or more), columns ordinary ones (0 to 3 or more): an equation
  // with one ordinary and two slack terms gets eq[2][1], E4.
  static const int eq[3][4] = {{15, E0, E1, E2}, {S, E3, E2, E2}, {S, E4, E2, E2}};
  static const int dif[3][4] = {{15, D1, D2, D2}, {D3, D2, D2, D2}, {D4, D2, D2, D2}};
  int si = std::min(ns, 2), xi = std::min(nx, 3);
  c->corps.contr.classe = c->predicat == EGAL ? eq[si][xi] : dif[si][xi];
}

void real_pgcd_contrainte(contrainte* c) {
  mpz_class g = c->cte;
  for (linear_term* t = c->corps.contr.termes; t; t = t->next) {
    mpz_gcd(g.get_mpz_t(), g.get_mpz_t(), t->coeff.get_mpz_t());
  }
  // Without terms g is still the raw constant, perhaps negative; a positive divisor keeps the
  // direction of an inequation.
  g = abs(g);
  if (g <= 1) return;
  mpz_divexact(c->cte.get_mpz_t(), c->cte.get_mpz_t(), g.get_mpz_t());
  for (linear_term* t = c->corps.contr.termes; t; t = t->next) {
    mpz_divexact(t->coeff.get_mpz_t(), t->coeff.get_mpz_t(), g.get_mpz_t());
  }
}

linear_term* chercher_terme(const contrainte* c, int64_t id) {
  for (linear_term* t = c->corps.contr.termes; t; t = t->next) {
    if (t->id == id) return t;
  }
  return nullptr;
}

void multiplier_contrainte(contrainte* c, const mpz_class& m) {
  c->cte *= m;
  for (linear_term* t = c->corps.contr.termes; t; t = t->next) t->coeff *= m;
  if (m < 0 && est_inequation(c)) c->predicat = mirror_predicat(c->predicat);
}

// Cancels the definition's first variable without fractions, as target * -d + definition * a. The
// definition must be an equation with at least one term. With 2x + y - 6 = 0, the target 3x + z -
// 5 <= 0 becomes 3y - 2z - 8 >= 0.
void dereference_terme(const contrainte* definition, contrainte* target) {
  const linear_term* v = definition->corps.contr.termes;
  linear_term* tv = chercher_terme(target, v->id);
  if (!tv) return;
  // Copied before the scaling below changes tv->coeff.
  mpz_class a = tv->coeff;
  mpz_class d = v->coeff;
  // A slack row keeps its leading term in front unless that is the variable being replaced.
  bool garder = target->corps.contr.classe == S && target->corps.contr.termes != tv;
  multiplier_contrainte(target, -d);
  target->cte += a * definition->cte;
  std::vector<linear_term*> terms;
  termes_vers_vecteur(target, terms);
  std::unordered_map<int64_t, size_t> index;
  for (size_t i = 0; i < terms.size(); ++i) index[terms[i]->id] = i;
  for (const linear_term* t = v; t; t = t->next) {
    auto it = index.find(t->id);
    if (it != index.end()) {
      terms[it->second]->coeff += a * t->coeff;
      if (t->strict) terms[it->second]->strict = TRUE;
    } else {
      linear_term* n = dupliquer_terme(t);
      n->coeff = a * t->coeff;
      index[n->id] = terms.size();
      terms.push_back(n);
    }
  }
  std::vector<linear_term*> kept;
  kept.reserve(terms.size());
  for (linear_term* t : terms) {
    // The replaced variable always goes here, since its coefficient is -d * a + a * d.
    if (t->coeff == 0) delete t; else kept.push_back(t);
  }
  // The old leading term may have cancelled too; then the whole row is sorted.
  if (garder && !kept.empty() && kept.front() != target->corps.contr.termes) garder = false;
  auto from = kept.begin();
  if (garder && !kept.empty()) ++from;
  std::stable_sort(from, kept.end(), rang_superieur);
  vecteur_vers_termes(target, kept);
  linear_term* lead = target->corps.contr.termes;
  // A leading coefficient of 1 or -1 already makes the gcd 1.
  if (lead && lead->coeff != 1 && lead->coeff != -1) real_pgcd_contrainte(target);
  if (!lead) real_pgcd_contrainte(target);
  if (target->ctype == VAR && definition->ctype != VAR) target->ctype = definition->ctype;
  mettre_a_jour_pattern(target);
}

// Gives -1 while terms remain, else 1 or 0 from the sign of cte alone.
int satisfait_trivial(const contrainte* c) {
  if (c->corps.contr.termes) return -1;
  int s = sgn(c->cte);
  switch (c->predicat) {
    case EGAL: return s == 0;
    case DIF: return s != 0;
    case INF: return s <= 0;
    case SUP: return s >= 0;
    case INF_STRICT: return s < 0;
    case SUP_STRICT: return s > 0;
    default: solverq_fatal("Probleme de predicat", 1);
  }
}

// Leaves the sign on the numerator: 6/-4 becomes -3/2.
void reduire_fraction(mpz_class& num, mpz_class& den) {
  if (den < 0) {
    num = -num;
    den = -den;
  }
  mpz_class g;
  mpz_gcd(g.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
  if (g > 1) {
    num /= g;
    den /= g;
  }
}
