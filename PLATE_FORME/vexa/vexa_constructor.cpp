/*
 * Builds VEXA instructions, one maker for each message or variant, nearly all through build, which
 * creates the instruction and appends the arguments in the order given. That order, the fixed
 * constants and the choice between an empty text, a blank and no argument together decide the text
 * form, so they must not be changed on one side of the exchange alone. Numbers out of range raise
 * range_failure through natural and positive, while refuse traces the problem and raises
 * vexa_constructor_error. Values that are not checked are passed on as given.
 */
#include "PLATE_FORME/vexa/vexa_constructor.hpp"

#include <limits>

#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"

namespace vexa_constructor {

using T = glst_vexa_instructions::type_vexa_instruction;
using glst_vexa_instructions::add_argument;
using glst_vexa_instructions::create_vexa_instruction;

namespace {

// An instruction of type t with the given arguments, in order.
template <class... Args>
vexa_instruction build(T t, const Args&... a) {
  // The fold over the comma operator runs left to right, so the arguments land in call order. Each
  // one's C++ type selects the add_argument overload: a std::int32_t becomes an integer argument,
  // a text becomes a text argument.
  vexa_instruction i = create_vexa_instruction(t);
  (add_argument(i, a), ...);
  return i;
}

// Keeps a slot from being written with no content: in a creer_dialogue an empty text would leave
// nothing between the commas, while the blank is written as "1: ".
text blank_if_empty(text s) { return s.empty() ? text(" ") : s; }

// Returns the value so that the check can sit inside a build call. The name passed in what starts
// the error message; 0 is accepted here, but not by positive.
std::int32_t natural(std::int32_t v, const char* what) {
  if (v < 0) throw range_failure(std::string(what) + " : negative value");
  return v;
}

std::int32_t positive(std::int32_t v, const char* what) {
  if (v < 1) throw range_failure(std::string(what) + " : value below 1");
  return v;
}

// The trace is written before the throw, so the refusal is recorded even when a caller catches the
// exception.
[[noreturn]] void refuse(const char* trace) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error, trace);
  throw vexa_constructor_error(trace);
}

// Shared by the four message makers below, which differ only in kind: make_send_warning("hello")
// gives MO(2,5:hello).
vexa_instruction mo(std::int32_t kind, text texte) { return build(T::specific_information, kind, blank_if_empty(texte)); }

} // namespace

// The makers in this group take no argument, yet the text form keeps its parentheses: DB().
vexa_instruction make_begin_model() { return build(T::begin_model); }
vexa_instruction make_end_model() { return build(T::end_model); }
vexa_instruction make_debut_reponse() { return build(T::begin_answer); }
vexa_instruction make_debut_ensemble() { return build(T::begin_set); }
vexa_instruction make_fin_ensemble() { return build(T::end_set); }
// The overload with a page and a query uses the same type, so a reader tells the two apart by the
// argument count: none here, three there.
vexa_instruction make_ask_for_description() { return build(T::ask_for_description); }
vexa_instruction make_begin_transmission_question() { return build(T::begin_transmission_question); }
vexa_instruction make_end_transmission_question() { return build(T::end_transmission_question); }
vexa_instruction make_begin_qtree() { return build(T::begin_qtree); }
vexa_instruction make_end_qtree() { return build(T::end_qtree); }
vexa_instruction make_debut_dialogue() { return build(T::debut_dialogue); }
vexa_instruction make_fin_dialogue() { return build(T::end_dialog); }
vexa_instruction make_end_connection() { return build(T::end_connection); }
vexa_instruction make_domain_table() { return build(T::domain_table); }
vexa_instruction make_end_domain_table() { return build(T::end_domain_table); }
vexa_instruction make_interlocutor_table() { return build(T::interlocutor_table); }
vexa_instruction make_end_interlocutor_table() { return build(T::end_interlocutor_table); }
vexa_instruction make_lock_model() { return build(T::vantor_lock_model); }
vexa_instruction make_unlock_model() { return build(T::vantor_unlock_model); }
vexa_instruction make_change_model() { return build(T::vantor_change_model); }

