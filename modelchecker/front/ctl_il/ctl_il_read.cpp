#define ZV_SRC "front/ctl_il/ctl_il_read"
// Entry points of the CTL reader.
#include <cstdio>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/front/ctl_il/ctl_il_parse.hpp"
#include "modelchecker/front/ctl_il/ctl_il_parse_impl.hpp"

namespace zevrin::ctl_il {

namespace {

// Runs the parser over the scanner's current input into formulas; the
// tables are emptied on every path, so an error leaves the list empty.
void runParse(std::list<CTLFormula>& formulas) {
  ctl_il_impl::tables = ctl_il_impl::ParseTables{};
  ctl_il_impl::tokText.clear();
  struct Clear {
    ~Clear() { ctl_il_impl::tables = ctl_il_impl::ParseTables{}; }
  } clear;
  ctl_il_parse();
  formulas.splice(formulas.end(), ctl_il_impl::tables.parsed);
}

}  // namespace

int parseCTLFile(const char* path, std::list<CTLFormula>& formulas) {
  std::FILE* f = std::fopen(path, "r");
  if (!f) throw exc::Exc(ZV_POS, std::string("Could not open the file ") + path);
  formulas.clear();
  ctl_il_LineNr = 1;
  ctl_il_impl::prepareFileParse(f);
  try {
    runParse(formulas);
  } catch (...) {
    ctl_il_impl::finishFileParse();
    std::fclose(f);
    throw;
  }
  ctl_il_impl::finishFileParse();
  std::fclose(f);
  return 0;
}

void parseManyCTLStr(const std::string& text, std::list<CTLFormula>& formulas) {
  formulas.clear();
  ctl_il_LineNr = 1;
  ctl_il_impl::prepareStringParse(text.c_str());
  try {
    runParse(formulas);
  } catch (...) {
    ctl_il_impl::finishStringParse();
    throw;
  }
  ctl_il_impl::finishStringParse();
}

CTLFormula parseCTLStr(const std::string& text) {
  std::list<CTLFormula> l;
  parseManyCTLStr(text, l);
  return l.front();
}

}  // namespace zevrin::ctl_il

namespace zevrin::ctl_il_impl {
ParseTables tables;
std::string tokText;
}  // namespace zevrin::ctl_il_impl
