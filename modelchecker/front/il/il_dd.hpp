// Interval-logic formulas as sets of markings in the IDD store. The store
// must be initialised; its dictionary maps place names to variables.
#pragma once

#include "modelchecker/core/idd/idd.hpp"
#include "modelchecker/front/il/il_formula.hpp"

namespace zevrin::il {

// Every atom names a variable of the store; refused names are listed on
// standard error.
bool checkVarNames(const ILFormula& f);
// The markings satisfying f; after a failed names check Exc "Faulty IL
// formula".
idd::Idd makeDD(const ILFormula& f);
// The same without the names check.
idd::Idd mkIdd_(const ILFormula& f);

}  // namespace zevrin::il
