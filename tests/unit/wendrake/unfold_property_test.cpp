// The unfolding on seeded random nets against the test's own unfolder.
// Each net is P -> T -> Q over D = <E,F>: E an enumeration, F an interval
// that often ends at 2^31-1; P is marked by terms that repeat colours with
// counts up to 2^31-1; the arcs hold terms with successor and predecessor
// steps up to 2^31-1; T has a guard of comparisons with steps. The numbers
// favour the edges. The test computes every place's marking, every binding
// whose guard holds and every arc weight in 64 bits; where a count or a
// weight passes an int, wendrake must refuse the net (status 1, nothing
// emitted), else emit exactly that net. CORVANE_SEED=<n> replays one seed.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/unit/support/seed.hpp"

namespace fs = std::filesystem;

namespace {

int pick(std::mt19937& rng, int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

// A count or a step: the edges often, else any size.
long long edgy(std::mt19937& rng) {
  static const long long kEdges[] = {1, 2, 2147483647LL, 2147483646LL, 1073741824LL, 1073741823LL};
  const int c = pick(rng, 10);
  if (c < 5) return kEdges[pick(rng, 6)];
  if (c < 8) return 1 + pick(rng, 4);
  return 1 + static_cast<long long>(rng() % 2147483647ULL);
}

struct Net {
  int e = 1;                // elements of E: e0 .. e(e-1)
  long long low = 1, high = 1;  // F
  long long sizeF() const { return high - low + 1; }
};

// One component: a constant (index), the broadcast, or the variable with a step.
struct Comp {
  enum Kind { kConst, kAll, kVar } kind = kVar;
  long long value = 0;  // constant index
  long long step = 0;   // signed
};
struct Term {
  long long coef = 1;
  Comp c[2];
};

std::string stepText(long long s) {
  return s > 0 ? "++" + std::to_string(s) : s < 0 ? "--" + std::to_string(-s) : "";
}

std::string compText(const Comp& c, int pos, const Net& n) {
  static const char* const kVar[] = {"x", "m"};
  static const char* const kCls[] = {"E", "F"};
  if (c.kind == Comp::kAll) return std::string(kCls[pos]) + ".all";
  if (c.kind == Comp::kConst) return pos == 0 ? "e" + std::to_string(c.value) : std::to_string(n.low + c.value);
  return kVar[pos] + stepText(c.step);
}

std::string termsText(const std::vector<Term>& ts, const Net& n, const char* sep) {
  std::string s;
  for (std::size_t i = 0; i < ts.size(); ++i) {
    if (i) s += sep;
    if (ts[i].coef != 1) s += std::to_string(ts[i].coef) + "*";
    s += "<" + compText(ts[i].c[0], 0, n) + "," + compText(ts[i].c[1], 1, n) + ">";
  }
  return s;
}

long long around(long long v, long long step, long long size) {
  long long r = (v + step % size) % size;
  return r < 0 ? r + size : r;
}

// Whether a component holds colour index v of its class under binding b.
bool holds(const Comp& c, long long v, long long b, long long size) {
  if (c.kind == Comp::kAll) return true;
  if (c.kind == Comp::kConst) return c.value == v;
  return around(b, c.step, size) == v;
}

// A guard: (var0 + s0) op constant, or (var + s) op (same var + t).
struct Cmp {
  int pos = 0;
  std::string op;
  long long s0 = 0, s1 = 0, value = 0;
  bool pair = false;
};

bool compare(const std::string& op, long long a, long long b) {
  if (op == "=") return a == b;
  if (op == "<>") return a != b;
  if (op == "<") return a < b;
  if (op == ">") return a > b;
  if (op == "<=") return a <= b;
  return a >= b;
}

struct Plan {
  Net n;
  std::vector<Term> marking, in, out;
  std::vector<Cmp> guard;  // all of them hold
};

Comp comp(std::mt19937& rng, int pos, const Net& n, bool vars) {
  Comp c;
  const long long size = pos == 0 ? n.e : n.sizeF();
  const int r = pick(rng, 10);
  if (vars && r < 6) {
    c.kind = Comp::kVar;
    c.step = pick(rng, 3) == 0 ? 0 : (pick(rng, 2) ? 1 : -1) * edgy(rng);
  } else if (r < 8 || !vars) {
    c.kind = pick(rng, 4) == 0 ? Comp::kAll : Comp::kConst;
    c.value = pick(rng, 3) == 0 ? size - 1 : pick(rng, static_cast<int>(size));
  } else {
    c.kind = Comp::kAll;
  }
  return c;
}

std::vector<Term> terms(std::mt19937& rng, const Net& n, bool vars) {
  std::vector<Term> ts;
  const int k = 1 + pick(rng, 3);
  for (int i = 0; i < k; ++i) {
    Term t;
    t.coef = pick(rng, 3) == 0 ? 1 : edgy(rng);
    t.c[0] = comp(rng, 0, n, vars);
    t.c[1] = comp(rng, 1, n, vars);
    // the first arc term binds both variables
    if (vars && i == 0) {
      t.c[0].kind = t.c[1].kind = Comp::kVar;
    }
    // markings repeat a colour now and then
    if (!vars && i > 0 && pick(rng, 2)) t.c[0] = ts[0].c[0], t.c[1] = ts[0].c[1];
    ts.push_back(t);
  }
  return ts;
}

Plan randomPlan(std::mt19937& rng) {
  Plan p;
  p.n.e = 1 + pick(rng, 3);
  const long long size = 1 + pick(rng, 4);
  p.n.high = pick(rng, 3) ? 2147483647LL : size + pick(rng, 3);
  p.n.low = p.n.high - size + 1;
  p.marking = terms(rng, p.n, false);
  p.in = terms(rng, p.n, true);
  p.out = terms(rng, p.n, true);
  static const char* const kOps[] = {"=", "<>", "<", ">", "<=", ">="};
  for (int i = 0, k = pick(rng, 3); i < k; ++i) {
    Cmp c;
    c.pos = pick(rng, 2);
    c.op = kOps[pick(rng, 6)];
    c.pair = pick(rng, 2) == 0;
    c.s0 = pick(rng, 2) ? 0 : (pick(rng, 2) ? 1 : -1) * edgy(rng);
    c.s1 = pick(rng, 2) ? 0 : (pick(rng, 2) ? 1 : -1) * edgy(rng);
    const long long size = c.pos == 0 ? p.n.e : p.n.sizeF();
    c.value = pick(rng, 2) ? size - 1 : pick(rng, static_cast<int>(size));
    p.guard.push_back(c);
  }
  return p;
}

std::string counted(const std::string& t) { return std::to_string(t.size()) + ":" + t; }
std::string ct(const std::string& a, int o, const std::string& v) {
  return "CT(" + counted(a) + "," + std::to_string(o) + "," + counted(v) + ")\n";
}

std::string guardText(const Plan& p) {
  static const char* const kVar[] = {"x", "m"};
  std::string g;
  for (const Cmp& c : p.guard) {
    if (!g.empty()) g += " AND ";
    const std::string left = kVar[c.pos] + stepText(c.s0);
    const std::string right = c.pair ? kVar[c.pos] + stepText(c.s1)
                                     : (c.pos == 0 ? "e" + std::to_string(c.value) : std::to_string(p.n.low + c.value));
    g += "(" + left + " " + c.op + " " + right + ")";
  }
  return g.empty() ? "" : "[" + g + "]";
}

std::string modelText(const Plan& p) {
  std::string e;
  for (int i = 0; i < p.n.e; ++i) e += (i ? "," : "") + ("e" + std::to_string(i));
  const std::string decl = "CLASS E IS [" + e + "]; F IS " + std::to_string(p.n.low) + ".." +
                           std::to_string(p.n.high) + "; DOMAIN D IS <E,F>; VAR x IN E; m IN F;";
  std::string m = "DB()\nCN(3:net,1)\nCM(11:declaration,1,1,1," + counted(decl) + ")\n";
  m += "CN(5:place,2)\n" + ct("name", 2, "P") + ct("domain", 2, "D") + ct("marking", 2, termsText(p.marking, p.n, ","));
  m += "CN(5:place,3)\n" + ct("name", 3, "Q") + ct("domain", 3, "D");
  m += "CN(10:transition,4)\n" + ct("name", 4, "T");
  if (!p.guard.empty()) m += ct("guard", 4, guardText(p));
  m += "CA(3:arc,5,2,4)\n" + ct("valuation", 5, termsText(p.in, p.n, "+"));
  m += "CA(3:arc,6,4,3)\n" + ct("valuation", 6, termsText(p.out, p.n, "+"));
  return m + "FB()";
}

// What the unfolding must give: names of marked places with counts, and
// per binding whose guard holds its arcs (place name, direction, weight).
struct Expected {
  bool refused = false;
  std::map<std::string, long long> marked;
  std::multiset<std::string> transitions;  // the sorted arc list of each
};

std::string placeName(const char* base, long long e, long long f, const Net& n) {
  return std::string(base) + "_E_" + std::to_string(e) + "_F_" + std::to_string(n.low + f);
}

Expected unfold(const Plan& p) {
  Expected x;
  const Net& n = p.n;
  for (long long e = 0; e < n.e; ++e)
    for (long long f = 0; f < n.sizeF(); ++f) {
      long long sum = 0;
      for (const Term& t : p.marking)
        if (holds(t.c[0], e, 0, n.e) && holds(t.c[1], f, 0, n.sizeF())) sum += t.coef;
      if (sum > INT_MAX) x.refused = true;
      if (sum > 0) x.marked[placeName("P", e, f, n)] = sum;
    }
  for (long long bx = 0; bx < n.e; ++bx)
    for (long long bm = 0; bm < n.sizeF(); ++bm) {
      bool ok = true;
      for (const Cmp& c : p.guard) {
        const long long b = c.pos == 0 ? bx : bm, size = c.pos == 0 ? n.e : n.sizeF();
        const long long base = c.pos == 0 ? 0 : n.low;  // colours compare as the store numbers them
        const long long left = base + around(b, c.s0, size);
        const long long right = base + (c.pair ? around(b, c.s1, size) : c.value);
        ok = ok && compare(c.op, left, right);
      }
      if (!ok) continue;
      std::vector<std::string> arcs;
      for (int side = 0; side < 2; ++side) {
        const std::vector<Term>& ts = side == 0 ? p.in : p.out;
        for (long long e = 0; e < n.e; ++e)
          for (long long f = 0; f < n.sizeF(); ++f) {
            long long w = 0;
            bool any = false;
            for (const Term& t : ts)
              if (holds(t.c[0], e, bx, n.e) && holds(t.c[1], f, bm, n.sizeF())) {
                w += t.coef;
                any = true;
              }
            if (!any) continue;
            if (w > INT_MAX) x.refused = true;
            arcs.push_back(std::string(side == 0 ? "in " : "out ") + placeName(side == 0 ? "P" : "Q", e, f, n) +
                           " " + (w == 1 ? "" : std::to_string(w)));
          }
      }
      std::sort(arcs.begin(), arcs.end());
      std::string s;
      for (const std::string& a : arcs) s += a + ";";
      x.transitions.insert(s);
    }
  if (x.refused) {
    x.marked.clear();
    x.transitions.clear();
  }
  return x;
}

// The counted text of a CT line's value.
std::string value(const std::string& line) {
  const std::size_t c = line.find(':', line.find(',', line.find(',') + 1));
  return line.substr(c + 1, line.size() - c - 2);
}

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> f;
  std::stringstream in(line.substr(line.find('(') + 1, line.size() - line.find('(') - 2));
  for (std::string s; std::getline(in, s, ',');) f.push_back(s);
  return f;
}

// The net wendrake emitted, in the same form.
Expected read(const std::string& text) {
  Expected x;
  std::map<std::string, std::string> names;  // object number to name
  std::map<std::string, bool> isTransition;
  std::map<std::string, std::vector<std::string>> arcsOf;
  std::map<std::string, std::pair<std::string, std::string>> arcEnds;
  std::map<std::string, std::string> weights;
  std::vector<std::string> order;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("CN(", 0) == 0) {
      const std::vector<std::string> f = fields(l);
      isTransition[f[1]] = f[0] == "10:transition";
      if (f[0] == "10:transition") arcsOf[f[1]];
    } else if (l.rfind("CT(4:name,", 0) == 0) {
      names[fields(l)[1]] = value(l);
    } else if (l.rfind("CT(7:marking,", 0) == 0) {
      x.marked[names[fields(l)[1]]] = std::stoll(value(l));
    } else if (l.rfind("CA(", 0) == 0) {
      const std::vector<std::string> f = fields(l);
      arcEnds[f[1]] = {f[2], f[3]};
      order.push_back(f[1]);
    } else if (l.rfind("CT(9:valuation,", 0) == 0) {
      weights[fields(l)[1]] = value(l);
    }
  }
  for (const std::string& a : order) {
    const auto& [from, to] = arcEnds[a];
    const bool in = isTransition[to];
    arcsOf[in ? to : from].push_back(std::string(in ? "in " : "out ") + names[in ? from : to] + " " + weights[a]);
  }
  for (auto& [t, arcs] : arcsOf) {
    std::sort(arcs.begin(), arcs.end());
    std::string s;
    for (const std::string& a : arcs) s += a + ";";
    x.transitions.insert(s);
  }
  return x;
}

