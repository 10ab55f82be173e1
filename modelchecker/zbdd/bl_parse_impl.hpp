// State shared by the boolean-logic scanner, parser and entry points.
// Formulas and names made during a parse are kept in tables and named by
// index in the parser's values, so a parse that throws leaks nothing.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "modelchecker/zbdd/bl_formula.hpp"

// Current line of the text being read, 1 at the start of each parse.
extern int bl_LineNr;
int bl_parse();

namespace zevrin::bl_parse_impl {

struct ParseTables {
  std::vector<bl::BLFormula> formulas;
  std::vector<std::string> names;
  int result = -1;
};
extern ParseTables tables;
// Text of the token last handed to the parser ("" at the end of input).
extern std::string tokText;

inline int keep(const bl::BLFormula& f) {
  tables.formulas.push_back(f);
  return static_cast<int>(tables.formulas.size() - 1);
}
inline const bl::BLFormula& at(int i) { return tables.formulas[static_cast<std::size_t>(i)]; }

// The scanner reads a private copy of text until finishStringParse.
void prepareStringParse(const char* text);
void finishStringParse();
// The scanner reads the open file until finishFileParse.
void prepareFileParse(std::FILE* f);
void finishFileParse();
// Back to the main state with an empty state stack.
void resetScanner();

}  // namespace zevrin::bl_parse_impl
