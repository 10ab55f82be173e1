// Process-wide state of the solver and the helpers its files share.
//
// Protocol of a stage (undo):
//  1. every constraint belongs to one stage (contexte) and sits in that
//     stage's list while registered;
//  2. a constraint of an older stage is changed only after
//     sauver_contrainte (a copy goes to the current stage's saved list and
//     the constraint itself moves into the current stage);
//  3. one of an older stage is dropped only through sauver_contr_sans_dup
//     (it goes, unchanged, to the saved list);
//  4. restore_contraintes frees everything of the current stage and
//     registers the saved ones again.
// A registered constraint is changed only while unregistered (unregister,
// change, register), so the occurrence lists always match the terms.
#pragma once

#include "LIGHT_TOOLS/COMPONENTS/solver/solverq.hpp"

#include <vector>

// One occurrence of a variable: the constraint and, for a linear one, the
// term (which remembers its index, so removal is constant-time).
struct occ {
  contrainte* contr;
  linear_term* terme;
};

struct variable {
  contrainte* contr = nullptr;   // defining equation, or list definition
  contrainte* scontr = nullptr;  // defining slack row
  std::vector<occ> var;  // other constraints where it occurs
  std::vector<occ> svar; // slack rows where it occurs
  long liste = 0;                // list elements that mention it
  std::vector<contrainte*> figees;  // constraints waiting for its value
  BOOL elimine = FALSE;
};

struct etape_pile {
  contrainte* contraintes = nullptr;  // constraints of the stage (linked)
  std::vector<contrainte*> contr_sauve;
};

struct systeme {
  std::vector<variable> tab_var;
  std::vector<etape_pile> pile_etape;
  int top_etape = 0;
  int64_t top_var = 0;
  int64_t nbr_var_max = 5000;
  int nbr_etape_max = 2000;
  bool strict_vu = false;  // a strict slack was ever registered
};

namespace solverq_state {
extern systeme* sys;             // the system loaded
extern DESC_DICO* dico_local;    // the dictionary loaded
extern DESC_DICO* dico_ident;    // atom numbers
extern std::vector<contrainte*> differees;  // postponed constraints
extern std::vector<int64_t> tab_place;
extern std::vector<int64_t> tab_sfigees;
extern long compteur_inequations;
extern bool operation_en_cours;
extern std::vector<contrainte*> corbeille;
}  // namespace solverq_state

// Held by every interface operation: constraints freed meanwhile are kept
// until it ends.
struct operation_guard {
  operation_guard();
  ~operation_guard();
  operation_guard(const operation_guard&) = delete;
  operation_guard& operator=(const operation_guard&) = delete;
  bool outer;
};

// ---- fatal stops ----
[[noreturn]] void solverq_fatal(const char* message, int status);

// ---- records ----
contrainte* allouer_contrainte(X_TYPE_ELEM kind);
linear_term* allouer_var_lineaire(int64_t id);
elem* allouer_elem();
contrainte* dupliquer_contrainte(const contrainte* c);
linear_term* dupliquer_terme(const linear_term* t);
linear_term* dupliquer_liste_termes(const linear_term* t);
elem* dupliquer_elem(const elem* e);
elem* dupliquer_liste_elem(const elem* e);
void liberer_termes(linear_term* t);
void liberer_elems(elem* e);
void liberer_contrainte(contrainte* c);

// ---- variable table and stages ----
variable& var_of(int64_t id);
void inserer_contrainte(contrainte* c);
void supprimer_contrainte(contrainte* c);
void sauver_contrainte(contrainte* c);
void sauver_contr_sans_dup(contrainte* c);
// Undoes the current stage; the postponed list is freed unless told not to.
void restore_contraintes(bool liberer_attente = true);
void vider_pile_etapes();
void ouvrir_etape();
void charger(SYSTEM s);
void differer(contrainte* c);
void liberer_differees();

// ---- linear helpers ----
bool est_lineaire(const contrainte* c);
bool est_inequation(const contrainte* c);
bool est_ligne_s(const contrainte* c);
int mirror_predicat(int p);
void trier_termes(contrainte* c, bool garder_premier);
void mettre_a_jour_pattern(contrainte* c);
void real_pgcd_contrainte(contrainte* c);
linear_term* chercher_terme(const contrainte* c, int64_t id);
void multiplier_contrainte(contrainte* c, const mpz_class& m);
// target := -d*target + a*definition, v the definition's leading variable.
void dereference_terme(const contrainte* definition, contrainte* target);
int satisfait_trivial(const contrainte* c);  // -1 not trivial, 0 false, 1 true
bool a_termes(const contrainte* c);
void termes_vers_vecteur(contrainte* c, std::vector<linear_term*>& v);
void vecteur_vers_termes(contrainte* c, const std::vector<linear_term*>& v);
// num/den in lowest terms, with a positive denominator.
void reduire_fraction(mpz_class& num, mpz_class& den);

// ---- adding ----
BOOL introduire_contr_gene(contrainte* c);
BOOL introduire_contrainte(contrainte* c);
BOOL epuiser_contraintes();
BOOL propager_definition(const contrainte* definition, int64_t id);
bool est_fixee(int64_t id, mpz_class& num, mpz_class& den);
BOOL verif_contr_figee(int64_t id);

// ---- simplex ----
BOOL simplex(contrainte* row);
// Every strict slack of the tableau can be positive.
BOOL verif_strictes();
BOOL pivot(contrainte* row, int64_t id);
bool s_dereferencer(contrainte* c);

// ---- elimination ----
BOOL elimine(int64_t id, BOOL tout);
contrainte* creer_inequation(const linear_term* t);
contrainte* creer_disequation(const linear_term* t);

// ---- lists and non-linear ----
BOOL introduire_contr_liste(contrainte* c);
BOOL introduire_contr_card(contrainte* c);
BOOL introduire_contr_conc(contrainte* c);
BOOL introduire_contr_nl(contrainte* c);
BOOL introduire_var(contrainte* c);
void faire_list_elem(const elem* e, int delta);
int64_t dernier_nom(int64_t id);
// Carries a new definition into the list elements that mention the variable.
BOOL deref_retarde(const contrainte* definition, int64_t id);

// ---- reading ----
int64_t nouvel_id();  // top_id + 1 of the dictionary loaded
ident_terme* solverq_ident(DESC_DICO* dico, const char* name);
int64_t solverq_entrer(DESC_DICO* dico, const char* name, int64_t type);
contrainte* rec_contr_inter(const char* text, DESC_DICO* dico);