int run(const std::string& cmd) {
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(UnfoldProperty, RandomNetsAtTheTopOfTheRange) {
  const unsigned seed = test_support::seedFrom("CORVANE_SEED", 96);
  std::mt19937 rng(seed);
  const fs::path dir = fs::temp_directory_path() / ("corvane-unfold-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (int round = 0; round < 100; ++round) {
    const Plan p = randomPlan(rng);
    const std::string model = modelText(p);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", net " + std::to_string(round) + ":\n" + model);
    { std::ofstream(dir / "m.model") << model; }
    const std::string in = "cd '" + dir.string() + "' && ";
    ASSERT_EQ(run(in + "'" CORVANE_BIN_DIR "/velmora' -s -i m.model -o d >velmora.out 2>&1"), 0);
    const Expected want = unfold(p);
    for (const char* mode : {"", "-O "}) {
      const int status = run(in + "'" CORVANE_BIN_DIR "/wendrake' -s " + mode + "d >w.out 2>w.err");
      const std::string out = slurp(dir / "w.out");
      if (want.refused) {
        EXPECT_EQ(status, 1) << mode;
        EXPECT_EQ(out.find("CN("), std::string::npos) << mode << out;
        continue;
      }
      ASSERT_EQ(status, 0) << mode << slurp(dir / "w.err");
      if (*mode != '\0') continue;  // the reduction keeps a part: the full net is compared
      const Expected got = read(out);
      EXPECT_EQ(got.marked, want.marked);
      EXPECT_EQ(got.transitions, want.transitions);
    }
  }
  fs::remove_all(dir);
}

}  // namespace
