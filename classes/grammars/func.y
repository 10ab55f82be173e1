%{
// Grammar of plain colour functions: a sum of terms n*<...>, <...> or n,
// built against the place domain of the parse context. Every report ends
// the run.
#include <cstdio>
#include <list>
#include <string>

#include "classes/line_parser.hpp"
#include "classes/parse_context.hpp"

#define YY_(Msgid) parserMessage(Msgid)

int funclex();
int funcerror(const char* message);
extern std::FILE* funcin;

namespace {

std::size_t cursor = 0;

PNClass* currentClass() { return domainClassAt(parseContext().domain, cursor); }

// A count past an int is refused (the report ends the run), never clamped.
int countOf(std::string* text) {
  int v = 0;
  const bool fits = leadingInteger(text->c_str(), v);
  delete text;
  if (!fits) funcerror("number out of range");
  return v;
}

const char* const kUnknown = "Unknown variable or bad variable domain while parsing color function ";

// The variable of that name whose class is the current class.
Variable* variableOfCurrentClass(const std::string& name) {
  PNet* net = parseContext().net;
  Variable* v = net ? net->variables.findByName(name) : nullptr;
  if (!v || v->colourClass != currentClass()) return nullptr;
  return v;
}

CFuncElt variableComponent(Variable* v, int offset) {
  CFuncElt e;
  e.isVar = true;
  e.vars.emplace_back(v, offset);
  return e;
}

// A component past the end of the domain has no class to read.
void needCurrentClass() {
  if (!currentClass()) funcerror("syntax error");
}

}  // namespace
%}

%define api.prefix {func}

%union {
  std::string* text;
  int count;
  CFunc* function;
  CFuncTerm* term;
  CFuncElt* component;
  std::list<CFuncElt>* components;
}

%token ALL SUCC PRED
%token <text> NUMBER IDENT
%type <count> count
%type <text> name
%type <function> sum
%type <term> term
%type <component> element
%type <components> tuple elements

%destructor { delete $$; } <text> <function> <term> <component> <components>

%%

function
  : sum   { parseContext().function.reset($1); }
  ;

/* Left-recursive, so the parser's stack stays shallow however many terms
   follow; a minus sign negates the term after it only. */
sum
  : sum '-' term   { $3->coefficient = -$3->coefficient; $1->terms.push_back(*$3); delete $3; $$ = $1; }
  | sum '+' term   { $1->terms.push_back(*$3); delete $3; $$ = $1; }
  | term           { $$ = new CFunc; $$->terms.push_back(*$1); delete $1; }
  ;

term
  : count '*' '<' tuple '>'   { $$ = new CFuncTerm(parseContext().domain, $1); $$->tuple = std::move(*$4); delete $4; }
  | '<' tuple '>'             { $$ = new CFuncTerm(parseContext().domain, 1); $$->tuple = std::move(*$2); delete $2; }
  | count                     { $$ = new CFuncTerm(nullptr, $1); }
  ;

tuple
  : start elements   {
      if (cursor < domainSize(parseContext().domain))
        funcerror("Expected more elements in color function  tuple, tuple does not correspond to place domain");
      $$ = $2;
    }
  ;

start
  : %empty   {
      cursor = 0;
      if (domainSize(parseContext().domain) == 0)
        funcerror("Domain of place is given as uncolored, but colored tokens are used in color function of an arc leading to or from it.");
    }
  ;

elements
  : element                { $$ = new std::list<CFuncElt>; $$->push_back(*$1); delete $1; }
  | element ',' elements   { $3->push_front(*$1); delete $1; $$ = $3; }
  ;

element
  : name   {
      needCurrentClass();
      $$ = new CFuncElt;
      if (Element* e = currentClass()->findElement(*$1)) {
        $$->elements.push_back(*e);
      } else if (Variable* v = variableOfCurrentClass(*$1)) {
        *$$ = variableComponent(v, 0);
      } else {
        funcerror(kUnknown);
      }
      delete $1;
      ++cursor;
    }
  | IDENT '.' ALL   {
      PNClass* current = currentClass();
      if (!current) {
        std::fputs("Diffusion from null domain place !!\n", stderr);
        funcerror("Diffusion from null domain place !!");
      }
      PNClass* named = parseContext().net ? parseContext().net->classes.findByName(*$1) : nullptr;
      if (!named) {
        std::fprintf(stderr, "Unknown class %s", $1->c_str());
        funcerror(kUnknown);
      }
      if (named->name != current->name && !(named->parent && named->parent->name == current->name)) {
        std::fputs("Domain of token incompatible with place", stderr);
        funcerror(kUnknown);
      }
      delete $1;
      $$ = new CFuncElt;
      $$->elements = named->elements;
      ++cursor;
    }
  | IDENT SUCC count   {
      needCurrentClass();
      Variable* v = variableOfCurrentClass(*$1);
      delete $1;
      if (!v) funcerror(kUnknown);
      $$ = new CFuncElt(variableComponent(v, $3));
      ++cursor;
    }
  | IDENT PRED count   {
      needCurrentClass();
      Variable* v = variableOfCurrentClass(*$1);
      delete $1;
      if (!v) funcerror(kUnknown);
      $$ = new CFuncElt(variableComponent(v, -$3));
      ++cursor;
    }
  ;

name
  : IDENT    { $$ = $1; }
  | NUMBER   { $$ = $1; }
  ;

count
  : NUMBER   { $$ = countOf($1); }
  | %empty   { $$ = 1; }
  ;

%%

int funcerror(const char* message) {
  std::fprintf(stderr, "ouch !!! %s\nWhile parsing color function:", message);
  writeFirstInputLine(funcin);
  std::fprintf(stderr, "Around character %ld\n", inputPosition(funcin));
  endParseRun();
}
