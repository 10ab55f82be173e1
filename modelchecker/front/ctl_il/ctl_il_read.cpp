#define ZV_SRC "front/ctl_il/ctl_il_read"
// Entry points of the reader of CTL formulas over interval-logic atoms.
#include "modelchecker/front/ctl/ctl_parse.hpp"
#include "modelchecker/front/ctl_il/ctl_il_parse.hpp"

// Defined with the scanner (ctl_il.l).
extern const zevrin::formula::Scanner ctl_il_scanner;

namespace zevrin::ctl_il {

namespace {
using Parse = ctl::CTLParse<il::ILFormula>;
}  // namespace

int parseCTLFile(const char* path, std::list<CTLFormula>& formulas) {
  Parse::readFile(ctl_il_scanner, ZV_POS, "Could not open the file ", path, formulas);
  return 0;
}

void parseManyCTLStr(const std::string& text, std::list<CTLFormula>& formulas) {
  Parse::readManyString(ctl_il_scanner, text, formulas);
}

CTLFormula parseCTLStr(const std::string& text) { return Parse::readString(ctl_il_scanner, text); }

}  // namespace zevrin::ctl_il
