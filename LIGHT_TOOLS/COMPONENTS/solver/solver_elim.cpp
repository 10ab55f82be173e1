// Elimination of a variable: by substitution when an equation holds it,
// by Fourier-Motzkin when only inequations do. History sets (combination
// level count, sorted elementary numbers) keep redundant combinations out.
#include "LIGHT_TOOLS/COMPONENTS/solver/solver_internal.hpp"

#include <algorithm>
#include <unordered_map>

using namespace solverq_state;

// Removes a variable from the system while keeping what the constraints say about the others.
// elimine picks the method: it substitutes when a row or an equation can be solved for the
// variable, and otherwise sorts copies of the inequations by the sign of the variable and passes
// them to supprimer_ine, which combines each positive one with each negative one. Disequations are
// carried over by projeter_disequations. The originals go to the saved lists, so the stage can be
// undone, and each new inequation made from a bare term starts its own history number.
contrainte* creer_inequation(const linear_term* t) {
  contrainte* c = allouer_contrainte(TERME);
  c->predicat = t->strict ? SUP_STRICT : SUP;
  c->contexte = sys->top_etape;
  linear_term* n = dupliquer_terme(t);
  n->coeff = 1;
  c->corps.contr.termes = n;
  c->liste.historique = new historique_t{1, {++compteur_inequations}};
  mettre_a_jour_pattern(c);
  return c;
}

contrainte* creer_disequation(const linear_term* t) {
  contrainte* c = allouer_contrainte(TERME);
  c->predicat = DIF;
  c->contexte = sys->top_etape;
  linear_term* n = dupliquer_terme(t);
  n->coeff = 1;
  c->corps.contr.termes = n;
  mettre_a_jour_pattern(c);
  return c;
}

// target := f * target + g * src (f > 0), terms merged in rank order.
static void combiner(contrainte* target, const mpz_class& f, const contrainte* src, const mpz_class& g) {
  // For 2X + Y - 4 as src and -3X + 9 as target, f = 2 and g = 3 give 3Y + 6: the X terms cancel.
  // f has to be positive to keep the direction of an inequation.
  target->cte = f * target->cte + g * src->cte;
  std::vector<linear_term*> terms;
  termes_vers_vecteur(target, terms);
  std::unordered_map<int64_t, size_t> index;
  for (size_t i = 0; i < terms.size(); ++i) {
    terms[i]->coeff *= f;
    index[terms[i]->id] = i;
  }
  for (const linear_term* t = src->corps.contr.termes; t; t = t->next) {
    auto it = index.find(t->id);
    if (it != index.end()) {
      terms[it->second]->coeff += g * t->coeff;
    } else {
      linear_term* n = dupliquer_terme(t);
      n->coeff = g * t->coeff;
      index[n->id] = terms.size();
      terms.push_back(n);
    }
  }
  std::vector<linear_term*> kept;
  for (linear_term* t : terms) {
    // The eliminated variable ends here with coefficient 0, and its term must go, or a_termes
    // would still count it.
    if (t->coeff == 0) delete t; else kept.push_back(t);
  }
  vecteur_vers_termes(target, kept);
  trier_termes(target, false);
  real_pgcd_contrainte(target);
  mettre_a_jour_pattern(target);
}

// std::includes needs both vectors sorted; one-number histories are, and set_union keeps them so.
static bool sous_ensemble(const std::vector<long>& a, const std::vector<long>& b) {
  return std::includes(b.begin(), b.end(), a.begin(), a.end());
}

// Finds some term of the variable, read by elimine for its type and strict mark. Occurrences in
// constraints that are not linear have no term and are passed over.
static const linear_term* terme_de(int64_t id) {
  variable& v = var_of(id);
  for (contrainte* c : {v.scontr, v.contr}) {
    if (c && est_lineaire(c)) {
      if (const linear_term* t = chercher_terme(c, id)) return t;
    }
  }
  for (const auto* list : {&v.var, &v.svar}) {
    for (const occ& o : *list) {
      if (o.terme) return o.terme;
    }
  }
  return nullptr;
}

static void enregistrer(contrainte* c) {
  c->contexte = sys->top_etape;
  real_pgcd_contrainte(c);
  trier_termes(c, false);
  inserer_contrainte(c);
}

static contrainte* en_disequation(contrainte* c) {
  c->predicat = DIF;
  delete c->liste.historique;
  c->liste.historique = nullptr;
  real_pgcd_contrainte(c);
  trier_termes(c, false);
  mettre_a_jour_pattern(c);
  return c;
}

