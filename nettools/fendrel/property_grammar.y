/* Property language: a disjunction of linear constraints over places. */
%define api.prefix {Exp_}
%code requires {
#include <memory>
#include <vector>
#include "nettools/fendrel/property.hpp"
namespace fendrel::detail {
using TermList = std::vector<std::pair<unsigned, int>>;
using ExpList = std::vector<Expression>;
}
}
%code {
#include <cstdio>
#include <cstdlib>
#include <string>
#include "nettools/fendrel/property_parse.hpp"
int Exp_lex();
static void Exp_error(const char* message) {
  std::string text = message;
  if (text == "syntax error") text = "parse error";
  if (text == "memory exhausted") text = "parser stack overflow";
  std::printf("parsing error: %s\n", text.c_str());
}
using fendrel::detail::TermList;
using fendrel::detail::ExpList;
using fendrel::detail::state;
}

%union {
  int num;
  char* str;
  fendrel::detail::TermList* terms;
  fendrel::Expression* exp;
  fendrel::detail::ExpList* list;
}

%token ESUP EINF OU
%token <num> ENTIER
%token <str> IDENT
%token BADNUMBER
%type <terms> terme
%type <exp> exp_elementaire
%type <list> expression
%type <terms> basic_terme
%destructor { std::free($$); } <str>

%%

expression
  : exp_elementaire OU expression
      { $3->insert($3->begin(), *$1); $$ = $3; state().result = $$; }
  | exp_elementaire
      { $$ = state().make<ExpList>(); $$->push_back(*$1); state().result = $$; }
  ;

exp_elementaire
  : terme EINF ENTIER
      { $$ = state().make<fendrel::Expression>(); $$->Terms = *$1; $$->Comparator = 0; $$->Bound = $3; }
  | terme ESUP ENTIER
      { $$ = state().make<fendrel::Expression>(); $$->Terms = *$1; $$->Comparator = 1; $$->Bound = $3; }
  ;

terme
  : basic_terme '+' terme
      { $3->insert($3->begin(), $1->front()); $$ = $3; }
  | basic_terme '-' terme
      { $3->front().second = -$3->front().second; $3->insert($3->begin(), $1->front()); $$ = $3; }
  | basic_terme
      { $$ = $1; }
  ;

basic_terme
  : ENTIER '*' IDENT
      { $$ = state().make<TermList>(); $$->emplace_back(state().placeId($3), $1); std::free($3); }
  | IDENT
      { $$ = state().make<TermList>(); $$->emplace_back(state().placeId($1), 1); std::free($1); }
  ;

%%
