/*
 * Holds the context of the running process in variables private to this unit: execution mode,
 * languages, user, session, formalism, designated objects and the question being answered.
 * init_global_context opens access, and nearly all functions first go through check_init, which
 * raises contexte_global_not_initialized before that; architecture and host name are the
 * exception. Calls that contradict the current state are traced under internal_error and raise
 * global_context_error. Closing the context resets the access flag alone, so the stored values are
 * still there after a new initialisation.
 */
#include "PLATE_FORME/env/contexte_global.hpp"

#include "PLATE_FORME/model_store/glst_extended_vexa_id.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"

namespace contexte_global {

namespace {

using interface_environnement::comm_behaviour_type;
using types_predefinis::languages;

bool operationnel = false;
// Until set_execution_mode is called the process counts as a stand-alone tool.
bool mode_autonome = true;
bool i_am_a_tool = true;
// NONE means not told yet: the two questions about the communication type treat it as misuse
// instead of guessing an answer.
comm_behaviour_type remind_frmwrk_comm_type = comm_behaviour_type::NONE;
languages remind_ui_language = languages::french;
languages remind_env_language = languages::french;
gestion_utilisateurs::users remind_user;
vt_strings::vstring remind_session_name;
formalism_management::formalism remind_session_formalism;
// Starts true and is only ever lowered, by set_formalism_no_good. Storing another formalism does
// not raise it again.
bool remind_if_formalism_valid = true;
vt_strings::vstring remind_model_date;
vt_strings::vstring remind_architecture;
vt_strings::vstring remind_host_name;
bool remind_are_we_disconnected = false;
bool remind_track = false;
bool answering_mode = false;
// Both texts have a meaning only while answering_mode is true; they keep their old content after
// the mode is left, which is why their readers test the mode first.
vt_strings::vstring remember_current_service;
vt_strings::vstring remember_current_question;
using objects = glst_extended_vexa_id::internal_glst_ecid;
objects::liste remind_list_of_extra_objects;

void check_init() {
  if (!operationnel) throw contexte_global_not_initialized();
}

// Traces before throwing, so the reason is in the log even when a caller swallows the exception.
// It never returns, so the checks that use it need no else branch.
[[noreturn]] void misuse(const std::string& text) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error, text);
  throw global_context_error(text);
}

// An enum can hold a value cast from any integer. The test relies on french being the first
// enumerator and german the last: a language added outside that span would be refused.
void check_language(languages value) {
  if (value < languages::french || value > languages::german) throw range_failure("language");
}

} // namespace

void init_global_context() {
  if (operationnel) misuse("INIT_GLOBAL_CONTEXT : unite deja initialisee");
  operationnel = true;
}

// Does not require an open context, so it can be called twice or before any initialisation. It
// must come between two calls of init_global_context, the second of which is misuse otherwise.
void term_global_context() { operationnel = false; }

void set_execution_mode(bool autonome, bool is_tool) {
  check_init();
  mode_autonome = autonome;
  i_am_a_tool = is_tool;
}
bool est_autonome() {
  check_init();
  return mode_autonome;
}
// Being inside the platform is defined as not being autonomous. The initialisation check is
// inherited from est_autonome; am_i_env_process relies on am_i_a_tool in the same way.
bool est_dans_env_gl() { return !est_autonome(); }
bool am_i_a_tool() {
  check_init();
  return i_am_a_tool;
}
bool am_i_env_process() { return !am_i_a_tool(); }

// true selects the message server, false the named pipe. NONE cannot be restored through this
// call.
void set_frmwrk_comm(bool nms) {
  check_init();
  remind_frmwrk_comm_type = nms ? comm_behaviour_type::COMM_NMS : comm_behaviour_type::COMM_NAMMED_PIPE;
}

// Unlike is_frmwrk_comm_nms, this makes no exception for tools: the communication type must have
// been set whoever asks.
bool is_frmwrk_comm_tub() {
  check_init();
  if (remind_frmwrk_comm_type != comm_behaviour_type::COMM_NAMMED_PIPE &&
      remind_frmwrk_comm_type != comm_behaviour_type::COMM_NMS)
    misuse("IS_FRMWRK_COMM_TUB : no information about communication in the framework");
  return remind_frmwrk_comm_type == comm_behaviour_type::COMM_NAMMED_PIPE;
}

bool is_frmwrk_comm_nms() {
  check_init();
  // A tool gets false before the type is looked at, so it may ask without set_frmwrk_comm ever
  // having been called. With the initial values the answer is therefore false, whereas
  // is_frmwrk_comm_tub raises.
  if (i_am_a_tool) return false;
  if (remind_frmwrk_comm_type != comm_behaviour_type::COMM_NAMMED_PIPE &&
      remind_frmwrk_comm_type != comm_behaviour_type::COMM_NMS)
    misuse("IS_FRMWRK_COMM_NMS : information about communication in the framework is necessary!");
  return remind_frmwrk_comm_type == comm_behaviour_type::COMM_NMS;
}

