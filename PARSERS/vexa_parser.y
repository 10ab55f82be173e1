/* VEXA grammar. One parse accepts one model, one question, one session
   instruction or one platform instruction, then the end of the input.
   Error productions name what was expected; the first syntax error of a
   text ends the parse. The lists are left-recursive, so the stacks never
   grow with the number of instructions. */
%define api.prefix {vx}

%code requires {
#include "PARSERS/vexa_parser_tokens.hpp"
#define VXSTYPE vexa_parser_tokens::yystype
}

%code {
#include "PARSERS/vexa_lexical_hooks.hpp"
#include "PARSERS/vexa_parser_actions.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"

using namespace vexa_parser::internal;
using T = glst_vexa_instructions::type_vexa_instruction;

static int vxlex() { return vexa_lexical_hooks::next_token(); }
static void vxerror(const char*) { vexa_syntax_error_report(); }
}

%token PAR_O 2 PAR_F 3 DPOINT 4 MOINS 5 NUMBER 6 VIRG 7 IDENT 8
%token KW_CN 9 KW_CA 10 KW_CT 11 KW_CM 12 KW_DB 13 KW_FB 14 KW_CB 15 KW_SC 16 KW_OC 17
%token KW_DI 18 KW_CI 19 KW_FI 20 KW_OS 21 KW_QQ 22 KW_DT 23 KW_FT 24 KW_PQ 25 KW_DE 26
%token KW_FE 27 KW_QT 28 KW_QO 29 KW_PO 30 KW_FC 31 KW_SS 32 KW_RS 33 KW_FS 34 KW_MS 35
%token KW_PI 36 KW_PT 37 KW_TQ 38 KW_AASKREG 39 KW_RELREG 40 KW_ACK_SESS 41 KW_END_TOOL 42
%token KW_STT_MSG 43 KW_FATAL_PB 44 KW_START_TOOL 45 KW_SESSION_VAR 46 KW_SEND_VEXA_FILE 47
%token KW_LOCK_MODEL 48 KW_UNLOCK_MODEL 49 KW_CHANGE_MODEL 50 KW_ASKREG 51

%start vexa_text

%%

vexa_text: model | question | session | platform ;

model: db_instr objects fb_instr
  | objects
  | db_instr fb_instr { vexa_empty_model_warning(); }
  | db_instr error { vexa_report("Nothing coherent after a DB.", true); }
  | db_instr objects error { vexa_report("Instruction FB expected.", true); }
  ;

objects: object | objects object ;
object: cn_instr | ca_instr | ct_instr | cm_instr | cb_instr | po_instr | pt_instr | pi_instr ;

question: q_body | tq_instr q_body ;
q_body: dt_instr pqs ft_instr
  | dt_instr pqs sets ft_instr
  | dt_instr pqs sets pqs ft_instr
  ;
pqs: pq_instr | pqs pq_instr ;
sets: set | sets set ;
set: de_instr fe_instr | de_instr set_items fe_instr ;
set_items: set_item | set_items set_item ;
set_item: qt_instr | qo_instr ;

session: sc_instr | oc_instr | os_instr | ms_instr | ss_instr | rs_instr | fs_instr | qq_instr
  | fc_instr | di_instr ci_instr fi_instr ;

platform: askreg_instr | aaskreg_instr | relreg_instr | ack_sess_instr | end_tool_instr
  | stt_msg_instr | fatal_pb_instr | start_tool_instr | session_var_instr
  | send_vexa_file_instr | lock_model_instr | unlock_model_instr | change_model_instr ;

int: NUMBER { $$ = $1; }
  | MOINS NUMBER { $$ = $2; $$.i_val = static_cast<std::int32_t>(0u - static_cast<std::uint32_t>($2.i_val)); }
  ;

/* Alone in its state: reduced as soon as the ":" is shifted, so the
   characters are read right after it. */
text: NUMBER DPOINT { $$ = vexa_read_text($1.i_val); } ;

db_instr: KW_DB PAR_O PAR_F
      { vexa_append(T::begin_model, {}); }
  | KW_DB error { vexa_report("\"(\" expected.", true); }
  | KW_DB PAR_O error { vexa_report("\")\" expected.", true); }
  ;

fb_instr: KW_FB PAR_O PAR_F
      { vexa_append(T::end_model, {}); }
  | KW_FB error { vexa_report("\"(\" expected.", true); }
  | KW_FB PAR_O error { vexa_report("\")\" expected.", true); }
  ;

