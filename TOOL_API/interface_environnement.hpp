// The tool environment's channels and message transport: the channel
// descriptor, the 60 pipe slots, registrations of named pipes and
// standard-output files, the two sides (CLIENT towards the launcher,
// SERVER towards a launched process) with their current channels, the 5
// suspended connections of the front-end proxy, and the sending and
// reading of VEXA messages over named pipes (4-byte length, most
// significant byte first, then the text), standard output or a socket.
//
// Sources: interface_environnement_state.cpp (unit state, start entry,
// class tests), _channels.cpp (descriptors, sides, registrations),
// _suspend.cpp, _send.cpp, _receive.cpp (reads, sequences, end of
// session), _utils.cpp (the version and channel-kind questions, mail).
// Internal state: interface_environnement_internal.hpp.
//
// Every operation but the two class tests fails with
// interface_environnement_not_initialized before the unit is operational.
// A refused use traces its reason under internal_error and raises
// catastrophe_avec_environnement.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "PLATE_FORME/os/version_number_management.hpp"
#include "TOOL_API/glst_chaine_variables.hpp"
#include "PLATE_FORME/vexa/glst_vexa_instructions.hpp"
#include "PLATE_FORME/env/interface_environnement_types.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace interface_environnement {

using side = communication_side;

VANTOR_FAILURE(bad_multiple_sessions, "INTERFACE_ENVIRONNEMENT.BAD_MULTIPLE_SESSIONS");
VANTOR_FAILURE(catastrophe_avec_environnement, "INTERFACE_ENVIRONNEMENT.CATASTROPHE_AVEC_ENVIRONNEMENT");
VANTOR_FAILURE(too_many_suspended_communications, "INTERFACE_ENVIRONNEMENT.TOO_MANY_SUSPENDED_COMMUNICATIONS");
VANTOR_FAILURE(interface_environnement_not_initialized,
               "INTERFACE_ENVIRONNEMENT.INTERFACE_ENVIRONNEMENT_NOT_INITIALIZED");
VANTOR_FAILURE(not_the_right_side, "INTERFACE_ENVIRONNEMENT.NOT_THE_RIGHT_SIDE");
VANTOR_FAILURE(model_change, "INTERFACE_ENVIRONNEMENT.MODEL_CHANGE");
VANTOR_FAILURE(end_session, "INTERFACE_ENVIRONNEMENT.END_SESSION");
VANTOR_FAILURE(provide_kit_name, "INTERFACE_ENVIRONNEMENT.PROVIDE_KIT_NAME");
VANTOR_FAILURE(interruption_from_iu, "INTERFACE_ENVIRONNEMENT.INTERRUPTION_FROM_IU");

// A program started in the background that has ended before opening its
// pipes: its launch script failed (a missing program or launcher, an exit
// at once), or it ended without opening them. A catastrophe of the
// environment (same name) that its launcher can tell from the refusals.
struct program_ended : catastrophe_avec_environnement {
  using catastrophe_avec_environnement::catastrophe_avec_environnement;
};

// The longest message a platform process takes from a pipe or a socket:
// one bounded string.
inline constexpr std::int32_t max_message_length = 350;

// A message longer than its reader takes, from side from (a range failure).
// Unless channel_closed, it was read off whole: the channel stays in step
// and the next message reads as usual (interface_os::frame_too_long), and
// head holds its first characters.
struct message_too_long : range_failure {
  message_too_long(std::string information, communication_side s, std::int64_t l, bool closed, std::string first = {})
      : range_failure(std::move(information)), from(s), length(l), channel_closed(closed), head(std::move(first)) {}
  communication_side from;
  std::int64_t length;
  bool channel_closed;
  std::string head;
};

// A sequence of front-end lines (a question, a model, a dialog answer)
// that held a refused line: refused whole, none of its lines used. The
// client side has been warned.
VANTOR_FAILURE(sequence_refused, "INTERFACE_ENVIRONNEMENT.SEQUENCE_REFUSED");

// What the front-end proxy sends the session server in place of a sequence
// of front-end lines that held a refused line, once the sequence is over:
// the lines of it already relayed are refused with it.
inline constexpr std::string_view refused_sequence_line = "REFUSED_SEQUENCE()";

