// Channel descriptors, the two sides and the registrations.

#include <fcntl.h>
#include <unistd.h>

#include "PARSERS/regular_input.hpp"
#include "PLATE_FORME/model_store/private_files.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/interface_environnement_internal.hpp"

namespace interface_environnement {

using namespace internal;
using C = comm_behaviour_type;

namespace {

// Makes, opens, records and closes the channels between a tool and its launching side. A
// descriptor is a plain value holding a slot number, a kind and a file name; the open pipe handle
// or text stream sits in the shared unit state at that slot, so copies of a descriptor reach the
// same handle. The usual order is registration (name, slot and file), then setting the input and
// output of a side (open and record), then resetting the side (close), then releasing the
// registration (delete the file, free the slot). A side on named pipes needs both channels, one in
// standard-output mode a single channel. Refusals leave by exception.
bool is_proxy() { return st().remind_type_executable == classe_executable::UI_PROXY; }

// Being noreturn, it can end a switch case without a break, as set_channel does.
[[noreturn]] void nms_refused(const std::string& op) { refuse("--> " + op + ": COMM_NMS n'est plus supporte"); }

// Creates the standard-output file exclusively: never an existing file or a
// link, whose content the launcher would take for the tool's messages.
void create_std_out_file(const services_fichiers::file_link& name) {
  const std::string path = services_fichiers::get_path(name);
  const int fd = services_fichiers::open_private_exclusive(path, services_fichiers::private_data_mode);
  // A negative descriptor is refused here, and register_one then gives the slot back.
  if (fd < 0) refuse("GET_REGISTRATION : cannot create " + path + ", something is already there");
  ::close(fd);
}

// One channel of the kind: named, given a slot, numbered, then made. A
// failure to make it gives the slot back (the number stays used).
canal_descriptor register_one(std::string_view root, comm_behaviour_type kind) {
  const services_fichiers::file_link name = services_fichiers::recup_nom(
      services_fichiers::categorie_de_fichiers::tub_comm, root, "", "", "", "", st().global_tube_key, false);
  // The slot is taken before the file is made: when none is free the refusal leaves no file behind
  // and the key unchanged.
  const canal_descriptor reg = create_canal_descriptor(get_one_tube(), kind, name);
  // The key moves on even if the creation below fails, whereas slots are reused. From a fresh
  // state a pair takes slots 1 and 2 with keys 0 and 1; once both are released, the next pair
  // takes slots 1 and 2 again but keys 2 and 3.
  ++st().global_tube_key;
  try {
    // Both forms of get_registration refuse NONE, SOCKET and COMM_NMS beforehand, so the other
    // branch means COMM_STD_OUT.
    if (kind == C::COMM_NAMMED_PIPE) {
      interface_os::create_tube(name);
    } else {
      trace("    STD_OUT_file to create " + services_fichiers::get_path(name));
      create_std_out_file(name);
    }
  } catch (...) {
    free_one_tube(reg.low_level_descriptor);
    throw;
  }
  return reg;
}

// Removes what register_one made and frees its slot.
void unregister(const canal_descriptor& reg) {
  // Called while get_registration is handling a failure: an exception leaving from here would
  // reach the caller in place of the first one.
  if (reg.type_comm == C::COMM_NAMMED_PIPE) {
    interface_os::delete_tube(reg.file_name);
  } else {
    file_of(reg).reset();
    if (interface_os::existe(reg.file_name)) interface_os::delete_file(reg.file_name);
  }
  free_one_tube(reg.low_level_descriptor);
}

// A peer that has ended before opening its end will never meet this one:
// the channel cannot be opened.
interface_os::desc_tube open_end(const std::string& op, const canal_descriptor& c, interface_os::mode_tube mode) {
  // A reference into the slot table, not a copy: the handle stored through it is the one close_end
  // later finds.
  interface_os::desc_tube& t = tube_of(c);
  try {
    // The assignment happens only if the open succeeds, so a failed open leaves the slot's handle
    // as it was. Errors other than os_end_error pass through unchanged.
    t = interface_os::open_tube(c.file_name, t, mode);
  } catch (const interface_os::os_end_error&) {
    const std::string why =
        op + " : the program at the other end of " + services_fichiers::get_path(c.file_name) + " has ended";
    utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error, why);
    throw program_ended(why);
  }
  return t;
}

void close_end(const canal_descriptor& c) {
  // This test must come before tube_of, which raises a range failure for a slot outside 1 to 60,
  // such as the 0 of a standard-output client channel.
  if (c.type_comm != C::COMM_NAMMED_PIPE) return;
  interface_os::desc_tube& t = tube_of(c);
  // An end that a refused frame length already closed stays closed.
  if (t.low_level_id != -1) t = interface_os::close_tube(t);
}

// Marks the side set once both channels are there.
void update_side(bool& set, const canal_descriptor& other) {
  // The caller must record its own channel first, as only the other one is tested. With pipes, the
  // first call finds the other still empty and leaves the flag alone; the second finds it recorded
  // and sets the flag. The flag is never cleared here.
  if (!(other == no_connexion)) set = true;
}

} // namespace

