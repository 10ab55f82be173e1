%{
// Grammar of a file of CTL formulas, each ended by ";", whose atoms are
// interval-logic formulas. The CTL-level binary operators group from the
// left with no ranking among them; where an interval-logic formula may go
// on, the parser goes on with it (shift) rather than closing it as an atom.
// Values name formulas and names by their index in the parse tables.
#define ZV_SRC "front/ctl_il/ctl_il_parse"
#include <string>

#include "modelchecker/core/auxi/cnst.hpp"
#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/text.hpp"
#include "modelchecker/front/ctl/ctl_parse.hpp"
#include "modelchecker/front/il/il_formula.hpp"

// The stack lives in the parser's frame (200 entries, doubling up to
// 10000), so an error thrown out of the parser leaves nothing behind.
#define YYSTACK_USE_ALLOCA 1
#define YYMAXDEPTH 10000
#include <alloca.h>

using P = zevrin::ctl::CTLParse<zevrin::il::ILFormula>;
using F = zevrin::il::ILFormula;
using C = zevrin::ctl::CTLFormula<zevrin::il::ILFormula>;

int ctl_il_lex();
void ctl_il_error(const char* msg);
extern int ctl_il_LineNr;

namespace {
int atomic(int il) { return P::keep(C::create(P::atom(il))); }
int binary(C::TType k, int d, int r) { return P::keep(C::create(k, P::at(d), P::at(r))); }
int unary(C::TType k, int d) { return P::keep(C::create(k, P::at(d))); }
int withAtom(C::TType k, int il, int r) { return binary(k, atomic(il), r); }
}  // namespace
%}

%define api.prefix {ctl_il_}
%expect 16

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
%token U_KW "U"
%token R_KW "R"
%token E_KW "E"
%token A_KW "A"
%token <num> NUMBER
%token <name> NAME
%token <kind> CMP TUNOP FWDOP
%type <f> ctl ctlterm ctlop il

%right IMPL
%right RIMPL
%right EQUIV
%left OR
%left AND
%precedence NOT

%%

formulas
  : ctl ';'            { P::tables.parsed.push_front(P::at($1)); }
  | ctl ';' formulas   { P::tables.parsed.push_front(P::at($1)); }
  ;

ctl
  : ctlterm                { $$ = $1; }
  | ctl OR ctlterm         { $$ = binary(C::OR, $1, $3); }
  | ctl AND ctlterm        { $$ = binary(C::AND, $1, $3); }
  | ctl IMPL ctlterm       { $$ = binary(C::IMPL, $1, $3); }
  | ctl RIMPL ctlterm      { $$ = binary(C::RIMPL, $1, $3); }
  | ctl EQUIV ctlterm      { $$ = binary(C::EQUIV, $1, $3); }
  | '(' ctl ')'            { $$ = $2; }
  | il AND ctlop           { $$ = withAtom(C::AND, $1, $3); }
  | il OR ctlop            { $$ = withAtom(C::OR, $1, $3); }
  | il IMPL ctlop          { $$ = withAtom(C::IMPL, $1, $3); }
  | il RIMPL ctlop         { $$ = withAtom(C::RIMPL, $1, $3); }
  | il EQUIV ctlop         { $$ = withAtom(C::EQUIV, $1, $3); }
  ;

ctlterm
  : ctlop    { $$ = $1; }
  | il       { $$ = atomic($1); }
  ;

ctlop
  : TUNOP '(' ctl ')'                   { $$ = unary(static_cast<C::TType>($1), $3); }
  | TUNOP ctlop                         { $$ = unary(static_cast<C::TType>($1), $2); }
  | NOT '(' ctl ')'                     { $$ = unary(C::NOT, $3); }
  | NOT ctlop                           { $$ = unary(C::NOT, $2); }
  | E_KW '[' ctl U_KW ctl ']'           { $$ = binary(C::EU, $3, $5); }
  | A_KW '[' ctl U_KW ctl ']'           { $$ = binary(C::AU, $3, $5); }
  | E_KW '[' ctl R_KW ctl ']'           { $$ = binary(C::ER, $3, $5); }
  | A_KW '[' ctl R_KW ctl ']'           { $$ = binary(C::AR, $3, $5); }
  | FWDOP '(' ctl ',' ctl ')'           { $$ = binary(static_cast<C::TType>($1), $3, $5); }
  ;

il
  : il OR il      { $$ = P::keepAtom(F::createBinary(F::OR, P::atom($1), P::atom($3))); }
  | il AND il     { $$ = P::keepAtom(F::createBinary(F::AND, P::atom($1), P::atom($3))); }
  | il IMPL il    { $$ = P::keepAtom(F::createBinary(F::IMPL, P::atom($1), P::atom($3))); }
  | il RIMPL il   { $$ = P::keepAtom(F::createBinary(F::RIMPL, P::atom($1), P::atom($3))); }
  | il EQUIV il   { $$ = P::keepAtom(F::createBinary(F::EQUIV, P::atom($1), P::atom($3))); }
  | NOT il        { $$ = P::keepAtom(F::createNeg(P::atom($2))); }
  | NAME IN_KW '[' NUMBER ',' NUMBER ')'
                  { $$ = P::keepAtom(F::createVarIn(P::tables.names[$1], $4, $6)); }
  | NAME IN_KW '[' NUMBER ',' INFTY_KW ')'
                  { $$ = P::keepAtom(F::createVarIn(P::tables.names[$1], $4, zevrin::cnst::INFTY)); }
  | NAME CMP NUMBER
                  { $$ = P::keepAtom(F::createVarVal(static_cast<F::TType>($2), P::tables.names[$1], $3)); }
  | FALSE         { $$ = P::keepAtom(F::createConst(F::FALSE)); }
  | TRUE          { $$ = P::keepAtom(F::createConst(F::TRUE)); }
  | '(' il ')'    { $$ = $2; }
  ;

%%

static_assert(YYMAXDEPTH == zevrin::formula::kParserEntries);

void ctl_il_error(const char* msg) {
  throw zevrin::exc::ParseExc(
      ZV_POS, zevrin::aux::mkStr("%s (near `%s') on the line %d\n", zevrin::formula::parserMessage(msg, true),
                                 P::tokText.c_str(), ctl_il_LineNr));
}
