%{
// yortam's grammar: a reachability graph printed by the GreatSPN graph
// tools. Lists are
// left-recursive, so the parser's stack does not grow with the graph.
#include <vector>

#include "LIGHT_TOOLS/COMPONENTS/oxvellis/oxv_graph.hpp"

#define YYINITDEPTH 500
#define YYMAXDEPTH 500

int yortam_lex();
void yortam_error(const char* message);

namespace {
std::vector<int> g_ids;
}
%}

%define api.prefix {yortam_}
%define api.token.prefix {TOK_}
%define api.value.type {int}

%token INITIAL MARKING SYMBOLIC_RG RG ARROW PNUM LPNUM ID NUM

%%

file: INITIAL MARKING { oxvellis::StartGraph(); } places steps trailer ;

steps: step | steps step ;

step: source arc destination places ;

source: MARKING ID { oxvellis::Source($2); }
      | MARKING ID '(' ID ')' { oxvellis::Source($2); } ;

arc: '[' ID { oxvellis::Arc($2); } '(' '<' binding ;

binding: %empty | ID ':' assignments ;

assignments: assignment | assignments ',' assignment ;

assignment: ID ARROW ID | '?' ARROW ID ;

destination: MARKING ID { oxvellis::Destination($2); } symbol binder ;

symbol: %empty | '#' ID ID ':' NUM ;

binder: %empty | '(' ID ')' ;

places: %empty | places place ;

place: ID PNUM { oxvellis::StartPlace($1); oxvellis::PlaceNumber($2); oxvellis::EndPlace(); }
     | ID LPNUM { oxvellis::StartPlace($1); oxvellis::PlaceTuplesBegin($2); } tuples ')'
       { oxvellis::EndPlace(); } ;

tuples: tuple | tuples tuple ;

tuple: '<' ids '>' { oxvellis::Tuple(-1, g_ids); }
     | NUM '<' ids '>' { oxvellis::Tuple($1, g_ids); } ;

ids: ID { g_ids.assign(1, $1); } | ids ',' ID { g_ids.push_back($3); } ;

trailer: stars SYMBOLIC_RG stars stats | stars RG stars stats ;

stars: '*' | stars '*' ;

stats: %empty | stats stat ;

stat: ID | ID ':' NUM | ID ':' NUM stars | pointer NUM stars ;

pointer: '>' | dashes '>' ;

dashes: '-' | dashes '-' ;

%%

void yortam_error(const char* message) {
  oxvellis::Error(std::string(message) == "memory exhausted" ? "yacc stack overflow" : message);
}
