// What a tool does to the front-end beyond texts and dialogs: model-change
// sessions (edits of one page of the session's model, written as one VEXA
// change file and sent to the session server), single platform
// instructions (model changed, lock, unlock, session variables, a VEXA file
// to read, removal of arcs' intermediary points), the copy of a text file
// into the history window, and the poll for the user's interruption.
//
// A session: opened by vt_new_model_change_session (ready; identifiers for
// new objects continue after the largest identifier of a node, box or
// connector of the page), grown by the put operations, sent any number of
// times (each sending writes the whole list into a change file of its own:
// "tmp_change_storage.<pid>", then "tmp_change_storage.<pid>.<k>"), freed by
// vt_destroy_model_change_session. An operation on a session never opened
// shows the error "<OPERATION> -> Session not initialized" (emphasised) and
// raises vt_std_level_display_error.
#pragma once

#include <cstdint>
#include <string_view>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/display/utilitaires_dialogue.hpp"
#include "PLATE_FORME/model_store/low_level_model_management.hpp"
#include "PLATE_FORME/vexa/glst_vexa_instructions.hpp"
#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/vt_api_data_management.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace vt_api_user_interface {

using vt_api_data_management::vt_object_identifier;
using vt_api_data_management::vt_page_identifier;

using vt_window_type = std::int32_t;  // 0 .. 2
inline constexpr vt_window_type kvt_normal_window = 0;
inline constexpr vt_window_type kvt_warning_window = 1;
inline constexpr vt_window_type kvt_error_window = 2;

using vt_dialogue_behaviour = std::int32_t;  // 0 .. 7
inline constexpr vt_dialogue_behaviour kvt_non_blocking_dialog = 0;
inline constexpr vt_dialogue_behaviour kvt_one_button_dialog = 1;
inline constexpr vt_dialogue_behaviour kvt_two_buttons_dialog = 2;
inline constexpr vt_dialogue_behaviour kvt_select_one_in_list_dialog = 3;
inline constexpr vt_dialogue_behaviour kvt_select_some_in_list_dialog = 4;
inline constexpr vt_dialogue_behaviour kvt_one_text_line_dialog = 5;
inline constexpr vt_dialogue_behaviour kvt_some_text_line_dialog = 6;
inline constexpr vt_dialogue_behaviour kvt_interactive_dialog = 7;

using obj_coordinates = std::int32_t;  // -1 .. 2147483647
inline constexpr obj_coordinates kvt_no_object_position = -1;

using vt_std_level_display_error = current_display::display_error;
using vt_low_level_display_error = utilitaires_dialogue::pb_dialogue;
using vt_api_usr_interruption_from_iu = interface_environnement::interruption_from_iu;

struct vt_model_change_session {
  bool ready = false;
  glst_vexa_instructions::programme new_vexa_instructions;
  vt_strings::vstring session_name;
  vt_object_identifier last_vexa_id = 0;
  vt_page_identifier related_page_id = -1;
};

// ---- Sessions ------------------------------------------------------------------

// Opens the session on that page of the model (whatever the record held is
// overwritten).
void vt_new_model_change_session(vt_model_change_session& session,
                                 low_level_model_management::model_description& related_model,
                                 vt_page_identifier related_page_in_model, std::string_view session_name);
void vt_new_model_change_session(vt_model_change_session& session,
                                 low_level_model_management::model_description& related_model,
                                 vt_page_identifier related_page_in_model, const vt_strings::vstring& vsession_name);
// The next identifier for a new object.
vt_object_identifier vt_get_new_obj_ident(vt_model_change_session& session);
// CN, then PO unless both coordinates are -1.
void vt_put_node_in_session(vt_model_change_session& session, std::string_view snod_type,
                            vt_object_identifier nod_id, obj_coordinates pos_h, obj_coordinates pos_v);
void vt_put_node_in_session(vt_model_change_session& session, const vt_strings::vstring& vnod_type,
                            vt_object_identifier nod_id, obj_coordinates pos_h, obj_coordinates pos_v);
// CA.
void vt_put_arc_in_session(vt_model_change_session& session, std::string_view sarc_type, vt_object_identifier arc_id,
                           vt_object_identifier from, vt_object_identifier to);
void vt_put_arc_in_session(vt_model_change_session& session, const vt_strings::vstring& varc_type,
                           vt_object_identifier arc_id, vt_object_identifier from, vt_object_identifier to);
// CT; the list form appends one CM a line.
void vt_put_new_attribute_in_session(vt_model_change_session& session, vt_object_identifier obj_id,
                                     std::string_view sattr_type, std::string_view sattr_value);
void vt_put_new_attribute_in_session(vt_model_change_session& session, vt_object_identifier obj_id,
                                     const vt_strings::vstring& vattr_type, const vt_strings::vstring& vattr_value);
void vt_put_new_attribute_in_session(vt_model_change_session& session, vt_object_identifier obj_id,
                                     std::string_view sattr_type,
                                     const glst_chaine_variables::internal_glst_chv::liste& lattr_value);
void vt_put_new_attribute_in_session(vt_model_change_session& session, vt_object_identifier obj_id,
                                     const vt_strings::vstring& vattr_type,
                                     const glst_chaine_variables::internal_glst_chv::liste& lattr_value);
// SU.
void vt_delete_object_in_session(vt_model_change_session& session, vt_object_identifier obj_id);
// Writes DE(<name>,1), the edits and FE() into a new change file and sends
// it with SEND_VEXA_FILE(<path>,1); the session keeps its list.
void vt_send_change_session_to_ui(vt_model_change_session& session);
// Frees the list; ready stays as it is.
void vt_destroy_model_change_session(vt_model_change_session& session);

// ---- Single instructions to the session server -----------------------------------

void vt_change_current_model_date();  // CHANGE_MODEL
void vt_lock_current_model();         // LOCK_MODEL
void vt_unlock_current_model();       // UNLOCK_MODEL
// SI(1,-1), inside the platform only.
void vt_delete_intermediary_points_on_arcs();
void vt_create_session_variable(const vt_strings::vstring& var_name, const vt_strings::vstring& var_value,
                                bool persistent);
// SESSION_VAR(<name>,0,0:).
void vt_delete_session_variable(const vt_strings::vstring& var_name);
// SEND_VEXA_FILE with the absolute path (a relative one gets the working
// directory in front); an empty path: range_failure, nothing sent.
void vt_send_vexa_file(const services_fichiers::file_link& the_file, bool delete_it_when_transfered);

// ---- History and interruption ------------------------------------------------------

// Each line of the file into the history window: inside the platform as
// lines "MO(1,<length>:<piece>)" of a new history file (pieces of at most
// 246 characters, cut after the last blank of the first 246 when there is
// one) sent with SEND_VEXA_FILE(<path>,0); stand-alone one console line
// each. A missing file: nothing. A failure while reading or writing ends
// the copy; what was written is sent.
void vt_send_text_file_to_historic(const services_fichiers::file_link& the_file);
// Inside the platform reads and drops at most one pending message without
// waiting; "IT()" raises vt_api_usr_interruption_from_iu. Stand-alone:
// nothing.
void vt_check_for_user_interruption();

} // namespace vt_api_user_interface
