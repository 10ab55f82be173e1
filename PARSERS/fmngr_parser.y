/* Grammar of the formalism list file. A file is one or more definitions;
   the list is right-recursive, so each definition read keeps one stack
   entry until the end. Error productions name what was expected and end
   the reading; the first syntax error is reported once. */
%define api.prefix {fm}

%code requires {
#include "PARSERS/fmngr_parser_tokens.hpp"
#define FMSTYPE fmngr_parser_tokens::yystype
}

%code {
#include "PARSERS/fmngr_lexical_hooks.hpp"
#include "PARSERS/fmngr_parser_actions.hpp"

using namespace fmngr_parser::internal;
using CB = interface_environnement::comm_behaviour_type;

/* A fixed stack: a full one ends the parse with "memory exhausted". */
#define YYINITDEPTH 302
#define YYMAXDEPTH 302

static int fmlex() { return fmngr_lexical_hooks::next_token(); }
static void fmerror(const char* s) { parser_message(s); }
}

%token PAR_O 2 PAR_F 3 DPOINT 4 MOINS 5 NUMBER 6 VIRG 7 IDENT 8 GUILLEMET 9 DOLLARD 10
%token COMMENT_BEGIN 11 FLECHED 12 POINT 13 PVIRG 14
%token KW_BEHAVIOUR 15 KW_COMM_NAMMED_PIPE 16 KW_COMM_STD_OUT 17 KW_EXECUTABLE 18 KW_FALSE 19
%token KW_FORMALISM 20 KW_HIERARCHY 21 KW_WHERE 22 KW_PARAMETERS 23 KW_ROOT_REFERENCE_FILE 24
%token KW_SECONDARY_STANDARD 25 KW_TRUE 26 KW_VERIFICATOR 27 KW_VERSION 28

%start formalism_list

%%

formalism_list: formalism_definitions ;

formalism_definitions: formalism_definition | formalism_definition formalism_definitions ;

formalism_definition: KW_FORMALISM quoted_string KW_VERSION version_number KW_WHERE KW_HIERARCHY FLECHED truth_value VIRG KW_ROOT_REFERENCE_FILE FLECHED file_reference VIRG KW_VERIFICATOR FLECHED tool_description VIRG KW_SECONDARY_STANDARD FLECHED tool_description PVIRG
      { definition($2, $4, $8, $12, $16, $20); }
  | KW_FORMALISM error { error_production("The formalism name should take place here"); }
  | KW_FORMALISM quoted_string error { error_production("Keyword VERSION expected"); }
  | KW_FORMALISM quoted_string KW_VERSION error { error_production("Bad version"); }
  | KW_FORMALISM quoted_string KW_VERSION version_number error { error_production("Keyword WHERE expected"); }
  | KW_FORMALISM quoted_string KW_VERSION version_number KW_WHERE error { error_production("Keyword HIERARCHY expected"); }
  | KW_FORMALISM quoted_string KW_VERSION version_number KW_WHERE KW_HIERARCHY error { error_production("\"=>\" expected"); }
  | KW_FORMALISM quoted_string KW_VERSION version_number KW_WHERE KW_HIERARCHY FLECHED error { error_production("TRUE or FALSE should take place here"); }
  | KW_FORMALISM quoted_string KW_VERSION version_number KW_WHERE KW_HIERARCHY FLECHED truth_value error { error_production("\",\" expected"); }
  | KW_FORMALISM quoted_string KW_VERSION version_number KW_WHERE KW_HIERARCHY FLECHED truth_value VIRG error { error_production("Keyword ROOT_REFERENCE_FILE expected"); }
  | KW_FORMALISM quoted_string KW_VERSION version_number KW_WHERE KW_HIERARCHY FLECHED truth_value VIRG KW_ROOT_REFERENCE_FILE error { error_production("\"=>\" expected"); }
  | KW_FORMALISM quoted_string KW_VERSION version_number KW_WHERE KW_HIERARCHY FLECHED truth_value VIRG KW_ROOT_REFERENCE_FILE FLECHED error { error_production("Bad file reference"); }
  | KW_FORMALISM quoted_string KW_VERSION version_number KW_WHERE KW_HIERARCHY FLECHED truth_value VIRG KW_ROOT_REFERENCE_FILE FLECHED file_reference error { error_production("\",\" expected"); }
  | KW_FORMALISM quoted_string KW_VERSION version_number KW_WHERE KW_HIERARCHY FLECHED truth_value VIRG KW_ROOT_REFERENCE_FILE FLECHED file_reference VIRG error { error_production("Keyword VERIFICATOR expected"); }
  | KW_FORMALISM quoted_string KW_VERSION version_number KW_WHERE KW_HIERARCHY FLECHED truth_value VIRG KW_ROOT_REFERENCE_FILE FLECHED file_reference VIRG KW_VERIFICATOR error { error_production("\"=>\" expected"); }
  | KW_FORMALISM quoted_string KW_VERSION version_number KW_WHERE KW_HIERARCHY FLECHED truth_value VIRG KW_ROOT_REFERENCE_FILE FLECHED file_reference VIRG KW_VERIFICATOR FLECHED error { error_production("Bad tool description"); }
  | KW_FORMALISM quoted_string KW_VERSION version_number KW_WHERE KW_HIERARCHY FLECHED truth_value VIRG KW_ROOT_REFERENCE_FILE FLECHED file_reference VIRG KW_VERIFICATOR FLECHED tool_description error { error_production("\",\" expected"); }
  | KW_FORMALISM quoted_string KW_VERSION version_number KW_WHERE KW_HIERARCHY FLECHED truth_value VIRG KW_ROOT_REFERENCE_FILE FLECHED file_reference VIRG error KW_SECONDARY_STANDARD FLECHED tool_description PVIRG { error_production("Keyword SECONDARY_STANDARD expected"); }
  | KW_FORMALISM quoted_string KW_VERSION version_number KW_WHERE KW_HIERARCHY FLECHED truth_value VIRG KW_ROOT_REFERENCE_FILE FLECHED file_reference VIRG KW_VERIFICATOR error KW_SECONDARY_STANDARD FLECHED tool_description PVIRG { error_production("\"=>\" expected"); }
  | KW_FORMALISM quoted_string KW_VERSION version_number KW_WHERE KW_HIERARCHY FLECHED truth_value VIRG KW_ROOT_REFERENCE_FILE FLECHED file_reference VIRG KW_VERIFICATOR FLECHED tool_description VIRG KW_SECONDARY_STANDARD FLECHED error { error_production("Bad tool description"); }
  | KW_FORMALISM quoted_string KW_VERSION version_number KW_WHERE KW_HIERARCHY FLECHED truth_value VIRG KW_ROOT_REFERENCE_FILE FLECHED file_reference VIRG KW_VERIFICATOR FLECHED tool_description VIRG KW_SECONDARY_STANDARD FLECHED tool_description error { error_production("\";\" expected"); }
  ;

