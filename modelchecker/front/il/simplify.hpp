// Simplification of interval-logic formulas: normalise, push negations to
// the atoms, then rewrite bottom-up, merging atoms on one place and dropping
// operands implied by others.
#pragma once

#include "modelchecker/front/il/il_formula.hpp"

namespace zevrin::il {

ILFormula simplify(const ILFormula& f);

}  // namespace zevrin::il
