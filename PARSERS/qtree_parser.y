/* Grammar of reference files and service files. Every error rule names
   what was expected; the first syntax error of a file is reported with its
   position, then with the message of the innermost construct, and ends the
   parse. A nested file is parsed by a new activation of this parser from
   inside an action, so the parser is pure and its values are handles into
   the store of its own activation. */
%define api.prefix {qp}
%define api.pure full
%parse-param {qtree_parser::internal::activation& A}
%lex-param {qtree_parser::internal::activation& A}

%code requires {
#include "PARSERS/qtree_parser_tokens.hpp"
namespace qtree_parser::internal { struct activation; }
#define QPSTYPE qtree_parser_tokens::yystype
/* 300 states above the initial one; yacc.c reports the stack full once
   its last cell is reached, so one cell more. */
#define YYINITDEPTH 302
#define YYMAXDEPTH 302
}

%code {
#include "PARSERS/qtree_parser_actions.hpp"

using namespace qtree_parser::internal;
namespace tk = qtree_parser_tokens;

static int qplex(QPSTYPE* lval, activation& a) { return next_token(a, *lval); }
static void qperror(activation&, const char* msg) { bison_error(msg); }
#define R(m) report(m)
}

%token END_OF_INPUT 0
%token PAR_O 2 PAR_F 3 DPOINT 4 MOINS 5 NUMBER 6 VIRG 7 IDENT 8 GUILLEMET 9 DOLLARD 10 EGAL 11
%token DIFFERENT 12 PERCENT 13 FLECHE 14 KW_BEGIN 15 KW_REFERENCE_FILE 16 KW_SERVICES_FILE 17
%token KW_SERVICE 18 KW_END_SERVICE 19 KW_INCLUSIVE 20 KW_EXCLUSIVE 21 KW_USER 22 KW_END_ACCESS 23
%token KW_ACCESS 24 KW_GROUP 25 KW_ALL_USERS 26 KW_TERMINAL 27 KW_NON_TERMINAL 28 KW_EXECUTABLE 29
%token KW_REFERENCE 30 KW_QUESTION_INFO 31 KW_NO_FORMALISM 32 KW_STOP_ALLOWED 33
%token KW_STOP_NOT_ALLOWED 34 KW_NO_HISTORIC 35 KW_HISTORIC 36 KW_NO_INFO 37 KW_INFO_TEXT 38
%token KW_ONE_OBJECT 39 KW_SEVERAL_OBJECTS 40 KW_LST_CHECK_MARKS 41 KW_CHECK_MARK 42 KW_ON 43
%token KW_OFF 44 KW_COMM_STD_OUT 45 KW_COMM_NMS 46 KW_COMM_NAMMED_PIPE 47 KW_INPUT_FORMALISM 48
%token KW_PROTOCOL 49 KW_SAFE 50 KW_UNSAFE 51 KW_AND 52 KW_BEGIN_PRECONDITION 53
%token KW_END_PRECONDITION 54 KW_FALSE 55 KW_NOT 56 KW_OR 57 KW_TRUE 58 KW_ARCHITECTURE 59
%token KW_LAUNCHED_OK 60 KW_LAUNCHED_PB 61 KW_NEVER_LAUNCHED 62 KW_NEXT_ARE_SUBTREES 63
%token KW_FRENCH 64 KW_ENGLISH 65 KW_SPANISH 66 KW_GERMAN 67 KW_END 68

%start description_file

%%

description_file: reference_file | services_file ;

reference_file: KW_REFERENCE_FILE PAR_O quoted_text PAR_F KW_BEGIN KW_END
      { empty_reference_file(A, $3); }
  | KW_REFERENCE_FILE PAR_O quoted_text PAR_F KW_BEGIN reference_items KW_END
      { reference_file(A, $3, $6); }
  | KW_REFERENCE_FILE error { R("REFERENCE_FILE has no name here"); }
  | KW_REFERENCE_FILE PAR_O error { R("string expected"); }
  | KW_REFERENCE_FILE PAR_O quoted_text error { R("')' expected"); }
  | KW_REFERENCE_FILE PAR_O quoted_text PAR_F error { R("BEGIN expected"); }
  | KW_REFERENCE_FILE PAR_O quoted_text PAR_F KW_BEGIN error { R("no body for reference file"); }
  | KW_REFERENCE_FILE PAR_O quoted_text PAR_F KW_BEGIN reference_items error { R("END expected"); }
  ;

