#define ZV_SRC "front/il/il_formula"
// Interval-logic labels, constructors, printing, normalisation, negation
// push-down and the names check.
#include "modelchecker/front/il/il_formula.hpp"

#include <iostream>
#include <vector>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/text.hpp"

namespace zevrin::il {

using cnst::INFTY;
using T = ILFormula::TType;

namespace {

const ILLabel& labelOf(const ILFormula& f) { return static_cast<const ILLabel&>(f.getRep()->getLabel()); }

ILFormula make(T kind, const std::string& name, std::uint32_t v1, std::uint32_t v2, const formula::FormulaRep* d,
               const formula::FormulaRep* r) {
  return ILFormula(ILFormula::storage().create(new ILLabel(kind, name, v1, v2), d, r));
}

void writeName(std::ostream& os, const std::string& name) {
  if (aux::needsQuot(name))
    os << aux::mkQuotedString(name);
  else
    os << name;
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

void ILLabel::infixBefore(std::ostream& os) const {
  switch (kind_) {
    case T::NOT: os << "! ("; break;
    case T::OR:
    case T::IMPL:
    case T::RIMPL:
    case T::EQUIV: os << "("; break;
    default: break;
  }
}

void ILLabel::infixMid(std::ostream& os) const {
  switch (kind_) {
    case T::FALSE: os << "false"; break;
    case T::TRUE: os << "true"; break;
    case T::VAR_IN:
      writeName(os, name_);
      os << " \\in " << Interval{v1_, v2_};
      break;
    case T::VAR_EQ:
    case T::VAR_NE:
    case T::VAR_GE:
    case T::VAR_LE:
    case T::VAR_LT:
    case T::VAR_GT:
      writeName(os, name_);
      os << cmpText(kind_) << v1_;
      break;
    case T::AND: os << " && "; break;
    case T::OR: os << " || "; break;
    case T::IMPL: os << " -> "; break;
    case T::RIMPL: os << " <- "; break;
    case T::EQUIV: os << " <-> "; break;
    default: break;
  }
}

void ILLabel::infixAfter(std::ostream& os) const {
  switch (kind_) {
    case T::NOT:
    case T::OR:
    case T::IMPL:
    case T::RIMPL:
    case T::EQUIV: os << ")"; break;
    default: break;
  }
}

void ILLabel::checkIntegrity() const {
  if (kind_ < T::VAR_IN || kind_ > T::VAR_GT) return;
  if (v1_ == INFTY) throw exc::Exc(ZV_POS, "value too large");
  if (name_.empty()) throw exc::Exc(ZV_POS, "empty name");
}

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
Interval ILFormula::getInterval() const { return Interval{labelOf(*this).getV1(), labelOf(*this).getV2()}; }

namespace {

void collectRefused(const formula::FormulaRep* f, formula::NamesChecker& checker, std::vector<std::string>& out) {
  while (f) {
    const auto& l = static_cast<const ILLabel&>(f->getLabel());
    if (l.getKind() >= T::VAR_IN && l.getKind() <= T::VAR_GT && !checker.checkName(l.getName()))
      out.push_back(l.getName());
    if (f->getDown()) collectRefused(f->getDown(), checker, out);
    f = f->getRight();
  }
}

}  // namespace

bool ILFormula::checkNames(formula::NamesChecker& checker) const {
  std::vector<std::string> refused;
  collectRefused(rep_, checker, refused);
  if (refused.empty()) return true;
  std::cerr << "Unknown names:\n";
  for (const std::string& n : refused) std::cerr << n << "\n";
  return false;
}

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
    T k = f.getToken();
    return konst(k == T::VAR_EQ || k == T::VAR_GE || k == T::VAR_GT ? T::FALSE : T::TRUE);
  }
  switch (f.getToken()) {
    case T::VAR_EQ: return in(v, v + 1);
    case T::VAR_NE: {
      if (v == 0) return in(1, INFTY);
      ILFormula lower = in(0, v);
      ILFormula upper = in(v + 1, INFTY);
      return ILFormula::createBinary(T::OR, lower, upper);
    }
    case T::VAR_GE: return v == 0 ? konst(T::TRUE) : in(v, INFTY);
    case T::VAR_LE: return in(0, v + 1);
    case T::VAR_LT: return v == 0 ? konst(T::FALSE) : in(0, v);
    case T::VAR_GT: return in(v + 1, INFTY);
    case T::NOT: return ILFormula::createNeg(normalize(f.getDown()));
    case T::AND:
    case T::OR: {
      ILFormula a = normalize(f.getDown());
      ILFormula b = normalize(f.getRight());
      return ILFormula::createBinary(f.getToken(), a, b);
    }
    case T::IMPL: {
      ILFormula a = normalize(f.getDown());
      ILFormula na = ILFormula::createNeg(a);
      ILFormula b = normalize(f.getRight());
      return ILFormula::createBinary(T::OR, na, b);
    }
    case T::RIMPL: {
      ILFormula a = normalize(f.getDown());
      ILFormula b = normalize(f.getRight());
      ILFormula nb = ILFormula::createNeg(b);
      return ILFormula::createBinary(T::OR, a, nb);
    }
    case T::EQUIV: {
      ILFormula a = normalize(f.getDown());
      ILFormula b = normalize(f.getRight());
      ILFormula both = ILFormula::createBinary(T::AND, a, b);
      ILFormula na = ILFormula::createNeg(a);
      ILFormula nb = ILFormula::createNeg(b);
      ILFormula neither = ILFormula::createBinary(T::AND, na, nb);
      return ILFormula::createBinary(T::OR, both, neither);
    }
    default: return f;
  }
}

ILFormula neg(const ILFormula& f) {
  switch (f.getToken()) {
    case T::NOT: return f.getDown();
    case T::TRUE: return ILFormula::createConst(T::FALSE);
    case T::FALSE: return ILFormula::createConst(T::TRUE);
    default: return ILFormula::createNeg(f);
  }
}

namespace {

ILFormula negatedAtom(const ILFormula& f) {
  Interval i = f.getInterval();
  if (complementIsSingle(i)) return ILFormula::createVarIn(f.getName(), complementSingle(i));
  return ILFormula::createNeg(f);
}

ILFormula push(const ILFormula& f, bool positive) {
  T k = f.getToken();
  if (k == T::NOT) {
    ILFormula g = f.getDown();
    if (g.getToken() != T::VAR_IN) return push(g, !positive);
    return positive ? negatedAtom(g) : g;
  }
  switch (k) {
    case T::FALSE:
    case T::TRUE:
      if (positive) return f;
      return ILFormula::createConst(k == T::TRUE ? T::FALSE : T::TRUE);
    case T::VAR_IN: return positive ? f : negatedAtom(f);
    case T::AND:
    case T::OR: {
      ILFormula d = push(f.getDown(), positive);
      ILFormula r = push(f.getRight(), positive);
      T out = positive ? k : (k == T::AND ? T::OR : T::AND);
      return ILFormula::createBinary(out, d, r);
    }
    default: throw exc::Exc(ZV_POS, "not normalized formula!");
  }
}

}  // namespace

ILFormula pushNeg(const ILFormula& f) { return push(f, true); }

}  // namespace zevrin::il
