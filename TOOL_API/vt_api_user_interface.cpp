/*
 * Turns a tool's requests into VEXA instructions for the client side, sent one at a time or
 * gathered in a file. Session edits are only queued in the session's list; they leave when the
 * list is written out between a start and an end instruction and the file's path is itself sent as
 * one instruction. Text for the history window takes the same file route inside the platform.
 * Session operations need an earlier opening, which sets the ready flag and the identifier counter
 * they rely on.
 */
#include "TOOL_API/vt_api_user_interface.hpp"

#include <string>

#include "PARSERS/regular_input.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/model_store/process_tmp_files.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "TOOL_API/images.hpp"
#include "UTILITAIRES/presentation.hpp"

namespace vt_api_user_interface {

namespace {

namespace ie = interface_environnement;
namespace gvi = glst_vexa_instructions;
namespace llmm = low_level_model_management;
using gvil = gvi::internal_glst_vexa_instruction;

// Bounds the text of a piece alone; the "MO(1,<n>:" wrapper and its closing parenthesis come on
// top.
constexpr std::size_t history_piece = 246;

void trace(std::string_view text) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_default, text);
}

// Shows the error before throwing, so a caller that catches display_error need not show it again.
// The flag records only that the session was opened: one whose list has been destroyed still
// passes.
void check_ready(const vt_model_change_session& session, std::string_view operation) {
  if (session.ready) return;
  const std::string text = std::string(operation) + " -> Session not initialized";
  current_display::put_error(text, true, false);
  throw current_display::display_error(text);
}

// The list returned by ajouter_queue must be stored back in the session. Edits are later written
// in the order they were appended, so an object has to be created before the edits that refer to
// it.
void append(vt_model_change_session& session, const gvi::vexa_instruction& i) {
  session.new_vexa_instructions = gvil::ajouter_queue(i, session.new_vexa_instructions);
}

// Takes the instruction over and destroys it after sending, so callers pass one built for this
// call and do not use it again.
void send_one(gvi::vexa_instruction i) {
  ie::send_vexa_instruction(ie::side::CLIENT, i);
  gvi::destroy_vexa_instruction(i);
}

// The largest object identifier of the k-th objects (1 .. count) read by get.
template <class Get>
void visit(const llmm::page_description& page, std::int32_t count, Get get, vt_object_identifier& max) {
  // Objects are numbered from 1, so the bound is inclusive and a count of 0 leaves max as it was.
  for (std::int32_t k = 1; k <= count; ++k) {
    llmm::programme dsc = get(page, k, false);
    vt_strings::vstring entity_class;
    llmm::parvis_classification typ{};
    llmm::vexa_obj_id id = 0;
    llmm::get_entity_information(dsc, entity_class, typ, id);
    // Only the identifier is needed from here on, so the description is released before the
    // comparison, whichever way that goes.
    gvi::destroy_vexa_program(dsc);
    // max carries over from earlier calls. With max at 12 and identifiers 9, 15, 15, it becomes 15
    // and is traced once.
    if (id > max) {
      trace("ID max = " + images::integer(max));
      max = id;
    }
  }
}

void write_line(presentation::fic_txt fic, std::string_view line) {
  presentation::ecrire_texte(fic, presentation::marge_nulle, line, true);
}

// The pieces of one history line, each as its MO line.
void write_history_line(presentation::fic_txt fic, std::string rest) {
  // Cuts while more than a full piece remains. For 300 characters whose last blank within the
  // first 246 is at index 239, n is 240: the first piece has 240 characters and the last line
  // holds the other 60. n is at least 1, so the loop always advances.
  while (rest.size() > history_piece) {
    // The search starts at index 245, so a blank found there gives n = 246, exactly the limit. The
    // blank stays at the end of its piece, and joining the pieces gives back the line unchanged.
    const std::size_t blank = rest.rfind(' ', history_piece - 1);
    const std::size_t n = blank == std::string::npos ? history_piece : blank + 1;
    write_line(fic, "MO(1," + std::to_string(n) + ":" + rest.substr(0, n) + ")");
    rest.erase(0, n);
  }
  // Also reached for an empty line, which gives "MO(1,0:)", so blank lines of the text are kept.
  write_line(fic, "MO(1," + std::to_string(rest.size()) + ":" + rest + ")");
}

} // namespace

