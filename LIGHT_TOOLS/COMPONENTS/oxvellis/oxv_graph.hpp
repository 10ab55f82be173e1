#pragma once
// States and arcs of a reachability graph printed by the GreatSPN graph
// tools, built by the parser's actions in input order, and the writer of the
// VEXA graph model (".gms" for a symbolic graph, ".gma" for an ordinary one).
#include <cstdio>
#include <string>
#include <vector>

namespace oxvellis {

enum class Kind { kSymbolic, kOrdinary };

// Texts of the scanned tokens; a token's semantic value is its index here.
int KeepToken(const char* text);
const std::string& Token(int index);

// Parser actions.
void StartGraph();                       // after INITIAL MARKING
void StartPlace(int name);               // a place's name
void PlaceNumber(int pnum);              // ID PNUM: "(" digits ")"
void PlaceTuplesBegin(int lpnum);        // ID LPNUM: "(" digits
void Tuple(int num, const std::vector<int>& ids);  // num is -1 without NUM
void EndPlace();
void Card(int id, int num);              // |id| = num
void Source(int id);                     // MARKING id
void Arc(int transition);                // "[" id
void Destination(int id);                // MARKING id

// Reports a scanner or parser error at the current token and ends the run
// as an error, with nothing written.
[[noreturn]] void Error(const char* message);

// Scanner hooks (defined by the scanner).
void SetInput(std::FILE* f);  // starts reading f from its line 1
const char* CurrentText();
int CurrentLine();

// Reads the graph from the file named by the first tool argument with
// parse, writes the model file and prints the summary. 0 when done.
int BuildFile(int argc, char** argv, Kind kind, int (*parse)());

// The output name: the input's last path component cut at its first "."
// (leading dots kept), with ext; the directory is kept.
std::string OutputName(const std::string& input, const char* ext);

}  // namespace oxvellis
