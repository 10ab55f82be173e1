%{
// Grammar of GreatSPN guards: the plain language without error recovery
// and without IN class, plus shifted references (!x successor, ^x
// predecessor) and the domain predicates d(x) = class / d(x) = number.
// Variables are the transition's own. A subtree with no guard (a name that
// resolved to nothing) makes the whole guard give no result.
#include <cstdio>
#include <string>
#include <vector>

#include "classes/guard_predicates.hpp"
#include "classes/parse_context.hpp"

#define YY_(Msgid) parserMessage(Msgid)

int gguardlex();
int gguarderror(const char* message);
extern std::FILE* gguardin;

namespace {

const GuardVariant kGspn{true, gguarderror};

using Box = GuardPtr*;

Box boxed(GuardPtr g) { return g ? new GuardPtr(std::move(g)) : nullptr; }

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
    gguarderror("guard nested deeper than 10000 levels");
    return;
  }
  root->pushDownNegations();
  parseContext().guard = root;
}

VarRef reference(std::string* identifier, int offset) {
  VarRef r{resolveGuardVariable(kGspn, *identifier), offset};
  delete identifier;
  return r;
}

}  // namespace
%}

%define api.prefix {gguard}

%union {
  std::string* text;
  GuardPtr* guard;
  VarRef* ref;
  std::vector<std::string>* names;
}

%token IN NOT AND OR TRUE_ FALSE_ DOMAIN INC DEC LE GE NE SUCC PRED
%token <text> IDENT NUMBER
%type <guard> expr
%type <ref> var shifted
%type <text> operand cmp
%type <names> set more

%destructor { delete $$; } <text> <guard> <ref> <names>

%left AND OR
%precedence NOT

%%

guard
  : '[' expr ']'   { store($2); }
  | expr           { store($1); }
  ;

expr
  : TRUE_               { $$ = boxed(std::make_shared<Guard>("TRUE", nullptr, nullptr)); }
  | FALSE_              { $$ = boxed(std::make_shared<Guard>("FALSE", nullptr, nullptr)); }
  | NOT expr            { $$ = negated($2); }
  | '(' expr ')'        { $$ = $2; }
  | expr AND expr       { $$ = join("AND", $1, $3); }
  | expr OR expr        { $$ = join("OR", $1, $3); }
  | var '=' operand     { $$ = boxed(buildEquality(kGspn, *$1, *$3)); delete $1; delete $3; }
  | var NE operand      { $$ = boxed(buildInequality(kGspn, *$1, *$3)); delete $1; delete $3; }
  | var cmp operand     { $$ = boxed(buildOrder(kGspn, *$1, *$2, *$3)); delete $1; delete $2; delete $3; }
  | var IN set          { $$ = boxed(buildMembership(kGspn, *$1, *$3)); delete $1; delete $3; }
  | var '=' shifted     { $$ = boxed(buildShiftedEquality(*$1, *$3)); delete $1; delete $3; }
  | var NE shifted      { $$ = boxed(buildShiftedInequality(*$1, *$3)); delete $1; delete $3; }
  | DOMAIN '(' var ')' '=' IDENT    { $$ = boxed(buildDomainByName(kGspn, *$3, *$6)); delete $3; delete $6; }
  | DOMAIN '(' var ')' '=' NUMBER   { $$ = boxed(buildDomainByNumber(kGspn, *$3, *$6)); delete $3; delete $6; }
  ;

var
  : IDENT     { $$ = new VarRef(reference($1, 0)); }
  | shifted   { $$ = $1; }
  ;

shifted
  : SUCC IDENT   { $$ = new VarRef(reference($2, 1)); }
  | PRED IDENT   { $$ = new VarRef(reference($2, -1)); }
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

%%

int gguarderror(const char* message) {
  std::fprintf(stderr, "ouch !!! %s\nWhile parsing guard:", message);
  const long position = inputPosition(gguardin);
  writeFirstInputLine(gguardin);
  std::fprintf(stderr, "Around character %ld\n", position);
  return 1;
}
