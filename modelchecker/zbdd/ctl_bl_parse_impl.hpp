// State shared by the CTL scanner, parser and entry points. Formulas and
// names made during a parse are kept in tables and named by index in the
// parser's values, so a parse that throws leaks nothing.
#pragma once

#include <cstdio>
#include <list>
#include <string>
#include <vector>

#include "modelchecker/front/ctl/ctl_formula.hpp"
#include "modelchecker/zbdd/bl_formula.hpp"

// Current line of the text being read, 1 at the start of each parse.
extern int ctl_bl_LineNr;
int ctl_bl_parse();

namespace zevrin::ctl_bl_impl {

using CTL = ctl::CTLFormula<bl::BLFormula>;

struct ParseTables {
  std::vector<bl::BLFormula> atoms;
  std::vector<CTL> formulas;
  std::vector<std::string> names;
  // Filled from the last formula to the first once the input is read.
  std::list<CTL> parsed;
};
extern ParseTables tables;
// Text of the token last handed to the parser ("" at the end of input).
extern std::string tokText;

inline int keepBl(const bl::BLFormula& f) {
  tables.atoms.push_back(f);
  return static_cast<int>(tables.atoms.size() - 1);
}
inline const bl::BLFormula& atom(int i) { return tables.atoms[static_cast<std::size_t>(i)]; }
inline int keep(const CTL& f) {
  tables.formulas.push_back(f);
  return static_cast<int>(tables.formulas.size() - 1);
}
inline const CTL& at(int i) { return tables.formulas[static_cast<std::size_t>(i)]; }

void prepareStringParse(const char* text);
void finishStringParse();
void prepareFileParse(std::FILE* f);
void finishFileParse();
void resetScanner();

}  // namespace zevrin::ctl_bl_impl