cn_instr: KW_CN PAR_O text VIRG int PAR_F
      { vexa_append(T::create_node, {$3, $5}); }
  | KW_CN error { vexa_report("\"(\" expected.", true); }
  | KW_CN PAR_O error { vexa_report("Text expected.", true); }
  | KW_CN PAR_O text VIRG error { vexa_report("Value expected.", true); }
  | KW_CN PAR_O text error { vexa_report("\",\" expected.", true); }
  | KW_CN PAR_O text VIRG int error { vexa_report("\")\" expected.", true); }
  ;

ca_instr: KW_CA PAR_O text VIRG int VIRG int VIRG int PAR_F
      { vexa_append(T::create_arc, {$3, $5, $7, $9}); }
  | KW_CA error { vexa_report("\"(\" expected.", true); }
  | KW_CA PAR_O error { vexa_report("Text expected.", true); }
  | KW_CA PAR_O text VIRG error { vexa_report("Value expected.", true); }
  | KW_CA PAR_O text VIRG int VIRG error { vexa_report("Value expected.", true); }
  | KW_CA PAR_O text VIRG int VIRG int VIRG error { vexa_report("Value expected.", true); }
  | KW_CA PAR_O text error { vexa_report("\",\" expected.", true); }
  | KW_CA PAR_O text VIRG int error { vexa_report("\",\" expected.", true); }
  | KW_CA PAR_O text VIRG int VIRG int error { vexa_report("\",\" expected.", true); }
  | KW_CA PAR_O text VIRG int VIRG int VIRG int error { vexa_report("\")\" expected.", true); }
  ;

ct_instr: KW_CT PAR_O text VIRG int VIRG text PAR_F
      { vexa_append(T::create_text, {$3, $5, $7}); }
  | KW_CT error { vexa_report("\"(\" expected.", true); }
  | KW_CT PAR_O error { vexa_report("Text expected.", true); }
  | KW_CT PAR_O text VIRG error { vexa_report("Value expected.", true); }
  | KW_CT PAR_O text VIRG int VIRG error { vexa_report("Text expected.", true); }
  | KW_CT PAR_O text error { vexa_report("\",\" expected.", true); }
  | KW_CT PAR_O text VIRG int error { vexa_report("\",\" expected.", true); }
  | KW_CT PAR_O text VIRG int VIRG text error { vexa_report("\")\" expected.", true); }
  ;

cm_instr: KW_CM PAR_O text VIRG int VIRG int VIRG int VIRG text PAR_F
      { vexa_append(T::create_multi_text, {$3, $5, $7, $9, $11}); }
  | KW_CM error { vexa_report("\"(\" expected.", true); }
  | KW_CM PAR_O error { vexa_report("Text expected.", true); }
  | KW_CM PAR_O text VIRG error { vexa_report("Value expected.", true); }
  | KW_CM PAR_O text VIRG int VIRG error { vexa_report("Value expected.", true); }
  | KW_CM PAR_O text VIRG int VIRG int VIRG error { vexa_report("Value expected.", true); }
  | KW_CM PAR_O text VIRG int VIRG int VIRG int VIRG error { vexa_report("Text expected.", true); }
  | KW_CM PAR_O text error { vexa_report("\",\" expected.", true); }
  | KW_CM PAR_O text VIRG int error { vexa_report("\",\" expected.", true); }
  | KW_CM PAR_O text VIRG int VIRG int error { vexa_report("\",\" expected.", true); }
  | KW_CM PAR_O text VIRG int VIRG int VIRG int error { vexa_report("\",\" expected.", true); }
  | KW_CM PAR_O text VIRG int VIRG int VIRG int VIRG text error { vexa_report("\")\" expected.", true); }
  ;

cb_instr: KW_CB PAR_O text VIRG int VIRG int PAR_F
      { vexa_append(T::create_box, {$3, $5, $7}); }
  | KW_CB error { vexa_report("\"(\" expected.", true); }
  | KW_CB PAR_O error { vexa_report("Text expected.", true); }
  | KW_CB PAR_O text VIRG error { vexa_report("Value expected.", true); }
  | KW_CB PAR_O text VIRG int VIRG error { vexa_report("Value expected.", true); }
  | KW_CB PAR_O text error { vexa_report("\",\" expected.", true); }
  | KW_CB PAR_O text VIRG int error { vexa_report("\",\" expected.", true); }
  | KW_CB PAR_O text VIRG int VIRG int error { vexa_report("\")\" expected.", true); }
  ;

