// Turns a Boolean formula over place names into the family of markings that satisfy it. A
// recursive builder makes the operands' sets first and joins them with the store's set operations,
// remembering results for the length of one call. One entry path checks the names against the
// store's dictionary beforehand; the other leaves that to its caller.
#define ZV_SRC "zbdd/zbdd_bl"
#include "modelchecker/zbdd/zbdd_bl.hpp"

#include <map>
#include <utility>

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

namespace {
// A name's set tests every variable (a node per variable): each name, and
// each subformula met again, is built once per formula.
class Builder {
 public:
  Zbdd build(const BLFormula& f) {
    auto it = done_.find(f.getRep());
    if (it != done_.end()) return it->second;
    Zbdd r = make(f);
    // The key is the address of the representation, not its structure. The stored handle also
    // keeps the set referenced through garbage collections set off by later operations.
    done_.emplace(f.getRep(), r);
    return r;
  }

 private:
  Zbdd var(std::uint32_t v, bool marked) {
    auto [it, fresh] = vars_.try_emplace({v, marked}, Zbdd(Zbdd::EMPTY));
    // Over places a and b, a marked gives {{a}, {a, b}} and a clear gives {{}, {b}}.
    if (fresh) it->second = Zbdd(v, marked);
    return it->second;
  }
  Zbdd make(const BLFormula& f) {
    switch (f.getToken()) {
      case T::TRUE: return Zbdd(Zbdd::FULL);
      case T::VAR: return var(varOf(f), true);
      case T::NEG: {
        BLFormula d = f.getDown();
        // A negated name directly; anything else by complement.
        if (d.getToken() == T::VAR) return var(varOf(d), false);
        return zbdd::neg(build(d));
      }
      case T::AND:
      case T::OR: {
        Zbdd r = build(f.getRight());
        Zbdd d = build(f.getDown());
        return f.getToken() == T::AND ? zbdd::intsec(d, r) : zbdd::unio(d, r);
      }
      // A token with no case above becomes the empty family without an error.
      default: return Zbdd(Zbdd::EMPTY);
    }
  }
  std::map<const formula::FormulaRep*, Zbdd> done_;
  std::map<std::pair<std::uint32_t, bool>, Zbdd> vars_;
};
}  // namespace

Zbdd mkZbdd_(const BLFormula& f) { return Builder().build(f); }

}  // namespace zevrin::bl