// For an empty text the result depends on the type: begin_session is among those that
// empty_text_has_count lists and gives OS(0:), while reponse_texte is not and gives RT().
vexa_instruction make_begin_session(text session_name) { return build(T::begin_session, session_name); }
vexa_instruction make_start_connexion(text identifier) { return build(T::open_connection, identifier); }
vexa_instruction make_modification_date(text val) { return build(T::modification_date, val); }
vexa_instruction make_reponse_texte(text texte) { return build(T::reponse_texte, texte); }
vexa_instruction make_reponse_trace(text texte) { return build(T::reponse_trace, texte); }
vexa_instruction make_question_text(text le_texte) { return build(T::question_text, le_texte); }
vexa_instruction make_enable_main_question(text n) { return build(T::enable_main_question, n); }
vexa_instruction make_disable_main_question(text n) { return build(T::disable_main_question, n); }
vexa_instruction make_suppress_main_question(text n) { return build(T::suppress_main_question, n); }
vexa_instruction make_vantor_state_message(text state_msg) { return build(T::vantor_state_message, state_msg); }
vexa_instruction make_vantor_fatal_pb(text err_msg) { return build(T::vantor_fatal_pb, err_msg); }
vexa_instruction make_vantor_ack_session(text sid) { return build(T::vantor_ack_session, sid); }

// In this group only make_get_into_page checks its number; the others pass it on unchanged, and a
// negative one is written with its minus sign.
vexa_instruction make_fin_reponse(std::int32_t val) { return build(T::end_answer, val); }
vexa_instruction make_reponse_objet(std::int32_t num_vexa) { return build(T::reponse_objet, num_vexa); }
vexa_instruction make_obj_en_evidence(std::int32_t num_vexa) { return build(T::obj_en_evidence, num_vexa); }
vexa_instruction make_question_object(std::int32_t num_obj) { return build(T::question_object, num_obj); }
vexa_instruction make_delete_objet(std::int32_t obj_ref) { return build(T::suppress, obj_ref); }
vexa_instruction make_get_into_page(std::int32_t box_number) {
  return build(T::get_into_page, natural(box_number, "MAKE_GET_INTO_PAGE"));
}
vexa_instruction make_afficher_dialogue(std::int32_t d) { return build(T::afficher_dialogue, d); }
vexa_instruction make_cacher_dialogue(std::int32_t d) { return build(T::cacher_dialogue, d); }
vexa_instruction make_detruire_dialogue(std::int32_t d) { return build(T::detruire_dialogue, d); }
vexa_instruction make_vantor_release_registration(std::int32_t id) {
  return build(T::vantor_release_registration, id);
}

vexa_instruction make_send_log_msg_line(text texte) { return mo(1, texte); }
vexa_instruction make_send_warning(text texte) { return mo(2, texte); }
vexa_instruction make_copyright(text texte) { return mo(3, texte); }
vexa_instruction make_send_exec_stat(text texte) { return mo(4, texte); }

vexa_instruction make_creer_noeud(text obj_type, std::int32_t num_obj) {
  return build(T::create_node, obj_type, num_obj);
}

// The page number is negated on the way out: 12 is sent as -12, and 0 stays 0. page_never_opened
// is the exception and goes out unchanged, so that it can still be recognised.
vexa_instruction make_creer_boite(text obj_type, std::int32_t num_obj, std::int32_t related_page) {
  // The lowest integer has no negation.
  if (related_page == std::numeric_limits<std::int32_t>::min())
    throw range_failure("MAKE_CREER_BOITE : related page has no negation");
  const std::int32_t page = related_page == page_never_opened ? page_never_opened : -related_page;
  return build(T::create_box, obj_type, num_obj, page);
}

// The four integers and texts go out in parameter order, with num_obj_deb before num_obj_fin. Both
// are plain integers, so swapping them at a call compiles and silently reverses the two ends.
vexa_instruction make_creer_connecteur(text cnc_type, std::int32_t cnc_num, std::int32_t num_obj_deb,
                                       std::int32_t num_obj_fin) {
  return build(T::create_arc, cnc_type, cnc_num, num_obj_deb, num_obj_fin);
}

// The object number sits between the two texts. An empty le_texte is still written, as in
// CT(4:NAME,7,0:).
vexa_instruction make_creer_texte(text nom_attr, std::int32_t num_obj, text le_texte) {
  return build(T::create_text, nom_attr, num_obj, le_texte);
}

