// State shared by the APNN scanner and parser (one read per process).
#pragma once

#include <cstdio>
#include <string>

#include "modelchecker/core/net/net.hpp"

namespace zevrin::ptnet::apnn {

struct PlaceParams {
  std::string id, name;
  std::uint32_t tokens = 0;
};
struct TransParams {
  std::string id, name;
};
struct ArcParams {
  std::string id, from, to;
  int type = 0;
  std::uint32_t weight = 0;
};

extern PTNet* ptNetToPopulate;
extern int lineNr;
// Text of the token read last; empty at end of file.
extern std::string lastText;
// Keeps the texts handed to the parser alive until the process ends.
const char* keepText(const char* s);

// A reader error: the message, then "ERROR on the line ..." and exit 1.
[[noreturn]] void readerError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// A scanner error: the message, then "APNN: Lexical error ..." and exit 1.
[[noreturn]] void lexError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace zevrin::ptnet::apnn

extern FILE* apnn_in;
void apnn_restart(FILE* f);
int apnn_lex();
int apnn_parse();
