// The platform library's interface to the operating system: its integer
// type, its failures, the identity of the process and of its user, and the
// basic file operations. The calls themselves are in the C glue
// SYSTEM/unix_ada; this unit adds the checks, the traces and the failures.
// The console's character conversion is in interface_os_charset.hpp.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "PLATE_FORME/os/interface_os_charset.hpp"
#include "TOOL_API/vantor_failure.hpp"

namespace interface_os {

using os_integer = std::int32_t;

// Directory mode callers give mkdir (0777).
inline constexpr os_integer mode_tout_permis = 0777;

// A system call failed.
VANTOR_FAILURE(panique_os, "INTERFACE_OS.PANIQUE_OS");
// A socket operation failed.
VANTOR_FAILURE(os_socket_error, "INTERFACE_OS.OS_SOCKET_ERROR");
// A pipe written to has no reader any more (its peer has gone): a
// panique_os of its own kind, so that a caller may tell it apart.
struct reader_gone : panique_os {
  using panique_os::panique_os;
};

// A frame longer than what its reader takes is refused (a range failure).
// Lengths up to max_frame_read_off are read off whole first, so that the
// channel stays in step (channel_closed false); a longer or negative one is
// refused before any text byte and the channel closed, being out of step.
// A frame read off keeps its first frame_head_length characters (head),
// enough to tell its command name; a closed channel's frame has none.
inline constexpr std::int32_t max_frame_read_off = 65536;
inline constexpr std::size_t frame_head_length = 32;
struct frame_too_long : range_failure {
  frame_too_long(std::string information, std::int64_t l, bool closed, std::string first = {})
      : range_failure(std::move(information)), length(l), channel_closed(closed), head(std::move(first)) {}
  std::int64_t length;
  bool channel_closed;
  std::string head;
};

// The standard text input/output failures under this unit's names: a
// handler for either name catches them.
using os_name_error = io_exceptions::name_error;
using os_status_error = io_exceptions::status_error;
using os_end_error = io_exceptions::end_error;
using os_device_error = io_exceptions::device_error;
using os_mode_error = io_exceptions::mode_error;
using os_use_error = io_exceptions::use_error;
using os_data_error = io_exceptions::data_error;

// The process identifier.
os_integer get_pid();
// The process identifier in decimal, no sign or blank.
std::string sget_pid();
// The effective user identifier.
os_integer get_id_user();
// The effective user identifier in decimal (a number, not a login name).
std::string get_name_user();

// Whether anything (file, directory, named pipe, link) is at the path, also
// when it may not be read. Opens nothing, so never waits on a named pipe.
bool existe(const services_fichiers::file_link& path);
// Deletes the file (never opens it, so a named pipe without a writer does
// not block). Nothing at the path: os_name_error; cannot be removed (a
// directory, no permission): os_use_error.
void delete_file(const services_fichiers::file_link& name);
// Creates one directory with the mode (the creation mask applies); a
// refusal (exists, no parent, no permission) is traced and panique_os.
void mkdir(const services_fichiers::file_link& path, os_integer mode);

// ---- Processes and shell commands (interface_os_process.cpp) -------------

enum class os_cmd { cmd_pwd, cmd_mv, cmd_cp, cmd_rm, cmd_gtar, cmd_wc, cmd_compress, cmd_uncompress, cmd_du };

// Runs through /bin/sh the line: path, then each of a1..a4 after one blank,
// then "&" (background) or one blank; empty texts keep their blanks and the
// texts go in unchanged (each caller quotes what comes from outside with
// quote_for_shell). The caller then sleeps 1 second. Returns the shell's
// status as system() gives it (0 when the command succeeded; in the
// background, 0 once the shell is started); never fails. A background line
// runs in a child shell of this process: until it ends, opening a named
// pipe waits for it, and fails (panique_os) once it has ended without
// opening its end.
int executer_programme(const services_fichiers::file_link& path, std::string_view a1, std::string_view a2,
                       std::string_view a3, std::string_view a4, bool background);
int executer_programme(const services_fichiers::file_link& path, std::string_view a1, std::string_view a2,
                       std::string_view a3, bool background);
int executer_programme(const services_fichiers::file_link& path, std::string_view a1, std::string_view a2,
                       bool background);
int executer_programme(const services_fichiers::file_link& path, std::string_view a1, bool background);
int executer_programme(const services_fichiers::file_link& path, bool background);

// s as one single-quoted word of a /bin/sh line ("'" written '\'').
std::string quote_for_shell(std::string_view s);

// 0 in the child, the child's identifier in the parent, -1 when refused.
os_integer fork();
// Waits at most timeout_ms until one of two descriptors (a pipe end or a
// socket; -1: not watched) has input or its peer has gone; says which.
// An interrupted wait returns early with neither.
void wait_for_input(os_integer fd1, os_integer fd2, int timeout_ms, bool& ready1, bool& ready2);
// Reaps every ended child without waiting.
void kill_zombies();
// Whether the program last started in the background by executer_programme
// has ended; its exit status (128 plus the signal's number after a signal)
// in status. False while it runs, or when none was started.
bool background_program_ended(os_integer& status);
// What a run's program may write on its standard error, and on a standard
// output it shares with this process, before the rest is dropped.
inline constexpr long long run_output_limit = 16LL << 20;
// Starts "<path> <a1>" through /bin/sh in the background under a keeper
// that leads the run's process group and adopts every process the run
// starts, in the group or not (a child that calls setsid, or outlives its
// parent, included): all of them end with the run (end_program_group) or
// when this process ends. Then sleeps 1 second; otherwise as
// executer_programme's background form (the program is the one
// background_program_ended and the pipe opens watch; it is known ended as
// soon as it ends, whatever it left running). out_fd, when not -1, is the
// program's standard output itself; otherwise that output is copied to
// this process's. Its standard error is copied to err_fd (-1: this
// process's). The copies stop at run_output_limit bytes with a line
// saying so. The descriptors stay open here. 0 once started, -1 when no
// process could be made.
// When this process ends, the run is ended orphan_grace_ms later, once its
// processes have had that time to end on their own.
int start_program_group(const services_fichiers::file_link& path, std::string_view a1, int out_fd = -1,
                        int err_fd = -1, int orphan_grace_ms = 0);
// Ends the run of the program last started by start_program_group, once,
// while its keeper is not reaped (kill_zombies leaves it, so the group is
// this run's own): at most settle_ms for every process of the run to end
// on its own, then SIGTERM to them all (the keeper ends every process of
// the run, those outside the group too, within 2 seconds: 800 ms for their
// clean-up, then SIGKILL), at most 3 seconds more for the keeper to end,
// SIGKILL to what is left of the group, the keeper reaped last. Whether
// the run was signalled.
bool end_program_group(int settle_ms = 0);
// The leader of the group last started by start_program_group while
// end_program_group has not ended it, or -1.
int program_group_leader();
// The number of command-line arguments plus one.
os_integer arg_count();
// The program's name for 0, the argument of that rank, or the empty text.
std::string arg_value(os_integer index);
// "Linux".
std::string get_os_name();
// The host's network name (uname's node name); empty when unknown.
std::string get_host_name();
// The command's entry for this system (trailing blanks exact).
std::string get_os_command(os_cmd cmd);
// ".gz" on Linux, ".Z" elsewhere.
std::string get_compressed_extension();
// The absolute current directory (at most 1024 characters), found by
// running pwd; a failure: traced, panique_os.
std::string get_current_directory_path();

// ---- Named pipes and message framing (interface_os_tubes.cpp) --------------
//
// Frame: the text length L as 4 bytes, most significant byte first, then
// the L text bytes.

using integer_32 = std::int32_t;
using quatre_car = std::array<char, 4>;

enum class mode_tube { lecture, ecriture };

// One open end of a pipe; low_level_id -1 while not open.
struct desc_tube {
  os_integer low_level_id = -1;
  bool blocking_read = false;
  mode_tube mode = mode_tube::lecture;
};

// Creates the named pipe (mode 0600); refused (it exists, ...): panique_os.
void create_tube(const services_fichiers::file_link& name);
// Opens the read or write end; waits for the peer. Already open:
// os_status_error; the program started in the background, which is the
// peer, has ended before opening its end: os_end_error; the open watch
// stopped the wait: open_stopped; refused: panique_os.
desc_tube open_tube(const services_fichiers::file_link& name, const desc_tube& id_tube, mode_tube le_mode);
// An open that waits for a background program, stopped by the open watch.
VANTOR_FAILURE(open_stopped, "INTERFACE_OS.OPEN_STOPPED");
// The watch asked every 100 ms while an open waits for the program started
// in the background (empty: none); true stops the open (open_stopped).
// A watch that throws stops it too.
void set_open_watch(std::function<bool()> watch);
// Closes the end (not open: os_status_error); returns it with id -1.
desc_tube close_tube(const desc_tube& id_tube);
// Removes the pipe file with rm; nothing there is no failure, a failing rm
// is panique_os.
void delete_tube(const services_fichiers::file_link& name);
// Sends one frame. Not open: os_status_error; a read end: os_mode_error;
// no reader any more: reader_gone; not written whole otherwise (a full
// pipe without blocking): panique_os.
void write_tube(const desc_tube& id_tube, std::string_view line, bool blocking);
// Receives one frame into the first L positions of line and returns L; 0
// when nothing has arrived (blocking false) or the text is empty. End of
// file: os_end_error (blocking, or inside a frame). A length beyond line's
// size is refused with frame_too_long: up to max_frame_read_off its text is
// read off first; a longer or negative one is refused after the 4 length
// bytes, before any text byte, and the end closed (id -1).
integer_32 read_tube(desc_tube& id_tube, std::span<char> line, bool blocking);
// Not open: os_status_error.
bool is_tube_openned_read(const desc_tube& id_tube);
bool is_tube_openned_write(const desc_tube& id_tube);
// Not open or not a read end: os_status_error.
bool is_tube_currently_non_blocking(const desc_tube& id_tube);
// An open read end with nothing left to read whose writer has closed its
// end (a closed end: false).
bool is_tube_writer_gone(const desc_tube& id_tube);
quatre_car conv_ent_32_ch(integer_32 v);
integer_32 conv_ch_int_32(const quatre_car& s);

// ---- Sockets (interface_os_sockets.cpp) -------------------------------------

// The listening socket of the tcp service (num_port when the name is
// unknown, with a warning on standard output); refused: os_socket_error.
os_integer get_service_port(std::string_view service, os_integer num_port);
// Waits for a connection; its socket. Refused: os_socket_error.
os_integer accept_connexion(os_integer num_service);
// Input pending (or the peer closed) within 0.2 s.
bool test_socket(os_integer num_sock);
// Reads exactly size characters into the first positions of s. s shorter
// than size, a read error or the peer's end of sending: os_socket_error.
void read_socket(os_integer num_sock, os_integer size, std::span<char> s);
// One frame: 4 length bytes (given to on_length, when set, for a trace),
// then exactly that many into the first positions of message; its length.
// A length of 0 or less: range_failure. One beyond message's size:
// frame_too_long, its text read off first up to max_frame_read_off; past
// that, refused before any text byte (the caller closes the socket, which
// is out of step). Read failures as read_socket.
std::int32_t read_socket_frame(os_integer num_sock, std::span<char> message,
                               const std::function<void(std::int32_t)>& on_length = {});
// Writes all of s (a peer gone: os_socket_error, never a signal).
void write_socket(os_integer num_sock, std::string_view s);
// Ends the sending direction first when do_shutdown, then closes.
void close_socket(os_integer num_sock, bool do_shutdown);

// ---- Files, directories and mail (interface_os_files.cpp) -------------------

// Each fails with panique_os (after its trace) when the source is missing,
// the command reports an error or fails.
void copy_bin_file(const services_fichiers::file_link& from, const services_fichiers::file_link& to);
void move_bin_file(const services_fichiers::file_link& from, const services_fichiers::file_link& to);
void copy_directory(const services_fichiers::file_link& from, const services_fichiers::file_link& to);
void delete_directory(const services_fichiers::file_link& path);
// The disk usage du -s prints, as digits (the empty link: the current
// directory). Nothing there: os_name_error; no output: os_end_error.
std::string get_file_size(const services_fichiers::file_link& of_file);
// The same as a number (no digits: range_failure).
integer_32 get_file_size_number(const services_fichiers::file_link& of_file);
// The line count wc -l gives.
integer_32 get_file_size_in_lines(const services_fichiers::file_link& name);

// The mail program, "/bin/mail" until changed.
void set_mail_program(std::string_view path);
std::string get_mail_program();
// A mail recipient reaches the mail program after "--", never as an
// option; one holding a line feed (it could start another header line) is
// traced and refused with panique_os, "<op> : a recipient cannot hold a line
// feed".
void check_mail_recipient(std::string_view op, std::string_view destination);
// A subject holding a line feed (it could start another header line) is
// refused the same way: "<op> : a subject cannot hold a line feed". A
// carriage return in either is refused as a line feed is ("... cannot hold
// a carriage return").
void check_mail_subject(std::string_view op, std::string_view subject);
// Runs the mail program (-s subject -- destination) with the file as its
// input, then waits 5 seconds; deletes the file when del_file. A recipient
// or subject the checks refuse: nothing runs. The file cannot be read:
// os_name_error; the program fails: panique_os (after the clean-up).
void send_file(std::string_view destination, std::string_view subject, const services_fichiers::file_link& the_file,
               bool del_file);
// Mails line 1 and every non-empty line of the others (at most 20) through
// a data file "/tmp/data_<pid>" made exclusively for the call.
void send_mail(std::string_view destination, std::string_view subject, std::span<const std::string> mail_lines);

} // namespace interface_os
