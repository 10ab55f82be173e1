// fendrel's verdicts on random nets against the initial marking, an
// explicit search of the reachable markings and the integer state
// equation, all computed here: every run ends with a verdict (proved, or a
// counter-example shown) unless the time budget is spent, which it then
// says; a property it proves holds in the initial marking and in every
// marking the search reaches, and no integer solution of the state
// equation with small firing counts breaks it unless an initially marked
// trap lies among its empty places (no trap row could exclude it: a large
// weight keeps the search from reaching it, not the state equation); a
// counter-example shown is checked in exact
// integers: its markings are M0 + C.x for its firing counts x, none below
// 0, and they break the property; a property the initial marking breaks is
// never proved, and that marking is the counter-example shown. Properties
// are written with parentheses, a minus or a coefficient before them, and
// their coefficients are worked out here from the text's tree. Markings,
// weights, coefficients and bounds are drawn with a bias to 0, 1, 2^31 - 1,
// 2^31, 2^32 and 2^53; a number the readers do not take (past 2^31 - 1, or
// a coefficient that leaves an int once multiplied out) is refused with
// status 1. The seed: FENDREL_SEED.

#include <gmpxx.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdint>
#include <fstream>
#include <map>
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

// One constraint of the property: sum c_p.M_p <= k (le) or >= k, and its
// text.
struct Constraint {
  std::vector<__int128> c;
  bool le = true;
  int64_t k = 0;
  std::string text;
};

// What the readers refuse in a property, if anything.
enum class Refusal { none, number, coefficient };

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

// A coefficient or bound: small, large, or rarely one past an int.
int64_t Number(std::mt19937& g) {
  static const int64_t small[] = {1, 1, 2, 3};
  static const int64_t large[] = {2147483647, 1000000000, 1073741824, 65536};
  const int k = std::uniform_int_distribution<int>(0, 99)(g);
  if (k < 70) return small[k % 4];
  if (k < 98) return large[k % 4];
  return int64_t{1} << 31;
}

// A sum of factors: a term "c*p" or "p", or a parenthesis, with a
// coefficient before it or none; each factor after the first with "+" or
// "-". Its terms, multiplied out as the reader holds them, are appended to
// terms; a term whose coefficient leaves an int along the way is a
// refusal, as a number past an int is.
using Terms = std::vector<std::pair<int, __int128>>;

std::string Sum(std::mt19937& g, int places, int depth, Terms& terms, Refusal& refusal) {
  std::uniform_int_distribution<int> count(1, 3), place(0, places - 1), kind(0, 9), coin(0, 1);
  auto fits = [](__int128 v) { return v >= INT32_MIN && v <= INT32_MAX; };
  std::string out;
  const int n = count(g);
  for (int i = 0; i < n; ++i) {
    const bool minus = i > 0 && coin(g);
    if (i > 0) out += minus ? " - " : " + ";
    const int what = kind(g);
    Terms factor;
    if (depth < 2 && what < 3) {
      // A parenthesis, with a coefficient before it or none.
      int64_t m = 1;
      if (what == 0) {
        m = Number(g);
        if (m > INT32_MAX && refusal == Refusal::none) refusal = Refusal::number;
        out += std::to_string(m) + "*";
      }
      out += "(" + Sum(g, places, depth + 1, factor, refusal) + ")";
      for (auto& [p, c] : factor) {
        c *= m;
        if (!fits(c) && refusal == Refusal::none) refusal = Refusal::coefficient;
      }
    } else {
      const int p = place(g);
      int64_t v = 1;
      if (coin(g)) {
        v = Number(g);
        if (v > INT32_MAX && refusal == Refusal::none) refusal = Refusal::number;
        out += std::to_string(v) + "*";
      }
      out += "p" + std::to_string(p);
      factor.emplace_back(p, v);
    }
    for (auto& [p, c] : factor) {
      if (minus) c = -c;
      if (!fits(c) && refusal == Refusal::none) refusal = Refusal::coefficient;
      terms.emplace_back(p, c);
    }
  }
  return out;
}

