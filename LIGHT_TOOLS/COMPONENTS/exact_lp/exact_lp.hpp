#pragma once
// Exact answers to linear problems over non-negative variables: whether
// rows a.x rel b have a solution, over the rationals or over the integers,
// and the largest value of a linear objective, found with GMP numbers.
// lp_solve computes in doubles; each of its answers that a tool prints or
// acts on is confirmed here first.
//
// Every search is bounded: by problems of the branch and bound, by pivots
// in one problem, and by a deadline on the steady clock. Past any of them
// the answer is NoAnswer, which a caller turns into its sound answer.
#include <gmpxx.h>

#include <chrono>
#include <cstddef>
#include <limits>
#include <memory>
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

using Clock = std::chrono::steady_clock;

// How far a search may go before it answers NoAnswer: problems of the
// branch and bound, pivots in one of them, and the time by which it ends
// (none: no clock). kNoLimit lifts a count.
struct Limits {
  static constexpr size_t kNoLimit = std::numeric_limits<size_t>::max();
  size_t nodes = 200;
  size_t pivots = 2000;
  std::optional<Clock::time_point> deadline;

  // No count, only the deadline.
  static Limits Until(Clock::time_point when) { return Limits{kNoLimit, kNoLimit, when}; }
  bool Expired() const { return deadline && Clock::now() >= *deadline; }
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

class Tableau;

// One problem asked several questions: rows are added as the caller learns
// them, and each question starts from where the last one left the search
// (its basis), which is where most of the next answer lies. Variables
// 0 .. n-1 are bounded below by 0; each row adds one variable, its value
// a.x, bounded as the row says.
class Problem {
 public:
  explicit Problem(size_t n);
  ~Problem();
  Problem(Problem&&) noexcept;
  Problem& operator=(Problem&&) noexcept;

  // Adds the row; the variable that carries its value.
  size_t AddRow(const Row& row);

  // Whether the rows have a solution, as Solve answers it.
  Answer Feasible(bool integer, std::vector<mpq_class>* point, const Limits& limits);
  // The largest value of the objective over the rational solutions of the
  // rows, as Maximise answers it.
  Answer Maximise(const std::vector<std::pair<size_t, mpz_class>>& objective, std::optional<mpq_class>* best,
                  const Limits& limits);

 private:
  std::unique_ptr<Tableau> t_;
};

}  // namespace exact_lp
