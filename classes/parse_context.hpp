#pragma once
// What the expression parsers share: the process-wide parse context that the
// entry points fill before a parse and the grammars' actions read, and the
// pieces of the error reports.
//
// Protocol of one parse (coloured_parsers.cpp):
//   1. the text and a line end go into an anonymous temporary file, which
//      becomes the scanner's input (restarted, so no rest of an earlier
//      text is seen); echoed characters go to standard output, or to
//      standard error in standard-output mode;
//   2. the net, domain and transition name are set and the result slot of
//      the grammar is cleared;
//   3. the parser runs; only its accepting rule fills the slot;
//   4. the file is closed and the slot handed over (empty: no result).
// One parse per grammar at a time; a parse may start one of another grammar.

#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "classes/pn_net.hpp"

struct ParseContext {
  PNet* net = nullptr;
  Domain* domain = nullptr;
  std::string transitionName;
  std::string className;
  PNClass* currentClass = nullptr;
  std::set<std::string> observed;

  std::unique_ptr<Marking> marking;
  std::unique_ptr<CFunc> function;
  GuardPtr guard;
  PNClass* colourClass = nullptr;
};

ParseContext& parseContext();

// The class at position i of the domain, or null past its end.
PNClass* domainClassAt(const Domain* domain, std::size_t i);
std::size_t domainSize(const Domain* domain);

// Writes the first line of the input file (at most 1023 characters, with its
// line end) to standard error; the read position is kept.
void writeFirstInputLine(std::FILE* in);
// The read position of the input file, as the reports print it.
long inputPosition(std::FILE* in);

// The parsers' own message for a full stack.
const char* parserMessage(const char* text);

// The echo stream of the scanners: standard error in standard-output mode.
std::FILE* echoStream();

// Ends the run as an error (parsers whose reports end the program).
[[noreturn]] void endParseRun();