po_instr: KW_PO PAR_O int VIRG int VIRG int PAR_F
      { vexa_append(T::object_position, {$3, $5, $7}); }
  | KW_PO PAR_O int VIRG int VIRG int VIRG int VIRG int VIRG int PAR_F
      { if ($3.i_val != -1) vexa_report("Warning, -1 expected as the forst parameter of PO.", false); vexa_append(T::object_position, {$5, $7, $9}); }
  | KW_PO error { vexa_report("\"(\" expected.", true); }
  | KW_PO PAR_O error { vexa_report("positive expected.", true); }
  | KW_PO PAR_O int VIRG error { vexa_report("positive expected.", true); }
  | KW_PO PAR_O int VIRG int VIRG error { vexa_report("positive expected.", true); }
  | KW_PO PAR_O int VIRG int VIRG int VIRG error { vexa_report("positive expected.", true); }
  | KW_PO PAR_O int VIRG int VIRG int VIRG int VIRG error { vexa_report("positive expected.", true); }
  | KW_PO PAR_O int VIRG int VIRG int VIRG int VIRG int VIRG error { vexa_report("positive expected.", true); }
  | KW_PO PAR_O int error { vexa_report("\",\" expected.", true); }
  | KW_PO PAR_O int VIRG int error { vexa_report("\",\" expected.", true); }
  | KW_PO PAR_O int VIRG int VIRG int error { vexa_report("\",\" or \")\" expected.", true); }
  | KW_PO PAR_O int VIRG int VIRG int VIRG int error { vexa_report("\",\" expected.", true); }
  | KW_PO PAR_O int VIRG int VIRG int VIRG int VIRG int error { vexa_report("\",\" expected.", true); }
  | KW_PO PAR_O int VIRG int VIRG int VIRG int VIRG int VIRG int error { vexa_report("\")\" expected.", true); }
  ;

pt_instr: KW_PT PAR_O int VIRG text VIRG int VIRG int PAR_F
      { vexa_append(T::text_position, {$3, $5, $7, $9}); }
  | KW_PT error { vexa_report("\"(\" expected.", true); }
  | KW_PT PAR_O error { vexa_report("integer expected.", true); }
  | KW_PT PAR_O int VIRG error { vexa_report("vexa text expected.", true); }
  | KW_PT PAR_O int VIRG text VIRG error { vexa_report("integer expected.", true); }
  | KW_PT PAR_O int VIRG text VIRG int VIRG error { vexa_report("integer expected.", true); }
  | KW_PT PAR_O int error { vexa_report("\",\" expected.", true); }
  | KW_PT PAR_O int VIRG text error { vexa_report("\",\" expected.", true); }
  | KW_PT PAR_O int VIRG text VIRG int error { vexa_report("\",\" expected.", true); }
  | KW_PT PAR_O int VIRG text VIRG int VIRG int error { vexa_report("\")\" expected.", true); }
  ;

pi_instr: KW_PI PAR_O int VIRG int VIRG int PAR_F
      { /* accepted, dropped */ }
  | KW_PI PAR_O int VIRG int VIRG int VIRG int VIRG int PAR_F
      { /* accepted, dropped */ }
  | KW_PI error { vexa_report("\"(\" expected.", true); }
  | KW_PI PAR_O error { vexa_report("integer expected.", true); }
  | KW_PI PAR_O int VIRG error { vexa_report("positive expected.", true); }
  | KW_PI PAR_O int VIRG int VIRG error { vexa_report("positive expected.", true); }
  | KW_PI PAR_O int VIRG int VIRG int VIRG error { vexa_report("integer expected.", true); }
  | KW_PI PAR_O int VIRG int VIRG int VIRG int VIRG error { vexa_report("integer expected.", true); }
  | KW_PI PAR_O int error { vexa_report("\",\" expected.", true); }
  | KW_PI PAR_O int VIRG int error { vexa_report("\",\" expected.", true); }
  | KW_PI PAR_O int VIRG int VIRG int error { vexa_report("\",\" or \")\" expected.", true); }
  | KW_PI PAR_O int VIRG int VIRG int VIRG int error { vexa_report("\",\" expected.", true); }
  | KW_PI PAR_O int VIRG int VIRG int VIRG int VIRG int error { vexa_report("\")\" expected.", true); }
  ;

