/*
 * Turns VEXA instructions into their text form, maps types to wire codes and back, and manages
 * argument lists and programs. Both directions of the code mapping, and the closing-code test,
 * rest on two parallel tables where one position stands for one code. An instruction's text is its
 * code followed by its arguments in list order, so argument order is part of the format. Appending
 * and destroying work through the shared list header, so they act on every copy of an instruction,
 * while the duplicate functions give a separate header.
 */
#include "PLATE_FORME/vexa/glst_vexa_instructions.hpp"

#include <algorithm>
#include <cctype>

#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/images.hpp"

template class glistes<glst_vexa_instructions::vexa_instruction,
                       glst_vexa_instructions::internal_glst_vexa_instruction_tag>;

namespace glst_vexa_instructions {

using T = type_vexa_instruction;
using args = glst_vexa_args::internal_glst_vexa_arg;

// Position p here pairs with position p of table_de_conversion: 28 holds "DB" and begin_model. The
// closing codes must stay together in positions 0 to 26, because is_it_last_vexa_instruction scans
// that range.
const std::array<std::string_view, nb_types> internal_codes = {
    "FB", "FI", "FS", "FC", "FT", "KO", "SS", "ASKREG", "AASKREG", "ACK_SESS", "RELREG",
    "END_TOOL", "FATAL_PB", "STT_MSG", "START_TOOL", "SEND_VEXA_FILE", "SESSION_VAR",
    "LOCK_MODEL", "UNLOCK_MODEL", "CHANGE_MODEL", "IT", "QQ", "OS", "SC", "FQ", "SI", "OC",
    "MS", "DB", "CN", "CA", "CT", "CM", "CB", "DE", "DR", "FR", "PX", "SU", "RT", "TR", "RO",
    "TQ", "AD", "HD", "DG", "CE", "DC", "DS", "FF", "MI", "TD", "FA", "TL", "VI", "FL", "DI",
    "CI", "RQ", "ME", "MT", "DQ", "CQ", "AQ", "HQ", "VQ", "EQ", "SQ", "DT", "PQ", "QT", "FE",
    "QO", "RS", "DF", "CD", "MO", "PO", "PT", "PI",
};

// Must follow the order of internal_codes entry for entry. A swap on one side alone would still
// compile, but would write and read the wrong code for both types.
const tab_int table_de_conversion = {
    T::end_model, T::end_interlocutor_choice, T::end_session, T::end_connection,
    T::end_transmission_question, T::knock_out, T::suspend_session,
    T::vantor_ask_for_registration, T::vantor_answer_ask_for_reg, T::vantor_ack_session,
    T::vantor_release_registration, T::vantor_end_tool_exec, T::vantor_fatal_pb,
    T::vantor_state_message, T::vantor_start_tool, T::vantor_send_vexa_file,
    T::vantor_session_variable, T::vantor_lock_model, T::vantor_unlock_model,
    T::vantor_change_model, T::it, T::end_menu_transmission, T::begin_session,
    T::open_connection, T::end_qtree, T::remove_int_points, T::open_communication,
    T::modification_date, T::begin_model, T::create_node, T::create_arc, T::create_text,
    T::create_multi_text, T::create_box, T::begin_set, T::begin_answer, T::end_answer,
    T::proximite, T::suppress, T::reponse_texte, T::reponse_trace, T::reponse_objet,
    T::etat_question, T::afficher_dialogue, T::cacher_dialogue, T::detruire_dialogue,
    T::creer_dialogue, T::debut_dialogue, T::dialogue_suite, T::end_dialog,
    T::make_interactive_msg, T::domain_table, T::end_domain_table, T::interlocutor_table,
    T::one_interlocutor, T::end_interlocutor_table, T::interlocutor_choice,
    T::here_is_the_interlocutor, T::reponse_question, T::obj_en_evidence, T::txt_en_evidence,
    T::begin_qtree, T::create_main_question, T::add_question, T::help_question,
    T::enable_main_question, T::disable_main_question, T::suppress_main_question,
    T::begin_transmission_question, T::ask_for_service, T::question_text, T::end_set,
    T::question_object, T::restart_session, T::ask_for_description, T::get_into_page,
    T::specific_information, T::object_position, T::text_position, T::intermediary_point,
};

namespace {

// The types whose texts the parser reads: an empty text is written "0:"
// there so the text form reads back. TQ keeps its bare empty fourth
// argument, which its grammar requires.
bool empty_text_has_count(T t) {
  // In the types left to the default, an empty text serves as a blank slot; make_txt_en_evidence
  // and make_add_question rely on this to mark a value as not given.
  switch (t) {
  case T::create_node: case T::create_arc: case T::create_text: case T::create_multi_text:
  case T::create_box: case T::text_position: case T::ask_for_service: case T::question_text:
  case T::open_connection: case T::open_communication: case T::here_is_the_interlocutor:
  case T::begin_session: case T::modification_date: case T::restart_session:
  case T::end_menu_transmission: case T::vantor_ack_session: case T::vantor_state_message:
  case T::vantor_fatal_pb: case T::vantor_start_tool: case T::vantor_session_variable:
  case T::vantor_send_vexa_file:
    return true;
  default:
    return false;
  }
}

// The text form, whatever its length.
std::string text_form(const vexa_instruction& i) {
  std::string r = type_vexa_instruction_to_string(i.instruction);
  r += '(';
  const bool counted = empty_text_has_count(i.instruction);
  bool first = true;
  // The comma goes before every argument but the first, even when the argument itself writes
  // nothing, so a blank slot keeps its position: 12, "NAME", "" and 5 in a txt_en_evidence give
  // MT(12,4:NAME,,5).
  for (const auto* n = i.arguments->premier.get(); n; n = n->suivant.get()) {
    if (!first) r += ',';
    first = false;
    const glst_vexa_args::vexa_arg& a = n->obj;
    if (a.est_entier()) {
      r += std::to_string(a.entier_si_entier());
    } else if (!a.string_si_pas_entier().empty() || counted) {
      // The length prefix lets a text hold commas or parentheses without escaping: "a,b" is
      // written 3:a,b.
      r += std::to_string(a.string_si_pas_entier().size());
      r += ':';
      r += a.string_si_pas_entier();
    }
  }
  r += ')';
  return r;
}

glst_vexa_args::vexa_arg nth(const vexa_instruction& i, std::int32_t n) {
  return args::contenu(args::nieme_element(*i.arguments, n));
}

// Traces the whole instruction before throwing. It uses text_form, not vexa_instruction_to_string,
// so an instruction over the length limit can still be traced instead of raising vstring_too_long
// here.
[[noreturn]] void wrong_kind(const vexa_instruction& i, std::int32_t n, std::string_view returning,
                             std::string_view expected) {
  utilitaires_traces::affiche_trace(
      utilitaires_traces::categorie_de_traces::internal_error,
      "GET_NIEME_ARG returning " + std::string(returning) + " : the argument #" + images::integer(n) +
          " of instruction " + text_form(i) + " is not " + std::string(expected));
  throw glst_vexa_args::illegal_vexa_argument("GET_NIEME_ARG");
}

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

} // namespace

// The new instruction gets a header of its own, so a later add_argument on it does not change the
// caller's arg.
vexa_instruction create_vexa_instruction(T typ, const arg_liste& arg) {
  return vexa_instruction{typ, shared_arguments(arg)};
}

vexa_instruction create_vexa_instruction(T typ) { return vexa_instruction{typ, shared_arguments()}; }

T get_instruction_type(const vexa_instruction& i) { return i.instruction; }

std::int32_t get_nb_arg(const vexa_instruction& i) { return args::taille_liste(*i.arguments); }

// The new list is stored through the shared header, so every copy of i sees the added argument
// too. Use duplicate_vexa_instruction first when a copy must stay as it was.
void add_argument(vexa_instruction& i, std::int32_t ival) {
  *i.arguments = args::ajouter_queue(glst_vexa_args::create_vexa_arg_entier(ival), *i.arguments);
}

void add_argument(vexa_instruction& i, std::string_view sval) {
  // The conversion comes before any change to the list, so a text that is too long leaves i
  // untouched.
  add_argument(i, vt_strings::to_vstring(sval));
}

void add_argument(vexa_instruction& i, const vt_strings::vstring& sval) {
  *i.arguments = args::ajouter_queue(glst_vexa_args::create_vexa_arg_chaine(sval), *i.arguments);
}

// No kind check, unlike the typed forms below. As n past the count gives the last argument,
// compare with get_nb_arg first when an argument is optional.
glst_vexa_args::vexa_arg get_nieme_arg_rec(const vexa_instruction& i, std::int32_t n) { return nth(i, n); }

std::int32_t get_nieme_arg_int(const vexa_instruction& i, std::int32_t n) {
  const glst_vexa_args::vexa_arg a = nth(i, n);
  if (glst_vexa_args::is_vexa_string_arg(a)) wrong_kind(i, n, "an INTEGER", "an INTEGER");
  return a.entier_si_entier();
}

vt_strings::vstring get_nieme_arg(const vexa_instruction& i, std::int32_t n) {
  const glst_vexa_args::vexa_arg a = nth(i, n);
  if (glst_vexa_args::is_vexa_integer_arg(a)) wrong_kind(i, n, "a VSTRING", "a STRING");
  return vt_strings::to_vstring(a.string_si_pas_entier());
}

std::string get_nieme_arg_str(const vexa_instruction& i, std::int32_t n) {
  const glst_vexa_args::vexa_arg a = nth(i, n);
  if (glst_vexa_args::is_vexa_integer_arg(a)) wrong_kind(i, n, "a STRING", "a STRING");
  return std::string(a.string_si_pas_entier());
}

vt_strings::vstring vexa_instruction_to_string(const vexa_instruction& i) {
  const std::string t = text_form(i);
  // The limit applies to the whole text, not to each argument: one 350-character text in a
  // create_node is a legal argument, but CN(350:...) takes 358 characters and throws.
  if (t.size() > static_cast<std::size_t>(vt_strings::vstring_size))
    throw vt_strings::vstring_too_long("VEXA_INSTRUCTION_TO_STRING");
  return vt_strings::to_vstring(t);
}

std::string vexa_instruction_to_string_str(const vexa_instruction& i) {
  return vt_strings::to_string(vexa_instruction_to_string(i));
}

std::string type_vexa_instruction_to_string(T tp_i) {
  // A linear search gives the position, which then indexes internal_codes. The throw is reached
  // only by a value that the table does not hold.
  for (std::size_t p = 0; p < table_de_conversion.size(); ++p)
    if (table_de_conversion[p] == tp_i) return std::string(internal_codes[p]);
  throw illegal_vexa_instruction("TYPE_VEXA_INSTRUCTION_TO_STRING");
}

T string_to_type_vexa_instruction(std::string_view s) {
  // Only trailing spaces are dropped; a leading space or a tab makes the lookup fail. "db  "
  // becomes "DB", found at position 28, and gives begin_model.
  std::string_view code = s;
  while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
  std::string up(code);
  std::transform(up.begin(), up.end(), up.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  for (std::size_t p = 0; p < internal_codes.size(); ++p)
    if (internal_codes[p] == up) return table_de_conversion[p];
  throw range_failure("STRING_TO_TYPE_VEXA_INSTRUCTION : no code " + std::string(s));
}

vexa_instruction duplicate_vexa_instruction(const vexa_instruction& ci) {
  return vexa_instruction{ci.instruction, shared_arguments(args::copie_liste(*ci.arguments))};
}

void destroy_vexa_instruction(vexa_instruction& i) { args::erase_lst(*i.arguments); }

void destroy_vexa_program(programme& prog) {
  // Arguments are emptied first, while the program's cells can still be walked. Copies of these
  // instructions held elsewhere lose their arguments as well.
  for (const auto* n = prog.premier.get(); n; n = n->suivant.get()) args::erase_lst(*n->obj.arguments);
  internal_glst_vexa_instruction::erase_lst(prog);
}

void duplicate_vexa_program(const programme& prog_in, programme& prog_out) {
  // Building in a local list lets prog_in and prog_out be the same object, and leaves prog_out
  // unchanged if a copy throws.
  programme copy;
  for (const auto* n = prog_in.premier.get(); n; n = n->suivant.get())
    copy = internal_glst_vexa_instruction::ajouter_queue(duplicate_vexa_instruction(n->obj), copy);
  prog_out = copy;
}

bool is_it_last_vexa_instruction(std::string_view s) {
  const auto last = static_cast<std::size_t>(instruction_d_arret_last);
  // The upper bound is included, so "OC(1,2)" matches at position 26 while "MS(" at 27 does not.
  // The comparison is case-sensitive and looks only at the leading characters.
  for (std::size_t p = static_cast<std::size_t>(instruction_d_arret_first); p <= last; ++p)
    if (starts_with(s, internal_codes[p])) return true;
  return false;
}

bool is_it_last_vexa_instruction(const vt_strings::vstring& vs) {
  return is_it_last_vexa_instruction(vt_strings::to_string(vs));
}

bool is_it_special_vexa_instruction(std::string_view s) {
  // The MS and QQ entries include the first argument, so MS(-2,3:abc) matches and MS(3:abc) does
  // not.
  static constexpr std::array<std::string_view, 17> prefixes = {
      "SEND_VEXA_FILE", "SESSION_VAR", "UNLOCK_MODEL", "CHANGE_MODEL", "START_TOOL", "LOCK_MODEL",
      "ACK_SESS", "END_TOOL", "FATAL_PB", "STT_MSG", "MS(-2,", "QQ(-2,", "OS", "SS", "RS", "FS", "FC",
  };
  for (const std::string_view p : prefixes)
    if (s.size() > p.size() && starts_with(s, p)) return true;
  return false;
}

bool is_it_special_vexa_instruction(const vt_strings::vstring& vs) {
  return is_it_special_vexa_instruction(vt_strings::to_string(vs));
}

} // namespace glst_vexa_instructions