reference_items: reference_item { $$ = $1; }
  | reference_items reference_item { $$ = join_items(A, $1, $2); }
  ;

reference_item: KW_NEXT_ARE_SUBTREES { $$ = next_are_subtrees(); }
  | KW_SERVICE PAR_O file_reference PAR_F { $$ = service_item(A, $3); }
  | KW_SERVICE PAR_O error { R("file reference expected"); }
  | KW_SERVICE PAR_O quoted_text error { R("')' expected"); }
  ;

services_file: KW_SERVICES_FILE KW_BEGIN service_list KW_END { services_file(A, $3); } ;

service_list: service { $$ = $1; }
  | service_list service { $$ = add_service(A, $1, $2); }
  ;

service: KW_SERVICE PAR_O entry_kind VIRG menu_text PAR_F access_clause precondition_clause service_body KW_END_SERVICE
      { $$ = service(A, $3, $5, $7, $8, $9); }
  | KW_SERVICE PAR_O error { R("TERMINAL or NON_TERMINAL expected"); }
  | KW_SERVICE PAR_O entry_kind error { R("missing ','"); }
  | KW_SERVICE PAR_O entry_kind VIRG error { R("missing string"); }
  | KW_SERVICE PAR_O entry_kind VIRG menu_text error { R("missing ')'"); }
  | KW_SERVICE PAR_O entry_kind VIRG menu_text PAR_F error { R("missing droits"); }
  | KW_SERVICE PAR_O entry_kind VIRG menu_text PAR_F access_clause error { R("missing service precondition"); }
  | KW_SERVICE PAR_O entry_kind VIRG menu_text PAR_F access_clause precondition_clause error
      { R("missing service body"); }
  | KW_SERVICE PAR_O entry_kind VIRG menu_text PAR_F access_clause precondition_clause service_body error
      { R("missing END_SERVICE"); }
  ;

entry_kind: KW_TERMINAL { $$ = kw(tk::KW_TERMINAL); }
  | KW_NON_TERMINAL { $$ = kw(tk::KW_NON_TERMINAL); }
  | KW_LST_CHECK_MARKS { $$ = kw(tk::KW_LST_CHECK_MARKS); }
  | KW_CHECK_MARK { $$ = kw(tk::KW_CHECK_MARK); }
  ;

menu_text: quoted_text { $$ = $1; }
  | PAR_O text_list PAR_F { $$ = menu_text_of(A, $2); }
  | PAR_O error { R("At least one menu item string definition is expected"); }
  | PAR_O text_list error { R(") expected"); }
  ;

text_list: text_item { $$ = $1; }
  | text_list VIRG text_item { $$ = choose_text(A, $1, $3); }
  | text_list VIRG error { R("a menu item definition must follow \",\""); }
  ;

text_item: language FLECHE quoted_text { $$ = text_item(A, $1, $3); }
  | language error { R("=> expected"); }
  | language FLECHE error { R("String expected"); }
  ;

language: KW_FRENCH { $$ = language(A, tk::KW_FRENCH); }
  | KW_ENGLISH { $$ = language(A, tk::KW_ENGLISH); }
  | KW_SPANISH { $$ = language(A, tk::KW_SPANISH); }
  | KW_GERMAN { $$ = language(A, tk::KW_GERMAN); }
  ;

access_clause: KW_ACCESS access_mode access_list KW_END_ACCESS { $$ = access_clause(A, $2, $3); }
  | KW_ACCESS error { R("INCLUSIVE or EXCLUSIVE expected"); }
  | KW_ACCESS access_mode error { R("access list"); }
  | KW_ACCESS access_mode access_list error { R("END_ACCESS expected"); }
  ;

access_mode: KW_INCLUSIVE { $$ = kw(tk::KW_INCLUSIVE); }
  | KW_EXCLUSIVE { $$ = kw(tk::KW_EXCLUSIVE); }
  ;

