// Exact answers to the questions that lp_solve answers in doubles.
//
// The search, over non-negative variables x:
//   1. Each row a.x rel b gets a variable s = a.x bounded by b (s <= b,
//      s >= b, or s = b); the x are bounded below by 0. The tableau holds
//      each basic variable (at first the s) as a combination of the
//      non-basic ones (at first the x): one column for each of the few
//      variables of a problem, one row for each of its many rows.
//   2. Feasibility over the rationals by the bounded simplex: while a basic
//      variable is out of its bounds (the lowest numbered one), it is
//      pivoted with the lowest numbered non-basic variable that can move it
//      back, and set on the bound it broke. None can: the row shows that
//      the bounds contradict each other, no rational solution. Choosing the
//      lowest numbers each time (Bland's rule) rules out cycling.
//   3. Over the integers, the variable x of least fractional value splits
//      the problem in two, x <= floor(v) and x >= floor(v) + 1 (new
//      bounds, same tableau), searched depth first; an integer point ends
//      the search with a solution.
//   4. Past the limit of problems, or of pivots in one of them, the search
//      gives up: no answer.

#include <gmpxx.h>

#include <optional>
#include <utility>
#include <vector>

#include "LIGHT_TOOLS/COMPONENTS/exact_lp/exact_lp.hpp"