// ---- Descriptors -------------------------------------------------------------

canal_descriptor create_canal_descriptor(std::int32_t id, comm_behaviour_type behav,
                                         const services_fichiers::file_link& name) {
  check_operational();
  // Only builds the value: no slot is reserved, no file is made and the number is not checked.
  return canal_descriptor{id, behav, name};
}

void destroy_canal_descriptor(canal_descriptor& c) {
  // Clears the caller's variable alone. The slot and the file stay until release_registration,
  // which needs the descriptor intact.
  check_operational();
  c = no_connexion;
}

comm_behaviour_type get_canal_type(const canal_descriptor& c) {
  check_operational();
  return c.type_comm;
}

services_fichiers::file_link get_canal_name(const canal_descriptor& c) {
  check_operational();
  // The kinds accepted here are the two that register_one gives a file.
  if (c.type_comm != C::COMM_NAMMED_PIPE && c.type_comm != C::COMM_STD_OUT)
    refuse("GET_CANAL_NAME : not available for chanel having the type " + image(c.type_comm));
  return c.file_name;
}

std::int32_t get_canal_low_level_desc(const canal_descriptor& c) {
  check_operational();
  if (c.type_comm == C::NONE) refuse("GET_CANAL_LOW_LEVEL_DESC : not available for chanel having the type NONE");
  return c.low_level_descriptor;
}

std::string canal_descriptor_to_string(const canal_descriptor& c) {
  // Callers that trace a descriptor build this text first, so a unit that is not operational is
  // refused before their entry trace is written.
  check_operational();
  std::string r = "(";
  r += images::integer(c.low_level_descriptor);
  r += '-';
  r += image(c.type_comm);
  r += '-';
  r += services_fichiers::get_path(c.file_name);
  r += ')';
  return r;
}

// ---- Sides --------------------------------------------------------------------

bool is_client_side_set() {
  check_operational();
  return st().remind_client_side_set;
}

bool is_server_side_set() {
  check_operational();
  return st().remind_server_side_set;
}

canal_descriptor get_client_input_c() {
  check_operational();
  // The test is on the whole side, not on this channel. In standard-output mode the output alone
  // completes the side, so the descriptor returned can be one that was never set.
  if (!st().remind_client_side_set) refuse("GET_CLIENT_INPUT_C : Side not set");
  return st().remind_client_input_c;
}

canal_descriptor get_client_output_c() {
  check_operational();
  if (!st().remind_client_side_set) refuse("GET_CLIENT_OUTPUT_C : Side not set");
  return st().remind_client_output_c;
}

canal_descriptor get_server_input_c() {
  check_operational();
  // Unlike the client getters, this tests the channel itself, so it answers as soon as the input
  // is recorded, even if the side is not complete yet.
  if (st().remind_server_input_c == no_connexion) refuse("GET_SERVER_INPUT_C : Chanel_descriptor empty");
  return st().remind_server_input_c;
}

