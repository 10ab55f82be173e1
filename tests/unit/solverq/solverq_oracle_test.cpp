// Random systems of linear constraints over three variables: after each
// addition the solver's answer must match Fourier-Motzkin feasibility over
// the rationals, computed here.
#include "LIGHT_TOOLS/COMPONENTS/solver/solverq.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// a.x <= b (strict: <)
struct Ineq {
  // One coefficient per variable, in the order x, y, z; feasible reads every index below nvars.
  std::vector<mpq_class> a;
  mpq_class b;
  bool strict;
};

// Removes one variable per round by adding each upper bound on it to each lower bound, until only
// constants remain. For x <= 1 and -x <= -2 the sum is 0 <= -1, so the answer is false. sys is
// taken by value because the rounds rewrite it.
bool feasible(std::vector<Ineq> sys, size_t nvars) {
  for (size_t v = 0; v < nvars; ++v) {
    std::vector<Ineq> pos, neg, rest;
    for (auto& i : sys) {
      if (i.a[v] > 0) pos.push_back(i);
      else if (i.a[v] < 0) neg.push_back(i);
      else rest.push_back(i);
    }
    // When v has bounds on one side only, no pair forms and those rows vanish: v can go far enough
    // to meet them all.
    for (auto& p : pos) {
      for (auto& n : neg) {
        // p/p.a[v] + n/|n.a[v]| cancels v.
        Ineq c{std::vector<mpq_class>(nvars), 0, p.strict || n.strict};
        // Both factors are positive, which keeps the direction of the inequalities. Coefficients 2
        // and -3 give 1/2 and 1/3, so v gets 1 - 1 = 0.
        mpq_class fp = 1 / p.a[v], fn = -1 / n.a[v];
        for (size_t k = 0; k < nvars; ++k) c.a[k] = fp * p.a[k] + fn * n.a[k];
        c.b = fp * p.b + fn * n.b;
        rest.push_back(c);
      }
    }
    sys.swap(rest);
  }
  // Every coefficient is zero by now, so a row says only 0 <= b or 0 < b. With no rows left the
  // system is feasible.
  for (auto& i : sys) {
    if (i.strict ? !(0 < i.b) : !(0 <= i.b)) return false;
  }
  return true;
}

// One random constraint over x, y, z: its text and its model.
std::string tirer(std::mt19937& gen, std::vector<Ineq>& model) {
  const char* names[] = {"x", "y", "z"};
  const char* rels[] = {"<=", ">=", "<", ">", "="};
  std::uniform_int_distribution<int> coeff(-3, 3), cst(-4, 4), rel(0, 4);
  std::vector<int> a(3);
  std::string text;
  for (size_t v = 0; v < 3; ++v) {
    a[v] = coeff(gen);
    if (a[v]) text += " + " + std::to_string(a[v]) + "*" + names[v];
  }
  // All three coefficients came out zero; x is put in so that the text still names a variable, and
  // a[0] keeps the model in step.
  if (text.empty()) {
    a[0] = 1;
    text = " + x";
  }
  int r = rel(gen), b = cst(gen);
  text += std::string(" ") + rels[r] + " " + std::to_string(b);
  std::vector<mpq_class> qa(a.begin(), a.end()), na;
  // The model knows only upper bounds, so >= and > are stored negated: x >= 2 becomes -x <= -2.
  for (auto& q : qa) na.push_back(-q);
  switch (r) {
    case 0: model.push_back({qa, b, false}); break;
    case 1: model.push_back({na, -b, false}); break;
    case 2: model.push_back({qa, b, true}); break;
    case 3: model.push_back({na, -b, true}); break;
    // An equality becomes two opposite inequalities.
    default:
      model.push_back({qa, b, false});
      model.push_back({na, -b, false});
  }
  return text;
}

