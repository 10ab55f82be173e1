%{
// Grammar of GreatSPN colour functions: n<...> terms joined by + and -, or
// a broadcast nS. Variables belong to the arc's transition (its name comes
// first) and are made on first use. Reports let the parse go on, except a
// syntax error and a component nothing can be read from, which give no
// result.
#include <cstdio>
#include <list>
#include <string>

#include "classes/parse_context.hpp"

#define YY_(Msgid) parserMessage(Msgid)

int gfunclex();
int gfuncerror(const char* message);
extern std::FILE* gfuncin;

namespace {

std::size_t cursor = 0;

PNClass* currentClass() { return domainClassAt(parseContext().domain, cursor); }

// The transition's own variable for the identifier, made when missing.
Variable* transitionVariable(const std::string& identifier) {
  ParseContext& c = parseContext();
  const std::string name = c.transitionName + identifier;
  Variable* v = c.net->variables.findByName(name);
  if (v && v->colourClass != currentClass()) {
    std::string message = "Variable : " + identifier + " is used in incompatible types while parsing transition " +
                          c.transitionName + ".";
    gfuncerror(message.c_str());
  }
  if (!v) v = c.net->variables.add(Variable(static_cast<int>(c.net->variables.variables.size()), name, currentClass()));
  return v;
}

CFuncElt variableComponent(Variable* v, int offset) {
  CFuncElt e;
  e.isVar = true;
  e.vars.emplace_back(v, offset);
  return e;
}

CFuncElt classComponent(const PNClass& c) {
  CFuncElt e;
  e.elements = c.elements;
  return e;
}

}  // namespace

// A component past the end of the domain, or a class that is missing.
#define GIVE_UP() do { gfuncerror("syntax error"); YYABORT; } while (0)
%}

%define api.prefix {gfunc}

%union {
  std::string* text;
  int count;
  CFunc* function;
  CFuncTerm* term;
  CFuncElt* component;
  std::list<CFuncElt>* components;
}

%token S
%token <count> NUMBER
%token <text> IDENT
%type <count> count
%type <function> sum broadcast
%type <term> term
%type <component> element
%type <components> tuple elements

%destructor { delete $$; } <text> <function> <term> <component> <components>

%%

function
  : sum         { parseContext().function.reset($1); }
  | broadcast   { parseContext().function.reset($1); }
  ;

sum
  : sum '-' term   { $3->coefficient = -$3->coefficient; $1->terms.push_back(*$3); delete $3; $$ = $1; }
  | sum '+' term   { $1->terms.push_back(*$3); delete $3; $$ = $1; }
  | term           { $$ = new CFunc; $$->terms.push_back(*$1); delete $1; }
  ;

term
  : count '<' tuple '>'   { $$ = new CFuncTerm(parseContext().domain, $1); $$->tuple = std::move(*$3); delete $3; }
  | NUMBER                { $$ = new CFuncTerm(nullptr, $1); }
  ;

tuple
  : start elements   {
      if (cursor < domainSize(parseContext().domain))
        gfuncerror("Expected more elements in color function  tuple, tuple does not correspond to place domain");
      $$ = $2;
    }
  ;

start
  : %empty   { cursor = 0; }
  ;

elements
  : element                { $$ = new std::list<CFuncElt>; $$->push_back(*$1); delete $1; }
  | element ',' elements   { $3->push_front(*$1); delete $1; $$ = $3; }
  ;

element
  : IDENT   {
      PNClass* current = currentClass();
      if (!current) { delete $1; GIVE_UP(); }
      if (Element* e = current->findElement(*$1)) {
        $$ = new CFuncElt;
        $$->elements.push_back(*e);
      } else {
        $$ = new CFuncElt(variableComponent(transitionVariable(*$1), 0));
      }
      delete $1;
      ++cursor;
    }
  | S IDENT   {
      PNClass* current = currentClass();
      if (!current) {
        std::fputs("Diffusion from null domain place !!\n", stderr);
        gfuncerror("Diffusion from null domain place !!");
        delete $2;
        YYABORT;
      }
      PNClass* named = parseContext().net->classes.findByName(*$2);
      if (!named) {
        std::fprintf(stderr, "Unknown class %s", $2->c_str());
        delete $2;
        GIVE_UP();
      }
      delete $2;
      if (named->name != current->name && !(named->parent && named->parent->name == current->name))
        std::fputs("Domain of token incompatible with place", stderr);
      $$ = new CFuncElt(classComponent(*named));
      ++cursor;
    }
  | S   {
      PNClass* current = currentClass();
      if (!current) GIVE_UP();
      $$ = new CFuncElt(classComponent(*current));
      ++cursor;
    }
  | count '!' IDENT   {
      if (!currentClass()) { delete $3; GIVE_UP(); }
      $$ = new CFuncElt(variableComponent(transitionVariable(*$3), $1));
      delete $3;
      ++cursor;
    }
  | S '-' IDENT   {
      delete $3;
      $$ = nullptr;
      std::fputs("Sorry, S - x predicate are not yet supported by this tool. \n"
                 " Error is severity FATAL, could not recover, sorry.\n", stderr);
      endParseRun();
    }
  ;

broadcast
  : count S   {
      Domain* d = parseContext().domain;
      $$ = new CFunc;
      CFuncTerm t(d, $1);
      for (std::size_t i = 0; i < domainSize(d); ++i) t.tuple.push_back(classComponent(*domainClassAt(d, i)));
      $$->terms.push_back(t);
      cursor = domainSize(d);
    }
  ;

count
  : NUMBER   { $$ = $1; }
  | %empty   { $$ = 1; }
  ;

%%

int gfuncerror(const char* message) {
  std::fprintf(stderr, "ouch !!! %s\nWhile parsing color function:", message);
  writeFirstInputLine(gfuncin);
  std::fprintf(stderr, "Around character %ld\n", inputPosition(gfuncin));
  return 1;
}
