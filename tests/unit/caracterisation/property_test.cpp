// The characterisation of random small nets against their reachable
// markings, found by explicit search: every reachable marking satisfies
// every printed constraint, and "Exact characterization" is printed only
// when no unreachable integer point satisfies them all. For a bounded net
// the points are those up to three tokens past the largest marking of each
// place; for an unbounded one (a place passes ten tokens), the points of a
// small box, each of which must be reached without passing ten tokens.
// Every run must end within two minutes (the slowest of these nets asks
// lp_solve some 7,700 questions, one process each: 45 s, 50 s under the
// sanitizers). The program runs as a user runs it, with lp_solve from the
// search path. The same holds of nets with inhibitor arcs, against a search
// that honours them.
//
// Beside them, nets whose markings and weights go up to 2^31 - 1 (most
// often where a transition's firings are few): their reachable markings
// are searched up to 2,000 and each must satisfy every constraint (the
// initial marking first); an "Exact characterization" of a net searched
// whole must exclude every other point near the reachable ones (one token
// more or less in each place) and every unreachable M0 + C.s with up to
// three firings of each transition. Values are exact integers throughout.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/unit/support/matrix_net.hpp"
#include "tests/unit/support/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

using Marking = std::vector<int64_t>;

using Net = test_support::MatrixNet;

// Pre, then Post, place by place, each weight drawn in turn.
template <class Draw>
void FillArcs(Net& n, Draw draw) {
  for (auto* m : {&n.pre, &n.post}) {
    m->assign(n.places, std::vector<int64_t>(n.transitions));
    for (auto& row : *m)
      for (int64_t& w : row) w = draw();
  }
}

// Weights and markings from 0 to 3, zero the most likely: self-loops,
// transitions without inputs or outputs, and unbounded places come often.
Net RandomNet(std::mt19937& rng) {
  std::uniform_int_distribution<int> np(2, 4), nt(1, 4), pick(0, 6), mark(0, 4);
  const int weights[] = {0, 0, 0, 1, 1, 2, 3};
  const int markings[] = {0, 0, 1, 2, 3};
  Net n;
  n.places = np(rng);
  n.transitions = nt(rng);
  FillArcs(n, [&] { return weights[pick(rng)]; });
  for (int p = 0; p < n.places; ++p) n.m0.push_back(markings[mark(rng)]);
  return n;
}

// Two or three places, one or two transitions; weights half 0, else 1 to 3
// or (one in seven) from 2^20 to 2^31 - 1; markings 0, 1 to 5, or (one in
// two) from 2^29 to 2^31 - 1.
Net RandomLargeNet(std::mt19937& rng) {
  std::uniform_int_distribution<int> np(2, 3), nt(1, 2), pick(0, 99);
  std::uniform_int_distribution<int64_t> small(1, 3), tiny(1, 5), weight(int64_t{1} << 20, INT32_MAX),
      mark(int64_t{1} << 29, INT32_MAX);
  Net n;
  n.places = np(rng);
  n.transitions = nt(rng);
  FillArcs(n, [&]() -> int64_t {
    const int r = pick(rng);
    return r < 50 ? 0 : r < 70 ? 1 : r < 85 ? small(rng) : weight(rng);
  });
  for (int p = 0; p < n.places; ++p) {
    const int r = pick(rng);
    n.m0.push_back(r < 20 ? 0 : r < 45 ? tiny(rng) : mark(rng));
  }
  return n;
}

// Inhibitor arcs, per transition: (place, weight) as the matrix file holds
// them, parallel arcs repeated; a weight of 0 or less is no arc.
using Inhibitors = std::vector<std::vector<std::pair<int, int64_t>>>;

// Whether each place that inhibits t holds fewer tokens than every one of
// its arcs' weights.
bool Uninhibited(const Inhibitors& inh, const Marking& m, int t) {
  if (inh.empty()) return true;
  for (const auto& [q, w] : inh[t])
    if (w > 0 && m[q] >= w) return false;
  return true;
}

// The markings reachable from M0, depth first, a transition firing while it
// has its input tokens and no place inhibits it. A marking with a place past
// cap tokens is kept but not followed; past limit markings no more are
// kept. True when neither cut the search short.
bool Search(const Net& n, size_t limit, int64_t cap, std::set<Marking>& seen, const Inhibitors& inh = {}) {
  seen = {n.m0};
  std::vector<Marking> todo{n.m0};
  bool whole = true;
  while (!todo.empty()) {
    const Marking m = todo.back();
    todo.pop_back();
    for (int t = 0; t < n.transitions; ++t) {
      bool enabled = Uninhibited(inh, m, t);
      for (int p = 0; p < n.places; ++p) enabled = enabled && m[p] >= n.pre[p][t];
      if (!enabled) continue;
      Marking next = m;
      bool within = true;
      for (int p = 0; p < n.places; ++p) {
        next[p] += n.post[p][t] - n.pre[p][t];
        within = within && next[p] <= cap;
      }
      if (seen.count(next)) continue;
      if (seen.size() >= limit) {
        whole = false;
        continue;
      }
      seen.insert(next);
      if (within)
        todo.push_back(next);
      else
        whole = false;
    }
  }
  return whole;
}