TEST(SolverOracle, RandomSystemsAgreeWithFourierMotzkin) {
  for (unsigned seed = 1; seed <= 600; ++seed) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> count(2, 12);
    DESC_DICO* dico = dict_new();
    SYSTEM sys = system_new();
    std::vector<Ineq> model;
    std::string trace;
    int n = count(gen);
    for (int k = 0; k < n; ++k) {
      std::string text = tirer(gen, model);
      trace += text + ";";
      contrainte* c = constraint_init(text.c_str(), dico);
      ASSERT_NE(c, nullptr) << text;
      BOOL got = system_add(sys, c);
      bool want = feasible(model, 3);
      ASSERT_EQ(got == TRUE, want) << "seed " << seed << ": " << trace;
      // Adding more constraints cannot make a contradictory model feasible again, so the run ends
      // here.
      if (!want) break;
    }
    system_free(sys);
    supprimer_dico(dico);
  }
}

// Adds the constant to each coefficient times its variable's value and compares the sum with zero.
// value is indexed by dictionary number, so it needs an entry for every number used in the terms.
bool holds(const contrainte* c, const std::vector<mpq_class>& value) {
  mpq_class v(c->cte);
  for (const linear_term* t = c->corps.contr.termes; t; t = t->next) {
    v += mpq_class(t->coeff) * value[static_cast<size_t>(t->id)];
  }
  switch (c->predicat) {
    case EGAL: return v == 0;
    case DIF: return v != 0;
    case INF: return v <= 0;
    case SUP: return v >= 0;
    case INF_STRICT: return v < 0;
    default: return v > 0;
  }
}

// Eliminating x, then projecting: a point (y, z) satisfies the projection
// exactly when some x completes it in the original system.
TEST(SolverOracle, EliminationGivesTheProjection) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::mt19937 gen(seed * 7919u);
    std::uniform_int_distribution<int> count(1, 6), coord(-10, 10);
    DESC_DICO* dico = dict_new();
    // Numbers are fixed before any constraint is read, since a drawn text may leave out a
    // variable; the elimination of 1 and the value vector below depend on them.
    ASSERT_EQ(dict_getid("x", dico, TRUE), 1);
    ASSERT_EQ(dict_getid("y", dico, TRUE), 2);
    ASSERT_EQ(dict_getid("z", dico, TRUE), 3);
    SYSTEM sys = system_new();
    std::vector<Ineq> model;
    std::string trace;
    int n = count(gen);
    for (int k = 0; k < n; ++k) {
      // The draw goes into a copy, so a constraint that would make the system infeasible is
      // dropped from the model and never reaches the solver.
      std::vector<Ineq> next = model;
      std::string text = tirer(gen, next);
      if (!feasible(next, 3)) continue;
      model = next;
      trace += text + ";";
      ASSERT_TRUE(system_add(sys, constraint_init(text.c_str(), dico))) << trace;
    }
    system_eliminate(sys, 1);
    contrainte* proj = system_get(sys, dico);
    for (const contrainte* c = proj; c; c = c->next) {
      ASSERT_TRUE(c->ctype == TERME || c->ctype == VAR) << trace;
      for (const linear_term* t = c->corps.contr.termes; t; t = t->next) {
        ASSERT_TRUE(t->id == 2 || t->id == 3) << "seed " << seed << ": " << trace;
      }
    }
    for (int p = 0; p < 25; ++p) {
      // Coordinates run from -5 to 5 in halves. A pair such as 4/2 must be reduced first, as GMP
      // expects canonical rationals in arithmetic and comparisons.
      mpq_class y(coord(gen), 2), z(coord(gen), 2);
      y.canonicalize();
      z.canonicalize();
      std::vector<Ineq> fixed = model;
      // Two opposite bounds pin y, and likewise z, leaving x as the only unknown for feasible to
      // decide.
      fixed.push_back({{0, 1, 0}, y, false});
      fixed.push_back({{0, -1, 0}, -y, false});
      fixed.push_back({{0, 0, 1}, z, false});
      fixed.push_back({{0, 0, -1}, -z, false});
      bool want = feasible(fixed, 3);
      bool got = true;
      // Entry 0 is unused and entry 1 belongs to x, whose value does not matter because no
      // projected term has number 1.
      std::vector<mpq_class> value = {0, 0, y, z};
      for (const contrainte* c = proj; c; c = c->next) got = got && holds(c, value);
      ASSERT_EQ(got, want) << "seed " << seed << " at y=" << y << " z=" << z << ": " << trace;
    }
    constraint_list_free(proj);
    system_free(sys);
    supprimer_dico(dico);
  }
}

}  // namespace
