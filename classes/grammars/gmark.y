%{
// Grammar of GreatSPN markings: n<...> marks joined by + and -, or a
// broadcast nS. Reports let the parse go on, except a syntax error and a
// component nothing can be read from, which give no result.
#include <cstdio>
#include <list>
#include <string>
#include <vector>

#include "classes/parse_context.hpp"

#define YY_(Msgid) parserMessage(Msgid)

int gmarklex();
int gmarkerror(const char* message);
extern std::FILE* gmarkin;

namespace {

std::size_t cursor = 0;
// Set by a refused component: the parse goes on but gives no result.
bool refused = false;

PNClass* currentClass() { return domainClassAt(parseContext().domain, cursor); }

using Components = std::list<std::vector<Element>>;

}  // namespace

static void storeMarks(const std::list<Mark>& marks);

#define GIVE_UP() do { gmarkerror("syntax error"); YYABORT; } while (0)
%}

%define api.prefix {gmark}

%union {
  std::string* text;
  int count;
  std::list<Mark>* marks;
  Mark* mark;
  std::vector<Element>* component;
  std::list<std::vector<Element>>* components;
}

%token S
%token <count> NUMBER
%token <text> IDENT
%type <count> count
%type <marks> sum broadcast
%type <mark> mark
%type <component> element
%type <components> tuple elements

%destructor { delete $$; } <text> <marks> <mark> <component> <components>

%%

marking
  : start_marking sum         { if (!refused) { storeMarks(*$2); } delete $2; }
  | start_marking broadcast   { storeMarks(*$2); delete $2; }
  ;

start_marking
  : %empty   { refused = false; }
  ;

sum
  : sum '+' mark   { $1->push_back(*$3); delete $3; $$ = $1; }
  | sum '-' mark   { $3->multiplicity = -$3->multiplicity; $1->push_back(*$3); delete $3; $$ = $1; }
  | mark           { $$ = new std::list<Mark>; $$->push_back(*$1); delete $1; }
  ;

mark
  : count '<' tuple '>'   { $$ = new Mark(parseContext().domain, $1); $$->components = std::move(*$3); delete $3; }
  ;

tuple
  : start elements   {
      if (cursor < domainSize(parseContext().domain))
        gmarkerror("Expected more elements in marking tuple, mark does not correspond to domain");
      $$ = $2;
    }
  ;

start
  : %empty   { cursor = 0; }
  ;

elements
  : element                { $$ = new Components; $$->push_back(std::move(*$1)); delete $1; }
  | element ',' elements   { $3->push_front(std::move(*$1)); delete $1; $$ = $3; }
  ;

element
  : IDENT   {
      PNClass* current = currentClass();
      Element* e = current ? current->findElement(*$1) : nullptr;
      delete $1;
      if (!current) GIVE_UP();
      if (!e) {
        std::fputs("Element is not a part of current class", stderr);
        GIVE_UP();
      }
      $$ = new std::vector<Element>{*e};
      ++cursor;
    }
  | S IDENT   {
      PNClass* named = parseContext().net->classes.findByName(*$2);
      delete $2;
      if (!currentClass() || !named) GIVE_UP();
      $$ = new std::vector<Element>(named->elements);
      ++cursor;
    }
  | S   {
      PNClass* current = currentClass();
      if (!current) GIVE_UP();
      $$ = new std::vector<Element>(current->elements);
      ++cursor;
    }
  | S NUMBER   {
      gmarkerror("Initial marking definitions using a static subclass index are not yet supported by this tool; "
                 "ask for this feature if you need it.");
      refused = true;
      $$ = new std::vector<Element>;
      ++cursor;
    }
  ;

broadcast
  : count S   {
      Domain* d = parseContext().domain;
      Mark m(d, $1);
      for (std::size_t i = 0; i < domainSize(d); ++i) m.components.push_back(domainClassAt(d, i)->elements);
      $$ = new std::list<Mark>{m};
      cursor = domainSize(d);
    }
  ;

count
  : NUMBER   { $$ = $1; }
  | %empty   { $$ = 1; }
  ;

%%

static void storeMarks(const std::list<Mark>& marks) {
  // addMark puts each mark in front: the last goes in first.
  auto m = std::make_unique<Marking>();
  for (auto it = marks.rbegin(); it != marks.rend(); ++it) m->addMark(*it);
  parseContext().marking = std::move(m);
}

int gmarkerror(const char* message) {
  std::fprintf(stderr, "ouch !!! %s\nWhile parsing marking:\n", message);
  writeFirstInputLine(gmarkin);
  std::fprintf(stderr, "Around character %ld\n", inputPosition(gmarkin));
  return 1;
}
