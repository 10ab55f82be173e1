/* Tessel grammar. A program is a run of declarations, then a run of
   statements. The actions build the tree, enter declarations in the
   variable table as they are reduced and run the checks (in
   tessel_parser_actions). An ERROR token where an alternative below
   expects it gives that alternative's message; anything else unexpected
   gives "Syntax Error". The first error ends the parse.

   The stack holds 300 symbols and never grows: a full stack ends the
   parse with " Stack size exceeded on state_stack". */
%define api.prefix {tq}
%define api.token.prefix {TQ_}

/* Shift wins: ";" after the declarations, ";" between declarations (they
   nest to the right), "'" after a quoted lone variable, and ERROR right
   after "then" or a loop's "loop" (three states). */
%expect 6

%code requires {
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_parser_tokens.hpp"
#define TQSTYPE tessel_parser::tokens::yystype
}

%code {
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_builders.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_parser.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_parser_actions.hpp"

#define YYINITDEPTH 302
#define YYMAXDEPTH 302

using namespace tessel_builders;
using namespace tessel_parser::actions;
using tessel_types::variable_type;
using tessel_types::op_conjunction_type;
using tessel_types::op_comp_type;

static int tqlex() { return next_token(tqlval); }
static void tqerror(const char* message) { bison_error(message); }
}

%token ERROR 1 IDENTIFIER 2 INT_DECLARE 3 STR_DECLARE 4 LIST_DECLARE 5 ATTRIBUTE 6 TYPE_NODE 7
%token INHIBITOR_TOK 8 VALUATION_TOK 9 STR 10 INT 11 STR_REGEXP 12 BOOL_OP 13 AND_OP 14 OR_OP 15
%token NOT_OP 16 ADD_OP 17 MULT_OP 18 FOR_TOK 19 WHILE_TOK 20 LOOP_TOK 21 END_TOK 22 IF_TOK 23
%token THEN_TOK 24 ELSE_TOK 25 CREATE_TOK 26 CONNECT_TOK 27 DELETE_TOK 28 MERGE_TOK 29
%token APPEND_TOK 30 SET_TOK 31 PRINT_TOK 32 IN_TOK 33 TO_TOK 34 AT_TOK 35 AND_TOK 36 INTO_TOK 37
%token SEMICOLON 38 COLON 39 AMPERSAND 40 COMMA 41 LEFT_PAREN 42 RIGHT_PAREN 43 LEFT_BRACKET 44
%token RIGHT_BRACKET 45 LEFT_BRACE 46 RIGHT_BRACE 47 QUOTE 48 BAR 49 DOTS_TOK 50 WARN_TOK 51
%token SILENT_TOK 52 FAIL_TOK 53 VERBOSE_TOK 54 DEBUG_TOK 55 AFFECT_TOK 56

%start program

%%

program: declaration_list statement_list { set_tree(make_comp($1.instr, $2.instr)); } ;

declaration_list: declaration
  | declaration_list SEMICOLON declaration_list { $$ = I(make_comp($1.instr, $3.instr)); }
  ;

statement_list: statement { trace("INSTRUCTION"); }
  | statement_list SEMICOLON statement
      { $$ = I(make_comp($1.instr, $3.instr)); trace("INSTRUCTIONS;INSTRUCTION"); }
  ;

statement: %empty { $$ = I(make_empty()); trace("ICI"); }
  | creation_statement | connection_statement | deletion_statement | fusion_statement
  | extension_statement | modification_statement | assignment_statement | print_statement
  | debug_statement | if_statement | loop_statement | warning_statement
  ;