// The markings reachable from M0, up to limit of them; true when that is
// all of them.
bool Explore(const Net& n, size_t limit, std::set<Marking>& seen) {
  return Search(n, limit, INT64_MAX, seen);
}

// Past this many tokens in a place a net counts as unbounded.
constexpr int kCap = 10;

// The markings reached by firings from markings of at most kCap tokens a
// place: all the reachable ones when the net is bounded (the answer is then
// true), else those found before a place passes kCap tokens.
bool Reachable(const Net& n, std::set<Marking>& seen, const Inhibitors& inh = {}) {
  return Search(n, SIZE_MAX, kCap, seen, inh);
}

struct Constraint {
  std::map<int, __int128> coef;  // place -> coefficient
  std::string rel;
  __int128 constant = 0;
  std::string text;

  bool Holds(const Marking& m) const {
    __int128 v = 0;
    for (const auto& [p, c] : coef) v += c * m[p];
    if (rel == "<=") return v <= constant;
    if (rel == ">=") return v >= constant;
    return v == constant;
  }
};

struct Result {
  bool read = false;     // a characterisation was printed
  bool refused = false;  // the transition order found an unfireable one
  std::string error;     // the error text sent, if any
  bool exact = false;
  std::vector<Constraint> system;
  std::string output;
};

// A constraint line: terms "_p<i>", "<c>*_p<i>", "+ " and "- " before
// terms, then "<=", "=" or ">=" and the constant.
bool ParseConstraint(const std::string& line, Constraint& c) {
  std::istringstream in(line);
  std::string tok;
  long sign = 1;
  c.text = line;
  while (in >> tok) {
    if (tok == "<=" || tok == "=" || tok == ">=") {
      c.rel = tok;
      long long k = 0;
      if (!(in >> k)) return false;
      c.constant = k;
      return true;
    }
    if (tok == "+") continue;
    if (tok == "-") {
      sign = -1;
      continue;
    }
    long long k = 1;
    std::string name = tok;
    if (const auto star = tok.find('*'); star != std::string::npos) {
      k = std::stoll(tok.substr(0, star));
      name = tok.substr(star + 1);
    }
    if (name.rfind("_p", 0) != 0) return false;
    c.coef[std::stoi(name.substr(2))] += sign * k;
    sign = 1;
  }
  return false;
}

// Runs the tool on the net, followed in its file by inhibitors, the text of
// an inhibitor block when there is one.
Result Characterise(const fs::path& dir, const Net& n, int seconds = 120, const std::string& inhibitors = "") {
  { std::ofstream(dir / "n.m") << n.Text() << inhibitors; }
  const std::string cmd = "cd '" + dir.string() + "' && timeout " + std::to_string(seconds) + " '" CORVANE_BIN_DIR
                          "/caracterisation' -s n.m 2>/dev/null";
  Result r;
  FILE* f = popen(cmd.c_str(), "r");
  if (f == nullptr) return r;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, f) != nullptr) r.output += buf;
  const int status = pclose(f);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 124)
    r.output += "\n(stopped after " + std::to_string(seconds) + " s)\n";
  std::istringstream lines(r.output);
  std::string line;
  bool started = false;
  const std::string prefix = "from caracterisation:";
  while (std::getline(lines, line)) {
    if (line.rfind(prefix, 0) == 0) line = line.substr(prefix.size());
    if (line.find("Reseau avec des transitions infranchissables") != std::string::npos)
      r.refused = true;
    if (line.rfind("RT(", 0) == 0) r.error = line;
    if (line == "Linear characterization") {
      started = true;
      continue;
    }
    if (!started) continue;
    if (line == "Invariants:" || line == "Properties:") continue;
    if (line == "Exact characterization" || line == "This characterization contains the reachability set") {
      r.exact = line == "Exact characterization";
      r.read = true;
      break;
    }
    Constraint c;
    if (!ParseConstraint(line, c)) return r;
    r.system.push_back(c);
  }
  return r;
}

