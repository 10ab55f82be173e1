/* Property language: a disjunction of linear constraints over places. */
%define api.prefix {Exp_}
%code requires {
#include <memory>
#include <vector>
#include "nettools/fendrel/property.hpp"
namespace fendrel::detail {
using TermList = std::vector<std::pair<unsigned, int>>;
// What a factor gives: one term, or (list set) the terms of a parenthesis.
// The parser's values are plain data.
struct Factor {
  unsigned place;
  int coef;
  TermList* list;
};
using ExpList = std::vector<Expression>;
}
}
%code {
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "nettools/fendrel/property_parse.hpp"
int Exp_lex();
static void Exp_error(const char* message) {
  std::string text = message;
  if (text == "syntax error") text = "parse error";
  if (text == "memory exhausted") text = "parser stack overflow";
  // What the scanner refused (a number past an int, with its line; an
  // unknown character, with its line and column) is named in place of the
  // bare syntax error it leads to.
  if (!fendrel::detail::state().refused.empty()) text = fendrel::detail::state().refused;
  std::printf("parsing error: %s\n", text.c_str());
}
static void TooLong() {
  std::printf("parsing error: property too long (more than %lu terms)\n",
              fendrel::detail::ParseState::kMaxTerms);
}
// Multiplies every coefficient of terms by k; false when one leaves the
// range of an int.
static bool Scale(fendrel::detail::TermList& terms, long long k) {
  for (auto& term : terms) {
    const long long c = term.second * k;
    if (c > INT_MAX || c < INT_MIN) return false;
    term.second = static_cast<int>(c);
  }
  return true;
}
// Appends the terms of f to `to`, negated when negate is set; false when
// a coefficient leaves the range of an int.
static bool Append(fendrel::detail::TermList& to, fendrel::detail::Factor f, bool negate) {
  if (f.list == nullptr) {
    to.emplace_back(f.place, negate ? -f.coef : f.coef);
    return true;
  }
  if (negate && !Scale(*f.list, -1)) return false;
  to.insert(to.end(), f.list->begin(), f.list->end());
  return true;
}
static void CoefficientTooLarge() {
  std::printf("parsing error: coefficient out of range on line %lu\n", fendrel::detail::state().line);
}
using fendrel::detail::TermList;
using fendrel::detail::ExpList;
using fendrel::detail::state;
}

%union {
  int num;
  char* str;
  fendrel::detail::TermList* terms;
  fendrel::detail::Factor factor;
  fendrel::Expression* exp;
  fendrel::detail::ExpList* list;
}

%token ESUP EINF OU
%token <num> ENTIER
%token <str> IDENT
%token BADNUMBER BADCHAR
%type <terms> terme
%type <factor> facteur
%type <exp> exp_elementaire
%type <list> expression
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

/* A minus sign negates what follows it: one term (a - b + c gives the
   coefficients 1, -1, 1), or every term of a parenthesis (a - (b + c)
   gives 1, -1, -1). */
terme
  : terme '+' facteur
      { if (!Append(*$1, $3, false)) { CoefficientTooLarge(); YYABORT; }
        $$ = $1; }
  | terme '-' facteur
      { if (!Append(*$1, $3, true)) { CoefficientTooLarge(); YYABORT; }
        $$ = $1; }
  | facteur
      { $$ = state().make<TermList>(); if (!Append(*$$, $1, false)) { CoefficientTooLarge(); YYABORT; } }
  ;

/* A place, with or without its coefficient; a parenthesis, whose terms a
   coefficient before it multiplies. */
facteur
  : ENTIER '*' IDENT
      { if (!state().countTerm()) { std::free($3); TooLong(); YYABORT; }
        $$ = fendrel::detail::Factor{state().placeId($3), $1, nullptr}; std::free($3); }
  | IDENT
      { if (!state().countTerm()) { std::free($1); TooLong(); YYABORT; }
        $$ = fendrel::detail::Factor{state().placeId($1), 1, nullptr}; std::free($1); }
  | '(' terme ')'
      { $$ = fendrel::detail::Factor{0, 1, $2}; }
  | ENTIER '*' '(' terme ')'
      { if (!Scale(*$4, $1)) { CoefficientTooLarge(); YYABORT; }
        $$ = fendrel::detail::Factor{0, 1, $4}; }
  ;

%%