// Gives one create_multi_text per line, numbered from 1. Lines "ab" and "" of attribute NAME on
// object 7 become CM(4:NAME,7,1,1,2:ab) and CM(4:NAME,7,2,1,0:). An empty list gives an empty
// program.
programme make_creer_texte_multi(text nom_attr, std::int32_t num_obj,
                                 const glst_chaine_variables::internal_glst_chv::liste& le_texte) {
  using lines = glst_chaine_variables::internal_glst_chv;
  // Converted once, ahead of the loop, so a name that is too long fails before any line is built,
  // even when the list is empty.
  const vt_strings::vstring attr = vt_strings::to_vstring(nom_attr);
  programme prog;
  std::int32_t k = 1;
  // The cursor moves on a copy, which leaves the caller's list position alone; k advances with it,
  // so the line number follows list order and also counts empty lines.
  for (lines::liste walk = lines::premier_element(le_texte); !lines::el_courant_est_vide(walk);
       walk = lines::suivant(walk), ++k) {
    const vexa_instruction cm = build(T::create_multi_text, attr, num_obj, k, 1, lines::contenu(walk));
    prog = glst_vexa_instructions::internal_glst_vexa_instruction::ajouter_queue(cm, prog);
  }
  return prog;
}

// Horizontal comes before vertical, as in make_intermediary_point; all three values are integers,
// so the compiler cannot catch a wrong order.
vexa_instruction make_object_position(std::int32_t node_ref, std::int32_t pos_h, std::int32_t pos_v) {
  return build(T::object_position, node_ref, pos_h, pos_v);
}

vexa_instruction make_intermediary_point(std::int32_t arc_ref, std::int32_t pos_h, std::int32_t pos_v) {
  return build(T::intermediary_point, arc_ref, pos_h, pos_v);
}

vexa_instruction make_remove_int_points(std::int32_t pag_id, std::int32_t obj_id) {
  return build(T::remove_int_points, pag_id, obj_id);
}

vexa_instruction make_proximite(std::int32_t obj_ref, std::int32_t obj_a_positionner) {
  return build(T::proximite, obj_ref, obj_a_positionner);
}

vexa_instruction make_ask_for_description(std::int32_t page_id, std::int32_t query) {
  // Called only for their checks, so their results are dropped. Page 0 is allowed but query starts
  // at 1, making DF(-2,0,1) the lowest accepted form.
  natural(page_id, "MAKE_ASK_FOR_DESCRIPTION");
  positive(query, "MAKE_ASK_FOR_DESCRIPTION");
  return build(T::ask_for_description, -2, page_id, query);
}

// Same type as the version without arguments: DE() there, DE(name,type) here.
vexa_instruction make_debut_ensemble(text nom_ens, std::int32_t type_ens) {
  return build(T::begin_set, nom_ens, type_ens);
}

vexa_instruction make_txt_en_evidence(std::int32_t num_vexa, text typ_txt, std::int32_t begin_i,
                                      std::int32_t end_i) {
  // Checked before anything is built. A zero in begin_i or end_i is legal and means that the bound
  // is not given.
  if (end_i < 0) refuse("MAKE_TXT_EN_EVIDENCE : END_I argument is illegal");
  vexa_instruction i = build(T::txt_en_evidence, num_vexa, typ_txt);
  // A zero bound is sent as an empty text, not as 0, so its slot stays blank and the argument
  // count remains four: object 12, "NAME", 0 and 5 give MT(12,4:NAME,,5).
  if (begin_i == 0) add_argument(i, text()); else add_argument(i, begin_i);
  if (end_i == 0) add_argument(i, text()); else add_argument(i, end_i);
  return i;
}

// Level must be 1, 2 or 3. The leading 1 is fixed, and an empty message leaves its slot blank:
// KO(1,,2).
vexa_instruction make_knock_out(text message, std::int32_t level) {
  if (level < 1 || level > 3) refuse("MAKE_KNOCK_OUT : bad value for LEVEL");
  return build(T::knock_out, 1, message, level);
}

