// The session side of the platform: the session manager's state and its
// protocol-error report, the reading of a question from the front-end, the
// model files of the session's model directory and their verification,
// the run of the tool that serves a question and the handling of what the
// tool sends.
//
// Sources: utilitaires_session_manager.cpp (state, start, protocol error,
// sequence trace, question reception), _model.cpp (model version and
// verification), _tool.cpp (tool run and tool messages).
//
// Every exchange with the front-end goes through side CLIENT of the tool
// environment; traces go to u_utilitaires_session_manager, refusals to
// internal_error.
#pragma once

#include <cstdint>
#include <string_view>

#include "PLATE_FORME/env/interface_environnement_types.hpp"
#include "PLATE_FORME/model_store/file_link.hpp"
#include "PLATE_FORME/question_trees/gest_arbre_question.hpp"
#include "PLATE_FORME/question_trees/gest_table_des_services.hpp"
#include "PLATE_FORME/vexa/glst_vexa_instructions.hpp"
#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/glst_integer.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace utilitaires_session_manager {

// The session error: every protocol breach and refused tool behaviour.
VANTOR_FAILURE(utilitaires_session_manager_error, "UTILITAIRES_SESSION_MANAGER.UTILITAIRES_SESSION_MANAGER_ERROR");
// A file of the session that the private-file service refused (a link, a
// named pipe or anything but a regular file at its name, or a failed
// write): the user was shown why; the answer under way fails and the
// session goes on.
VANTOR_FAILURE(session_file_refused, "UTILITAIRES_SESSION_MANAGER.SESSION_FILE_REFUSED");

// ---- State and start (8.104) ------------------------------------------------

// True in a session-server process of its own; false when the front-end
// proxy runs the session itself.
extern bool is_session_server;
// Set by a tool's CHANGE_MODEL; read and cleared when an answer is closed.
extern bool force_parvis_to_change_model;
// The number of one-second retries of a standard-output tool's output
// after its last message (2000).
extern std::int32_t max_time_out;

// Not mono_session: starts the environment as "Session_server"
// (PROCESS_ATELIER, no stand-alone mode, nms_connexion) and sets
// is_session_server. Both: starts the service tables.
void init_session_manager(bool mono_session);

// Traces msg_trace under internal_error, sends KO(msg_out_parvis, 1) to
// the client side and raises utilitaires_session_manager_error.
[[noreturn]] void big_problem(std::string_view msg_trace, std::string_view msg_out_parvis);

// ---- The session ------------------------------------------------------------

// Runs one session to its end: opening (session name, model date and
// formalism, acknowledgement, interlocutor table), recovery of what a
// disconnected session of the same model left, the two menus, then one
// answer per question until the front-end disconnects. Returns normally
// when the session ends; other failures propagate once the current
// question is accounted.
void one_session();

// ---- Relay and trace of VEXA programs --------------------------------------

// Traces a received program, one instruction a line, when
// u_utilitaires_session_manager is enabled.
void aff_vexa(const glst_vexa_instructions::programme& c);
// Sends the file's lines to the client side in messages of up to 28,672
// characters, each line followed by a line feed; a block closes past
// 28,416 characters, at an empty line and at the end of the file. Deletes
// the file afterwards when delete_it. A file that cannot be read or sent:
// big_problem (message 338), the file kept.
void send_vexa_file_to_client(const services_fichiers::file_link& f, bool delete_it);
// Writes the program into using_file, one instruction a line, and has the
// front-end read it: a session server sends SEND_VEXA_FILE(path,
// is_temporary_file) to the client side, otherwise the file is relayed
// here (deleted after when is_temporary_file).
void send_vexa_commands(const glst_vexa_instructions::programme& vexa_commands,
                        const services_fichiers::file_link& using_file, bool is_temporary_file);

// ---- Question trees of a session -------------------------------------------

// The session's tree of a menu (menu_type: the administration menu's name,
// numbered message 58, or the services menu's) and the menu shown in the
// front-end: the user's menu cache when it fits, else the tree read from
// ref_file_name for the connected user (the services menu gains, as first
// question, the user's own-parameters item running "kelvane" "-usr"),
// cached and sent. A reference or service file with errors: the error
// shown, a one-entry disabled menu sent through the temporary "pb_menu",
// nothing cached.
void acquire_question_tree(const services_fichiers::file_link& ref_file_name,
                           gest_arbre_question::question_tree& the_question_tree, std::string_view menu_type);