// Every integer point of the box [0, bound[p]] that satisfies the system.
void Points(const std::vector<Constraint>& system, const Marking& bound, Marking& m, size_t p,
            std::vector<Marking>& out) {
  if (p == m.size()) {
    for (const Constraint& c : system)
      if (!c.Holds(m)) return;
    out.push_back(m);
    return;
  }
  for (m[p] = 0; m[p] <= bound[p]; ++m[p]) Points(system, bound, m, p + 1, out);
}

std::string Show(const Marking& m) {
  std::string s = "(";
  for (size_t i = 0; i < m.size(); ++i) s += (i ? "," : "") + std::to_string(m[i]);
  return s + ")";
}

class CharacterisationProperty : public ::testing::TestWithParam<unsigned> {
 protected:
  void SetUp() override { unsetenv("VT_TOOLS_ROOT"); }
  temp_dir dir_;
};

// The characterisation r of the net in file (its text) against its
// reachable markings reach (all of them when bounded): each satisfies every
// constraint, and an "Exact characterization" admits no unreachable point
// of the box around them (for an unbounded net, up to four tokens a place).
void CheckAgainst(const std::string& file, const Result& r, const std::set<Marking>& reach, bool bounded,
                  int places) {
  for (const Marking& m : reach)
    for (const Constraint& c : r.system)
      EXPECT_TRUE(c.Holds(m)) << "reachable " << Show(m) << " breaks " << c.text << "\nnet\n" << file;
  if (!r.exact || ::testing::Test::HasFailure()) return;
  Marking bound(places, bounded ? 0 : 4), m(places, 0);
  for (const Marking& k : reach)
    for (int p = 0; p < places && bounded; ++p) bound[p] = std::max(bound[p], k[p] + 3);
  std::vector<Marking> points;
  Points(r.system, bound, m, 0, points);
  for (const Marking& k : points)
    EXPECT_TRUE(reach.count(k)) << "\"Exact characterization\" admits the unreachable " << Show(k) << "\nnet\n"
                                << file << r.output;
}

// Each seed block checks 30 bounded and 10 unbounded nets; the blocks run
// side by side.
TEST_P(CharacterisationProperty, SoundAndExactOnlyWhenExact) {
  std::mt19937 rng(GetParam());
  int checked = 0, unbounded = 0, exact = 0;
  while (checked < 30 || unbounded < 10) {
    const Net n = RandomNet(rng);
    std::set<Marking> reach;
    const bool bounded = Reachable(n, reach);
    if (bounded ? checked >= 30 : unbounded >= 10) continue;
    const Result r = Characterise(dir_.path(), n);
    if (r.refused) continue;
    ++(bounded ? checked : unbounded);
    ASSERT_TRUE(r.read) << "no characterisation for\n" << n.Text() << r.output;
    if (bounded && r.exact) ++exact;
    CheckAgainst(n.Text(), r, reach, bounded, n.places);
    if (HasFailure()) return;
  }
  // The exact results are most of them, so the check above is not idle.
  EXPECT_GT(exact, checked / 3);
}

// Inhibitor arcs on a net: each cell gets none, one or two parallel arcs,
// more often on a place the transition takes from or fills, of weights 1 to
// 3 mostly, now and then one no marking here reaches (2^31 - 2, 2^31 - 1;
// past that the reader refuses the file)
// or one that is no arc (0, -1).
Inhibitors RandomInhibitors(std::mt19937& rng, const Net& n) {
  static const int64_t weights[] = {1, 1, 2, 2, 3, 3, 2147483646LL, 2147483647LL, 0, -1};
  std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(weights)) - 1), d(0, 99);
  Inhibitors inh(n.transitions);
  for (int t = 0; t < n.transitions; ++t)
    for (int q = 0; q < n.places; ++q) {
      if (d(rng) >= (n.pre[q][t] > 0 || n.post[q][t] > 0 ? 35 : 15)) continue;
      const int arcs = d(rng) < 25 ? 2 : 1;
      for (int k = 0; k < arcs; ++k) inh[t].push_back({q, weights[pick(rng)]});
    }
  return inh;
}

// The inhibitor block of a matrix file, parallel arcs joined by '+' ("2+1")
// as "matrice -c" writes them.
std::string InhibitorBlock(const Net& n, const Inhibitors& inh) {
  std::string s;
  for (int q = 0; q < n.places; ++q) {
    for (int t = 0; t < n.transitions; ++t) {
      std::string cell;
      for (const auto& [r, w] : inh[t])
        if (r == q) cell += (cell.empty() ? "" : "+") + std::to_string(w);
      s += (t ? " " : "") + (cell.empty() ? std::string("0") : cell);
    }
    s += "\n";
  }
  return s;
}

