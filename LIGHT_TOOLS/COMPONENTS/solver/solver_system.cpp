// The interface on systems: each operation loads its system first.
#include "LIGHT_TOOLS/COMPONENTS/solver/solver_internal.hpp"

#include <cstdio>
#include <new>

using namespace solverq_state;

// Selects the system on which the internal functions work, since they take it from the global sys
// and not from a parameter. An operation that reaches them must do this first.
void charger(SYSTEM s) { sys = s; }

SYSTEM system_new() {
  systeme* s = new (std::nothrow) systeme();
  if (!s) solverq_fatal("Can't allocate tab var", 1);
  try {
    s->tab_var.resize(static_cast<size_t>(s->nbr_var_max));
  } catch (const std::bad_alloc&) {
    solverq_fatal("Can't allocate tab var", 1);
  }
  try {
    s->pile_etape.resize(static_cast<size_t>(s->nbr_etape_max));
  } catch (const std::bad_alloc&) {
    solverq_fatal("Can't allocate Stack", 1);
  }
  return s;
}

// Copies the live constraints stage by stage, each keeping its stage number and position in the
// variable table.
SYSTEM system_copy(SYSTEM s) {
  SYSTEM n = system_new();
  n->tab_var.resize(s->tab_var.size());
  n->nbr_var_max = s->nbr_var_max;
  n->pile_etape.resize(s->pile_etape.size());
  n->nbr_etape_max = s->nbr_etape_max;
  n->top_etape = s->top_etape;
  n->top_var = s->top_var;
  // inserer_contrainte writes to the global system, so the copy is selected while filling it and
  // the previous one is put back at the end.
  systeme* old = sys;
  for (int k = 0; k <= s->top_etape; ++k) {
    std::vector<contrainte*> cs;
    for (contrainte* c = s->pile_etape[static_cast<size_t>(k)].contraintes; c; c = c->next) cs.push_back(c);
    sys = n;
    for (auto it = cs.rbegin(); it != cs.rend(); ++it) {
      contrainte* c = dupliquer_contrainte(*it);
      c->contexte = k;
      inserer_contrainte(c);
    }
  }
  sys = old;
  return n;
}

// Folds the current stage into the one below: its constraints move down;
// saved copies of constraints of that stage are no longer needed, those of
// older stages move down with them.
static void fondre_etape() {
  // Needs at least one stage above the bottom, as k - 1 is used as an index.
  int k = sys->top_etape;
  etape_pile& haut = sys->pile_etape[static_cast<size_t>(k)];
  etape_pile& bas = sys->pile_etape[static_cast<size_t>(k - 1)];
  // Splice the list in front of the lower stage's (registrations in the
  // variable table do not depend on the stage).
  contrainte* last = nullptr;
  for (contrainte* c = haut.contraintes; c; c = c->next) {
    c->contexte = k - 1;
    last = c;
  }
  if (last) {
    last->next = bas.contraintes;
    // The list is linked both ways; without this back link, removing the old first constraint
    // later would break the list.
    if (bas.contraintes) bas.contraintes->pred = last;
    bas.contraintes = haut.contraintes;
    haut.contraintes = nullptr;
  }
  for (contrainte* c : haut.contr_sauve) {
    // When stage 3 folds into 2, a saved copy tagged 2 is freed, because its change now belongs to
    // stage 2 itself. One tagged 0 is kept, so that leaving stage 2 can still bring back the old
    // form.
    if (c->contexte == k - 1) liberer_contrainte(c);
    else bas.contr_sauve.push_back(c);
  }
  haut.contr_sauve.clear();
  --sys->top_etape;
}

// The additions run in a stage of their own: a contradiction undoes them,
// so the system stays as it was before the call; a success folds the stage
// into the current one.
BOOL system_add(SYSTEM s, contrainte* chain) {
  charger(s);
  operation_guard guard;
  ouvrir_etape();
  BOOL ok = TRUE;
  while (chain) {
    contrainte* c = chain;
    // The rest of the chain is detached before the constraint is handed over. After a failure only
    // this rest is freed here, so the caller must not use the chain again in either case.
    chain = c->next;
    c->next = nullptr;
    if (!introduire_contr_gene(c)) {
      constraint_list_free(chain);
      ok = FALSE;
      break;
    }
  }
  if (ok) ok = epuiser_contraintes();
  if (!ok) {
    // The restore acts on the top stage, so top_etape is lowered only afterwards.
    restore_contraintes();
    --sys->top_etape;
    return FALSE;
  }
  fondre_etape();
  return TRUE;
}

// Works in the current stage without opening one, so the elimination lasts, unlike those made by
// system_get.
BOOL system_eliminate(SYSTEM s, int64_t id) {
  charger(s);
  operation_guard guard;
  return elimine(id, TRUE);
}

// Appends copies from the top stage down to stage 0. Only the copies are reduced by their gcd; the
// stored constraints stay as they are.
static void copier_tout(contrainte*& head) {
  contrainte** tail = &head;
  for (int k = sys->top_etape; k >= 0; --k) {
    for (contrainte* c = sys->pile_etape[static_cast<size_t>(k)].contraintes; c; c = c->next) {
      contrainte* n = dupliquer_contrainte(c);
      if (est_lineaire(n)) real_pgcd_contrainte(n);
      for (contrainte* m : n->corps.liste.membres) real_pgcd_contrainte(m);
      *tail = n;
      tail = &n->next;
    }
  }
}

