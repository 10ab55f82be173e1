// The coloured matrix file round trip: seeded random coloured nets are
// written as models, decorated by velmora and exported by matrice (-m);
// the coloured matrix loader reads the file back, and the net it gives
// must be the net the test made: the same classes, places, domains and
// markings (as multisets of colours), and for every binding of the
// variables the same arc functions (multisets) and guard values. The
// values are computed here from the test's own description of the net.
// CORVANE_SEED=<n> replays one seed.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "classes/coloured_parsers.hpp"
#include "classes/matrix_loader.hpp"
#include "classes/pn_net.hpp"
#include "tests/unit/coloured_model/helpers.hpp"
#include "tests/unit/support/seed.hpp"

namespace fs = std::filesystem;

namespace {

// Classes: E, an enumeration; F, an interval of numbers (bounds near 2^31
// in some nets). Variables x, y of E, n of F.
struct Classes {
  std::vector<std::string> e;  // element names of E
  // Both bounds are inclusive and kept in long long, as high can be 2^31 - 1.
  long long low = 1, high = 3;  // F
  // Class 0 is E and class 1 is F; the same numbers index kClassNames and appear in every domain.
  int sizeOf(int cls) const { return cls == 0 ? static_cast<int>(e.size()) : static_cast<int>(high - low + 1); }
  // Elements are handled by zero-based index everywhere else and turned into names here. With low
  // = 5, index 2 of F is "7".
  std::string element(int cls, int i) const { return cls == 0 ? e[static_cast<std::size_t>(i)] : std::to_string(low + i); }
};

const char* const kClassNames[] = {"E", "F"};
struct VarInfo {
  const char* name;
  int cls;
};
// The order is a contract: a Binding stores its values in it, and the generator picks 0 or 1 for a
// variable of E and 2 for the one of F.
const VarInfo kVars[] = {{"x", 0}, {"y", 0}, {"n", 1}};

using Binding = std::vector<int>;  // x, y, n as element indices
using Tuple = std::vector<int>;
using Multiset = std::map<Tuple, long long>;

// The remainder is taken twice because % keeps the sign of v in C++. For v = -1 and size 3, -1 % 3
// is -1, adding 3 gives 2, and the last % leaves 2. The argument is long long because an index
// plus a step near 2^31 does not fit an int. The size must be positive.
int wrap(long long v, int size) { return static_cast<int>(((v % size) + size) % size); }

// Every tuple of the product: each tuple so far extended by each value.
void extend(std::vector<Tuple>& tuples, const std::vector<int>& values) {
  // Callers start from one empty tuple: extending it by {0,1} and then by {2} gives (0,2) and
  // (1,2). An empty value list would leave no tuple at all.
  std::vector<Tuple> next;
  for (const Tuple& u : tuples)
    for (int v : values) {
      Tuple w = u;
      w.push_back(v);
      next.push_back(w);
    }
  tuples = std::move(next);
}

// A step "x++3" or "x--3" after a name, nothing for 0.
std::string stepText(long long step) {
  if (step > 0) return "++" + std::to_string(step);
  if (step < 0) return "--" + std::to_string(-step);
  return "";
}

// One component of a tuple: a constant, the broadcast C.all, or a variable
// with a step.
struct Component {
  enum Kind { kConst, kAll, kVar } kind = kConst;
  int value = 0;  // element index, or the variable
  // Read only for a variable; constants and broadcasts ignore it.
  long long step = 0;
};

// The sign is kept apart from the coefficient because the text writes it between terms, as in "<x>
// - 2*<y>". The generator keeps coefficients at 1 or more.
struct Term {
  long long coefficient = 1;
  bool minus = false;
  std::vector<Component> tuple;
};

// A place's domain: the classes of its positions; empty for an ordinary place.
using Dom = std::vector<int>;

// The class comes from the position in the domain, not from the component, so the index of a
// constant means nothing without it.
std::string componentText(const Component& c, int cls, const Classes& k) {
  switch (c.kind) {
    case Component::kConst: return k.element(cls, c.value);
    case Component::kAll: return std::string(kClassNames[cls]) + ".all";
    case Component::kVar: return kVars[c.value].name + stepText(c.step);
  }
  return "";
}

std::string termsText(const std::vector<Term>& terms, const Dom& d, const Classes& k, bool marking) {
  std::string t;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    // A marking separates its terms by commas and has no place for a minus sign, and the sign of
    // the first term is never written. The generator keeps to both limits, or the text and the
    // expected value would differ.
    if (i > 0) t += marking ? "," : (terms[i].minus ? " - " : " + ");
    // A coefficient of 1 is left out, so the short form of a term is exercised as well.
    if (terms[i].coefficient != 1) t += std::to_string(terms[i].coefficient) + "*";
    t += "<";
    for (std::size_t p = 0; p < d.size(); ++p)
      t += (p ? "," : "") + componentText(terms[i].tuple[p], d[p], k);
    t += ">";
  }
  return t;
}