static void projeter_disequations(const std::vector<contrainte*>& pos, const std::vector<contrainte*>& neg,
                                  const std::vector<contrainte*>& dis, int64_t id) {
  // A value is missing between a lower bound p and an upper bound n only when both meet exactly on
  // the excluded point. So the result says "the bounds differ, or the disequation holds at the
  // bound". With X - 2 >= 0, Y - X >= 0 and X - 2 != 0 this gives Y - 2 != 0, the member itself
  // having shrunk to 0.
  for (const contrainte* d : dis) {
    std::vector<const contrainte*> members;
    if (d->ctype == DISJ) {
      for (const contrainte* m : d->corps.liste.membres) members.push_back(m);
    } else {
      members.push_back(d);
    }
    for (const contrainte* n : neg) {
      for (const contrainte* p : pos) {
        mpz_class dp = chercher_terme(p, id)->coeff;
        std::vector<contrainte*> out;
        bool holds = false;
        contrainte* np = dupliquer_contrainte(n);
        combiner(np, dp, p, abs(chercher_terme(n, id)->coeff));
        // Without terms the answer is known at once: a nonzero constant makes the alternative true
        // for this pair of bounds, and a zero one drops out.
        if (!a_termes(np)) {
          holds = np->cte != 0;
          liberer_contrainte(np);
        } else {
          out.push_back(en_disequation(np));
        }
        for (const contrainte* m : members) {
          if (holds) break;
          contrainte* mm = dupliquer_contrainte(m);
          mm->liste.liste_mere = nullptr;
          if (const linear_term* t = chercher_terme(m, id)) {
            mpz_class am = t->coeff;
            // dp*m - am*p cancels the variable. The second factor may have either sign, because a
            // disequation has no direction.
            combiner(mm, dp, p, -am);
          }
          if (!a_termes(mm)) {
            holds = mm->cte != 0;
            liberer_contrainte(mm);
            continue;
          }
          out.push_back(en_disequation(mm));
        }
        if (holds) {
          for (contrainte* c : out) liberer_contrainte(c);
          continue;
        }
        if (out.empty()) {
          contrainte* f = allouer_contrainte(TERME);
          f->predicat = DIF;
          enregistrer(f);
        } else if (out.size() == 1) {
          enregistrer(out[0]);
        } else {
          contrainte* j = allouer_contrainte(DISJ);
          j->predicat = DIF;
          j->contexte = sys->top_etape;
          for (contrainte* c : out) {
            c->contexte = j->contexte;
            c->liste.liste_mere = j;
            j->corps.liste.membres.push_back(c);
          }
          inserer_contrainte(j);
        }
      }
    }
  }
}

static void supprimer_ine(std::vector<contrainte*>& pos, std::vector<contrainte*>& neg,
                          std::vector<contrainte*>& dis, int64_t id) {
  for (contrainte* p : pos) {
    for (contrainte* n : neg) {
      historique_t* h = nullptr;
      if (p->liste.historique && n->liste.historique) {
        h = new historique_t;
        // Combining histories {1, (3)} and {1, (5)} gives count 2 with numbers (3, 5).
        h->count = p->liste.historique->count + n->liste.historique->count;
        std::set_union(p->liste.historique->numbers.begin(), p->liste.historique->numbers.end(),
                       n->liste.historique->numbers.begin(), n->liste.historique->numbers.end(),
                       std::back_inserter(h->numbers));
        bool skip = false;
        for (int k = sys->top_etape; k >= 0 && !skip; --k) {
          // Collected first, because retiring q below takes it out of the linked list being
          // walked.
          std::vector<contrainte*> qs;
          for (contrainte* q = sys->pile_etape[static_cast<size_t>(k)].contraintes; q; q = q->next) {
            if (est_inequation(q) && q->liste.historique) qs.push_back(q);
          }
          for (contrainte* q : qs) {
            const historique_t* hq = q->liste.historique;
            // A registered inequation with a higher count whose numbers include all the new ones
            // is retired. In the other direction the new one is skipped: {2, (3, 5)} retires {3,
            // (3, 5, 7)}, but is itself skipped when {2, (3, 5)} is already registered.
            if (h->count < hq->count && sous_ensemble(h->numbers, hq->numbers)) {
              sauver_contr_sans_dup(q);
            } else if (h->count >= hq->count && sous_ensemble(hq->numbers, h->numbers)) {
              skip = true;
              break;
            }
          }
        }
        if (skip) {
          delete h;
          continue;
        }
      }
      contrainte* c = dupliquer_contrainte(n);
      delete c->liste.historique;
      c->liste.historique = h;
      // A sum of two bounds is strict as soon as one of them is.
      bool strict = p->predicat == SUP_STRICT || n->predicat == SUP_STRICT;
      combiner(c, chercher_terme(p, id)->coeff, p, abs(chercher_terme(n, id)->coeff));
      c->predicat = strict ? SUP_STRICT : SUP;
      if (!a_termes(c)) {
        liberer_contrainte(c);
        continue;
      }
      enregistrer(c);
    }
  }
  // With bounds on one side only, the variable can move far enough to avoid each excluded value,
  // so the disequations say nothing about the others.
  if (!dis.empty() && !pos.empty() && !neg.empty()) projeter_disequations(pos, neg, dis, id);
  for (auto* list : {&pos, &neg, &dis}) {
    for (contrainte* c : *list) liberer_contrainte(c);
    list->clear();
  }
}

