// CTL formulas over an atom type A (a state-logic formula handle), kept in
// the hash-consed formula store of their own kind, one store per atom type.
// Normalisation rewrites every formula into the operators the model checker
// evaluates; the forward operators are recognised but never evaluated.
//
// What A must offer: a copyable handle derived from formula::Formula,
// A::createConst(kind) with the kinds 0 / 1 of A::TType for false / true, and free functions neg(A) and
// normalize(A) in A's namespace.
#pragma once

#include <ostream>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/front/formula/formula.hpp"

namespace zevrin::ctl {

template <class A>
struct CTLCfg {};

template <class A>
class CTLFormula : public formula::Formula<CTLCfg<A>> {
  using Base = formula::Formula<CTLCfg<A>>;

 public:
  enum TType : int {
    ATOMIC = 0,
    NOT = 1,
    AND = 2,
    OR = 3,
    IMPL = 4,
    RIMPL = 5,
    EQUIV = 6,
    EX = 7,
    AX = 8,
    EU = 9,
    AU = 10,
    EF = 11,
    AF = 12,
    EG = 13,
    AG = 14,
    ER = 15,
    AR = 16,
    EY = 17,
    EH = 18,
    FWD_U = 19,
    FWD_G = 20,
  };

  explicit CTLFormula(const formula::FormulaRep* rep) : Base(rep) {}
  CTLFormula(const CTLFormula&) = default;
  CTLFormula& operator=(const CTLFormula&) = default;
  ~CTLFormula() override = default;

  static CTLFormula create(const A& atom);
  static CTLFormula create(bool value) {
    return create(A::createConst(static_cast<typename A::TType>(value ? 1 : 0)));
  }
  static CTLFormula create(TType kind, const CTLFormula& down);
  static CTLFormula create(TType kind, const CTLFormula& down, const CTLFormula& right);

  TType getKind() const;
  // Only for an ATOMIC node.
  A getAtomic() const;
  // Only for a kind that has the operand.
  CTLFormula getDown() const { return CTLFormula(this->rep_->getDown()); }
  CTLFormula getRight() const { return CTLFormula(this->rep_->getRight()); }
  bool hasDown() const { return this->rep_->getDown() != nullptr; }
  bool hasRight() const { return this->rep_->getRight() != nullptr; }
};

template <class A>
class CTLLabel : public formula::Label {
 public:
  using F = CTLFormula<A>;
  using TType = typename F::TType;

  // An ATOMIC label owns its copy of the atom handle.
  explicit CTLLabel(TType kind, const A* atom = nullptr) : kind_(kind), atom_(atom ? new A(*atom) : nullptr) {}
  ~CTLLabel() override { delete atom_; }
  CTLLabel(const CTLLabel&) = delete;
  CTLLabel& operator=(const CTLLabel&) = delete;

  bool hasDown() const override { return kind_ >= F::NOT && kind_ <= F::FWD_G; }
  bool hasRight() const override {
    switch (kind_) {
      case F::AND:
      case F::OR:
      case F::IMPL:
      case F::RIMPL:
      case F::EQUIV:
      case F::EU:
      case F::AU:
      case F::ER:
      case F::AR:
      case F::FWD_U:
      case F::FWD_G: return true;
      default: return false;
    }
  }
  bool commutative() const override { return kind_ == F::AND || kind_ == F::OR || kind_ == F::EQUIV; }

  void infixBefore(std::ostream& os) const override {
    switch (kind_) {
      case F::NOT: os << "~ ("; break;
      case F::OR:
      case F::IMPL:
      case F::RIMPL:
      case F::EQUIV: os << "("; break;
      case F::EX: os << "EX ("; break;
      case F::AX: os << "AX ("; break;
      case F::EU:
      case F::ER: os << "E ["; break;
      case F::AU:
      case F::AR: os << "A ["; break;
      case F::EF: os << "EF ("; break;
      case F::AF: os << "AF ("; break;
      case F::EG: os << "EG ("; break;
      case F::AG: os << "AG ("; break;
      case F::EY: os << "EY ("; break;
      case F::EH: os << "EH ("; break;
      case F::FWD_U: os << "FWD_U ("; break;
      case F::FWD_G: os << "FWD_G ("; break;
      default: break;
    }
  }
  void infixMid(std::ostream& os) const override {
    switch (kind_) {
      case F::ATOMIC:
        if (atom_) os << *atom_;
        break;
      case F::AND: os << " * "; break;
      case F::OR: os << " + "; break;
      case F::IMPL: os << " => "; break;
      case F::RIMPL: os << " <= "; break;
      case F::EQUIV: os << " <=> "; break;
      case F::EU:
      case F::AU: os << " U "; break;
      case F::ER:
      case F::AR: os << " R "; break;
      case F::FWD_U:
      case F::FWD_G: os << ", "; break;
      default: break;
    }
  }
  void infixAfter(std::ostream& os) const override {
    switch (kind_) {
      case F::ATOMIC:
      case F::AND: break;
      case F::EU:
      case F::AU:
      case F::ER:
      case F::AR: os << "]"; break;
      default: os << ")"; break;
    }
  }