// Nets with inhibitor arcs, which the firings leave aside: the constraints
// hold in every marking reached when a transition fires only while each
// place inhibiting it holds fewer tokens than every arc's weight, and an
// "Exact characterization" admits no other point. 15 nets a seed block.
TEST_P(CharacterisationProperty, InhibitorArcsSoundAndExactOnlyWhenExact) {
  std::mt19937 rng(1000 + GetParam());
  for (int checked = 0; checked < 15;) {
    const Net n = RandomNet(rng);
    const Inhibitors inh = RandomInhibitors(rng, n);
    std::set<Marking> reach;
    const bool bounded = Reachable(n, reach, inh);
    const std::string block = InhibitorBlock(n, inh);
    const Result r = Characterise(dir_.path(), n, 120, block);
    if (r.refused) continue;
    ++checked;
    ASSERT_TRUE(r.read) << "no characterisation for\n" << n.Text() << block << r.output;
    CheckAgainst(n.Text() + block, r, reach, bounded, n.places);
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, CharacterisationProperty,
                         ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

// The integer points an "Exact characterization" of a net searched whole
// must exclude: the unreachable non-negative points one token away from a
// reachable marking in any places, and M0 + C.s with s up to 3 a
// transition.
std::set<Marking> Near(const Net& n, const std::set<Marking>& reach) {
  std::set<Marking> out;
  auto add = [&](const Marking& k) {
    for (int64_t v : k)
      if (v < 0) return;
    if (!reach.count(k)) out.insert(k);
  };
  for (const Marking& m : reach) {
    std::vector<int> d(n.places, -1);
    for (;;) {
      Marking k = m;
      for (int p = 0; p < n.places; ++p) k[p] += d[p];
      add(k);
      int p = 0;
      while (p < n.places && ++d[p] == 2) d[p++] = -1;
      if (p == n.places) break;
    }
  }
  std::vector<int> s(n.transitions, 0);
  for (;;) {
    Marking k = n.m0;
    for (int t = 0; t < n.transitions; ++t)
      for (int p = 0; p < n.places; ++p) k[p] += s[t] * (n.post[p][t] - n.pre[p][t]);
    add(k);
    int t = 0;
    while (t < n.transitions && ++s[t] == 4) s[t++] = 0;
    if (t == n.transitions) break;
  }
  return out;
}

// Large numbers: 50 nets a seed, each run given a minute (they take a few
// seconds at most; lp_solve alone spins for ever on some). A run ends with a
// characterisation or with one of the tool's clean refusals (an unfireable
// transition, a number past 64 bits); a question whose numbers lp_solve's
// doubles do not carry is left unasked, with a warning, and the result is
// then not exact.
TEST_P(CharacterisationProperty, LargeNumbersSoundAndExactOnlyWhenExact) {
  std::mt19937 rng(GetParam());
  int read = 0, exact = 0, unfireable = 0;
  for (int k = 0; k < 50; ++k) {
    const Net n = RandomLargeNet(rng);
    const Result r = Characterise(dir_.path(), n, 60);
    if (!r.read) {
      const bool clean = r.refused || r.error.find("Depassement de capacite") != std::string::npos;
      ASSERT_TRUE(clean) << "no characterisation for\n" << n.Text() << r.output;
      if (r.refused) ++unfireable;
      continue;
    }
    ++read;
    const bool unasked = r.output.find("Questions whose numbers pass what lp_solve reads exactly (2^53) are not asked") !=
                         std::string::npos;
    EXPECT_FALSE(unasked && r.exact) << n.Text() << r.output;
    std::set<Marking> reach;
    const bool whole = Explore(n, 2000, reach);
    for (const Marking& m : reach)
      for (const Constraint& c : r.system)
        EXPECT_TRUE(c.Holds(m)) << "reachable " << Show(m) << " breaks " << c.text << "\nnet\n"
                                << n.Text();
    if (HasFailure()) return;
    if (!r.exact || !whole) continue;
    ++exact;
    for (const Marking& p : Near(n, reach)) {
      bool excluded = false;
      for (const Constraint& c : r.system) excluded = excluded || !c.Holds(p);
      EXPECT_TRUE(excluded) << "\"Exact characterization\" admits the unreachable " << Show(p)
                            << "\nnet\n" << n.Text() << r.output;
      if (HasFailure()) return;
    }
  }
  // Every net whose transitions may fire is characterised but for a few
  // whose numbers pass 64 bits, some of them exactly.
  EXPECT_GE(read + 3, 50 - unfireable);
  EXPECT_GT(exact, 0);
}

}  // namespace
