// The interval-logic simplifier: the propositional simplifier with atoms on
// one place merged.
#include "modelchecker/front/il/simplify.hpp"

#include <optional>

#include "modelchecker/front/formula/simplifier.hpp"

namespace zevrin::il {

namespace {

using T = ILFormula::TType;

bool samePlace(const ILFormula& a, const ILFormula& b) {
  return a.getToken() == T::VAR_IN && b.getToken() == T::VAR_IN && a.getName() == b.getName();
}

// Two atoms on one place: their intervals intersected under a conjunction;
// under a disjunction true when they complement each other, their union
// when they overlap.
struct PlaceAtoms {
  static bool conjoin(const ILFormula& a, const ILFormula& b, std::optional<ILFormula>& out) {
    if (!samePlace(a, b)) return false;
    out = normalize(ILFormula::createVarIn(a.getName(), intsec(b.getInterval(), a.getInterval())));
    return true;
  }
  static bool disjoin(const ILFormula& a, const ILFormula& b, std::optional<ILFormula>& out) {
    if (!samePlace(a, b)) return false;
    Interval ia = a.getInterval(), ib = b.getInterval();
    if (complementing(ib, ia))
      out = ILFormula::createConst(T::TRUE);
    else if (intersecting(ib, ia))
      out = normalize(ILFormula::createVarIn(a.getName(), unio(ib, ia)));
    return out.has_value();
  }
};

}  // namespace

ILFormula simplify(const ILFormula& f) { return formula::prop::simplify<ILFormula, PlaceAtoms>(f); }

}  // namespace zevrin::il
