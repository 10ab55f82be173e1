%{
// Grammar of GreatSPN colour definitions, filling the current class: a union
// of named subclasses (o: ordered, u: unordered), a static subclass by its
// elements, or a static subclass by a prefixed range. Elements of a
// subclass are also entered in its parent at the parent's size.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <iterator>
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

// Adds elements ascending by index to a class, each after the elements of
// its index already there (as PNClass::addElement places one), in one merge.
void mergeElements(PNClass* c, const std::vector<Element>& added) {
  std::vector<Element> merged;
  merged.reserve(c->elements.size() + added.size());
  std::merge(c->elements.begin(), c->elements.end(), added.begin(), added.end(), std::back_inserter(merged));
  c->elements = std::move(merged);
}

// True when n more elements keep the class (and the parent, when there is
// one) within the limit of a class, and netAdded more keep the net's
// classes within theirs; otherwise false, with a report.
bool roomFor(const PNClass* c, const PNClass* parent, long long n, long long netAdded) {
  auto fits = [n](const PNClass* k) { return !k || static_cast<long long>(k->elements.size()) + n <= classLimits().perClass; };
  if (fits(c) && fits(parent) && netHasRoomFor(parseContext().net->classes, netAdded)) return true;
  std::fprintf(stderr, "Class %s would hold more than %lld elements, or the net's classes more than %lld\n",
               parseContext().className.c_str(), kMaxClassElements, kMaxNetElements);
  gcolerror("");
  return false;
}

// New elements in the current class and, at the same indices, in its
// parent; none, with a report, when that would make the class, its parent
// or all the net's classes larger than the readers allow.
void enterElements(const std::vector<Element>& added) {
  PNClass* c = current();
  const long long n = static_cast<long long>(added.size());
  if (!roomFor(c, c->parent, n, (c->parent ? 2 : 1) * n)) return;
  mergeElements(c, added);
  if (c->parent) mergeElements(c->parent, added);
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
      const long long size = static_cast<long long>(sub->elements.size());
      if (!roomFor(c, nullptr, size, size)) return;
      std::vector<Element> added;
      for (Element& e : sub->elements) {
        e.index = n++;
        added.push_back(e);
      }
      mergeElements(c, added);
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
  std::vector<Element> added;
  for (const std::string& name : names) added.emplace_back(m++, name);
  enterElements(added);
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
                 parseContext().className.c_str(), kMaxClassElements);
    gcolerror("");
    return;
  }
  c->kind = STATIC;
  c->prefix = prefix;
  // the room is checked before the elements are made
  const long long n = high >= low ? high - low + 1 : 0;
  if (!roomFor(c, c->parent, n, (c->parent ? 2 : 1) * n)) return;
  int e = parentSize();
  std::vector<Element> added;
  added.reserve(static_cast<std::size_t>(n));
  for (long long i = low; i <= high; ++i) added.emplace_back(e++, prefix + std::to_string(i));
  enterElements(added);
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
