#define ZV_SRC "formula/bl"
// Entry points of the boolean-logic reader.
#include "modelchecker/front/formula/reading.hpp"
#include "modelchecker/zbdd/bl_parse.hpp"

// Defined with the scanner (bl.l).
extern const zevrin::formula::Scanner bl_scanner;

namespace zevrin::bl {

BLFormula parseBLFile(const char* path) { return formula::Parse<BLFormula>::readFile(bl_scanner, ZV_POS, path); }

BLFormula parseBLStr(const char* text) { return formula::Parse<BLFormula>::readString(bl_scanner, text); }

}  // namespace zevrin::bl