// The multiset a sum of terms stands for under a binding.
Multiset termsValue(const std::vector<Term>& terms, const Dom& d, const Classes& k, const Binding& b) {
  Multiset m;
  for (const Term& t : terms) {
    // One empty tuple, not an empty list: it is the neutral start of the product.
    std::vector<Tuple> tuples{{}};
    for (std::size_t p = 0; p < d.size(); ++p) {
      const Component& c = t.tuple[p];
      std::vector<int> values;
      if (c.kind == Component::kConst) values = {c.value};
      // The step is applied modulo the class size. In a class of three elements, x-- from index 0
      // gives index 2.
      if (c.kind == Component::kVar) values = {wrap(b[static_cast<std::size_t>(c.value)] + c.step, k.sizeOf(d[p]))};
      // A broadcast contributes every element, so <E.all,n> over three elements gives three tuples
      // that share the coefficient.
      if (c.kind == Component::kAll)
        for (int i = 0; i < k.sizeOf(d[p]); ++i) values.push_back(i);
      extend(tuples, values);
    }
    for (const Tuple& u : tuples) m[u] += t.minus ? -t.coefficient : t.coefficient;
  }
  // Tuples whose count cancels to 0 are removed, so that <x> - <x> equals the empty multiset and
  // <x> - <y> does too when x = y. erase returns the next iterator, as the erased one can no
  // longer be advanced. Negative counts stay.
  for (auto it = m.begin(); it != m.end();) it = it->second == 0 ? m.erase(it) : std::next(it);
  return m;
}

// The test's guard. A comparison with an element may name it first, and
// with its class (E.e1 < x++2); x IN E is written alone, as matrice's
// checks refuse a membership below another operator.
struct Cond {
  enum Kind { kTrue, kFalse, kNot, kAnd, kOr, kConst, kPair, kIn } kind = kTrue;
  std::string op;  // "=", "<>", "<", ">", "<=", ">="
  // var and other index kVars; value is an element index in the class of var.
  int var = 0, other = 0, value = 0;
  long long step = 0, otherStep = 0;
  bool elementFirst = false, qualified = false;
  // Set only for the operators: NOT uses a alone, AND and OR use both.
  std::shared_ptr<Cond> a, b;

