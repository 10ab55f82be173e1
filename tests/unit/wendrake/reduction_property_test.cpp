// The reduction pass (-O) on seeded random nets against plain mode: the net
// wendrake -O emits must be exactly the part of the plain unfolding that
// can be marked and fired, judged on markedness alone, with the same
// numbers, names, markings and weights. The test finds that part in the
// plain output by its own fixpoint (every transition tried again until
// nothing changes). Nets: places over C = [a,b] or uncoloured, some
// marked, transitions joined to them at random by <x>, <x++1>, <C.all>,
// constants, and uncoloured weights 0, 1, 2 and 2^31-1; the guard x = a now
// and then. CORVANE_SEED=<n> replays one seed.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

std::string counted(const std::string& t) { return std::to_string(t.size()) + ":" + t; }
std::string ct(const std::string& a, int o, const std::string& v) {
  return "CT(" + counted(a) + "," + std::to_string(o) + "," + counted(v) + ")\n";
}

// A random net: places 2 .. 1+np, transitions after them, arcs after those.
// zero receives the (place, transition) names joined by arcs of weight 0
// alone, which must unfold to no arc.
std::string randomModel(std::mt19937& rng, std::set<std::pair<std::string, std::string>>& zero) {
  std::map<std::pair<int, int>, std::pair<bool, bool>> joined;  // any arc, any arc of weight above 0
  const int np = 1 + pick(rng, 5), nt = 1 + pick(rng, 5);
  std::vector<bool> coloured(static_cast<std::size_t>(np));
  std::string m = "DB()\nCN(3:net,1)\nCM(11:declaration,1,1,1," + counted("CLASS C IS [a,b]; VAR x IN C;") + ")\n";
  for (int p = 0; p < np; ++p) {
    const int o = 2 + p;
    coloured[static_cast<std::size_t>(p)] = pick(rng, 3) != 0;
    m += "CN(5:place," + std::to_string(o) + ")\n" + ct("name", o, "P" + std::to_string(p));
    if (coloured[static_cast<std::size_t>(p)]) {
      m += ct("domain", o, "C");
      static const char* const kMarks[] = {"<a>", "<b>", "<C.all>", "2*<a>"};
      if (pick(rng, 3) == 0) m += ct("marking", o, kMarks[pick(rng, 4)]);
    } else if (pick(rng, 3) == 0) {
      m += ct("marking", o, std::to_string(1 + pick(rng, 3)));
    }
  }
  const int firstT = 2 + np;
  int next = firstT + nt;
  for (int t = 0; t < nt; ++t) {
    const int o = firstT + t;
    m += "CN(10:transition," + std::to_string(o) + ")\n" + ct("name", o, "T" + std::to_string(t));
    // every transition binds x through its first coloured arc, if it has one
    bool bound = false;
    std::string arcs;
    for (int k = pick(rng, 4); k >= 0; --k) {
      const int p = pick(rng, np);
      const bool in = pick(rng, 2) == 0;
      const int a = next++;
      arcs += "CA(3:arc," + std::to_string(a) + "," + std::to_string(in ? 2 + p : o) + "," +
              std::to_string(in ? o : 2 + p) + ")\n";
      auto& j = joined[{p, t}];
      j.first = true;
      if (coloured[static_cast<std::size_t>(p)]) {
        static const char* const kFunctions[] = {"<x>", "<x++1>", "<C.all>", "<a>", "<x>+<b>", "2*<x>"};
        arcs += ct("valuation", a, bound ? kFunctions[pick(rng, 6)] : "<x>");
        bound = true;
        j.second = true;
      } else {
        static const char* const kWeights[] = {"0", "1", "2", "2147483647"};
        const int w = pick(rng, 4);
        arcs += ct("valuation", a, kWeights[w]);
        j.second = j.second || w != 0;
      }
    }
    if (bound && pick(rng, 4) == 0) m += ct("guard", o, "[x = a]");
    m += arcs;
  }
  for (const auto& [pt, j] : joined)
    if (j.first && !j.second) zero.insert({"P" + std::to_string(pt.first), "T" + std::to_string(pt.second)});
  return m + "FB()";
}

// The value of the name line of an object's text.
std::string nameOf(const std::string& text) {
  const std::size_t at = text.find("CT(4:name,");
  if (at == std::string::npos) return "";
  const std::size_t colon = text.find(':', text.find(',', at + 10) + 1);
  return text.substr(colon + 1, text.find(")\n", colon) - colon - 1);
}

// An emitted net: each object by number, as the text of its lines; the
// arcs' ends; the marked places.
struct Emitted {
  std::map<long long, std::string> places, transitions, arcs;
  std::map<long long, std::pair<long long, long long>> ends;
  std::set<long long> marked;
  std::vector<char> order;  // 'p', 't', 'a' as the objects came
};

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> f;
  std::stringstream in(line.substr(line.find('(') + 1, line.size() - line.find('(') - 2));
  for (std::string s; std::getline(in, s, ',');) f.push_back(s);
  return f;
}

