#pragma once
// Reading the body of a net's names file, after its first line: the object
// numbers of the places then of the transitions, then per place and per
// transition a name length n and exactly n characters (blanks included)
// after the white space that follows n. A length 0 names the object "P#" or
// "T#" followed by its object number.
#include <cstdio>
#include <string>
#include <vector>

namespace names_file {

// The field that could not be read.
enum class Failure {
  kNone,
  kPlaceNumber,
  kTransNumber,
  kPlaceNameLength,
  kPlaceName,
  kTransNameLength,
  kTransName,
};

// Per object, places first then transitions.
struct Names {
  std::vector<int> NumObj;
  std::vector<std::string> NameObj;
};

// Reads the numbers and names of nb_places places and nb_trans transitions.
// The tables grow as the file proves them, so large counts in a short file
// allocate little before the failure is found.
Failure read_names(std::FILE* f, int nb_places, int nb_trans, Names& out);

}  // namespace names_file
