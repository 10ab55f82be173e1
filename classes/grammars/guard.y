%{
// Grammar of plain guards: TRUE, FALSE, NOT, AND, OR (one level, from the
// left; NOT tighter), comparisons and memberships, with error recovery.
// A subtree with no guard (an error production, a name that resolved to
// nothing) makes the whole guard give no result.
#include <cstdio>
#include <string>
#include <vector>

#include "classes/guard_predicates.hpp"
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
  Variable* variable;
  std::vector<std::string>* names;
}

%token IN NOT AND OR TRUE_ FALSE_ INC DEC LE GE NE
%token <text> IDENT NUMBER
%type <guard> expr
%type <variable> var
%type <text> operand cmp class
%type <names> set more

%destructor { delete $$; } <text> <guard> <names>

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
  | var '=' operand       { $$ = boxed(buildEquality(kPlain, VarRef{$1, 0}, *$3)); delete $3; }
  | var NE operand        { $$ = boxed(buildInequality(kPlain, VarRef{$1, 0}, *$3)); delete $3; }
  | var cmp operand       { $$ = boxed(buildOrder(kPlain, VarRef{$1, 0}, *$2, *$3)); delete $2; delete $3; }
  | var IN set            { $$ = boxed(buildMembership(kPlain, VarRef{$1, 0}, *$3)); delete $3; }
  | var IN class          { $$ = boxed(buildClassMembership(kPlain, VarRef{$1, 0}, *$3)); delete $3; }
  | NOT error             { guarderror(kFatal); $$ = nullptr; }
  | expr AND error        { guarderror(kFatal); $$ = $1; }
  | expr OR error         { guarderror(kFatal); $$ = $1; }
  | IDENT error           { guarderror(kFatal); delete $1; $$ = nullptr; }
  ;

var
  : IDENT   { $$ = resolveGuardVariable(kPlain, *$1); delete $1; }
  ;

operand
  : IDENT    { $$ = $1; }
  | NUMBER   { $$ = $1; }
  ;

set
  : '{' IDENT more '}'   { $3->insert($3->begin(), *$2); delete $2; $$ = $3; }
  ;

more
  : %empty            { $$ = new std::vector<std::string>; }
  | ',' IDENT more    { $3->insert($3->begin(), *$2); delete $2; $$ = $3; }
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
