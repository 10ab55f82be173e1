/* Property language: a disjunction of linear constraints over places. */
%define api.prefix {Exp_}
%code requires {
#include <memory>
#include <vector>
#include "nettools/fendrel/property.hpp"
namespace fendrel::detail {
using TermList = std::vector<std::pair<unsigned, int>>;
struct Term {  // one term while it is parsed (the parser's values are plain data)
  unsigned place;
  int coef;
};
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
static void TooLong() {
  std::printf("parsing error: property too long (more than %lu terms)\n",
              fendrel::detail::ParseState::kMaxTerms);
}
using fendrel::detail::TermList;
using fendrel::detail::ExpList;
using fendrel::detail::state;
}

%union {
  int num;
  char* str;
  fendrel::detail::TermList* terms;
  fendrel::detail::Term term;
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
%type <term> basic_terme
%destructor { std::free($$); } <str>

%%

/* Both lists are left-recursive, so the parser's stack stays a few states
   deep however long the property is; each term and constraint is appended. */
expression
  : expression OU exp_elementaire
      { $1->push_back(std::move(*$3)); $$ = $1; state().result = $$; }
  | exp_elementaire
      { $$ = state().make<ExpList>(); $$->push_back(std::move(*$1)); state().result = $$; }
  ;

exp_elementaire
  : terme EINF ENTIER
      { $$ = state().make<fendrel::Expression>(); $$->Terms = std::move(*$1); $$->Comparator = 0; $$->Bound = $3; }
  | terme ESUP ENTIER
      { $$ = state().make<fendrel::Expression>(); $$->Terms = std::move(*$1); $$->Comparator = 1; $$->Bound = $3; }
  ;

/* A minus sign negates only the term that follows it: a - b + c gives the
   coefficients 1, -1, 1. */
terme
  : terme '+' basic_terme
      { $1->emplace_back($3.place, $3.coef); $$ = $1; }
  | terme '-' basic_terme
      { $1->emplace_back($3.place, -$3.coef); $$ = $1; }
  | basic_terme
      { $$ = state().make<TermList>(); $$->emplace_back($1.place, $1.coef); }
  ;

basic_terme
  : ENTIER '*' IDENT
      { if (!state().countTerm()) { std::free($3); TooLong(); YYABORT; }
        $$ = fendrel::detail::Term{state().placeId($3), $1}; std::free($3); }
  | IDENT
      { if (!state().countTerm()) { std::free($1); TooLong(); YYABORT; }
        $$ = fendrel::detail::Term{state().placeId($1), 1}; std::free($1); }
  ;

%%