vexa_instruction make_creer_dialogue(std::int32_t number, std::int32_t typ, std::int32_t nb_of_button,
                                     text wintitle, text helptext, text title, std::int32_t input,
                                     std::int32_t multi_line, text default_text) {
  // The three titles get a blank when empty, but default_text does not: an empty default ends the
  // text form with a bare comma before the closing parenthesis.
  return build(T::creer_dialogue, number, typ, nb_of_button, blank_if_empty(wintitle),
               blank_if_empty(helptext), blank_if_empty(title), input, multi_line, default_text);
}

vexa_instruction make_dialogue_suite(std::int32_t dialog_number, text text_line) {
  return build(T::dialogue_suite, dialog_number, text_line);
}

vexa_instruction make_msg_inter(std::int32_t dialog_number, std::int32_t tp_msg, text msg) {
  return build(T::make_interactive_msg, dialog_number, tp_msg, msg);
}

// An empty mess must stay empty: the fourth argument of TQ is then written bare, as in
// TQ(1:S,1:Q,2,). Passing it through blank_if_empty would send a one-space text instead.
vexa_instruction make_etat_question(text nom_s, text nomq, std::int32_t etat, text mess) {
  return build(T::etat_question, nom_s, nomq, etat, mess);
}

vexa_instruction make_ask_for_service(text libelle_racine, text libelle_question) {
  return build(T::ask_for_service, libelle_racine, libelle_question);
}

vexa_instruction make_help_question(text question_name, text help_message) {
  return build(T::help_question, question_name, help_message);
}

// The closing 1 is a fixed third argument that callers cannot choose.
vexa_instruction make_reponse_question(text nom_s, text nomq) {
  return build(T::reponse_question, nom_s, nomq, 1);
}

vexa_instruction make_create_main_question(text name_main_question) {
  return build(T::create_main_question, name_main_question, 3, 3);
}

// Always produces nine arguments, with blank slots for what is not set. An ordinary type t with no
// behaviour, set_item not set, historic true, stop_authorized false, an empty formalisme_resultat
// and active true gives AQ(1:P,1:Q,t,,,2,1,,1).
vexa_instruction make_add_question(text attached_question_name, text question_name,
                                   std::int32_t question_type, std::int32_t question_sb_behaviour,
                                   yes_no_none set_item, bool historic, bool stop_authorized,
                                   text formalisme_resultat, bool active) {
  // The range test relies on question_type_terminal being the lowest type constant and
  // question_type_terminal_object_is_sent the highest; a new type must fall between them or the
  // test must change.
  if (question_type < question_type_terminal || question_type > question_type_terminal_object_is_sent)
    refuse("MAKE_ADD_QUESTION : bad value for QUESTION_TYPE");
  if (question_sb_behaviour != question_sb_behaviour_none &&
      question_sb_behaviour != question_sb_behaviour_at_least_one &&
      question_sb_behaviour != question_sb_behaviour_only_one)
    refuse("MAKE_ADD_QUESTION : bad value for QUESTION_SB_BEHAVIOUR");

  vexa_instruction i = build(T::add_question, attached_question_name, question_name);
  // The single-object type has no value of its own on the wire. It is sent as the several-objects
  // type, and the next argument tells them apart: 3 for one object, 4 for several.
  add_argument(i, question_type == question_type_terminal_object_is_sent
                      ? question_type_terminal_objects_are_sent
                      : question_type);
  // For the two object types this slot is already taken, so question_sb_behaviour is validated
  // above but then has no effect.
  if (question_type == question_type_terminal_objects_are_sent) add_argument(i, 4);
  else if (question_type == question_type_terminal_object_is_sent) add_argument(i, 3);
  else if (question_sb_behaviour != question_sb_behaviour_none) add_argument(i, question_sb_behaviour);
  else add_argument(i, text());
  switch (set_item) {
  case yes_no_none::yn_yes: add_argument(i, 1); break;
  case yes_no_none::yn_no: add_argument(i, 2); break;
  case yes_no_none::yn_not_set: add_argument(i, text()); break;
  }
  // The flags are sent as 1 or 2, and not all the same way round: historic and stop_authorized
  // send 2 for true, while active sends 1 for true.
  add_argument(i, historic ? 2 : 1);
  add_argument(i, stop_authorized ? 2 : 1);
  add_argument(i, formalisme_resultat);
  add_argument(i, active ? 1 : 2);
  return i;
}

