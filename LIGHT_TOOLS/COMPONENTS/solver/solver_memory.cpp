// Records, the variable table, registration of constraints and stages.
#include "LIGHT_TOOLS/COMPONENTS/solver/solver_internal.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace solverq_state {
systeme* sys = nullptr;
DESC_DICO* dico_local = nullptr;
DESC_DICO* dico_ident = nullptr;
std::vector<contrainte*> differees;
std::vector<int64_t> tab_place;
std::vector<int64_t> tab_sfigees;
long compteur_inequations = 0;
bool operation_en_cours = false;
std::vector<contrainte*> corbeille;
}  // namespace solverq_state

using namespace solverq_state;

namespace {
solverq_fatal_hook fatal_hook = nullptr;
}

void solverq_set_fatal_hook(solverq_fatal_hook hook) { fatal_hook = hook; }

void solverq_fatal(const char* message, int status) {
  std::fputs(message, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  if (fatal_hook) fatal_hook(status);
  std::exit(status);
}

template <class T>
static T* allouer(const char* message) {
  try {
    return new T();
  } catch (const std::bad_alloc&) {
    solverq_fatal(message, 1);
  }
}

contrainte* allouer_contrainte(X_TYPE_ELEM kind) {
  contrainte* c = allouer<contrainte>("Not enough memory for constraints");
  c->ctype = kind;
  return c;
}

linear_term* allouer_var_lineaire(int64_t id) {
  linear_term* t = allouer<linear_term>("Not enough memory for terms array");
  t->id = id;
  return t;
}

elem* allouer_elem() { return allouer<elem>("Not enough memory for elem array"); }

linear_term* dupliquer_terme(const linear_term* t) {
  linear_term* n = allouer_var_lineaire(t->id);
  n->type = t->type;
  n->strict = t->strict;
  n->coeff = t->coeff;
  return n;
}

linear_term* dupliquer_liste_termes(const linear_term* t) {
  linear_term* head = nullptr;
  linear_term** tail = &head;
  for (; t; t = t->next) {
    *tail = dupliquer_terme(t);
    tail = &(*tail)->next;
  }
  return head;
}

elem* dupliquer_elem(const elem* e) {
  elem* n = allouer_elem();
  n->t = e->t;
  n->en_tete = e->en_tete;
  n->element = dupliquer_liste_termes(e->element);
  n->den_commun = e->den_commun;
  n->cte = e->cte;
  return n;
}

elem* dupliquer_liste_elem(const elem* e) {
  elem* head = nullptr;
  elem** tail = &head;
  for (; e; e = e->next) {
    *tail = dupliquer_elem(e);
    tail = &(*tail)->next;
  }
  return head;
}

contrainte* dupliquer_contrainte(const contrainte* c) {
  contrainte* n = allouer_contrainte(c->ctype);
  n->contexte = c->contexte;
  n->predicat = c->predicat;
  n->cte = c->cte;
  if (c->liste.historique) n->liste.historique = new historique_t(*c->liste.historique);
  n->corps.contr.no_x_var = c->corps.contr.no_x_var;
  n->corps.contr.no_s_var = c->corps.contr.no_s_var;
  n->corps.contr.classe = c->corps.contr.classe;
  n->corps.contr.termes = dupliquer_liste_termes(c->corps.contr.termes);
  n->corps.liste.id = c->corps.liste.id;
  n->corps.liste.corps = dupliquer_liste_elem(c->corps.liste.corps);
  n->corps.liste.id2 = c->corps.liste.id2;
  n->corps.liste.card = c->corps.liste.card;
  n->corps.liste.liste = c->corps.liste.liste;
  for (contrainte* m : c->corps.liste.membres) {
    contrainte* mm = dupliquer_contrainte(m);
    mm->liste.liste_mere = n;
    n->corps.liste.membres.push_back(mm);
  }
  return n;
}

void liberer_termes(linear_term* t) {
  while (t) {
    linear_term* n = t->next;
    delete t;
    t = n;
  }
}

void liberer_elems(elem* e) {
  while (e) {
    elem* n = e->next;
    liberer_termes(e->element);
    delete e;
    e = n;
  }
}

void liberer_contrainte(contrainte* c) {
  if (!c) return;
  if (operation_en_cours) {
    // Freed when the operation ends: lists of pending work may still
    // point at it (it is no longer registered).
    corbeille.push_back(c);
    return;
  }
  liberer_termes(c->corps.contr.termes);
  liberer_elems(c->corps.liste.corps);
  for (contrainte* m : c->corps.liste.membres) liberer_contrainte(m);
  delete c->liste.historique;
  delete c;
}

operation_guard::operation_guard() : outer(operation_en_cours) { operation_en_cours = true; }

operation_guard::~operation_guard() {
  if (outer) return;
  operation_en_cours = false;
  std::vector<contrainte*> v;
  v.swap(corbeille);
  for (contrainte* c : v) liberer_contrainte(c);
}

using namespace solverq_state;

// ---- variable table ----

variable& var_of(int64_t id) {
  if (id < 0) solverq_fatal("Can't reallocate tab var", 1);
  if (static_cast<size_t>(id) >= sys->tab_var.size()) {
    int64_t n = sys->nbr_var_max;
    while (n <= id) n *= 2;
    try {
      sys->tab_var.resize(static_cast<size_t>(n));
    } catch (const std::bad_alloc&) {
      solverq_fatal("Can't reallocate tab var", 1);
    }
    sys->nbr_var_max = n;
  }
  return sys->tab_var[static_cast<size_t>(id)];
}

static void occ_add(std::vector<occ>& v, contrainte* c, linear_term* t) {
  if (t) t->pos = v.size();
  v.push_back({c, t});
}

static void occ_remove(std::vector<occ>& v, contrainte* c, linear_term* t) {
  size_t i = 0;
  if (t && t->pos < v.size() && v[t->pos].terme == t) {
    i = t->pos;
  } else {
    while (i < v.size() && !(v[i].contr == c && v[i].terme == t)) ++i;
    if (i == v.size()) return;
  }
  v[i] = v.back();
  if (v[i].terme) v[i].terme->pos = i;
  v.pop_back();
}

static void note_var(int64_t id) {
  if (id > sys->top_var) sys->top_var = id;
}

static void elems_vars(const elem* e, std::vector<int64_t>& out) {
  for (; e; e = e->next) {
    if (e->t == VAR) out.push_back(e->en_tete);
    for (const linear_term* t = e->element; t; t = t->next) out.push_back(t->id);
  }
}

// Variables a waiting constraint is entered for.
static void vars_attente(const contrainte* c, std::vector<int64_t>& out) {
  out.push_back(c->corps.liste.id);
  if (c->ctype == CARD) {
    out.push_back(c->corps.liste.id2);
  } else if (c->ctype == CONC) {
    out.push_back(c->corps.liste.id2);
    out.push_back(c->corps.liste.card);
  } else {
    elems_vars(c->corps.liste.corps, out);
  }
}

static void lier_etape(contrainte* c) {
  etape_pile& e = sys->pile_etape[static_cast<size_t>(c->contexte)];
  c->pred = nullptr;
  c->next = e.contraintes;
  if (e.contraintes) e.contraintes->pred = c;
  e.contraintes = c;
}

static void delier_etape(contrainte* c) {
  etape_pile& e = sys->pile_etape[static_cast<size_t>(c->contexte)];
  if (c->pred) c->pred->next = c->next; else e.contraintes = c->next;
  if (c->next) c->next->pred = c->pred;
  c->next = c->pred = nullptr;
}

static void registre_lineaire(contrainte* c, contrainte* owner, bool add) {
  linear_term* first = c->corps.contr.termes;
  bool eq = c->predicat == EGAL && owner == c;
  for (linear_term* t = first; t; t = t->next) {
    note_var(t->id);
    if (add && t->strict && t->type == S_VAR) sys->strict_vu = true;
    variable& v = var_of(t->id);
    if (eq && t == first) {
      if (est_ligne_s(c)) v.scontr = add ? c : (v.scontr == c ? nullptr : v.scontr);
      else v.contr = add ? c : (v.contr == c ? nullptr : v.contr);
    } else if (eq && est_ligne_s(c)) {
      if (add) occ_add(v.svar, owner, t); else occ_remove(v.svar, owner, t);
    } else {
      if (add) occ_add(v.var, owner, t); else occ_remove(v.var, owner, t);
    }
  }
}

static void registre(contrainte* c, bool add) {
  switch (c->ctype) {
    case TERME: case VAR: case CHAINE:
      registre_lineaire(c, c, add);
      break;
    case DISJ:
      for (contrainte* m : c->corps.liste.membres) registre_lineaire(m, c, add);
      break;
    case LISTE: {
      variable& v = var_of(c->corps.liste.id);
      note_var(c->corps.liste.id);
      if (c->predicat == EGAL) {
        if (add) v.contr = c; else if (v.contr == c) v.contr = nullptr;
      } else {
        if (add) occ_add(v.var, c, nullptr); else occ_remove(v.var, c, nullptr);
      }
      faire_list_elem(c->corps.liste.corps, add ? 1 : -1);
      break;
    }
    case CARD: case CONC: case NL: {
      std::vector<int64_t> ids;
      vars_attente(c, ids);
      std::sort(ids.begin(), ids.end());
      ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
      for (int64_t id : ids) {
        note_var(id);
        auto& f = var_of(id).figees;
        if (add) f.push_back(c);
        else f.erase(std::remove(f.begin(), f.end(), c), f.end());
      }
      break;
    }
    default:
      solverq_fatal("Probleme avec le type de la contrainte", 1);
  }
}

void faire_list_elem(const elem* e, int delta) {
  std::vector<int64_t> ids;
  elems_vars(e, ids);
  for (int64_t id : ids) {
    note_var(id);
    var_of(id).liste += delta;
  }
}

void inserer_contrainte(contrainte* c) {
  if (c->registered) return;
  mettre_a_jour_pattern(c);
  registre(c, true);
  lier_etape(c);
  c->registered = true;
}

void supprimer_contrainte(contrainte* c) {
  if (!c->registered) return;
  registre(c, false);
  delier_etape(c);
  c->registered = false;
}

void sauver_contrainte(contrainte* c) {
  if (c->contexte == sys->top_etape) return;
  contrainte* copie = dupliquer_contrainte(c);
  sys->pile_etape[static_cast<size_t>(sys->top_etape)].contr_sauve.push_back(copie);
  bool reg = c->registered;
  if (reg) delier_etape(c);
  c->contexte = sys->top_etape;
  if (reg) lier_etape(c);
}

void sauver_contr_sans_dup(contrainte* c) {
  supprimer_contrainte(c);
  if (c->contexte == sys->top_etape) liberer_contrainte(c);
  else sys->pile_etape[static_cast<size_t>(sys->top_etape)].contr_sauve.push_back(c);
}

void liberer_differees() {
  for (contrainte* c : differees) constraint_list_free(c);
  differees.clear();
}

void differer(contrainte* c) {
  c->next = nullptr;
  differees.insert(differees.begin(), c);
}

static void vider_etape(int k) {
  etape_pile& e = sys->pile_etape[static_cast<size_t>(k)];
  while (e.contraintes) {
    contrainte* c = e.contraintes;
    supprimer_contrainte(c);
    liberer_contrainte(c);
  }
}

void restore_contraintes(bool liberer_attente) {
  int k = sys->top_etape;
  vider_etape(k);
  etape_pile& e = sys->pile_etape[static_cast<size_t>(k)];
  std::vector<contrainte*> sauve;
  sauve.swap(e.contr_sauve);
  for (auto it = sauve.rbegin(); it != sauve.rend(); ++it) inserer_contrainte(*it);
  if (liberer_attente) liberer_differees();
}

void vider_pile_etapes() {
  for (int k = sys->top_etape; k >= 1; --k) {
    etape_pile& e = sys->pile_etape[static_cast<size_t>(k)];
    for (contrainte* c : e.contr_sauve) liberer_contrainte(c);
    e.contr_sauve.clear();
    vider_etape(k);
  }
  sys->top_etape = 0;
  liberer_differees();
}

void ouvrir_etape() {
  if (static_cast<size_t>(sys->top_etape) + 3 > sys->pile_etape.size()) {
    try {
      sys->pile_etape.resize(sys->pile_etape.size() * 2);
    } catch (const std::bad_alloc&) {
      solverq_fatal("Can't reallocate Stack", 1);
    }
    sys->nbr_etape_max = static_cast<int>(sys->pile_etape.size());
  }
  ++sys->top_etape;
}