std::vector<Constraint> RandomProperty(std::mt19937& g, int places, Refusal& refusal) {
  std::vector<Constraint> out(std::uniform_int_distribution<int>(1, 2)(g));
  std::uniform_int_distribution<int> coin(0, 1);
  refusal = Refusal::none;
  for (Constraint& e : out) {
    e.c.assign(places, 0);
    Terms terms;
    e.text = Sum(g, places, 0, terms, refusal);
    for (const auto& [p, c] : terms) e.c[p] += c;
    e.le = coin(g);
    e.k = coin(g) ? Edge(g, false) : Number(g);
    if (e.k > INT32_MAX && refusal == Refusal::none) refusal = Refusal::number;
    e.text += (e.le ? " <= " : " >= ") + std::to_string(e.k);
  }
  return out;
}

bool Holds(const std::vector<Constraint>& property, const std::vector<mpz_class>& m) {
  for (const Constraint& e : property) {
    mpz_class s = 0;
    for (size_t p = 0; p < m.size(); ++p) s += mpz_class(std::to_string(static_cast<int64_t>(e.c[p]))) * m[p];
    if (e.le ? s <= e.k : s >= e.k) return true;
  }
  return false;
}

bool Holds(const std::vector<Constraint>& property, const Marking& m) {
  std::vector<mpz_class> big;
  for (__int128 v : m) big.emplace_back(std::to_string(static_cast<int64_t>(v)));
  return Holds(property, big);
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
  std::string out;
  for (size_t i = 0; i < property.size(); ++i) out += (i ? " || " : "") + property[i].text;
  return out;
}

// The listing of a counter-example: name and value of each place and
// transition (a value that is no exact integer is left out); false when
// there is none.
bool Listing(const std::string& out, std::map<std::string, mpz_class>* values) {
  const std::string head = "Actual values of the variables:\n";
  const size_t at = out.find(head);
  if (at == std::string::npos) return false;
  std::istringstream line(out.substr(at + head.size(), out.find('\n', at + head.size()) - at - head.size()));
  std::string name, value;
  while (line >> name >> value)
    if (value.find_first_not_of("-0123456789") == std::string::npos) (*values)[name] = mpz_class(value);
  return true;
}

// Whether the listing is an integer solution of the state equation that
// breaks the property: markings M0 + C.x for its firing counts x, none of
// them below 0.
::testing::AssertionResult SolvesTheStateEquation(const Net& n, const std::vector<Constraint>& property,
                                                   const std::map<std::string, mpz_class>& values) {
  std::vector<mpz_class> x, m;
  for (int t = 0; t < n.transitions; ++t) {
    auto it = values.find("t" + std::to_string(t));
    if (it == values.end() || it->second < 0) return ::testing::AssertionFailure() << "no exact count for t" << t;
    x.push_back(it->second);
  }
  for (int p = 0; p < n.places; ++p) {
    auto it = values.find("p" + std::to_string(p));
    if (it == values.end()) return ::testing::AssertionFailure() << "no exact marking for p" << p;
    mpz_class want(std::to_string(static_cast<int64_t>(n.m0[p])));
    for (int t = 0; t < n.transitions; ++t)
      want += (mpz_class(std::to_string(n.post[t][p])) - mpz_class(std::to_string(n.pre[t][p]))) * x[t];
    if (want < 0 || want != it->second)
      return ::testing::AssertionFailure() << "p" << p << " is " << it->second << ", M0 + C.x gives " << want;
    m.push_back(want);
  }
  if (Holds(property, m)) return ::testing::AssertionFailure() << "the marking shown satisfies the property";
  return ::testing::AssertionSuccess();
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

// Whether the places of s (a set) hold a trap marked in M0: the largest
// trap inside s (the places whose every output transition puts a token
// back into s, until none is dropped) has a marked place.
bool HoldsAMarkedTrap(const Net& n, std::vector<bool> s) {
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (int p = 0; p < n.places; ++p) {
      if (!s[p]) continue;
      for (int t = 0; t < n.transitions && s[p]; ++t) {
        if (n.pre[t][p] == 0) continue;
        bool back = false;
        for (int q = 0; q < n.places; ++q) back = back || (s[q] && n.post[t][q] > 0);
        if (!back) {
          s[p] = false;
          dropped = true;
        }
      }
    }
  }
  for (int p = 0; p < n.places; ++p)
    if (s[p] && n.m0[p] > 0) return true;
  return false;
}