vexa_instruction make_end_menu_transmission(bool after_connection) {
  // The argument is 3 or 2, so neither result matches the "QQ(-2," prefix tested by
  // is_it_special_vexa_instruction.
  return build(T::end_menu_transmission, after_connection ? 3 : 2);
}

vexa_instruction make_end_session(std::int32_t tp_fs) {
  // Zero means no argument at all: FS() rather than FS(0). Any other value, negative ones
  // included, is sent as is.
  return tp_fs == 0 ? build(T::end_session) : build(T::end_session, tp_fs);
}

// The third argument is fixed at 3; the last is 2 for a new model and 1 otherwise.
vexa_instruction make_one_interlocutor(text service_name, text about_service, bool is_it_a_new_model) {
  return build(T::one_interlocutor, service_name, about_service, 3, is_it_a_new_model ? 2 : 1);
}

vexa_instruction make_start_comunication(std::int32_t version_dg_1, std::int32_t version_dg_2) {
  return build(T::open_communication, version_dg_1, version_dg_2);
}

vexa_instruction make_vantor_start_tool(std::int32_t maj_data_api, std::int32_t min_data_api,
                                        std::int32_t maj_evcm_api, std::int32_t min_evcm_api,
                                        std::int32_t maj_usri_api, std::int32_t min_usri_api,
                                        text tool_name, text tool_version, text toll_copyrght,
                                        text language) {
  const char* const op = "MAKE_VANTOR_START_TOOL";
  // Language is the last parameter but the first argument sent. It is not blanked when empty, as
  // this type writes an empty text as 0:. The six version numbers share op, so a failure names
  // this maker but not the number at fault.
  return build(T::vantor_start_tool, language, natural(maj_data_api, op), natural(min_data_api, op),
               natural(maj_evcm_api, op), natural(min_evcm_api, op), natural(maj_usri_api, op),
               natural(min_usri_api, op), blank_if_empty(tool_name), blank_if_empty(tool_version),
               blank_if_empty(toll_copyrght));
}

vexa_instruction make_vantor_end_tool_exec(std::int32_t typ_end) {
  // Two different failures are possible: a negative value raises range_failure here, and one above
  // end_on_error raises vexa_constructor_error on the next step.
  natural(typ_end, "MAKE_VANTOR_END_TOOL_EXEC");
  if (typ_end > end_on_error) refuse("MAKE_VANTOR_END_TOOL_EXEC : bad value for TYP_END");
  return build(T::vantor_end_tool_exec, typ_end);
}

vexa_instruction make_vantor_session_variable(text svar_name, text var_value, bool is_persistent) {
  // The persistence flag goes between the name and the value, unlike in the parameter list: X, v
  // and true give SESSION_VAR(1:X,1,1:v).
  return build(T::vantor_session_variable, svar_name, is_persistent ? 1 : 0, var_value);
}

vexa_instruction make_send_vexa_file(text f_name, bool delete_it_when_finished) {
  return build(T::vantor_send_vexa_file, f_name, delete_it_when_finished ? delete_it : do_not_delete_it);
}

vexa_instruction make_vantor_ask_for_registration(std::int32_t nb_abonnements) {
  positive(nb_abonnements, "MAKE_VANTOR_ASK_FOR_REGISTRATION");
  // The pid comes from the running process, not from the caller, so the message must be built in
  // the process that asks for the registration.
  return build(T::vantor_ask_for_registration, interface_os::get_pid(), nb_abonnements);
}

vexa_instruction make_vantor_answer_ask_for_reg(std::int32_t pid_demandeur, std::int32_t abo_1,
                                                std::int32_t abo_2) {
  const char* const op = "MAKE_VANTOR_ANSWER_ASK_FOR_REG";
  vexa_instruction i = build(T::vantor_answer_ask_for_reg, positive(pid_demandeur, op), positive(abo_1, op));
  // A zero abo_2 is left out instead of sent: 120, 5, 0 gives AASKREG(120,5). A reader must check
  // get_nb_arg, because asking for argument 3 of that form returns the last one, 5.
  if (natural(abo_2, op) > 0) add_argument(i, abo_2);
  return i;
}

} // namespace vexa_constructor
