// The simplifier: one process-wide transformer with a conjunction rule and
// a disjunction rule, made on first use.
#include "modelchecker/front/il/simplify.hpp"

#include "modelchecker/front/formula/transformer.hpp"

namespace zevrin::il {

namespace {

using T = ILFormula::TType;
using Rule = formula::CachingBinaryTrRule<ILFormula>;

// A structural, sound but incomplete test that g implies f; atoms are
// compared by identity only.
bool isImpliedBy(const ILFormula& f, const ILFormula& g) {
  if (f == g || f.getToken() == T::TRUE || g.getToken() == T::FALSE) return true;
  if (f.getToken() == T::AND) return isImpliedBy(f.getDown(), g) && isImpliedBy(f.getRight(), g);
  if (f.getToken() == T::OR) return isImpliedBy(f.getDown(), g) || isImpliedBy(f.getRight(), g);
  if (g.getToken() == T::AND) return isImpliedBy(f, g.getDown()) || isImpliedBy(f, g.getRight());
  if (g.getToken() == T::OR) return isImpliedBy(f, g.getDown()) && isImpliedBy(f, g.getRight());
  return false;
}

bool samePlace(const ILFormula& a, const ILFormula& b) {
  return a.getToken() == T::VAR_IN && b.getToken() == T::VAR_IN && a.getName() == b.getName();
}

// a && b: keep the stronger operand, intersect atoms on one place, and
// give false for an operand that contradicts the other.
class AndRule : public Rule {
 protected:
  bool tryToApply(const ILFormula& op, const ILFormula& a, const ILFormula& b) override {
    if (op.getToken() != T::AND) return false;
    if (isImpliedBy(a, b)) return found(b);
    if (isImpliedBy(b, a)) return found(a);
    if (samePlace(a, b))
      return found(normalize(ILFormula::createVarIn(a.getName(), intsec(b.getInterval(), a.getInterval()))));
    if (isImpliedBy(pushNeg(neg(a)), b)) return found(ILFormula::createConst(T::FALSE));
    if (isImpliedBy(pushNeg(neg(b)), a)) return found(ILFormula::createConst(T::FALSE));
    return false;
  }

 private:
  bool found(const ILFormula& r) {
    setResult(r);
    return true;
  }
};

// a || b: keep the weaker operand, unite overlapping atoms on one place,
// and give true when the operands cover everything.
class OrRule : public Rule {
 protected:
  bool tryToApply(const ILFormula& op, const ILFormula& a, const ILFormula& b) override {
    if (op.getToken() != T::OR) return false;
    if (isImpliedBy(a, b)) return found(a);
    if (isImpliedBy(b, a)) return found(b);
    if (samePlace(a, b)) {
      Interval ia = a.getInterval(), ib = b.getInterval();
      if (complementing(ib, ia)) return found(ILFormula::createConst(T::TRUE));
      if (intersecting(ib, ia)) return found(normalize(ILFormula::createVarIn(a.getName(), unio(ib, ia))));
    }
    if (isImpliedBy(a, pushNeg(neg(b)))) return found(ILFormula::createConst(T::TRUE));
    if (isImpliedBy(b, pushNeg(neg(a)))) return found(ILFormula::createConst(T::TRUE));
    return false;
  }

 private:
  bool found(const ILFormula& r) {
    setResult(r);
    return true;
  }
};

// Never destroyed: its rules' caches hold formulas to the end of the run.
formula::Transformer<ILFormula>& getSimplifier() {
  static formula::Transformer<ILFormula>* s = [] {
    auto* t = new formula::Transformer<ILFormula>;
    t->addRule(aux::Sh_ptr<formula::BinaryTrRule<ILFormula>>(new AndRule));
    t->addRule(aux::Sh_ptr<formula::BinaryTrRule<ILFormula>>(new OrRule));
    return t;
  }();
  return *s;
}

}  // namespace

ILFormula simplify(const ILFormula& f) {
  ILFormula n = normalize(f);
  ILFormula p = pushNeg(n);
  return getSimplifier().transform(p);
}

}  // namespace zevrin::il