// The administration menu, for members of the administrators' group only
// (others: nothing, admin_menu_reachable left false). A description that
// cannot be read: as a session server FATAL_PB to the client side and
// utilitaires_session_manager_error; else big_problem.
void manage_administration_menu(gest_arbre_question::question_tree& administration_qtree, bool& admin_menu_reachable);
// Brings both menus of the front-end in line with the session: the
// administration menu (when not the empty tree) first, then the services
// menu; each one's root name, its service table (first_time only) and
// its evaluation's question-state changes (all of them the first time),
// sent through a temporary file named after the root. The first time ends
// with QQ(3).
void manage_services_menus(gest_arbre_question::question_tree& service_tree,
                           gest_arbre_question::question_tree& administration_tree,
                           vt_strings::vstring& serv_root_menu_name, vt_strings::vstring& admn_root_menu_name,
                           gest_table_des_services::table_service& tab_services_menu,
                           gest_table_des_services::table_service& tab_admin_menu, bool first_time);

// ---- Question reception (8.110) ----------------------------------------------

struct question_protocol {
  interface_environnement::comm_behaviour_type comm_protocol = interface_environnement::comm_behaviour_type::NONE;
  bool protocol_safe = false;
};

// Reads the front-end's question sequence (optional TQ of state 4, DT, PQ
// selections, optional DE ... FE of QO and QT, FT), finds the one selected
// service and its options in the table of the menu the sequence names and
// completes the service's parameters. A protocol breach, no service or two
// services: big_problem.
question_protocol get_question(const gest_table_des_services::table_service& tab_serv_1,
                               const gest_table_des_services::table_service& tab_serv_2,
                               const vt_strings::vstring& nam_main_q_1, const vt_strings::vstring& nam_main_q_2,
                               vt_strings::vstring& question_name, vt_strings::vstring& orgn_question_name,
                               vt_strings::vstring& main_q_name, vt_strings::vstring& internal_name,
                               services_fichiers::file_link& executable, vt_strings::vstring& parametres,
                               glst_integer::internal_glst_integer::liste& lst_obj,
                               glst_chaine_variables::internal_glst_chv::liste& lst_txt);

// ---- Model version and verification (8.111) -----------------------------------

// Fetches the model from the front-end into the model directory when
// ".model.date" is missing or differs from the session's model date.
void manage_model_version();
// Whether the service may be launched: runs the formalism's verifier when
// ".model.state" says NOT_COMPILED.
bool manage_model_verification();

// ---- Tool run and tool messages (8.120, 8.121) -------------------------------------

// Runs the tool to its end, relaying its messages; returns whether the run
// had a problem. The tool leads a process group of its own, which every
// failure that leaves the run ends with it. A tool message longer than a
// bounded string ends the run as a problem; a longer front-end message is
// refused with a warning and the run goes on. The end of the connection
// during the run (the front-end's FC, or its side gone) comes out as
// internal::connection_ended_during_run, with how the tool's END_TOOL
// left the run.
bool invoke_tool(const services_fichiers::file_link& exec_file, std::string_view tool_parameters,
                 interface_environnement::comm_behaviour_type tool_comm_protocol,
                 const glst_integer::internal_glst_integer::liste& associated_objects,
                 const glst_chaine_variables::internal_glst_chv::liste& associated_text, bool protocol_safe,
                 gest_arbre_question::question_tree& the_question_tree, const vt_strings::vstring& service_internal_name,
                 bool send_end_of_question_at_the_end);

struct message_outcome {
  bool tool_has_finished = false;
  bool there_is_a_problem = false;
};

// Handles one message of a running tool: relays it to the front-end, or
// acts on a platform instruction.
message_outcome traite_message_serveur(std::string_view msg_recut, bool send_end_of_question_at_the_end,
                                       gest_arbre_question::question_tree& the_question_tree,
                                       const vt_strings::vstring& serv_internal_name);

} // namespace utilitaires_session_manager