  // Every operand of an operator is put in parentheses, so the meaning of the text does not depend
  // on the parser's precedence rules.
  std::string text(const Classes& k) const {
    switch (kind) {
      case kTrue: return "TRUE";
      case kFalse: return "FALSE";
      case kNot: return "NOT (" + a->text(k) + ")";
      case kAnd: return "(" + a->text(k) + ") AND (" + b->text(k) + ")";
      case kOr: return "(" + a->text(k) + ") OR (" + b->text(k) + ")";
      case kConst: {
        const std::string v = kVars[var].name + stepText(step);
        const std::string e = (qualified ? std::string(kClassNames[kVars[var].cls]) + "." : "") +
                              k.element(kVars[var].cls, value);
        // Only the two sides change places and the operator stays as it is, so "e1 < x" really
        // means x > e1. The evaluation below swaps its operands in the same way.
        return elementFirst ? e + " " + op + " " + v : v + " " + op + " " + e;
      }
      case kPair:
        return kVars[var].name + stepText(step) + " " + op + " " + kVars[other].name + stepText(otherStep);
      case kIn: return std::string(kVars[var].name) + " IN " + kClassNames[kVars[var].cls];
    }
    return "";
  }
  bool holds(const Binding& bd, const Classes& k) const {
    // Value of a variable after its step, wrapped into its class before any comparison. With three
    // elements, x++1 at index 2 is index 0, so x++1 > x is false there.
    auto at = [&](int v, long long s) { return wrap(bd[static_cast<std::size_t>(v)] + s, k.sizeOf(kVars[v].cls)); };
    switch (kind) {
      case kTrue: return true;
      case kFalse: return false;
      case kNot: return !a->holds(bd, k);
      case kAnd: return a->holds(bd, k) && b->holds(bd, k);
      case kOr: return a->holds(bd, k) || b->holds(bd, k);
      // Comparisons work on element indices. For F these are in the same order as the numbers, and
      // for E the order is that of the declaration.
      case kConst: return elementFirst ? compareBy(op, value, at(var, step)) : compareBy(op, at(var, step), value);
      case kPair: return compareBy(op, at(var, step), at(other, otherStep));
      // The membership names the whole class of the variable, so it holds under every binding.
      case kIn: return true;
    }
    return false;
  }
};
using CondPtr = std::shared_ptr<Cond>;

// Which of terms and weight counts depends on the domain of the place: with an empty domain only
// weight is read, otherwise only terms.
struct ArcPlan {
  int place, transition;
  bool input;
  std::vector<Term> terms;  // coloured place
  long long weight = 1;     // ordinary place
};

// domains, markings and counts run in parallel, with an entry for each place even where it says
// none, so one place index serves all three. The arcs refer to places and transitions by these
// indices.
struct NetPlan {
  Classes k;
  std::vector<Dom> domains;                 // per place
  std::vector<std::vector<Term>> markings;  // coloured places
  std::vector<long long> counts;            // ordinary places, 0: none
  std::vector<CondPtr> guards;              // per transition, null: none
  std::vector<ArcPlan> arcs;
};

