#define ZV_SRC "front/il/il_dd"
#include "modelchecker/front/il/il_dd.hpp"

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/dd/dddict.hpp"
#include "modelchecker/core/idd/ops.hpp"

namespace zevrin::il {

using idd::Idd;
using T = ILFormula::TType;

namespace {

class IddNamesChecker : public formula::NamesChecker {
 public:
  explicit IddNamesChecker(const dd::DDDictionary* d) : dict_(d) {}
  bool checkName(const std::string& name) override { return dict_->checkName(name); }

 private:
  const dd::DDDictionary* dict_;
};

std::uint32_t varOf(const ILFormula& f) { return Idd::getDDDicitonary()->getVar(f.getName()); }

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
      std::uint32_t var = varOf(f);
      Interval i = f.getInterval();
      Idd ge(Idd::GE, var, i.lo);
      Idd lt(Idd::LT, var, i.hi);
      return idd::intsec(ge, lt);
    }
    case T::VAR_EQ: return Idd(Idd::EQ, varOf(f), f.getVal());
    case T::VAR_NE: return Idd(Idd::NE, varOf(f), f.getVal());
    case T::VAR_GE: return Idd(Idd::GE, varOf(f), f.getVal());
    case T::VAR_LE: return Idd(Idd::LE, varOf(f), f.getVal());
    case T::VAR_LT: return Idd(Idd::LT, varOf(f), f.getVal());
    case T::VAR_GT: return Idd(Idd::GT, varOf(f), f.getVal());
    case T::NOT: return idd::neg(mkIdd_(f.getDown()));
    default: break;
  }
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