void vt_new_model_change_session(vt_model_change_session& session, llmm::model_description& related_model,
                                 vt_page_identifier related_page_in_model, std::string_view session_name) {
  trace("--> VT_NEW_MODEL_CHANGE_SESSION");
  llmm::page_description page;
  llmm::get_page_desc(related_model, related_page_in_model, page);
  // One maximum is shared by the three visits because nodes, boxes and connectors draw on the same
  // new identifiers. If no identifier above 0 is found, the first new one is 1.
  vt_object_identifier max = 0;
  visit(page, llmm::get_nb_node(page), llmm::get_node_n_dsc, max);
  visit(page, llmm::get_nb_box(page), llmm::get_box_n_dsc, max);
  visit(page, llmm::get_nb_connectors(page), llmm::get_connector_n_dsc, max);
  // Stores the largest identifier already used, not the next free one; vt_get_new_obj_ident
  // increments before returning. Edits still queued in the record are replaced by an empty list.
  session = vt_model_change_session{true, gvi::programme{}, vt_strings::to_vstring(session_name), max,
                                    related_page_in_model};
  trace("<-- VT_NEW_MODEL_CHANGE_SESSION");
}

void vt_new_model_change_session(vt_model_change_session& session, llmm::model_description& related_model,
                                 vt_page_identifier related_page_in_model, const vt_strings::vstring& vsession_name) {
  vt_new_model_change_session(session, related_model, related_page_in_model, vt_strings::to_string(vsession_name));
}

vt_object_identifier vt_get_new_obj_ident(vt_model_change_session& session) {
  check_ready(session, "VT_GET_NEW_OBJ_IDENT");
  // Tested before the increment so the counter cannot pass INT32_MAX. From 2147483646 the call
  // still returns 2147483647, and the next one throws.
  if (session.last_vexa_id == INT32_MAX) throw range_failure("VT_GET_NEW_OBJ_IDENT");
  return ++session.last_vexa_id;
}

void vt_put_node_in_session(vt_model_change_session& session, std::string_view snod_type,
                            vt_object_identifier nod_id, obj_coordinates pos_h, obj_coordinates pos_v) {
  check_ready(session, "VT_PUT_NODE_IN_SESSION");
  append(session, vexa_constructor::make_creer_noeud(snod_type, nod_id));
  // One given coordinate is enough: (-1, 40) appends a position that carries the -1 along, while
  // (-1, -1) appends none. The position follows the creation because it names the new node.
  if (pos_h != kvt_no_object_position || pos_v != kvt_no_object_position)
    append(session, vexa_constructor::make_object_position(nod_id, pos_h, pos_v));
}

void vt_put_node_in_session(vt_model_change_session& session, const vt_strings::vstring& vnod_type,
                            vt_object_identifier nod_id, obj_coordinates pos_h, obj_coordinates pos_v) {
  // Checked before the text is converted; the overload called next checks again under the same
  // operation name, so the user sees the same error from either form.
  check_ready(session, "VT_PUT_NODE_IN_SESSION");
  vt_put_node_in_session(session, vt_strings::to_string(vnod_type), nod_id, pos_h, pos_v);
}

void vt_put_arc_in_session(vt_model_change_session& session, std::string_view sarc_type, vt_object_identifier arc_id,
                           vt_object_identifier from, vt_object_identifier to) {
  check_ready(session, "VT_PUT_ARC_IN_SESSION");
  append(session, vexa_constructor::make_creer_connecteur(sarc_type, arc_id, from, to));
}

