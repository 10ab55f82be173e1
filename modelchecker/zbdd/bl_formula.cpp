// Builds boolean-logic formulas and rewrites them through the shared templates of formula::prop.
// The create functions all go through one helper, which pairs a new BLLabel with the operand nodes
// and hands them to the formula store. The rewriting steps supply only what is particular here,
// namely that atoms are plain names. Order matters: pushNeg expects the output of normalize, as it
// does not take implications or equivalences.
#define ZV_SRC "formula/bl_formula"
// Boolean-logic labels, constructors, printing, normalisation, negation
// push-down, simplification and the names check.
#include "modelchecker/zbdd/bl_formula.hpp"

#include <optional>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/front/formula/propositional.hpp"
#include "modelchecker/front/formula/simplifier.hpp"

namespace zevrin::bl {

using T = BLFormula::TType;

namespace {

// The cast is unchecked and relies on each node of a BLFormula carrying a BLLabel, as make gives
// it.
const BLLabel& labelOf(const BLFormula& f) { return static_cast<const BLLabel&>(f.getRep()->getLabel()); }

// d and r are null where the kind lacks that operand: both for names and constants, r alone for
// NEG.
BLFormula make(T kind, const std::string& name, const formula::FormulaRep* d, const formula::FormulaRep* r) {
  return BLFormula(BLFormula::storage().create(new BLLabel(kind, name), d, r));
}

}  // namespace

void BLLabel::infixBefore(std::ostream& os) const { formula::prop::infixBefore<BLFormula>(kind_, os); }

void BLLabel::infixMid(std::ostream& os) const {
  if (kind_ == T::VAR)
    formula::prop::writeName(os, name_);
  else
    formula::prop::infixMid<BLFormula>(kind_, os);
}

void BLLabel::infixAfter(std::ostream& os) const { formula::prop::infixAfter<BLFormula>(kind_, os); }

void BLLabel::checkIntegrity() const {
  // Constants and connectives are created with the name "", so an empty name is refused for VAR
  // alone.
  if (kind_ == T::VAR && name_.empty()) throw exc::Exc(ZV_POS, "empty name");
}

bool BLLabel::checkLess(const formula::Label& other) const {
  const auto& o = static_cast<const BLLabel&>(other);
  if (this == &o) return false;
  // Kinds compare by enum value, so AND (4) precedes OR (5) whatever the names; two VARs "p1" and
  // "p2" fall through to the name comparison.
  if (kind_ != o.kind_) return kind_ < o.kind_;
  return name_ < o.name_;
}

BLFormula BLFormula::createVar(const std::string& name) { return make(VAR, name, nullptr, nullptr); }
BLFormula BLFormula::createConst(TType kind) { return make(kind, "", nullptr, nullptr); }
BLFormula BLFormula::createNeg(const BLFormula& f) { return make(NEG, "", f.getRep(), nullptr); }
BLFormula BLFormula::createUnary(TType kind, const BLFormula& down) { return make(kind, "", down.getRep(), nullptr); }
BLFormula BLFormula::createBinary(TType kind, const BLFormula& down, const BLFormula& right) {
  return make(kind, "", down.getRep(), right.getRep());
}

BLFormula::TType BLFormula::getToken() const { return labelOf(*this).getKind(); }
std::string BLFormula::getName() const { return labelOf(*this).getName(); }

bool BLFormula::checkNames(formula::NamesChecker& checker) const {
  return formula::prop::checkNames<BLLabel>(rep_, checker, [](const BLLabel& l) -> std::optional<std::string> {
    if (l.getKind() == T::VAR) return l.getName();
    // No name to check in a constant or connective.
    return std::nullopt;
  });
}

BLFormula normalize(const BLFormula& f) {
  switch (f.getToken()) {
    case T::NEG:
    case T::AND:
    case T::OR:
    case T::IMPL:
    case T::RIMPL:
    case T::EQUIV:
      // The right operand is rewritten before the left one.
      return formula::prop::rewriteConnective(f, formula::prop::Operands::right_first,
                                              [](const BLFormula& g) { return normalize(g); });
    // Names and constants have no operands, so the recursion ends here.
    default: return f;
  }
}

BLFormula neg(const BLFormula& f) { return formula::prop::negation(f); }

BLFormula pushNeg(const BLFormula& f) {
  auto atom = [](const BLFormula& g, bool positive) -> std::optional<BLFormula> {
    if (g.getToken() != T::VAR) return std::nullopt;
    // With p a name, an odd number of negations above it gives NEG p, an even number p itself.
    return positive ? g : BLFormula::createNeg(g);
  };
  // Under an even number of negations the right operand first.
  return formula::prop::pushNegations(f, true, true, ZV_POS, atom);
}

namespace {

// Names merge into nothing: only the implication steps apply.
struct NameAtoms {
  // Returning false reports no merge, and the output argument stays untouched.
  static bool conjoin(const BLFormula&, const BLFormula&, std::optional<BLFormula>&) { return false; }
  static bool disjoin(const BLFormula&, const BLFormula&, std::optional<BLFormula>&) { return false; }
};

}  // namespace

BLFormula simplify(const BLFormula& f) { return formula::prop::simplify<BLFormula, NameAtoms>(f); }

}  // namespace zevrin::bl
