// VEXA instructions: the 80 instruction types and their wire codes, the
// instruction record, its text form (the wire and file format), typed
// argument access, programs (lists of instructions), and the two prefix
// tests that frame message sequences and pick out platform instructions.
//
// Sharing: an instruction's argument list is one list header shared by
// every copy of the instruction (assignment, a program's element, the
// result of contenu). Destroying the instruction empties that header, so
// every holder then sees an empty list; cells stay alive while any list
// header still reaches them. The duplicate_ operations copy the cells.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "PLATE_FORME/vexa/glst_vexa_args.hpp"
#include "TOOL_API/glistes.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace glst_vexa_instructions {

enum class type_vexa_instruction : std::uint8_t {
  begin_model, end_transmission_question, end_model, begin_session, suspend_session,
  restart_session, end_session, modification_date, end_connection, create_node,
  create_arc, create_text, create_multi_text, create_box, open_connection,
  open_communication, begin_set, end_set, begin_answer, end_answer,
  proximite, suppress, reponse_texte, reponse_trace, specific_information,
  reponse_objet, etat_question, afficher_dialogue, cacher_dialogue, detruire_dialogue,
  creer_dialogue, debut_dialogue, dialogue_suite, end_dialog, make_interactive_msg,
  domain_table, end_domain_table, interlocutor_table, one_interlocutor, end_interlocutor_table,
  interlocutor_choice, here_is_the_interlocutor, end_interlocutor_choice, knock_out,
  end_menu_transmission, reponse_question, obj_en_evidence, txt_en_evidence, end_qtree,
  begin_qtree, create_main_question, add_question, help_question, enable_main_question,
  disable_main_question, suppress_main_question, begin_transmission_question, ask_for_service,
  question_text, question_object, get_into_page, ask_for_description,
  vantor_ask_for_registration, vantor_answer_ask_for_reg, vantor_release_registration,
  vantor_ack_session, vantor_end_tool_exec, vantor_state_message, vantor_fatal_pb,
  vantor_session_variable, it, vantor_send_vexa_file, vantor_start_tool, vantor_lock_model,
  vantor_unlock_model, vantor_change_model, object_position, text_position, remove_int_points,
  intermediary_point,
};
constexpr std::int32_t nb_types = 80;

// One literal per wire code, in the internal order; the first 27 are the
// closing codes.
enum class internal_type_vexa_instruction : std::uint8_t {
  i_fb, i_fi, i_fs, i_fc, i_ft, i_ko, i_ss, i_askreg, i_aaskreg, i_ack_sess, i_relreg,
  i_end_tool, i_fatal_pb, i_stt_msg, i_start_tool, i_send_vexa_file, i_session_var,
  i_lock_model, i_unlock_model, i_change_model, i_it, i_qq, i_os, i_sc, i_fq, i_si, i_oc,
  i_ms, i_db, i_cn, i_ca, i_ct, i_cm, i_cb, i_de, i_dr, i_fr, i_px, i_su, i_rt, i_tr, i_ro,
  i_tq, i_ad, i_hd, i_dg, i_ce, i_dc, i_ds, i_ff, i_mi, i_td, i_fa, i_tl, i_vi, i_fl, i_di,
  i_ci, i_rq, i_me, i_mt, i_dq, i_cq, i_aq, i_hq, i_vq, i_eq, i_sq, i_dt, i_pq, i_qt, i_fe,
  i_qo, i_rs, i_df, i_cd, i_mo, i_po, i_pt, i_pi,
};

// The closing codes: internal positions first_arret .. last_arret.
constexpr internal_type_vexa_instruction instruction_d_arret_first = internal_type_vexa_instruction::i_fb;
constexpr internal_type_vexa_instruction instruction_d_arret_last = internal_type_vexa_instruction::i_oc;

using tab_int = std::array<type_vexa_instruction, nb_types>;
// Wire code (internal position) to instruction type, one to one.
extern const tab_int table_de_conversion;
// The wire code of each internal position ("FB", ..., "PI").
extern const std::array<std::string_view, nb_types> internal_codes;

// A type missing from the conversion table.
VANTOR_FAILURE(illegal_vexa_instruction, "GLST_VEXA_INSTRUCTIONS.ILLEGAL_VEXA_INSTRUCTION");

using arg_liste = glst_vexa_args::internal_glst_vexa_arg::liste;

// The argument list of an instruction: a header shared by the copies of the
// instruction (see the note at the top). Never null.
class shared_arguments {
public:
  shared_arguments() : header_(make()) {}
  explicit shared_arguments(const arg_liste& l) : header_(make(l)) {}

