// The bounds dravel writes for random nets against the bounds of the state
// equation M = M0 + C.s (M, s >= 0 over the rationals) found here by
// Fourier-Motzkin elimination of s in GMP integers: the smallest marking
// of each place rounded up, the largest rounded down or none. dravel
// proves each bound exactly before writing it, so every bound must be the
// oracle's. Two tables of nets: weights and markings up to a thousand, and
// numbers drawn with a bias to the edges (0, 1, 2^31 - 1, 2^31, 2^32,
// 2^53); a net holding a number past 2^31 - 1 is refused (status 1, no
// result file). Without lp_solve (a directory that has none) every bound
// is the exact search's alone. Under time budgets that end the run before
// some or all of its bounds are proved (-b from 0.002 to 0.1 s, drawn per
// net: lp_solve's runs alone spend a few milliseconds), each bound written
// is the oracle's or a looser one (0, +oo), never a tighter one.

#include <gmpxx.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/unit/support/matrix_net.hpp"
#include "tests/unit/support/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

using Net = test_support::MatrixNet;

// One to four places, one to three transitions, about half the weights 0;
// the others and the markings from 1 to top (markings also 0).
// With top past 2^31 - 1, the numbers come from the edges of the ranges
// the tool and its solver meet, or near them.
Net RandomNet(std::mt19937& rng, int64_t top) {
  std::uniform_int_distribution<int> np(1, 4), nt(1, 3), coin(0, 1), pick(0, 15);
  std::uniform_int_distribution<int64_t> uniform(1, top > 2147483647 ? 2147483647 : top), small(1, 3);
  auto value = [&](std::mt19937& g) -> int64_t {
    if (top <= 2147483647) return uniform(g);
    static const int64_t edges[] = {1, 2, 2147483647, 2147483646, 2147483645, 1073741824, 2147483647,
                                    2147483646, 1, 7, 2147483647, 999999937};
    const int k = pick(g);
    if (k < 12) return edges[k];
    if (k == 12) return uniform(g);
    // Rarely, a number the reader must refuse.
    return std::uniform_int_distribution<int>(0, 9)(g) ? 2147483647 : k == 13 ? int64_t{1} << 31 : k == 14 ? int64_t{1} << 32 : int64_t{1} << 53;
  };
  Net n;
  n.places = np(rng);
  n.transitions = nt(rng);
  auto weight = [&]() -> int64_t { return coin(rng) ? 0 : coin(rng) ? small(rng) : value(rng); };
  for (auto* m : {&n.pre, &n.post}) {
    m->assign(n.places, std::vector<int64_t>(n.transitions));
    for (auto& row : *m)
      for (int64_t& w : row) w = weight();
  }
  for (int p = 0; p < n.places; ++p) n.m0.push_back(coin(rng) ? 0 : value(rng));
  return n;
}

// a.x <= b over the variables s_1 .. s_T, then z.
struct Row {
  std::vector<mpz_class> a;
  mpz_class b;
};

// Divides a row by the gcd of its coefficients when it divides the
// constant too (the same rational points).
void Normalise(Row& r) {
  mpz_class g = 0;
  for (const mpz_class& c : r.a) g = gcd(g, c);
  if (g <= 1) return;
  mpz_class q, rem;
  mpz_fdiv_qr(q.get_mpz_t(), rem.get_mpz_t(), r.b.get_mpz_t(), g.get_mpz_t());
  if (rem != 0) return;
  for (mpz_class& c : r.a) c /= g;
  r.b = q;
}

struct Bounds {
  mpz_class lower;                  // the smallest marking, rounded up
  std::optional<mpz_class> upper;   // the largest, rounded down; none: unbounded
};

