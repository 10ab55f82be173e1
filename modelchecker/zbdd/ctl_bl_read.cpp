#define ZV_SRC "ctl/ctl_bl"
// Entry points of the reader of CTL formulas over boolean-logic atoms.
#include "modelchecker/front/ctl/ctl_parse.hpp"
#include "modelchecker/zbdd/ctl_bl_parse.hpp"

// Defined with the scanner (ctl_bl.l).
extern const zevrin::formula::Scanner ctl_bl_scanner;

namespace zevrin::ctl_bl {

namespace {
using Parse = ctl::CTLParse<bl::BLFormula>;
}  // namespace

int parseCTLFile(const char* path, std::list<CTLFormula>& formulas) {
  Parse::readFile(ctl_bl_scanner, ZV_POS, "Could not open the fble ", path, formulas);
  return 0;
}

void parseManyCTLStr(const std::string& text, std::list<CTLFormula>& formulas) {
  Parse::readManyString(ctl_bl_scanner, text, formulas);
}

CTLFormula parseCTLStr(const std::string& text) { return Parse::readString(ctl_bl_scanner, text); }

}  // namespace zevrin::ctl_bl
