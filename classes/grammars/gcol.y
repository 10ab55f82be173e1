%{
// Grammar of GreatSPN colour definitions, filling the current class: a union
// of named subclasses (o: ordered, u: unordered), a static subclass by its
// elements, or a static subclass by a prefixed range. Elements of a
// subclass are also entered in its parent at the parent's size.
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "classes/parse_context.hpp"

#define YY_(Msgid) parserMessage(Msgid)

int gcollex();
int gcolerror(const char* message);
extern std::FILE* gcolin;

namespace {

using Names = std::vector<std::string>;

PNClass* current() { return parseContext().currentClass; }

// A new element in the current class and, at the same index, in its parent.
void enterElement(int index, const std::string& name) {
  PNClass* c = current();
  c->addElement(Element(index, name));
  if (c->parent) c->parent->addElement(Element(index, name));
}

int parentSize() {
  PNClass* p = current()->parent;
  return p ? static_cast<int>(p->elements.size()) : 0;
}

void makeUnion(const Names& names) {
  PNClass* c = current();
  PNet* net = parseContext().net;
  c->kind = ENUMERE;
  int n = 0;
  for (const std::string& name : names) {
    PNClass* sub = net->classes.findByName(name);
    if (sub) {
      for (Element& e : sub->elements) {
        e.index = n++;
        c->addElement(e);
      }
    } else {
      sub = net->classes.add(PNClass(-1, STATIC, name));
    }
    sub->parent = c;
    c->addSubclass(sub);
  }
}

void makeByElements(const Names& names) {
  PNClass* c = current();
  c->kind = STATIC;
  const std::string& className = parseContext().className;
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = i + 1; j < names.size(); ++j)
      if (names[i] == names[j]) {
        std::fprintf(stderr, "Same element ::%s:: is present more than once in declaration static subclass  %s\n",
                     names[i].c_str(), className.c_str());
        gcolerror("");
      }
  int m = parentSize();
  for (const std::string& name : names) enterElement(m++, name);
}

// The bounds are the digits as read (strtoll keeps a longer number at the
// largest long long): beyond the int range, or more than the largest
// interval, the range is refused and makes no element.
void makeByRange(const std::string& prefix, long long low, long long high) {
  PNClass* c = current();
  if (high < low) {
    std::fprintf(stderr, "Min bound is superior to max bound in enumerated declaration of static subclass %s\n",
                 parseContext().className.c_str());
    gcolerror("");
  } else if (high > INT_MAX) {
    std::fprintf(stderr, "Bound %lld of static subclass %s is larger than %d\n", high,
                 parseContext().className.c_str(), INT_MAX);
    gcolerror("");
    return;
  } else if (!intervalFits(low, high)) {
    std::fprintf(stderr, "Range of static subclass %s holds more than %lld elements\n",
                 parseContext().className.c_str(), kMaxIntervalElements);
    gcolerror("");
    return;
  }
  c->kind = STATIC;
  c->prefix = prefix;
  int e = parentSize();
  for (long i = low; i <= high; ++i) enterElement(e++, prefix + std::to_string(i));
}

}  // namespace
%}

%define api.prefix {gcol}

%union {
  long long number;
  std::string* text;
  std::vector<std::string>* names;
  PNClass* colourClass;
}

%token <number> NUMBER
%token OPEN DASH CLOSE COMMA O U
%token <text> IDENT
%type <names> nameList
%type <colourClass> classBody subclassBody

%destructor { delete $$; } <text> <names>

%%

colourDef
  : classBody   { parseContext().currentClass = $1; parseContext().colourClass = $1; }
  ;

classBody
  : orderMark nameList   { makeUnion(*$2); delete $2; $$ = current(); }
  | subclassBody         { $$ = $1; }
  ;

subclassBody
  : OPEN nameList CLOSE                        { makeByElements(*$2); delete $2; $$ = current(); }
  | IDENT OPEN NUMBER DASH NUMBER CLOSE        { makeByRange(*$1, $3, $5); delete $1; $$ = current(); }
  ;

nameList
  : nameList COMMA IDENT   { $1->push_back(*$3); delete $3; $$ = $1; }
  | IDENT                  { $$ = new std::vector<std::string>{*$1}; delete $1; }
  ;

orderMark
  : O   { current()->ordered = true; }
  | U   { current()->ordered = false; }
  ;

%%

int gcolerror(const char* message) {
  std::fprintf(stderr, "ouch !!! %s\nWhile parsing color definition:\n", message);
  const long position = inputPosition(gcolin);
  writeFirstInputLine(gcolin);
  std::fprintf(stderr, "Around character %ld\n", position);
  return 1;
}