/* Declarations: the name enters the table once its value is parsed. */
declaration: %empty { $$ = I(make_empty()); }
  | INT_DECLARE IDENTIFIER AFFECT_TOK ar_expr
      { declare(name($2), variable_type::VAR_INTEGER); $$ = I(make_declare_integer(name($2), $4.ar_expr)); }
  | STR_DECLARE IDENTIFIER AFFECT_TOK str_expr
      { declare(name($2), variable_type::VAR_STRING); $$ = I(make_declare_string(name($2), $4.str_expr)); }
  | LIST_DECLARE IDENTIFIER AFFECT_TOK list_designation
      { declare_list(name($2), current_kind()); $$ = I(make_declare_list(name($2), $4.component)); }
  | INT_DECLARE IDENTIFIER { declare(name($2), variable_type::VAR_INTEGER); $$ = I(make_empty()); }
  | STR_DECLARE IDENTIFIER { declare(name($2), variable_type::VAR_STRING); $$ = I(make_empty()); }
  | LIST_DECLARE IDENTIFIER { declare_list(name($2), pn_types::t_node_list_enum::empty); $$ = I(make_empty()); }
  | INT_DECLARE ERROR { refuse("Identifier expected"); }
  | STR_DECLARE ERROR { refuse("Identifier expected"); }
  | LIST_DECLARE ERROR { refuse("Identifier expected"); }
  | INT_DECLARE IDENTIFIER ERROR { refuse("\";\" expected"); }
  | STR_DECLARE IDENTIFIER ERROR { refuse("\";\" expected"); }
  | LIST_DECLARE IDENTIFIER ERROR { refuse("\";\" expected"); }
  | INT_DECLARE IDENTIFIER AFFECT_TOK ERROR { refuse("Arithmetic expression expected"); }
  | STR_DECLARE IDENTIFIER AFFECT_TOK ERROR { refuse("String expression expected"); }
  | LIST_DECLARE IDENTIFIER AFFECT_TOK ERROR { refuse("List expected"); }
  ;

creation_statement: CREATE_TOK node_designation { $$ = I(make_creation($2.v_node)); }
  | CREATE_TOK ERROR { refuse("Node expected"); }
  ;

connection_statement:
    CONNECT_TOK node_designation TO_TOK node_designation
      { $$ = I(connect($2.v_node, $4.v_node, nullptr, false)); }
  | CONNECT_TOK str_expr node_designation TO_TOK node_designation
      { $$ = I(connect($3.v_node, $5.v_node, $2.str_expr, false)); }
  | CONNECT_TOK INHIBITOR_TOK node_designation TO_TOK node_designation
      { $$ = I(connect($3.v_node, $5.v_node, nullptr, true)); }
  | CONNECT_TOK INHIBITOR_TOK str_expr node_designation TO_TOK node_designation
      { $$ = I(connect($4.v_node, $6.v_node, $3.str_expr, true)); }
  | CONNECT_TOK BAR node_designation TO_TOK node_designation
      { $$ = I(connect_both($3.v_node, $5.v_node, nullptr, nullptr, false)); }
  | CONNECT_TOK str_expr BAR str_expr node_designation TO_TOK node_designation
      { $$ = I(connect_both($5.v_node, $7.v_node, $2.str_expr, $4.str_expr, false)); }
  | CONNECT_TOK INHIBITOR_TOK BAR node_designation TO_TOK node_designation
      { $$ = I(connect_both($4.v_node, $6.v_node, nullptr, nullptr, true)); }
  | CONNECT_TOK INHIBITOR_TOK str_expr BAR str_expr node_designation TO_TOK node_designation
      { $$ = I(connect_both($6.v_node, $8.v_node, $3.str_expr, $5.str_expr, true)); }
  | CONNECT_TOK ERROR { refuse("String expression expected"); }
  | CONNECT_TOK INHIBITOR_TOK ERROR { refuse("String expression expected"); }
  | CONNECT_TOK str_expr ERROR { refuse("Node expected"); }
  | CONNECT_TOK INHIBITOR_TOK str_expr ERROR { refuse("Node expected"); }
  | CONNECT_TOK str_expr node_designation ERROR { refuse("\"to\" expected"); }
  | CONNECT_TOK INHIBITOR_TOK str_expr node_designation ERROR { refuse("\"to\" expected"); }
  | CONNECT_TOK str_expr node_designation TO_TOK ERROR { refuse("Node expected"); }
  | CONNECT_TOK INHIBITOR_TOK str_expr node_designation TO_TOK ERROR { refuse("Node expected"); }
  ;

