#pragma once
// Small builders and printers shared by the coloured-model tests.

#include <sstream>
#include <string>
#include <vector>

#include "classes/counted.hpp"
#include "classes/pn_net.hpp"
#include "classes/pn_sets.hpp"

// An ENUMERE class whose elements are the given names, indices 0, 1, ...
inline PNClass enumClass(int id, const std::string& name, const std::vector<std::string>& names) {
  PNClass c(id, ENUMERE, name);
  int i = 0;
  for (const std::string& n : names) c.addElement(Element(i++, n));
  return c;
}

// The elements of c named by the letters of the text ("ac": a and c).
inline ElementSet els(const PNClass& c, const std::string& letters) {
  ElementSet s;
  for (char ch : letters)
    for (const Element& e : c.elements)
      if (e.name == std::string(1, ch)) s.push_back(e);
  return s;
}

// "{a,b}" for a set; sets separated by blanks.
inline std::string names(const ElementSet& s) {
  std::string t = "{";
  for (std::size_t i = 0; i < s.size(); ++i) t += (i ? "," : "") + s[i].name;
  return t + "}";
}

inline std::string names(const ElementSets& sets) {
  std::string t;
  for (const ElementSet& s : sets) t += (t.empty() ? "" : " ") + names(s);
  return t;
}

// The comparison op ("=", "<>", "<", ">", "<=", ">=") of two positions in a
// class, as the tests' own guard expressions evaluate it.
inline bool compareBy(const std::string& op, long long l, long long r) {
  if (op == "=") return l == r;
  if (op == "<>") return l != r;
  if (op == "<") return l < r;
  if (op == ">") return l > r;
  if (op == "<=") return l <= r;
  return l >= r;
}

template <class F>
std::string text(F&& write) {
  std::ostringstream os;
  write(os);
  return os.str();
}

// A constant tuple position.
inline CFuncElt constant(const ElementSet& s) {
  CFuncElt e;
  e.elements = s;
  return e;
}

// A variable tuple position of (variable, offset) pairs.
inline CFuncElt vars(std::initializer_list<std::pair<Variable*, int>> pairs) {
  CFuncElt e;
  e.isVar = true;
  for (auto& p : pairs) e.vars.push_back(p);
  return e;
}

inline CFuncTerm term(Domain* d, int coefficient, std::initializer_list<CFuncElt> tuple) {
  CFuncTerm t(d, coefficient);
  for (const CFuncElt& e : tuple) t.tuple.push_back(e);
  return t;
}

// A subclass stored in the list and linked to its parent.
inline PNClass* subclass(PNClasses& list, int id, const std::string& name, PNClass* parent, const std::string& letters) {
  PNClass* s = list.add(PNClass(id, name, parent, false));
  parent->addSubclass(s);
  for (const Element& e : els(*parent, letters)) s->addElement(e);
  return s;
}
