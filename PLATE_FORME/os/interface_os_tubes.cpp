// Named pipes and the message frame of interface_os.

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <functional>

#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/interface_os_internal.hpp"
#include "PLATE_FORME/env/vexa_trace_mask.hpp"
#include "SYSTEM/unix_ada.h"
#include "TOOL_API/images.hpp"

namespace interface_os {

using namespace internal;
using images::integer;

namespace {

// Named pipes are created owner-only.
constexpr int tube_mode = 0600;

std::string image(mode_tube m) { return m == mode_tube::lecture ? "LECTURE" : "ECRITURE"; }

// Runs f; a standard input/output failure that passes is traced as
// "<description> -> <KIND>" and goes on.
template <class F>
auto watched(const std::string& description, F f) -> decltype(f()) {
  // Only io_failure is reported here; other exceptions pass through without this extra line. The
  // bare throw keeps the exception's own type for the caller.
  try {
    return f();
  } catch (const io_exceptions::io_failure& e) {
    const std::string& n = e.name();
    // Keeps what follows the first dot, so "A.B" gives "B". Without a dot, find returns npos, npos
    // + 1 wraps to 0 and the whole name is kept.
    error(description + " -> " + n.substr(n.find('.') + 1));
    throw;
  }
}

void set_mode(const desc_tube& t, bool non_blocking, const char* failure_text, bool with_perror) {
  int problem = 0;
  if (non_blocking) VT_encapsulation_set_non_blocking(t.low_level_id, &problem);
  else VT_encapsulation_set_blocking(t.low_level_id, &problem);
  // Saved at once, because the reporting calls below may change errno. with_perror only decides
  // whether the system's message is added; both ways end in panique_os.
  const int saved_errno = VT_encapsulation_errno();
  if (problem != 0) {
    if (with_perror) error_with_os_message(failure_text, saved_errno);
    else error(failure_text);
    throw panique_os(failure_text);
  }
}

// Reads count bytes into buf. Returns false when nothing at all came in a
// non-blocking read (no message); fails on end of file and read errors.
bool gather(desc_tube& t, char* buf, int count, bool blocking, bool may_be_empty, const char* error_text) {
  // Each read starts at buf + got and asks for count - got, so buf needs room for count characters
  // and nothing of the next frame is taken.
  int got = 0;
  while (got < count) {
    int n = VT_encapsulation_read_tube(t.low_level_id, buf + got, count - got);
    const int read_errno = VT_encapsulation_errno();
    trace("READ_TUBE : VRET = " + integer(n));
    if (n < 0) {
      error_with_os_message(error_text + integer(n), read_errno);
      throw panique_os(error_text);
    }
    if (n == 0) {
      // In blocking mode a read of 0 can only be the end of file, even before the first byte.
      if (blocking) throw os_end_error("READ_TUBE : end of file");
      // Only the read of a header passes may_be_empty as true. Once a header has come its body is
      // owed, so a read of 0 there goes on to the wait below.
      if (got == 0 && may_be_empty) return false;
      // Inside a frame: wait for more bytes; a read of 0 once the pipe is
      // readable is the writer's end of file.
      VT_encapsulation_wait_readable(t.low_level_id);
      // Example: one byte of a four-byte header has come and the next read gives 0. After the wait
      // this read asks for the three others; its count replaces n, and the loop goes on as after
      // an ordinary read.
      const int m = VT_encapsulation_read_tube(t.low_level_id, buf + got, count - got);
      const int wait_errno = VT_encapsulation_errno();
      trace("READ_TUBE : VRET = " + integer(m));
      if (m == 0) throw os_end_error("READ_TUBE : end of file inside a frame");
      if (m < 0) {
        error_with_os_message(error_text + integer(m), wait_errno);
        throw panique_os(error_text);
      }
      n = m;
    }
    got += n;
    if (got < count) trace("on a lu" + integer(n) + ", il en reste" + integer(count - got) + " : ");
  }
  return true;
}

// Closes an end that is out of step; the caller's failure follows.
void abandon(desc_tube& t) {
  // The value -1 marks a tube that is not open throughout this code. Setting it makes later calls
  // on this desc_tube fail with a status error instead of using a number the system may have given
  // to another file.
  VT_encapsulation_close(t.low_level_id);
  t.low_level_id = -1;
}

} // namespace

// Makes the four-character length header that write_tube sends ahead of the text; conv_ch_int_32
// turns it back into a number for read_tube and read_socket_frame. The two must change together.
quatre_car conv_ent_32_ch(integer_32 v) {
  trace("--> CONV_ENT_32_CH (" + integer(v) + ")");
  quatre_car r{};
  VT_encapsulation_long_to_4char(v, r.data());
  trace("<-- CONV_ENT_32_CH avec " + std::string(r.data(), r.size()));
  return r;
}

integer_32 conv_ch_int_32(const quatre_car& s) {
  trace("--> CONV_CH_INT_32 (" + std::string(s.data(), s.size()) + ")");
  int v = 0;
  VT_encapsulation_4char_to_long(s.data(), &v);
  trace("<-- CONV_CH_INT_32 avec " + integer(v));
  return v;
}

void create_tube(const services_fichiers::file_link& name) {
  const std::string p = services_fichiers::get_path(name);
  watched("CREATE_TUBE (" + p + ")", [&] {
    trace("--> CREATE_TUBE (" + p + ")");
    const int made = VT_encapsulation_make_tube(p.c_str(), tube_mode);
    const int make_errno = VT_encapsulation_errno();
    if (made < 0) {
      error_with_os_message("CREATE_TUBE : Problem during tube creation, check message from OS", make_errno);
      throw panique_os("CREATE_TUBE : " + p);
    }
    trace("<-- CREATE_TUBE");
  });
}

namespace {

// Holds the one watch of the process. Being a local static, it is built on first use, so it does
// not depend on the initialisation order of other globals.
std::function<bool()>& open_watch() {
  static std::function<bool()> w;
  return w;
}

// The low-level layer takes a plain function pointer, which cannot carry a std::function; this
// function stands in for it and fetches the watch from open_watch().
int call_open_watch() {
  try {
    return open_watch() && open_watch()() ? 1 : 0;
  } catch (...) {
    // No exception may pass through the low-level code that makes the call, so a watch that throws
    // gives the same answer as one that returned true.
    return 1;
  }
}

} // namespace

void set_open_watch(std::function<bool()> watch) {
  // Stored before the pointer is registered, so the callback finds the new watch. An empty
  // function registers nullptr, which removes the watch.
  open_watch() = std::move(watch);
  VT_encapsulation_set_open_watch(open_watch() ? call_open_watch : nullptr);
}

// id_tube is only checked for being closed and is not modified: the open tube is the returned
// value, which the caller must keep in order to use and close it.
desc_tube open_tube(const services_fichiers::file_link& name, const desc_tube& id_tube, mode_tube le_mode) {
  const std::string p = services_fichiers::get_path(name);
  return watched("OPEN_TUBE (" + p + ", ID_TUBE, " + image(le_mode) + ")", [&] {
    trace("--> OPEN_TUBE (" + p + ", ID_TUBE, " + image(le_mode) + ")");
    if (id_tube.low_level_id != -1) {
      error("OPEN_TUBE : Tube is already opened");
      throw os_status_error("OPEN_TUBE : " + p);
    }
    int fd = -1;
    // fd starts at -1, so a call that leaves it unset is handled as a failure. The last argument
    // is 1 for reading and 0 for writing.
    VT_encapsulation_open(p.c_str(), &fd, le_mode == mode_tube::lecture ? 1 : 0);
    if (fd < 0) {
      const int open_errno = VT_encapsulation_errno();
      error_with_os_message("OPEN_TUBE : tube descriptor incorrect, errno value is " + integer(open_errno), open_errno);
      // Two errno values get their own exception, so a caller can tell an ended partner (ECHILD)
      // and a wait stopped on request (ECANCELED) from a real opening failure.
      if (open_errno == ECHILD) throw os_end_error("OPEN_TUBE : the program at the other end has ended, " + p);
      if (open_errno == ECANCELED) throw open_stopped("OPEN_TUBE : the wait for the other end was stopped, " + p);
      throw panique_os("OPEN_TUBE : " + p);
    }
    trace("Tube descriptor is (" + integer(fd) + ", TRUE, " + image(le_mode) + ")");
    trace("<-- OPEN_TUBE");
    return desc_tube{fd, true, le_mode};
  });
}

// Returns a closed copy and leaves id_tube alone. The caller must replace its own value with the
// result, or it goes on holding the number of a closed descriptor.
desc_tube close_tube(const desc_tube& id_tube) {
  return watched("CLOSE_TUBE", [&] {
    trace("--> CLOSE_TUBE (" + integer(id_tube.low_level_id) + ")");
    if (id_tube.low_level_id == -1) {
      error("CLOSE_TUBE : Tube is not open");
      throw os_status_error("CLOSE_TUBE");
    }
    const int r = VT_encapsulation_close(id_tube.low_level_id);
    if (r < 0) {
      error("CLOSE_TUBE : Cannot close the tube return value is" + integer(r));
      throw panique_os("CLOSE_TUBE");
    }
    trace("<-- CLOSE_TUBE");
    desc_tube closed = id_tube;
    closed.low_level_id = -1;
    return closed;
  });
}

void delete_tube(const services_fichiers::file_link& name) {
  const std::string p = services_fichiers::get_path(name);
  watched("DELETE_TUBE (" + p + ")", [&] {
    trace("--> DELETE_TUBE (" + p + ")");
    // The existence test comes first and cuts the condition short: a pipe that is already gone is
    // no failure and starts no program. Otherwise any non-zero result of the remove command is
    // reported.
    if (existe(name) &&
        executer_programme(services_fichiers::create_file_link(get_os_command(os_cmd::cmd_rm)), operand_word(p),
                           false) != 0) {
      error("DELETE_TUBE : " + p + " cannot be removed");
      throw panique_os("DELETE_TUBE : " + p);
    }
    trace("<-- DELETE_TUBE");
  });
}

// Sends one frame as two writes, the length and then the text. Each must be accepted whole: a
// short count is an error here, not continued as in write_socket.
void write_tube(const desc_tube& id_tube, std::string_view line, bool blocking) {
  trace("--> WRITE_TUBE (" + integer(id_tube.low_level_id) + ", " + vexa_trace_mask::masked_answer(line) + ")");
  if (id_tube.low_level_id == -1) {
    error("WRITE_TUBE : Tube is not open");
    throw os_status_error("WRITE_TUBE");
  }
  if (id_tube.mode == mode_tube::lecture) {
    error("WRITE_TUBE : Tube is open using read mode");
    throw os_mode_error("WRITE_TUBE");
  }
  // The header carries a signed 32-bit length, so 2147483647 characters is the limit and the cast
  // below keeps the value.
  if (line.size() > 0x7fffffffU) throw range_failure("WRITE_TUBE : text too long");
  const int l = static_cast<int>(line.size());
  if (!blocking) {
    trace("On positionne l'ecriture non blocante");
    set_mode(id_tube, true, "READ_TUBE :cannot set write to non blocking ", false);
  }
  const quatre_car size = conv_ent_32_ch(l);
  const int w1 = VT_encapsulation_write(id_tube.low_level_id, size.data(), 4);
  // errno is consulted only after a negative result, since a successful call leaves an old value
  // in it. EPIPE becomes reader_gone, so callers can tell a departed reader from other write
  // errors.
  if (w1 < 0 && VT_encapsulation_errno() == EPIPE) {
    error("WRITE_TUBE : the reader has gone");
    throw reader_gone("WRITE_TUBE");
  }
  if (w1 != 4) {
    error("WRITE_TUBE : probleme d'ecriture en envoyant la taille " + integer(w1));
    throw panique_os("WRITE_TUBE");
  }
  // For an empty line l is 0: the header alone makes the frame, and read_tube returns 0 for it.
  const int w2 = VT_encapsulation_write(id_tube.low_level_id, line.data(), l);
  if (w2 < 0 && VT_encapsulation_errno() == EPIPE) {
    error("WRITE_TUBE : the reader has gone");
    throw reader_gone("WRITE_TUBE");
  }
  if (w2 != l) {
    error("WRITE_TUBE : probleme d'ecriture en envoyant la commande " + integer(w2));
    throw panique_os("WRITE_TUBE");
  }
  // The mode stays with the open pipe, not with one write, so it is switched back once both parts
  // are out.
  if (!blocking) {
    trace("On positionne l'ecriture blocante");
    set_mode(id_tube, false, "READ_TUBE :cannot set write to non blocking ", false);
  }
  trace("<-- WRITE_TUBE");
}

// Puts one frame's text at the start of line and returns its length. In non-blocking mode 0 can
// mean either that no message was waiting or that an empty frame came.
integer_32 read_tube(desc_tube& id_tube, std::span<char> line, bool blocking) {
  trace("--> READ_TUBE (" + integer(id_tube.low_level_id) + ", " + images::boolean(blocking) + ")");
  if (id_tube.low_level_id == -1) {
    error("READ_TUBE : Tube is not open");
    throw os_status_error("READ_TUBE");
  }
  if (id_tube.mode == mode_tube::ecriture) {
    error("READ_TUBE : Tube is open using write mode");
    throw os_mode_error("READ_TUBE");
  }
  if (!blocking) {
    trace("On positionne la lecture non blocante");
    set_mode(id_tube, true, "READ_TUBE :cannot set read to non blocking, check message from OS", true);
  }
  integer_32 result = 0;
  quatre_car size{};
  // A false result is the "nothing waiting" case: the block is skipped, result stays 0 and the
  // blocking mode is restored below.
  if (gather(id_tube, size.data(), 4, blocking, true, "READ_TUBE : lecture sur le tube, pb4 (voir msg OS)")) {
    const integer_32 l = conv_ch_int_32(size);
    trace("READ_TUBE : on doit recevoir " + integer(l) + " caracteres.");
    // The negative test comes first because the cast would turn a negative length into a huge one.
    // A length equal to the buffer size is still accepted.
    if (l < 0 || static_cast<std::size_t>(l) > line.size()) {
      const std::string why = "READ_TUBE : frame length" + integer(l) + " for a buffer of" +
                              integer(static_cast<std::int64_t>(line.size()));
      // A negative length gives no count to read off, and one beyond max_frame_read_off is not
      // worth reading. The start of the next frame is then unknown, so the tube is closed and the
      // caller must open it again.
      if (l < 0 || l > max_frame_read_off) {
        abandon(id_tube);
        throw frame_too_long(why, l, true);
      }
      // Read off into a scratch piece at a time, so that the next frame
      // starts where it should.
      std::array<char, 4096> scratch{};
      std::string head;
      // With a buffer of 1000 and a frame of 5000, pieces of 4096 and 904 are read and dropped.
      // The beginning, up to frame_head_length, goes into the exception so that the caller can
      // still identify the message.
      for (integer_32 left = l; left > 0;) {
        const int piece = static_cast<int>(std::min<integer_32>(left, static_cast<integer_32>(scratch.size())));
        gather(id_tube, scratch.data(), piece, blocking, false, "READ_TUBE : lecture sur le tube, pb3 (voir msg OS)");
        if (left == l) head.assign(scratch.data(), std::min<std::size_t>(frame_head_length, static_cast<std::size_t>(piece)));
        left -= piece;
      }
      // This throw leaves the tube open and placed on the next header, so the blocking mode has to
      // be restored before it.
      if (!blocking) set_mode(id_tube, false, "READ_TUBE :cannot set read to non blocking (voir msg OS)", true);
      throw frame_too_long(why, l, false, head);
    }
    if (l > 0) {
      // The length was checked against line above, so the body fits. No terminator is added: the
      // returned length marks the end.
      gather(id_tube, line.data(), l, blocking, false, "READ_TUBE : lecture sur le tube, pb3 (voir msg OS)");
      const std::string_view body(line.data(), static_cast<std::size_t>(l));
      const std::string text =
          "READ_TUBE : on a lu " + integer(l) + " caracteres : \"" + vexa_trace_mask::masked_answer(body) + "\"";
      trace(text);
      utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_interface_environnement, text);
    }
    result = l;
  }
  if (!blocking) {
    trace("On positionne la lecture blocante");
    set_mode(id_tube, false, "READ_TUBE :cannot set read to non blocking (voir msg OS)", true);
  }
  trace("<-- READ_TUBE");
  return result;
}