namespace exact_lp {

namespace {

struct Etat {
  size_t n = 0;                                // variables x, numbered 0 .. n-1
  std::vector<std::optional<mpq_class>> bas, haut;  // bounds of every variable
  std::vector<mpq_class> val;                  // value of every variable
  std::vector<size_t> base;                    // per row: its basic variable
  std::vector<size_t> hors;                    // per column: its non-basic variable
  std::vector<std::vector<mpq_class>> T;       // base[r] = sum T[r][k] * hors[k]
  std::vector<size_t> ligne;                   // per variable: its row, or npos
};

constexpr size_t npos = static_cast<size_t>(-1);

bool SousBas(const Etat& e, size_t v) { return e.bas[v] && e.val[v] < *e.bas[v]; }
bool SurHaut(const Etat& e, size_t v) { return e.haut[v] && e.val[v] > *e.haut[v]; }

// Moves non-basic variable hors[k] to value w, and the basic ones with it.
// (The loops work in place: every temporary number is an allocation.)
void Deplace(Etat& e, size_t k, const mpq_class& w) {
  mpq_class d = w - e.val[e.hors[k]], t;
  if (sgn(d) == 0) return;
  for (size_t r = 0; r < e.T.size(); ++r) {
    if (sgn(e.T[r][k]) == 0) continue;
    mpq_mul(t.get_mpq_t(), e.T[r][k].get_mpq_t(), d.get_mpq_t());
    mpq_add(e.val[e.base[r]].get_mpq_t(), e.val[e.base[r]].get_mpq_t(), t.get_mpq_t());
  }
  e.val[e.hors[k]] = w;
}

// Row r's basic variable leaves for column k's variable, which is set so
// that the leaving one takes value w.
void Pivote(Etat& e, size_t r, size_t k, const mpq_class& w) {
  Deplace(e, k, e.val[e.hors[k]] + (w - e.val[e.base[r]]) / e.T[r][k]);
  // hors[k] = (base[r] - sum_{j != k} T[r][j] hors[j]) / T[r][k]
  std::vector<mpq_class>& R = e.T[r];
  mpq_class a = -R[k], f, t;
  for (size_t j = 0; j < R.size(); ++j) {
    if (j == k) mpq_inv(R[j].get_mpq_t(), R[j].get_mpq_t());
    else if (sgn(R[j]) != 0) mpq_div(R[j].get_mpq_t(), R[j].get_mpq_t(), a.get_mpq_t());
  }
  for (size_t i = 0; i < e.T.size(); ++i) {
    if (i == r || sgn(e.T[i][k]) == 0) continue;
    std::vector<mpq_class>& L = e.T[i];
    mpq_swap(f.get_mpq_t(), L[k].get_mpq_t());
    for (size_t j = 0; j < L.size(); ++j) {
      if (j == k) {
        mpq_mul(L[j].get_mpq_t(), f.get_mpq_t(), R[k].get_mpq_t());
      } else if (sgn(R[j]) != 0) {
        mpq_mul(t.get_mpq_t(), f.get_mpq_t(), R[j].get_mpq_t());
        mpq_add(L[j].get_mpq_t(), L[j].get_mpq_t(), t.get_mpq_t());
      }
    }
  }
  std::swap(e.base[r], e.hors[k]);
  e.ligne[e.base[r]] = r;
  e.ligne[e.hors[k]] = npos;
}

enum class Lp { Vide, Point, Abandon };

Lp Faisable(Etat& e, size_t kPivots) {
  for (size_t pivots = 0;; ++pivots) {
    size_t r = npos;
    for (size_t v = 0; v < e.val.size(); ++v)
      if (e.ligne[v] != npos && (SousBas(e, v) || SurHaut(e, v)) && (r == npos || v < e.base[r]))
        r = e.ligne[v];
    if (r == npos) return Lp::Point;
    if (pivots >= kPivots) return Lp::Abandon;
    const bool monte = SousBas(e, e.base[r]);
    size_t k = npos;
    for (size_t j = 0; j < e.hors.size(); ++j) {
      const int s = sgn(e.T[r][j]);
      if (s == 0) continue;
      const size_t v = e.hors[j];
      // Whether moving v within its bounds moves the basic one the right way.
      const bool plus = monte == (s > 0);
      const bool libre = plus ? !e.haut[v] || e.val[v] < *e.haut[v] : !e.bas[v] || e.val[v] > *e.bas[v];
      if (libre && (k == npos || v < e.hors[k])) k = j;
    }
    if (k == npos) return Lp::Vide;
    Pivote(e, r, k, monte ? *e.bas[e.base[r]] : *e.haut[e.base[r]]);
  }
}

// Bounds x_j within [lo, hi] from now on (hi none: no upper bound).
void Borne(Etat& e, size_t j, const std::optional<mpq_class>& lo, const std::optional<mpq_class>& hi) {
  if (lo) e.bas[j] = lo;
  if (hi) e.haut[j] = hi;
  if (e.ligne[j] != npos) return;
  size_t k = 0;
  while (e.hors[k] != j) ++k;
  if (SousBas(e, j)) Deplace(e, k, *e.bas[j]);
  else if (SurHaut(e, j)) Deplace(e, k, *e.haut[j]);
}

// The tableau of rows over the variables 0 .. n-1, with the point x = 0.
Etat Tableau(size_t n, const std::vector<Row>& rows) {
  Etat e;
  e.n = n;
  const size_t m = rows.size(), total = e.n + m;
  e.bas.assign(total, std::nullopt);
  e.haut.assign(total, std::nullopt);
  e.val.assign(total, mpq_class(0));
  e.ligne.assign(total, npos);
  for (size_t j = 0; j < e.n; ++j) {
    e.bas[j] = mpq_class(0);
    e.hors.push_back(j);
  }
  for (size_t i = 0; i < m; ++i) {
    const size_t s = e.n + i;
    if (rows[i].rel != Rel::AtLeast) e.haut[s] = mpq_class(rows[i].b);
    if (rows[i].rel != Rel::AtMost) e.bas[s] = mpq_class(rows[i].b);
    std::vector<mpq_class>& row = e.T.emplace_back(e.n);
    for (const auto& [j, c] : rows[i].terms) row[j] += c;
    e.base.push_back(s);
    e.ligne[s] = i;
  }
  return e;
}

// From a feasible point, the simplex raises basic variable z (one without
// bounds, so it never leaves) while it can: Bland's rule again, the lowest
// numbered variable that raises z enters, the lowest numbered of those that
// stop it first leaves. Point at the optimum, none (unbounded) when nothing
// stops z.
Lp Maximum(Etat& e, size_t z, size_t kPivots, bool* unbounded) {
  const size_t r = e.ligne[z];
  for (size_t pivots = 0;; ++pivots) {
    size_t k = npos;
    for (size_t j = 0; j < e.hors.size(); ++j) {
      const int s = sgn(e.T[r][j]);
      if (s == 0) continue;
      const size_t v = e.hors[j];
      const bool libre = s > 0 ? !e.haut[v] || e.val[v] < *e.haut[v] : !e.bas[v] || e.val[v] > *e.bas[v];
      if (libre && (k == npos || v < e.hors[k])) k = j;
    }
    if (k == npos) return Lp::Point;
    if (pivots >= kPivots) return Lp::Abandon;
    const size_t v = e.hors[k];
    const int sens = sgn(e.T[r][k]);
    // The longest step of v (in its direction) that keeps every variable
    // within its bounds: v's own bound, or the row that stops first.
    std::optional<mpq_class> pas;
    if (sens > 0 && e.haut[v]) pas = *e.haut[v] - e.val[v];
    if (sens < 0 && e.bas[v]) pas = e.val[v] - *e.bas[v];
    size_t sortie = npos;
    for (size_t i = 0; i < e.T.size(); ++i) {
      const int a = sgn(e.T[i][k]) * sens;
      if (i == r || a == 0) continue;
      const size_t b = e.base[i];
      const std::optional<mpq_class>& borne = a > 0 ? e.haut[b] : e.bas[b];
      if (!borne) continue;
      const mpq_class t = (*borne - e.val[b]) / (e.T[i][k] * sens);
      if (!pas || t < *pas || (t == *pas && sortie != npos && b < e.base[sortie])) {
        pas = t;
        sortie = i;
      }
    }
    if (!pas) {
      *unbounded = true;
      return Lp::Point;
    }
    if (sortie == npos) Deplace(e, k, e.val[v] + *pas * sens);
    else Pivote(e, sortie, k, sgn(e.T[sortie][k]) * sens > 0 ? *e.haut[e.base[sortie]] : *e.bas[e.base[sortie]]);
  }
}

}  // namespace

Answer Maximise(size_t n, const std::vector<Row>& rows, const std::vector<std::pair<size_t, mpz_class>>& objective,
                std::optional<mpq_class>* best, Limits limits) {
  Row f;
  f.terms = objective;
  std::vector<Row> all = rows;
  all.push_back(f);
  Etat e = Tableau(n, all);
  const size_t z = n + rows.size();
  e.bas[z].reset();
  e.haut[z].reset();
  const Lp r = Faisable(e, limits.pivots);
  if (r != Lp::Point) return r == Lp::Vide ? Answer::Empty : Answer::NoAnswer;
  bool unbounded = false;
  if (Maximum(e, z, limits.pivots, &unbounded) != Lp::Point) return Answer::NoAnswer;
  if (unbounded) best->reset();
  else *best = e.val[z];
  return Answer::Point;
}

Answer Solve(size_t n, const std::vector<Row>& rows, bool integer, std::vector<mpq_class>* point,
             Limits limits) {
  Etat e = Tableau(n, rows);
  std::vector<Etat> pile{std::move(e)};
  for (int noeuds = 0; !pile.empty(); ++noeuds) {
    if (noeuds >= limits.nodes) return Answer::NoAnswer;
    Etat f = std::move(pile.back());
    pile.pop_back();
    const Lp r = Faisable(f, limits.pivots);
    if (r == Lp::Abandon) return Answer::NoAnswer;
    if (r == Lp::Vide) continue;
    // The fractional variable of least value splits the problem: the
    // firing counts, small beside the markings, decide most questions.
    size_t j = f.n;
    if (integer)
      for (size_t v = 0; v < f.n; ++v)
        if (f.val[v].get_den() != 1 && (j == f.n || f.val[v] < f.val[j])) j = v;
    if (j == f.n) {
      if (point) point->assign(f.val.begin(), f.val.begin() + static_cast<long>(f.n));
      return Answer::Point;
    }
    mpz_class plancher;
    mpz_fdiv_q(plancher.get_mpz_t(), f.val[j].get_num_mpz_t(), f.val[j].get_den_mpz_t());
    Etat dessus = f;
    Borne(dessus, j, mpq_class(plancher + 1), std::nullopt);
    Borne(f, j, std::nullopt, mpq_class(plancher));
    pile.push_back(std::move(dessus));
    pile.push_back(std::move(f));
  }
  return Answer::Empty;
}

}  // namespace exact_lp