access_list: access_item { $$ = $1; }
  | access_list access_item { $$ = join_rights(A, $1, $2); }
  ;

access_item: KW_USER PAR_O quoted_text PAR_F { $$ = user_right(A, $3); }
  | KW_GROUP PAR_O quoted_text PAR_F { $$ = group_right(A, $3); }
  | KW_ARCHITECTURE PAR_O quoted_text PAR_F { $$ = architecture_right(A, $3); }
  | KW_ALL_USERS { $$ = all_users_right(A); }
  | KW_USER error { R("argument for USER is necessary"); }
  | KW_GROUP error { R("ragument for GROUP is necessary"); }
  | KW_ARCHITECTURE error { R("argument for ARCHITECTURE is necessary"); }
  | KW_USER PAR_O error { R("string expected"); }
  | KW_GROUP PAR_O error { R("string expected"); }
  | KW_ARCHITECTURE PAR_O error { R("string expected"); }
  | KW_USER PAR_O quoted_text error { R("')' expected"); }
  | KW_GROUP PAR_O quoted_text error { R("')' expected"); }
  | KW_ARCHITECTURE PAR_O quoted_text error { R("')' expected"); }
  ;

precondition_clause: KW_BEGIN_PRECONDITION condition KW_END_PRECONDITION { $$ = $2; }
  | KW_BEGIN_PRECONDITION error { R("incorrect expression for service condition"); }
  | KW_BEGIN_PRECONDITION condition error { R("missing END_PRECONDITION"); }
  ;

condition: condition_atom { $$ = $1; }
  | KW_NOT condition { $$ = cond_op(A, qtree_services::an_operator::OPR_NOT, $2, {}); }
  | PAR_O condition PAR_F KW_OR PAR_O condition PAR_F
      { $$ = cond_op(A, qtree_services::an_operator::OPR_OR, $2, $6); }
  | PAR_O condition PAR_F KW_AND PAR_O condition PAR_F
      { $$ = cond_op(A, qtree_services::an_operator::OPR_AND, $2, $6); }
  | KW_NOT error { R("bad \"not\" in service condition"); }
  | PAR_O error { R("misformed argument in service condition"); }
  | PAR_O condition error { R("\")\" expected in service condition"); }
  | PAR_O condition PAR_F error { R("misformed argument in service condition"); }
  | PAR_O condition PAR_F KW_OR error { R("misformed second \"or\" argument in service condition"); }
  | PAR_O condition PAR_F KW_AND error { R("misformed second \"and\" argument in service condition"); }
  | PAR_O condition PAR_F KW_OR PAR_O error { R("misformed \"or\" argument in service condition"); }
  | PAR_O condition PAR_F KW_AND PAR_O error { R("misformed \"and\" argument in service condition"); }
  | PAR_O condition PAR_F KW_OR PAR_O condition error { R("\")\" expected in service condition"); }
  | PAR_O condition PAR_F KW_AND PAR_O condition error { R("\")\" expected in service condition"); }
  ;

condition_atom: KW_TRUE { $$ = cond_const(A, qtree_services::an_operator::TRUE_CONSTANT); }
  | KW_FALSE { $$ = cond_const(A, qtree_services::an_operator::FALSE_CONSTANT); }
  | KW_LAUNCHED_OK PAR_O IDENT PAR_F { $$ = cond_launch(A, qtree_services::an_operator::OPR_LAUNCHED_OK, $3); }
  | KW_LAUNCHED_PB PAR_O IDENT PAR_F { $$ = cond_launch(A, qtree_services::an_operator::OPR_LAUNCHED_PB, $3); }
  | KW_NEVER_LAUNCHED PAR_O IDENT PAR_F
      { $$ = cond_launch(A, qtree_services::an_operator::OPR_NOT_LAUNCHED, $3); }
  | operand EGAL operand { $$ = cond_op(A, qtree_services::an_operator::CMP_EQ, $1, $3); }
  | operand DIFFERENT operand { $$ = cond_op(A, qtree_services::an_operator::CMP_NEQ, $1, $3); }
  | KW_LAUNCHED_OK error { R("\"(\" expected"); }
  | KW_LAUNCHED_PB error { R("\"(\" expected"); }
  | KW_NEVER_LAUNCHED error { R("\"(\" expected"); }
  | KW_LAUNCHED_OK PAR_O error { R("Internal service name required"); }
  | KW_LAUNCHED_PB PAR_O error { R("Internal service name required"); }
  | KW_NEVER_LAUNCHED PAR_O error { R("Internal service name required"); }
  | KW_LAUNCHED_OK PAR_O IDENT error { R("Missing \")\""); }
  | KW_LAUNCHED_PB PAR_O IDENT error { R("Missing \")\""); }
  | KW_NEVER_LAUNCHED PAR_O IDENT error { R("Missing \")\""); }
  | operand EGAL error { R("second argument expected in \"=\""); }
  | operand DIFFERENT error { R("second argument expected in \"/=\""); }
  ;