version_number: number { $$ = version($1, nullptr, nullptr); }
  | number POINT number { $$ = version($1, &$3, nullptr); }
  | number POINT number POINT number { $$ = version($1, &$3, &$5); }
  ;

truth_value: KW_TRUE { $$ = truth(true); } | KW_FALSE { $$ = truth(false); } ;

tool_description: KW_FALSE { $$ = no_tool(); }
  | PAR_O KW_EXECUTABLE FLECHED file_reference VIRG KW_PARAMETERS FLECHED file_reference VIRG KW_BEHAVIOUR FLECHED communication_mode PAR_F { $$ = tool($4, $8, $12); }
  | PAR_O error { error_production("Keyword EXECUTABLE expected"); }
  | PAR_O KW_EXECUTABLE error { error_production("\"=>\" expected"); }
  | PAR_O KW_EXECUTABLE FLECHED error { error_production("Bad file reference"); }
  | PAR_O KW_EXECUTABLE FLECHED file_reference error { error_production("\",\" expected"); }
  | PAR_O KW_EXECUTABLE FLECHED file_reference VIRG error { error_production("Keyword PARAMATERS expected"); }
  | PAR_O KW_EXECUTABLE FLECHED file_reference VIRG KW_PARAMETERS error { error_production("\"=>\" expected"); }
  | PAR_O KW_EXECUTABLE FLECHED file_reference VIRG KW_PARAMETERS FLECHED error { error_production("string expected"); }
  | PAR_O KW_EXECUTABLE FLECHED file_reference VIRG KW_PARAMETERS FLECHED file_reference error { error_production("\",\" expected"); }
  | PAR_O KW_EXECUTABLE FLECHED file_reference VIRG KW_PARAMETERS FLECHED file_reference VIRG error { error_production("Keyword BEHAVIOUR expected"); }
  | PAR_O KW_EXECUTABLE FLECHED file_reference VIRG KW_PARAMETERS FLECHED file_reference VIRG KW_BEHAVIOUR error { error_production("\"=>\" expected"); }
  | PAR_O KW_EXECUTABLE FLECHED file_reference VIRG KW_PARAMETERS FLECHED file_reference VIRG KW_BEHAVIOUR FLECHED error { error_production("a behaviour definition should take place here"); }
  | PAR_O KW_EXECUTABLE FLECHED file_reference VIRG KW_PARAMETERS FLECHED file_reference VIRG KW_BEHAVIOUR FLECHED communication_mode error { error_production("\")\" expected"); }
  ;

communication_mode: KW_COMM_STD_OUT { $$ = mode(CB::COMM_STD_OUT); }
  | KW_COMM_NAMMED_PIPE { $$ = mode(CB::COMM_NAMMED_PIPE); }
  ;

file_reference: DOLLARD PAR_O IDENT PAR_F quoted_string { $$ = designated_reference($3, $5); }
  | quoted_string { $$ = plain_reference($1); }
  | DOLLARD error { error_production("\"(\" Expected"); }
  | DOLLARD PAR_O error { error_production("ENvironment variable designation expected"); }
  | DOLLARD PAR_O IDENT error { error_production("\")\" Expected"); }
  | DOLLARD PAR_O IDENT PAR_F error { error_production("relative executable_path expected"); }
  ;

number: NUMBER { $$ = number($1); } ;

/* Alone in its state: reduced as soon as the quote is shifted, so the
   characters of the string are read right after it. */
quoted_string: GUILLEMET { $$ = read_quoted_string(); } ;
