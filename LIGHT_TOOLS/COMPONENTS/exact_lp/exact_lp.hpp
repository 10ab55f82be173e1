#pragma once
// Exact answers to small linear problems over non-negative variables:
// whether rows a.x rel b have a solution, over the rationals or over the
// integers, found with GMP rationals. lp_solve computes in doubles; each
// of its answers that a tool prints or acts on is confirmed here first.
#include <gmpxx.h>

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace exact_lp {

enum class Rel { AtMost, Equal, AtLeast };

// sum of terms (variable, coefficient) rel b.
struct Row {
  std::vector<std::pair<size_t, mpz_class>> terms;
  Rel rel = Rel::AtMost;
  mpz_class b;
};

enum class Answer {
  Empty,     // no solution exists
  Point,     // a solution was found
  NoAnswer,  // the bounded search stopped first
};

// How far a search may go before it answers NoAnswer: problems of the
// branch and bound, and pivots in one of them.
struct Limits {
  int nodes = 200;
  size_t pivots = 2000;
};

// Whether rows over the non-negative variables 0 .. n-1 have a solution:
// in integers when integer is set, else in rationals. With Point and a
// point given, the solution found (n values) is written there.
Answer Solve(size_t n, const std::vector<Row>& rows, bool integer, std::vector<mpq_class>* point = nullptr,
             Limits limits = {});

// The largest value of the objective (terms as in a row) over the rational
// solutions of rows: with Point, *best is it, or none when the objective
// grows without bound.
Answer Maximise(size_t n, const std::vector<Row>& rows, const std::vector<std::pair<size_t, mpz_class>>& objective,
                std::optional<mpq_class>* best, Limits limits = {});

}  // namespace exact_lp
