// Reader of one interval-logic formula (scanner il.l, grammar il.y).
#pragma once

#include "modelchecker/front/il/il_formula.hpp"

namespace zevrin::il {

// Exc "Could not open the file <path>"; ParseExc on a faulty text.
ILFormula parseILFile(const char* path);
// Parses a private copy of text; ParseExc on a faulty text.
ILFormula parseILStr(const char* text);

}  // namespace zevrin::il
