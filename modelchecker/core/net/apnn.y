%{
// Grammar of APNN net files; the semantic actions live in apnn_reader.cpp.
#include "modelchecker/core/net/apnn_state.hpp"
#include "modelchecker/core/net/apnn_actions.hpp"

namespace A = zevrin::ptnet::apnn;

void apnn_error(const char* msg);
%}

%define api.prefix {apnn_}

%union {
  const char* text;
}

%token BEGINNET ENDNET PLACE TRANSITION ARC NAME INIT CAPACITY PARTITION TYPE FROM TO WEIGHT FUNCTION
%token BIOMASS BIOLEVEL F_SQR F_SQRT F_SIN F_ASIN F_COS F_ACOS F_TAN F_ATAN F_ABS F_FLOOR F_CEIL F_LOG F_LOG10
%token <text> IDENT INTEGER REAL

%%

net
  : BEGINNET '{' IDENT '}' elements ENDNET
  ;

elements
  : %empty
  | elements place
  | elements transition
  | elements arc
  ;

place
  : PLACE '{' IDENT '}' '{' place_start place_attrs '}'   { A::endPlace($3); }
  ;
place_start
  : %empty   { A::beginPlace(); }
  ;
place_attrs
  : %empty
  | place_attrs place_attr
  ;
place_attr
  : NAME '{' IDENT '}'          { A::placeName($3); }
  | INIT '{' INTEGER '}'        { A::placeInit($3); }
  | CAPACITY '{' INTEGER '}'
  | PARTITION '{' INTEGER '}'
  ;

transition
  : TRANSITION '{' IDENT '}' '{' trans_start trans_attrs '}'   { A::endTrans($3); }
  ;
trans_start
  : %empty   { A::beginTrans(); }
  ;
trans_attrs
  : %empty
  | trans_attrs trans_attr
  ;
trans_attr
  : NAME '{' IDENT '}'          { A::transName($3); }
  | FUNCTION '{' rate '}'
  ;

rate
  : BIOMASS '(' sum ')'
  | BIOLEVEL '(' sum ')'
  | sum
  ;
sum
  : product
  | sum '+' product
  | sum '-' product
  ;
product
  : factor
  | product '*' factor
  | product '/' factor
  ;
factor
  : function '(' sum ')'
  | '(' sum ')'
  | IDENT
  | REAL
  | INTEGER
  ;
function
  : '-' | F_SQR | F_SQRT | F_FLOOR | F_CEIL | F_SIN | F_ASIN | F_COS | F_ACOS
  | F_TAN | F_ATAN | F_ABS | F_LOG | F_LOG10
  ;

arc
  : ARC '{' IDENT '}' '{' arc_start arc_attrs '}'   { A::endArc($3); }
  ;
arc_start
  : %empty   { A::beginArc(); }
  ;
arc_attrs
  : %empty
  | arc_attrs arc_attr
  ;
arc_attr
  : FROM '{' IDENT '}'          { A::arcFrom($3); }
  | TO '{' IDENT '}'            { A::arcTo($3); }
  | WEIGHT '{' INTEGER '}'      { A::arcWeight($3); }
  | TYPE '{' IDENT '}'          { A::arcType($3); }
  ;

%%

void apnn_error(const char* msg) { A::readerError("%s", msg); }
