// Adding constraints: solved form, propagation of new definitions, the
// postponed list and the constraints waiting for a variable's value.
#include "LIGHT_TOOLS/COMPONENTS/solver/solver_internal.hpp"

#include <algorithm>

using namespace solverq_state;

// Puts linear constraints and disjunctions into solved form and keeps the registered system
// consistent with each new definition. introduire_contr_gene sends a constraint to the routine for
// its kind. introduire_contrainte substitutes what is already known, then registers the rest,
// handing equations over slack variables alone to simplex. A new definition goes to
// propager_definition, which rewrites the constraints holding the variable and may call
// introduire_contrainte again, and verif_contr_figee retries the constraints waiting for a value.
// Constraints postponed along the way are run by epuiser_contraintes. FALSE means the system
// cannot hold.
static bool def_lineaire(const contrainte* d) {
  return d && est_lineaire(d) && d->predicat == EGAL;
}

// Kinds that cannot meet: numbers and atoms (undecided variables adopt).
static bool conflit(const contrainte* a, const contrainte* b) {
  return a->ctype != VAR && b->ctype != VAR && a->ctype != b->ctype;
}

// Replaces defined ordinary variables, then (when none was) defined slack
// variables. Answers 1 replaced, 0 nothing, -1 kind conflict (the
// constraint cannot hold as an equation, holds as a disequation), -2 a
// variable defined as a list met by an undecided constraint.
static int dereferencer(contrainte* c) {
  bool replaced = false;
  // The scan restarts from the head after each substitution, because dereference_terme changes the
  // list being walked and can bring in terms that are themselves defined.
  for (bool changed = true; changed;) {
    changed = false;
    for (linear_term* t = c->corps.contr.termes; t; t = t->next) {
      if (t->type == S_VAR) continue;
      contrainte* d = var_of(t->id).contr;
      if (!d) continue;
      // Only an undecided constraint can still become a list constraint (-2, taken up by
      // introduire_var); numbers and atoms never equal a list.
      if (d->ctype == LISTE) return c->ctype == VAR ? -2 : -1;
      if (!def_lineaire(d)) continue;
      if (conflit(c, d)) return -1;
      dereference_terme(d, c);
      replaced = changed = true;
      break;
    }
  }
  if (!replaced) {
    for (bool changed = true; changed;) {
      changed = false;
      for (linear_term* t = c->corps.contr.termes; t; t = t->next) {
        contrainte* d = var_of(t->id).scontr;
        // A row is not substituted into itself, which would cancel it to nothing.
        if (!d || d == c) continue;
        dereference_terme(d, c);
        replaced = changed = true;
        break;
      }
    }
  }
  return replaced ? 1 : 0;
}

static BOOL reponse_conflit(contrainte* c) {
  BOOL r = c->predicat == DIF ? TRUE : FALSE;
  liberer_contrainte(c);
  return r;
}

static BOOL propager_simplex() {
  // Works on copies, since propagation can come back through introduire_contrainte to simplex
  // while these loops run.
  std::vector<int64_t> fig = tab_sfigees, place = tab_place;
  for (const auto* list : {&fig, &place}) {
    for (int64_t id : *list) {
      contrainte* d = var_of(id).scontr;
      if (d && !propager_definition(d, id)) return FALSE;
    }
  }
  // A slack whose row has a single term has a fixed value. Once no other constraint mentions it,
  // its row is retired, with the saved list keeping it for undo.
  for (int64_t id : fig) {
    variable& v = var_of(id);
    contrainte* d = v.scontr;
    if (d && d->corps.contr.termes && !d->corps.contr.termes->next && v.var.empty() &&
        v.svar.empty() && v.figees.empty())
      sauver_contr_sans_dup(d);
  }
  return TRUE;
}