void vt_put_arc_in_session(vt_model_change_session& session, const vt_strings::vstring& varc_type,
                           vt_object_identifier arc_id, vt_object_identifier from, vt_object_identifier to) {
  check_ready(session, "VT_PUT_ARC_IN_SESSION");
  vt_put_arc_in_session(session, vt_strings::to_string(varc_type), arc_id, from, to);
}

void vt_put_new_attribute_in_session(vt_model_change_session& session, vt_object_identifier obj_id,
                                     std::string_view sattr_type, std::string_view sattr_value) {
  check_ready(session, "VT_PUT_NEW_ATTRIBUTE_IN_SESSION");
  append(session, vexa_constructor::make_creer_texte(sattr_type, obj_id, sattr_value));
}

void vt_put_new_attribute_in_session(vt_model_change_session& session, vt_object_identifier obj_id,
                                     const vt_strings::vstring& vattr_type, const vt_strings::vstring& vattr_value) {
  check_ready(session, "VT_PUT_NEW_ATTRIBUTE_IN_SESSION");
  vt_put_new_attribute_in_session(session, obj_id, vt_strings::to_string(vattr_type),
                                  vt_strings::to_string(vattr_value));
}

void vt_put_new_attribute_in_session(vt_model_change_session& session, vt_object_identifier obj_id,
                                     std::string_view sattr_type,
                                     const glst_chaine_variables::internal_glst_chv::liste& lattr_value) {
  check_ready(session, "VT_PUT_NEW_ATTRIBUTE_IN_SESSION");
  // The builder returns a list of its own, and its instructions are appended one by one in order,
  // so the lines of the attribute keep their sequence. An empty result adds nothing to the
  // session.
  gvi::programme cms = vexa_constructor::make_creer_texte_multi(sattr_type, obj_id, lattr_value);
  for (const auto* n = cms.premier.get(); n; n = n->suivant.get()) append(session, n->obj);
}

void vt_put_new_attribute_in_session(vt_model_change_session& session, vt_object_identifier obj_id,
                                     const vt_strings::vstring& vattr_type,
                                     const glst_chaine_variables::internal_glst_chv::liste& lattr_value) {
  check_ready(session, "VT_PUT_NEW_ATTRIBUTE_IN_SESSION");
  vt_put_new_attribute_in_session(session, obj_id, vt_strings::to_string(vattr_type), lattr_value);
}

void vt_delete_object_in_session(vt_model_change_session& session, vt_object_identifier obj_id) {
  check_ready(session, "VT_DELETE_OBJECT_IN_SESSION");
  append(session, vexa_constructor::make_delete_objet(obj_id));
}

void vt_send_change_session_to_ui(vt_model_change_session& session) {
  check_ready(session, "VT_SEND_CHANGE_SESSION_TO_UI");
  const services_fichiers::process_tmp_file f = services_fichiers::create_process_tmp_file("tmp_change_storage");
  presentation::write_and_close(f.fic, [&] {
    // The start and end instructions belong to this call and are destroyed once written. The edits
    // between them stay owned by the session, which is why the same session can be sent again.
    gvi::vexa_instruction de = vexa_constructor::make_debut_ensemble(vt_strings::to_string(session.session_name),
                                                                     vexa_constructor::ensemble_normal);
    write_line(f.fic, gvi::vexa_instruction_to_string_str(de));
    gvi::destroy_vexa_instruction(de);
    for (const auto* n = session.new_vexa_instructions.premier.get(); n; n = n->suivant.get())
      write_line(f.fic, gvi::vexa_instruction_to_string_str(n->obj));
    gvi::vexa_instruction fe = vexa_constructor::make_fin_ensemble();
    write_line(f.fic, gvi::vexa_instruction_to_string_str(fe));
    gvi::destroy_vexa_instruction(fe);
  });
  // Reached only when write_and_close has returned; if writing throws, no instruction is sent. The
  // true asks for the file to be deleted after the transfer.
  vt_send_vexa_file(f.path, true);
}

