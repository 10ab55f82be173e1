// Turns an interval-logic formula into the decision diagram of the markings that satisfy it, by
// recursion over the formula. An atom becomes a diagram over one variable, and a connective
// combines its operands' diagrams by intersection, union and complement. makeDD checks the names
// before mkIdd_ looks any of them up; a direct caller of mkIdd_ has to ensure that the dictionary
// knows them.
#define ZV_SRC "front/il/il_dd"
#include "modelchecker/front/il/il_dd.hpp"

#include "modelchecker/core/auxi/cnst.hpp"
#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/dd/dddict.hpp"
#include "modelchecker/core/idd/ops.hpp"

namespace zevrin::il {

using idd::Idd;
using T = ILFormula::TType;

namespace {

// Lets checkNames ask the store's dictionary. The dictionary is borrowed and must outlive the
// checker.
class IddNamesChecker : public formula::NamesChecker {
 public:
  explicit IddNamesChecker(const dd::DDDictionary* d) : dict_(d) {}
  bool checkName(const std::string& name) override { return dict_->checkName(name); }

 private:
  const dd::DDDictionary* dict_;
};

std::uint32_t varOf(const ILFormula& f) { return Idd::getDDDicitonary()->getVar(f.getName()); }

// Idd(var op v). INFTY - 1 is the largest token count, and the normal
// forms of x == v and x <= v end their interval at INFTY, which bounds
// nothing: these atoms are built as x >= v and true, so that an atom and
// its normal form give one node.
Idd compare(Idd::EqType t, std::uint32_t var, std::uint32_t v) {
  if (v == cnst::INFTY - 1 && t == Idd::EQ) return Idd(Idd::GE, var, v);
  if (v == cnst::INFTY - 1 && t == Idd::LE) return Idd(Idd::ONE);
  return Idd(t, var, v);
}

}  // namespace

bool checkVarNames(const ILFormula& f) {
  IddNamesChecker checker(Idd::getDDDicitonary());
  return f.checkNames(checker);
}

Idd makeDD(const ILFormula& f) {
  if (!checkVarNames(f)) throw exc::Exc(ZV_POS, "Faulty IL formula");
  return mkIdd_(f);
}

Idd mkIdd_(const ILFormula& f) {
  T k = f.getToken();
  switch (k) {
    case T::TRUE: return Idd(Idd::ONE);
    case T::FALSE: return Idd(Idd::ZERO);
    case T::VAR_IN: {
      // The interval is half-open: lo <= x and x < hi, so [2, 5) admits 2, 3 and 4.
      std::uint32_t var = varOf(f);
      Interval i = f.getInterval();
      Idd ge(Idd::GE, var, i.lo);
      Idd lt(Idd::LT, var, i.hi);
      return idd::intsec(ge, lt);
    }
    case T::VAR_EQ: return compare(Idd::EQ, varOf(f), f.getVal());
    case T::VAR_NE: return compare(Idd::NE, varOf(f), f.getVal());
    case T::VAR_GE: return compare(Idd::GE, varOf(f), f.getVal());
    case T::VAR_LE: return compare(Idd::LE, varOf(f), f.getVal());
    case T::VAR_LT: return compare(Idd::LT, varOf(f), f.getVal());
    case T::VAR_GT: return compare(Idd::GT, varOf(f), f.getVal());
    case T::NOT: return idd::neg(mkIdd_(f.getDown()));
    default: break;
  }
  // Relies on the binary kinds having consecutive codes, AND to EQUIV; a kind without a case
  // yields the empty set, not an exception.
  if (k < T::AND || k > T::EQUIV) return Idd(Idd::ZERO);
  Idd r = mkIdd_(f.getRight());
  Idd d = mkIdd_(f.getDown());
  switch (k) {
    case T::AND: return idd::intsec(d, r);
    case T::OR: return idd::unio(d, r);
    case T::IMPL: {
      Idd nd = idd::neg(d);
      return idd::unio(nd, r);
    }
    case T::RIMPL: {
      Idd nr = idd::neg(r);
      return idd::unio(d, nr);
    }
    // Only EQUIV is left here, built as (!d || r) && (d || !r).
    default: {
      Idd nd = idd::neg(d);
      Idd left = idd::unio(nd, r);
      Idd nr = idd::neg(r);
      Idd right = idd::unio(d, nr);
      return idd::intsec(left, right);
    }
  }
}

}  // namespace zevrin::il