deletion_statement:
    DELETE_TOK node_designation
      { not_net($2.v_node, "Cannot delete the Net node"); $$ = I(make_deletion_node($2.v_node)); }
  | DELETE_TOK LEFT_PAREN node_designation COMMA node_designation RIGHT_PAREN
      { not_net($3.v_node, "Cannot use the Net node in an arc");
        not_net($5.v_node, "Cannot use the Net node in an arc");
        $$ = I(make_deletion_arc($3.v_node, $5.v_node)); }
  | DELETE_TOK list_designation { $$ = I(make_deletion_list($2.component)); }
  | DELETE_TOK IDENTIFIER
      { tessel_parser::test_var(name($2), variable_type::VAR_LIST); $$ = I(make_deletion_id(name($2))); }
  | DELETE_TOK ERROR { refuse("Node, list or identifier expected"); }
  | DELETE_TOK LEFT_PAREN ERROR { refuse("Node expected"); }
  | DELETE_TOK LEFT_PAREN node_designation ERROR { refuse("\",\" expected"); }
  | DELETE_TOK LEFT_PAREN node_designation COMMA ERROR { refuse("Node expected"); }
  | DELETE_TOK LEFT_PAREN node_designation COMMA node_designation ERROR { refuse("\")\" expected"); }
  ;

fusion_statement:
    MERGE_TOK list_designation INTO_TOK attribute_part
      { $$ = I(make_fusion_list($2.component, $4.attr_component)); }
  | MERGE_TOK IDENTIFIER INTO_TOK attribute_part { $$ = I(fusion_var(name($2), $4.attr_component)); }
  | MERGE_TOK list_designation { $$ = I(make_fusion_list($2.component, nullptr)); }
  | MERGE_TOK IDENTIFIER { $$ = I(fusion_var(name($2), nullptr)); }
  | MERGE_TOK node_designation AND_TOK node_designation INTO_TOK attribute_part
      { $$ = I(fusion(merged_node($2.v_node), merged_node($4.v_node), $6.attr_component)); }
  | MERGE_TOK node_designation AND_TOK node_designation
      { $$ = I(fusion(merged_node($2.v_node), merged_node($4.v_node), nullptr)); }
  | MERGE_TOK node_designation AND_TOK list_designation INTO_TOK attribute_part
      { $$ = I(fusion(merged_node($2.v_node), merged_list($4), $6.attr_component)); }
  | MERGE_TOK node_designation AND_TOK list_designation
      { $$ = I(fusion(merged_node($2.v_node), merged_list($4), nullptr)); }
  | MERGE_TOK node_designation AND_TOK IDENTIFIER INTO_TOK attribute_part
      { $$ = I(fusion(merged_node($2.v_node), merged_variable(name($4)), $6.attr_component)); }
  | MERGE_TOK node_designation AND_TOK IDENTIFIER
      { $$ = I(fusion(merged_node($2.v_node), merged_variable(name($4)), nullptr)); }
  | MERGE_TOK list_designation AND_TOK list_designation INTO_TOK attribute_part
      { $$ = I(fusion(merged_list($2), merged_list($4), $6.attr_component)); }
  | MERGE_TOK list_designation AND_TOK list_designation
      { $$ = I(fusion(merged_list($2), merged_list($4), nullptr)); }
  | MERGE_TOK list_designation AND_TOK IDENTIFIER INTO_TOK attribute_part
      { $$ = I(fusion(merged_list($2), merged_variable(name($4)), $6.attr_component)); }
  | MERGE_TOK list_designation AND_TOK IDENTIFIER
      { $$ = I(fusion(merged_list($2), merged_variable(name($4)), nullptr)); }
  | MERGE_TOK list_designation AND_TOK node_designation INTO_TOK attribute_part
      { $$ = I(fusion(merged_list($2), merged_node($4.v_node), $6.attr_component)); }
  | MERGE_TOK list_designation AND_TOK node_designation
      { $$ = I(fusion(merged_list($2), merged_node($4.v_node), nullptr)); }
  | MERGE_TOK IDENTIFIER AND_TOK list_designation INTO_TOK attribute_part
      { $$ = I(fusion(merged_variable(name($2)), merged_list($4), $6.attr_component)); }
  | MERGE_TOK IDENTIFIER AND_TOK list_designation
      { $$ = I(fusion(merged_variable(name($2)), merged_list($4), nullptr)); }
  | MERGE_TOK IDENTIFIER AND_TOK IDENTIFIER INTO_TOK attribute_part
      { $$ = I(fusion(merged_variable(name($2)), merged_variable(name($4)), $6.attr_component)); }
  | MERGE_TOK IDENTIFIER AND_TOK IDENTIFIER
      { $$ = I(fusion(merged_variable(name($2)), merged_variable(name($4)), nullptr)); }
  | MERGE_TOK IDENTIFIER AND_TOK node_designation INTO_TOK attribute_part
      { $$ = I(fusion(merged_variable(name($2)), merged_node($4.v_node), $6.attr_component)); }
  | MERGE_TOK IDENTIFIER AND_TOK node_designation
      { $$ = I(fusion(merged_variable(name($2)), merged_node($4.v_node), nullptr)); }
  ;