operand: PERCENT IDENT { $$ = var_operand(A, $2); }
  | quoted_text { $$ = const_operand(A, $1); }
  | PERCENT error { R("Variable name expected"); }
  ;

service_body: KW_REFERENCE PAR_O file_reference PAR_F { $$ = reference_body(A, $3); }
  | service_list { $$ = list_body(A, $1); }
  | exec_head protocol_clause KW_QUESTION_INFO PAR_O stop_choice VIRG historic_choice VIRG info_kind VIRG
    formalism_choice PAR_F
      { $$ = executable_body(A, $1, $2, $5, $7, $9, $11); }
  | KW_CHECK_MARK PAR_O on_off VIRG IDENT VIRG quoted_text PAR_F { $$ = check_mark_body(A, $3, $5, $7); }
  | KW_REFERENCE error { R("argument for REFERENCE is necessary"); }
  | KW_REFERENCE PAR_O error { R("file reference expected"); }
  | KW_REFERENCE PAR_O file_reference error { R("')' expected"); }
  | KW_EXECUTABLE error { R("argument expected for EXECUTABLE"); }
  | KW_EXECUTABLE PAR_O error { R("you have to specify an executable file reference"); }
  | KW_EXECUTABLE PAR_O file_reference error { R("',' expected"); }
  | KW_EXECUTABLE PAR_O file_reference VIRG error { R("parameters of the executable file must be set"); }
  | KW_EXECUTABLE PAR_O file_reference VIRG file_reference error { R("',' expected"); }
  | KW_EXECUTABLE PAR_O file_reference VIRG file_reference VIRG error { R("communication mode expected"); }
  | KW_EXECUTABLE PAR_O file_reference VIRG file_reference VIRG comm_mode error { R("',' expected"); }
  | KW_EXECUTABLE PAR_O file_reference VIRG file_reference VIRG comm_mode VIRG error
      { R("Bad internal name (it should be an identifier)"); }
  | KW_EXECUTABLE PAR_O file_reference VIRG file_reference VIRG comm_mode VIRG IDENT error { R("missing ')'"); }
  | exec_head error { R("definition of protocol expected"); }
  | exec_head protocol_clause error { R("QUESTION_INFO expected"); }
  | exec_head protocol_clause KW_QUESTION_INFO error { R("argument expected for QUESTION_INFO"); }
  | exec_head protocol_clause KW_QUESTION_INFO PAR_O error { R("you must specify if a service may stop"); }
  | exec_head protocol_clause KW_QUESTION_INFO PAR_O stop_choice error { R("',' expected"); }
  | exec_head protocol_clause KW_QUESTION_INFO PAR_O stop_choice VIRG error { R("historic choice is expected"); }
  | exec_head protocol_clause KW_QUESTION_INFO PAR_O stop_choice VIRG historic_choice error { R("',' expected"); }
  | exec_head protocol_clause KW_QUESTION_INFO PAR_O stop_choice VIRG historic_choice VIRG error
      { R("you must specify the extra information of the question"); }
  | exec_head protocol_clause KW_QUESTION_INFO PAR_O stop_choice VIRG historic_choice VIRG info_kind error
      { R("',' expected"); }
  | exec_head protocol_clause KW_QUESTION_INFO PAR_O stop_choice VIRG historic_choice VIRG info_kind VIRG error
      { R("you must specify an output formalism"); }
  | exec_head protocol_clause KW_QUESTION_INFO PAR_O stop_choice VIRG historic_choice VIRG info_kind VIRG
    formalism_choice error { R("')' expected"); }
  | KW_CHECK_MARK error { R("CHECK_MARQ command needs parameters"); }
  | KW_CHECK_MARK PAR_O error { R("ON or OFF expected"); }
  | KW_CHECK_MARK PAR_O on_off error { R("',' expected"); }
  | KW_CHECK_MARK PAR_O on_off VIRG error { R("no check_mark identifier"); }
  | KW_CHECK_MARK PAR_O on_off VIRG IDENT error { R("',' expected"); }
  | KW_CHECK_MARK PAR_O on_off VIRG IDENT VIRG error { R("you must give the internal option name of CHECK_MARQ"); }
  | KW_CHECK_MARK PAR_O on_off VIRG IDENT VIRG quoted_text error { R("')' expected"); }
  ;

