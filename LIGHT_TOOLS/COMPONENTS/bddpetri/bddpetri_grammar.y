/* Grammar of the PROD net subset: one net, then the end of the input. */
%define api.prefix {bddpetri}
%{
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "LIGHT_TOOLS/COMPONENTS/bddpetri/bddpetri.hpp"

int bddpetrilex();
void bddpetrierror(const char* message);

namespace {
// The arc list being built, and the finished parts of the transition.
std::vector<int32_t> courant, in_part, out_part;

// Takes the identifier's text and releases the scanner's copy.
std::string take(char* text) {
  std::string s(text);
  std::free(text);
  return s;
}
}  // namespace
%}

%union {
  int32_t number;
  char* text;
}

%token <number> NUMBER
%token <text> IDENT
%token DOT PLACE TRANS ENDTR MK IN OUT
%type <number> weight
%destructor { std::free($$); } <text>

%%

net
  : start declarations
  ;

start
  : %empty { bddpetri::Do_init(); courant.clear(); in_part.clear(); out_part.clear(); }
  ;

declarations
  : declarations declaration
  | %empty
  ;

declaration
  : place
  | transition
  ;

place
  : PLACE IDENT
      { if (bddpetri::Do_AjoutPlace(take($2), 0) != 0) YYABORT; }
  | PLACE IDENT MK '(' weight ')'
      { if (bddpetri::Do_AjoutPlace(take($2), $5) != 0) YYABORT; }
  ;

transition
  : TRANS IDENT input_part output_part ENDTR
      {
        int r = bddpetri::Do_AjoutTrans(take($2), in_part, out_part);
        in_part.clear();
        out_part.clear();
        if (r != 0) YYABORT;
      }
  ;

input_part
  : IN '{' arcs '}' { in_part.swap(courant); courant.clear(); }
  | %empty { in_part.clear(); }
  ;

output_part
  : OUT '{' arcs '}' { out_part.swap(courant); courant.clear(); }
  | %empty { out_part.clear(); }
  ;

arcs
  : arcs IDENT ':' weight ';'
      { if (bddpetri::Do_AjoutArc(take($2), $4, courant) != 0) YYABORT; }
  | %empty
  ;

weight
  : DOT { $$ = 1; }
  | NUMBER DOT { $$ = $1; }
  ;

%%

void bddpetrierror(const char* message) { std::fprintf(stderr, "%s\n", message); }

namespace bddpetri {

void scanner_start(FILE* f);
void scanner_stop();

int Pe_init(const char* FileName) {
  FILE* f = std::fopen(FileName, "r");
  if (f == nullptr) return -2;
  scanner_start(f);
  int r = bddpetriparse();
  scanner_stop();
  std::fclose(f);
  courant.clear();
  in_part.clear();
  out_part.clear();
  return r == 0 ? 0 : -1;
}

}  // namespace bddpetri