// Gives 0 to n - 1; n must be positive. The raw output of mt19937 is fixed by the C++ standard for
// a given seed, whereas the results of the standard distributions may differ between libraries.
int pick(std::mt19937& rng, int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

// A number of 1 to 2^31 - 1, of any number of digits; the edges of the
// range (1, 2, 2^30, 2^31 - 2, 2^31 - 1) half of the time.
long long number(std::mt19937& rng) {
  static const long long kEdges[] = {1, 2, 1073741824LL, 2147483646LL, 2147483647LL};
  if (pick(rng, 2) == 0) return kEdges[pick(rng, 5)];
  // top is a power of two from 2 to 2^31, so small and large numbers of digits are about equally
  // likely. The result lies in 1 to top - 1: for top = 2 it is 1, and for top = 2^31 it can reach
  // 2^31 - 1.
  const long long top = 1LL << (1 + pick(rng, 31));
  return 1 + static_cast<long long>(rng() % static_cast<unsigned long long>(top - 1));
}

// Two draws in ten take any size, two take 2 to 4, and the other six give 1.
long long coefficient(std::mt19937& rng) {
  const int c = pick(rng, 10);
  return c < 2 ? number(rng) : c < 4 ? 2 + pick(rng, 3) : 1;
}

// A successor or predecessor step: mostly none or small, else any size.
long long step(std::mt19937& rng) {
  const int c = pick(rng, 8);
  if (c < 3) return 0;
  // Gives -2 to 2, so 0 can come up here as well.
  if (c < 6) return pick(rng, 5) - 2;
  return c == 6 ? number(rng) : -number(rng);
}

Component component(std::mt19937& rng, int cls, const Classes& k, bool variables) {
  Component c;
  const int r = pick(rng, 10);
  // Without variables, as in a marking, the draws 0 to 5 fall through to the constant branch,
  // which then takes eight in ten.
  if (variables && r < 6) {
    c.kind = Component::kVar;
    // Position class E can take x or y, class F only n, so the variable always belongs to the
    // class of its position.
    c.value = cls == 0 ? pick(rng, 2) : 2;
    c.step = pick(rng, 2) == 0 ? step(rng) : 0;
  } else if (r < 8) {
    c.kind = Component::kConst;
    c.value = pick(rng, k.sizeOf(cls));
  } else {
    c.kind = Component::kAll;
  }
  return c;
}

std::vector<Term> terms(std::mt19937& rng, const Dom& d, const Classes& k, bool variables) {
  std::vector<Term> out;
  const int n = 1 + pick(rng, 3);
  for (int i = 0; i < n; ++i) {
    Term t;
    // a large coefficient stands alone, so that no sum passes an int
    t.coefficient = n == 1 ? coefficient(rng) : 1 + pick(rng, 3);
    // A minus is drawn only after the first term and only in arc functions, the one place where
    // termsText can write it.
    t.minus = variables && i > 0 && pick(rng, 5) == 0;
    for (int cls : d) t.tuple.push_back(component(rng, cls, k, variables));
    out.push_back(t);
  }
  return out;
}

CondPtr condition(std::mt19937& rng, const Classes& k, int depth) {
  auto c = std::make_shared<Cond>();
  static const char* const kOps[] = {"=", "<>", "<", ">", "<=", ">="};
  // At depth 0 only the cases 3 and 4, the comparisons, can be drawn, which ends the recursion.
  // Starting from depth 2, at most two operators lie above a comparison.
  const int r = depth <= 0 ? 3 + pick(rng, 2) : pick(rng, 5);
  switch (r) {
    case 0: c->kind = Cond::kNot; c->a = condition(rng, k, depth - 1); break;
    case 1: c->kind = Cond::kAnd; c->a = condition(rng, k, depth - 1); c->b = condition(rng, k, depth - 1); break;
    case 2: c->kind = Cond::kOr; c->a = condition(rng, k, depth - 1); c->b = condition(rng, k, depth - 1); break;
    case 3:
      c->kind = Cond::kConst;
      c->var = pick(rng, 3);
      c->op = kOps[pick(rng, 6)];
      c->value = pick(rng, k.sizeOf(kVars[c->var].cls));
      c->step = step(rng);
      c->elementFirst = pick(rng, 3) == 0;
      // The class prefix is tried for the elements of E only; the numbers of F are always written
      // bare.
      c->qualified = c->var < 2 && pick(rng, 3) == 0;
      break;
    default:
      c->kind = Cond::kPair;
      c->var = pick(rng, 2);
      // A pair is always x against y, in either order, since both sides must come from one class
      // and F has a single variable.
      c->other = 1 - c->var;
      c->op = kOps[pick(rng, 6)];
      c->step = step(rng);
      c->otherStep = pick(rng, 2) ? step(rng) : 0;
      break;
  }
  return c;
}

NetPlan randomNet(std::mt19937& rng) {
  NetPlan s;
  for (int i = 0, n = 1 + pick(rng, 4); i < n; ++i) s.k.e.push_back("e" + std::to_string(i));
  const long long size = 1 + pick(rng, 4);
  // One net in three ends F exactly at 2^31 - 1: for size 4 the interval is
  // 2147483644..2147483647. The others start at 1 to 3.
  s.k.low = pick(rng, 3) == 0 ? 2147483648LL - size : 1 + pick(rng, 3);
  s.k.high = s.k.low + size - 1;
  // E alone, F alone, the pair E,F, and the empty domain of an ordinary place.
  static const Dom kDomains[] = {{0}, {1}, {0, 1}, {}};
  const int places = 1 + pick(rng, 3), transitions = 1 + pick(rng, 2);
  for (int p = 0; p < places; ++p) {
    s.domains.push_back(kDomains[pick(rng, 4)]);
    const Dom& d = s.domains.back();
    // Variables are switched off because a marking is not evaluated under a binding. An ordinary
    // place gets an empty list here and its number of tokens in counts.
    s.markings.push_back(!d.empty() && pick(rng, 3) != 0 ? terms(rng, d, s.k, false) : std::vector<Term>{});
    s.counts.push_back(d.empty() && pick(rng, 2) ? coefficient(rng) : 0);
  }
  for (int t = 0; t < transitions; ++t) {
    // a guard that is TRUE, FALSE or a membership alone, or a comparison tree
    const int g = pick(rng, 9);
    // Draw 0 gives no guard at all and draws 1 and 2 a plain TRUE, which the lines below may turn
    // into FALSE or a membership. The remaining six give a comparison tree.
    s.guards.push_back(g == 0 ? nullptr : g <= 2 ? std::make_shared<Cond>() : condition(rng, s.k, 2));
    if (g == 1 && pick(rng, 2)) s.guards.back()->kind = Cond::kFalse;
    if (g == 2) {
      s.guards.back()->kind = Cond::kIn;
      s.guards.back()->var = pick(rng, 3);
    }
    for (int p = 0; p < places; ++p) {
      // at most one arc each way, so that no parallel arcs fail the export
      for (bool input : {true, false}) {
        if (pick(rng, 2)) continue;
        ArcPlan a{p, t, input, {}, 1};
        // An ordinary place has no tuples to build, so its arc carries a number only.
        if (s.domains[static_cast<std::size_t>(p)].empty()) a.weight = coefficient(rng);
        else a.terms = terms(rng, s.domains[static_cast<std::size_t>(p)], s.k, true);
        s.arcs.push_back(a);
      }
    }
  }
  return s;
}

// Strings in the model are preceded by their length, so "place" is written 5:place. Computing it
// here keeps the length right when a text changes.
std::string counted(const std::string& t) { return std::to_string(t.size()) + ":" + t; }
// One attribute record: ct("name", 2, "P0") gives CT(4:name,2,2:P0).
std::string ct(const std::string& attr, int object, const std::string& value) {
  return "CT(" + counted(attr) + "," + std::to_string(object) + "," + counted(value) + ")\n";
}

// Places are objects 2.., transitions after them, arcs after those.
std::string modelText(const NetPlan& s) {
  std::string e;
  for (std::size_t i = 0; i < s.k.e.size(); ++i) e += (i ? "," : "") + s.k.e[i];
  // The names x, y and n must match kVars, and D is the only declared product, used for places
  // with two positions.
  const std::string decl = "CLASS E IS [" + e + "]; F IS " + std::to_string(s.k.low) + ".." +
                           std::to_string(s.k.high) + "; DOMAIN D IS <E,F>; VAR x, y IN E; n IN F;";
  // The net itself is object 1, which is why the places start at 2.
  std::string m = "DB()\nCN(3:net,1)\nCM(11:declaration,1,1,1," + counted(decl) + ")\n";
  const int places = static_cast<int>(s.domains.size());
  for (int p = 0; p < places; ++p) {
    const Dom& d = s.domains[static_cast<std::size_t>(p)];
    m += "CN(5:place," + std::to_string(2 + p) + ")\n" + ct("name", 2 + p, "P" + std::to_string(p));
    // A domain of one position is named by its class, E or F. An ordinary place gets no domain
    // attribute.
    if (!d.empty()) m += ct("domain", 2 + p, d.size() == 2 ? "D" : kClassNames[d[0]]);
    if (!s.markings[static_cast<std::size_t>(p)].empty())
      m += ct("marking", 2 + p, termsText(s.markings[static_cast<std::size_t>(p)], d, s.k, true));
    if (s.counts[static_cast<std::size_t>(p)] != 0)
      m += ct("marking", 2 + p, std::to_string(s.counts[static_cast<std::size_t>(p)]));
  }
  const int transitions = static_cast<int>(s.guards.size());
  for (int t = 0; t < transitions; ++t) {
    const int o = 2 + places + t;
    m += "CN(10:transition," + std::to_string(o) + ")\n" + ct("name", o, "T" + std::to_string(t));
    // A transition without a guard gets no attribute at all, unlike one whose guard is the text
    // [TRUE].
    if (s.guards[static_cast<std::size_t>(t)]) m += ct("guard", o, "[" + s.guards[static_cast<std::size_t>(t)]->text(s.k) + "]");
  }
  // With 3 places and 2 transitions, the places are 2 to 4, the transitions 5 and 6, and the first
  // arc is 7.
  int o = 2 + places + transitions;
  for (const ArcPlan& a : s.arcs) {
    const int pl = 2 + a.place, tr = 2 + places + a.transition;
    // The source is written before the target: an input arc runs from place to transition, an
    // output arc the other way.
    m += "CA(3:arc," + std::to_string(o) + "," + std::to_string(a.input ? pl : tr) + "," +
         std::to_string(a.input ? tr : pl) + ")\n";
    const Dom& d = s.domains[static_cast<std::size_t>(a.place)];
    m += ct("valuation", o, d.empty() ? std::to_string(a.weight) : termsText(a.terms, d, s.k, false));
    ++o;
  }
  return m + "FB()\n";
}

// The loaded net's values.
int indexIn(const Classes& k, int cls, const Element& e) {
  for (int i = 0; i < k.sizeOf(cls); ++i)
    if (k.element(cls, i) == e.name) return i;
  // Expected tuples hold indices from 0 up, so an unknown name stays visible as -1 in the
  // comparison and cannot match by accident.
  return -1;
}

Multiset markingValue(const Place& p, const Dom& d, const Classes& k) {
  Multiset m;
  // A place without a marking object counts as empty, the same value as an empty list of terms.
  if (!p.marking) return m;
  for (const Mark& mk : p.marking->marks) {
    std::vector<Tuple> tuples{{}};
    std::size_t pos = 0;
    // Each component is a set of elements, and the mark stands for their whole product: {e0,e1} by
    // {1} means two tuples, each with the full multiplicity. A mark without components gives the
    // empty tuple, the colour of an ordinary token.
    for (const std::vector<Element>& comp : mk.components) {
      std::vector<int> values;
      for (const Element& e : comp) values.push_back(pos < d.size() ? indexIn(k, d[pos], e) : -1);
      extend(tuples, values);
      ++pos;
    }
    for (const Tuple& u : tuples) m[u] += mk.multiplicity;
  }
  return m;
}

// Matched by name, so the order in which the loaded net keeps its variables does not matter. A
// null or unknown variable gives -1.
int variableIndex(const Variable* v) {
  for (int i = 0; i < 3; ++i)
    if (v && v->name == kVars[i].name) return i;
  return -1;
}

Multiset functionValue(const CFunc& f, const Dom& d, const Classes& k, const Binding& b) {
  Multiset m;
  for (const CFuncTerm& t : f.terms) {
    std::vector<Tuple> tuples{{}};
    std::size_t pos = 0;
    for (const CFuncElt& c : t.tuple) {
      // Positions beyond the domain get size 1, which keeps the remainder in wrap defined; the
      // longer tuple then fails the comparison.
      const int size = pos < d.size() ? k.sizeOf(d[pos]) : 1;
      std::vector<int> values;
      // Constants and variables of one position go into the same list, so the position is read as
      // the sum of them all.
      for (const Element& e : c.elements) values.push_back(pos < d.size() ? indexIn(k, d[pos], e) : -1);
      for (const auto& [v, off] : c.vars) {
        const int i = variableIndex(v);
        // Wrapping here makes a step count only modulo the class size, so ++4 and ++1 agree over
        // three elements. The cast makes the addition long long, since an offset near 2^31 would
        // overflow an int.
        values.push_back(i < 0 ? -1 : wrap(static_cast<long long>(b[static_cast<std::size_t>(i)]) + off, size));
      }
      extend(tuples, values);
      ++pos;
    }
    for (const Tuple& u : tuples) m[u] += t.coefficient;
  }
  // Cancelled tuples are dropped just as in termsValue, or equal functions could show different
  // texts.
  for (auto it = m.begin(); it != m.end();) it = it->second == 0 ? m.erase(it) : std::next(it);
  return m;
}

// Evaluates the loaded tree by node kind: 'h' passes to its child, '.' is AND, '+' OR, '-' NOT.
// There is no case for <, >, <= or >=, so such a comparison has to arrive expressed by memberships
// and equalities; any other kind is reported as a failure.
bool guardValue(const Guard* g, const Binding& b, const Classes& k) {
  auto value = [&](const Guard* leaf) {
    const int i = variableIndex(leaf->variable);
    if (i < 0) {
      ADD_FAILURE() << "unknown variable in a guard";
      return -1;
    }
    return wrap(static_cast<long long>(b[static_cast<std::size_t>(i)]) + leaf->offset, k.sizeOf(kVars[i].cls));
  };
  // A missing guard holds, matching a plan that has none.
  if (g == nullptr) return true;
  switch (g->kind) {
    case 'h': return guardValue(g->left.get(), b, k);
    case 'T': return true;
    case 'F': return false;
    case '.': return guardValue(g->left.get(), b, k) && guardValue(g->right.get(), b, k);
    case '+': return guardValue(g->left.get(), b, k) || guardValue(g->right.get(), b, k);
    case '-': return !guardValue(g->left.get(), b, k);
    case '=': return value(g->left.get()) == value(g->right.get());
    case '!': return value(g->left.get()) != value(g->right.get());
    case 'd': {
      // A membership holds when the stepped variable is one of the listed elements. For x++1 IN
      // {e0} over three elements, index 2 wraps to 0 and satisfies it.
      const int v = value(g);
      const int cls = kVars[variableIndex(g->variable)].cls;
      for (const Element& e : g->elements)
        if (indexIn(k, cls, e) == v) return true;
      return false;
    }
    default: ADD_FAILURE() << "node kind " << g->kind; return false;
  }
}

// Full product of the three variables. With at most four elements per class this is at most 64
// bindings, few enough to try them all.
std::vector<Binding> bindings(const Classes& k) {
  std::vector<Binding> out;
  for (int x = 0; x < k.sizeOf(0); ++x)
    for (int y = 0; y < k.sizeOf(0); ++y)
      for (int n = 0; n < k.sizeOf(1); ++n) out.push_back({x, y, n});
  return out;
}

int run(const std::string& cmd) {
  const int status = std::system(cmd.c_str());
  // A command ended by a signal gives -1, so a crash fails the check for 0 just as an error exit
  // does.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The map is sorted by tuple, so equal multisets always give equal texts and a mismatch prints
// readably. Three copies of (0,2) show as "3*<0,2> ".
std::string show(const Multiset& m) {
  std::string t;
  for (const auto& [u, c] : m) {
    t += std::to_string(c) + "*<";
    for (std::size_t i = 0; i < u.size(); ++i) t += (i ? "," : "") + std::to_string(u[i]);
    t += "> ";
  }
  return t;
}

TEST(MatrixRoundTrip, LoadedNetsAreTheNetsMatriceWrote) {
  const unsigned seed = test_support::seedFrom("CORVANE_SEED", 87);
  // One generator runs through all the rounds, so a given net depends on the draws of the nets
  // before it; replaying a seed means starting from round 0.
  std::mt19937 rng(seed);
  // The process id keeps test processes that run side by side out of each other's files.
  const fs::path dir = fs::temp_directory_path() / ("corvane-roundtrip-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (int round = 0; round < 120; ++round) {
    const NetPlan s = randomNet(rng);
    const std::string model = modelText(s);
    // Prints the seed, the round and the complete model with any failure in this round.
    SCOPED_TRACE("seed " + std::to_string(seed) + ", net " + std::to_string(round) + ":\n" + model);
    { std::ofstream(dir / "m.model") << model; }
    // The model file is complete by now, as the stream above was a temporary closed at the end of
    // its statement. Changing directory lets the tools use short relative names.
    const std::string in = "cd '" + dir.string() + "' && ";
    // velmora must succeed first: it writes d, which matrice reads to produce r, the file loaded
    // below.
    ASSERT_EQ(run(in + "'" CORVANE_BIN_DIR "/velmora' -s -i m.model -o d >velmora.out 2>&1"), 0);
    ASSERT_EQ(run(in + "'" CORVANE_BIN_DIR "/matrice' -s -i d -m r >matrice.out 2>&1"), 0);
    // The unique_ptr takes over the returned net and frees it at the end of the round.
    std::unique_ptr<PNet> net(parseMatrix((dir / "r").string(), nullptr));
    // Cleared on every round, before the net can be freed, so that the global setting does not
    // point at a net that is gone.
    setCurrentNet(nullptr);
    ASSERT_NE(net, nullptr);

    // classes
    ASSERT_EQ(net->classes.size(), 2u);
    for (int c = 0; c < 2; ++c) {
      const PNClass* cl = net->classes.findByName(kClassNames[c]);
      ASSERT_NE(cl, nullptr) << kClassNames[c];
      // An ASSERT, because the loop below indexes the loaded elements up to the planned size.
      ASSERT_EQ(static_cast<int>(cl->elements.size()), s.k.sizeOf(c));
      for (int i = 0; i < s.k.sizeOf(c); ++i)
        EXPECT_EQ(cl->elements[static_cast<std::size_t>(i)].name, s.k.element(c, i));
    }
    // places: names, domains, markings
    ASSERT_EQ(net->places.places.size(), s.domains.size());
    for (std::size_t p = 0; p < s.domains.size(); ++p) {
      // Looked up by name, so the check does not depend on the order in which the file lists the
      // places.
      const Place* pl = net->places.findByName("P" + std::to_string(p));
      ASSERT_NE(pl, nullptr);
      const Dom& d = s.domains[p];
      std::vector<std::string> classes;
      // A place without a domain leaves the list empty, which is what an ordinary place expects.
      if (pl->domain)
        for (const PNClass* c : pl->domain->classes) classes.push_back(c->name);
      std::vector<std::string> want;
      for (int c : d) want.push_back(kClassNames[c]);
      EXPECT_EQ(classes, want) << "P" << p;
      Multiset expected;
      // The binding is only a filler, since a marking contains no variables.
      if (!d.empty()) expected = termsValue(s.markings[p], d, s.k, Binding{0, 0, 0});
      else if (s.counts[p] != 0) expected[{}] = s.counts[p];
      EXPECT_EQ(show(markingValue(*pl, d, s.k)), show(expected)) << "marking of P" << p;
    }
    // transitions: guards under every binding
    ASSERT_EQ(net->transitions.transitions.size(), s.guards.size());
    // Computed once per net and used for both the guards and the arcs.
    const std::vector<Binding> all = bindings(s.k);
    for (std::size_t t = 0; t < s.guards.size(); ++t) {
      const Transition* tr = net->transitions.findByName("T" + std::to_string(t));
      ASSERT_NE(tr, nullptr);
      for (const Binding& b : all) {
        const bool want = s.guards[t] ? s.guards[t]->holds(b, s.k) : true;
        // Guards are compared by value and not by text, since the loaded tree may be shaped
        // differently from the written one. The ASSERT stops at the first binding that differs and
        // names it.
        ASSERT_EQ(guardValue(tr->guard.get(), b, s.k), want)
            << "guard of T" << t << " at x=" << b[0] << " y=" << b[1] << " n=" << b[2] << ": "
            << tr->guard->toText();
      }
    }
    // arcs: one per arc of the model, the same function under every binding
    ASSERT_EQ(net->arcs.arcs.size(), s.arcs.size());
    for (const ArcPlan& a : s.arcs) {
      const Arc* found = nullptr;
      // A nonzero direction means an input arc, from place to transition.
      for (const auto& arc : net->arcs.arcs)
        if (arc->place && arc->transition && arc->place->name == "P" + std::to_string(a.place) &&
            arc->transition->name == "T" + std::to_string(a.transition) && (arc->direction != 0) == a.input)
          found = arc.get();
      ASSERT_NE(found, nullptr) << "arc P" << a.place << " T" << a.transition;
      const Dom& d = s.domains[static_cast<std::size_t>(a.place)];
      for (const Binding& b : all) {
        Multiset want;
        // An ordinary place has a single colour, the empty tuple, which carries the weight of the
        // arc.
        if (d.empty()) want[{}] = a.weight;
        else want = termsValue(a.terms, d, s.k, b);
        ASSERT_EQ(show(functionValue(found->valuation, d, s.k, b)), show(want))
            << "arc P" << a.place << " T" << a.transition << " at x=" << b[0] << " y=" << b[1] << " n=" << b[2];
      }
    }
  }
  // Reached only when no ASSERT has failed, as a failing one returns from the test; the files of
  // that net then remain in the directory.
  fs::remove_all(dir);
}

}  // namespace
