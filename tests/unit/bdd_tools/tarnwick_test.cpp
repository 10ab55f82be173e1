// The boolean conditions tool against an explicit search on random safe
// nets with inhibitor arcs and forbidden markings (seeded), and its clauses
// checked marking by marking.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <unistd.h>

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_env.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/tarnwick/tarnwick_fixpoint.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/tarnwick/tarnwick_net.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/tarnwick/tarnwick_print.hpp"
#include "tests/unit/bdd_tools/oracle.hpp"
#include "tests/unit/support/seed.hpp"

using namespace cmu_bdd;

// The library's entry refers to the tool's service; these tests call the
// tools' pieces directly.
VtEndStatus VtServiceMain(int, char**) { return kVt_EndNoProblem; }

namespace {

struct Forbidden {
  uint32_t marked, empty;  // one part: these places marked, those empty
};

struct Case {
  oracle::Net net;  // with its inhibitor arcs
  std::vector<Forbidden> parts;
};

bool Accepted(const Case& c, uint32_t m) {
  for (const Forbidden& f : c.parts)
    if ((m & f.marked) == f.marked && (m & f.empty) == 0) return false;
  return true;
}

// Markings reached from an accepted initial marking by firing into
// accepted markings only: a transition fires while its input places are
// marked and each place that inhibits it holds fewer tokens than every
// arc's weight; it empties its inputs that are not outputs and marks its
// outputs. False when a firing would put a second token into a place (the
// abstraction then keeps both values and differs on purpose).
bool Explore(const Case& c, std::set<uint32_t>& seen) {
  const oracle::Net& n = c.net;
  for (int i = 0; i < n.P; ++i)
    if (n.Marking[i] > 1) return false;
  seen.clear();
  if (!Accepted(c, n.initial())) return true;
  seen.insert(n.initial());
  std::vector<uint32_t> todo{n.initial()};
  while (!todo.empty()) {
    const uint32_t m = todo.back();
    todo.pop_back();
    for (int t = 0; t < n.T; ++t) {
      const uint32_t in = n.in(t), out = n.out(t);
      if ((m & in) != in || !n.Uninhibited(m, t)) continue;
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
  // A third general nets (some of them not safe, left out), the others
  // safe ones.
  c.net = g() % 3 == 0 ? oracle::Random(g, 6, 5) : oracle::RandomSafe(g, 8, 6);
  for (auto& m : c.net.Marking) m = m > 0 ? 1 : 0;
  oracle::AddInhibitors(g, c.net, 30, 30);
  std::uniform_int_distribution<int> w(0, 9);
  const int parts = w(g) < 5 ? 0 : w(g) % 3;
  const uint32_t all = (1u << c.net.P) - 1;
  for (int k = 0; k < parts && c.net.P > 0; ++k) {
    uint32_t a = static_cast<uint32_t>(g()) & all, b = static_cast<uint32_t>(g()) & all & ~a;
    if (a == 0 && b == 0) a = 1;
    c.parts.push_back({a, b});
  }
  return c;
}

// Files of one test go under the temporary directory with the test's name
// and the process number.
std::string Path(const std::string& name) {
  return testing::TempDir() + testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
         std::to_string(getpid()) + "_" + name;
}

// The net through its matrix file (parallel inhibitor arcs as "1+3"), and
// the names P<i> and T<t>.
void Load(const Case& c) {
  const std::string file = Path("net.m");
  std::ofstream(file, std::ios::binary) << oracle::MatrixFile(c.net);
  ASSERT_TRUE(tarnwick::ReadNet(file.c_str())) << oracle::MatrixFile(c.net);
  std::remove(file.c_str());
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

// The clauses PrintSop2 sends for f, one a line (the title taken off), and
// what it leaves in the buffer.
std::vector<std::string> Clauses(bdd_manager M, bdd f, std::string* left) {
  testing::internal::CaptureStdout();
  left->clear();
  tarnwick::PrintSop2(*left, M, f, true);
  std::string out = testing::internal::GetCapturedStdout();
  const std::string title = std::string("from ") + VtEnvToolName() + ":";
  EXPECT_EQ(out.compare(0, title.size(), title), 0) << out;
  out.erase(0, title.size());
  // A set without clauses ends the title's line.
  if (out == "\n") out.clear();
  std::vector<std::string> clauses;
  std::istringstream lines(out);
  for (std::string l; std::getline(lines, l);) clauses.push_back(l);
  return clauses;
}

// Whether marking m meets the printed condition: every clause, or the
// constant left in the buffer.
bool Meets(const std::vector<std::string>& clauses, const std::string& left, uint32_t m) {
  if (left == "True") return true;
  if (left == "False") return false;
  bool all = true;
  for (const auto& cl : clauses) all = all && Holds(cl, m);
  return all;
}

// Random safe nets with inhibitor arcs (weights 1 to 3 and beyond, parallel
// arcs, places both input and inhibitor) and forbidden markings, read from
// their matrix files: the markings outside the result are those of the
// explicit search, and the printed condition holds in exactly those.
// BDD_TOOLS_SEED replays a run.
TEST(TarnwickFixpoint, ReachableSetAndClausesAgreeWithExplicitSearch) {
  g_vtStandalone = true;
  const unsigned base = test_support::seedFrom("BDD_TOOLS_SEED", 5000);
  int compared = 0;
  for (unsigned k = 1; k <= 600; ++k) {
    const unsigned seed = base + k;
    std::mt19937 g(seed);
    const Case c = RandomCase(g);
    std::set<uint32_t> R;
    if (!Explore(c, R)) continue;
    ++compared;
    Load(c);
    bdd_manager M = tarnwick::MakeVariables();
    bdd accepted = AcceptedSet(M, c);
    bdd f = tarnwick::Invariants(M, accepted);
    EXPECT_EQ(Outside(M, f, c.net.P), R) << "seed " << seed << "\n" << oracle::MatrixFile(c.net);
    std::string left;
    const std::vector<std::string> clauses = Clauses(M, f, &left);
    if (f == bdd_zero(M) || f == bdd_one(M)) {
      EXPECT_EQ(left, f == bdd_zero(M) ? "True" : "False") << "seed " << seed;
      EXPECT_TRUE(clauses.empty()) << "seed " << seed;
    }
    for (uint32_t m = 0; m < (1u << c.net.P); ++m)
      EXPECT_EQ(Meets(clauses, left, m), R.count(m) == 1) << "seed " << seed << " marking " << m;
    bdd_free(M, f);
    bdd_free(M, accepted);
    bdd_quit(M);
  }
  EXPECT_GT(compared, 200);
  g_vtStandalone = false;
}

oracle::Net MakeNet(int P, int T, std::vector<std::vector<int32_t>> pre, std::vector<std::vector<int32_t>> post,
                    std::vector<int32_t> marking) {
  oracle::Net n;
  n.P = P;
  n.T = T;
  n.Pre = std::move(pre);
  n.Post = std::move(post);
  n.Marking = std::move(marking);
  return n;
}

// Nets by hand: the condition printed, as the clauses' markings and the
// constant left in the buffer.
TEST(TarnwickFixpoint, SmallNetsByHand) {
  g_vtStandalone = true;
  struct Hand {
    const char* what;
    Case c;
    std::set<uint32_t> reached;
    const char* left;  // the constant, "" for clauses
  };
  // x, y, a, b: t0 moves x to y, t1 a to b unless y is marked; t1 then t0
  // reaches y and b.
  Case inhibited{MakeNet(4, 2, {{1, 0}, {0, 0}, {0, 1}, {0, 0}}, {{0, 0}, {1, 0}, {0, 0}, {0, 1}}, {1, 0, 1, 0}), {}};
  inhibited.net.Inhibitors = {{}, {{1, 1}}};
  // p: t takes its token away; every marking of one place is reached.
  Case consumed{MakeNet(1, 1, {{1}}, {{0}}, {1}), {}};
  // The same with the initial marking forbidden: nothing is reached.
  Case forbidden{MakeNet(1, 1, {{1}}, {{0}}, {1}), {{1, 0}}};
  // No places: the one marking is reached.
  Case none{MakeNet(0, 1, {}, {}, {}), {}};
  const Hand cases[] = {
      {"inhibited until the other fires", inhibited, {0b0101, 0b1001, 0b0110, 0b1010}, ""},
      {"every marking reached", consumed, {0, 1}, "True"},
      {"initial marking forbidden", forbidden, {}, "False"},
      {"no places", none, {0}, "True"},
  };
  for (const Hand& h : cases) {
    Load(h.c);
    bdd_manager M = tarnwick::MakeVariables();
    bdd accepted = AcceptedSet(M, h.c);
    bdd f = tarnwick::Invariants(M, accepted);
    EXPECT_EQ(Outside(M, f, h.c.net.P), h.reached) << h.what;
    std::string left;
    const std::vector<std::string> clauses = Clauses(M, f, &left);
    EXPECT_EQ(left, h.left) << h.what;
    for (uint32_t m = 0; m < (1u << h.c.net.P); ++m)
      EXPECT_EQ(Meets(clauses, left, m), h.reached.count(m) == 1) << h.what << " marking " << m;
    bdd_free(M, f);
    bdd_free(M, accepted);
    bdd_quit(M);
  }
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