static BOOL introduire_disj(contrainte* c) {
  c->contexte = sys->top_etape;
  auto& ms = c->corps.liste.membres;
  for (size_t i = 0; i < ms.size();) {
    contrainte* m = ms[i];
    m->contexte = c->contexte;
    m->liste.liste_mere = c;
    mettre_a_jour_pattern(m);
    int r = dereferencer(m);
    // Members are disequations, so one whose two sides are of different kinds holds, and with it
    // the whole disjunction.
    int tv = r < 0 ? 1 : satisfait_trivial(m);
    if (tv == 1) {
      liberer_contrainte(c);
      return TRUE;
    }
    if (tv == 0) {
      liberer_contrainte(m);
      ms.erase(ms.begin() + static_cast<long>(i));
      continue;
    }
    ++i;
  }
  // Each member was false, so the disjunction is false too.
  if (ms.empty()) {
    liberer_contrainte(c);
    return FALSE;
  }
  inserer_contrainte(c);
  return TRUE;
}

// Takes over c. The trivial test runs again after substitution because that can cancel all terms:
// with X - 3 = 0 known, a second X - 3 = 0 becomes 0 = 0 and is freed with TRUE.
BOOL introduire_contrainte(contrainte* c) {
  c->contexte = sys->top_etape;
  c->next = c->pred = nullptr;
  if (c->ctype == DISJ) return introduire_disj(c);
  mettre_a_jour_pattern(c);
  int tv = satisfait_trivial(c);
  if (tv >= 0) {
    liberer_contrainte(c);
    return tv;
  }
  int r = dereferencer(c);
  if (r == -1) return reponse_conflit(c);
  if (r == -2) return introduire_var(c);
  tv = satisfait_trivial(c);
  if (tv >= 0) {
    liberer_contrainte(c);
    return tv;
  }
  if (c->predicat != EGAL) {
    inserer_contrainte(c);
    return TRUE;
  }
  // With no ordinary variable left the equation goes to the tableau, and the strict slacks are
  // tested only after the changed rows have been propagated.
  if (c->corps.contr.no_x_var == 0) {
    if (!simplex(c)) return FALSE;
    if (!propager_simplex()) return FALSE;
    return verif_strictes();
  }
  int64_t v = c->corps.contr.termes->id;
  inserer_contrainte(c);
  // List elements are counted apart from the ordinary occurrences, so propager_definition alone
  // would leave the variable in them.
  if (var_of(v).liste > 0) deref_retarde(c, v);
  if (!propager_definition(c, v)) return FALSE;
  // Waiting constraints are retried only when the variable got a value (one term) or another name
  // (VAR); a longer equation tells them nothing they can use.
  if ((!c->corps.contr.termes->next || c->ctype == VAR) && !verif_contr_figee(v)) return FALSE;
  return TRUE;
}

// Substitutes one member list of a disjunction; answers 1 when the whole
// disjunction holds, 0 when no member is left, -1 otherwise.
static int deref_disj(const contrainte* def, int64_t id, contrainte* c) {
  auto& ms = c->corps.liste.membres;
  for (size_t i = 0; i < ms.size();) {
    contrainte* m = ms[i];
    if (chercher_terme(m, id)) {
      if (conflit(m, def)) return 1;
      dereference_terme(def, m);
      int tv = satisfait_trivial(m);
      if (tv == 1) return 1;
      if (tv == 0) {
        liberer_contrainte(m);
        ms.erase(ms.begin() + static_cast<long>(i));
        continue;
      }
    }
    ++i;
  }
  return ms.empty() ? 0 : -1;
}