canal_descriptor get_server_output_c() {
  check_operational();
  if (st().remind_server_output_c == no_connexion) refuse("GET_SERVER_OUTPUT_C : Chanel_descriptor empty");
  return st().remind_server_output_c;
}

namespace {

// The common frame of the four openings: entry trace, checks, the kind's
// action, then the side's bookkeeping and the exit trace.
template <class Act>
void set_channel(const std::string& op, const canal_descriptor& canal_id, std::string_view none_text, Act act) {
  trace("--> " + op + " (" + canal_descriptor_to_string(canal_id) + ")");
  check_operational();
  if (canal_id == no_connexion) refuse(op + " : Bad chanel id");
  // After this switch the action sees only a named pipe, standard output or a socket, which is why
  // the last branch in the actions below stands for SOCKET. An exception from the action also
  // skips the exit trace.
  switch (canal_id.type_comm) {
  case C::NONE: refuse(op + " : this type of registration is not legal " + std::string(none_text));
  case C::COMM_NMS: nms_refused(op);
  default: act();
  }
  trace("<-- " + op);
}

} // namespace

void set_client_input_c(const canal_descriptor& canal_id) {
  const std::string op = "SET_CLIENT_INPUT_C";
  set_channel(op, canal_id, "(3)", [&] {
    if (canal_id.type_comm == C::COMM_NAMMED_PIPE) {
      // Opened before it is recorded: if the open fails, the recorded input and the side flag keep
      // their former values.
      open_end(op, canal_id, interface_os::mode_tube::lecture);
    } else if (canal_id.type_comm == C::COMM_STD_OUT) {
      refuse(op + " : COMM_STD_OUT means output only for client side");
    } else if (!is_proxy()) {
      // For the proxy a socket is recorded as given; nothing is opened here.
      refuse(op + " : Socket is only available for executable having type UI_PROXY");
    }
    st().remind_client_input_c = canal_id;
    update_side(st().remind_client_side_set, st().remind_client_output_c);
  });
}

void set_client_output_c(const canal_descriptor& canal_id) {
  const std::string op = "SET_CLIENT_OUTPUT_C";
  set_channel(op, canal_id, "(4)", [&] {
    if (canal_id.type_comm == C::COMM_NAMMED_PIPE) open_end(op, canal_id, interface_os::mode_tube::ecriture);
    st().remind_client_output_c = canal_id;
    // The client's standard-output mode has no input, since set_client_input_c refuses that kind,
    // so this channel completes the side by itself.
    if (canal_id.type_comm == C::COMM_STD_OUT) st().remind_client_side_set = true;
    update_side(st().remind_client_side_set, st().remind_client_input_c);
  });
}

void set_server_input_c(const canal_descriptor& canal_id) {
  const std::string op = "SET_SERVER_INPUT_C";
  set_channel(op, canal_id, "(5)", [&] {
    if (canal_id.type_comm == C::COMM_NAMMED_PIPE) {
      open_end(op, canal_id, interface_os::mode_tube::lecture);
    } else if (canal_id.type_comm == C::COMM_STD_OUT) {
      // The tool's output file is read as it grows: it must be a regular
      // file, never a FIFO or a device.
      const std::string path = services_fichiers::get_path(canal_id.file_name);
      parsers_input::opened why{};
      // A null result covers both a failed open and a file of the wrong sort; the reason comes
      // back in why and goes into the message.
      std::FILE* check = parsers_input::open_regular(path, why);
      if (!check) throw interface_os::os_name_error(op + " : cannot open " + path + " : " + parsers_input::refusal(why, errno));
      // The stream opens the file just checked (through its descriptor),
      // whatever has been put at the path since.
      auto file = std::make_unique<std::ifstream>("/proc/self/fd/" + std::to_string(fileno(check)), std::ios::binary);
      // Closed only after the stream is open, because the /proc/self/fd name exists only as long
      // as this descriptor does. The stream has a descriptor of its own and is not affected.
      std::fclose(check);
      // Tested after the close, so that this refusal does not leave the checking descriptor open.
      if (!*file) throw interface_os::os_name_error(op + " : cannot open " + path);
      // The slot owns the stream from here on; a stream it already held is closed by the
      // assignment.
      file_of(canal_id) = std::move(file);
    } else {
      refuse(op + " : Socket mode not available in that specific case");
    }
    st().remind_server_input_c = canal_id;
    // The output counterpart refuses this kind, so waiting for a second channel would leave the
    // side incomplete for good.
    if (canal_id.type_comm == C::COMM_STD_OUT) st().remind_server_side_set = true;
    update_side(st().remind_server_side_set, st().remind_server_output_c);
  });
}

