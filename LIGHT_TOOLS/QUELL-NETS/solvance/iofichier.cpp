/*
 * Reads the file character by character, as whole lines or bracketed items, leaving the stream
 * just after what was read.
 */
#include "LIGHT_TOOLS/QUELL-NETS/solvance/iofichier.hpp"

namespace solvance {

bool LireLigne(std::string& line, std::FILE* file) {
  line.clear();
  int c = std::fgetc(file);
  // Only an immediate end of file fails; an empty line succeeds with empty text.
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    line += static_cast<char>(c);
    c = std::fgetc(file);
  }
  return true;
}

bool LireDonnees(std::string& item, std::FILE* file) {
  item.clear();
  int c;
  do {
    c = std::fgetc(file);
    if (c == EOF || c == '\n') return false;
  } while (c != '[');
  for (;;) {
    c = std::fgetc(file);
    if (c == EOF || c == '\n') return false;
    if (c == ']') return true;
    item += static_cast<char>(c);
  }
}

}  // namespace solvance
