// The simplifier of a propositional formula kind F (see propositional.hpp):
// normalise, push negations to the atoms, then rewrite bottom-up with one
// conjunction rule and one disjunction rule that drop operands implied by
// others. What a kind adds is its Atoms policy, tried after the implication
// steps:
//   static bool conjoin(const F& a, const F& b, std::optional<F>& out);
//   static bool disjoin(const F& a, const F& b, std::optional<F>& out);
// each true, with out set, when it merges a and b into one formula.
// normalize, pushNeg and neg of F's own namespace are used.
#pragma once

#include <optional>

#include "modelchecker/core/auxi/sh_ptr.hpp"
#include "modelchecker/front/formula/transformer.hpp"

namespace zevrin::formula::prop {

// A structural, sound but incomplete test that g implies f; atoms are
// compared by identity only.
template <class F>
bool isImpliedBy(const F& f, const F& g) {
  if (f == g || f.getToken() == F::TRUE || g.getToken() == F::FALSE) return true;
  if (f.getToken() == F::AND) return isImpliedBy(f.getDown(), g) && isImpliedBy(f.getRight(), g);
  if (f.getToken() == F::OR) return isImpliedBy(f.getDown(), g) || isImpliedBy(f.getRight(), g);
  if (g.getToken() == F::AND) return isImpliedBy(f, g.getDown()) || isImpliedBy(f, g.getRight());
  if (g.getToken() == F::OR) return isImpliedBy(f, g.getDown()) && isImpliedBy(f, g.getRight());
  return false;
}

template <class F>
class SimplifierRule : public CachingBinaryTrRule<F> {
 protected:
  bool found(const F& r) {
    this->setResult(r);
    return true;
  }
};

// a && b: keep the stronger operand, let the atoms merge, and give false
// for an operand that contradicts the other.
template <class F, class Atoms>
class AndRule : public SimplifierRule<F> {
 protected:
  bool tryToApply(const F& op, const F& a, const F& b) override {
    if (op.getToken() != F::AND) return false;
    if (isImpliedBy(a, b)) return this->found(b);
    if (isImpliedBy(b, a)) return this->found(a);
    std::optional<F> merged;
    if (Atoms::conjoin(a, b, merged)) return this->found(*merged);
    if (isImpliedBy(pushNeg(neg(a)), b)) return this->found(F::createConst(F::FALSE));
    if (isImpliedBy(pushNeg(neg(b)), a)) return this->found(F::createConst(F::FALSE));
    return false;
  }
};

// a || b: keep the weaker operand, let the atoms merge, and give true when
// the operands cover everything.
template <class F, class Atoms>
class OrRule : public SimplifierRule<F> {
 protected:
  bool tryToApply(const F& op, const F& a, const F& b) override {
    if (op.getToken() != F::OR) return false;
    if (isImpliedBy(a, b)) return this->found(a);
    if (isImpliedBy(b, a)) return this->found(b);
    std::optional<F> merged;
    if (Atoms::disjoin(a, b, merged)) return this->found(*merged);
    if (isImpliedBy(a, pushNeg(neg(b)))) return this->found(F::createConst(F::TRUE));
    if (isImpliedBy(b, pushNeg(neg(a)))) return this->found(F::createConst(F::TRUE));
    return false;
  }
};

// One process-wide transformer per kind, made on first use and never
// destroyed: its rules' caches hold formulas to the end of the run.
template <class F, class Atoms>
Transformer<F>& simplifier() {
  static Transformer<F>* s = [] {
    auto* t = new Transformer<F>;
    t->addRule(aux::Sh_ptr<BinaryTrRule<F>>(new AndRule<F, Atoms>));
    t->addRule(aux::Sh_ptr<BinaryTrRule<F>>(new OrRule<F, Atoms>));
    return t;
  }();
  return *s;
}

template <class F, class Atoms>
F simplify(const F& f) {
  F n = normalize(f);
  F p = pushNeg(n);
  return simplifier<F, Atoms>().transform(p);
}

}  // namespace zevrin::formula::prop
