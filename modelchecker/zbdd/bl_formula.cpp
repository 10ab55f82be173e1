#define ZV_SRC "formula/bl_formula"
// Boolean-logic labels, constructors, printing, normalisation, negation
// push-down, simplification and the names check.
#include "modelchecker/zbdd/bl_formula.hpp"

#include <iostream>
#include <vector>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/text.hpp"
#include "modelchecker/front/formula/transformer.hpp"

namespace zevrin::bl {

using T = BLFormula::TType;

namespace {

const BLLabel& labelOf(const BLFormula& f) { return static_cast<const BLLabel&>(f.getRep()->getLabel()); }

BLFormula make(T kind, const std::string& name, const formula::FormulaRep* d, const formula::FormulaRep* r) {
  return BLFormula(BLFormula::storage().create(new BLLabel(kind, name), d, r));
}

}  // namespace

void BLLabel::infixBefore(std::ostream& os) const {
  switch (kind_) {
    case T::NEG: os << "! ("; break;
    case T::OR:
    case T::IMPL:
    case T::RIMPL:
    case T::EQUIV: os << "("; break;
    default: break;
  }
}

void BLLabel::infixMid(std::ostream& os) const {
  switch (kind_) {
    case T::FALSE: os << "false"; break;
    case T::TRUE: os << "true"; break;
    case T::VAR:
      if (aux::needsQuot(name_))
        os << aux::mkQuotedString(name_);
      else
        os << name_;
      break;
    case T::AND: os << " && "; break;
    case T::OR: os << " || "; break;
    case T::IMPL: os << " -> "; break;
    case T::RIMPL: os << " <- "; break;
    case T::EQUIV: os << " <-> "; break;
    default: break;
  }
}

void BLLabel::infixAfter(std::ostream& os) const {
  switch (kind_) {
    case T::NEG:
    case T::OR:
    case T::IMPL:
    case T::RIMPL:
    case T::EQUIV: os << ")"; break;
    default: break;
  }
}

void BLLabel::checkIntegrity() const {
  if (kind_ == T::VAR && name_.empty()) throw exc::Exc(ZV_POS, "empty name");
}

bool BLLabel::checkLess(const formula::Label& other) const {
  const auto& o = static_cast<const BLLabel&>(other);
  if (this == &o) return false;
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

namespace {

void collectRefused(const formula::FormulaRep* f, formula::NamesChecker& checker, std::vector<std::string>& out) {
  while (f) {
    const auto& l = static_cast<const BLLabel&>(f->getLabel());
    if (l.getKind() == T::VAR && !checker.checkName(l.getName())) out.push_back(l.getName());
    if (f->getDown()) collectRefused(f->getDown(), checker, out);
    f = f->getRight();
  }
}

}  // namespace

bool BLFormula::checkNames(formula::NamesChecker& checker) const {
  std::vector<std::string> refused;
  collectRefused(rep_, checker, refused);
  if (refused.empty()) return true;
  std::cerr << "Unknown names:\n";
  for (const std::string& n : refused) std::cerr << n << "\n";
  return false;
}

BLFormula normalize(const BLFormula& f) {
  T k = f.getToken();
  switch (k) {
    case T::NEG: return BLFormula::createNeg(normalize(f.getDown()));
    case T::AND:
    case T::OR:
    case T::IMPL:
    case T::RIMPL:
    case T::EQUIV: break;
    default: return f;
  }
  // The right operand is rewritten before the left one.
  BLFormula b = normalize(f.getRight());
  BLFormula a = normalize(f.getDown());
  switch (k) {
    case T::IMPL: {
      BLFormula na = BLFormula::createNeg(a);
      return BLFormula::createBinary(T::OR, na, b);
    }
    case T::RIMPL: {
      BLFormula nb = BLFormula::createNeg(b);
      return BLFormula::createBinary(T::OR, a, nb);
    }
    case T::EQUIV: {
      BLFormula both = BLFormula::createBinary(T::AND, a, b);
      BLFormula na = BLFormula::createNeg(a);
      BLFormula nb = BLFormula::createNeg(b);
      BLFormula neither = BLFormula::createBinary(T::AND, na, nb);
      return BLFormula::createBinary(T::OR, both, neither);
    }
    default: return BLFormula::createBinary(k, a, b);
  }
}

BLFormula neg(const BLFormula& f) {
  switch (f.getToken()) {
    case T::NEG: return f.getDown();
    case T::TRUE: return BLFormula::createConst(T::FALSE);
    case T::FALSE: return BLFormula::createConst(T::TRUE);
    default: return BLFormula::createNeg(f);
  }
}

namespace {

BLFormula push(const BLFormula& f, bool positive) {
  T k = f.getToken();
  switch (k) {
    case T::NEG: return push(f.getDown(), !positive);
    case T::FALSE:
    case T::TRUE:
      if (positive) return f;
      return BLFormula::createConst(k == T::TRUE ? T::FALSE : T::TRUE);
    case T::VAR: return positive ? f : BLFormula::createNeg(f);
    case T::AND:
    case T::OR: {
      // Positive: the right operand first; negative (De Morgan): the left.
      if (positive) {
        BLFormula r = push(f.getRight(), true);
        BLFormula d = push(f.getDown(), true);
        return BLFormula::createBinary(k, d, r);
      }
      BLFormula d = push(f.getDown(), false);
      BLFormula r = push(f.getRight(), false);
      return BLFormula::createBinary(k == T::AND ? T::OR : T::AND, d, r);
    }
    default: throw exc::Exc(ZV_POS, "not normalized formula!");
  }
}

// A structural, sound but incomplete test that g implies f.
bool isImpliedBy(const BLFormula& f, const BLFormula& g) {
  if (f == g || f.getToken() == T::TRUE || g.getToken() == T::FALSE) return true;
  if (f.getToken() == T::AND) return isImpliedBy(f.getDown(), g) && isImpliedBy(f.getRight(), g);
  if (f.getToken() == T::OR) return isImpliedBy(f.getDown(), g) || isImpliedBy(f.getRight(), g);
  if (g.getToken() == T::AND) return isImpliedBy(f, g.getDown()) || isImpliedBy(f, g.getRight());
  if (g.getToken() == T::OR) return isImpliedBy(f, g.getDown()) && isImpliedBy(f, g.getRight());
  return false;
}

using Rule = formula::CachingBinaryTrRule<BLFormula>;

// a && b: keep the stronger operand; false when one excludes the other.
class AndRule : public Rule {
 protected:
  bool tryToApply(const BLFormula& op, const BLFormula& a, const BLFormula& b) override {
    if (op.getToken() != T::AND) return false;
    if (isImpliedBy(a, b)) return found(b);
    if (isImpliedBy(b, a)) return found(a);
    if (isImpliedBy(pushNeg(neg(a)), b)) return found(BLFormula::createConst(T::FALSE));
    if (isImpliedBy(pushNeg(neg(b)), a)) return found(BLFormula::createConst(T::FALSE));
    return false;
  }

 private:
  bool found(const BLFormula& r) {
    setResult(r);
    return true;
  }
};

// a || b: keep the weaker operand; true when the operands cover all.
class OrRule : public Rule {
 protected:
  bool tryToApply(const BLFormula& op, const BLFormula& a, const BLFormula& b) override {
    if (op.getToken() != T::OR) return false;
    if (isImpliedBy(a, b)) return found(a);
    if (isImpliedBy(b, a)) return found(b);
    if (isImpliedBy(a, pushNeg(neg(b)))) return found(BLFormula::createConst(T::TRUE));
    if (isImpliedBy(b, pushNeg(neg(a)))) return found(BLFormula::createConst(T::TRUE));
    return false;
  }

 private:
  bool found(const BLFormula& r) {
    setResult(r);
    return true;
  }
};

// Never destroyed: its rules' caches hold formulas to the end of the run.
formula::Transformer<BLFormula>& getSimplifier() {
  static formula::Transformer<BLFormula>* s = [] {
    auto* t = new formula::Transformer<BLFormula>;
    t->addRule(aux::Sh_ptr<formula::BinaryTrRule<BLFormula>>(new AndRule));
    t->addRule(aux::Sh_ptr<formula::BinaryTrRule<BLFormula>>(new OrRule));
    return t;
  }();
  return *s;
}

}  // namespace

BLFormula pushNeg(const BLFormula& f) { return push(f, true); }

BLFormula simplify(const BLFormula& f) {
  BLFormula n = normalize(f);
  BLFormula p = pushNeg(n);
  return getSimplifier().transform(p);
}

}  // namespace zevrin::bl
