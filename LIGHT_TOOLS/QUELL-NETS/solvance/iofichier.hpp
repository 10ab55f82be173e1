#pragma once
// Reading the coloured matrix file: whole lines and bracketed items.
#include <cstdio>
#include <string>

namespace solvance {

// line := the next line without its line feed; false at the end of the file
// (nothing left to read).
bool LireLigne(std::string& line, std::FILE* file);

// item := the text of the next "[...]" item of the current line. Characters
// up to '[' are skipped; a line feed (or the end of the file) met before the
// '[' or before the ']' means there is no further item: false, the line feed
// consumed.
bool LireDonnees(std::string& item, std::FILE* file);

}  // namespace solvance
