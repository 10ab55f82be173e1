// The flows of random small nets, ordinary and coloured, against the nets
// themselves: solvance runs on a matrix file written here, and every flow
// it prints is checked by evaluating colour functions on explicit colours
// (multisets of colour tuples, exact integers): the flow's weights applied
// to every transition's effect, under every binding of its variables, give
// nothing, and the printed value is the weights applied to the initial
// marking.
//
// Beside them, nets whose weights and markings go up to 2^31 - 1: each
// either gets flows that pass the same check, or ends as a net the tool
// does not support ("Net not supported by this tool", END_TOOL(2), no flow
// sent), never a flow whose numbers wrapped.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/unit/support/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

// ---- Colours: a colour of a domain is one index per class ----

using Colour = std::vector<int>;
// Counts exact in 128 bits: weights and markings of 31 bits, flows of 32.
using Count = __int128;
using Bag = std::map<Colour, Count>;  // no zero entries

void Add(Bag& b, const Colour& c, Count k) {
  if (k == 0) return;
  Count& v = b[c];
  v += k;
  if (v == 0) b.erase(c);
}

void AddBag(Bag& b, const Bag& o, Count k) {
  for (const auto& [c, v] : o) Add(b, c, k * v);
}

std::string Decimal(Count v) {
  if (v < 0) return "-" + Decimal(-v);
  std::string s;
  do s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
  while ((v /= 10) != 0);
  return s;
}

std::string Show(const Bag& b) {
  std::string s = "{";
  for (const auto& [c, v] : b) {
    s += " " + Decimal(v) + "*(";
    for (size_t i = 0; i < c.size(); ++i) s += (i ? "," : "") + std::to_string(c[i]);
    s += ")";
  }
  return s + " }";
}

// Two enumeration classes.
struct Classe {
  std::string name;
  std::vector<std::string> elements;
};
const std::vector<Classe> kClasses = {{"A", {"a0", "a1", "a2"}}, {"B", {"b0", "b1"}}};
// The net's variables and their classes (0 for A, 1 for B).
const std::vector<std::string> kVariables = {"u", "v", "s"};
const std::vector<int> kVariableClass = {0, 0, 1};

int ClassIndex(const std::string& name) {
  for (size_t i = 0; i < kClasses.size(); ++i)
    if (kClasses[i].name == name) return static_cast<int>(i);
  return -1;
}

int Size(int cls) { return static_cast<int>(kClasses[static_cast<size_t>(cls)].elements.size()); }

// ---- Tuples and functions, as the net is written and as flows are printed ----

struct Component {
  char kind = 'c';  // 'i' variable shifted, 'c' constant, 'd' all of a class
  int variable = 0;  // 'i': index into the variables; 'd': summation tag (0: its own)
  int shift = 0;     // 'i', 'd': successor; 'c': the constant's index
  int cls = 0;
};
struct Term {
  long long coef = 1;
  std::vector<Component> tuple;  // empty: the unit tuple
};
using Function = std::vector<Term>;

int Mod(long a, int n) { return static_cast<int>(((a % n) + n) % n); }

// The bag a tuple gives for the values of its variables; shared tags range
// together, each plain diffusion on its own.
Bag Evaluate(const std::vector<Component>& tuple, const std::vector<int>& values) {
  std::vector<int> tags;  // the summation variables, in order of first use
  std::vector<int> slot(tuple.size(), -1);
  for (size_t k = 0; k < tuple.size(); ++k) {
    const Component& c = tuple[k];
    if (c.kind != 'd') continue;
    int found = -1;
    if (c.variable != 0)
      for (size_t j = 0; j < k; ++j)
        if (tuple[j].kind == 'd' && tuple[j].variable == c.variable) found = slot[j];
    if (found < 0) {
      found = static_cast<int>(tags.size());
      tags.push_back(Size(c.cls));
    }
    slot[k] = found;
  }
  Bag out;
  std::vector<int> z(tags.size(), 0);
  for (;;) {
    Colour col;
    for (size_t k = 0; k < tuple.size(); ++k) {
      const Component& c = tuple[k];
      if (c.kind == 'c') col.push_back(c.shift);
      else if (c.kind == 'i') col.push_back(Mod(long{values.at(static_cast<size_t>(c.variable))} + c.shift, Size(c.cls)));
      else col.push_back(Mod(long{z[static_cast<size_t>(slot[k])]} + c.shift, Size(c.cls)));
    }
    Add(out, col, 1);
    size_t i = 0;
    while (i < z.size() && ++z[i] == tags[i]) z[i++] = 0;
    if (i == z.size()) break;
  }
  return out;
}