// Returns the system as seen through the names of dico. Variables without a name are eliminated in
// a temporary stage, the result is copied, and the restore then brings the system back. The caller
// owns the returned chain.
contrainte* system_get(SYSTEM s, DESC_DICO* dico) {
  charger(s);
  operation_guard guard;
  dico_local = dico;
  ouvrir_etape();
  std::string name;
  for (int64_t id = sys->top_var; id >= 1; --id) {
    if (!dict_getname(id, dico, name)) elimine(id, TRUE);
  }
  contrainte* head = nullptr;
  copier_tout(head);
  restore_contraintes();
  --sys->top_etape;
  return head;
}

void system_out(SYSTEM s, DESC_DICO* dico) {
  contrainte* chain = system_get(s, dico);
  std::string text;
  for (contrainte* c = chain; c; c = c->next) {
    constraint_to_string(c, text, dico);
    std::printf("%s\n", text.c_str());
  }
  constraint_list_free(chain);
}

// Prints the stored constraints of the last loaded system, stage by stage from the top, with
// anonymous variables included; system_out shows the named view instead.
void affsys() {
  if (!sys) return;
  std::string text;
  for (int k = sys->top_etape; k >= 0; --k) {
    for (contrainte* c = sys->pile_etape[static_cast<size_t>(k)].contraintes; c; c = c->next) {
      text.clear();
      afficher_contrainte(text, c);
      std::printf("%s\n", text.c_str());
    }
    std::printf("-----------\n");
  }
}

// Tells whether a variable defines or occurs in some constraint. An id outside the table simply
// gives FALSE.
BOOL system_belong(SYSTEM s, int64_t id) {
  charger(s);
  if (id <= 0 || static_cast<size_t>(id) >= s->tab_var.size()) return FALSE;
  const variable& v = s->tab_var[static_cast<size_t>(id)];
  return v.contr || v.scontr || !v.var.empty() || !v.svar.empty() || v.liste > 0 || !v.figees.empty();
}

// Ids start at 1, so 0 means that no variable is in use.
int64_t system_higher_id(SYSTEM s) {
  for (int64_t id = s->top_var; id >= 1; --id) {
    if (system_belong(s, id)) return id;
  }
  return 0;
}

// Returns the constraint that fixes the variable: a list definition, or an equation with a single
// term such as 2x - 6 = 0. It still belongs to the system and must not be freed by the caller.
contrainte* system_isfixed(SYSTEM s, int64_t id) {
  charger(s);
  if (id <= 0 || static_cast<size_t>(id) >= s->tab_var.size()) return nullptr;
  contrainte* d = s->tab_var[static_cast<size_t>(id)].contr;
  if (!d) return nullptr;
  if (d->ctype == LISTE) return d;
  if (est_lineaire(d) && d->predicat == EGAL && d->corps.contr.termes && !d->corps.contr.termes->next) return d;
  return nullptr;
}

void system_next_stage(SYSTEM s) {
  charger(s);
  ouvrir_etape();
}

// Drops the current stage and brings back the constraints as they were before it. At stage 0
// nothing happens.
void system_previous_stage(SYSTEM s) {
  charger(s);
  operation_guard guard;
  if (s->top_etape <= 0) return;
  restore_contraintes();
  --s->top_etape;
}

void system_empty(SYSTEM s) {
  charger(s);
  operation_guard guard;
  vider_pile_etapes();
  s->top_var = 0;
}

void system_free(SYSTEM s) {
  if (!s) return;
  charger(s);
  vider_pile_etapes();
  etape_pile& e = s->pile_etape[0];
  for (contrainte* c : e.contr_sauve) liberer_contrainte(c);
  e.contr_sauve.clear();
  // Always takes the first constraint, so the loop ends because supprimer_contrainte unlinks it;
  // it must run before the memory is released.
  while (e.contraintes) {
    contrainte* c = e.contraintes;
    supprimer_contrainte(c);
    liberer_contrainte(c);
  }
  delete s;
  // affsys and get_numeric_value test this pointer, so they must not find the deleted system in
  // it.
  sys = nullptr;
}

// Keeps the order of the chain; a null chain gives null. The copy has to be released with
// constraint_list_free.
contrainte* constraint_list_copy(const contrainte* chain) {
  contrainte* head = nullptr;
  contrainte** tail = &head;
  for (; chain; chain = chain->next) {
    *tail = dupliquer_contrainte(chain);
    tail = &(*tail)->next;
  }
  return head;
}

void constraint_list_free(contrainte* chain) {
  while (chain) {
    // The link is read before the constraint that holds it is freed.
    contrainte* n = chain->next;
    liberer_contrainte(chain);
    chain = n;
  }
}

// Asks the last loaded system, as there is no system parameter. Only whole values count: a
// variable fixed to 7/2 gives FALSE, and value is then left untouched.
BOOL get_numeric_value(mpz_class& value, int64_t id) {
  mpz_class num, den;
  if (!sys || !est_fixee(id, num, den) || den != 1) return FALSE;
  value = num;
  return TRUE;
}
