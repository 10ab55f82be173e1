// The process-wide context of a platform process: execution mode, platform
// communication, connected user, session name, formalism and model date,
// languages, host and architecture, disconnected mode, message tracking and
// the answering mode, and the objects designated at the start.
// Initialisation does not reset anything: a process has
// one context for its whole life.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/sessions/gestion_utilisateurs.hpp"
#include "PLATE_FORME/env/interface_environnement_types.hpp"
#include "PLATE_FORME/model_store/low_level_model_management.hpp"
#include "TOOL_API/types_predefinis.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace contexte_global {

VANTOR_FAILURE(contexte_global_not_initialized, "CONTEXTE_GLOBAL.CONTEXTE_GLOBAL_NOT_INITIALIZED");
VANTOR_FAILURE(global_context_error, "CONTEXTE_GLOBAL.GLOBAL_CONTEXT_ERROR");

// Every operation but the architecture and host-name ones fails with
// contexte_global_not_initialized before init_global_context.

// A second initialisation: traced, global_context_error.
void init_global_context();
void term_global_context();

void set_execution_mode(bool autonome, bool is_tool);
bool est_autonome();
// Inside the platform (not stand-alone).
bool est_dans_env_gl();
bool am_i_a_tool();
// The session server or the front-end proxy.
bool am_i_env_process();

// COMM_NMS when nms, else COMM_NAMMED_PIPE.
void set_frmwrk_comm(bool nms);
// Nothing recorded: traced, global_context_error.
bool is_frmwrk_comm_tub();
// False in a tool; otherwise as above, with its own trace.
bool is_frmwrk_comm_nms();

void set_ui_language(types_predefinis::languages value);
types_predefinis::languages get_ui_language();
void set_env_language(types_predefinis::languages value);
types_predefinis::languages get_env_language();

void set_connected_user(const gestion_utilisateurs::users& u);
std::string get_connected_user_name();
std::string get_connected_user_name_home();

void set_session_name(std::string_view value);
std::string get_session_name();
void set_model_date(std::string_view date);
std::string get_model_date();
// Stores the record; the validity flag is left as it is.
void set_session_formalism(const formalism_management::formalism& f);
// The stored record while valid, else bad_formalism_answer.
formalism_management::formalism get_session_formalism();
bool is_formalism_valid();
void set_formalism_no_good();

// No initialisation needed for these four.
void set_architecture(const vt_strings::vstring& arch);
vt_strings::vstring get_architecture();
void set_host_name(const vt_strings::vstring& value);
vt_strings::vstring get_host_name();

bool is_session_connected();
void set_disconnected_mode();

bool is_track_enabled();
void enable_track();
void disable_track();

bool are_we_answering();
// Already answering: traced, global_context_error, the first names kept.
void enable_answer_mode(std::string_view service_name, std::string_view question_name);
// Not answering: traced, global_context_error. The names are kept.
void disable_answer_mode();
// Not answering: traced, global_context_error.
std::string get_current_service();
std::string get_current_question();

// Designated objects: each added one goes to the head, so position 1 is
// the last one added.
void add_a_designated_object(const low_level_model_management::extended_vexa_id& des_obj);
std::int32_t get_number_of_designated_objects();
bool is_there_designated_objects();
// The reference at that position (1 = head), by the list's positioned
// access (its cursor moves there).
low_level_model_management::extended_vexa_id get_a_designated_object(std::int32_t position);
// The same, only the object identifier.
void get_a_designated_object(std::int32_t position, low_level_model_management::vexa_obj_id& obj);

} // namespace contexte_global