Bag Evaluate(const Function& f, const std::vector<int>& values) {
  Bag out;
  for (const Term& t : f) AddBag(out, Evaluate(t.tuple, values), t.coef);
  return out;
}

// ---- The net ----

struct Net {
  std::vector<std::vector<int>> domain;  // per place: its classes
  int transitions = 0;
  std::vector<std::vector<Function>> pre, post;  // [place][transition]
  std::vector<Function> m0;
};

std::string ItemText(const Function& f, bool coloured) {
  if (f.empty()) return "[<>]";
  std::string s = "[";
  for (const Term& t : f) {
    if (!coloured) return "[1<" + std::to_string(t.coef) + ">&&]";
    s += std::to_string(t.coef) + "<";
    for (size_t k = 0; k < t.tuple.size(); ++k) {
      const Component& c = t.tuple[k];
      if (k) s += ' ';
      if (c.kind == 'i') {
        s += kVariables[static_cast<size_t>(c.variable)];
        if (c.shift > 0) s += "++" + std::to_string(c.shift);
      } else if (c.kind == 'c') {
        s += kClasses[static_cast<size_t>(c.cls)].elements[static_cast<size_t>(c.shift)];
      } else {
        s += "ALL." + kClasses[static_cast<size_t>(c.cls)].name;
      }
    }
    s += ">&&";
  }
  return s + "]";
}

std::string MatrixFile(const Net& n) {
  const size_t P = n.domain.size(), T = static_cast<size_t>(n.transitions);
  std::ostringstream o;
  o << P << ' ' << T << ' ' << kClasses.size() << ' ' << kVariables.size() << '\n';
  for (size_t p = 0; p < P; ++p) o << (p ? " " : "") << 100 + p;
  o << '\n';
  for (size_t t = 0; t < T; ++t) o << (t ? " " : "") << 200 + t;
  o << '\n';
  for (size_t p = 0; p < P; ++p) o << (p ? " " : "") << (p + 1 < 10 ? 2 : 3) << " P" << p + 1;
  o << '\n';
  for (size_t t = 0; t < T; ++t) o << (t ? " " : "") << (t + 1 < 10 ? 2 : 3) << " T" << t + 1;
  o << '\n';
  for (size_t c = 0; c < kClasses.size(); ++c) o << (c ? " " : "") << kClasses[c].name.size() << ' ' << kClasses[c].name;
  o << '\n';
  for (size_t v = 0; v < kVariables.size(); ++v) o << (v ? " " : "") << kVariables[v].size() << ' ' << kVariables[v];
  o << '\n';
  for (size_t c = 0; c < kClasses.size(); ++c) {
    o << (c ? " " : "") << "5:(";
    for (size_t e = 0; e < kClasses[c].elements.size(); ++e) o << (e ? " " : "") << kClasses[c].elements[e];
    o << ')';
  }
  o << '\n';
  for (size_t v = 0; v < kVariables.size(); ++v) o << (v ? " " : "") << kVariableClass[v] + 1;
  o << '\n';
  for (const auto* m : {&n.pre, &n.post}) {
    for (size_t p = 0; p < P; ++p) {
      o << '[' << n.domain[p].size();
      for (int c : n.domain[p]) o << ' ' << c + 1;
      o << ']';
      for (size_t t = 0; t < T; ++t) o << ' ' << ItemText((*m)[p][t], !n.domain[p].empty());
      o << '\n';
    }
    for (size_t p = 0; p < P; ++p) {
      o << '[';
      for (size_t t = 0; t < T; ++t) o << (t ? " " : "") << ((*m)[p][t].empty() ? 0 : 300 + p * T + t);
      o << "]\n";
    }
  }
  for (size_t t = 0; t < T; ++t) o << '\n';
  for (size_t p = 0; p < P; ++p) o << (p ? " " : "") << ItemText(n.m0[p], !n.domain[p].empty());
  o << '\n';
  return o.str();
}

