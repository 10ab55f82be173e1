// Interval-logic formulas: propositional formulas over atoms that compare
// the token count of one place with constants, hash-consed in the formula
// store of their own kind.
#pragma once

#include <cstdint>
#include <string>

#include "modelchecker/front/formula/formula.hpp"
#include "modelchecker/front/il/interval.hpp"

namespace zevrin::il {

struct ILCfg {};

class ILFormula : public formula::Formula<ILCfg> {
 public:
  // The codes are those the formula languages pass.
  enum TType : int {
    FALSE = 0,
    TRUE = 1,
    VAR_IN = 2,
    VAR_EQ = 3,
    VAR_NE = 4,
    VAR_GE = 5,
    VAR_LE = 6,
    VAR_LT = 7,
    VAR_GT = 8,
    NOT = 9,
    AND = 10,
    OR = 11,
    IMPL = 12,
    RIMPL = 13,
    EQUIV = 14,
  };
  static constexpr TType NEGATION = NOT;

  explicit ILFormula(const formula::FormulaRep* rep) : Formula(rep) {}
  ILFormula(const ILFormula&) = default;
  ILFormula& operator=(const ILFormula&) = default;
  ~ILFormula() override = default;

  static ILFormula createVarIn(const std::string& name, Interval i);
  static ILFormula createVarIn(const std::string& name, std::uint32_t lo, std::uint32_t hi);
  // An atom of kind VAR_EQ .. VAR_GT.
  static ILFormula createVarVal(TType kind, const std::string& name, std::uint32_t v);
  static ILFormula createConst(TType kind);
  static ILFormula createNeg(const ILFormula& f);
  static ILFormula createUnary(TType kind, const ILFormula& down);
  static ILFormula createBinary(TType kind, const ILFormula& down, const ILFormula& right);

  TType getToken() const;
  std::string getName() const;
  std::uint32_t getVal() const;
  Interval getInterval() const;
  // Only for a kind that has the operand.
  ILFormula getDown() const { return ILFormula(rep_->getDown()); }
  ILFormula getRight() const { return ILFormula(rep_->getRight()); }

  bool isAtom() const {
    TType t = getToken();
    return t >= VAR_IN && t <= VAR_GT;
  }
  // Every atom's name is known to the checker; otherwise the refused names,
  // in pre-order with repeats, follow "Unknown names:" on standard error.
  bool checkNames(formula::NamesChecker& checker) const;
};

class ILLabel : public formula::Label {
 public:
  ILLabel(ILFormula::TType kind, std::string name, std::uint32_t v1, std::uint32_t v2)
      : kind_(kind), name_(std::move(name)), v1_(v1), v2_(v2) {}

  bool hasDown() const override { return kind_ >= ILFormula::NOT && kind_ <= ILFormula::EQUIV; }
  bool hasRight() const override { return kind_ >= ILFormula::AND && kind_ <= ILFormula::EQUIV; }
  bool commutative() const override {
    return kind_ == ILFormula::AND || kind_ == ILFormula::OR || kind_ == ILFormula::EQUIV;
  }
  void infixBefore(std::ostream& os) const override;
  void infixMid(std::ostream& os) const override;
  void infixAfter(std::ostream& os) const override;
  // Atoms only: "value too large" for a first value of INFTY, "empty name".
  void checkIntegrity() const override;
  // Kind, first value, second value, then name.
  bool checkLess(const formula::Label& other) const override;

  ILFormula::TType getKind() const { return kind_; }
  const std::string& getName() const { return name_; }
  std::uint32_t getV1() const { return v1_; }
  std::uint32_t getV2() const { return v2_; }

 private:
  ILFormula::TType kind_;
  std::string name_;
  std::uint32_t v1_;
  std::uint32_t v2_;
};

// Only FALSE, TRUE, VAR_IN, NOT, AND and OR; the atoms made here are not
// normalised again.
ILFormula normalize(const ILFormula& f);
// The negation; a double negation is removed.
ILFormula neg(const ILFormula& f);
// Of a normalised formula: NOT only directly above VAR_IN atoms. Exc
// "not normalized formula!" on any other kind.
ILFormula pushNeg(const ILFormula& f);

}  // namespace zevrin::il