void set_server_output_c(const canal_descriptor& canal_id) {
  const std::string op = "SET_SERVER_OUTPUT_C";
  set_channel(op, canal_id, "(6)", [&] {
    if (canal_id.type_comm == C::COMM_NAMMED_PIPE) {
      open_end(op, canal_id, interface_os::mode_tube::ecriture);
    } else if (canal_id.type_comm == C::COMM_STD_OUT) {
      refuse(op + " : COMM_STD_OUT means input only on server side");
    } else {
      refuse(op + " : Socket mode not available in that specific case");
    }
    // Reached only for a named pipe, as the other kinds were refused above.
    st().remind_server_output_c = canal_id;
    update_side(st().remind_server_side_set, st().remind_server_input_c);
  });
}

void reset_canal_client_side() {
  check_operational();
  if (!st().remind_client_side_set) refuse("RESET_CANAL_CLIENT_SIDE : side is not set!!!");
  // The output decides the kind because it is present in both modes; in standard-output mode there
  // is no input to look at.
  switch (st().remind_client_output_c.type_comm) {
  case C::COMM_NAMMED_PIPE:
    close_end(st().remind_client_input_c);
    close_end(st().remind_client_output_c);
    break;
  case C::COMM_STD_OUT: break;
  case C::SOCKET:
    if (!is_proxy()) refuse("RESET_CANAL_CLIENT_SIDE : Socket is only available for a UI_PROXY executable");
    break;
  case C::NONE: refuse("RESET_CANAL_CLIENT_SIDE : this type of registration is not legal (7)");
  case C::COMM_NMS: refuse("RESET_CANAL_CLIENT_SIDE : You cannot use the NMS while it is not initialised");
  }
  // Done only once the closing has succeeded; a refusal above leaves the side set. The pipes'
  // files and slots remain until they are released.
  st().remind_client_input_c = no_connexion;
  st().remind_client_output_c = no_connexion;
  st().remind_client_side_set = false;
}

void reset_canal_server_side() {
  trace("--> RESET_CANAL_SERVER_SIDE");
  check_operational();
  if (!st().remind_server_side_set) refuse("RESET_CANAL_SERVER_SIDE : side is not set!!!");
  // Here the input decides, as it is the one channel a standard-output server side has.
  switch (st().remind_server_input_c.type_comm) {
  case C::COMM_NAMMED_PIPE:
    close_end(st().remind_server_input_c);
    close_end(st().remind_server_output_c);
    break;
  // Closes the stream but leaves the file on disk, for release_registration to delete.
  case C::COMM_STD_OUT: file_of(st().remind_server_input_c).reset(); break;
  case C::SOCKET: refuse("RESET_CANAL_SERVER_SIDE : Socket is not a standard supported communication");
  case C::NONE: refuse("RESET_CANAL_SERVER_SIDE : this type of registration is not legal (8)");
  case C::COMM_NMS: refuse("RESET_CANAL_SERVER_SIDE : You cannot use the NMS while it is not initialised");
  }
  st().remind_server_side_set = false;
  trace("<-- RESET_CANAL_SERVER_SIDE");
}

