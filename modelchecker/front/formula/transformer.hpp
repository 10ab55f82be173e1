// Bottom-up rewriting of formulas by rule lists.
//
// transform(f):
//   1. two operands: rewrite down, then right; the first binary rule whose
//      isApplicable(f, d, r) holds gives apply(f, d, r); else the node is
//      rebuilt over (d, r) with createBinary (the store hands back the same
//      node when nothing changed);
//   2. only a down operand: the same with the unary rules and createUnary;
//   3. no operand: the first nullary rule that applies, else f itself.
// F offers getToken(), getDown(), getRight(), createBinary and createUnary.
#pragma once

#include <memory>
#include <vector>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/sh_ptr.hpp"

namespace zevrin::formula {

template <class F>
class BinaryTrRule {
 public:
  // f is the node being rewritten, d and r its rewritten operands.
  virtual bool isApplicable(const F& f, const F& d, const F& r) = 0;
  virtual F apply(const F& f, const F& d, const F& r) = 0;
  virtual ~BinaryTrRule() = default;
};

template <class F>
class UnaryTrRule {
 public:
  virtual bool isApplicable(const F& f, const F& d) = 0;
  virtual F apply(const F& f, const F& d) = 0;
  virtual ~UnaryTrRule() = default;
};

template <class F>
class NullaryTrRule {
 public:
  virtual bool isApplicable(const F& f) = 0;
  virtual F apply(const F& f) = 0;
  virtual ~NullaryTrRule() = default;
};

// A binary rule that evaluates once per triple: the last triple, its
// answer and its result are kept, so apply right after isApplicable on the
// same nodes costs nothing.
template <class F>
class CachingBinaryTrRule : public BinaryTrRule<F> {
 public:
  bool isApplicable(const F& f, const F& d, const F& r) override {
    if (!cache_) {
      cache_ = std::make_unique<Cache>(Cache{f, d, r, f, false});
    } else if (cache_->f == f && cache_->d == d && cache_->r == r) {
      return cache_->flag;
    }
    bool flag = tryToApply(f, d, r);
    cache_->flag = flag;
    cache_->f = f;
    cache_->d = d;
    cache_->r = r;
    return flag;
  }
  F apply(const F& f, const F& d, const F& r) override {
    if (isApplicable(f, d, r)) return cache_->result;
    throw exc::Exc(ZV_AT("front/formula/transformer"), "not applicable rule");
  }

 protected:
  // Evaluates the rule on the triple; on success stores its result through
  // setResult.
  virtual bool tryToApply(const F& f, const F& d, const F& r) = 0;
  void setResult(const F& res) { cache_->result = res; }

 private:
  struct Cache {
    F f, d, r, result;
    bool flag;
  };
  std::unique_ptr<Cache> cache_;
};

template <class F>
class Transformer {
 public:
  void addRule(aux::Sh_ptr<BinaryTrRule<F>> rule) { binary_.push_back(rule); }

  F transform(const F& f) const {
    const auto* rep = f.getRep();
    if (rep->getDown() && rep->getRight()) {
      F d = transform(f.getDown());
      F r = transform(f.getRight());
      for (const auto& rule : binary_)
        if (rule->isApplicable(f, d, r)) return rule->apply(f, d, r);
      return F::createBinary(f.getToken(), d, r);
    }
    if (rep->getDown()) {
      F d = transform(f.getDown());
      for (const auto& rule : unary_)
        if (rule->isApplicable(f, d)) return rule->apply(f, d);
      return F::createUnary(f.getToken(), d);
    }
    for (const auto& rule : nullary_)
      if (rule->isApplicable(f)) return rule->apply(f);
    return f;
  }

 private:
  std::vector<aux::Sh_ptr<BinaryTrRule<F>>> binary_;
  std::vector<aux::Sh_ptr<UnaryTrRule<F>>> unary_;
  std::vector<aux::Sh_ptr<NullaryTrRule<F>>> nullary_;
};

}  // namespace zevrin::formula
