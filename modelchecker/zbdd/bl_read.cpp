#define ZV_SRC "formula/bl"
// Entry points of the boolean-logic reader.
#include <cstdio>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/zbdd/bl_parse.hpp"
#include "modelchecker/zbdd/bl_parse_impl.hpp"

namespace zevrin::bl {

namespace {

// Runs the parser over the scanner's current input; the tables are
// emptied on every path.
BLFormula runParse() {
  bl_parse_impl::ParseTables& t = bl_parse_impl::tables;
  t = bl_parse_impl::ParseTables{};
  bl_parse_impl::tokText.clear();
  struct Clear {
    ~Clear() { bl_parse_impl::tables = bl_parse_impl::ParseTables{}; }
  } clear;
  bl_parse();
  return t.formulas.at(static_cast<std::size_t>(t.result));
}

}  // namespace

BLFormula parseBLFile(const char* path) {
  std::FILE* f = std::fopen(path, "r");
  if (!f) throw exc::Exc(ZV_POS, std::string("Could not open the file ") + path);
  bl_LineNr = 1;
  bl_parse_impl::prepareFileParse(f);
  try {
    BLFormula r = runParse();
    bl_parse_impl::finishFileParse();
    std::fclose(f);
    return r;
  } catch (...) {
    bl_parse_impl::finishFileParse();
    std::fclose(f);
    throw;
  }
}

BLFormula parseBLStr(const char* text) {
  bl_LineNr = 1;
  bl_parse_impl::prepareStringParse(text);
  try {
    BLFormula r = runParse();
    bl_parse_impl::finishStringParse();
    return r;
  } catch (...) {
    bl_parse_impl::finishStringParse();
    throw;
  }
}

}  // namespace zevrin::bl

namespace zevrin::bl_parse_impl {
ParseTables tables;
std::string tokText;
}  // namespace zevrin::bl_parse_impl