BOOL propager_definition(const contrainte* def, int64_t id) {
  // The occurrences are copied, each constraint once, because unregistering and registering below
  // change the list of the variable.
  std::vector<contrainte*> todo;
  for (const occ& o : var_of(id).var) {
    if (std::find(todo.begin(), todo.end(), o.contr) == todo.end()) todo.push_back(o.contr);
  }
  std::vector<contrainte*> equations;
  // Linear equations wait for the second pass; the first one handles disequations, inequations,
  // disjunctions and list constraints.
  for (int pass = 0; pass < 2; ++pass) {
    for (contrainte* c : todo) {
      bool eq = est_lineaire(c) && c->predicat == EGAL;
      if (eq != (pass == 1)) continue;
      // An earlier step of this loop may already have removed the constraint. Freed ones are kept
      // until the interface operation ends, so the flag can still be read.
      if (!c->registered) continue;
      if (c->ctype == DISJ) {
        // The order save, unregister, change, register matters: the saved copy must show the old
        // terms, and the occurrence lists must match the new ones.
        sauver_contrainte(c);
        supprimer_contrainte(c);
        int r = deref_disj(def, id, c);
        if (r == 1) {
          liberer_contrainte(c);
          continue;
        }
        if (r == 0) {
          liberer_contrainte(c);
          return FALSE;
        }
        inserer_contrainte(c);
        continue;
      }
      if (!est_lineaire(c)) {
        // A list constraint on a variable that got another definition.
        sauver_contrainte(c);
        supprimer_contrainte(c);
        // When the variable was only renamed, the constraint starts over under the new name.
        // Otherwise the variable is a number or an atom, so an equality with a list fails and
        // other predicates hold.
        if (def->ctype == VAR) {
          if (!introduire_contr_gene(c)) return FALSE;
          continue;
        }
        bool ok = c->predicat != EGAL;
        liberer_contrainte(c);
        if (!ok) return FALSE;
        continue;
      }
      if (conflit(c, def)) {
        if (c->predicat == DIF) {
          // Different kinds make the disequation hold for good, so it is retired whole and comes
          // back on undo.
          sauver_contr_sans_dup(c);
          continue;
        }
        return FALSE;
      }
      sauver_contrainte(c);
      supprimer_contrainte(c);
      dereference_terme(def, c);
      int tv = satisfait_trivial(c);
      if (tv >= 0) {
        liberer_contrainte(c);
        if (tv == 0) return FALSE;
        continue;
      }
      if (!eq) {
        inserer_contrainte(c);
        continue;
      }
      linear_term* lead = c->corps.contr.termes;
      variable& lv = var_of(lead->id);
      if (lead->type == S_VAR || (lv.contr && lv.contr != c) || lv.scontr) {
        // The leading variable changed (elimination): solve it again.
        if (!introduire_contrainte(c)) return FALSE;
        continue;
      }
      inserer_contrainte(c);
      // A single remaining term fixes the leading variable, so the constraints waiting for it are
      // retried.
      if (!lead->next && !verif_contr_figee(lead->id)) return FALSE;
    }
  }
  return TRUE;
}

// Gives the value only when the defining equation has the variable as its one term: 2*X - 6 = 0
// gives 6/2, reduced to 3/1. Numbers outside the variable table count as not fixed.
bool est_fixee(int64_t id, mpz_class& num, mpz_class& den) {
  if (id <= 0 || static_cast<size_t>(id) >= sys->tab_var.size()) return false;
  const contrainte* d = sys->tab_var[static_cast<size_t>(id)].contr;
  if (!d || d->ctype != TERME || d->predicat != EGAL) return false;
  const linear_term* t = d->corps.contr.termes;
  if (!t || t->next || t->id != id) return false;
  num = -d->cte;
  den = t->coeff;
  reduire_fraction(num, den);
  return true;
}

BOOL verif_contr_figee(int64_t id) {
  // Copied because removing and adding constraints changes the waiting list itself.
  std::vector<contrainte*> todo = var_of(id).figees;
  for (contrainte* c : todo) {
    if (!c->registered) continue;
    sauver_contrainte(c);
    supprimer_contrainte(c);
    if (!introduire_contr_gene(c)) return FALSE;
  }
  return TRUE;
}

BOOL introduire_contr_gene(contrainte* c) {
  switch (c->ctype) {
    case CARD: return introduire_contr_card(c);
    case LISTE: return introduire_contr_liste(c);
    case NL: return introduire_contr_nl(c);
    case CONC: return introduire_contr_conc(c);
    case TERME: case VAR: case CHAINE: case DISJ: return introduire_contrainte(c);
    default: solverq_fatal("Probleme avec le type de la contrainte", 1);
  }
}

BOOL epuiser_contraintes() {
  while (!differees.empty()) {
    contrainte* c = differees.front();
    // Taken off the queue before it is introduced, since introducing it can postpone further
    // constraints, which this loop then reaches as well.
    differees.erase(differees.begin());
    if (!introduire_contr_gene(c)) {
      liberer_differees();
      return FALSE;
    }
  }
  return TRUE;
}