// The state equation's bounds of place p, by eliminating s_1 .. s_T.
Bounds Oracle(const Net& n, int p) {
  const int T = n.transitions, z = T;
  std::vector<Row> rows;
  auto row = [&]() { return Row{std::vector<mpz_class>(T + 1, 0), 0}; };
  for (int t = 0; t < T; ++t) {
    Row r = row();
    r.a[t] = -1;
    rows.push_back(r);
  }
  for (int q = 0; q < n.places; ++q) {
    Row r = row();  // -(C_q . s) <= M0_q
    for (int t = 0; t < T; ++t) r.a[t] = mpz_class(static_cast<long>(n.pre[q][t] - n.post[q][t]));
    r.b = static_cast<long>(n.m0[q]);
    rows.push_back(r);
  }
  Row up = row(), down = row();  // z - C_p . s = M0_p
  for (int t = 0; t < T; ++t) {
    up.a[t] = mpz_class(static_cast<long>(n.pre[p][t] - n.post[p][t]));
    down.a[t] = -up.a[t];
  }
  up.a[z] = 1;
  down.a[z] = -1;
  up.b = static_cast<long>(n.m0[p]);
  down.b = -up.b;
  rows.push_back(up);
  rows.push_back(down);
  for (int v = 0; v < T; ++v) {
    std::vector<Row> pos, neg, next;
    for (const Row& r : rows) (r.a[v] > 0 ? pos : r.a[v] < 0 ? neg : next).push_back(r);
    for (const Row& a : pos)
      for (const Row& b : neg) {
        Row c = row();
        const mpz_class ka = -b.a[v], kb = a.a[v];
        for (int j = 0; j <= T; ++j) c.a[j] = ka * a.a[j] + kb * b.a[j];
        c.b = ka * a.b + kb * b.b;
        Normalise(c);
        next.push_back(c);
      }
    // Without duplicates the rows stay few.
    std::vector<Row> kept;
    std::set<std::vector<mpz_class>> seen;
    for (Row& r : next) {
      std::vector<mpz_class> key = r.a;
      key.push_back(r.b);
      if (seen.insert(key).second) kept.push_back(std::move(r));
    }
    rows = std::move(kept);
  }
  Bounds out;
  out.lower = 0;
  for (const Row& r : rows) {
    const mpz_class& a = r.a[z];
    if (a > 0) {  // z <= b / a
      mpz_class f;
      mpz_fdiv_q(f.get_mpz_t(), r.b.get_mpz_t(), a.get_mpz_t());
      if (!out.upper || f < *out.upper) out.upper = f;
    } else if (a < 0) {  // z >= b / a
      mpz_class c;
      mpz_cdiv_q(c.get_mpz_t(), r.b.get_mpz_t(), a.get_mpz_t());
      if (c > out.lower) out.lower = c;
    }
  }
  return out;
}

struct Written {
  mpz_class lower;
  std::optional<mpz_class> upper;
};

struct Draw {
  unsigned seed;
  int64_t top;
  const char* lpSolveDir;
  bool budgets = false;  // -b drawn per net from short times, else the default
};

void PrintTo(const Draw& d, std::ostream* os) {
  *os << d.seed << ", " << d.top << ", " << d.lpSolveDir << (d.budgets ? ", short budgets" : "");
}

class BoundsProperty : public ::testing::TestWithParam<Draw> {
 protected:
  // dravel's bounds, one a place; none when the run failed without a
  // result file.
  std::optional<std::vector<Written>> Dravel(const Net& n, const char* lpSolveDir, const char* budget, int* status,
                                             std::string* text) {
    fs::remove(dir_.path() / "res");
    { std::ofstream(dir_.path() / "n.m") << n.Text(); }
    const std::string cmd = "cd '" + dir_.path().string() + "' && '" CORVANE_BIN_DIR "/dravel' -s " +
                            (budget ? std::string("-b ") + budget + " " : std::string()) + "n.m res " + lpSolveDir +
                            " 2>/dev/null";
    const int rc = std::system(cmd.c_str());
    *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::ifstream in(dir_.path() / "res");
    if (!in) return std::nullopt;
    std::ostringstream all;
    all << in.rdbuf();
    *text = all.str();
    std::istringstream lines(*text);
    std::vector<Written> out;
    std::string line;
    while (std::getline(lines, line)) {
      if (line.empty() || line[0] != '[') continue;
      std::istringstream f(line.substr(1, line.size() - 2));
      std::string lo, dots, hi;
      f >> lo >> dots >> hi;
      Written w;
      w.lower = mpz_class(lo);
      if (hi != "+oo") w.upper = mpz_class(hi);
      out.push_back(w);
    }
    return out;
  }