extension_statement:
    APPEND_TOK list_designation TO_TOK IDENTIFIER { $$ = I(extension_list(name($4), $2.component)); }
  | APPEND_TOK IDENTIFIER TO_TOK IDENTIFIER { $$ = I(extension_id(name($4), name($2))); }
  | APPEND_TOK node_designation TO_TOK IDENTIFIER { $$ = I(extension_node(name($4), $2.v_node)); }
  ;

modification_statement:
    SET_TOK TYPE_NODE TO_TOK attribute_part { $$ = I(modify_net($2.node_type, $4.attr_component)); }
  | SET_TOK LEFT_PAREN node_designation COMMA node_designation RIGHT_PAREN TO_TOK str_expr
      { $$ = I(modify_arc($3.v_node, $5.v_node, $8.str_expr)); }
  | SET_TOK node_designation TO_TOK attribute_part
      { $$ = I(make_modification_node($2.v_node, $4.attr_component)); }
  ;

/* X := Y is the variable assignment; an arithmetic right side is any
   other arithmetic expression. */
assignment_statement:
    IDENTIFIER AFFECT_TOK IDENTIFIER { $$ = I(assign_var(name($1), name($3))); }
  | IDENTIFIER AFFECT_TOK list_designation { $$ = I(assign_list(name($1), $3.component)); }
  | IDENTIFIER AFFECT_TOK assigned_ar_expr
      { tessel_parser::test_var(name($1), variable_type::VAR_INTEGER); $$ = I(make_aff_int(name($1), $3.ar_expr)); }
  | IDENTIFIER AFFECT_TOK str_expr
      { tessel_parser::test_var(name($1), variable_type::VAR_STRING); $$ = I(make_aff_str(name($1), $3.str_expr)); }
  ;

print_statement: PRINT_TOK str_expr { $$ = I(make_print($2.str_expr)); }
  | PRINT_TOK ERROR { refuse("String expression expected"); }
  ;

debug_statement: DEBUG_TOK { $$ = I(make_debug()); } ;

