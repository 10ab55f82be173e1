/*
 * Shows messages to the user and asks questions through dialogs. The put_ functions turn their
 * arguments into a list of lines and a list of objects and, except for a plain log line, pass them
 * to internal_put_message, which runs a result, an emphasis or a state phase. The result and state
 * phases print to standard output in a stand-alone process and otherwise send one VEXA sequence to
 * the client. The put_ functions work only between init_current_display and term_current_display.
 * The questions each build a dialog, activate it, read the answer and then destroy it.
 */
#include "PLATE_FORME/display/current_display.hpp"

#include <string>

#include "PLATE_FORME/display/utilitaires_dialogue.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/types_predefinis.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"

namespace current_display {

namespace {

using glst = glst_chaine_variables::internal_glst_chv;
using gecid = glst_extended_vexa_id::internal_glst_ecid;
using gint = glst_integer::internal_glst_integer;
using gvi = glst_vexa_instructions::internal_glst_vexa_instruction;
using utilitaires_traces::affiche_trace;
using utilitaires_traces::categorie_de_traces;
namespace ud = utilitaires_dialogue;
namespace ie = interface_environnement;
namespace vc = vexa_constructor;
namespace llmm = low_level_model_management;

// True between init_current_display and term_current_display; check_init reads it.
bool operationnel = false;
const std::string separator(55, '=');
const std::string object_line = "     -> Object #";

// Called first in each put_ function, so that a call outside the initialized period throws before
// anything is shown or sent.
void check_init() {
  if (!operationnel) throw display_not_initialized();
}

void trace(const std::string& text) { affiche_trace(categorie_de_traces::u_current_display, text); }

// The process's mode; before the global context is started a process is
// stand-alone, as the context's own initial value says.
bool stand_alone() {
  try {
    return contexte_global::est_autonome();
  } catch (const contexte_global::contexte_global_not_initialized&) {
    return true;
  }
}

// Hands each line to show as a std::string, first to last. An empty list calls show not even once,
// which is how the callers end up with an empty sequence.
template <class F>
void each_line(const lines& lmsg, F show) {
  for (lines l = glst::premier_element(lmsg); !glst::el_courant_est_vide(l); l = glst::suivant(l))
    show(vt_strings::to_string(glst::contenu(l)));
}

// An empty sequence is not sent, but the list is destroyed in both cases, so the caller must not
// use seq again after this call.
void send_sequence(gvi::liste& seq) {
  if (!gvi::est_vide(seq)) ie::send_vexa_sequence(ie::side::CLIENT, gvi::premier_element(seq));
  glst_vexa_instructions::destroy_vexa_program(seq);
}

// The text goes through a vstring, so a one-string message is bound by the size of that type.
lines one_line(std::string_view msg) { return glst::ajouter_queue(vt_strings::to_vstring(msg), lines{}); }

object_list one_object(const extended_vexa_id& id) { return gecid::ajouter_queue(id, object_list{}); }

// Each integer at the head: the objects in the reverse order of the list.
object_list objects_of(const integer_list& ints, vexa_page_id page) {
  // The list 3, 7, 9 comes out as 9, 7, 3, and result_phase shows the objects in that order.
  object_list objs;
  for (integer_list l = gint::premier_element(ints); !gint::el_courant_est_vide(l); l = gint::suivant(l))
    objs = gecid::ajouter_tete(llmm::create_extended_vexa_id(gint::contenu(l), page), objs);
  return objs;
}

// Without this check an empty object list would reach result_phase and be shown as a message about
// no object at all. The text is traced before the throw, so the cause is on record even if the
// caller swallows display_error.
void refuse_empty(bool empty, const std::string& what) {
  if (!empty) return;
  const std::string text = what + " cannot be an empty list";
  affiche_trace(categorie_de_traces::internal_error, text);
  throw display_error(text);
}

// A title given by the caller wins over the one derived from the kind of message.
std::string title_of(msg_type tp_msg, std::string_view set_res_tittle) {
  if (!set_res_tittle.empty()) return std::string(set_res_tittle);
  switch (tp_msg) {
  case msg_type::T_NORMAL: return "Message";
  case msg_type::T_WARNING: return "Warning";
  case msg_type::T_ERROR: return "Error";
  }
  // Reached only by a value outside the three kinds.
  return {};
}

// Takes one of three forms: printed lines in a stand-alone process, plain trace replies when there
// is no object, or a titled set holding the message and its objects. The title is used only when
// there are objects.
void result_phase(const lines& lmsg, msg_type tp_msg, const object_list& l_eobj, std::int32_t line_number,
                  const std::string& title) {
  if (stand_alone()) {
    gest_es_standard::affiche(separator);
    each_line(lmsg, [](const std::string& s) { gest_es_standard::affiche(s); });
    // The title is repeated for each object. Two objects under "Warning" print the separator, the
    // message lines, "Warning", the first object, "Warning", the second object and the separator.
    for (object_list o = gecid::premier_element(l_eobj); !gecid::el_courant_est_vide(o); o = gecid::suivant(o)) {
      gest_es_standard::affiche(title);
      gest_es_standard::affiche(object_line + llmm::extended_vexa_id_to_string(gecid::contenu(o)));
    }
    gest_es_standard::affiche(separator);
    return;
  }
  gvi::liste seq;
  // With no object there is nothing to group, so each line goes out as a separate trace reply, and
  // neither the title nor the kind of message is sent.
  if (gecid::est_vide(l_eobj)) {
    each_line(lmsg, [&](const std::string& s) { seq = gvi::ajouter_queue(vc::make_reponse_trace(s), seq); });
    send_sequence(seq);
    return;
  }
  if (line_number != 0) {
    if (gecid::taille_liste(l_eobj) > 1)
      affiche_trace(categorie_de_traces::internal_error,
                    "INTERNAL_PUT_MESSAGE : Warning, cannot associate line attribute to more than one object. The "
                    "first one will be used for target");
    throw types_predefinis::not_implemented("INTERNAL_PUT_MESSAGE : line attribute of a designated object");
  }
  // An object reply carries only the object's number, not its page. One object off the root page
  // is therefore enough to have all of them written as text lines with their full identifier:
  // object 12 on the root page and object 5 on another page both become text.
  bool off_root = false;
  for (object_list o = gecid::premier_element(l_eobj); !gecid::el_courant_est_vide(o); o = gecid::suivant(o))
    if (llmm::get_pag_id(gecid::contenu(o)) != llmm::root_page_id) off_root = true;
  const std::int32_t set_type = tp_msg == msg_type::T_NORMAL    ? vc::ensemble_normal
                                : tp_msg == msg_type::T_WARNING ? vc::ensemble_warning
                                                                : vc::ensemble_erreur;
  // Opens the set that make_fin_ensemble closes below; whatever is to appear under the title must
  // be appended between the two.
  seq = gvi::ajouter_queue(vc::make_debut_ensemble(title, set_type), seq);
  if (off_root) {
    // With objects given as text, the separator and the title are repeated inside the set, close
    // to the layout printed by a stand-alone process.
    seq = gvi::ajouter_queue(vc::make_reponse_texte(separator), seq);
    seq = gvi::ajouter_queue(vc::make_reponse_texte(title), seq);
  }
  each_line(lmsg, [&](const std::string& s) { seq = gvi::ajouter_queue(vc::make_reponse_texte(s), seq); });
  for (object_list o = gecid::premier_element(l_eobj); !gecid::el_courant_est_vide(o); o = gecid::suivant(o)) {
    const extended_vexa_id id = gecid::contenu(o);
    seq = gvi::ajouter_queue(off_root ? vc::make_reponse_texte(object_line + llmm::extended_vexa_id_to_string(id))
                                      : vc::make_reponse_objet(llmm::get_obj_id(id)),
                             seq);
  }
  // The set has to be closed before the sequence leaves, as send_sequence sends the whole list and
  // then destroys it.
  seq = gvi::ajouter_queue(vc::make_fin_ensemble(), seq);
  send_sequence(seq);
}

// Shows the message in a blocking dialog with one button. The kind of message chooses only the
// window category; the title is "Message" for all kinds, and the caller's own title is not used
// here.
void emphasis_phase(const lines& lmsg, msg_type tp_msg) {
  const ud::categorie_fenetre cat = tp_msg == msg_type::T_NORMAL    ? ud::categorie_fenetre::NORMAL
                                    : tp_msg == msg_type::T_WARNING ? ud::categorie_fenetre::WARNING
                                                                    : ud::categorie_fenetre::ERREUR;
  ud::dialogue d = ud::creer_dialogue(ud::type_dialogue::MESSAGE_BLOQUANT_1_BOUTONS, cat, "no help");
  d = ud::nommer_dialogue(d, "Message");
  // The dialog is given a single text, so a list of two or more lines is refused, not joined.
  if (glst::taille_liste(lmsg) > 1) throw display_error("INTERNAL_PUT_MESSAGE : several lines for a dialog");
  d = ud::affecte_message(d, vt_strings::to_string(glst::contenu(glst::premier_element(lmsg))));
  d = ud::cree_fenetre_dialogue(d);
  d = ud::activer_dialogue(d, false, true);
  d = ud::detruire_dialogue(d);
}

// The form used when neither a result nor emphasis is asked for. It receives only the lines: the
// kind, the title and the objects do not reach the user this way.
void state_phase(const lines& lmsg) {
  if (stand_alone()) {
    each_line(lmsg, [](const std::string& s) { gest_es_standard::affiche(s); });
    return;
  }
  gvi::liste seq;
  each_line(lmsg, [&](const std::string& s) { seq = gvi::ajouter_queue(vc::make_vantor_state_message(s), seq); });
  send_sequence(seq);
}

// A question dialog: created with help "no help", named by a non-empty
// title, given its message.
ud::dialogue question(ud::type_dialogue typ, std::string_view msg, std::string_view title) {
  // Each dialog call returns the dialogue to go on with, so its result has to be assigned back.
  // The window does not exist yet on return: the caller adds its entries first and then calls
  // cree_fenetre_dialogue.
  ud::dialogue d = ud::creer_dialogue(typ, ud::categorie_fenetre::NORMAL, "no help");
  if (!title.empty()) d = ud::nommer_dialogue(d, title);
  return ud::affecte_message(d, msg);
}

// Each line of the list as one entry: an empty one as " ", a repeated one
// with blanks added until it is accepted.
void add_list_entries(ud::dialogue& d, const lines& list) {
  // Entries have to differ because an answer comes back as text, and get_numero_item finds the
  // item's number from that text.
  each_line(list, [&](const std::string& s) {
    std::string entry = s.empty() ? " " : s;
    // A refused entry is taken for a duplicate. With "A" three times in the list, the first goes
    // in as "A", the second as "A " after one refusal, and the third as "A" with two blanks after
    // two.
    for (;;) {
      try {
        d = ud::affecter_entree(d, entry);
        return;
      } catch (const ud::pb_dialogue&) {
        entry = vt_strings::to_string(vt_strings::to_vstring(entry + " "));
      }
    }
  });
}

} // namespace

// A second call without term_current_display in between is refused, so one part of the program
// cannot take over a display that another has already started.
void init_current_display() {
  if (operationnel) {
    affiche_trace(categorie_de_traces::internal_error, "INIT_CURRENT_DISPLAY : The unit is already initialized");
    throw display_error("INIT_CURRENT_DISPLAY");
  }
  operationnel = true;
}

// Needs an earlier init_current_display; afterwards the unit can be initialized again.
void term_current_display() {
  check_init();
  operationnel = false;
}

// The two flags choose the phases: result alone gives the result phase, emphasis alone the dialog,
// both give the result and then the dialog, and neither gives the state phase. The result comes
// first, so it has already been sent or printed while the blocking dialog waits for the user.
void internal_put_message(const lines& lmsg, msg_type tp_msg, const object_list& l_eobj, bool emphasis, bool result,
                          std::int32_t line_number, std::string_view set_res_tittle) {
  trace("--> INTERNAL_PUT_MESSAGE (listes)");
  const std::string title = title_of(tp_msg, set_res_tittle);
  if (result) result_phase(lmsg, tp_msg, l_eobj, line_number, title);
  if (emphasis) emphasis_phase(lmsg, tp_msg);
  if (!result && !emphasis) state_phase(lmsg);
  trace("<-- INTERNAL_PUT_MESSAGE (listes)");
}

// Wraps the string as a list of one line, which also satisfies the one-line rule of the emphasis
// dialog.
void internal_put_message(std::string_view msg, msg_type tp_msg, const object_list& l_eobj, bool emphasis,
                          bool result, std::int32_t line_number, std::string_view set_res_tittle) {
  trace("--> INTERNAL_PUT_MESSAGE (string)");
  internal_put_message(one_line(msg), tp_msg, l_eobj, emphasis, result, line_number, set_res_tittle);
  trace("<-- INTERNAL_PUT_MESSAGE (string)");
}

// ---- put_msg ------------------------------------------------------------------------

void put_msg(std::string_view message, bool emphasis, bool result, bool historic, std::string_view set_res_tittle) {
  check_init();
  // historic counts only without emphasis. The message then becomes one log line, or one printed
  // line in a stand-alone process, and result and the title are ignored. With emphasis, historic
  // has no effect.
  if (historic && !emphasis) {
    if (stand_alone()) {
      gest_es_standard::affiche(message);
    } else {
      gvi::liste seq = gvi::ajouter_queue(vc::make_send_log_msg_line(message), gvi::liste{});
      send_sequence(seq);
    }
    return;
  }
  internal_put_message(message, msg_type::T_NORMAL, object_list{}, emphasis, result, 0, set_res_tittle);
}

// Naming an object forces the result phase, the only one that shows objects; emphasis adds the
// dialog to it.
void put_msg(std::string_view message, const extended_vexa_id& num_obj, bool emphasis,
             std::string_view set_res_tittle) {
  check_init();
  internal_put_message(message, msg_type::T_NORMAL, one_object(num_obj), emphasis, true, 0, set_res_tittle);
}

void put_msg(std::string_view message, vexa_obj_id num_obj, vexa_page_id page_id_of_object, bool emphasis,
             std::string_view set_res_tittle) {
  check_init();
  internal_put_message(message, msg_type::T_NORMAL,
                       one_object(llmm::create_extended_vexa_id(num_obj, page_id_of_object)), emphasis, true, 0,
                       set_res_tittle);
}

// The numbers all belong to the one page given. The empty list is refused here, before objects_of,
// so that the error names the caller's own argument.
void put_msg(std::string_view message, const integer_list& num_obj, vexa_page_id page_id_of_objects, bool emphasis,
             std::string_view set_res_tittle) {
  check_init();
  refuse_empty(gint::est_vide(num_obj), "PUT_MSG : NUM_OBJ");
  internal_put_message(message, msg_type::T_NORMAL, objects_of(num_obj, page_id_of_objects), emphasis, true, 0,
                       set_res_tittle);
}

void put_msg(std::string_view message, const object_list& lst_eid, bool emphasis, std::string_view set_res_tittle) {
  check_init();
  refuse_empty(gecid::est_vide(lst_eid), "PUT_MSG : LST_EID");
  internal_put_message(message, msg_type::T_NORMAL, lst_eid, emphasis, true, 0, set_res_tittle);
}

// Several lines are accepted as a result, but with emphasis the list may hold only one, as the
// dialog refuses more.
void put_msg(const lines& message, const object_list& lst_eid, bool emphasis, std::string_view set_res_tittle) {
  check_init();
  refuse_empty(gecid::est_vide(lst_eid), "PUT_MSG : LST_EID");
  internal_put_message(message, msg_type::T_NORMAL, lst_eid, emphasis, true, 0, set_res_tittle);
}

// The unnamed text is not used. A line_number of 0 stands for no line, which is what the forms
// without this parameter pass.
void put_msg(std::string_view message, const extended_vexa_id& enum_obj, std::string_view,
             std::int32_t line_number, bool emphasis, std::string_view set_res_tittle) {
  check_init();
  internal_put_message(message, msg_type::T_NORMAL, one_object(enum_obj), emphasis, true, line_number,
                       set_res_tittle);
}

void put_msg(std::string_view message, vexa_obj_id num_obj, std::string_view, vexa_page_id page_id_of_object,
             std::int32_t line_number, bool emphasis, std::string_view set_res_tittle) {
  check_init();
  internal_put_message(message, msg_type::T_NORMAL,
                       one_object(llmm::create_extended_vexa_id(num_obj, page_id_of_object)), emphasis, true,
                       line_number, set_res_tittle);
}

// ---- put_warning ----------------------------------------------------------------------

void put_warning(std::string_view message, bool emphasis) {
  // Without an object, emphasis chooses between the dialog and the result phase. Passing !emphasis
  // as result means that exactly one of them runs and the state phase never does.
  check_init();
  internal_put_message(message, msg_type::T_WARNING, object_list{}, emphasis, !emphasis, 0, "");
}

// With an object the result phase always runs, and emphasis adds the dialog instead of replacing
// the result.
void put_warning(std::string_view message, const extended_vexa_id& num_obj, bool emphasis) {
  check_init();
  internal_put_message(message, msg_type::T_WARNING, one_object(num_obj), emphasis, true, 0, "");
}

void put_warning(std::string_view message, const integer_list& num_obj, vexa_page_id page_id_of_objects,
                 bool emphasis) {
  check_init();
  refuse_empty(gint::est_vide(num_obj), "PUT_WARNING : NUM_OBJ");
  internal_put_message(message, msg_type::T_WARNING, objects_of(num_obj, page_id_of_objects), emphasis, true, 0, "");
}

void put_warning(std::string_view message, const object_list& lst_eid, bool emphasis) {
  check_init();
  refuse_empty(gecid::est_vide(lst_eid), "PUT_WARNING : LST_EID");
  internal_put_message(message, msg_type::T_WARNING, lst_eid, emphasis, true, 0, "");
}

void put_warning(std::string_view message, const extended_vexa_id& e_num_obj, std::string_view,
                 std::int32_t line_number, bool emphasis) {
  check_init();
  internal_put_message(message, msg_type::T_WARNING, one_object(e_num_obj), emphasis, true, line_number, "");
}

void put_warning(std::string_view message, vexa_obj_id num_obj, std::string_view, vexa_page_id page_id_of_object,
                 std::int32_t line_number, bool emphasis) {
  check_init();
  internal_put_message(message, msg_type::T_WARNING,
                       one_object(llmm::create_extended_vexa_id(num_obj, page_id_of_object)), emphasis, true,
                       line_number, "");
}

// ---- put_error ------------------------------------------------------------------------

namespace {
// Called last in each put_error, so the message has been shown or sent before panique_a_bord ends
// the operation. With fatal false it does nothing and the caller goes on.
void after_error(std::string_view message, bool fatal) {
  if (fatal) throw types_predefinis::panique_a_bord(std::string(message));
}
} // namespace

// As for a warning without an object, the message takes just one form: the dialog with emphasis,
// the result phase without.
void put_error(std::string_view message, bool emphasis, bool fatal) {
  check_init();
  internal_put_message(message, msg_type::T_ERROR, object_list{}, emphasis, !emphasis, 0, "");
  after_error(message, fatal);
}

void put_error(const lines& message, bool emphasis, bool fatal) {
  check_init();
  internal_put_message(message, msg_type::T_ERROR, object_list{}, emphasis, !emphasis, 0, "");
  // The exception carries only the first line of the message, or an empty text when the list has
  // no element.
  after_error(message.premier ? vt_strings::to_string(message.premier->obj) : std::string(), fatal);
}

void put_error(std::string_view message, const extended_vexa_id& num_obj, bool emphasis, bool fatal) {
  check_init();
  internal_put_message(message, msg_type::T_ERROR, one_object(num_obj), emphasis, true, 0, "");
  after_error(message, fatal);
}

// An empty object list throws display_error even when fatal is true, because the check comes
// before the message and before after_error.
void put_error(std::string_view message, const integer_list& num_obj, vexa_page_id page_id_of_objects,
               bool emphasis, bool fatal) {
  check_init();
  refuse_empty(gint::est_vide(num_obj), "PUT_ERROR : NUM_OBJ");
  internal_put_message(message, msg_type::T_ERROR, objects_of(num_obj, page_id_of_objects), emphasis, true, 0, "");
  after_error(message, fatal);
}

void put_error(std::string_view message, const object_list& lst_eid, bool emphasis, bool fatal) {
  check_init();
  refuse_empty(gecid::est_vide(lst_eid), "PUT_ERROR : LST_EID");
  internal_put_message(message, msg_type::T_ERROR, lst_eid, emphasis, true, 0, "");
  after_error(message, fatal);
}

void put_error(std::string_view message, const extended_vexa_id& enum_obj, std::string_view,
               std::int32_t line_number, bool emphasis, bool fatal) {
  check_init();
  internal_put_message(message, msg_type::T_ERROR, one_object(enum_obj), emphasis, true, line_number, "");
  after_error(message, fatal);
}

void put_error(std::string_view message, vexa_obj_id num_obj, std::string_view, vexa_page_id page_id_of_object,
               std::int32_t line_number, bool emphasis, bool fatal) {
  check_init();
  internal_put_message(message, msg_type::T_ERROR,
                       one_object(llmm::create_extended_vexa_id(num_obj, page_id_of_object)), emphasis, true,
                       line_number, "");
  after_error(message, fatal);
}

// ---- Questions --------------------------------------------------------------------------

bool choice_one_out_of_two(std::string_view msg, std::string_view, std::string_view, std::string_view title) {
  ud::dialogue d = question(ud::type_dialogue::MESSAGE_BLOQUANT_2_BOUTONS, msg, title);
  d = ud::cree_fenetre_dialogue(d);
  d = ud::activer_dialogue(d, false, true);
  // The answer must be read before detruire_dialogue, so it is kept in a local. True means that
  // the user did not cancel.
  const bool confirmed = !ud::annulation_demandee(d);
  d = ud::detruire_dialogue(d);
  return confirmed;
}

void select_items_in_list(std::string_view msg, const lines& list, std::string_view, std::string_view,
                          std::string_view title, integer_list& result) {
  // Emptied at the start, so a cancelled dialog leaves an empty list and not the caller's earlier
  // content.
  result = integer_list{};
  ud::dialogue d = question(ud::type_dialogue::M_SELECTIONS_PARMI_N, msg, title);
  add_list_entries(d, list);
  d = ud::cree_fenetre_dialogue(d);
  d = ud::activer_dialogue(d, false, true);
  // Choices are counted from 1. Each number is put at the head, so choices numbered 2 and then 5
  // come back as 5, 2.
  if (!ud::annulation_demandee(d))
    for (std::int32_t i = 1; i <= ud::get_nb_choix(d); ++i)
      result = gint::ajouter_tete(ud::get_numero_item(d, ud::get_nieme_choix(d, i)), result);
  d = ud::detruire_dialogue(d);
}

// Returns the number of the chosen item, or 0 when the user cancels or confirms with nothing
// chosen.
std::int32_t select_item_in_list(std::string_view msg, const lines& list, std::string_view, std::string_view,
                                 std::string_view title, bool automatic_default) {
  ud::internal::trace("--> SELECT_ITEM_IN_LIST ( " + std::string(msg) + ", LIST, BUTTON1, BUTTON2, " +
                      std::string(title) + ", RESULT, " + images::boolean(automatic_default) + ")");
  ud::dialogue d = question(ud::type_dialogue::UNE_SELECTION_PARMI_N, msg, title);
  add_list_entries(d, list);
  d = ud::cree_fenetre_dialogue(d);
  // The caller's flag takes the place of the constant true that the other questions pass here.
  d = ud::activer_dialogue(d, false, automatic_default);
  std::int32_t position = 0;
  if (!ud::annulation_demandee(d) && ud::get_nb_choix(d) > 0)
    position = ud::get_numero_item(d, ud::get_nieme_choix(d, 1));
  d = ud::detruire_dialogue(d);
  ud::internal::trace("<-- SELECT_ITEM_IN_LIST");
  return position;
}

// Offers up to 25 fixed choices and returns the number of the chosen entry, or 0 for a cancelled
// dialog or no choice. The two unnamed texts before the title are not used.
std::int32_t select_one_in_many(std::string_view msg, std::string_view choice_1, std::string_view choice_2,
                                std::string_view choice_3, std::string_view choice_4, std::string_view choice_5,
                                std::string_view choice_6, std::string_view choice_7, std::string_view choice_8,
                                std::string_view choice_9, std::string_view choice_10, std::string_view choice_11,
                                std::string_view choice_12, std::string_view choice_13, std::string_view choice_14,
                                std::string_view choice_15, std::string_view choice_16, std::string_view choice_17,
                                std::string_view choice_18, std::string_view choice_19, std::string_view choice_20,
                                std::string_view choice_21, std::string_view choice_22, std::string_view choice_23,
                                std::string_view choice_24, std::string_view choice_25, std::string_view,
                                std::string_view, std::string_view title) {
  const std::string_view choices[] = {choice_1,  choice_2,  choice_3,  choice_4,  choice_5,  choice_6,  choice_7,
                                      choice_8,  choice_9,  choice_10, choice_11, choice_12, choice_13, choice_14,
                                      choice_15, choice_16, choice_17, choice_18, choice_19, choice_20, choice_21,
                                      choice_22, choice_23, choice_24, choice_25};
  ud::dialogue d;
  std::int32_t position = 0;
  // Unlike add_list_entries, which pads a repeated entry until it is accepted, this function turns
  // the refusal into a display_error. The choices given must therefore differ from one another.
  try {
    d = question(ud::type_dialogue::UNE_SELECTION_PARMI_N, msg, title);
    // Empty choices are never entered in the dialog, so the position returned is that of an entry
    // in the dialog and not always the number of the parameter.
    for (const std::string_view c : choices)
      if (!c.empty()) d = ud::affecter_entree(d, c);
    d = ud::cree_fenetre_dialogue(d);
    d = ud::activer_dialogue(d, false, true);
  } catch (const ud::pb_dialogue&) {
    affiche_trace(categorie_de_traces::internal_error, "SELECT_ONE_IN_MANY : One entry seems to be duplicated");
    throw display_error("SELECT_ONE_IN_MANY");
  }
  if (!ud::annulation_demandee(d) && ud::get_nb_choix(d) > 0)
    position = ud::get_numero_item(d, ud::get_nieme_choix(d, 1));
  d = ud::detruire_dialogue(d);
  return position;
}

bool get_a_line(std::string_view msg, vt_strings::vstring& result, std::string_view default_value,
                std::string_view title) {
  ud::dialogue d = question(ud::type_dialogue::SAISIE_TEXTE_MONO, msg, title);
  // The default value is put in as the entry before the window is created, so the user starts from
  // it.
  d = ud::affecter_entree(d, default_value);
  d = ud::cree_fenetre_dialogue(d);
  d = ud::activer_dialogue(d, false, true);
  const bool confirmed = !ud::annulation_demandee(d);
  // result is written only for a confirmed dialog that holds a line. After a cancel, or a
  // confirmation without one, it keeps the caller's value, so the return value alone does not
  // prove that it changed.
  if (confirmed && ud::get_nb_choix(d) > 0) result = vt_strings::to_vstring(ud::get_nieme_choix(d, 1));
  d = ud::detruire_dialogue(d);
  return confirmed;
}

bool get_a_text(std::string_view msg, lines& result, const lines& default_value, std::string_view title) {
  ud::dialogue d = question(ud::type_dialogue::SAISIE_TEXTE_MULTI, msg, title);
  each_line(default_value, [&](const std::string& s) { d = ud::affecter_entree(d, s); });
  d = ud::cree_fenetre_dialogue(d);
  d = ud::activer_dialogue(d, false, true);
  // Emptied only after default_value has been read into the dialog, so a caller may pass the same
  // list for both. A cancelled dialog leaves it empty, unlike get_a_line, which keeps the old
  // value.
  result = lines{};
  const bool confirmed = !ud::annulation_demandee(d);
  // The lines are added at the tail, so they keep the order of the text, where
  // select_items_in_list returns its numbers reversed.
  if (confirmed)
    for (std::int32_t i = 1; i <= ud::get_nb_choix(d); ++i)
      result = glst::ajouter_queue(vt_strings::to_vstring(ud::get_nieme_choix(d, i)), result);
  d = ud::detruire_dialogue(d);
  return confirmed;
}

} // namespace current_display