exec_head: KW_EXECUTABLE PAR_O file_reference VIRG file_reference VIRG comm_mode VIRG IDENT PAR_F
      { $$ = executable_head(A, $3, $5, $7, $9); }
  ;

file_reference: DOLLARD PAR_O IDENT PAR_F quoted_text { $$ = designated_reference(A, $3, $5); }
  | quoted_text { $$ = plain_reference(A, $1); }
  | DOLLARD error { R("\"(\" Expected"); }
  | DOLLARD PAR_O error { R("ENvironment variable designation expected"); }
  | DOLLARD PAR_O IDENT error { R("\")\" Expected"); }
  | DOLLARD PAR_O IDENT PAR_F error { R("relative executable_path expected"); }
  ;

protocol_clause: KW_PROTOCOL PAR_O safety PAR_F { $$ = $3; }
  | KW_PROTOCOL error { R("\"(\" Expected"); }
  | KW_PROTOCOL PAR_O error { R("\"SAFE\" or \"UNSAFE\" Expected"); }
  | KW_PROTOCOL PAR_O safety error { R("\")\" Expected"); }
  ;

safety: KW_SAFE { $$ = kw(tk::KW_SAFE); } | KW_UNSAFE { $$ = kw(tk::KW_UNSAFE); } ;

comm_mode: KW_COMM_NAMMED_PIPE { $$ = kw(tk::KW_COMM_NAMMED_PIPE); }
  | KW_COMM_NMS { $$ = kw(tk::KW_COMM_NMS); }
  | KW_COMM_STD_OUT { $$ = kw(tk::KW_COMM_STD_OUT); }
  ;

stop_choice: KW_STOP_ALLOWED { $$ = kw(tk::KW_STOP_ALLOWED); }
  | KW_STOP_NOT_ALLOWED { $$ = kw(tk::KW_STOP_NOT_ALLOWED); }
  ;

historic_choice: KW_HISTORIC { $$ = kw(tk::KW_HISTORIC); } | KW_NO_HISTORIC { $$ = kw(tk::KW_NO_HISTORIC); } ;

info_kind: KW_NO_INFO { $$ = kw(tk::KW_NO_INFO); }
  | KW_INFO_TEXT { $$ = kw(tk::KW_INFO_TEXT); }
  | KW_ONE_OBJECT { $$ = kw(tk::KW_ONE_OBJECT); }
  | KW_SEVERAL_OBJECTS { $$ = kw(tk::KW_SEVERAL_OBJECTS); }
  ;

formalism_choice: KW_NO_FORMALISM { $$ = no_formalism(A); }
  | KW_INPUT_FORMALISM { $$ = input_formalism(A); }
  | quoted_text { $$ = $1; }
  ;

on_off: KW_ON { $$ = kw(tk::KW_ON); } | KW_OFF { $$ = kw(tk::KW_OFF); } ;

/* Alone in its state: reduced as soon as the quote is shifted, so the
   characters of the text are read right after it. */
quoted_text: GUILLEMET { $$ = read_quoted_text(A); } ;

%%
