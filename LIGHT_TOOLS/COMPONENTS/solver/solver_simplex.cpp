// Simplex on slack rows. Every registered slack row defines its leading
// slack variable (negative coefficient, constant >= 0, so the leader's
// value at the vertex is >= 0) in terms of the others. A new row is brought
// into that form by pivoting, with a lexicographic ratio test.
#include "LIGHT_TOOLS/COMPONENTS/solver/solver_internal.hpp"

#include <algorithm>
#include <map>

using namespace solverq_state;

// Makes t the leader of c. t must be a term of c, since the result of find is erased without a
// test.
static void mettre_en_tete(contrainte* c, linear_term* t) {
  std::vector<linear_term*> v;
  termes_vers_vecteur(c, v);
  v.erase(std::find(v.begin(), v.end(), t));
  v.insert(v.begin(), t);
  vecteur_vers_termes(c, v);
  trier_termes(c, true);
}

// For a row reduced to one term: a zero constant forces the slack to 0, which a strict slack
// cannot be. The row must have at least one term.
static bool fixe_faux(const contrainte* row) {
  const linear_term* t = row->corps.contr.termes;
  return t->strict && row->cte == 0;
}

// Substitutes a new slack definition into every other slack row that
// holds its variable.
static BOOL dereference_systeme_simplex(contrainte* def, int64_t id) {
  // The rows are copied out first, because removing and reinserting them below changes the svar
  // list being read.
  std::vector<contrainte*> rows;
  for (const occ& o : var_of(id).svar) {
    if (o.contr != def) rows.push_back(o.contr);
  }
  for (contrainte* r : rows) {
    if (!r->registered) continue;
    // The order matters: the old form is saved for the stage restore, the row is unregistered
    // while its terms still match the variable table, and only then is it rewritten and registered
    // again.
    sauver_contrainte(r);
    supprimer_contrainte(r);
    dereference_terme(def, r);
    inserer_contrainte(r);
    // One remaining term means the slack now has a fixed value; it is noted in tab_sfigees unless
    // that value contradicts a strict slack.
    const linear_term* t = r->corps.contr.termes;
    if (t && !t->next) {
      if (fixe_faux(r)) return FALSE;
      tab_sfigees.push_back(t->id);
    }
  }
  return TRUE;
}

// Makes id, which must occur in row, its leading variable and then removes id from the other slack
// rows. On FALSE some rows are already rewritten; undoing that is left to the restore of the
// stage.
BOOL pivot(contrainte* row, int64_t id) {
  sauver_contrainte(row);
  supprimer_contrainte(row);
  mettre_en_tete(row, chercher_terme(row, id));
  row->corps.contr.classe = S;
  inserer_contrainte(row);
  if (!dereference_systeme_simplex(row, id)) return FALSE;
  tab_place.push_back(id);
  return TRUE;
}

// Is row r1 (entering coefficient c1) lexicographically smaller than r2?
static bool plus_petit_vecteurs(const contrainte* r1, const mpz_class& c1,
                                const contrainte* r2, const mpz_class& c2, int64_t entering) {
  // Compares the ratios cte / |c| by cross-multiplication, without fractions. With 3 and -2
  // against 4 and -3 it compares 3 * 3 = 9 with 4 * 2 = 8, so the second row is the tighter one.
  mpz_class a = r1->cte * abs(c2), b = r2->cte * abs(c1);
  if (a != b) return a < b;
  // Equal ratios are separated by the other columns, taken in id order thanks to the map. This
  // fixed order is what keeps degenerate pivots from cycling.
  std::map<int64_t, std::pair<mpz_class, mpz_class>> coeffs;
  for (const linear_term* t = r1->corps.contr.termes; t; t = t->next) {
    if (t->id != entering) coeffs[t->id].first = t->coeff;
  }
  for (const linear_term* t = r2->corps.contr.termes; t; t = t->next) {
    if (t->id != entering) coeffs[t->id].second = t->coeff;
  }
  // k1/c1 < k2/c2 with c1, c2 < 0  <=>  k1*|c2| > k2*|c1|.
  for (auto& [id, p] : coeffs) {
    mpz_class x = p.first * abs(c2), y = p.second * abs(c1);
    if (x != y) return x > y;
  }
  return false;
}

// Unlinks and deletes one term, then recomputes the pattern, which depends on the terms. The
// caller must have unregistered the row first.
static void enlever_terme(contrainte* r, int64_t id) {
  std::vector<linear_term*> v;
  termes_vers_vecteur(r, v);
  for (auto it = v.begin(); it != v.end(); ++it) {
    if ((*it)->id == id) {
      delete *it;
      v.erase(it);
      break;
    }
  }
  vecteur_vers_termes(r, v);
  mettre_a_jour_pattern(r);
}

// Declared ahead because the two functions call each other: a variable set to 0 can force a whole
// row to 0, which sets further variables to 0.
static BOOL fixer_a_zero(int64_t id);

static BOOL fixer_row_nulle(contrainte* r) {
  // Ids and strict flags are copied before the row is given up, as the recursion changes slack
  // rows.
  std::vector<int64_t> ids;
  std::vector<BOOL> strict;
  for (const linear_term* t = r->corps.contr.termes; t; t = t->next) {
    ids.push_back(t->id);
    strict.push_back(t->strict);
  }
  sauver_contr_sans_dup(r);
  for (size_t i = 0; i < ids.size(); ++i) {
    if (strict[i]) return FALSE;
    if (!fixer_a_zero(ids[i])) return FALSE;
  }
  return TRUE;
}

