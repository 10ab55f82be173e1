// The characterisation of random small nets against their reachable
// markings, found by explicit search: every reachable marking satisfies
// every printed constraint, and "Exact characterization" is printed only
// when no unreachable integer point satisfies them all. For a bounded net
// the points are those up to three tokens past the largest marking of each
// place; for an unbounded one (a place passes ten tokens), the points of a
// small box, each of which must be reached without passing ten tokens.
// Every run must end within a minute. The program runs as a user runs it,
// with lp_solve from the search path.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/unit/support/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

using Marking = std::vector<int>;

struct Net {
  int places = 0, transitions = 0;
  std::vector<std::vector<int>> pre, post;  // [place][transition]
  Marking m0;

  std::string Text() const {
    std::ostringstream out;
    out << places << ' ' << transitions << '\n';
    for (const auto* m : {&pre, &post})
      for (const auto& row : *m) {
        for (int t = 0; t < transitions; ++t) out << (t ? " " : "") << row[t];
        out << '\n';
      }
    for (int p = 0; p < places; ++p) out << (p ? " " : "") << m0[p];
    out << '\n';
    return out.str();
  }
};

// Weights and markings from 0 to 3, zero the most likely: self-loops,
// transitions without inputs or outputs, and unbounded places come often.
Net RandomNet(std::mt19937& rng) {
  std::uniform_int_distribution<int> np(2, 4), nt(1, 4), pick(0, 6), mark(0, 4);
  const int weights[] = {0, 0, 0, 1, 1, 2, 3};
  const int markings[] = {0, 0, 1, 2, 3};
  Net n;
  n.places = np(rng);
  n.transitions = nt(rng);
  for (auto* m : {&n.pre, &n.post}) {
    m->assign(n.places, std::vector<int>(n.transitions));
    for (auto& row : *m)
      for (int& w : row) w = weights[pick(rng)];
  }
  for (int p = 0; p < n.places; ++p) n.m0.push_back(markings[mark(rng)]);
  return n;
}

// Past this many tokens in a place a net counts as unbounded.
constexpr int kCap = 10;

// The markings reached by firings from markings of at most kCap tokens a
// place: all the reachable ones when the net is bounded (the answer is then
// true), else those found before a place passes kCap tokens.
bool Reachable(const Net& n, std::set<Marking>& seen) {
  seen = {n.m0};
  std::vector<Marking> todo{n.m0};
  bool bounded = true;
  while (!todo.empty()) {
    const Marking m = todo.back();
    todo.pop_back();
    for (int t = 0; t < n.transitions; ++t) {
      bool enabled = true;
      for (int p = 0; p < n.places; ++p) enabled = enabled && m[p] >= n.pre[p][t];
      if (!enabled) continue;
      Marking next = m;
      bool within = true;
      for (int p = 0; p < n.places; ++p) {
        next[p] += n.post[p][t] - n.pre[p][t];
        within = within && next[p] <= kCap;
      }
      bounded = bounded && within;
      if (seen.insert(next).second && within) todo.push_back(next);
    }
  }
  return bounded;
}

struct Constraint {
  std::map<int, long> coef;  // place -> coefficient
  std::string rel;
  long constant = 0;
  std::string text;

  bool Holds(const Marking& m) const {
    long v = 0;
    for (const auto& [p, c] : coef) v += c * m[p];
    if (rel == "<=") return v <= constant;
    if (rel == ">=") return v >= constant;
    return v == constant;
  }
};

struct Result {
  bool read = false;     // a characterisation was printed
  bool refused = false;  // the transition order found an unfireable one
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
      return static_cast<bool>(in >> c.constant);
    }
    if (tok == "+") continue;
    if (tok == "-") {
      sign = -1;
      continue;
    }
    long k = 1;
    std::string name = tok;
    if (const auto star = tok.find('*'); star != std::string::npos) {
      k = std::stol(tok.substr(0, star));
      name = tok.substr(star + 1);
    }
    if (name.rfind("_p", 0) != 0) return false;
    c.coef[std::stoi(name.substr(2))] += sign * k;
    sign = 1;
  }
  return false;
}

Result Characterise(const fs::path& dir, const Net& n) {
  { std::ofstream(dir / "n.m") << n.Text(); }
  const std::string cmd = "cd '" + dir.string() + "' && timeout 60 '" CORVANE_BIN_DIR
                          "/caracterisation' -s n.m 2>/dev/null";
  Result r;
  FILE* f = popen(cmd.c_str(), "r");
  if (f == nullptr) return r;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, f) != nullptr) r.output += buf;
  const int status = pclose(f);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 124) r.output += "\n(stopped after a minute)\n";
  std::istringstream lines(r.output);
  std::string line;
  bool started = false;
  const std::string prefix = "from caracterisation:";
  while (std::getline(lines, line)) {
    if (line.rfind(prefix, 0) == 0) line = line.substr(prefix.size());
    if (line.find("Reseau avec des transitions infranchissables") != std::string::npos)
      r.refused = true;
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
    for (const Marking& m : reach)
      for (const Constraint& c : r.system)
        EXPECT_TRUE(c.Holds(m)) << "reachable " << Show(m) << " breaks " << c.text << "\nnet\n"
                                << n.Text();
    if (HasFailure()) return;
    if (!r.exact) continue;
    if (bounded) ++exact;
    Marking bound(n.places, bounded ? 0 : 4), m(n.places, 0);
    for (const Marking& k : reach)
      for (int p = 0; p < n.places && bounded; ++p) bound[p] = std::max(bound[p], k[p] + 3);
    std::vector<Marking> points;
    Points(r.system, bound, m, 0, points);
    for (const Marking& k : points)
      EXPECT_TRUE(reach.count(k)) << "\"Exact characterization\" admits the unreachable "
                                  << Show(k) << "\nnet\n" << n.Text() << r.output;
    if (HasFailure()) return;
  }
  // The exact results are most of them, so the check above is not idle.
  EXPECT_GT(exact, checked / 3);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CharacterisationProperty,
                         ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