// A solution of the state equation (firing counts from 0 to 3 each) whose
// marking breaks the property and whose empty places hold no initially
// marked trap: a marking that no trap row excludes, so the property cannot
// be proved.
bool StateEquationBreaks(const Net& n, const std::vector<Constraint>& property) {
  std::vector<int> x(n.transitions, 0);
  for (;;) {
    std::vector<mpz_class> m;
    bool nonNegative = true;
    for (int p = 0; p < n.places; ++p) {
      mpz_class v(std::to_string(static_cast<int64_t>(n.m0[p])));
      for (int t = 0; t < n.transitions; ++t)
        v += (mpz_class(std::to_string(n.post[t][p])) - mpz_class(std::to_string(n.pre[t][p]))) * x[t];
      nonNegative = nonNegative && v >= 0;
      m.push_back(v);
    }
    if (nonNegative && !Holds(property, m)) {
      std::vector<bool> empty(n.places);
      for (int p = 0; p < n.places; ++p) empty[p] = m[p] == 0;
      if (!HoldsAMarkedTrap(n, empty)) return true;
    }
    int t = 0;
    while (t < n.transitions && ++x[t] > 3) x[t++] = 0;
    if (t == n.transitions) return false;
  }
}

TEST(FendrelVerdicts, EveryRunEndsWithAVerdictThatHolds) {
  const unsigned seed = test_support::seedFrom("FENDREL_SEED", 9521);
  std::printf("FENDREL_SEED=%u\n", seed);
  std::mt19937 g(seed);
  temp_dir dir;
  int proved = 0, refused = 0, m0broken = 0, shown = 0, unexcluded = 0;
  for (int k = 0; k < 200; ++k) {
    const Net n = RandomNet(g);
    Refusal refusal;
    const std::vector<Constraint> property = RandomProperty(g, n.places, refusal);
    { std::ofstream(dir.file("n.net")) << Prod(n); }
    { std::ofstream(dir.file("n.prop")) << PropertyText(property); }
    const std::string cmd = "cd '" + dir.path().string() + "' && '" CORVANE_BIN_DIR
                            "/fendrel' -b 3 -prod n.net n.prop > out 2>&1";
    const int rc = std::system(cmd.c_str());
    const int status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::ifstream in(dir.file("out"));
    std::stringstream text;
    text << in.rdbuf();
    const std::string out = text.str();
    const std::string where = "seed " + std::to_string(seed) + " run " + std::to_string(k) + "\nnet\n" +
                              Prod(n) + "property " + PropertyText(property) + "\noutput\n" + out;
    if (!InRange(n) || refusal != Refusal::none) {
      EXPECT_EQ(status, 1) << where;
      EXPECT_EQ(out.find("The property is proved"), std::string::npos) << where;
      if (InRange(n)) {
        EXPECT_NE(out.find(refusal == Refusal::number ? "parsing error: number out of range on line 1: "
                                                      : "parsing error: coefficient out of range on line 1"),
                  std::string::npos)
            << where;
      }
      ++refused;
      continue;
    }
    const bool isProved = out.find("The property is proved") != std::string::npos;
    std::map<std::string, mpz_class> values;
    const bool isShown = Listing(out, &values);
    if (status == 3) {
      // Undecided: only when the budget ran out, and said so.
      EXPECT_NE(out.find("Warning: the time budget of the run (-b, 3 s) is spent\nNo candidate counter-example "
                         "was found: the property is not proved\n"),
                std::string::npos)
          << where;
      EXPECT_FALSE(isProved || isShown) << where;
      if (HasFailure()) return;
      continue;
    }
    ASSERT_EQ(status, 0) << where;
    ASSERT_NE(isProved, isShown) << "one verdict\n" << where;
    if (isShown) {
      ++shown;
      EXPECT_TRUE(SolvesTheStateEquation(n, property, values)) << where;
    }
    if (!Holds(property, n.m0)) {
      ++m0broken;
      EXPECT_TRUE(isShown) << where;
      for (int t = 0; t < n.transitions; ++t) EXPECT_EQ(values["t" + std::to_string(t)], 0) << where;
    } else if (isProved) {
      ++proved;
      EXPECT_FALSE(BrokenWithin(n, property)) << where;
    }
    if (StateEquationBreaks(n, property)) {
      ++unexcluded;
      EXPECT_FALSE(isProved) << where;
    }
    if (HasFailure()) return;
  }
  // The draw reaches every kind of case.
  EXPECT_GT(proved, 0);
  EXPECT_GT(refused, 0);
  EXPECT_GT(m0broken, 0);
  EXPECT_GT(shown, m0broken);
  EXPECT_GT(unexcluded, m0broken);
}

}  // namespace
