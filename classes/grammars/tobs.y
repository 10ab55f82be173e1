%{
// Grammar of observed-transition files: blocks #TRANS name, [#INHIBITOR
// pairs], [#PRE pairs], [#GUARD "text"], #ENDTRANS. A block that takes
// effect adds the transition PROP_<name> with its arcs and guard.
#include <cstdio>
#include <list>
#include <string>
#include <utility>

#include "classes/parse_context.hpp"

#define YY_(Msgid) parserMessage(Msgid)

int tobslex();
int tobserror(const char* message);
extern std::FILE* tobsin;

namespace {

using Pair = std::pair<std::string, std::string>;
using Pairs = std::list<Pair>;

bool active = false;
Transition* currentTransition = nullptr;

void beginBlock(const std::string& name) {
  ParseContext& c = parseContext();
  active = c.observed.empty() || c.observed.count(name) != 0;
  currentTransition = nullptr;
  if (!active) return;
  PNet* net = c.net;
  currentTransition =
      net->transitions.add(Transition(static_cast<int>(net->transitions.size()), -1, "PROP_" + name, 0));
}

// Arcs from the named places to the current transition; a place the net
// lacks is reported and its pair skipped.
void addArcs(const Pairs& pairs, bool inhibitor) {
  if (!active) return;
  PNet* net = parseContext().net;
  for (const Pair& p : pairs) {
    Place* place = net->places.findByName(p.first);
    if (!place) {
      const std::string message = "Unknown place of name \"" + p.first + "\"while parsing tobs file";
      tobserror(message.c_str());
      continue;
    }
    Arc arc(static_cast<int>(net->arcs.size()), place, currentTransition, 1, p.second, -1, inhibitor, false);
    Arc* stored = net->arcs.add(arc);
    place->addArc(stored);
    currentTransition->addArc(stored);
  }
}

}  // namespace
%}

%define api.prefix {tobs}

%union {
  std::string* text;
  std::pair<std::string, std::string>* pair;
  std::list<std::pair<std::string, std::string>>* pairs;
}

%token TRANS 258 INHIBITOR 259 PRE 260 GUARD 261 ENDTRANS 262
%token <text> IDENT 265 STRING 266
%type <pair> placePair
%type <pairs> pairList

%destructor { delete $$; } <text> <pair> <pairs>

%%

/* The lists are left-recursive: the parser's stack stays shallow however
   many blocks and pairs a file holds. */
tobsFile
  : transBlock
  | tobsFile transBlock
  ;

transBlock
  : transHeader transBody ENDTRANS
  ;

transHeader
  : TRANS IDENT   { beginBlock(*$2); delete $2; }
  ;

transBody
  : inhibitorPart prePart guardPart
  ;

inhibitorPart
  : INHIBITOR pairList   { addArcs(*$2, true); delete $2; }
  | %empty
  ;

prePart
  : PRE pairList   { addArcs(*$2, false); delete $2; }
  | %empty
  ;

guardPart
  : GUARD STRING   { if (active) currentTransition->setGuard(*$2, false); delete $2; }
  | %empty
  ;

pairList
  : placePair            { $$ = new Pairs; $$->push_back(std::move(*$1)); delete $1; }
  | pairList placePair   { $1->push_back(std::move(*$2)); delete $2; $$ = $1; }
  ;

placePair
  : IDENT STRING   { $$ = new Pair(std::move(*$1), std::move(*$2)); delete $1; delete $2; }
  ;

%%

// The line that holds the read position, and the offset in it.
int tobserror(const char* message) {
  std::fprintf(stderr, "ouch !!! %s\nWhile parsing obs transition:", message);
  const long position = inputPosition(tobsin);
  std::string before;
  std::string line;
  if (position >= 0) {
    std::rewind(tobsin);
    for (long i = 0; i < position; ++i) {
      const int ch = std::fgetc(tobsin);
      if (ch == EOF) break;
      before += static_cast<char>(ch);
    }
    const std::size_t start = before.rfind('\n');
    line = start == std::string::npos ? before : before.substr(start + 1);
    for (int ch; (ch = std::fgetc(tobsin)) != EOF && ch != '\n';) line += static_cast<char>(ch);
    std::clearerr(tobsin);
    std::fseek(tobsin, position, SEEK_SET);
  }
  const std::size_t start = before.rfind('\n');
  const long offset = start == std::string::npos ? position : position - static_cast<long>(start) - 1;
  std::fprintf(stderr, "%s\nAround character %ld\n", line.c_str(), offset);
  return 1;
}
