// Lists, trees, cardinality, concatenation and non-linear constraints.
#include "LIGHT_TOOLS/COMPONENTS/solver/solver_internal.hpp"

using namespace solverq_state;

static BOOL enregistrer(contrainte* c) {
  c->contexte = sys->top_etape;
  inserer_contrainte(c);
  return TRUE;
}

BOOL introduire_contr_liste(contrainte* c) { return enregistrer(c); }
BOOL introduire_contr_card(contrainte* c) { return enregistrer(c); }
BOOL introduire_contr_conc(contrainte* c) { return enregistrer(c); }
BOOL introduire_contr_nl(contrainte* c) { return enregistrer(c); }
BOOL introduire_var(contrainte* c) {
  liberer_contrainte(c);
  return TRUE;
}
int64_t dernier_nom(int64_t id) { return id; }

BOOL trouver_min_max(contrainte*, mpz_class&, mpz_class&, BOOL) { return FALSE; }
