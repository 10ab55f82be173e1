#define ZV_SRC "front/il/il_read"
// Entry points of the interval-logic reader.
#include "modelchecker/front/formula/reading.hpp"
#include "modelchecker/front/il/il_parse.hpp"

// Defined with the scanner (il.l).
extern const zevrin::formula::Scanner il_scanner;

namespace zevrin::il {

ILFormula parseILFile(const char* path) { return formula::Parse<ILFormula>::readFile(il_scanner, ZV_POS, path); }

ILFormula parseILStr(const char* text) { return formula::Parse<ILFormula>::readString(il_scanner, text); }

}  // namespace zevrin::il