  void checkIntegrity() const override {
    if (kind_ != F::ATOMIC) return;
    if (!atom_) throw exc::Exc({"front/ctl/ctl_formula", __LINE__}, "no atomic formula?");
    atom_->getRep()->checkIntegrity();
  }
  // Kind first; two atomic labels by the creation serial of their atoms'
  // nodes, so equal atoms give the same atomic node.
  bool checkLess(const formula::Label& other) const override {
    const auto& o = static_cast<const CTLLabel&>(other);
    if (this == &o) return false;
    if (kind_ != o.kind_) return kind_ < o.kind_;
    if (kind_ != F::ATOMIC) return false;
    return serial() < o.serial();
  }

  TType getKind() const { return kind_; }
  const A* getAtom() const { return atom_; }

 private:
  std::uint64_t serial() const { return atom_ ? atom_->getRep()->getSerial() : 0; }
  TType kind_;
  const A* atom_;
};

template <class A>
CTLFormula<A> CTLFormula<A>::create(const A& atom) {
  return CTLFormula(Base::storage().create(new CTLLabel<A>(ATOMIC, &atom), nullptr, nullptr));
}

template <class A>
CTLFormula<A> CTLFormula<A>::create(TType kind, const CTLFormula& down) {
  return CTLFormula(Base::storage().create(new CTLLabel<A>(kind), down.getRep(), nullptr));
}

template <class A>
CTLFormula<A> CTLFormula<A>::create(TType kind, const CTLFormula& down, const CTLFormula& right) {
  return CTLFormula(Base::storage().create(new CTLLabel<A>(kind), down.getRep(), right.getRep()));
}

template <class A>
typename CTLFormula<A>::TType CTLFormula<A>::getKind() const {
  return static_cast<const CTLLabel<A>&>(this->rep_->getLabel()).getKind();
}

template <class A>
A CTLFormula<A>::getAtomic() const {
  const A* a = static_cast<const CTLLabel<A>&>(this->rep_->getLabel()).getAtom();
  if (!a) throw exc::Exc({"front/ctl/ctl_formula", __LINE__}, "no atomic formula?");
  return *a;
}

// NOT g gives g, an atom is negated by the atom type, anything else gets a
// NOT above it.
template <class A>
CTLFormula<A> neg(const CTLFormula<A>& f) {
  using F = CTLFormula<A>;
  switch (f.getKind()) {
    case F::NOT: return f.getDown();
    case F::ATOMIC: {
      A a = f.getAtomic();
      return F::create(neg(a));
    }
    default: return F::create(F::NOT, f);
  }
}

// Into ATOMIC, NOT, AND, OR, EX, EU, EG and the kinds the checker does not
// evaluate (ER, EY, EH, FWD_U, FWD_G); every atom normalised. The down
// operand is normalised before the right one.
template <class A>
CTLFormula<A> normalize(const CTLFormula<A>& f) {
  using F = CTLFormula<A>;
  const typename F::TType k = f.getKind();
  if (k == F::ATOMIC) {
    A a = f.getAtomic();
    return F::create(normalize(a));
  }
  F d = normalize(f.getDown());
  if (!f.hasRight()) {
    switch (k) {
      case F::NOT: return neg(d);
      case F::AX: return neg(F::create(F::EX, neg(d)));
      case F::EF: return F::create(F::EU, F::create(true), d);
      case F::AF: return neg(F::create(F::EG, neg(d)));
      case F::AG: return neg(F::create(F::EU, F::create(true), neg(d)));
      default: return F::create(k, d);  // EX, EG, EY, EH
    }
  }
  F r = normalize(f.getRight());
  switch (k) {
    case F::IMPL: return F::create(F::OR, neg(d), r);
    case F::RIMPL: return F::create(F::OR, d, neg(r));
    case F::EQUIV: {
      F both = F::create(F::AND, d, r);
      F nd = neg(d);
      F nr = neg(r);
      F neither = F::create(F::AND, nd, nr);
      return F::create(F::OR, both, neither);
    }
    case F::AU: {
      // Down side first: the until's first operand is the negated right one.
      F nr = neg(r);
      F nd = neg(d);
      F until = neg(F::create(F::EU, nr, F::create(F::AND, nd, nr)));
      F glob = neg(F::create(F::EG, nr));
      return F::create(F::AND, until, glob);
    }
    case F::AR: {
      F nd = neg(d);
      F nr = neg(r);
      return neg(F::create(F::EU, nd, nr));
    }
    default: return F::create(k, d, r);  // AND, OR, EU, ER, FWD_U, FWD_G
  }
}

template <class A>
bool hasFwdOp(const CTLFormula<A>& f) {
  using F = CTLFormula<A>;
  switch (f.getKind()) {
    case F::EY:
    case F::EH:
    case F::FWD_U:
    case F::FWD_G: return true;
    default: break;
  }
  if (f.hasDown() && hasFwdOp(f.getDown())) return true;
  return f.hasRight() && hasFwdOp(f.getRight());
}

// A kind the model checker evaluates: ATOMIC, NOT, AND, OR, EX, EU, EG.
template <class A>
bool isCheckable(const CTLFormula<A>& f) {
  using F = CTLFormula<A>;
  switch (f.getKind()) {
    case F::ATOMIC: return true;
    case F::NOT:
    case F::EX:
    case F::EG: return isCheckable(f.getDown());
    case F::AND:
    case F::OR:
    case F::EU: return isCheckable(f.getDown()) && isCheckable(f.getRight());
    default: return false;
  }
}

}  // namespace zevrin::ctl