// A session that was never opened is refused here too, so cleanup code must not call this on a
// default record.
void vt_destroy_model_change_session(vt_model_change_session& session) {
  check_ready(session, "VT_DESTROY_MODEL_CHANGE_SESSION");
  gvi::destroy_vexa_program(session.new_vexa_instructions);
}

// These three need no session and are sent at once: a lock requested here goes out before edits
// still queued in a session.
void vt_change_current_model_date() { send_one(vexa_constructor::make_change_model()); }
void vt_lock_current_model() { send_one(vexa_constructor::make_lock_model()); }
void vt_unlock_current_model() { send_one(vexa_constructor::make_unlock_model()); }

void vt_delete_intermediary_points_on_arcs() {
  if (contexte_global::est_dans_env_gl())
    send_one(vexa_constructor::make_remove_int_points(llmm::root_page_id, -1));
}

void vt_create_session_variable(const vt_strings::vstring& var_name, const vt_strings::vstring& var_value,
                                bool persistent) {
  send_one(vexa_constructor::make_vantor_session_variable(vt_strings::to_string(var_name),
                                                          vt_strings::to_string(var_value), persistent));
}

void vt_delete_session_variable(const vt_strings::vstring& var_name) {
  // Deletion has no builder of its own here: it is a creation with an empty value and persistent
  // false. Creating a variable with those same arguments therefore has the same effect.
  vt_create_session_variable(var_name, vt_strings::vstring{}, false);
}

void vt_send_vexa_file(const services_fichiers::file_link& the_file, bool delete_it_when_transfered) {
  std::string path = services_fichiers::get_path(the_file);
  // Must come before the test of the first character, since front() on an empty string is
  // undefined.
  if (path.empty()) throw range_failure("VT_SEND_VEXA_FILE : empty path");
  // A relative path means something only in this process's working directory, so it is made
  // absolute before it leaves. With "/work/run" as the directory, "out/a.txt" becomes
  // "/work/run/out/a.txt".
  if (path.front() != '/') path = interface_os::get_current_directory_path() + "/" + path;
  send_one(vexa_constructor::make_send_vexa_file(path, delete_it_when_transfered));
}

void vt_send_text_file_to_historic(const services_fichiers::file_link& the_file) {
  if (!interface_os::existe(the_file)) return;
  parsers_input::regular_stream in(services_fichiers::get_path(the_file));
  // A file that exists but cannot be opened raises name_error, unlike a missing one, which returns
  // silently above.
  if (!in.is_open())
    throw io_exceptions::name_error("VT_SEND_TEXT_FILE_TO_HISTORIC : " + services_fichiers::get_path(the_file) + " " +
                                    in.reason());
  if (!contexte_global::est_dans_env_gl()) {
    std::string line;
    // Only vantor_failure is swallowed, and it ends the whole loop: lines after the failing one
    // are not shown. Other exceptions still reach the caller.
    try {
      while (std::getline(in, line)) current_display::put_msg(line, false, false, true, "");
    } catch (const vantor_failure&) {
    }
    return;
  }
  const services_fichiers::process_tmp_file f = services_fichiers::create_process_tmp_file("txt_file_to_hist");
  // The handler drops the failure so that control still reaches the close below instead of leaving
  // with the slot open.
  try {
    std::string line;
    while (std::getline(in, line)) write_history_line(f.fic, line);
  } catch (const vantor_failure&) {
  }
  // Closing has to precede sending: a rewrite slot's text takes its final name only when the slot
  // is closed.
  presentation::close(f.fic);
  vt_send_vexa_file(f.path, false);
}

void vt_check_for_user_interruption() {
  if (!contexte_global::est_dans_env_gl()) return;
  vt_strings::vstring m;
  // The message read is discarded, so a pending answer that is not an interruption is lost. Call
  // this only where no reply from the client is awaited.
  ie::get_vexa_message(ie::side::CLIENT, m, false);
}

} // namespace vt_api_user_interface