// Arcs are mostly identities on distinct variables (what the reductions
// need), sometimes shifted, constant, diffusions, or sums.
// With large, a coefficient is one time in three drawn up to 2^31 - 1 (up
// to 2^30 where an ordinary place adds two of them).
Net RandomNet(std::mt19937& rng, bool coloured, bool large = false) {
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  auto coefficient = [&](bool half) -> long long {
    if (large && pick(3) == 0)
      return std::uniform_int_distribution<long long>(2, half ? (1LL << 30) : INT32_MAX)(rng);
    return pick(4) == 0 ? 2 : 1;
  };
  Net n;
  const int P = 2 + pick(3);
  n.transitions = 1 + pick(3);
  for (int p = 0; p < P; ++p) {
    std::vector<int> d;
    if (coloured) {
      const int k = pick(4);
      if (k == 1 || k == 3) d.push_back(0);
      if (k == 2 || k == 3) d.push_back(1);
    }
    n.domain.push_back(d);
  }
  auto tuple = [&](const std::vector<int>& d, bool constant) {
    std::vector<Component> t;
    std::vector<bool> used(kVariables.size(), false);
    for (int cls : d) {
      Component c;
      c.cls = cls;
      const int r = pick(10);
      if (r == 9) {
        c.kind = 'd';
      } else if (constant || r == 8) {
        c.kind = 'c';
        c.shift = pick(Size(cls));
      } else {
        std::vector<int> vars;
        for (size_t v = 0; v < kVariables.size(); ++v)
          if (kVariableClass[v] == cls && (!used[v] || r == 7)) vars.push_back(static_cast<int>(v));
        if (vars.empty()) {
          c.kind = 'd';
        } else {
          c.kind = 'i';
          c.variable = vars[static_cast<size_t>(pick(static_cast<int>(vars.size())))];
          used[static_cast<size_t>(c.variable)] = true;
          c.shift = r == 6 ? 1 + pick(Size(cls) + 2) : 0;  // may pass the class size
        }
      }
      t.push_back(c);
    }
    return t;
  };
  auto function = [&](const std::vector<int>& d, bool marking) {
    Function f;
    if (pick(marking ? 3 : 2) == 0) return f;
    const int terms = pick(5) == 0 ? 2 : 1;
    for (int k = 0; k < terms; ++k) f.push_back({coefficient(d.empty() && terms == 2), tuple(d, marking)});
    // An ordinary place's function is one number.
    if (d.empty() && terms == 2) f = {{f[0].coef + f[1].coef, {}}};
    return f;
  };
  for (auto* m : {&n.pre, &n.post}) {
    m->assign(static_cast<size_t>(P), std::vector<Function>(static_cast<size_t>(n.transitions)));
    for (int p = 0; p < P; ++p)
      for (int t = 0; t < n.transitions; ++t) (*m)[static_cast<size_t>(p)][static_cast<size_t>(t)] = function(n.domain[static_cast<size_t>(p)], false);
  }
  for (int p = 0; p < P; ++p) n.m0.push_back(function(n.domain[static_cast<size_t>(p)], true));
  return n;
}

// ---- The flows as printed ----

// One weight: the function and the place it applies to (-1: the constant
// part of a value).
struct Entry {
  Function f;
  int place = -1;
};
struct Flow {
  std::string text;
  std::vector<Entry> left, right;
};

bool ParseTuple(const std::string& s, std::vector<Component>& out) {
  out.clear();
  if (s == "<>") return true;
  std::string body = s.substr(1, s.size() - 2);
  std::stringstream in(body);
  std::string part;
  while (std::getline(in, part, ',')) {
    Component c;
    std::string head = part;
    int shift = 0;
    // A trailing successor: "++k" or "--k" (the minus of the number doubled).
    if (const auto pp = part.find("++"); pp != std::string::npos) {
      head = part.substr(0, pp);
      shift = std::stoi(part.substr(pp + 2));
    } else if (const auto mm = part.find("--"); mm != std::string::npos) {
      head = part.substr(0, mm);
      shift = -std::stoi(part.substr(mm + 2));
    }
    c.shift = shift;
    const auto dot = head.find('.');
    if (dot == std::string::npos) {
      if (head.size() < 2 || head[0] != 'x') return false;
      c.kind = 'i';
      c.variable = std::stoi(head.substr(1)) - 1;  // the place's component
    } else {
      std::string cls = head.substr(0, dot), rest = head.substr(dot + 1);
      if (rest == "ALL") {
        c.kind = 'd';
        size_t digits = cls.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(cls[digits - 1]))) --digits;
        c.variable = digits < cls.size() ? -std::stoi(cls.substr(digits)) : 0;
        c.cls = ClassIndex(cls.substr(0, digits));
      } else {
        c.kind = 'c';
        c.cls = ClassIndex(cls);
        if (c.cls < 0) return false;
        const auto& el = kClasses[static_cast<size_t>(c.cls)].elements;
        c.shift = -1;
        for (size_t e = 0; e < el.size(); ++e)
          if (el[e] == rest) c.shift = static_cast<int>(e);
        if (c.shift < 0) return false;
      }
      if (c.cls < 0) return false;
    }
    out.push_back(c);
  }
  return true;
}

