// Colour functions: comparison, sums, simplification, splitting, element
// sets, signatures and the three text forms.

#include "classes/pn_cfunc.hpp"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include "classes/pn_domain.hpp"
#include "classes/pn_sets.hpp"

// Works on colour functions held as sums of terms: merges, splits, groups and prints them. A term
// matches each tuple position with the class at the same position of its domain, and constant sets
// are recognised as subclasses through that class. The results therefore depend on the subclasses
// present at the time of the call, and these must be in place before a function is split or
// written. Simplifying returns a new list, whereas CFunc::splitConstantSets replaces the
// function's own terms. Variables, domains and classes are reached through pointers that the
// functions do not own.
std::list<std::pair<Variable*, int>>& CFuncElt::getVars() {
  assert(isVar);
  return vars;
}

// Variables must match pointer by pointer, with equal offsets and in the same list order.
bool CFuncElt::operator==(const CFuncElt& e) const {
  return isVar == e.isVar && sameElements(elements, e.elements) && vars == e.vars;
}

CFuncElt CFuncElt::operator+(const CFuncElt& e) const {
  CFuncElt r;
  if (isVar != e.isVar) return r;
  r.isVar = isVar;
  r.elements = mergeElementSets(elements, e.elements);
  r.vars = vars;
  r.vars.insert(r.vars.end(), e.vars.begin(), e.vars.end());
  // operator== compares variables in list order, so sorting brings x + y and y + x to one form.
  // Repeats are kept: x plus x holds x twice.
  r.vars.sort([](const std::pair<Variable*, int>& a, const std::pair<Variable*, int>& b) {
    if (!(*a.first == *b.first)) return *a.first < *b.first;
    return a.second < b.second;
  });
  return r;
}

bool SignatureLess::operator()(const Signature& a, const Signature& b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](int x, int y) {
    // As an unsigned word -1 is the largest value, so {5} sorts before {-1}.
    return static_cast<unsigned>(x) < static_cast<unsigned>(y);
  });
}

CFuncTerm::CFuncTerm(Domain* domain, int coefficient) : domain(domain), coefficient(coefficient) {}

CFuncTerm::~CFuncTerm() = default;

// A domain without classes counts as uncoloured, just like no domain at all; such a term is
// written as its coefficient alone.
bool CFuncTerm::isColoured() const { return domain != nullptr && !domain->classes.empty(); }

namespace {

bool sameTuple(const std::list<CFuncElt>& a, const std::list<CFuncElt>& b) { return a == b; }

// The one position where two tuples of equal length differ, or -1.
int singleDifference(const std::list<CFuncElt>& a, const std::list<CFuncElt>& b) {
  if (a.size() != b.size()) return -1;
  int at = -1, i = 0;
  for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y, ++i)
    if (!(*x == *y)) {
      // A second difference rules the pair out. Equal tuples give -1 as well, but simplify has
      // already merged those before it asks.
      if (at >= 0) return -1;
      at = i;
    }
  return at;
}

// The class of each position of a coloured term (null past the domain).
std::vector<PNClass*> positionClasses(const CFuncTerm& t) {
  std::vector<PNClass*> v;
  if (t.domain) v.assign(t.domain->classes.begin(), t.domain->classes.end());
  // Padding to the longer of the two lengths lets callers index by tuple position without a bounds
  // test; they only have to check for null.
  v.resize(std::max(v.size(), t.tuple.size()), nullptr);
  return v;
}

// An offset of 2 on x is written 2!x for GreatSPN and x++2 for VEXA; an offset of -1 gives 1^x and
// x--1.
void writeVars(std::ostream& os, const CFuncElt& e, bool gspn) {
  bool first = true;
  for (const auto& [v, off] : e.vars) {
    if (!first) os << " + ";
    first = false;
    if (gspn) {
      if (off > 0) os << off << "!";
      if (off < 0) os << -off << "^";
      os << v->gspnName();
    } else {
      os << v->name;
      if (off > 0) os << "++" << off;
      if (off < 0) os << "--" << -off;
    }
  }
}

void writeElementList(std::ostream& os, const std::vector<Element>& elements) {
  if (elements.size() == 1) {
    os << elements.front().name;
  } else {
    os << "{";
    printElementSet(os, elements, false);
    os << "}.ALL";
  }
}

