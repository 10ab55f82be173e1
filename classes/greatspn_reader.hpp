#pragma once
// Reader of a coloured GreatSPN net: the definition file "<base>.def"
// (colour classes, marking and function definitions) and the net file
// "<base>.net" (marking parameters, places, transitions and their arcs).
// What the model cannot hold is dropped with a warning; refusals end the
// run with exit status 1.

#include <iosfwd>
#include <string>
#include <vector>

#include "classes/pn_fwd.hpp"

struct GreatSpnDefinition {
  int kind = 0;  // 0 marking, 1 function, 2 colour
  std::string name;
  std::string text;  // the line after the header, line end included
  int x = 0, y = 0;  // hundredths, truncated
  double gspnX = 0.0, gspnY = 0.0;
  int ordinal = 0;  // 1-based count of headers met, all kinds
};

class GreatSpnDefinitions {
 public:
  std::vector<GreatSpnDefinition> definitions;

  // Reads the definition file; colour definitions become classes of net.
  GreatSpnDefinitions(const std::string& path, PNet* net);
  // The first definition of that name, any kind, or null.
  const GreatSpnDefinition* findByName(const std::string& name) const;
};

std::ostream& printGreatSpnDefinition(std::ostream& os, const GreatSpnDefinition& d);
std::ostream& printGreatSpnDefinitions(std::ostream& os, const GreatSpnDefinitions& t);

// base is a path without extension; a new net is made when net is null.
PNet* readGreatSpnNet(const std::string& base, PNet* net);
void readGreatSpnNetFile(const std::string& path, const GreatSpnDefinitions& table, PNet* net);
