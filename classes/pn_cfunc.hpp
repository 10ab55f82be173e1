#pragma once
// Colour functions: a sum of terms, each a coefficient times a tuple whose
// positions hold constant element sets or sums of (successor-shifted)
// variables.

#include <iosfwd>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "classes/pn_class.hpp"

class CFuncElt {
 public:
  std::vector<Element> elements;                // constant position
  std::list<std::pair<Variable*, int>> vars;    // variable position: (variable, offset)
  bool isVar = false;

  CFuncElt() = default;
  CFuncElt(const CFuncElt&) = default;
  CFuncElt& operator=(const CFuncElt&) = default;

  std::list<std::pair<Variable*, int>>& getVars();
  bool operator==(const CFuncElt& e) const;
  // Merged elements and sorted variables; an empty constant element when
  // one side is a variable position and the other not.
  CFuncElt operator+(const CFuncElt& e) const;
};

using Signature = std::vector<int>;
// Lexicographic, element by element as unsigned words; a proper prefix is
// smaller.
struct SignatureLess {
  bool operator()(const Signature& a, const Signature& b) const;
};

class CFuncTerm {
 public:
  Domain* domain = nullptr;  // not owned; null when uncoloured
  std::list<CFuncElt> tuple;
  int coefficient = 1;

  CFuncTerm() = default;
  CFuncTerm(Domain* domain, int coefficient);
  virtual ~CFuncTerm();
  CFuncTerm(const CFuncTerm&) = default;
  CFuncTerm& operator=(const CFuncTerm&) = default;

  bool isColoured() const;
  std::list<CFuncTerm> splitConstantSets() const;
  ElementSets elementSetsOf(const PNClass& c) const;
  std::vector<std::pair<Signature, CFuncTerm>> splitByVariables(const std::map<Variable*, int>& ids) const;
};

class CFunc {
 public:
  std::list<CFuncTerm> terms;  // empty: the zero function

  CFunc() = default;
  virtual ~CFunc() = default;
  CFunc(const CFunc&) = default;
  CFunc& operator=(const CFunc&) = default;

  std::list<CFuncTerm> simplify() const;
  void splitConstantSets();
  ElementSets elementSetsOf(const PNClass& c) const;
  std::map<Signature, CFunc, SignatureLess> groupBySignature(const std::map<Variable*, int>& ids) const;
  void markSuccessorClasses() const;
  void collectVariables(std::set<Variable*>& out) const;
  int firstCoefficient() const;
  std::string toVexa() const;
  // Adds the subclasses that toVexa writes by name.
  void subclassesNamed(std::set<const PNClass*>& out) const;
  std::string toGreatSPN() const;
};

std::ostream& printCFunc(std::ostream& os, const CFunc& f);
std::ostream& printCFuncTerm(std::ostream& os, const CFuncTerm& t);
std::ostream& printCFuncElt(std::ostream& os, const CFuncElt& e);