if_statement:
    IF_TOK bool_expr THEN_TOK statement_list ELSE_TOK statement_list END_TOK IF_TOK
      { $$ = I(make_cond($2.bool_expr, $4.instr, $6.instr)); }
  | IF_TOK bool_expr THEN_TOK statement_list END_TOK IF_TOK
      { $$ = I(make_cond($2.bool_expr, $4.instr, make_empty())); }
  | IF_TOK ERROR { refuse("Boolean expression expected"); }
  | IF_TOK bool_expr ERROR { refuse("\"then\" expected"); }
  | IF_TOK bool_expr THEN_TOK ERROR { refuse("Statement expected"); }
  | IF_TOK bool_expr THEN_TOK statement_list ERROR { refuse("\"end if\" expected"); }
  | IF_TOK bool_expr THEN_TOK statement_list END_TOK ERROR { refuse("\"if\" expected"); }
  ;

loop_statement:
    FOR_TOK IDENTIFIER IN_TOK ar_expr DOTS_TOK ar_expr LOOP_TOK statement_list END_TOK LOOP_TOK
      { tessel_parser::test_var(name($2), variable_type::VAR_INTEGER);
        $$ = I(make_for_loop(name($2), $4.ar_expr, $6.ar_expr, $8.instr)); }
  | WHILE_TOK bool_expr LOOP_TOK statement_list END_TOK LOOP_TOK
      { $$ = I(make_while_loop($2.bool_expr, $4.instr)); }
  | FOR_TOK ERROR { refuse("Identifier expected"); }
  | FOR_TOK IDENTIFIER ERROR { refuse("\"in\" expected"); }
  | FOR_TOK IDENTIFIER IN_TOK ERROR { refuse("Arithmetic expression expected"); }
  | FOR_TOK IDENTIFIER IN_TOK ar_expr ERROR { refuse("\"..\" expected"); }
  | FOR_TOK IDENTIFIER IN_TOK ar_expr DOTS_TOK ERROR { refuse("Arithmetic expression expected"); }
  | FOR_TOK IDENTIFIER IN_TOK ar_expr DOTS_TOK ar_expr ERROR { refuse("\"loop\" expected"); }
  | FOR_TOK IDENTIFIER IN_TOK ar_expr DOTS_TOK ar_expr LOOP_TOK ERROR { refuse("Statement expected"); }
  | FOR_TOK IDENTIFIER IN_TOK ar_expr DOTS_TOK ar_expr LOOP_TOK statement_list ERROR
      { refuse("\"end loop\" expected"); }
  | FOR_TOK IDENTIFIER IN_TOK ar_expr DOTS_TOK ar_expr LOOP_TOK statement_list END_TOK ERROR
      { refuse("\"loop\" expected"); }
  | WHILE_TOK ERROR { refuse("Boolean expression expected"); }
  | WHILE_TOK bool_expr ERROR { refuse("\"loop\" expected"); }
  | WHILE_TOK bool_expr LOOP_TOK ERROR { refuse("Statement expected"); }
  | WHILE_TOK bool_expr LOOP_TOK statement_list ERROR { refuse("\"end loop\" expected"); }
  | WHILE_TOK bool_expr LOOP_TOK statement_list END_TOK ERROR { refuse("\"loop\" expected"); }
  ;

warning_statement: WARN_TOK SILENT_TOK { $$ = I(make_warn_silent()); }
  | WARN_TOK FAIL_TOK { $$ = I(make_warn_failed()); }
  | WARN_TOK VERBOSE_TOK { $$ = I(make_warn_verbose()); }
  | WARN_TOK ERROR { refuse("\"silent\", \"failed\" or \"verbose\" expected"); }
  ;

/* Conditions: "or" loosest, then "and"; "not" takes one factor. */
bool_expr: bool_expr OR_OP bool_term
      { $$ = B(make_binary_bool(op_conjunction_type::OR_CONJ, $1.bool_expr, $3.bool_expr)); }
  | bool_term
  | bool_expr OR_OP ERROR { refuse("Boolean expression expected"); }
  ;

