#define ZV_SRC "zbdd/zbdd_bl"
#include "modelchecker/zbdd/zbdd_bl.hpp"

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/dd/dddict.hpp"

namespace zevrin::bl {

using zbdd::Zbdd;
using T = BLFormula::TType;

namespace {

class ZbddNamesChecker : public formula::NamesChecker {
 public:
  explicit ZbddNamesChecker(const dd::DDDictionary* d) : dict_(d) {}
  bool checkName(const std::string& name) override { return dict_->checkName(name); }

 private:
  const dd::DDDictionary* dict_;
};

std::uint32_t varOf(const BLFormula& f) { return Zbdd::getDDDicitonary()->getVar(f.getName()); }

}  // namespace

bool checkVarNames(const BLFormula& f) {
  ZbddNamesChecker checker(Zbdd::getDDDicitonary());
  return f.checkNames(checker);
}

Zbdd makeDD(const BLFormula& f) {
  if (!checkVarNames(f)) throw exc::Exc(ZV_POS, "Faulty IL formula");
  return mkZbdd_(f);
}

Zbdd mkZbdd_(const BLFormula& f) {
  switch (f.getToken()) {
    case T::TRUE: return Zbdd(Zbdd::FULL);
    case T::VAR: return Zbdd(varOf(f), true);
    case T::NEG: {
      BLFormula d = f.getDown();
      // A negated name directly; anything else by complement.
      if (d.getToken() == T::VAR) return Zbdd(varOf(d), false);
      return zbdd::neg(mkZbdd_(d));
    }
    case T::AND:
    case T::OR: {
      Zbdd r = mkZbdd_(f.getRight());
      Zbdd d = mkZbdd_(f.getDown());
      return f.getToken() == T::AND ? zbdd::intsec(d, r) : zbdd::unio(d, r);
    }
    default: return Zbdd(Zbdd::EMPTY);
  }
}

}  // namespace zevrin::bl
