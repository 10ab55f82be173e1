// Builds interval-logic formulas and brings them into the form the simplifier works on. Each node
// carries an ILLabel with a kind, a name and two values, and the create functions go through make
// to put it into the kind's storage. normalize turns comparisons into half-open intervals and
// removes implications and equivalences; pushNeg then moves the negations down to those intervals,
// so it has to run on normalize's result. The logic shared with other propositional kinds comes
// from formula::prop, and the code here supplies what concerns atoms.
#define ZV_SRC "front/il/il_formula"
// Interval-logic labels, constructors, printing, normalisation, negation
// push-down and the names check.
#include "modelchecker/front/il/il_formula.hpp"

#include <optional>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/front/formula/propositional.hpp"

namespace zevrin::il {

using cnst::INFTY;
using T = ILFormula::TType;

namespace {

// The cast relies on make giving each node it creates an ILLabel.
const ILLabel& labelOf(const ILFormula& f) { return static_cast<const ILLabel&>(f.getRep()->getLabel()); }

// Callers pass "" and 0 for fields their kind does not use, so that checkLess finds no difference
// between two labels of such a kind.
ILFormula make(T kind, const std::string& name, std::uint32_t v1, std::uint32_t v2, const formula::FormulaRep* d,
               const formula::FormulaRep* r) {
  return ILFormula(ILFormula::storage().create(new ILLabel(kind, name, v1, v2), d, r));
}

const char* cmpText(T kind) {
  switch (kind) {
    case T::VAR_EQ: return " == ";
    case T::VAR_NE: return " != ";
    case T::VAR_GE: return " >= ";
    case T::VAR_LE: return " <= ";
    case T::VAR_LT: return " < ";
    case T::VAR_GT: return " > ";
    default: return "";
  }
}

}  // namespace

void ILLabel::infixBefore(std::ostream& os) const { formula::prop::infixBefore<ILFormula>(kind_, os); }

void ILLabel::infixMid(std::ostream& os) const {
  switch (kind_) {
    case T::VAR_IN:
      formula::prop::writeName(os, name_);
      os << " \\in " << Interval{v1_, v2_};
      break;
    case T::VAR_EQ:
    case T::VAR_NE:
    case T::VAR_GE:
    case T::VAR_LE:
    case T::VAR_LT:
    case T::VAR_GT:
      formula::prop::writeName(os, name_);
      os << cmpText(kind_) << v1_;
      break;
    default: formula::prop::infixMid<ILFormula>(kind_, os);
  }
}

void ILLabel::infixAfter(std::ostream& os) const { formula::prop::infixAfter<ILFormula>(kind_, os); }

// Only the first value is tested: a second value of INFTY is legal and means an interval without
// an upper bound.
void ILLabel::checkIntegrity() const {
  if (kind_ < T::VAR_IN || kind_ > T::VAR_GT) return;
  if (v1_ == INFTY) throw exc::Exc(ZV_POS, "value too large");
  if (name_.empty()) throw exc::Exc(ZV_POS, "empty name");
}

// Since all four fields take part, two labels of which neither is less than the other are equal in
// every field. A field added to ILLabel must be compared here too.
bool ILLabel::checkLess(const formula::Label& other) const {
  const auto& o = static_cast<const ILLabel&>(other);
  if (this == &o) return false;
  if (kind_ != o.kind_) return kind_ < o.kind_;
  if (v1_ != o.v1_) return v1_ < o.v1_;
  if (v2_ != o.v2_) return v2_ < o.v2_;
  return name_ < o.name_;
}

ILFormula ILFormula::createVarIn(const std::string& name, Interval i) { return createVarIn(name, i.lo, i.hi); }

ILFormula ILFormula::createVarIn(const std::string& name, std::uint32_t lo, std::uint32_t hi) {
  return make(VAR_IN, name, lo, hi, nullptr, nullptr);
}

ILFormula ILFormula::createVarVal(TType kind, const std::string& name, std::uint32_t v) {
  return make(kind, name, v, 0, nullptr, nullptr);
}

ILFormula ILFormula::createConst(TType kind) { return make(kind, "", 0, 0, nullptr, nullptr); }

ILFormula ILFormula::createNeg(const ILFormula& f) { return make(NOT, "", 0, 0, f.getRep(), nullptr); }

ILFormula ILFormula::createUnary(TType kind, const ILFormula& down) {
  return make(kind, "", 0, 0, down.getRep(), nullptr);
}

ILFormula ILFormula::createBinary(TType kind, const ILFormula& down, const ILFormula& right) {
  return make(kind, "", 0, 0, down.getRep(), right.getRep());
}

ILFormula::TType ILFormula::getToken() const { return labelOf(*this).getKind(); }
std::string ILFormula::getName() const { return labelOf(*this).getName(); }
std::uint32_t ILFormula::getVal() const { return labelOf(*this).getV1(); }
// Meaningful for VAR_IN only: createVarVal stores 0 as the second value of a comparison.
Interval ILFormula::getInterval() const { return Interval{labelOf(*this).getV1(), labelOf(*this).getV2()}; }

bool ILFormula::checkNames(formula::NamesChecker& checker) const {
  return formula::prop::checkNames<ILLabel>(rep_, checker, [](const ILLabel& l) -> std::optional<std::string> {
    if (l.getKind() >= T::VAR_IN && l.getKind() <= T::VAR_GT) return l.getName();
    return std::nullopt;
  });
}

// The name and value are read before the kind is known; for constants and connectives they are
// just "" and 0.
ILFormula normalize(const ILFormula& f) {
  const std::string x = f.getName();
  const std::uint32_t v = f.getVal();
  auto in = [&](std::uint32_t lo, std::uint32_t hi) { return ILFormula::createVarIn(x, lo, hi); };
  auto konst = [](T k) { return ILFormula::createConst(k); };
  switch (f.getToken()) {
    case T::FALSE:
    case T::TRUE: return f;
    case T::VAR_IN: {
      Interval i = f.getInterval();
      if (i.empty()) return konst(T::FALSE);
      if (i.lo == 0 && i.hi == INFTY) return konst(T::TRUE);
      return f;
    }
    default: break;
  }
  // No token count reaches INFTY: a comparison with it is decided by its
  // meaning (v + 1 would wrap to 0).
  if (f.isAtom() && v == INFTY) {
    // VAR_IN has already returned, so only comparisons get here: x == INFTY, x >= INFTY and x >
    // INFTY are false, the other three true.
    T k = f.getToken();
    return konst(k == T::VAR_EQ || k == T::VAR_GE || k == T::VAR_GT ? T::FALSE : T::TRUE);
  }
  switch (f.getToken()) {
    case T::VAR_EQ: return in(v, v + 1);
    case T::VAR_NE: {
      // x != 3 becomes [0, 3) || [4, INFTY); for 0 the lower part would be the empty [0, 0), so it
      // is left out.
      if (v == 0) return in(1, INFTY);
      ILFormula lower = in(0, v);
      ILFormula upper = in(v + 1, INFTY);
      return ILFormula::createBinary(T::OR, lower, upper);
    }
    case T::VAR_GE: return v == 0 ? konst(T::TRUE) : in(v, INFTY);
    // x <= 4 becomes [0, 5). For v = INFTY - 1 the result is [0, INFTY), which stays an interval
    // and is not turned into TRUE.
    case T::VAR_LE: return in(0, v + 1);
    case T::VAR_LT: return v == 0 ? konst(T::FALSE) : in(0, v);
    case T::VAR_GT: return in(v + 1, INFTY);
    case T::NOT:
    case T::AND:
    case T::OR:
    case T::IMPL:
    case T::RIMPL:
    case T::EQUIV:
      // Negations may remain above any operand: x < 3 -> y >= 1 becomes !(x in [0, 3)) || y in [1,
      // INFTY).
      return formula::prop::rewriteConnective(f, formula::prop::Operands::as_used,
                                              [](const ILFormula& g) { return normalize(g); });
    default: return f;
  }
}

ILFormula neg(const ILFormula& f) { return formula::prop::negation(f); }

ILFormula pushNeg(const ILFormula& f) {
  auto atom = [](const ILFormula& g, bool positive) -> std::optional<ILFormula> {
    // pushNegations handles constants, NOT, AND and OR itself, so what arrives here and is not
    // VAR_IN, such as a comparison or an implication, was not normalised and is refused.
    if (g.getToken() != T::VAR_IN) return std::nullopt;
    if (positive) return g;
    Interval i = g.getInterval();
    // A negated interval with one end at the limit has a single interval as complement, as [4,
    // INFTY) has [0, 4), and needs no NOT. The complement of [2, 5) falls into two parts, so there
    // the NOT stays.
    if (complementIsSingle(i)) return ILFormula::createVarIn(g.getName(), complementSingle(i));
    return ILFormula::createNeg(g);
  };
  return formula::prop::pushNegations(f, true, false, ZV_POS, atom);
}

}  // namespace zevrin::il
