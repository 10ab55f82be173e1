#define ZV_SRC "ctl/ctl_bl"
// Entry points of the CTL reader.
#include <cstdio>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/zbdd/ctl_bl_parse.hpp"
#include "modelchecker/zbdd/ctl_bl_parse_impl.hpp"

namespace zevrin::ctl_bl {

namespace {

// Runs the parser over the scanner's current input into formulas; the
// tables are emptied on every path, so an error leaves the list empty.
void runParse(std::list<CTLFormula>& formulas) {
  ctl_bl_impl::tables = ctl_bl_impl::ParseTables{};
  ctl_bl_impl::tokText.clear();
  struct Clear {
    ~Clear() { ctl_bl_impl::tables = ctl_bl_impl::ParseTables{}; }
  } clear;
  ctl_bl_parse();
  formulas.splice(formulas.end(), ctl_bl_impl::tables.parsed);
}

}  // namespace

int parseCTLFile(const char* path, std::list<CTLFormula>& formulas) {
  std::FILE* f = std::fopen(path, "r");
  if (!f) throw exc::Exc(ZV_POS, std::string("Could not open the fble ") + path);
  formulas.clear();
  ctl_bl_LineNr = 1;
  ctl_bl_impl::prepareFileParse(f);
  try {
    runParse(formulas);
  } catch (...) {
    ctl_bl_impl::finishFileParse();
    std::fclose(f);
    throw;
  }
  ctl_bl_impl::finishFileParse();
  std::fclose(f);
  return 0;
}

void parseManyCTLStr(const std::string& text, std::list<CTLFormula>& formulas) {
  formulas.clear();
  ctl_bl_LineNr = 1;
  ctl_bl_impl::prepareStringParse(text.c_str());
  try {
    runParse(formulas);
  } catch (...) {
    ctl_bl_impl::finishStringParse();
    throw;
  }
  ctl_bl_impl::finishStringParse();
}

CTLFormula parseCTLStr(const std::string& text) {
  std::list<CTLFormula> l;
  parseManyCTLStr(text, l);
  return l.front();
}

}  // namespace zevrin::ctl_bl

namespace zevrin::ctl_bl_impl {
ParseTables tables;
std::string tokText;
}  // namespace zevrin::ctl_bl_impl
