// What the propositional formula kinds (interval logic, boolean logic)
// share over their atoms: the printing of the constants and connectives,
// the names check, the negation, the rewriting of the connectives into
// negation, conjunction and disjunction, and the push of negations down to
// the atoms.
//
// A kind F offers the codes F::FALSE = 0, F::TRUE = 1, F::AND, F::OR,
// F::IMPL, F::RIMPL, F::EQUIV and F::NEGATION (its negation's code), with
// getToken, getDown, getRight, createConst, createNeg and createBinary.
#pragma once

#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/text.hpp"
#include "modelchecker/front/formula/formula.hpp"

namespace zevrin::formula::prop {

// Before the down operand: "! (" for a negation, "(" for the connectives
// that print in parentheses.
template <class F>
void infixBefore(typename F::TType k, std::ostream& os) {
  if (k == F::NEGATION)
    os << "! (";
  else if (k == F::OR || k == F::IMPL || k == F::RIMPL || k == F::EQUIV)
    os << "(";
}

// A constant, or the connective between the operands.
template <class F>
void infixMid(typename F::TType k, std::ostream& os) {
  if (k == F::FALSE)
    os << "false";
  else if (k == F::TRUE)
    os << "true";
  else if (k == F::AND)
    os << " && ";
  else if (k == F::OR)
    os << " || ";
  else if (k == F::IMPL)
    os << " -> ";
  else if (k == F::RIMPL)
    os << " <- ";
  else if (k == F::EQUIV)
    os << " <-> ";
}

template <class F>
void infixAfter(typename F::TType k, std::ostream& os) {
  if (k == F::NEGATION || k == F::OR || k == F::IMPL || k == F::RIMPL || k == F::EQUIV) os << ")";
}

// A name as the formula languages read it: quoted when it needs it.
inline void writeName(std::ostream& os, const std::string& name) {
  if (aux::needsQuot(name))
    os << aux::mkQuotedString(name);
  else
    os << name;
}

// The names of the named atoms (named(label) gives the name, or nothing)
// are all known to the checker; otherwise the refused names, in pre-order
// with repeats, follow "Unknown names:" on standard error.
template <class Label, class Named>
bool checkNames(const FormulaRep* f, NamesChecker& checker, Named named) {
  std::vector<std::string> refused;
  auto collect = [&](auto& self, const FormulaRep* n) -> void {
    while (n) {
      const std::optional<std::string> name = named(static_cast<const Label&>(n->getLabel()));
      if (name && !checker.checkName(*name)) refused.push_back(*name);
      if (n->getDown()) self(self, n->getDown());
      n = n->getRight();
    }
  };
  collect(collect, f);
  if (refused.empty()) return true;
  std::cerr << "Unknown names:\n";
  for (const std::string& n : refused) std::cerr << n << "\n";
  return false;
}

// The negation; a double negation is removed.
template <class F>
F negation(const F& f) {
  const auto k = f.getToken();
  if (k == F::NEGATION) return f.getDown();
  if (k == F::TRUE) return F::createConst(F::FALSE);
  if (k == F::FALSE) return F::createConst(F::TRUE);
  return F::createNeg(f);
}

// The order in which a rewrite takes the operands of a binary node: each
// just before its first use in the result, or the right one, then the down
// one, before the result is built. (Where formulas are made decides how
// commutative ones print.)
enum class Operands { as_used, right_first };

// f, a negation or a binary connective, rewritten with its operands
// rewritten by norm: a -> b is !a || b, a <- b is a || !b, a <-> b is
// (a && b) || (!a && !b).
template <class F, class Norm>
F rewriteConnective(const F& f, Operands order, Norm norm) {
  const auto k = f.getToken();
  if (k == F::NEGATION) return F::createNeg(norm(f.getDown()));
  std::optional<F> a, b;
  if (order == Operands::right_first) {
    b = norm(f.getRight());
    a = norm(f.getDown());
  }
  auto down = [&]() -> const F& {
    if (!a) a = norm(f.getDown());
    return *a;
  };
  auto right = [&]() -> const F& {
    if (!b) b = norm(f.getRight());
    return *b;
  };
  if (k == F::IMPL) {
    F na = F::createNeg(down());
    return F::createBinary(F::OR, na, right());
  }
  if (k == F::RIMPL) {
    const F& x = down();
    F nb = F::createNeg(right());
    return F::createBinary(F::OR, x, nb);
  }
  const F& x = down();
  const F& y = right();
  if (k == F::EQUIV) {
    F both = F::createBinary(F::AND, x, y);
    F na = F::createNeg(x);
    F nb = F::createNeg(y);
    F neither = F::createBinary(F::AND, na, nb);
    return F::createBinary(F::OR, both, neither);
  }
  return F::createBinary(k, x, y);
}

// Negations pushed down to the atoms of a normalised formula (constants,
// atoms, NEGATION, AND, OR): atom(f, positive) gives an atom or its
// negation, or nothing for a kind that is no atom of a normalised formula,
// which is refused with Exc "not normalized formula!" at pos. The operands
// of AND and OR are pushed down one then right, or right one first under
// an even number of negations when rightFirst.
template <class F, class Atom>
F pushNegations(const F& f, bool positive, bool rightFirst, exc::Exc::FileLine pos, Atom atom) {
  const auto k = f.getToken();
  if (k == F::NEGATION) return pushNegations(f.getDown(), !positive, rightFirst, pos, atom);
  if (k == F::FALSE || k == F::TRUE) {
    if (positive) return f;
    return F::createConst(k == F::TRUE ? F::FALSE : F::TRUE);
  }
  if (k == F::AND || k == F::OR) {
    const auto out = positive ? k : (k == F::AND ? F::OR : F::AND);
    if (positive && rightFirst) {
      F r = pushNegations(f.getRight(), positive, rightFirst, pos, atom);
      F d = pushNegations(f.getDown(), positive, rightFirst, pos, atom);
      return F::createBinary(out, d, r);
    }
    F d = pushNegations(f.getDown(), positive, rightFirst, pos, atom);
    F r = pushNegations(f.getRight(), positive, rightFirst, pos, atom);
    return F::createBinary(out, d, r);
  }
  if (std::optional<F> a = atom(f, positive)) return *a;
  throw exc::Exc(pos, "not normalized formula!");
}

}  // namespace zevrin::formula::prop
