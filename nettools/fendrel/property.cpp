/*
 * Turns a property file into a Property by way of the single static ParseState that scanner and
 * parser share, and prints a Property back as text. ReadProperty resets that state before each
 * parse, so two reads must not overlap. A file that cannot be opened or parsed ends the program
 * with status 1.
 */
#include "nettools/fendrel/property.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "nettools/fendrel/property_parse.hpp"
#include "property_grammar.hpp"

namespace fendrel {
namespace detail {

ParseState& state() {
  static ParseState s;
  return s;
}

bool parsePropertyFile(std::FILE* file);

}  // namespace detail

namespace {

[[noreturn]] void Fatal(const char* message) {
  std::cout << "Error: " << message << std::endl;
  std::exit(1);
}

}  // namespace

Property ReadProperty(const netreader::StoreNet& net, const char* path) {
  std::FILE* f = std::fopen(path, "r");
  if (f == nullptr) Fatal("Cannot open property file");
  detail::ParseState& st = detail::state();
  st.net = &net;
  st.result = nullptr;
  st.terms = 0;
  st.line = 1;
  st.column = 1;
  st.refused.clear();
  const bool ok = detail::parsePropertyFile(f);
  std::fclose(f);
  Property property;
  // Copied out before owned is cleared, which drops the references that keep the parsed objects
  // alive.
  if (ok && st.result != nullptr) property = *static_cast<detail::ExpList*>(st.result);
  st.owned.clear();
  st.result = nullptr;
  if (!ok) Fatal("Error in property file");
  return property;
}

void PrintProperty(std::ostream& out, const netreader::StoreNet& net, const Property& property) {
  bool firstConstraint = true;
  for (const Expression& e : property) {
    if (!firstConstraint) out << "or ";
    firstConstraint = false;
    bool firstTerm = true;
    for (const auto& [place, coef] : e.Terms) {
      // A negative coefficient brings its own sign: terms (p3, 1) and (p4, -1) print as "p3 -1*p4
      // ".
      if (coef > 0 && !firstTerm) out << "+ ";
      firstTerm = false;
      if (coef != 1) out << coef << "*";
      out << net.GetName(place) << " ";
    }
    out << (e.Comparator == 0 ? "<= " : ">= ") << e.Bound << " ";
  }
}

}  // namespace fendrel