// The variable is 0: its term leaves every slack row; then "v = 0" becomes
// its definition.
static BOOL fixer_a_zero(int64_t id) {
  variable& v0 = var_of(id);
  if (v0.scontr && !v0.scontr->corps.contr.termes->next) return TRUE;
  std::vector<contrainte*> rows;
  for (const occ& o : v0.svar) rows.push_back(o.contr);
  for (contrainte* r : rows) {
    if (!r->registered) continue;
    sauver_contrainte(r);
    supprimer_contrainte(r);
    enlever_terme(r, id);
    const linear_term* t = r->corps.contr.termes;
    if (!t) {
      liberer_contrainte(r);
      continue;
    }
    inserer_contrainte(r);
    if (!t->next) {
      if (fixe_faux(r)) return FALSE;
      tab_sfigees.push_back(t->id);
      continue;
    }
    // Slacks are never negative, so terms of one sign summing to 0 must all be 0. Removing s2 from
    // -s1 + 2 s2 - s3 = 0 leaves -s1 - s3 = 0, which fixes s1 and s3 as well.
    if (r->cte == 0) {
      bool same = true;
      for (const linear_term* u = t->next; u; u = u->next) same = same && sgn(u->coeff) == sgn(t->coeff);
      if (same && !fixer_row_nulle(r)) return FALSE;
    }
  }
  variable& v = var_of(id);
  // A nested call may already have reached this variable through another row and defined it.
  if (v.scontr) return TRUE;
  contrainte* z = allouer_contrainte(TERME);
  z->contexte = sys->top_etape;
  linear_term* t = allouer_var_lineaire(id);
  t->type = S_VAR;
  z->corps.contr.termes = t;
  z->corps.contr.classe = S;
  inserer_contrainte(z);
  tab_sfigees.push_back(id);
  return TRUE;
}

// Expects a zero constant and only positive coefficients: such a sum is 0 only if each slack is 0,
// which a strict one forbids. Consumes the row on both outcomes, hence the ids are copied first.
static BOOL traiter_tous_positifs(contrainte* row) {
  std::vector<int64_t> ids;
  for (const linear_term* t = row->corps.contr.termes; t; t = t->next) {
    if (t->strict) {
      liberer_contrainte(row);
      return FALSE;
    }
    ids.push_back(t->id);
  }
  liberer_contrainte(row);
  for (int64_t id : ids) {
    if (!fixer_a_zero(id)) return FALSE;
  }
  return TRUE;
}

// Takes over row: it is either registered or freed. Example: with -s1 - s2 + 2 = 0 registered, the
// new row s3 - s2 + 5 = 0 has s2 entering. The ratios are 2 and 5, so the registered row is
// pivoted to s2 = 2 - s1. The new row becomes s1 + s3 + 3 = 0, which has no negative coefficient
// and a positive constant, so the result is FALSE.
static BOOL boucle_simplex(contrainte* row) {
  for (;;) {
    linear_term* lead = row->corps.contr.termes;
    if (!lead) {
      BOOL ok = row->cte == 0;
      liberer_contrainte(row);
      return ok;
    }
    // Changing all signs keeps the equation and makes the constant non-negative, as the form of a
    // slack row requires. With a zero constant the sign of the leader decides instead.
    if (row->cte < 0 || (row->cte == 0 && lead->coeff < 0)) multiplier_contrainte(row, -1);
    linear_term* e = nullptr;
    for (linear_term* t = row->corps.contr.termes; t; t = t->next) {
      if (t->coeff < 0) {
        e = t;
        break;
      }
    }
    if (!e) {
      if (row->cte > 0) {
        liberer_contrainte(row);
        return FALSE;
      }
      return traiter_tous_positifs(row);
    }
    int64_t eid = e->id;
    contrainte* best = row;
    mpz_class cbest = e->coeff;
    // Only a negative coefficient limits how far the entering variable can grow. The new row
    // starts as the best, and an exact tie keeps it.
    for (const occ& o : var_of(eid).svar) {
      const mpz_class& c = o.terme->coeff;
      if (c < 0 && plus_petit_vecteurs(o.contr, c, best, cbest, eid)) {
        best = o.contr;
        cbest = c;
      }
    }
    if (best == row) {
      mettre_en_tete(row, e);
      row->corps.contr.classe = S;
      row->contexte = sys->top_etape;
      inserer_contrainte(row);
      if (!dereference_systeme_simplex(row, eid)) return FALSE;
      const linear_term* t = row->corps.contr.termes;
      if (!t->next) {
        if (fixe_faux(row)) return FALSE;
        tab_sfigees.push_back(eid);
      } else {
        tab_place.push_back(eid);
      }
      return TRUE;
    }
    // Here the new row is still unregistered, so no stage restore would reach it and it must be
    // freed by hand.
    if (!pivot(best, eid)) {
      liberer_contrainte(row);
      return FALSE;
    }
    dereference_terme(best, row);
  }
}

// Adds a slack equation and takes ownership of it. On return tab_place holds the variables that
// became leaders and tab_sfigees those found fixed; both lists cover this call only.
BOOL simplex(contrainte* row) {
  row->corps.contr.classe = S;
  tab_place.clear();
  tab_sfigees.clear();
  return boucle_simplex(row);
}

// Replaces variables defined by another slack row until none is left in c, and tells whether
// anything changed. The scan restarts after each substitution, because dereference_terme rewrites
// the term list that t points into.
bool s_dereferencer(contrainte* c) {
  bool replaced = false;
  for (bool changed = true; changed;) {
    changed = false;
    for (linear_term* t = c->corps.contr.termes; t; t = t->next) {
      contrainte* d = var_of(t->id).scontr;
      if (d && d != c) {
        dereference_terme(d, c);
        replaced = changed = true;
        break;
      }
    }
  }
  return replaced;
}