void set_ui_language(languages value) {
  check_init();
  check_language(value);
  remind_ui_language = value;
}
languages get_ui_language() {
  check_init();
  return remind_ui_language;
}
void set_env_language(languages value) {
  check_init();
  check_language(value);
  remind_env_language = value;
}
languages get_env_language() {
  check_init();
  return remind_env_language;
}

void set_connected_user(const gestion_utilisateurs::users& u) {
  check_init();
  remind_user = u;
}
std::string get_connected_user_name() {
  check_init();
  return gestion_utilisateurs::get_user_id_str(remind_user);
}
std::string get_connected_user_name_home() {
  check_init();
  return gestion_utilisateurs::get_user_home_dir_str(remind_user);
}

void set_session_name(std::string_view value) {
  check_init();
  remind_session_name = vt_strings::to_vstring(value);
}
std::string get_session_name() {
  check_init();
  return vt_strings::to_string(remind_session_name);
}
void set_model_date(std::string_view date) {
  check_init();
  remind_model_date = vt_strings::to_vstring(date);
}
std::string get_model_date() {
  check_init();
  return vt_strings::to_string(remind_model_date);
}

void set_session_formalism(const formalism_management::formalism& f) {
  check_init();
  remind_session_formalism = f;
}
formalism_management::formalism get_session_formalism() {
  check_init();
  // After set_formalism_no_good the stored formalism is kept but hidden: callers get
  // bad_formalism_answer, and is_formalism_valid tells the two situations apart.
  return remind_if_formalism_valid ? remind_session_formalism : formalism_management::bad_formalism_answer;
}
bool is_formalism_valid() {
  check_init();
  return remind_if_formalism_valid;
}
void set_formalism_no_good() {
  check_init();
  remind_if_formalism_valid = false;
}

// These four make no initialisation check, so architecture and host name can be recorded and read
// before init_global_context.
void set_architecture(const vt_strings::vstring& arch) { remind_architecture = arch; }
vt_strings::vstring get_architecture() { return remind_architecture; }
void set_host_name(const vt_strings::vstring& value) { remind_host_name = value; }
vt_strings::vstring get_host_name() { return remind_host_name; }

bool is_session_connected() {
  check_init();
  return !remind_are_we_disconnected;
}
// One way: nothing in this unit goes back to connected, not even a new initialisation.
void set_disconnected_mode() {
  check_init();
  remind_are_we_disconnected = true;
}

bool is_track_enabled() {
  check_init();
  return remind_track;
}
void enable_track() {
  check_init();
  remind_track = true;
}
void disable_track() {
  check_init();
  remind_track = false;
}

bool are_we_answering() {
  check_init();
  return answering_mode;
}

// Opens the answer to one question of one service. Answers do not nest: a second call before
// disable_answer_mode is misuse, and the names of the first question stay in place.
void enable_answer_mode(std::string_view service_name, std::string_view question_name) {
  check_init();
  if (answering_mode) misuse("ENABLE_ANSWER_MODE : Answering mode is already set ");
  // Both names are converted before anything is stored, so a conversion that throws leaves the
  // previous names and the mode untouched.
  const vt_strings::vstring service = vt_strings::to_vstring(service_name);
  const vt_strings::vstring question = vt_strings::to_vstring(question_name);
  remember_current_service = service;
  remember_current_question = question;
  // Set last, so the mode is never on with only part of the names recorded.
  answering_mode = true;
}

// Must pair with enable_answer_mode: an extra call is misuse. The names are not erased, only made
// unreadable through the accessors.
void disable_answer_mode() {
  check_init();
  if (!answering_mode) misuse("DISABLE_ANSWER_MODE : Answering mode is already unset ");
  answering_mode = false;
}

// Raises outside answering mode instead of returning the service of an earlier question.
std::string get_current_service() {
  check_init();
  if (!answering_mode) misuse("GET_CURRENT_SERVICE : Answering mode unset");
  return vt_strings::to_string(remember_current_service);
}

std::string get_current_question() {
  check_init();
  if (!answering_mode) misuse("GET_CURRENT_QUESTION : Answering mode unset");
  return vt_strings::to_string(remember_current_question);
}

// Inserts at the head, so the newest object comes first. The same object added twice is not
// filtered out and counts twice.
void add_a_designated_object(const low_level_model_management::extended_vexa_id& des_obj) {
  check_init();
  remind_list_of_extra_objects = objects::ajouter_tete(des_obj, remind_list_of_extra_objects);
}

std::int32_t get_number_of_designated_objects() {
  check_init();
  return objects::taille_liste(remind_list_of_extra_objects);
}

// The initialisation check comes from the counting call, so asking too early raises instead of
// answering false.
bool is_there_designated_objects() { return get_number_of_designated_objects() > 0; }

low_level_model_management::extended_vexa_id get_a_designated_object(std::int32_t position) {
  check_init();
  remind_list_of_extra_objects = objects::nieme_element(remind_list_of_extra_objects, position);
  return objects::contenu(remind_list_of_extra_objects);
}

void get_a_designated_object(std::int32_t position, low_level_model_management::vexa_obj_id& obj) {
  obj = get_a_designated_object(position).obj_id;
}

} // namespace contexte_global