tq_instr: KW_TQ PAR_O text VIRG text VIRG int VIRG PAR_F
      { if ($7.i_val != 4) vexa_report("TQ coming from Parvis should be an annulation (value = 4).", true); vexa_append(T::etat_question, {$3, $5, $7, empty_text()}); }
  ;

dt_instr: KW_DT PAR_O PAR_F
      { vexa_append(T::begin_transmission_question, {}); }
  | KW_DT error { vexa_report("\"(\" expected.", true); }
  | KW_DT PAR_O error { vexa_report("\")\" expected.", true); }
  ;

ft_instr: KW_FT PAR_O PAR_F
      { vexa_append(T::end_transmission_question, {}); }
  | KW_FT error { vexa_report("\"(\" expected.", true); }
  | KW_FT PAR_O error { vexa_report("\")\" expected.", true); }
  ;

pq_instr: KW_PQ PAR_O text VIRG text VIRG int PAR_F
      { vexa_append(T::ask_for_service, {$3, $5}); }
  | KW_PQ error { vexa_report("\"(\" expected.", true); }
  | KW_PQ PAR_O error { vexa_report("Text expected.", true); }
  | KW_PQ PAR_O text VIRG error { vexa_report("Text expected.", true); }
  | KW_PQ PAR_O text VIRG text VIRG error { vexa_report("Value expected.", true); }
  | KW_PQ PAR_O text error { vexa_report("\",\" expected.", true); }
  | KW_PQ PAR_O text VIRG text error { vexa_report("\",\" expected.", true); }
  | KW_PQ PAR_O text VIRG text VIRG int error { vexa_report("\")\" expected.", true); }
  ;

de_instr: KW_DE PAR_O PAR_F
      { vexa_append(T::begin_set, {}); }
  | KW_DE error { vexa_report("\"(\" expected.", true); }
  | KW_DE PAR_O error { vexa_report("\")\" expected.", true); }
  ;

fe_instr: KW_FE PAR_O PAR_F
      { vexa_append(T::end_set, {}); }
  | KW_FE error { vexa_report("\"(\" expected.", true); }
  | KW_FE PAR_O error { vexa_report("\")\" expected.", true); }
  ;

qt_instr: KW_QT PAR_O text PAR_F
      { vexa_append(T::question_text, {$3}); }
  | KW_QT error { vexa_report("\"(\" expected.", true); }
  | KW_QT PAR_O error { vexa_report("Text expected.", true); }
  | KW_QT PAR_O text error { vexa_report("\")\" expected.", true); }
  ;

qo_instr: KW_QO PAR_O int PAR_F
      { vexa_append(T::question_object, {$3}); }
  | KW_QO error { vexa_report("\"(\" expected.", true); }
  | KW_QO PAR_O error { vexa_report("Value expected.", true); }
  | KW_QO PAR_O int error { vexa_report("\")\" expected.", true); }
  ;

sc_instr: KW_SC PAR_O text VIRG text PAR_F
      { vexa_append(T::open_connection, {$3, $5}); }
  | KW_SC error { vexa_report("\"(\" expected.", true); }
  | KW_SC PAR_O error { vexa_report("Text expected.", true); }
  | KW_SC PAR_O text VIRG error { vexa_report("Text expected.", true); }
  | KW_SC PAR_O text error { vexa_report("\",\" expected.", true); }
  | KW_SC PAR_O text VIRG text error { vexa_report("\")\" expected.", true); }
  ;

oc_instr: KW_OC PAR_O text VIRG text VIRG text VIRG int PAR_F
      { vexa_append(T::open_communication, {$3, $5, $7, $9}); }
  | KW_OC error { vexa_report("\"(\" expected.", true); }
  | KW_OC PAR_O error { vexa_report("Text expected.", true); }
  | KW_OC PAR_O text VIRG error { vexa_report("Text expected.", true); }
  | KW_OC PAR_O text VIRG text VIRG error { vexa_report("Text expected.", true); }
  | KW_OC PAR_O text VIRG text VIRG text VIRG error { vexa_report("Value expected.", true); }
  | KW_OC PAR_O text error { vexa_report("\",\" expected.", true); }
  | KW_OC PAR_O text VIRG text error { vexa_report("\",\" expected.", true); }
  | KW_OC PAR_O text VIRG text VIRG text error { vexa_report("\",\" expected.", true); }
  | KW_OC PAR_O text VIRG text VIRG text VIRG int error { vexa_report("\")\" expected.", true); }
  ;