bool_term: bool_term AND_TOK bool_factor
      { $$ = B(make_binary_bool(op_conjunction_type::AND_CONJ, $1.bool_expr, $3.bool_expr)); }
  | NOT_OP bool_factor { $$ = B(make_negation_bool($2.bool_expr)); }
  | bool_factor
  | bool_term AND_TOK ERROR { refuse("Boolean expression expected"); }
  | NOT_OP ERROR { refuse("Boolean expression expected"); }
  ;

bool_factor: LEFT_PAREN bool_expr RIGHT_PAREN { $$ = $2; }
  | range_test
  | ar_expr BOOL_OP ar_expr { $$ = B(make_bool($2.bool_op, $1.ar_expr, $3.ar_expr)); }
  | LEFT_PAREN ERROR { refuse("Boolean operator expected"); }
  | LEFT_PAREN bool_expr ERROR { refuse("\")\" expected"); }
  | ar_expr ERROR { refuse("Boolean operator expected"); }
  | ar_expr BOOL_OP ERROR { refuse("Arithmetic expression expected"); }
  ;

range_test: ar_expr IN_TOK ar_expr DOTS_TOK ar_expr
      { $$ = B(make_binary_bool(op_conjunction_type::AND_CONJ,
                                make_bool(op_comp_type::GTE, $1.ar_expr, $3.ar_expr),
                                make_bool(op_comp_type::LTE, $1.ar_expr, $5.ar_expr))); }
  | ar_expr IN_TOK ERROR { refuse("Arithmetic expression expected"); }
  | ar_expr IN_TOK ar_expr ERROR { refuse("\"..\" expected"); }
  | ar_expr IN_TOK ar_expr DOTS_TOK ERROR { refuse("Arithmetic expression expected"); }
  ;

/* Arithmetic: left associative, one sign at the head of a term. */
ar_expr: ar_expr ADD_OP ar_term { $$ = A(make_binary_ar($2.add_op, $1.ar_expr, $3.ar_expr)); }
  | ar_term
  | ar_expr ADD_OP ERROR { refuse("Arithmetic expression expected"); }
  ;

ar_term: ar_term MULT_OP ar_factor { $$ = A(make_binary_ar($2.mult_op, $1.ar_expr, $3.ar_expr)); }
  | ADD_OP ar_factor { $$ = A(make_signed_expr_ar($1.add_op, $2.ar_expr)); }
  | ar_factor
  | ar_term MULT_OP ERROR { refuse("Arithmetic expression expected"); }
  | ADD_OP ERROR { refuse("Arithmetic expression expected"); }
  ;

/* The same expressions without the lone variable. */
assigned_ar_expr: ar_expr ADD_OP ar_term { $$ = A(make_binary_ar($2.add_op, $1.ar_expr, $3.ar_expr)); }
  | assigned_ar_term
  | ar_expr ADD_OP ERROR { refuse("Arithmetic expression expected"); }
  ;

assigned_ar_term: ar_term MULT_OP ar_factor { $$ = A(make_binary_ar($2.mult_op, $1.ar_expr, $3.ar_expr)); }
  | ADD_OP ar_factor { $$ = A(make_signed_expr_ar($1.add_op, $2.ar_expr)); }
  | LEFT_PAREN ar_expr RIGHT_PAREN { $$ = $2; }
  | INT { $$ = A(make_const_ar($1.i_val)); }
  | ar_term MULT_OP ERROR { refuse("Arithmetic expression expected"); }
  | ADD_OP ERROR { refuse("Arithmetic expression expected"); }
  ;

ar_factor: LEFT_PAREN ar_expr RIGHT_PAREN { $$ = $2; }
  | IDENTIFIER
      { tessel_parser::test_var(name($1), variable_type::VAR_INTEGER, variable_type::VAR_LIST);
        $$ = A(make_var_ar(name($1))); }
  | INT { $$ = A(make_const_ar($1.i_val)); }
  ;