// A closed tube throws instead of answering false, so false means precisely that the tube is open
// for writing.
bool is_tube_openned_read(const desc_tube& id_tube) {
  if (id_tube.low_level_id == -1) {
    error("IS_TUBE_OPENNED_READ : Tube is not opened");
    throw os_status_error("IS_TUBE_OPENNED_READ");
  }
  return id_tube.mode == mode_tube::lecture;
}

bool is_tube_openned_write(const desc_tube& id_tube) {
  if (id_tube.low_level_id == -1) {
    error("IS_TUBE_OPENNED_READ : Tube is not opened");
    throw os_status_error("IS_TUBE_OPENNED_WRITE");
  }
  return id_tube.mode == mode_tube::ecriture;
}

// Meant for read tubes only: one open for writing ends in os_status_error, as a closed one does
// through is_tube_openned_read.
bool is_tube_currently_non_blocking(const desc_tube& id_tube) {
  if (!is_tube_openned_read(id_tube)) {
    error("IS_TUBE_OPENNED_READ : Tube is not opened in read mode");
    throw os_status_error("IS_TUBE_CURRENTLY_NON_BLOCKING");
  }
  return !id_tube.blocking_read;
}

// Unlike the questions above, this one answers false for a closed tube; the first test also keeps
// -1 from reaching the low-level call.
bool is_tube_writer_gone(const desc_tube& id_tube) {
  return id_tube.low_level_id != -1 && VT_encapsulation_writer_gone(id_tube.low_level_id) != 0;
}

} // namespace interface_os