// A function's text: terms "<c><tuple>" joined by "+" (none before a
// negative coefficient), "1" and "-1" written as nothing and "-", a unit
// tuple written as its coefficient alone.
bool ParseFunction(const std::string& s, Function& f) {
  f.clear();
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '+') ++i;
    long sign = 1;
    if (i < s.size() && s[i] == '-') {
      sign = -1;
      ++i;
    }
    size_t j = i;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
    Term t;
    t.coef = sign * (j > i ? std::stoll(s.substr(i, j - i)) : 1);
    i = j;
    if (i < s.size() && s[i] == '<') {
      const size_t end = s.find('>', i);
      if (end == std::string::npos || !ParseTuple(s.substr(i, end - i + 1), t.tuple)) return false;
      i = end + 1;
    } else if (j == i && sign == 1 && i < s.size()) {
      return false;
    }
    f.push_back(t);
  }
  return true;
}

// "(f)Name+(f)Name..." or "0"; the name is empty for a marking.
bool ParseSide(const std::string& s, std::vector<Entry>& out) {
  out.clear();
  if (s == "0") return true;
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '+') ++i;
    if (i >= s.size() || s[i] != '(') return false;
    const size_t close = s.find(')', i);
    if (close == std::string::npos) return false;
    Entry e;
    if (!ParseFunction(s.substr(i + 1, close - i - 1), e.f)) return false;
    size_t j = close + 1;
    while (j < s.size() && s[j] != '+') ++j;
    const std::string name = s.substr(close + 1, j - close - 1);
    if (!name.empty()) {
      if (name[0] != 'P') return false;
      e.place = std::stoi(name.substr(1)) - 1;
    }
    out.push_back(e);
    i = j;
  }
  return true;
}

// The flows of solvance's standard output: the texts of each result set,
// its RT pieces joined.
std::vector<std::string> FlowTexts(const std::string& output) {
  std::vector<std::string> texts;
  std::istringstream in(output);
  std::string line, current;
  bool open = false;
  while (std::getline(in, line)) {
    if (line == "DE(6:P-Flow,1)") {
      open = true;
      current.clear();
    } else if (open && line.rfind("RT(", 0) == 0) {
      const size_t colon = line.find(':');
      current += line.substr(colon + 1, line.size() - colon - 2);
    } else if (open && line == "FE()") {
      texts.push_back(current);
      open = false;
    }
  }
  return texts;
}

bool ParseFlow(const std::string& text, Flow& f) {
  f.text = text;
  const size_t colon = text.find("]: ");
  const size_t eq = text.find(" = ");
  if (colon == std::string::npos || eq == std::string::npos) return false;
  return ParseSide(text.substr(colon + 3, eq - colon - 3), f.left) &&
         ParseSide(text.substr(eq + 3), f.right);
}

// The weight w of a place applied to a bag of its colours.
Bag Apply(const Function& w, const Bag& colours) {
  Bag out;
  for (const auto& [c, k] : colours) AddBag(out, Evaluate(w, c), k);
  return out;
}

// Every assignment of the variables that t's arcs use.
std::vector<std::vector<int>> Bindings(const Net& n, int t) {
  std::vector<bool> used(kVariables.size(), false);
  for (const auto* m : {&n.pre, &n.post})
    for (const auto& row : *m)
      for (const Term& term : row[static_cast<size_t>(t)])
        for (const Component& c : term.tuple)
          if (c.kind == 'i') used[static_cast<size_t>(c.variable)] = true;
  std::vector<std::vector<int>> out{std::vector<int>(kVariables.size(), 0)};
  for (size_t v = 0; v < kVariables.size(); ++v) {
    if (!used[v]) continue;
    std::vector<std::vector<int>> next;
    for (const auto& b : out)
      for (int k = 0; k < Size(kVariableClass[v]); ++k) {
        next.push_back(b);
        next.back()[v] = k;
      }
    out = next;
  }
  return out;
}

