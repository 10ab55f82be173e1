// fendrel's verdicts on random nets against the initial marking and an
// explicit search of the reachable markings: a property it proves holds in
// the initial marking and in every marking the search reaches; a property
// the initial marking breaks is never proved, and that marking is the
// counter-example shown. Markings, weights and bounds are drawn with a bias
// to 0, 1, 2^31 - 1, 2^31, 2^32 and 2^53; a net holding a number the
// reader does not take (past 2^31 - 1) is refused with status 1.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/unit/support/seed.hpp"
#include "tests/unit/support/temp_dir.hpp"

namespace {

using Marking = std::vector<__int128>;

struct Net {
  int places = 0, transitions = 0;
  std::vector<std::vector<int64_t>> pre, post;  // [transition][place]
  Marking m0;
};

// One constraint of the property: sum c_p.M_p <= k (le) or >= k.
struct Constraint {
  std::vector<int64_t> c;
  bool le = true;
  int64_t k = 0;
};

int64_t Edge(std::mt19937& g, bool wide) {
  static const int64_t small[] = {0, 1, 1, 2, 3, 5};
  static const int64_t large[] = {2147483647, 2147483646, 999999937, 1073741824};
  static const int64_t past[] = {int64_t{1} << 31, int64_t{1} << 32, int64_t{1} << 53};
  const int k = std::uniform_int_distribution<int>(0, 99)(g);
  if (k < 60) return small[k % 6];
  if (k < 95 || !wide) return large[k % 4];
  return past[k % 3];
}

Net RandomNet(std::mt19937& g) {
  Net n;
  n.places = std::uniform_int_distribution<int>(1, 3)(g);
  n.transitions = std::uniform_int_distribution<int>(1, 3)(g);
  std::uniform_int_distribution<int> coin(0, 2);
  for (auto* m : {&n.pre, &n.post}) {
    m->assign(n.transitions, std::vector<int64_t>(n.places, 0));
    for (auto& row : *m)
      for (int64_t& w : row)
        if (coin(g) == 0) w = Edge(g, true);
  }
  for (int p = 0; p < n.places; ++p) n.m0.push_back(coin(g) ? Edge(g, true) : 0);
  return n;
}

std::vector<Constraint> RandomProperty(std::mt19937& g, int places) {
  std::vector<Constraint> out(std::uniform_int_distribution<int>(1, 2)(g));
  std::uniform_int_distribution<int> coef(-2, 2), coin(0, 1);
  for (Constraint& e : out) {
    e.c.assign(places, 0);
    for (int64_t& c : e.c) c = coef(g);
    // The grammar has no leading minus: one term at least is positive.
    e.c[std::uniform_int_distribution<int>(0, places - 1)(g)] = coin(g) ? 1 : 2;
    e.le = coin(g);
    e.k = Edge(g, false);
  }
  return out;
}

bool Holds(const std::vector<Constraint>& property, const Marking& m) {
  for (const Constraint& e : property) {
    __int128 s = 0;
    for (size_t p = 0; p < m.size(); ++p) s += e.c[p] * m[p];
    if (e.le ? s <= e.k : s >= e.k) return true;
  }
  return false;
}

bool InRange(const Net& n) {
  for (const auto* m : {&n.pre, &n.post})
    for (const auto& row : *m)
      for (int64_t w : row)
        if (w > 2147483647) return false;
  for (__int128 m : n.m0)
    if (m > 2147483647) return false;
  return true;
}

std::string Prod(const Net& n) {
  std::ostringstream out;
  for (int p = 0; p < n.places; ++p) {
    out << "#place p" << p;
    if (n.m0[p]) out << " mk(" << static_cast<int64_t>(n.m0[p]) << "<..>)";
    out << "\n";
  }
  for (int t = 0; t < n.transitions; ++t) {
    out << "#trans t" << t << "\n";
    for (const auto& [word, m] : {std::pair{"in", &n.pre}, std::pair{"out", &n.post}}) {
      out << word << " {";
      for (int p = 0; p < n.places; ++p)
        if ((*m)[t][p]) out << "p" << p << ":" << (*m)[t][p] << "<..>;";
      out << "}\n";
    }
    out << "#endtr\n";
  }
  return out.str();
}

std::string PropertyText(const std::vector<Constraint>& property) {
  std::ostringstream out;
  for (size_t i = 0; i < property.size(); ++i) {
    if (i) out << " || ";
    // A positive term first.
    std::vector<size_t> order;
    for (size_t p = 0; p < property[i].c.size(); ++p)
      if (property[i].c[p] > 0) order.push_back(p);
    for (size_t p = 0; p < property[i].c.size(); ++p)
      if (property[i].c[p] < 0) order.push_back(p);
    bool first = true;
    for (size_t p : order) {
      const int64_t c = property[i].c[p];
      out << (first ? (c < 0 ? "-" : "") : (c < 0 ? " - " : " + "));
      if (c != 1 && c != -1) out << (c < 0 ? -c : c) << "*";
      out << "p" << p;
      first = false;
    }
    out << (property[i].le ? " <= " : " >= ") << property[i].k;
  }
  return out.str();
}

// A reachable marking that breaks the property, searched breadth first
// over at most a few thousand markings; none when none was met.
bool BrokenWithin(const Net& n, const std::vector<Constraint>& property) {
  std::set<Marking> seen{n.m0};
  std::vector<Marking> todo{n.m0};
  for (size_t i = 0; i < todo.size() && seen.size() < 3000; ++i) {
    const Marking m = todo[i];
    if (!Holds(property, m)) return true;
    for (int t = 0; t < n.transitions; ++t) {
      Marking next = m;
      bool enabled = true;
      for (int p = 0; p < n.places; ++p) {
        if (next[p] < n.pre[t][p]) enabled = false;
        next[p] += n.post[t][p] - n.pre[t][p];
      }
      if (enabled && seen.insert(next).second) todo.push_back(next);
    }
  }
  return false;
}

TEST(FendrelVerdicts, ProvedOnlyWhatNoReachedMarkingBreaks) {
  std::mt19937 g(test_support::seedFrom("FENDREL_SEED", 9521));
  temp_dir dir;
  int proved = 0, refused = 0, m0broken = 0;
  for (int k = 0; k < 150; ++k) {
    const Net n = RandomNet(g);
    const std::vector<Constraint> property = RandomProperty(g, n.places);
    { std::ofstream(dir.file("n.net")) << Prod(n); }
    { std::ofstream(dir.file("n.prop")) << PropertyText(property); }
    const std::string cmd = "cd '" + dir.path().string() + "' && '" CORVANE_BIN_DIR
                            "/fendrel' -prod n.net n.prop > out 2>&1";
    const int rc = std::system(cmd.c_str());
    const int status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::ifstream in(dir.file("out"));
    std::stringstream text;
    text << in.rdbuf();
    const std::string out = text.str();
    const std::string where = "net\n" + Prod(n) + "property " + PropertyText(property) + "\noutput\n" + out;
    if (!InRange(n)) {
      EXPECT_EQ(status, 1) << where;
      EXPECT_EQ(out.find("The property is proved"), std::string::npos) << where;
      ++refused;
      continue;
    }
    ASSERT_NE(status, 1) << where;
    const bool isProved = out.find("The property is proved") != std::string::npos;
    if (!Holds(property, n.m0)) {
      ++m0broken;
      EXPECT_FALSE(isProved) << where;
      EXPECT_NE(out.find("This solution could be a counter-example:"), std::string::npos) << where;
      EXPECT_EQ(status, 0) << where;
    } else if (isProved) {
      ++proved;
      EXPECT_FALSE(BrokenWithin(n, property)) << where;
    }
    if (HasFailure()) return;
  }
  // The draw reaches every kind of case.
  EXPECT_GT(proved, 0);
  EXPECT_GT(refused, 0);
  EXPECT_GT(m0broken, 0);
}

}  // namespace
