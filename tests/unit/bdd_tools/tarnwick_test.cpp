// The boolean conditions tool against an explicit search on random safe
// nets with inhibitor arcs and forbidden markings (seeded), and its clauses
// checked marking by marking.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_env.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/tarnwick/tarnwick_fixpoint.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/tarnwick/tarnwick_net.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/tarnwick/tarnwick_print.hpp"
#include "tests/unit/bdd_tools/oracle.hpp"

using namespace cmu_bdd;

// The library's entry refers to the tool's service; these tests call the
// tools' pieces directly.
VtEndStatus VtServiceMain(int, char**) { return kVt_EndNoProblem; }

namespace {

struct Forbidden {
  uint32_t marked, empty;  // one part: these places marked, those empty
};

struct Case {
  oracle::Net net;
  std::vector<std::vector<int32_t>> inhib;
  std::vector<Forbidden> parts;
};

uint32_t Inhibitors(const Case& c, int t) {
  uint32_t m = 0;
  for (int i = 0; i < c.net.P; ++i)
    if (c.inhib[i][t] > 0) m |= 1u << i;
  return m;
}

bool Accepted(const Case& c, uint32_t m) {
  for (const Forbidden& f : c.parts)
    if ((m & f.marked) == f.marked && (m & f.empty) == 0) return false;
  return true;
}

// Markings reached by firing into accepted markings only; false when a
// firing would put a second token into a place (the abstraction then keeps
// both values and differs on purpose).
bool Explore(const Case& c, std::set<uint32_t>& seen) {
  const oracle::Net& n = c.net;
  for (int i = 0; i < n.P; ++i)
    if (n.Marking[i] > 1) return false;
  seen = {n.initial()};
  std::vector<uint32_t> todo{n.initial()};
  while (!todo.empty()) {
    const uint32_t m = todo.back();
    todo.pop_back();
    for (int t = 0; t < n.T; ++t) {
      const uint32_t in = n.in(t), out = n.out(t);
      if ((m & in) != in || (m & Inhibitors(c, t)) != 0) continue;
      for (int q = 0; q < n.P; ++q) {
        if (!((out >> q) & 1)) continue;
        const int d = n.Post[q][t] - n.Pre[q][t];
        if (d >= 2 || (d == 1 && ((m >> q) & 1))) return false;
      }
      const uint32_t next = (m & ~(in & ~out)) | out;
      if (Accepted(c, next) && seen.insert(next).second) todo.push_back(next);
    }
  }
  return true;
}

Case RandomCase(std::mt19937& g) {
  Case c;
  c.net = oracle::Random(g, 6, 5);
  for (auto& m : c.net.Marking) m = m > 0 ? 1 : 0;
  std::uniform_int_distribution<int> w(0, 9);
  c.inhib.assign(c.net.P, std::vector<int32_t>(c.net.T, 0));
  for (auto& row : c.inhib)
    for (auto& x : row) x = w(g) == 0 ? 1 : 0;
  const int parts = w(g) < 5 ? 0 : w(g) % 3;
  const uint32_t all = (1u << c.net.P) - 1;
  for (int k = 0; k < parts && c.net.P > 0; ++k) {
    uint32_t a = static_cast<uint32_t>(g()) & all, b = static_cast<uint32_t>(g()) & all & ~a;
    if (a == 0 && b == 0) a = 1;
    c.parts.push_back({a, b});
  }
  return c;
}

void Load(const Case& c) {
  tarnwick::NbPlaces = c.net.P;
  tarnwick::NbTrans = c.net.T;
  tarnwick::Pre = c.net.Pre;
  tarnwick::Post = c.net.Post;
  tarnwick::Inhib = c.inhib;
  tarnwick::Marking = c.net.Marking;
  tarnwick::NameObj.clear();
  tarnwick::NumObj.clear();
  for (int i = 0; i < c.net.P; ++i) tarnwick::NameObj.push_back("P" + std::to_string(i));
  for (int t = 0; t < c.net.T; ++t) tarnwick::NameObj.push_back("T" + std::to_string(t));
  tarnwick::InitPlTr();
}

bdd AcceptedSet(bdd_manager M, const Case& c) {
  bdd forbidden = bdd_zero(M);
  for (const Forbidden& f : c.parts) {
    bdd cube = bdd_one(M);
    for (int q = 0; q < c.net.P; ++q) {
      if (!((f.marked | f.empty) >> q & 1)) continue;
      // Variable true = empty.
      bdd lit = (f.marked >> q) & 1 ? bdd_not(M, tarnwick::p[q]) : bdd_identity(M, tarnwick::p[q]);
      bdd d = bdd_and(M, cube, lit);
      bdd_free(M, cube);
      bdd_free(M, lit);
      cube = d;
    }
    bdd u = bdd_or(M, forbidden, cube);
    bdd_free(M, forbidden);
    bdd_free(M, cube);
    forbidden = u;
  }
  bdd a = bdd_not(M, forbidden);
  bdd_free(M, forbidden);
  return a;
}

// The markings (bit set = marked) outside f.
std::set<uint32_t> Outside(bdd_manager M, bdd f, int P) {
  std::set<uint32_t> s;
  for (uint32_t m = 0; m < (1u << P); ++m) {
    bdd g = bdd_identity(M, f);
    for (int i = 0; i < P; ++i) {
      bdd lit = (m >> i) & 1 ? bdd_not(M, tarnwick::p[i]) : bdd_identity(M, tarnwick::p[i]);
      bdd h = bdd_and(M, g, lit);
      bdd_free(M, g);
      bdd_free(M, lit);
      g = h;
    }
    if (g == bdd_zero(M)) s.insert(m);
    bdd_free(M, g);
  }
  return s;
}

// Does marking m satisfy the clause ("P1 or not P3")?
bool Holds(const std::string& clause, uint32_t m) {
  std::istringstream in(clause);
  std::string w;
  bool negated = false;
  while (in >> w) {
    if (w == "or") continue;
    if (w == "not") {
      negated = true;
      continue;
    }
    const bool marked = (m >> std::stoi(w.substr(1))) & 1;
    if (marked != negated) return true;
    negated = false;
  }
  return false;
}

TEST(TarnwickFixpoint, ReachableSetAndClausesAgreeWithExplicitSearch) {
  g_vtStandalone = true;
  int compared = 0;
  for (int seed = 1; seed <= 300; ++seed) {
    std::mt19937 g(5000 + seed);
    const Case c = RandomCase(g);
    std::set<uint32_t> R;
    if (!Explore(c, R)) continue;
    ++compared;
    Load(c);
    bdd_manager M = tarnwick::MakeVariables();
    bdd accepted = AcceptedSet(M, c);
    bdd f = tarnwick::Invariants(M, accepted);
    EXPECT_EQ(Outside(M, f, c.net.P), R) << "seed " << seed;

    testing::internal::CaptureStdout();
    std::string buffer;
    tarnwick::PrintSop2(buffer, M, f, true);
    std::string out = testing::internal::GetCapturedStdout();
    const std::string title = std::string("from ") + VtEnvToolName() + ":";
    ASSERT_EQ(out.compare(0, title.size(), title), 0) << out;
    out.erase(0, title.size());
    std::vector<std::string> clauses;
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);) clauses.push_back(l);
    if (f == bdd_zero(M)) {
      EXPECT_EQ(buffer, "False") << "seed " << seed;
      EXPECT_TRUE(clauses.empty()) << "seed " << seed;
    }
    for (uint32_t m = 0; m < (1u << c.net.P); ++m) {
      bool all = true;
      for (const auto& cl : clauses) all = all && Holds(cl, m);
      EXPECT_EQ(all, R.count(m) == 1) << "seed " << seed << " marking " << m << "\n" << out;
    }
    bdd_free(M, f);
    bdd_free(M, accepted);
    bdd_quit(M);
  }
  EXPECT_GT(compared, 100);
  g_vtStandalone = false;
}

