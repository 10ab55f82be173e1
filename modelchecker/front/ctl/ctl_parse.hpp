// The parse state and entry frames of a reader of CTL formula files over
// atoms of type A, shared by the CTL languages of every atom logic. The
// atoms, the CTL formulas and the names a parse makes are kept in tables
// and named by index in the parser's values, so a parse that throws leaks
// nothing.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "modelchecker/front/ctl/ctl_formula.hpp"
#include "modelchecker/front/formula/reading.hpp"

namespace zevrin::ctl {

template <class A>
struct CTLParse {
  using CTL = CTLFormula<A>;

  struct Tables {
    std::vector<A> atoms;
    std::vector<CTL> formulas;
    std::vector<std::string> names;
    // Filled from the last formula to the first once the input is read.
    std::list<CTL> parsed;
  };
  static inline Tables tables;
  // Text of the token last handed to the parser ("" at the end of input).
  static inline std::string tokText;

  static int keepAtom(const A& f) { return formula::keepIn(tables.atoms, f); }
  static const A& atom(int i) { return formula::entryOf(tables.atoms, i); }
  static int keep(const CTL& f) { return formula::keepIn(tables.formulas, f); }
  static const CTL& at(int i) { return formula::entryOf(tables.formulas, i); }

  // The parser run over the scanner's current input into formulas (emptied
  // first); the tables are emptied on every path, so an error leaves the
  // list empty.
  static void run(const formula::Scanner& s, std::list<CTL>& formulas) {
    formulas.clear();
    formula::runParser(s, tables, tokText, [&] { formulas.splice(formulas.end(), tables.parsed); });
  }

  // Exc openFailure followed by the path, at pos; ParseExc on a faulty
  // text, with the list left empty. Otherwise the list holds the formulas
  // in file order.
  static void readFile(const formula::Scanner& s, exc::Exc::FileLine pos, const std::string& openFailure,
                       const char* path, std::list<CTL>& formulas) {
    formula::readFile(s, pos, openFailure, path, [&] { run(s, formulas); });
  }
  static void readManyString(const formula::Scanner& s, const std::string& text, std::list<CTL>& formulas) {
    formula::readString(s, text.c_str(), [&] { run(s, formulas); });
  }
  // The first formula of the text.
  static CTL readString(const formula::Scanner& s, const std::string& text) {
    std::list<CTL> l;
    readManyString(s, text, l);
    return l.front();
  }
};

}  // namespace zevrin::ctl
