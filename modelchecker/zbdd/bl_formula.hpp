// Boolean-logic formulas: propositional formulas over place names (a name
// stands for "the place is marked"), hash-consed in a formula store of
// their own kind.
#pragma once

#include <string>

#include "modelchecker/front/formula/formula.hpp"

namespace zevrin::bl {

struct BLCfg {};

class BLFormula : public formula::Formula<BLCfg> {
 public:
  // The codes are those the formula languages pass.
  enum TType : int {
    FALSE = 0,
    TRUE = 1,
    VAR = 2,
    NEG = 3,
    AND = 4,
    OR = 5,
    IMPL = 6,
    RIMPL = 7,
    EQUIV = 8,
  };
  static constexpr TType NEGATION = NEG;

  explicit BLFormula(const formula::FormulaRep* rep) : Formula(rep) {}
  BLFormula(const BLFormula&) = default;
  BLFormula& operator=(const BLFormula&) = default;
  ~BLFormula() override = default;

  static BLFormula createVar(const std::string& name);
  static BLFormula createConst(TType kind);
  static BLFormula createNeg(const BLFormula& f);
  static BLFormula createUnary(TType kind, const BLFormula& down);
  static BLFormula createBinary(TType kind, const BLFormula& down, const BLFormula& right);

  TType getToken() const;
  std::string getName() const;
  // Only for a kind that has the operand.
  BLFormula getDown() const { return BLFormula(rep_->getDown()); }
  BLFormula getRight() const { return BLFormula(rep_->getRight()); }

  // Every name is known to the checker; otherwise the refused names, in
  // pre-order with repeats, follow "Unknown names:" on standard error.
  bool checkNames(formula::NamesChecker& checker) const;
};

class BLLabel : public formula::Label {
 public:
  BLLabel(BLFormula::TType kind, std::string name) : kind_(kind), name_(std::move(name)) {}

  bool hasDown() const override { return kind_ >= BLFormula::NEG && kind_ <= BLFormula::EQUIV; }
  bool hasRight() const override { return kind_ >= BLFormula::AND && kind_ <= BLFormula::EQUIV; }
  bool commutative() const override {
    return kind_ == BLFormula::AND || kind_ == BLFormula::OR || kind_ == BLFormula::EQUIV;
  }
  void infixBefore(std::ostream& os) const override;
  void infixMid(std::ostream& os) const override;
  void infixAfter(std::ostream& os) const override;
  // "empty name" for a VAR without a name.
  void checkIntegrity() const override;
  // Kind, then name.
  bool checkLess(const formula::Label& other) const override;

  BLFormula::TType getKind() const { return kind_; }
  const std::string& getName() const { return name_; }

 private:
  BLFormula::TType kind_;
  std::string name_;
};

// Only FALSE, TRUE, VAR, NEG, AND and OR remain.
BLFormula normalize(const BLFormula& f);
// The negation; a double negation is removed.
BLFormula neg(const BLFormula& f);
// Of a normalised formula: NEG only directly above names. Exc "not
// normalized formula!" on any other kind.
BLFormula pushNeg(const BLFormula& f);
// normalize, pushNeg, then bottom-up dropping of implied operands.
BLFormula simplify(const BLFormula& f);

}  // namespace zevrin::bl