Emitted read(const std::string& text) {
  Emitted e;
  std::istringstream in(text);
  std::map<long long, std::string>* last = nullptr;
  long long lastNumber = 0;
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("CN(", 0) == 0) {
      const std::vector<std::string> f = fields(l);
      lastNumber = std::stoll(f[1]);
      const bool place = f[0] == "5:place";
      last = place ? &e.places : &e.transitions;
      e.order.push_back(place ? 'p' : 't');
    } else if (l.rfind("CA(", 0) == 0) {
      const std::vector<std::string> f = fields(l);
      lastNumber = std::stoll(f[1]);
      e.ends[lastNumber] = {std::stoll(f[2]), std::stoll(f[3])};
      last = &e.arcs;
      e.order.push_back('a');
    } else if (l.rfind("CT(7:marking,", 0) == 0) {
      e.marked.insert(lastNumber);
    }
    if (last != nullptr) (*last)[lastNumber] += l + "\n";
  }
  return e;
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

// The part of a plain unfolding that -O must keep: the places that can be
// marked, the transitions that can fire, and the arcs of those transitions.
Emitted reduce(const Emitted& plain) {
  std::set<long long> marked = plain.marked, fired;
  for (bool changed = true; changed;) {
    changed = false;
    for (const auto& [t, text] : plain.transitions) {
      if (fired.count(t)) continue;
      bool ready = true;
      for (const auto& [a, ends] : plain.ends)
        if (ends.second == t && !marked.count(ends.first)) ready = false;
      if (!ready) continue;
      fired.insert(t);
      changed = true;
      for (const auto& [a, ends] : plain.ends)
        if (ends.first == t) marked.insert(ends.second);
    }
  }
  Emitted kept;
  for (const auto& [p, text] : plain.places)
    if (marked.count(p)) kept.places[p] = text;
  for (const auto& [t, text] : plain.transitions)
    if (fired.count(t)) kept.transitions[t] = text;
  for (const auto& [a, ends] : plain.ends)
    if (fired.count(ends.first) || fired.count(ends.second)) {
      kept.arcs[a] = plain.arcs.at(a);
      kept.ends[a] = ends;
    }
  return kept;
}

TEST(ReductionProperty, ReducedNetIsWhatPlainModeCanMarkAndFire) {
  const unsigned seed = test_support::seedFrom("CORVANE_SEED", 107);
  std::printf("seed %u (CORVANE_SEED)\n", seed);
  std::mt19937 rng(seed);
  const fs::path dir = fs::temp_directory_path() / ("corvane-reduce-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string in = "cd '" + dir.string() + "' && ";
  for (int round = 0; round < 60; ++round) {
    std::set<std::pair<std::string, std::string>> zero;
    const std::string model = randomModel(rng, zero);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", net " + std::to_string(round) + ":\n" + model);
    { std::ofstream(dir / "m.model") << model; }
    ASSERT_EQ(run(in + "'" CORVANE_BIN_DIR "/velmora' -s -i m.model -o d >velmora.out 2>&1"), 0)
        << slurp(dir / "velmora.out");
    ASSERT_EQ(run(in + "'" CORVANE_BIN_DIR "/wendrake' -s d >plain.out 2>w.err"), 0) << slurp(dir / "w.err");
    ASSERT_EQ(run(in + "'" CORVANE_BIN_DIR "/wendrake' -s -O d >reduced.out 2>w.err"), 0) << slurp(dir / "w.err");
    const Emitted plain = read(slurp(dir / "plain.out"));
    const Emitted reduced = read(slurp(dir / "reduced.out"));
    const Emitted want = reduce(plain);
    EXPECT_EQ(reduced.places, want.places);
    EXPECT_EQ(reduced.transitions, want.transitions);
    EXPECT_EQ(reduced.arcs, want.arcs);
    // places first, then each transition followed by its arcs
    const std::string order(reduced.order.begin(), reduced.order.end());
    EXPECT_EQ(order.find_first_of('p', order.find_first_not_of('p')), std::string::npos) << order;
    // arcs of weight 0 unfold to no arc: none joins such a place to an
    // instance of such a transition
    for (const auto& [a, ends] : plain.ends) {
      const bool in = plain.places.count(ends.first) != 0;
      const std::string place = nameOf(plain.places.at(in ? ends.first : ends.second));
      const std::string instance = nameOf(plain.transitions.at(in ? ends.second : ends.first));
      const std::string transition = instance.substr(0, instance.rfind('_'));
      EXPECT_EQ(zero.count({place, transition}), 0u) << "arc " << a << " joins " << place << " and " << instance;
    }
  }
  fs::remove_all(dir);
}

}  // namespace
