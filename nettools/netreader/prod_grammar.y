/* PROD net files: places, queues and transitions with their arc lists. */
%define api.prefix {prod}
%code requires {
#include "nettools/netreader/prod_actions.hpp"
}
%code {
#include <cstdlib>
#include <string>
int prodlex();
static void proderror(netreader::prod::Actions& act, const char* message) {
  act.syntaxError(message);
}
// Takes ownership of a scanner text.
static std::string take(char* text) {
  std::string s(text);
  std::free(text);
  return s;
}
#define REFUSE_IF_NOT(ok) do { if (!(ok)) { act.refused(); YYABORT; } } while (0)
}
%parse-param { netreader::prod::Actions& act }

%union {
  int num;
  char* str;
}

%token IN OUT MK CP PLACE QUEUE TRANS ENDTR TOKEN RESET LOSS INHIBITOR
%token <num> ENTIER
%token <str> VARIABLE
%token BADNUMBER
%type <num> marquage
%destructor { std::free($$); } <str>

%%

reseau
  : noeud
  | reseau noeud
  ;

noeud
  : place
  | queue
  | transition
  ;

place
  : PLACE VARIABLE
      { REFUSE_IF_NOT(act.place(take($2), false, 0, false, 0)); }
  | PLACE VARIABLE MK '(' marquage ')'
      { REFUSE_IF_NOT(act.place(take($2), true, $5, false, 0)); }
  | PLACE VARIABLE CP '(' ENTIER ')'
      { REFUSE_IF_NOT(act.place(take($2), false, 0, true, $5)); }
  | PLACE VARIABLE MK '(' marquage ')' CP '(' ENTIER ')'
      { REFUSE_IF_NOT(act.place(take($2), true, $5, true, $9)); }
  | PLACE VARIABLE CP '(' ENTIER ')' MK '(' marquage ')'
      { REFUSE_IF_NOT(act.place(take($2), true, $9, true, $5)); }
  ;

queue
  : QUEUE VARIABLE
      { REFUSE_IF_NOT(act.queue(take($2), false, false, 0)); }
  | QUEUE VARIABLE CP '(' ENTIER ')'
      { REFUSE_IF_NOT(act.queue(take($2), false, true, $5)); }
  | QUEUE VARIABLE LOSS
      { REFUSE_IF_NOT(act.queue(take($2), true, false, 0)); }
  | QUEUE VARIABLE LOSS CP '(' ENTIER ')'
      { REFUSE_IF_NOT(act.queue(take($2), true, true, $6)); }
  | QUEUE VARIABLE CP '(' ENTIER ')' LOSS
      { REFUSE_IF_NOT(act.queue(take($2), true, true, $5)); }
  ;

nomtransition
  : TRANS VARIABLE
      { REFUSE_IF_NOT(act.transition(take($2))); }
  ;

transition
  : nomtransition entree sortie ENDTR
  ;

entree
  : IN '{' listearcin '}'
  | %empty
  ;

sortie
  : OUT '{' listearcout '}'
  | %empty
  ;

listearcin
  : listearcin VARIABLE ':' marquage ';'
      { REFUSE_IF_NOT(act.inputArc(take($2), $4)); }
  | listearcin VARIABLE ':' '[' ENTIER ']' ';'
      { REFUSE_IF_NOT(act.inputQueueArc(take($2), $5)); }
  | listearcin VARIABLE ':' RESET ';'
      { REFUSE_IF_NOT(act.resetArc(take($2))); }
  | listearcin VARIABLE INHIBITOR ENTIER ';'
      { REFUSE_IF_NOT(act.inhibitorArc(take($2), $4)); }
  | listearcin VARIABLE ':' VARIABLE ';'
      { std::string p = take($2); REFUSE_IF_NOT(act.inputAutoArc(p, take($4))); }
  | %empty
  ;

listearcout
  : listearcout VARIABLE ':' marquage ';'
      { REFUSE_IF_NOT(act.outputArc(take($2), $4)); }
  | listearcout VARIABLE ':' '[' ENTIER ']' ';'
      { REFUSE_IF_NOT(act.outputQueueArc(take($2), $5)); }
  | listearcout VARIABLE ':' VARIABLE ';'
      { std::string p = take($2); REFUSE_IF_NOT(act.outputAutoArc(p, take($4))); }
  | %empty
  ;

marquage
  : TOKEN          { $$ = 1; }
  | ENTIER TOKEN   { $$ = $1; }
  ;

%%
