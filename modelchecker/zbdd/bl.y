%{
// Grammar of one boolean-logic formula. Values name formulas and names by
// their index in the parse tables (formula/reading.hpp).
#define ZV_SRC "formula/bl"
#include <string>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/text.hpp"
#include "modelchecker/front/formula/reading.hpp"
#include "modelchecker/zbdd/bl_formula.hpp"

// The stack lives in the parser's frame, so an error thrown out of the
// parser leaves nothing behind.
#define YYSTACK_USE_ALLOCA 1
#define YYMAXDEPTH 10000
#include <alloca.h>

using P = zevrin::formula::Parse<zevrin::bl::BLFormula>;

extern int bl_LineNr;
using F = zevrin::bl::BLFormula;

int bl_lex();
void bl_error(const char* msg);
%}

%define api.prefix {bl_}

%union {
  int f;
  int name;
}

%token TRUE FALSE NOT AND OR
%token IMPL "->"
%token RIMPL "<-"
%token EQUIV "<->"
%token <name> NAME
%type <f> expr

%right IMPL
%right RIMPL
%right EQUIV
%left OR
%left AND
%precedence NOT

%%

formula
  : expr   { P::tables.result = $1; }
  ;

expr
  : expr OR expr      { $$ = P::keep(F::createBinary(F::OR, P::at($1), P::at($3))); }
  | expr AND expr     { $$ = P::keep(F::createBinary(F::AND, P::at($1), P::at($3))); }
  | expr IMPL expr    { $$ = P::keep(F::createBinary(F::IMPL, P::at($1), P::at($3))); }
  | expr RIMPL expr   { $$ = P::keep(F::createBinary(F::RIMPL, P::at($1), P::at($3))); }
  | expr EQUIV expr   { $$ = P::keep(F::createBinary(F::EQUIV, P::at($1), P::at($3))); }
  | NOT expr          { $$ = P::keep(F::createNeg(P::at($2))); }
  | NAME              { $$ = P::keep(F::createVar(P::tables.names[$1])); }
  | FALSE             { $$ = P::keep(F::createConst(F::FALSE)); }
  | TRUE              { $$ = P::keep(F::createConst(F::TRUE)); }
  | '(' expr ')'      { $$ = $2; }
  ;

%%

static_assert(YYMAXDEPTH == zevrin::formula::kParserEntries);

void bl_error(const char* msg) {
  throw zevrin::exc::ParseExc(
      ZV_POS, zevrin::aux::mkStr("%s (near `%s') on the line %d\n", zevrin::formula::parserMessage(msg, false),
                                 P::tokText.c_str(), bl_LineNr));
}
