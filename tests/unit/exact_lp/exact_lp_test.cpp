// The exact solver against an enumeration written here: random systems of
// two or three variables, each bounded by a row x <= 4, rows with
// coefficients and constants drawn with a bias to the edges (0, 1, 2^31 - 1,
// 2^31, 2^32, 2^53, 2^63); whether an integer point exists is known by
// trying every one. One problem is asked again after each row it is given,
// from the basis the last question left, and must answer as a fresh one
// does. A search that cannot end (2x - 2y = 1 has rational points only, and
// no bound stops the branch and bound) ends at its deadline with no answer.
// The seed: EXACT_LP_SEED.
#include "LIGHT_TOOLS/COMPONENTS/exact_lp/exact_lp.hpp"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/unit/support/seed.hpp"

namespace {

using exact_lp::Answer;
using exact_lp::Rel;
using exact_lp::Row;

mpz_class Edge(std::mt19937& g) {
  static const char* const large[] = {"2147483647", "2147483648", "4294967296", "9007199254740992",
                                      "9223372036854775808"};
  const int k = std::uniform_int_distribution<int>(0, 99)(g);
  mpz_class v;
  if (k < 70) v = k % 4;
  else v = mpz_class(large[k % 5]);
  return std::uniform_int_distribution<int>(0, 2)(g) == 0 ? mpz_class(-v) : v;
}

Row RandomRow(std::mt19937& g, size_t n) {
  Row r;
  for (size_t j = 0; j < n; ++j) {
    // Mostly small coefficients, so that points exist often.
    mpz_class c = std::uniform_int_distribution<int>(0, 3)(g) ? mpz_class(std::uniform_int_distribution<int>(-3, 3)(g))
                                                               : Edge(g);
    if (c != 0) r.terms.emplace_back(j, c);
  }
  r.rel = static_cast<Rel>(std::uniform_int_distribution<int>(0, 2)(g));
  r.b = std::uniform_int_distribution<int>(0, 2)(g) ? mpz_class(std::uniform_int_distribution<int>(-6, 12)(g)) : Edge(g);
  return r;
}

bool Holds(const Row& r, const std::vector<long>& x) {
  mpz_class v = 0;
  for (const auto& [j, c] : r.terms) v += c * x[j];
  const int d = cmp(v, r.b);
  return r.rel == Rel::AtMost ? d <= 0 : r.rel == Rel::AtLeast ? d >= 0 : d == 0;
}

// Whether some point of {0..4}^n satisfies every row.
bool Enumerated(size_t n, const std::vector<Row>& rows) {
  std::vector<long> x(n, 0);
  for (;;) {
    bool all = true;
    for (const Row& r : rows) all = all && Holds(r, x);
    if (all) return true;
    size_t j = 0;
    while (j < n && ++x[j] > 4) x[j++] = 0;
    if (j == n) return false;
  }
}

TEST(ExactLp, IntegerAnswersMatchTheEnumeration) {
  const unsigned seed = test_support::seedFrom("EXACT_LP_SEED", 111);
  std::printf("EXACT_LP_SEED=%u\n", seed);
  std::mt19937 g(seed);
  int points = 0, empties = 0;
  for (int k = 0; k < 300; ++k) {
    const size_t n = std::uniform_int_distribution<size_t>(2, 3)(g);
    std::vector<Row> rows;
    exact_lp::Problem kept(n);
    for (size_t j = 0; j < n; ++j) {
      Row r;
      r.terms.emplace_back(j, 1);
      r.rel = Rel::AtMost;
      r.b = 4;
      rows.push_back(r);
      kept.AddRow(r);
    }
    const int extra = std::uniform_int_distribution<int>(1, 4)(g);
    for (int i = 0; i < extra; ++i) {
      const Row r = RandomRow(g, n);
      rows.push_back(r);
      kept.AddRow(r);
      const bool want = Enumerated(n, rows);
      std::vector<mpq_class> point;
      const Answer fresh = exact_lp::Solve(n, rows, true, &point, exact_lp::Limits{100000, 100000, {}});
      ASSERT_NE(fresh, Answer::NoAnswer) << "seed " << seed << " case " << k;
      EXPECT_EQ(fresh == Answer::Point, want) << "seed " << seed << " case " << k << " row " << i;
      if (fresh == Answer::Point) {
        std::vector<long> x;
        for (const mpq_class& v : point) {
          ASSERT_EQ(v.get_den(), 1);
          x.push_back(v.get_num().get_si());
        }
        for (const Row& r : rows) EXPECT_TRUE(Holds(r, x)) << "seed " << seed << " case " << k;
      }
      std::vector<mpq_class> again;
      EXPECT_EQ(kept.Feasible(true, &again, exact_lp::Limits{100000, 100000, {}}), fresh)
          << "seed " << seed << " case " << k << " row " << i;
      (want ? points : empties)++;
    }
    if (HasFailure()) return;
  }
  EXPECT_GT(points, 0);
  EXPECT_GT(empties, 0);
}

TEST(ExactLp, SearchWithoutEndStopsAtItsDeadline) {
  // 2x - 2y = 1: every rational point has x - y = 1/2, no integer one, and
  // no bound makes the branch and bound run out of problems.
  Row r;
  r.terms = {{0, 2}, {1, -2}};
  r.rel = Rel::Equal;
  r.b = 1;
  EXPECT_EQ(exact_lp::Solve(2, {r}, false), Answer::Point);
  const auto start = exact_lp::Clock::now();
  const exact_lp::Limits until = exact_lp::Limits::Until(start + std::chrono::milliseconds(300));
  EXPECT_EQ(exact_lp::Solve(2, {r}, true, nullptr, until), Answer::NoAnswer);
  const auto took = exact_lp::Clock::now() - start;
  EXPECT_GE(took, std::chrono::milliseconds(300));
  EXPECT_LT(took, std::chrono::seconds(5));
  // A deadline already passed answers at once, and the problem stays usable.
  exact_lp::Problem p(2);
  p.AddRow(r);
  EXPECT_EQ(p.Feasible(true, nullptr, exact_lp::Limits::Until(start)), Answer::NoAnswer);
  EXPECT_EQ(p.Feasible(false, nullptr, exact_lp::Limits{}), Answer::Point);
  std::optional<mpq_class> best;
  EXPECT_EQ(p.Maximise({{0, 1}}, &best, exact_lp::Limits{}), Answer::Point);
  EXPECT_FALSE(best.has_value());  // x grows without bound
}

}  // namespace
