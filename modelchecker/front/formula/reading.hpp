// What the readers of the formula languages share: a language's generated
// scanner and parser as its reader drives them, the frames that read a file
// or a string with them, and the parse state of a propositional language.
// A parse keeps the formulas and names it makes in tables and names them by
// index in the parser's values, so a parse that throws leaks nothing.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "modelchecker/core/auxi/exc.hpp"

namespace zevrin::formula {

// The entries a formula parser's stack holds (each grammar sets its
// YYMAXDEPTH to it): an operator waiting for its operand takes one, and so
// does each formula of a file until its end.
inline constexpr int kParserEntries = 10000;

// The text a parser reports: its own message, and for a full stack
// ("memory exhausted", with memory to spare) that message with the limit
// named; files: the stack also holds the formulas read so far.
inline const char* parserMessage(const char* msg, bool file) {
  if (std::string(msg) != "memory exhausted") return msg;
  static_assert(kParserEntries == 10000, "the texts name the limit");
  return file ? "memory exhausted: the parser's stack of 10000 entries is full (a formula nests too deeply, "
                "or the file holds too many formulas)"
              : "memory exhausted: the parser's stack of 10000 entries is full (the formula nests too deeply)";
}

// A language's generated scanner and parser (ZV_FORMULA_SCANNER makes it).
struct Scanner {
  int (*parse)();
  // Current line of the text being read, 1 at the start of each parse.
  int* lineNr;
  // The scanner reads a private copy of text until finishString.
  void (*prepareString)(const char* text);
  void (*finishString)();
  // The scanner reads the open file until finishFile.
  void (*prepareFile)(std::FILE* f);
  void (*finishFile)();
};

// The file at path read with run, which drives the parser over the
// scanner's input; Exc openFailure followed by the path, at pos, when the
// file cannot be opened. The scanner and the file are released however run
// ends.
template <class Run>
auto readFile(const Scanner& s, exc::Exc::FileLine pos, const std::string& openFailure, const char* path, Run run)
    -> decltype(run()) {
  std::FILE* f = std::fopen(path, "r");
  if (!f) throw exc::Exc(pos, openFailure + path);
  *s.lineNr = 1;
  s.prepareFile(f);
  struct Release {
    const Scanner& s;
    std::FILE* f;
    ~Release() {
      s.finishFile();
      std::fclose(f);
    }
  } release{s, f};
  return run();
}

// The same for a private copy of text.
template <class Run>
auto readString(const Scanner& s, const char* text, Run run) -> decltype(run()) {
  *s.lineNr = 1;
  s.prepareString(text);
  struct Release {
    const Scanner& s;
    ~Release() { s.finishString(); }
  } release{s};
  return run();
}

// v put at the end of table; its index, by which the parser's values name
// it.
template <class T>
int keepIn(std::vector<T>& table, const T& v) {
  table.push_back(v);
  return static_cast<int>(table.size() - 1);
}
template <class T>
const T& entryOf(const std::vector<T>& table, int i) {
  return table[static_cast<std::size_t>(i)];
}

// The parser run over the scanner's current input, with tables and tokText
// emptied first; take gives the result while the tables still hold the
// parse. The tables are emptied on every path.
template <class Tables, class Take>
auto runParser(const Scanner& s, Tables& tables, std::string& tokText, Take take) -> decltype(take()) {
  tables = Tables{};
  tokText.clear();
  struct Clear {
    Tables& t;
    ~Clear() { t = Tables{}; }
  } clear{tables};
  s.parse();
  return take();
}

// The parse state of a language of one formula of type F.
template <class F>
struct Parse {
  struct Tables {
    std::vector<F> formulas;
    std::vector<std::string> names;
    int result = -1;
  };
  static inline Tables tables;
  // Text of the token last handed to the parser ("" at the end of input).
  static inline std::string tokText;

  static int keep(const F& f) { return keepIn(tables.formulas, f); }
  static const F& at(int i) { return entryOf(tables.formulas, i); }

  // The parser run over the scanner's current input; the tables are
  // emptied on every path.
  static F run(const Scanner& s) {
    return runParser(s, tables, tokText, [] { return tables.formulas.at(static_cast<std::size_t>(tables.result)); });
  }
  // Exc "Could not open the file <path>" at pos; ParseExc on a faulty text.
  static F readFile(const Scanner& s, exc::Exc::FileLine pos, const char* path) {
    return formula::readFile(s, pos, "Could not open the file ", path, [&] { return run(s); });
  }
  static F readString(const Scanner& s, const char* text) {
    return formula::readString(s, text, [&] { return run(s); });
  }
};

}  // namespace zevrin::formula

// The scanner side of a reader, expanded after the rules of a scanner whose
// generated names start with prefix: resetScanner (back to the main state
// with an empty state stack) and the Scanner `name` for the parser parse
// and the line counter lineNr.
#define ZV_FORMULA_SCANNER(prefix, name, parse, lineNr)                  \
  namespace {                                                            \
  void resetScanner() {                                                  \
    yy_start_stack_ptr = 0;                                              \
    BEGIN(INITIAL);                                                      \
  }                                                                      \
  void prepareStringParse(const char* text) {                            \
    resetScanner();                                                      \
    prefix##_scan_string(text);                                          \
  }                                                                      \
  void finishStringParse() {                                             \
    if (YY_CURRENT_BUFFER) prefix##_delete_buffer(YY_CURRENT_BUFFER);    \
  }                                                                      \
  void prepareFileParse(std::FILE* f) {                                  \
    resetScanner();                                                      \
    prefix##_switch_to_buffer(prefix##_create_buffer(f, YY_BUF_SIZE));   \
  }                                                                      \
  void finishFileParse() { finishStringParse(); }                        \
  }                                                                      \
  extern const zevrin::formula::Scanner name;                            \
  const zevrin::formula::Scanner name{parse,             &lineNr,        \
                                      prepareStringParse, finishStringParse, \
                                      prepareFileParse,   finishFileParse};