/* Strings: concatenation nests to the right; variables, expressions and
   list elements between single quotes. */
str_expr: str_primary
  | str_primary AMPERSAND str_expr { $$ = S(make_str_composed($1.str_expr, $3.str_expr)); }
  ;

str_primary: STR { $$ = S(make_str_value(*$1.s_val)); }
  | QUOTE IDENTIFIER QUOTE { tessel_parser::test_var(name($2)); $$ = S(make_str_var(name($2))); }
  | QUOTE ar_expr QUOTE { $$ = S(make_str_ar_expr($2.ar_expr)); }
  | QUOTE IDENTIFIER LEFT_BRACKET ar_expr RIGHT_BRACKET QUOTE
      { tessel_parser::test_var(name($2), variable_type::VAR_LIST);
        $$ = S(make_str_list_access(name($2), $4.ar_expr)); }
  ;

/* Nodes: a kind and a name, or an element of a list variable. */
node_designation: TYPE_NODE str_expr attribute_part
      { $$ = N(node_of_kind($1.node_type, $2.str_expr, $3.attr_component)); }
  | TYPE_NODE str_expr { $$ = N(node_of_kind($1.node_type, $2.str_expr, nullptr)); }
  | IDENTIFIER LEFT_BRACKET ar_expr RIGHT_BRACKET { $$ = N(node_of_list(name($1), $3.ar_expr)); }
  ;

attribute_part: attribute_def
  | LEFT_PAREN attribute_defs RIGHT_PAREN { $$ = $2; }
  ;

attribute_defs: attribute_def { $$ = L(make_attr_list_composed($1.attr_component, nullptr)); }
  | attribute_def COMMA attribute_defs
      { $$ = L(make_attr_list_composed($1.attr_component, $3.attr_component)); }
  ;

attribute_def: ATTRIBUTE str_expr { $$ = L(attribute_string($1.attr_type, $2.str_expr)); }
  | ATTRIBUTE ar_expr { $$ = L(attribute_number($1.attr_type, $2.ar_expr)); }
  | ATTRIBUTE ERROR { refuse("Arithmetic or String expression expected"); }
  ;

/* Lists: the kind first, then a pattern or elements in braces. The kind
   is checked and made current once the pattern or the brace is read, so
   a kind followed by a name stays a node designation. */
list_designation: list_kind_pattern attribute_pattern_part
      { $$ = list_of_pattern(*$1.s_regexp, $2.attr_rgxp_component); }
  | list_kind_pattern { $$ = list_of_pattern(*$1.s_regexp, nullptr); }
  | list_kind_brace list_elements RIGHT_BRACE { $$ = list_value($2.component); }
  ;

list_kind_pattern: TYPE_NODE STR_REGEXP { list_kind_step($1.node_type); $$ = $2; } ;

list_kind_brace: TYPE_NODE LEFT_BRACE { list_kind_step($1.node_type); } ;

list_elements: list_element { $$ = list_value(make_list_composed($1.component, nullptr)); }
  | list_element COMMA list_elements { $$ = list_value(make_list_composed($1.component, $3.component)); }
  ;

list_element: element_node { $$ = list_value(make_list_node($1.v_node)); }
  | pattern_designation { $$ = list_value(make_list_regexp($1.v_regexp)); }
  ;

element_node: str_expr attribute_part { $$ = N(node_of_current_kind($1.str_expr, $2.attr_component)); }
  | str_expr { $$ = N(node_of_current_kind($1.str_expr, nullptr)); }
  | IDENTIFIER LEFT_BRACKET ar_expr RIGHT_BRACKET { $$ = N(element_of_list(name($1), $3.ar_expr)); }
  ;

pattern_designation: name_pattern attribute_pattern_part
      { $$ = R(make_node_regexp(*$1.s_regexp, current_kind(), $2.attr_rgxp_component)); }
  | name_pattern { $$ = R(make_node_regexp(*$1.s_regexp, current_kind(), nullptr)); }
  ;

