// Reader of CTL formula files whose atoms are boolean-logic formulas
// (scanner ctl_bl.l, grammar ctl_bl.y). Every formula ends with ";".
#pragma once

#include <list>
#include <string>

#include "modelchecker/front/ctl/ctl_formula.hpp"
#include "modelchecker/zbdd/bl_formula.hpp"

namespace zevrin::ctl_bl {

using CTLFormula = ctl::CTLFormula<bl::BLFormula>;

// Exc "Could not open the fble <path>"; ParseExc on a faulty text, with the
// list left empty. Otherwise the list holds the formulas in file order.
int parseCTLFile(const char* path, std::list<CTLFormula>& formulas);
void parseManyCTLStr(const std::string& text, std::list<CTLFormula>& formulas);
// The first formula of the text.
CTLFormula parseCTLStr(const std::string& text);

}  // namespace zevrin::ctl_bl