  arg_liste& operator*() const { return *header_; }
  arg_liste* operator->() const { return header_.get(); }
  // Same shared header.
  bool operator==(const shared_arguments&) const = default;

private:
  // One header per instruction of a model: taken from the cell pools.
  template <class... A>
  static std::shared_ptr<arg_liste> make(const A&... a) {
    if constexpr (cell_pool::enabled)
      return std::allocate_shared<arg_liste>(cell_pool::allocator<arg_liste>{}, a...);
    else
      return std::make_shared<arg_liste>(a...);
  }

  std::shared_ptr<arg_liste> header_;
};

struct vexa_instruction {
  type_vexa_instruction instruction{};
  shared_arguments arguments;

  bool operator==(const vexa_instruction&) const = default;
};

struct internal_glst_vexa_instruction_tag {
  static constexpr const char* name = "GLST_VEXA_INSTRUCTIONS.INTERNAL_GLST_VEXA_INSTRUCTION";
  // Built by appends and read in order: no cache until a cursor move records.
  static constexpr bool lazy_position_cache = true;
  // A model holds millions of them.
  static constexpr bool pooled_cells = true;
};
using internal_glst_vexa_instruction = glistes<vexa_instruction, internal_glst_vexa_instruction_tag>;
// A VEXA program.
using programme = internal_glst_vexa_instruction::liste;

// An instruction whose argument list shares arg's cells.
vexa_instruction create_vexa_instruction(type_vexa_instruction typ, const arg_liste& arg);
vexa_instruction create_vexa_instruction(type_vexa_instruction typ);

type_vexa_instruction get_instruction_type(const vexa_instruction& i);
std::int32_t get_nb_arg(const vexa_instruction& i);

void add_argument(vexa_instruction& i, std::int32_t ival);
// Over 350 characters: string_too_long, nothing appended.
void add_argument(vexa_instruction& i, std::string_view sval);
void add_argument(vexa_instruction& i, const vt_strings::vstring& sval);
// add_argument(i, "text") is the text form, not a bool or integer.
inline void add_argument(vexa_instruction& i, const char* sval) { add_argument(i, std::string_view(sval)); }

// The n-th argument (n past the count: the last one). n below 1:
// range_failure; no argument: the argument list's
// illegal_use_of_liste_error. The typed forms trace under internal_error
// and raise illegal_vexa_argument on an argument of the other kind.
glst_vexa_args::vexa_arg get_nieme_arg_rec(const vexa_instruction& i, std::int32_t n);
std::int32_t get_nieme_arg_int(const vexa_instruction& i, std::int32_t n);
vt_strings::vstring get_nieme_arg(const vexa_instruction& i, std::int32_t n);
std::string get_nieme_arg_str(const vexa_instruction& i, std::int32_t n);

// The text form: CODE(arg,arg,...). Integers in decimal ("-" when
// negative); a text "L:chars" as held; an empty text "0:" in the types the
// parser reads texts of (but TQ), nothing in the others. Over 350
// characters: vstring_too_long.
vt_strings::vstring vexa_instruction_to_string(const vexa_instruction& i);
std::string vexa_instruction_to_string_str(const vexa_instruction& i);

// The wire code ("DB", "START_TOOL").
std::string type_vexa_instruction_to_string(type_vexa_instruction tp_i);
// Case-insensitive, trailing blanks ignored; no such code: range_failure.
type_vexa_instruction string_to_type_vexa_instruction(std::string_view s);

// A new instruction with copies of the arguments in new cells.
vexa_instruction duplicate_vexa_instruction(const vexa_instruction& ci);
// Empties the shared argument list; the type stays.
void destroy_vexa_instruction(vexa_instruction& i);
// Empties every instruction's arguments, then the program.
void destroy_vexa_program(programme& prog);
// prog_out becomes duplicates of prog_in's instructions (its former value
// is dropped, not destroyed).
void duplicate_vexa_program(const programme& prog_in, programme& prog_out);

// The text begins with a closing code (the code alone counts).
bool is_it_last_vexa_instruction(std::string_view s);
bool is_it_last_vexa_instruction(const vt_strings::vstring& vs);
// The text begins with a platform prefix and holds more than it.
bool is_it_special_vexa_instruction(std::string_view s);
bool is_it_special_vexa_instruction(const vt_strings::vstring& vs);

} // namespace glst_vexa_instructions

extern template class glistes<glst_vexa_instructions::vexa_instruction,
                              glst_vexa_instructions::internal_glst_vexa_instruction_tag>;
