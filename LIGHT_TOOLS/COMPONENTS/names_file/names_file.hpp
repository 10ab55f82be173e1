#pragma once
// Reading the body of a net's names file, after its first line: the object
// numbers of the places then of the transitions, then per place and per
// transition a name length n and exactly n characters (blanks included)
// after the white space that follows n. A length 0 names the object "P#" or
// "T#" followed by its object number.
#include <cstdio>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vt_numbers.hpp"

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

// Where a reading is: the line of the next character (line feeds read are
// counted), and whether the number that could not be read was one past the
// int range.
struct Where {
  long line = 1;
  bool out_of_range = false;
};

// One character, counted.
int get(std::FILE* f, Where& at);
// Skips white space; the next character stays unread.
void skip_space(std::FILE* f, Where& at);
// One decimal int after white space, as "%d" reads it, but range-checked:
// kOutOfRange (v untouched) for a number past the int range, kNone when no
// number is there.
VtNumber read_int(std::FILE* f, Where& at, int& v);

// Reads the numbers and names of nb_places places and nb_trans transitions.
// The tables grow as the file proves them, so large counts in a short file
// allocate little before the failure is found. With where, the lines are
// counted from where->line on, and where tells, after a failure, its line
// and whether a number was out of range.
Failure read_names(std::FILE* f, int nb_places, int nb_trans, Names& out, Where* where = nullptr);

}  // namespace names_file