name_pattern: STR_REGEXP ;

attribute_pattern_part: attribute_pattern_def
      { $$ = P(make_attr_list_rgxp_composed($1.attr_rgxp_component, nullptr)); }
  | LEFT_PAREN attribute_pattern_defs RIGHT_PAREN { $$ = $2; }
  | LEFT_PAREN attribute_pattern_defs ERROR { refuse("\")\" expected"); }
  ;

attribute_pattern_defs: attribute_pattern_def
      { $$ = P(make_attr_list_rgxp_composed($1.attr_rgxp_component, nullptr)); }
  | attribute_pattern_def COMMA attribute_pattern_defs
      { $$ = P(make_attr_list_rgxp_composed($1.attr_rgxp_component, $3.attr_rgxp_component)); }
  | attribute_pattern_def COMMA ERROR { refuse("Attribute definition expected"); }
  ;

attribute_pattern_def: ATTRIBUTE name_pattern { $$ = P(attribute_pattern($1.attr_type, *$2.s_regexp)); }
  | ATTRIBUTE ar_expr { attribute_pattern_number($1.attr_type); }
  | ATTRIBUTE ERROR { refuse("Regular expression expected"); }
  ;

%%

/* The scanner's token values are the parser's token codes. */
#define SAME_CODE(t) static_assert(static_cast<int>(TQ_##t) == tessel_parser::tokens::t);
SAME_CODE(ERROR) SAME_CODE(IDENTIFIER) SAME_CODE(INT_DECLARE) SAME_CODE(STR_DECLARE) SAME_CODE(LIST_DECLARE) SAME_CODE(ATTRIBUTE)
SAME_CODE(TYPE_NODE) SAME_CODE(INHIBITOR_TOK) SAME_CODE(VALUATION_TOK) SAME_CODE(STR) SAME_CODE(INT) SAME_CODE(STR_REGEXP)
SAME_CODE(BOOL_OP) SAME_CODE(AND_OP) SAME_CODE(OR_OP) SAME_CODE(NOT_OP) SAME_CODE(ADD_OP) SAME_CODE(MULT_OP)
SAME_CODE(FOR_TOK) SAME_CODE(WHILE_TOK) SAME_CODE(LOOP_TOK) SAME_CODE(END_TOK) SAME_CODE(IF_TOK) SAME_CODE(THEN_TOK)
SAME_CODE(ELSE_TOK) SAME_CODE(CREATE_TOK) SAME_CODE(CONNECT_TOK) SAME_CODE(DELETE_TOK) SAME_CODE(MERGE_TOK) SAME_CODE(APPEND_TOK)
SAME_CODE(SET_TOK) SAME_CODE(PRINT_TOK) SAME_CODE(IN_TOK) SAME_CODE(TO_TOK) SAME_CODE(AT_TOK) SAME_CODE(AND_TOK)
SAME_CODE(INTO_TOK) SAME_CODE(SEMICOLON) SAME_CODE(COLON) SAME_CODE(AMPERSAND) SAME_CODE(COMMA) SAME_CODE(LEFT_PAREN)
SAME_CODE(RIGHT_PAREN) SAME_CODE(LEFT_BRACKET) SAME_CODE(RIGHT_BRACKET) SAME_CODE(LEFT_BRACE) SAME_CODE(RIGHT_BRACE) SAME_CODE(QUOTE)
SAME_CODE(BAR) SAME_CODE(DOTS_TOK) SAME_CODE(WARN_TOK) SAME_CODE(SILENT_TOK) SAME_CODE(FAIL_TOK) SAME_CODE(VERBOSE_TOK)
SAME_CODE(DEBUG_TOK) SAME_CODE(AFFECT_TOK)
static_assert(static_cast<int>(TQ_YYEOF) == tessel_parser::tokens::END_OF_INPUT);
#undef SAME_CODE