// What is wrong with the flow, or nothing.
std::string Check(const Net& n, const Flow& f) {
  // The invariant is the left side less the places of the right side.
  std::vector<std::pair<Function, int>> weights;
  for (const Entry& e : f.left) {
    if (e.place < 0) return "a marking on the left";
    weights.push_back({e.f, e.place});
  }
  Bag value;
  for (const Entry& e : f.right) {
    if (e.place < 0) {
      for (const Term& t : e.f)
        for (const Component& c : t.tuple)
          if (c.kind == 'i') return "a value with a variable";
      AddBag(value, Evaluate(e.f, {}), 1);
    } else {
      Function neg = e.f;
      for (Term& t : neg) t.coef = -t.coef;
      weights.push_back({neg, e.place});
    }
  }
  // A weight's variable x<i> is the place's i-th component, of its class.
  for (auto& [w, p] : weights) {
    if (p < 0 || p >= static_cast<int>(n.domain.size())) return "an unknown place";
    const std::vector<int>& d = n.domain[static_cast<size_t>(p)];
    for (Term& t : w)
      for (Component& c : t.tuple)
        if (c.kind == 'i') {
          if (c.variable < 0 || c.variable >= static_cast<int>(d.size())) return "a variable beyond the place";
          c.cls = d[static_cast<size_t>(c.variable)];
        }
  }
  for (int t = 0; t < n.transitions; ++t)
    for (const auto& b : Bindings(n, t)) {
      Bag sum;
      for (const auto& [w, p] : weights) {
        const size_t q = static_cast<size_t>(p), tt = static_cast<size_t>(t);
        Bag effect = Evaluate(n.post[q][tt], b);
        AddBag(effect, Evaluate(n.pre[q][tt], b), -1);
        AddBag(sum, Apply(w, effect), 1);
      }
      if (!sum.empty()) return "T" + std::to_string(t + 1) + " changes it by " + Show(sum);
    }
  Bag initial;
  for (const auto& [w, p] : weights) AddBag(initial, Apply(w, Evaluate(n.m0[static_cast<size_t>(p)], {})), 1);
  if (initial != value)
    return "its value is " + Show(value) + ", the initial marking gives " + Show(initial);
  return "";
}

class FlowsProperty : public ::testing::TestWithParam<unsigned> {
 protected:
  void SetUp() override { fs::copy(CORVANE_FIXTURES "/light/W", dir_.path(), fs::copy_options::recursive); }

  std::string Solvance(const Net& n) {
    { std::ofstream(dir_.path() / "VT_MNGR" / ".rdp_matrix") << MatrixFile(n); }
    const std::string cmd = "cd '" + dir_.path().string() + "' && '" CORVANE_BIN_DIR
                            "/solvance' -std_out -end_env_p 2>/dev/null";
    std::string out;
    FILE* f = popen(cmd.c_str(), "r");
    if (f == nullptr) return out;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, f) != nullptr) out += buf;
    pclose(f);
    return out;
  }

  temp_dir dir_;
};

// The run on n ended well and every flow it printed holds on n; flows
// counts them.
void ExpectTrueFlows(const Net& n, const std::string& out, int& flows) {
  ASSERT_NE(out.find("END_TOOL(0)"), std::string::npos) << MatrixFile(n) << out;
  for (const std::string& text : FlowTexts(out)) {
    Flow f;
    ASSERT_TRUE(ParseFlow(text, f)) << text;
    const std::string wrong = Check(n, f);
    ASSERT_EQ(wrong, "") << text << "\nnet\n" << MatrixFile(n);
    ++flows;
  }
}

// Each parameter is a seed; even seeds make ordinary nets, odd ones
// coloured nets. 150 nets a seed; the seeds run side by side.
TEST_P(FlowsProperty, EveryFlowIsAnInvariantWithTheValueOfTheInitialMarking) {
  const bool coloured = GetParam() % 2 == 1;
  std::mt19937 rng(GetParam());
  int flows = 0;
  for (int k = 0; k < 150; ++k) {
    const Net n = RandomNet(rng, coloured);
    const std::string out = Solvance(n);
    ExpectTrueFlows(n, out, flows);
    if (HasFatalFailure()) return;
  }
  // The reductions find flows in most of these nets.
  EXPECT_GT(flows, 50);
}

TEST_P(FlowsProperty, LargeNumbersGiveTrueFlowsOrAreNotSupported) {
  const bool coloured = GetParam() % 2 == 1;
  std::mt19937 rng(GetParam() + 1000);
  int flows = 0, refused = 0;
  for (int k = 0; k < 150; ++k) {
    const Net n = RandomNet(rng, coloured, true);
    const std::string out = Solvance(n);
    if (out.find("END_TOOL(2)") != std::string::npos) {
      ASSERT_NE(out.find("TR(30:Net not supported by this tool)"), std::string::npos) << MatrixFile(n) << out;
      ASSERT_EQ(out.find("P-Flow"), std::string::npos) << MatrixFile(n) << out;
      ++refused;
      continue;
    }
    ExpectTrueFlows(n, out, flows);
    if (HasFatalFailure()) return;
  }
  // Most nets keep their numbers within 32 bits and get their flows.
  EXPECT_GT(flows, 30);
  EXPECT_LT(refused, 75);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FlowsProperty, ::testing::Range(1u, 9u));

}  // namespace