// Puts the variable's term first, where substitution expects the defined variable. The variable
// must occur in e.
static void pivot_x_var(contrainte* e, int64_t id) {
  std::vector<linear_term*> v;
  termes_vers_vecteur(e, v);
  auto it = std::find_if(v.begin(), v.end(), [&](linear_term* t) { return t->id == id; });
  linear_term* t = *it;
  v.erase(it);
  v.insert(v.begin(), t);
  vecteur_vers_termes(e, v);
}

static bool encore_present(int64_t id) {
  variable& v = var_of(id);
  return !v.var.empty() || !v.svar.empty();
}

// Answers FALSE when the variable has to stay because list elements or waiting constraints still
// need it. Changes made before that answer remain in the current stage.
BOOL elimine(int64_t id, BOOL) {
  if (id <= 0 || static_cast<size_t>(id) >= sys->tab_var.size()) return TRUE;
  const linear_term* t0 = terme_de(id);
  variable& v = var_of(id);
  if (v.contr && v.contr->ctype == LISTE) {
    if (v.liste > 0 || !v.figees.empty() || !v.var.empty()) return FALSE;
    sauver_contr_sans_dup(v.contr);
    return TRUE;
  }
  if (!t0) return (v.liste > 0 || !v.figees.empty()) ? FALSE : TRUE;
  // Copied, because the constraint that holds the term can be changed or freed below.
  linear_term term = *t0;
  term.next = nullptr;
  bool slack = term.type == S_VAR;
  if (v.scontr) {
    contrainte* r = v.scontr;
    // The slack must stay >= 0 after it is gone. The inequation is registered before propagation,
    // which then rewrites it over the row's other variables. A row with the slack alone fixes its
    // value, so none is added.
    if (r->corps.contr.termes->next) inserer_contrainte(creer_inequation(&term));
    propager_definition(r, id);
    sauver_contr_sans_dup(r);
    return TRUE;
  }
  if (!v.svar.empty()) {
    contrainte* r = v.svar.front().contr;
    tab_place.clear();
    tab_sfigees.clear();
    // The pivot makes the slack the leading one of the row, after which the row serves as its
    // definition.
    pivot(r, id);
    inserer_contrainte(creer_inequation(&term));
    propager_definition(r, id);
    sauver_contr_sans_dup(r);
    return TRUE;
  }
  if (v.contr && est_lineaire(v.contr)) {
    contrainte* e = v.contr;
    propager_definition(e, id);
    if (var_of(id).liste > 0 || !var_of(id).figees.empty()) return FALSE;
    sauver_contr_sans_dup(e);
    return TRUE;
  }
  contrainte* e = nullptr;
  for (const occ& o : v.var) {
    if (est_lineaire(o.contr) && o.contr->predicat == EGAL) {
      e = o.contr;
      break;
    }
  }
  if (e) {
    if (slack) inserer_contrainte(creer_inequation(&term));
    sauver_contrainte(e);
    supprimer_contrainte(e);
    // The equation is solved for the variable by moving its term to the front; it is saved and
    // unregistered first because this changes it.
    pivot_x_var(e, id);
    e->corps.contr.classe = 0;
    propager_definition(e, id);
    // Some constraint still holds the variable, so the equation is needed: it is put back in
    // sorted form and the elimination refused.
    if (encore_present(id)) {
      trier_termes(e, false);
      inserer_contrainte(e);
      return FALSE;
    }
    liberer_contrainte(e);
    return TRUE;
  }
  if (v.liste > 0 || !v.figees.empty()) return FALSE;
  std::vector<contrainte*> pos, neg, dis;
  // A slack also carries its own lower bound, which no registered constraint states.
  if (slack) pos.push_back(creer_inequation(&term));
  else if (term.strict) dis.push_back(creer_disequation(&term));
  std::vector<contrainte*> todo;
  for (const occ& o : v.var) {
    if (std::find(todo.begin(), todo.end(), o.contr) == todo.end()) todo.push_back(o.contr);
  }
  for (contrainte* c : todo) {
    contrainte* copie = dupliquer_contrainte(c);
    // The originals leave the stage before any combination is made. Their histories are contained
    // in those of their combinations, so supprimer_ine would otherwise skip each one.
    sauver_contr_sans_dup(c);
    if (copie->predicat == DIF || copie->ctype == DISJ) {
      dis.push_back(copie);
      continue;
    }
    // Turned round so that each inequation reads "expression >= 0": X - 4 <= 0 becomes -X + 4 >= 0
    // and lands among the negative ones.
    if (copie->predicat == INF || copie->predicat == INF_STRICT) multiplier_contrainte(copie, -1);
    pivot_x_var(copie, id);
    (chercher_terme(copie, id)->coeff > 0 ? pos : neg).push_back(copie);
  }
  supprimer_ine(pos, neg, dis, id);
  return TRUE;
}
