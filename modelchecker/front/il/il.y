%{
// Grammar of one interval-logic formula. Values name formulas and names by
// their index in the parse tables (formula/reading.hpp).
#define ZV_SRC "front/il/il_parse"
#include <string>

#include "modelchecker/core/auxi/cnst.hpp"
#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/text.hpp"
#include "modelchecker/front/formula/reading.hpp"
#include "modelchecker/front/il/il_formula.hpp"

// The stack lives in the parser's frame, so an error thrown out of the
// parser leaves nothing behind.
#define YYSTACK_USE_ALLOCA 1
#define YYMAXDEPTH 10000
#include <alloca.h>

using P = zevrin::formula::Parse<zevrin::il::ILFormula>;

extern int il_LineNr;
using F = zevrin::il::ILFormula;

int il_lex();
void il_error(const char* msg);
%}

%define api.prefix {il_}

%union {
  int f;
  int name;
  unsigned num;
  int kind;
}

%token TRUE FALSE NOT AND OR
%token IMPL "->"
%token RIMPL "<-"
%token EQUIV "<->"
%token IN_KW "\\in"
%token INFTY_KW "\\infty"
%token <num> NUMBER
%token <name> NAME
%token <kind> CMP
%type <f> il

%right IMPL
%right RIMPL
%right EQUIV
%left OR
%left AND
%precedence NOT

%%

formula
  : il   { P::tables.result = $1; }
  ;

il
  : il OR il      { $$ = P::keep(F::createBinary(F::OR, P::at($1), P::at($3))); }
  | il AND il     { $$ = P::keep(F::createBinary(F::AND, P::at($1), P::at($3))); }
  | il IMPL il    { $$ = P::keep(F::createBinary(F::IMPL, P::at($1), P::at($3))); }
  | il RIMPL il   { $$ = P::keep(F::createBinary(F::RIMPL, P::at($1), P::at($3))); }
  | il EQUIV il   { $$ = P::keep(F::createBinary(F::EQUIV, P::at($1), P::at($3))); }
  | NOT il        { $$ = P::keep(F::createNeg(P::at($2))); }
  | NAME IN_KW '[' NUMBER ',' NUMBER ')'
                  { $$ = P::keep(F::createVarIn(P::tables.names[$1], $4, $6)); }
  | NAME IN_KW '[' NUMBER ',' INFTY_KW ')'
                  { $$ = P::keep(F::createVarIn(P::tables.names[$1], $4, zevrin::cnst::INFTY)); }
  | NAME CMP NUMBER
                  { $$ = P::keep(F::createVarVal(static_cast<F::TType>($2), P::tables.names[$1], $3)); }
  | FALSE         { $$ = P::keep(F::createConst(F::FALSE)); }
  | TRUE          { $$ = P::keep(F::createConst(F::TRUE)); }
  | '(' il ')'    { $$ = $2; }
  ;

%%

static_assert(YYMAXDEPTH == zevrin::formula::kParserEntries);

void il_error(const char* msg) {
  throw zevrin::exc::ParseExc(
      ZV_POS, zevrin::aux::mkStr("%s (near `%s') on the line %d\n", zevrin::formula::parserMessage(msg, false),
                                 P::tokText.c_str(), il_LineNr));
}
