%{
// Grammar of plain markings: marks n*<...>, <...> or a bare count, joined by
// commas, built against the place domain of the parse context. Every report
// ends the run.
#include <cstdio>
#include <list>
#include <string>
#include <vector>

#include "classes/line_parser.hpp"
#include "classes/parse_context.hpp"

#define YY_(Msgid) parserMessage(Msgid)

int marklex();
int markerror(const char* message);
extern std::FILE* markin;

namespace {

std::size_t cursor = 0;

PNClass* currentClass() { return domainClassAt(parseContext().domain, cursor); }

// A count past an int is refused (the report ends the run), never clamped.
int countOf(std::string* text) {
  int v = 0;
  const bool fits = leadingInteger(text->c_str(), v);
  delete text;
  if (!fits) markerror("number out of range");
  return v;
}

using Components = std::list<std::vector<Element>>;

}  // namespace
%}

%define api.prefix {mark}

%union {
  std::string* text;
  int count;
  std::list<Mark>* marks;
  Mark* mark;
  std::vector<Element>* component;
  std::list<std::vector<Element>>* components;
}

%token ALL
%token <text> NUMBER IDENT
%type <count> count
%type <text> name
%type <marks> marks
%type <mark> mark
%type <component> element
%type <components> tuple elements

%destructor { delete $$; } <text> <marks> <mark> <component> <components>

%%

marking
  : marks   {
      // addMark puts each mark in front: the last goes in first.
      auto m = std::make_unique<Marking>();
      for (auto it = $1->rbegin(); it != $1->rend(); ++it) m->addMark(*it);
      delete $1;
      parseContext().marking = std::move(m);
    }
  ;

marks
  : marks ',' mark   { $1->push_back(*$3); delete $3; $$ = $1; }
  | mark             { $$ = new std::list<Mark>; $$->push_back(*$1); delete $1; }
  ;

mark
  : count '*' '<' tuple '>'   { $$ = new Mark(parseContext().domain, $1); $$->components = std::move(*$4); delete $4; }
  | '<' tuple '>'             { $$ = new Mark(parseContext().domain, 1); $$->components = std::move(*$2); delete $2; }
  | count   {
      if (domainSize(parseContext().domain) != 0)
        markerror("Marking given as integer value but domain of place is not null (black & white);");
      $$ = new Mark(nullptr, $1);
    }
  ;

tuple
  : start elements   {
      if (cursor < domainSize(parseContext().domain))
        markerror("Expected more elements in marking tuple, mark does not correspond to domain");
      $$ = $2;
    }
  ;

start
  : %empty   {
      cursor = 0;
      if (domainSize(parseContext().domain) == 0)
        markerror("Domain of place is given as uncolored, but colored tokens are used in marking definition.");
    }
  ;

elements
  : element                { $$ = new Components; $$->push_back(std::move(*$1)); delete $1; }
  | elements ',' element   { $1->push_back(std::move(*$3)); delete $3; $$ = $1; }
  ;

element
  : name   {
      PNClass* current = currentClass();
      if (!current) markerror("syntax error");
      Element* e = current->findElement(*$1);
      delete $1;
      if (!e) {
        std::fputs("Element is not a part of current class", stderr);
        markerror("syntax error");
      }
      $$ = new std::vector<Element>{*e};
      ++cursor;
    }
  | IDENT '.' ALL   {
      if (!currentClass()) markerror("syntax error");
      PNClass* named = parseContext().net->classes.findByName(*$1);
      delete $1;
      if (!named) markerror("syntax error");
      $$ = new std::vector<Element>(named->elements);
      ++cursor;
    }
  ;

name
  : IDENT    { $$ = $1; }
  | NUMBER   { $$ = $1; }
  ;

count
  : NUMBER   { $$ = countOf($1); }
  ;

%%

int markerror(const char* message) {
  std::fprintf(stderr, "ouch !!! %s\nWhile parsing marking:", message);
  writeFirstInputLine(markin);
  endParseRun();
}
