// Reader of CTL formula files whose atoms are interval-logic formulas
// (scanner ctl_il.l, grammar ctl_il.y). Every formula ends with ";".
#pragma once

#include <list>
#include <string>

#include "modelchecker/front/ctl/ctl_formula.hpp"
#include "modelchecker/front/il/il_formula.hpp"

namespace zevrin::ctl_il {

using CTLFormula = ctl::CTLFormula<il::ILFormula>;

// Exc "Could not open the file <path>"; ParseExc on a faulty text, with the
// list left empty. Otherwise the list holds the formulas in file order.
int parseCTLFile(const char* path, std::list<CTLFormula>& formulas);
void parseManyCTLStr(const std::string& text, std::list<CTLFormula>& formulas);
// The first formula of the text.
CTLFormula parseCTLStr(const std::string& text);

}  // namespace zevrin::ctl_il