  temp_dir dir_;
};

std::string Show(const std::optional<mpz_class>& v) { return v ? v->get_str() : "+oo"; }

// 100 nets a row of the table.
TEST_P(BoundsProperty, BoundsHoldAndMatchTheStateEquation) {
  const auto [seed, top, lpSolveDir, budgets] = GetParam();
  std::mt19937 rng(seed);
  static const char* const kBudgets[] = {"0.002", "0.01", "0.03", "0.1"};
  int refused = 0;
  for (int k = 0; k < 100; ++k) {
    const Net n = RandomNet(rng, top);
    const char* budget = budgets ? kBudgets[std::uniform_int_distribution<int>(0, 3)(rng)] : nullptr;
    int status = 0;
    std::string text;
    const std::optional<std::vector<Written>> got = Dravel(n, lpSolveDir, budget, &status, &text);
    bool outside = false;
    for (const auto* m : {&n.pre, &n.post})
      for (const auto& row : *m)
        for (int64_t w : row) outside = outside || w > 2147483647;
    for (int64_t m : n.m0) outside = outside || m > 2147483647;
    if (outside) {
      // Refused, leaving no result.
      ASSERT_FALSE(got) << n.Text();
      ASSERT_EQ(status, 1);
      ++refused;
      continue;
    }
    ASSERT_TRUE(got) << "dravel failed on\n" << n.Text();
    ASSERT_EQ(status, 0);
    ASSERT_EQ(got->size(), static_cast<size_t>(n.places)) << text;
    for (int p = 0; p < n.places; ++p) {
      const Bounds want = Oracle(n, p);
      const Written& w = (*got)[p];
      const std::string where = "place " + std::to_string(p + 1) + ": written [" + w.lower.get_str() +
                                " ... " + Show(w.upper) + "], state equation [" + want.lower.get_str() +
                                " ... " + Show(want.upper) + "]" + (budget ? std::string(" (-b ") + budget + ")" : "") +
                                "\nnet\n" + n.Text();
      if (budget) {
        EXPECT_LE(w.lower, want.lower) << where;
        if (w.upper) {
          EXPECT_TRUE(want.upper && *w.upper >= *want.upper) << where;
        }
      } else {
        EXPECT_EQ(w.lower, want.lower) << where;
        EXPECT_EQ(w.upper, want.upper) << where;
      }
      if (HasFailure()) return;
    }
  }
  // The refusals are a few of the nets with large numbers.
  EXPECT_LE(refused, 50);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BoundsProperty,
                         ::testing::Values(Draw{1, 1001, "/usr/bin/"}, Draw{2, 1001, "/usr/bin/"},
                                           Draw{3, int64_t{1} << 53, "/usr/bin/"},
                                           Draw{4, int64_t{1} << 53, "/usr/bin/"},
                                           Draw{5, int64_t{1} << 53, "/usr/bin/"},
                                           Draw{6, int64_t{1} << 53, "/usr/bin/"},
                                           Draw{7, 1001, "/nowhere/"},
                                           Draw{8, int64_t{1} << 53, "/nowhere/"},
                                           Draw{9, int64_t{1} << 53, "/usr/bin/", true},
                                           Draw{10, 1001, "/usr/bin/", true}),
                         [](const ::testing::TestParamInfo<Draw>& p) {
                           return std::to_string(p.param.seed) + (p.param.top > 1001 ? "_edges" : "_small") +
                                  (std::string(p.param.lpSolveDir) == "/usr/bin/" ? "" : "_exact_alone") +
                                  (p.param.budgets ? "_short_budgets" : "");
                         });

}  // namespace