// What a front-end frame is to the sequence of lines it belongs to, told
// by its first characters (its command name) alone, so that a frame
// refused for its length is classed as it would be whole: DT, DB and DP
// begin a sequence (a question, a model, a dialog answer); FP and the
// instructions that close an exchange end one.
enum class frame_role { opener, closer, other };
frame_role role_of_frame(std::string_view first_characters);
inline bool opens_sequence(std::string_view line) { return role_of_frame(line) == frame_role::opener; }
inline bool closes_sequence(std::string_view line) { return role_of_frame(line) == frame_role::closer; }

// A sequence of front-end lines under way, line by line: a refused line
// within it refuses the whole sequence.
struct sequence_watch {
  bool under_way = false;
  // The line passed on; whether it closed the sequence under way.
  bool seen(std::string_view line) {
    switch (role_of_frame(line)) {
    case frame_role::closer: {
      const bool was = under_way;
      under_way = false;
      return was;
    }
    case frame_role::opener: under_way = true; return false;
    case frame_role::other: return false;
    }
    return false;
  }
  // What a refused frame (its first characters) does: the sequence under
  // way, or the one it opens, is refused; the lines after it up to the
  // sequence's closer are to be dropped unless it was that closer. A
  // refused frame outside a sequence that opens none is dropped alone.
  struct refusal {
    bool sequence_refused = false;
    bool drop_rest = false;
  };
  refusal refused(std::string_view head) {
    refusal r;
    switch (role_of_frame(head)) {
    case frame_role::closer: r.sequence_refused = under_way; break;
    case frame_role::opener: r.sequence_refused = r.drop_rest = true; break;
    case frame_role::other: r.sequence_refused = r.drop_rest = under_way; break;
    }
    under_way = false;
    return r;
  }
};

// Reads the client side (blocking) up to the line that closes the
// sequence under way, dropping every line (refused ones too), and returns
// that line; a refused closer ends the drop too (the empty text is
// returned). An end of the connection on the way goes on
// (check_end_session).
std::string drop_rest_of_sequence();

// Whether the client side has a message (or its end) waiting, without
// reading it.
bool is_client_input_ready();

inline constexpr std::int32_t nb_max_tubes = 60;
inline constexpr std::int32_t max_suspended_lines = 5;

// A channel: for pipes and standard-output files the slot (1 to 60), for a
// socket its descriptor; -1 when empty.
struct canal_descriptor {
  std::int32_t low_level_descriptor = -1;
  comm_behaviour_type type_comm = comm_behaviour_type::NONE;
  services_fichiers::file_link file_name;
  bool operator==(const canal_descriptor&) const = default;
};
inline const canal_descriptor no_connexion{};

struct desc_suspended_communication {
  bool is_free = true;
  communication_side side = communication_side::CLIENT;
  canal_descriptor chanel_in;
  canal_descriptor chanel_out;
  vt_strings::vstring id;
};

// ---- Start-up, command line and termination (_start.cpp) ---------------
//
// init_environnement starts a platform process in this order: global
// context, traces (qui_suis_je is the trace file's root), the version
// descriptor and the console; "-kit_name" or "-version" as first argument
// end it there (provide_kit_name, donnees_environnement::
// it_was_for_version_only); the file services (soft when "-s" is first),
// display, users, groups, formalism list, model store; a tool reads the
// session formalism from "VT_MNGR/.formalism"; the unit becomes
// operational; last the platform options are consumed, each only at its
// place: -framwrk_on_fifo, one channel option (-s, -fifo_in_out IN OUT,
// -std_out), -u_name U, -language L, -obj_file X (reads "supp_info"),
// -end_env_p. Every refusal is traced and raises
// catastrophe_avec_environnement; the units' own failures pass through.
void init_environnement(std::string_view qui_suis_je, classe_executable type_executable, bool standalone_supported,
                        bool nms_connexion);
// The number of raw arguments, program path included, minus the consumed
// platform ones: 1 plus the tool's own arguments after the start-up.
std::int32_t env_arg_count();
// 0: the program path; i > 0: the i-th argument after the consumed ones;
// empty past the end.
std::string env_arg_value(std::int32_t i);
// Orderly end: warns the active and suspended servers (when asked), sets
// the end lock of a standard-output tool, then ends the display, groups,
// users, formalism list and file services. Nothing sent stand-alone.
void term_environnement(bool prevenir_serveur_actif);
// End after an error: when asked, warns the client side (FC(), or FS() and
// the closing of the connection for the front-end proxy), then
// term_environnement with the same flag.
void term_env_on_error(bool prevenir_client_actif);