di_instr: KW_DI PAR_O PAR_F
      { vexa_append(T::interlocutor_choice, {}); }
  | KW_DI error { vexa_report("\"(\" expected.", true); }
  | KW_DI PAR_O error { vexa_report("\")\" expected.", true); }
  ;

ci_instr: KW_CI PAR_O text VIRG int PAR_F
      { vexa_append(T::here_is_the_interlocutor, {$3, $5}); }
  ;

fi_instr: KW_FI PAR_O PAR_F
      { vexa_append(T::end_interlocutor_choice, {}); }
  | KW_FI error { vexa_report("\"(\" expected.", true); }
  | KW_FI PAR_O error { vexa_report("\")\" expected.", true); }
  ;

os_instr: KW_OS PAR_O text VIRG int VIRG text PAR_F
      { vexa_append(T::begin_session, {$3, as_text($5), $7}); }
  | KW_OS error { vexa_report("\"(\" expected.", true); }
  | KW_OS PAR_O error { vexa_report("Text expected.", true); }
  | KW_OS PAR_O text VIRG error { vexa_report("Value expected.", true); }
  | KW_OS PAR_O text VIRG int VIRG error { vexa_report("Text expected.", true); }
  | KW_OS PAR_O text error { vexa_report("\",\" expected.", true); }
  | KW_OS PAR_O text VIRG int error { vexa_report("\",\" expected.", true); }
  | KW_OS PAR_O text VIRG int VIRG text error { vexa_report("\")\" expected.", true); }
  ;

ms_instr: KW_MS PAR_O int PAR_F
      { vexa_append(T::modification_date, {as_text($3)}); }
  | KW_MS PAR_O int VIRG text VIRG int PAR_F
      { if ($3.i_val != -2) vexa_report("two possible syntax for MS: MS(value) and MS(-2,text,value)", true); vexa_append(T::modification_date, {$3, $5, as_text($7)}); }
  ;

ss_instr: KW_SS PAR_O PAR_F
      { vexa_append(T::suspend_session, {}); }
  ;

rs_instr: KW_RS PAR_O text PAR_F
      { vexa_append(T::restart_session, {$3}); }
  ;

fs_instr: KW_FS PAR_O int PAR_F
      { vexa_append(T::end_session, {$3}); }
  ;

qq_instr: KW_QQ PAR_O int VIRG text PAR_F
      { vexa_append(T::end_menu_transmission, {$3, $5}); }
  | KW_QQ error { vexa_report("\"(\" expected.", true); }
  | KW_QQ PAR_O error { vexa_report("Value expected.", true); }
  ;

fc_instr: KW_FC PAR_O PAR_F
      { vexa_append_instruction(vexa_constructor::make_end_connection()); }
  ;

askreg_instr: KW_ASKREG PAR_O int VIRG int PAR_F
      { if ($5.i_val != 1 && $5.i_val != 2) vexa_report("VEXA_PARSER : you can ask for one or two registrations only.", true); vexa_append(T::vantor_ask_for_registration, {$3, $5}); }
  | KW_ASKREG error { vexa_report("\"(\" expected.", true); }
  | KW_ASKREG PAR_O error { vexa_report("Value expected.", true); }
  | KW_ASKREG PAR_O int VIRG error { vexa_report("Value expected.", true); }
  | KW_ASKREG PAR_O int error { vexa_report("\",\" expected.", true); }
  | KW_ASKREG PAR_O int VIRG int error { vexa_report("\")\" expected.", true); }
  ;

aaskreg_instr: KW_AASKREG PAR_O int VIRG int PAR_F
      { vexa_append(T::vantor_answer_ask_for_reg, {$3, $5}); }
  | KW_AASKREG PAR_O int VIRG int VIRG int PAR_F
      { vexa_append(T::vantor_answer_ask_for_reg, {$3, $5, $7}); }
  | KW_AASKREG error { vexa_report("\"(\" expected.", true); }
  | KW_AASKREG PAR_O error { vexa_report("Value expected.", true); }
  | KW_AASKREG PAR_O int VIRG error { vexa_report("Value expected.", true); }
  | KW_AASKREG PAR_O int VIRG int VIRG error { vexa_report("Value expected.", true); }
  | KW_AASKREG PAR_O int error { vexa_report("\",\" expected.", true); }
  | KW_AASKREG PAR_O int VIRG int error { vexa_report("\",\" expected.", true); }
  | KW_AASKREG PAR_O int VIRG int VIRG int error { vexa_report("\")\" expected.", true); }
  ;