// VEXA (gspn false) or GreatSPN text of a function.
std::string functionText(const CFunc& f, bool gspn) {
  std::ostringstream os;
  for (auto t = f.terms.begin(); t != f.terms.end(); ++t) {
    if (t != f.terms.begin()) os << (t->coefficient <= 0 ? "-" : "+");
    if (!t->isColoured()) {
      os << t->coefficient;
      continue;
    }
    const int magnitude = std::abs(t->coefficient);
    // A magnitude of 1 is left out. A coefficient of 2 on <x> gives 2*<x> in VEXA and 2<x> for
    // GreatSPN.
    if (magnitude != 1) os << magnitude << (gspn ? "" : "*");
    os << "<";
    std::vector<PNClass*> classes = positionClasses(*t);
    std::size_t i = 0;
    for (const CFuncElt& e : t->tuple) {
      if (i) os << ",";
      PNClass* c = classes[i++];
      if (e.isVar) {
        writeVars(os, e, gspn);
        continue;
      }
      // A set that is exactly one subclass is written by name, so that subclass has to be declared
      // in the output. subclassesNamed repeats this lookup to report such names, and the two must
      // stay in step.
      PNClass* sub = c ? c->findSubclassByElements(e.elements) : nullptr;
      if (sub)
        os << (gspn ? "S " + sub->name : sub->name + ".ALL");
      else
        writeElementList(os, e.elements);
    }
    os << ">";
  }
  return os.str();
}

}  // namespace

// Compares the first remaining term with each later one. Equal tuples add their coefficients;
// tuples with equal coefficients that differ in one position are joined there, so <a,x> + <b,x>
// becomes <{a,b},x>. The function's own terms stay as they are, and a sum that reaches 0 is kept
// as a term.
std::list<CFuncTerm> CFunc::simplify() const {
  std::list<CFuncTerm> work = terms;
  std::list<CFuncTerm> result;
  while (!work.empty()) {
    auto f = work.begin();
    for (auto t = std::next(f); t != work.end();) {
      // Two terms with empty tuples match here, so the uncoloured 2 and 3 become 5.
      if (sameTuple(f->tuple, t->tuple)) {
        f->coefficient += t->coefficient;
        t = work.erase(t);
        continue;
      }
      // The joined term has a single coefficient, so both sides must already share it: 2*<a> + <b>
      // is no multiple of <{a,b}>.
      const int k = f->coefficient == t->coefficient ? singleDifference(f->tuple, t->tuple) : -1;
      if (k >= 0) {
        auto fe = std::next(f->tuple.begin(), k);
        auto te = std::next(t->tuple.begin(), k);
        if (fe->isVar == te->isVar) {
          *fe = *fe + *te;
          // The term may go only now that its element has been added to f. Each join removes one
          // term, so the restarts below must come to an end.
          work.erase(t);
          // Finished terms may now merge with the new one: try them again.
          work.splice(work.end(), result);
          t = std::next(f);
          continue;
        }
      }
      ++t;
    }
    result.splice(result.end(), work, f);
  }
  return result;
}

// Cuts each constant set along the subclasses of its class, then builds one term for each
// combination of pieces. The domain and the coefficient carry over to each new term.
std::list<CFuncTerm> CFuncTerm::splitConstantSets() const {
  if (!isColoured()) return {*this};
  std::vector<PNClass*> classes = positionClasses(*this);
  std::vector<std::vector<CFuncElt>> alternatives;
  std::size_t i = 0;
  for (const CFuncElt& e : tuple) {
    PNClass* c = classes[i++];
    // A variable, a set of fewer than two elements or a position without a class cannot be cut,
    // and gives a single alternative.
    if (e.isVar || e.elements.size() < 2 || c == nullptr) {
      alternatives.push_back({e});
      continue;
    }
    std::vector<CFuncElt> alts;
    for (const ElementSet& piece : coverBySets(e.elements, c->subclassElementSets())) {
      CFuncElt a;
      a.elements = piece;
      alts.push_back(a);
    }
    // A set that no subclass meets (a class without subclasses) stays whole
    // rather than taking its term away.
    if (alts.empty()) alts.push_back(e);
    alternatives.push_back(alts);
  }
  std::list<CFuncTerm> out;
  std::list<Counter> counters;
  for (auto& a : alternatives) {
    if (a.empty()) return out;
    counters.emplace_back(0, static_cast<int>(a.size()));
  }
  // Each counter picks the alternative for its own position. Two pieces in one position and three
  // in another give 2 x 3 = 6 terms.
  do {
    CFuncTerm t(domain, coefficient);
    std::size_t p = 0;
    for (const Counter& c : counters) t.tuple.push_back(alternatives[p++][c.first]);
    out.push_back(t);
  } while (!advanceCounters(counters));
  return out;
}

void CFunc::splitConstantSets() {
  std::list<CFuncTerm> all;
  for (const CFuncTerm& t : terms) all.splice(all.end(), t.splitConstantSets());
  terms = std::move(all);
}

ElementSets CFuncTerm::elementSetsOf(const PNClass& c) const {
  ElementSets out;
  if (!isColoured()) return out;
  auto cls = domain->classes.begin();
  // One class may fill several positions of the domain, and each of them adds a set. A variable
  // names no constant elements and adds an empty set.
  for (auto e = tuple.begin(); e != tuple.end() && cls != domain->classes.end(); ++e, ++cls)
    if (*cls == &c) out.push_back(e->isVar ? ElementSet() : e->elements);
  if (!out.empty()) out = partitionSets(out);
  return out;
}