// ---- Launch script (_launch.cpp) ---------------------------------------------
//
// Starts executable in path_exec_dir through a /bin/sh script "invoke" of
// the temporary-data directory (mode 0700): the platform variables are
// exported, the directory changed and the program run with the platform
// options before its own parameters (split at blanks, one quoted word
// each). A program whose protocol is not safe runs through "launcher",
// which reads the program, its input channel and its mode from
// "data_invoke". The basic-info file is written into path_exec_dir first.
// Both script files are deleted before the return. Every value from
// outside goes into the script as one single-quoted word. Refusals (the
// modes, the channel kinds, a missing program or directory, a stand-alone
// program through the launcher) raise catastrophe_avec_environnement. A
// background program over named pipes that has ended by the end of the
// pause after its start never opened them: program_ended. A background
// program leads a process group of its own (interface_os::start_program_group).
void env_lancer_programme(const services_fichiers::file_link& executable, std::string_view parameters,
                          const services_fichiers::file_link& path_exec_dir, bool parallel_exec,
                          const canal_descriptor& id_reg_in, const canal_descriptor& id_reg_out,
                          bool is_interlocutor_safe, bool check_position, bool standalone_mode,
                          bool extra_objects, bool extra_text);

// Makes the unit operational for a stand-alone tool (the global context
// says stand-alone).
void init_environnement_stand_alone();

// No initialisation needed.
bool is_crt_exec_parvis_proxy();
bool is_crt_exec_session_server();

// ---- Descriptors -----------------------------------------------------------

canal_descriptor create_canal_descriptor(std::int32_t id, comm_behaviour_type behav,
                                         const services_fichiers::file_link& name);
void destroy_canal_descriptor(canal_descriptor& c);
comm_behaviour_type get_canal_type(const canal_descriptor& c);
// Pipes and standard-output files only.
services_fichiers::file_link get_canal_name(const canal_descriptor& c);
// Any kind but NONE.
std::int32_t get_canal_low_level_desc(const canal_descriptor& c);
// "( 3-COMM_NAMMED_PIPE-<path>)"; the empty descriptor "(-1-NONE-)".
std::string canal_descriptor_to_string(const canal_descriptor& c);

// ---- Sides -------------------------------------------------------------------

bool is_client_side_set();
bool is_server_side_set();
// Refused while the client side is not set.
canal_descriptor get_client_input_c();
canal_descriptor get_client_output_c();
// Refused while the descriptor is empty (the side flag is not looked at).
canal_descriptor get_server_input_c();
canal_descriptor get_server_output_c();
// Open the registered channel for its direction (a named pipe's open waits
// for the peer) and make it the side's current one; the side is set once
// both channels are there (a standard-output channel sets it alone).
void set_client_input_c(const canal_descriptor& canal_id);
void set_client_output_c(const canal_descriptor& canal_id);
void set_server_input_c(const canal_descriptor& canal_id);
void set_server_output_c(const canal_descriptor& canal_id);
// Close the side's channels and mark it not set; the server descriptors
// stay for their release, the client ones become empty.
void reset_canal_client_side();
void reset_canal_server_side();

// ---- Registrations -------------------------------------------------------------

// A pair: "tube_comm_in" then "tube_comm_out" named pipes, or
// "file_comm_in" / "file_comm_out" files (COMM_STD_OUT), with consecutive
// running numbers. Files are created exclusively (mode 0600): one already
// at the path refuses the registration. Other kinds are refused before any
// slot or number is used. A failed pair leaves nothing registered.
void get_registration(canal_descriptor& reg_id_1, canal_descriptor& reg_id_2, comm_behaviour_type typ_reg);
// One channel: "file_comm" (COMM_STD_OUT) or "tube_comm".
void get_registration(canal_descriptor& reg_id, comm_behaviour_type typ_reg);
// Removes the pipe or file, frees its slot and empties the descriptor.
void release_registration(canal_descriptor& reg_id);