relreg_instr: KW_RELREG PAR_O int PAR_F
      { vexa_append(T::vantor_release_registration, {$3}); }
  | KW_RELREG error { vexa_report("\"(\" expected.", true); }
  | KW_RELREG PAR_O error { vexa_report("A registration id should take place here.", true); }
  | KW_RELREG PAR_O int error { vexa_report("\")\" expected.", true); }
  ;

ack_sess_instr: KW_ACK_SESS PAR_O text PAR_F
      { vexa_append(T::vantor_ack_session, {$3}); }
  | KW_ACK_SESS error { vexa_report("\"(\" expected.", true); }
  | KW_ACK_SESS PAR_O error { vexa_report("A message should take place here.", true); }
  | KW_ACK_SESS PAR_O text error { vexa_report("\")\" expected.", true); }
  ;

end_tool_instr: KW_END_TOOL PAR_O int PAR_F
      { vexa_append(T::vantor_end_tool_exec, {$3}); }
  | KW_END_TOOL error { vexa_report("\"(\" expected.", true); }
  | KW_END_TOOL PAR_O error { vexa_report("Values 0, 1 or 2 are expected.", true); }
  | KW_END_TOOL PAR_O int error { vexa_report("\")\" expected.", true); }
  ;

stt_msg_instr: KW_STT_MSG PAR_O text PAR_F
      { vexa_append(T::vantor_state_message, {$3}); }
  | KW_STT_MSG error { vexa_report("\"(\" expected.", true); }
  | KW_STT_MSG PAR_O error { vexa_report("A message should take place here.", true); }
  | KW_STT_MSG PAR_O text error { vexa_report("\")\" expected.", true); }
  ;

fatal_pb_instr: KW_FATAL_PB PAR_O text PAR_F
      { vexa_append(T::vantor_fatal_pb, {$3}); }
  | KW_FATAL_PB error { vexa_report("\"(\" expected.", true); }
  | KW_FATAL_PB PAR_O error { vexa_report("A message should take place here.", true); }
  | KW_FATAL_PB PAR_O text error { vexa_report("\")\" expected.", true); }
  ;

start_tool_instr: KW_START_TOOL PAR_O text VIRG int VIRG int VIRG int VIRG int VIRG int VIRG int VIRG text VIRG text VIRG text PAR_F
      { vexa_append_instruction(vexa_constructor::make_vantor_start_tool($5.i_val, $7.i_val, $9.i_val, $11.i_val, $13.i_val, $15.i_val, view($17), view($19), view($21), view($3))); }
  | KW_START_TOOL error { vexa_report("\"(\" expected.", true); }
  | KW_START_TOOL PAR_O error { vexa_report("language expected.", true); }
  | KW_START_TOOL PAR_O text VIRG int VIRG error { vexa_report("minor version number (data management) expected.", true); }
  | KW_START_TOOL PAR_O text VIRG int VIRG int VIRG error { vexa_report("major version number (environment) expected.", true); }
  | KW_START_TOOL PAR_O text VIRG int VIRG int VIRG int VIRG error { vexa_report("minor version number (environment) expected.", true); }
  | KW_START_TOOL PAR_O text VIRG int VIRG int VIRG int VIRG int VIRG error { vexa_report("major version number (user interface) expected.", true); }
  | KW_START_TOOL PAR_O text VIRG int VIRG int VIRG int VIRG int VIRG int VIRG error { vexa_report("minor version number (user interface) expected.", true); }
  | KW_START_TOOL PAR_O text VIRG int VIRG int VIRG int VIRG int VIRG int VIRG int VIRG error { vexa_report("tool name expected.", true); }
  | KW_START_TOOL PAR_O text VIRG int VIRG int VIRG int VIRG int VIRG int VIRG int VIRG text VIRG error { vexa_report("tool version expected.", true); }
  | KW_START_TOOL PAR_O text VIRG int VIRG int VIRG int VIRG int VIRG int VIRG int VIRG text VIRG text VIRG error { vexa_report("tool copyright expected.", true); }
  | KW_START_TOOL PAR_O text error { vexa_report("\",\" expected.", true); }
  | KW_START_TOOL PAR_O text VIRG int error { vexa_report("\",\" expected.", true); }
  | KW_START_TOOL PAR_O text VIRG int VIRG int error { vexa_report("\",\" expected.", true); }
  | KW_START_TOOL PAR_O text VIRG int VIRG int VIRG int error { vexa_report("\",\" expected.", true); }
  | KW_START_TOOL PAR_O text VIRG int VIRG int VIRG int VIRG int error { vexa_report("\",\" expected.", true); }
  | KW_START_TOOL PAR_O text VIRG int VIRG int VIRG int VIRG int VIRG int error { vexa_report("\",\" expected.", true); }
  | KW_START_TOOL PAR_O text VIRG int VIRG int VIRG int VIRG int VIRG int VIRG int error { vexa_report("\",\" expected.", true); }
  | KW_START_TOOL PAR_O text VIRG int VIRG int VIRG int VIRG int VIRG int VIRG int VIRG text error { vexa_report("\",\" expected.", true); }
  | KW_START_TOOL PAR_O text VIRG int VIRG int VIRG int VIRG int VIRG int VIRG int VIRG text VIRG text error { vexa_report("\",\" expected.", true); }
  | KW_START_TOOL PAR_O text VIRG int VIRG int VIRG int VIRG int VIRG int VIRG int VIRG text VIRG text VIRG text error { vexa_report("\")\" expected.", true); }
  ;