ElementSets CFunc::elementSetsOf(const PNClass& c) const {
  ElementSets all;
  // Simplifying first makes <a> + <b> count as the one set {a,b}, so the sum does not by itself
  // separate a from b.
  for (const CFuncTerm& t : simplify()) all.splice(all.end(), t.elementSetsOf(c));
  return partitionSets(all);
}

// Walks the tuple and adds one number to each signature per position; a position with n variables
// multiplies the pairs by n. If x has id 1, y has id 2 and the second position is a subclass with
// identifier 7, the signatures of <x + y, C1.ALL> are {1,7} and {2,7}.
std::vector<std::pair<Signature, CFuncTerm>> CFuncTerm::splitByVariables(
    const std::map<Variable*, int>& ids) const {
  std::vector<std::pair<Signature, CFuncTerm>> pairs{{Signature(), *this}};
  if (!isColoured()) return pairs;
  std::vector<PNClass*> classes = positionClasses(*this);
  std::size_t pos = 0;
  for (const CFuncElt& e : tuple) {
    if (e.isVar) {
      std::vector<std::pair<Signature, CFuncTerm>> next;
      for (auto& [sig, term] : pairs)
        for (const auto& vo : e.vars) {
          Signature s = sig;
          // at throws std::out_of_range for a variable without an id, so the map must cover every
          // variable of the term. The offset stays out of the signature.
          s.push_back(ids.at(vo.first));
          CFuncTerm t = term;
          CFuncElt single;
          single.isVar = true;
          single.vars.push_back(vo);
          *std::next(t.tuple.begin(), static_cast<long>(pos)) = single;
          next.emplace_back(std::move(s), std::move(t));
        }
      pairs = std::move(next);
    } else {
      PNClass* c = classes[pos];
      PNClass* sub = c ? c->findSubclassByElements(e.elements) : nullptr;
      // The subclass's identifier stands for it; 0 when there is none.
      const int id = sub ? sub->identifier : 0;
      for (auto& p : pairs) p.first.push_back(id);
    }
    ++pos;
  }
  return pairs;
}

// Split terms with the same signature are collected in one function. Offsets play no part, so <x>
// and <x++1> end up together.
std::map<Signature, CFunc, SignatureLess> CFunc::groupBySignature(const std::map<Variable*, int>& ids) const {
  std::map<Signature, CFunc, SignatureLess> out;
  for (const CFuncTerm& t : terms)
    for (auto& [sig, term] : t.splitByVariables(ids)) out[sig].terms.push_back(term);
  return out;
}

// Const covers the function only: the classes reached through its variables are changed.
void CFunc::markSuccessorClasses() const {
  for (const CFuncTerm& t : terms)
    for (const CFuncElt& e : t.tuple)
      if (e.isVar)
        for (const auto& [v, off] : e.vars)
          if (off != 0 && v->colourClass) {
            // a step goes round the base class: that class is the ordered one
            PNClass* k = v->colourClass;
            while (k->parent) k = k->parent;
            k->ordered = true;
          }
}

// Adds to the set without clearing it, so one set can gather the variables of several functions.
void CFunc::collectVariables(std::set<Variable*>& out) const {
  for (const CFuncTerm& t : terms)
    for (const CFuncElt& e : t.tuple)
      if (e.isVar)
        for (const auto& vo : e.vars) out.insert(vo.first);
}

// Needs at least one term, as front() on an empty list is undefined; the zero function has none.
int CFunc::firstCoefficient() const { return terms.front().coefficient; }

std::string CFunc::toVexa() const { return functionText(*this, false); }

void CFunc::subclassesNamed(std::set<const PNClass*>& out) const {
  for (const CFuncTerm& t : terms) {
    if (!t.isColoured()) continue;
    std::vector<PNClass*> classes = positionClasses(t);
    std::size_t i = 0;
    for (const CFuncElt& e : t.tuple) {
      PNClass* c = classes[i++];
      if (e.isVar || c == nullptr) continue;
      if (PNClass* sub = c->findSubclassByElements(e.elements)) out.insert(sub);
    }
  }
}

std::string CFunc::toGreatSPN() const { return functionText(*this, true); }

std::ostream& printCFuncElt(std::ostream& os, const CFuncElt& e) {
  if (e.isVar)
    writeVars(os, e, false);
  else
    writeElementList(os, e.elements);
  return os;
}

// Element sets are printed in full here, even where toVexa would put a subclass name.
std::ostream& printCFuncTerm(std::ostream& os, const CFuncTerm& t) {
  if (!t.isColoured()) return os << t.coefficient;
  if (t.coefficient != 1) os << t.coefficient << "*";
  os << "<";
  bool first = true;
  for (const CFuncElt& e : t.tuple) {
    if (!first) os << ",";
    first = false;
    printCFuncElt(os, e);
  }
  return os << ">";
}

std::ostream& printCFunc(std::ostream& os, const CFunc& f) {
  bool first = true;
  for (const CFuncTerm& t : f.terms) {
    if (!first) os << "+";
    first = false;
    printCFuncTerm(os, t);
  }
  return os;
}
