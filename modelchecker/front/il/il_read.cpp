#define ZV_SRC "front/il/il_read"
// Entry points of the interval-logic reader.
#include <cstdio>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/front/il/il_parse.hpp"
#include "modelchecker/front/il/il_parse_impl.hpp"

namespace zevrin::il {

namespace {

// Runs the parser over the scanner's current input; the tables are
// emptied on every path.
ILFormula runParse() {
  il_parse_impl::ParseTables& t = il_parse_impl::tables;
  t = il_parse_impl::ParseTables{};
  il_parse_impl::tokText.clear();
  struct Clear {
    ~Clear() { il_parse_impl::tables = il_parse_impl::ParseTables{}; }
  } clear;
  il_parse();
  return t.formulas.at(static_cast<std::size_t>(t.result));
}

}  // namespace

ILFormula parseILFile(const char* path) {
  std::FILE* f = std::fopen(path, "r");
  if (!f) throw exc::Exc(ZV_POS, std::string("Could not open the file ") + path);
  il_LineNr = 1;
  il_parse_impl::prepareFileParse(f);
  try {
    ILFormula r = runParse();
    il_parse_impl::finishFileParse();
    std::fclose(f);
    return r;
  } catch (...) {
    il_parse_impl::finishFileParse();
    std::fclose(f);
    throw;
  }
}

ILFormula parseILStr(const char* text) {
  il_LineNr = 1;
  il_parse_impl::prepareStringParse(text);
  try {
    ILFormula r = runParse();
    il_parse_impl::finishStringParse();
    return r;
  } catch (...) {
    il_parse_impl::finishStringParse();
    throw;
  }
}

}  // namespace zevrin::il

namespace zevrin::il_parse_impl {
ParseTables tables;
std::string tokText;
}  // namespace zevrin::il_parse_impl
