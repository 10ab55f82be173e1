// Boolean-logic formulas as sets of markings in the ZBDD store. The store
// must be initialised; its dictionary maps place names to variables.
#pragma once

#include "modelchecker/zbdd/bl_formula.hpp"
#include "modelchecker/zbdd/zbdd.hpp"

namespace zevrin::bl {

// Every name is a variable of the store; refused names are listed on
// standard error.
bool checkVarNames(const BLFormula& f);
// The markings satisfying the normalised formula f; after a failed names
// check Exc "Faulty IL formula".
zbdd::Zbdd makeDD(const BLFormula& f);
// The same without the names check.
zbdd::Zbdd mkZbdd_(const BLFormula& f);

}  // namespace zevrin::bl