// The order of introduction on a hand-made net: first the enabled
// transition with most places, then by score.
TEST(TarnwickFixpoint, TransitionOrder) {
  Case c;
  // p0 -> t0 -> p1 -> t1 -> p2; t2 needs p3 (empty) and p2, makes p4.
  c.net.P = 5;
  c.net.T = 3;
  c.net.Pre = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 0}};
  c.net.Post = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1}};
  c.net.Marking = {1, 0, 0, 0, 0};
  c.inhib.assign(5, std::vector<int32_t>(3, 0));
  Load(c);
  EXPECT_EQ(tarnwick::Ordre_Local_Utile_tiers(), (std::vector<int32_t>{0, 1, 2}));
  // None enabled at first: transition 0 leads; the widest follows.
  c.net.Marking = {0, 0, 0, 0, 0};
  Load(c);
  EXPECT_EQ(tarnwick::Ordre_Local_Utile_tiers(), (std::vector<int32_t>{0, 1, 2}));
  // t1 leads; then t2 (three places, one of them local) before t0.
  c.net.Marking = {0, 1, 0, 0, 0};
  Load(c);
  EXPECT_EQ(tarnwick::Ordre_Local_Utile_tiers(), (std::vector<int32_t>{1, 2, 0}));
}

}  // namespace