// ---- Suspended connections -------------------------------------------------------

// Parks the side's channels under the current session name (pipes stay
// open). No free slot: too_many_suspended_communications; a side not set is
// refused and the slot given back.
void suspend_communication_side(communication_side s);
// Restores the channels parked under id_line (the highest slot when
// several match) and frees that slot.
void resume_communication_side(communication_side s, std::string_view id_line);
void trace_suspended_communication_desc();

// ---- Sending -------------------------------------------------------------------------

// Stand-alone: prints "sending to <SIDE><TAB><text>". Otherwise a CLIENT
// message is first appended to "VT_rsession_messages" while tracking is on,
// then sent on the side's output unless the session is disconnected.
void send_vexa_message(side to, std::string_view mi);
// The instruction's text form as one message.
void send_vexa_instruction(side to, const glst_vexa_instructions::vexa_instruction& i);
// Each instruction from the list's current one to its last, one message
// each; the list is left as it is.
void send_vexa_sequence(side to, const glst_vexa_instructions::programme& seq);
// on_error: a warning with numbered message 57 first; then an empty message
// to the client side.
void close_connexion(bool on_error);

// ---- Reading ----------------------------------------------------------------------------

// One message of the side into the first longueur positions of message;
// not blocking, longueur 0 when nothing is there. A tool reading exactly
// "IT()" gets interruption_from_iu. A disconnected client side reads
// nothing (longueur unchanged). A pipe or socket message longer than the
// buffer is refused with message_too_long: up to
// interface_os::max_frame_read_off characters it is read off first, so the
// channel stays in step; a longer one is refused before its text and the
// pipe's end or the socket closed, so later reads fail.
void get_vexa_message(side from, std::span<char> message, std::int32_t& longueur, bool bloquant);
// The same into a bounded string (empty when nothing was read).
void get_vexa_message(side from, vt_strings::vstring& message, bool bloquant);
// Polls the client side, then the server side, every 0.1 s until one
// speaks; a client message goes through check_end_session first. A pipe
// with nothing left whose writer has gone: interface_os::os_end_error. A
// message longer than the buffer: message_too_long, naming its side.
void get_vexa_message_from_both_side(side& from, std::span<char> message, std::int32_t& longueur);
side get_vexa_message_from_both_side(vt_strings::vstring& message);
// Reads messages up to one that closes an exchange and parses them as one
// program ("MS(" updates the model date and is dropped). A client message
// longer than a bounded string that was read off is refused: the client
// side is warned (MO kind 2); one before any line of the sequence is
// dropped and the reading goes on, one within it refuses the sequence
// whole (sequence_refused, once its closing line is read). The proxy's
// refused_sequence_line refuses the sequence read so far.
void get_vexa_sequence(side from, glst_vexa_instructions::programme& result);
// The warning that names a refused message: "A message of <length>
// characters <whose> was refused: a message holds at most 350 characters"
// (images of integers with their leading blank).
std::string refused_message_text(std::int64_t length, std::string_view whose);
// "FC(..." ends the connection (vexa_parser::parvis_end_of_connexion);
// "FS(<n>)": 1 ends a single-session proxy (end_session), 2 while
// answering disconnects the session; any other type is refused.
void check_end_session(const vt_strings::vstring& cmd);

// ---- Interactive utilities ------------------------------------------------------

// Asks for a version (default "0.0.1", title "version") until the answer is
// a version other than 0.0.0 (errors 207 and 206 shown otherwise); returns
// true when the user cancelled, version then unchanged.
bool get_a_version(std::string_view msg, version_number_management::version_descriptor& version);
// The first entry gives COMM_STD_OUT, the second COMM_NAMMED_PIPE, a
// cancelled choice SOCKET.
comm_behaviour_type get_a_tool_communication_behaviour(std::string_view msg);
// Mails the lines, in order, through the mail program: "-s" subject, "--",
// then the recipient (interface_os::check_mail_recipient and
// check_mail_subject first). The body
// is a temporary file deleted after the command; a command that fails:
// interface_os::panique_os.
void send_mail(const vt_strings::vstring& to, const vt_strings::vstring& subject,
               const glst_chaine_variables::internal_glst_chv::liste& what);

} // namespace interface_environnement