// ---- Registrations ---------------------------------------------------------------

void get_registration(canal_descriptor& reg_id_1, canal_descriptor& reg_id_2, comm_behaviour_type typ_reg) {
  trace("--> GET_REGISTRATION (REG_ID_1, REG_ID_2, " + image(typ_reg) + ")");
  check_operational();
  switch (typ_reg) {
  case C::SOCKET:
    refuse("GET_REGISTRATION : Sockets are not yet supported by this mechanism while they are not a standard "
           "communication scheme");
  case C::COMM_NMS: refuse("GET_REGISTRATION : NMS not implemented");
  case C::NONE: refuse("GET_REGISTRATION : this type of registration is not legal (10)");
  default: break;
  }
  const bool pipe = typ_reg == C::COMM_NAMMED_PIPE;
  // Held in local variables so that the caller's descriptors change only when both channels exist.
  const canal_descriptor first = register_one(pipe ? "tube_comm_in" : "file_comm_in", typ_reg);
  canal_descriptor second;
  try {
    second = register_one(pipe ? "tube_comm_out" : "file_comm_out", typ_reg);
  } catch (...) {
    // The pair is made whole or not at all. From a fresh state, if the second file cannot be made,
    // slot 2 is freed by register_one and slot 1 here, while the key stays at 2.
    unregister(first);
    throw;
  }
  reg_id_1 = first;
  reg_id_2 = second;
  trace("<-- GET_REGISTRATION");
}

void get_registration(canal_descriptor& reg_id, comm_behaviour_type typ_reg) {
  trace("--> GET_REGISTRATION (REG_ID, " + image(typ_reg) + ")");
  check_operational();
  switch (typ_reg) {
  case C::SOCKET:
    refuse("GET_REGISTRATION : Sockets are not yet supported by this mechanism while they are not a standard "
           "communication scheme");
  case C::COMM_NMS: refuse("GET_REGISTRATION : NMS not any more suported");
  case C::NONE: refuse("GET_REGISTRATION : this type of registration is not legal (9)");
  default: break;
  }
  // If register_one throws, the assignment does not take place and the caller's descriptor keeps
  // its value.
  reg_id = register_one(typ_reg == C::COMM_STD_OUT ? "file_comm" : "tube_comm", typ_reg);
  trace("<-- GET_REGISTRATION");
}

void release_registration(canal_descriptor& reg_id) {
  trace("--> RELEASE_REGISTRATION (" + canal_descriptor_to_string(reg_id) + ")");
  check_operational();
  switch (reg_id.type_comm) {
  case C::NONE: refuse("RELEASE_REGISTRATION : this type of registration is not legal (11)");
  case C::SOCKET:
    refuse("RELEASE_REGISTRATION : Sockets are not yet supported by this mechanism while they are not a "
           "standard communication scheme");
  case C::COMM_NMS: refuse("RELEASE_REGISTRATION : You cannot use the NMS while it is not initialised");
  case C::COMM_STD_OUT:
    // The reading stream, if the server side still has one open, is closed before its file is
    // deleted.
    file_of(reg_id).reset();
    interface_os::delete_file(reg_id.file_name);
    break;
  case C::COMM_NAMMED_PIPE:
    // An end still open (its side was never complete, or never reset)
    // would outlive the slot, and the slot's next open would be refused.
    close_end(reg_id);
    interface_os::delete_tube(reg_id.file_name);
    break;
  }
  // Freed last, so that the slot cannot be taken again while its file or handle is still there. If
  // a deletion throws, the slot stays marked used and the caller keeps its descriptor.
  free_one_tube(reg_id.low_level_descriptor);
  // Only this variable is cleared. Other copies still hold the slot number, which a later
  // registration may be given, so they must not be used any more.
  reg_id = no_connexion;
  trace("<-- RELEASE_REGISTRATION");
}

} // namespace interface_environnement
