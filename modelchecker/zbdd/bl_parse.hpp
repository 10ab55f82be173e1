// Reader of one boolean-logic formula (scanner bl.l, grammar bl.y).
#pragma once

#include "modelchecker/zbdd/bl_formula.hpp"

namespace zevrin::bl {

// Exc "Could not open the file <path>"; ParseExc on a faulty text.
BLFormula parseBLFile(const char* path);
// Parses a private copy of text; ParseExc on a faulty text.
BLFormula parseBLStr(const char* text);

}  // namespace zevrin::bl