session_var_instr: KW_SESSION_VAR PAR_O text VIRG int VIRG text PAR_F
      { vexa_append(T::vantor_session_variable, {$3, $5, $7}); }
  | KW_SESSION_VAR error { vexa_report("\"(\" expected.", true); }
  | KW_SESSION_VAR PAR_O error { vexa_report("session variable name expected.", true); }
  | KW_SESSION_VAR PAR_O text VIRG error { vexa_report("type of session variable expected.", true); }
  | KW_SESSION_VAR PAR_O text VIRG int VIRG error { vexa_report("session variable value expected.", true); }
  | KW_SESSION_VAR PAR_O text error { vexa_report("\",\" expected.", true); }
  | KW_SESSION_VAR PAR_O text VIRG int error { vexa_report("\",\" expected.", true); }
  | KW_SESSION_VAR PAR_O text VIRG int VIRG text error { vexa_report("\")\" expected.", true); }
  ;

send_vexa_file_instr: KW_SEND_VEXA_FILE PAR_O text VIRG int PAR_F
      { vexa_append(T::vantor_send_vexa_file, {$3, $5}); }
  | KW_SEND_VEXA_FILE error { vexa_report("\"(\" expected.", true); }
  | KW_SEND_VEXA_FILE PAR_O error { vexa_report("text containing file name expected.", true); }
  | KW_SEND_VEXA_FILE PAR_O text VIRG error { vexa_report("integer value expected.", true); }
  | KW_SEND_VEXA_FILE PAR_O text error { vexa_report("\",\" expected.", true); }
  | KW_SEND_VEXA_FILE PAR_O text VIRG int error { vexa_report("\")\" expected.", true); }
  ;

lock_model_instr: KW_LOCK_MODEL PAR_O PAR_F
      { vexa_append(T::vantor_lock_model, {}); }
  | KW_LOCK_MODEL error { vexa_report("\"(\" expected.", true); }
  | KW_LOCK_MODEL PAR_O error { vexa_report("\")\" expected.", true); }
  ;

unlock_model_instr: KW_UNLOCK_MODEL PAR_O PAR_F
      { vexa_append(T::vantor_unlock_model, {}); }
  | KW_UNLOCK_MODEL error { vexa_report("\"(\" expected.", true); }
  | KW_UNLOCK_MODEL PAR_O error { vexa_report("\")\" expected.", true); }
  ;

change_model_instr: KW_CHANGE_MODEL PAR_O PAR_F
      { vexa_append(T::vantor_change_model, {}); }
  | KW_CHANGE_MODEL error { vexa_report("\"(\" expected.", true); }
  | KW_CHANGE_MODEL PAR_O error { vexa_report("\")\" expected.", true); }
  ;
%%
