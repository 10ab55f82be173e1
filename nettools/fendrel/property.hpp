#pragma once
// Property files of fendrel: a disjunction of linear constraints over place
// markings, e.g. "p1 + 2*p2 >= 3 || p3 - p4 <= 0".
#include <iosfwd>
#include <utility>
#include <vector>

#include "nettools/netreader/store_net.hpp"

namespace fendrel {

struct Expression {
  std::vector<std::pair<unsigned, int>> Terms;  // (place identifier, coefficient)
  int Comparator = 0;                           // 0 for "<=", 1 for ">="
  int Bound = 0;
};

using Property = std::vector<Expression>;

// Parses the property file, resolving place names in `net`. Newlines and
// characters that begin no token are copied to standard output while reading.
// Fatal errors print "Error: ..." on standard output and exit with status 1.
Property ReadProperty(const netreader::StoreNet& net, const char* path);

// The echo of a property, as printed after "Property to prove:" (without the
// two line ends that follow it).
void PrintProperty(std::ostream& out, const netreader::StoreNet& net, const Property& property);

}  // namespace fendrel
