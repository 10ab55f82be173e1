%{
// Grammar of plain guards: TRUE, FALSE, NOT, AND, OR (one level, from the
// left; NOT tighter), comparisons and memberships, with error recovery. A
// variable may be shifted to a successor or predecessor (x++2, x--1) on
// either side of a comparison, as guard trees print it and as the coloured
// matrix file writes the guards that the checker accepts.
// A subtree with no guard (an error production, a name that resolved to
// nothing) makes the whole guard give no result.
#include <cstdio>
#include <string>
#include <vector>

#include "classes/guard_predicates.hpp"
#include "classes/line_parser.hpp"
#include "classes/parse_context.hpp"

#define YY_(Msgid) parserMessage(Msgid)

int guardlex();
int guarderror(const char* message);
extern std::FILE* guardin;

namespace {

const GuardVariant kPlain{false, guarderror};
const char* const kFatal = "Parse Error!  Fatal, Sorry ! \n";

// Semantic values hold guard trees in boxes; a null box is no guard.
using Box = GuardPtr*;

Box boxed(GuardPtr g) { return g ? new GuardPtr(std::move(g)) : nullptr; }

// A node over two subtrees; none when either is missing.
Box join(const char* op, Box a, Box b) {
  Box r = a && b ? boxed(std::make_shared<Guard>(op, *a, *b)) : nullptr;
  delete a;
  delete b;
  return r;
}

Box negated(Box a) {
  Box r = a ? boxed(std::make_shared<Guard>("NOT", *a, nullptr)) : nullptr;
  delete a;
  return r;
}

// A variable, shifted by the step when there is one; a step past an int is
// reported and the guard gives no result.
VarRef* reference(std::string* identifier, std::string* step, int sign) {
  auto* r = new VarRef{resolveGuardVariable(kPlain, *identifier), 0};
  delete identifier;
  if (step != nullptr) {
    int n = 0;
    if (!leadingInteger(step->c_str(), n)) {
      guarderror("number out of range");
      r->variable = nullptr;
    }
    r->offset = sign * n;
    delete step;
  }
  return r;
}

void store(Box g) {
  if (!g) return;
  GuardPtr root = *g;
  delete g;
  // The walks over a guard recurse once per level: a deeper guard gives no
  // result.
  if (guardDepth(root.get(), kMaxGuardDepth) > kMaxGuardDepth) {
    guarderror("guard nested deeper than 10000 levels");
    return;
  }
  root->pushDownNegations();
  parseContext().guard = root;
}

}  // namespace
%}

%define api.prefix {guard}

%union {
  std::string* text;
  GuardPtr* guard;
  VarRef* ref;
  std::vector<std::string>* names;
}

%token IN NOT AND OR TRUE_ FALSE_ INC DEC LE GE NE
%token <text> IDENT NUMBER
%type <guard> expr
%type <ref> var shifted
%type <text> operand cmp class
%type <names> set more

%destructor { delete $$; } <text> <guard> <ref> <names>

%left AND OR
%precedence NOT

%%

guard
  : '[' expr ']'      { store($2); }
  | expr              { store($1); }
  | '[' expr error    { delete $2; }
  | '[' error         { guarderror(kFatal); }
  ;

expr
  : TRUE_                 { $$ = boxed(std::make_shared<Guard>("TRUE", nullptr, nullptr)); }
  | FALSE_                { $$ = boxed(std::make_shared<Guard>("FALSE", nullptr, nullptr)); }
  | NOT expr              { $$ = negated($2); }
  | '(' expr ')'          { $$ = $2; }
  | expr AND expr         { $$ = join("AND", $1, $3); }
  | expr OR expr          { $$ = join("OR", $1, $3); }
  | var '=' operand       { $$ = boxed(buildEquality(kPlain, *$1, *$3)); delete $1; delete $3; }
  | var NE operand        { $$ = boxed(buildInequality(kPlain, *$1, *$3)); delete $1; delete $3; }
  | var cmp operand       { $$ = boxed(buildOrder(kPlain, *$1, *$2, *$3)); delete $1; delete $2; delete $3; }
  | var IN set            { $$ = boxed(buildMembership(kPlain, *$1, *$3)); delete $1; delete $3; }
  | var IN class          { $$ = boxed(buildClassMembership(kPlain, *$1, *$3)); delete $1; delete $3; }
  | var '=' shifted       { $$ = boxed(buildShiftedEquality(*$1, *$3)); delete $1; delete $3; }
  | var NE shifted        { $$ = boxed(buildShiftedInequality(*$1, *$3)); delete $1; delete $3; }
  | var cmp shifted       { $$ = boxed(buildShiftedOrder(kPlain, *$1, *$2, *$3)); delete $1; delete $2; delete $3; }
  | NOT error             { guarderror(kFatal); $$ = nullptr; }
  | expr AND error        { guarderror(kFatal); $$ = $1; }
  | expr OR error         { guarderror(kFatal); $$ = $1; }
  | IDENT error           { guarderror(kFatal); delete $1; $$ = nullptr; }
  ;

var
  : IDENT     { $$ = reference($1, nullptr, 0); }
  | shifted   { $$ = $1; }
  ;

shifted
  : IDENT INC NUMBER   { $$ = reference($1, $3, 1); }
  | IDENT DEC NUMBER   { $$ = reference($1, $3, -1); }
  ;

operand
  : IDENT    { $$ = $1; }
  | NUMBER   { $$ = $1; }
  ;

set
  : '{' IDENT more '}'   { $3->insert($3->begin(), *$2); delete $2; $$ = $3; }
  ;

/* Left-recursive: a long set keeps the parser's stack shallow. */
more
  : %empty            { $$ = new std::vector<std::string>; }
  | more ',' IDENT    { $1->push_back(*$3); delete $3; $$ = $1; }
  ;

cmp
  : '<'   { $$ = new std::string("<"); }
  | '>'   { $$ = new std::string(">"); }
  | LE    { $$ = new std::string("<="); }
  | GE    { $$ = new std::string(">="); }
  ;

class
  : IDENT   { $$ = $1; }
  ;

%%

int guarderror(const char* message) {
  std::fprintf(stderr, "ouch !!! %s\nWhile parsing guard:", message);
  writeFirstInputLine(guardin);
  return 1;
}
