// The listening TCP socket and connected-socket reads and writes of
// interface_os. The service messages go to standard output through the
// same stream as the traces.

#include <algorithm>
#include <array>
#include <iostream>

#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/interface_os_internal.hpp"
#include "PLATE_FORME/env/vexa_trace_mask.hpp"
#include "SYSTEM/unix_ada.h"
#include "TOOL_API/images.hpp"

namespace interface_os {

using namespace internal;
using images::integer;

namespace {

void out(const std::string& line) { std::cout << line << '\n' << std::flush; }

// Gives the operator a readable notice on standard output. It neither traces nor throws:
// get_service_port does both itself afterwards.
void socket_trouble(const std::string& service, const char* what) {
  out("ERROR:");
  out(std::string("   ") + what);
  out("   Some processes must be using tcp service " + service);
  out("   Please be sure that all such processes are killed and start again.");
}

} // namespace

// Turns a service name into a listening socket and returns its descriptor. The port comes from the
// lookup or, failing that, from num_port. Both failures leave as os_socket_error, with the step
// that failed in the text, and the catch block only adds the closing trace line before passing the
// exception on.
os_integer get_service_port(std::string_view service, os_integer num_port) {
  const std::string name(service);
  trace("--> GET_SERVICE_PORT (" + name + ", NUM_SERVICE)");
  try {
    int port = VT_encapsulation_service_port(name.c_str());
    if (port < 0) {
      out("WARNING:");
      out("   getservbyname/tcp lookup failed for '" + name + "', will use " + std::to_string(num_port) + " anyway.");
      out("   you should ask the system ingenier to create");
      out("   the tcp service " + name + ", having identifier " + std::to_string(num_port));
      // A failed lookup is a warning, not an error: with num_port 5000 and an unknown name, the
      // socket is requested on 5000.
      port = num_port;
    }
    const int sock = VT_encapsulation_creeService(port);
    // The return value tells the failed step: -3 for the creation, -4 for the bind. The operator's
    // notice goes out first, then the V_RET trace, then the error and the throw.
    if (sock == -3) socket_trouble(name, "Impossible to create socket...");
    if (sock == -4) socket_trouble(name, "Impossible to bind socket...");
    trace("V_RET =" + integer(sock));
    if (sock == -4) {
      error("bind de socket impossible.");
      throw os_socket_error("GET_SERVICE_PORT : bind");
    }
    if (sock == -3) {
      error("creation de socket impossible.");
      throw os_socket_error("GET_SERVICE_PORT : socket");
    }
    trace("<-- GET_SERVICE_PORT avec" + integer(sock));
    return sock;
  } catch (...) {
    trace("<-- GET_SERVICE_PORT avec Exception");
    throw;
  }
}

os_integer accept_connexion(os_integer num_service) {
  trace("--> ACCEPT_CONNEXION (" + integer(num_service) + ", NUM_SOCK)");
  const int sock = VT_encapsulation_accept(num_service);
  // Only -1 is taken as a failure; any other value goes back to the caller as the connected
  // socket.
  if (sock == -1) {
    error("valeur de retour de VT_LOW_LVL_ACCEPT =" + integer(sock));
    trace("<-- ACCEPT_CONNEXION avec Exception");
    throw os_socket_error("ACCEPT_CONNEXION");
  }
  trace("<-- ACCEPT_CONNEXION");
  return sock;
}

bool test_socket(os_integer num_sock) {
  trace("--> TEST_SOCKET (" + integer(num_sock) + ", THERE_IS_A_MESSAGE)");
  // Starts at 0 so that an answer left unset reads as "no message"; only the exact value 1 counts
  // as a message.
  int answer = 0;
  VT_encapsulation_tst_socket(num_sock, &answer);
  trace("REP =" + integer(answer));
  trace(answer == 1 ? "  >>> il y a un message" : "  >>> il n'y a pas de message");
  trace("<-- TEST_SOCKET");
  return answer == 1;
}

// Delivers exactly size characters at the start of s or throws; it does not return a short count.
// A size of 0 returns without touching the socket, and the part of s beyond size is left as it
// was.
void read_socket(os_integer num_sock, os_integer size, std::span<char> s) {
  trace("--> READ_SOCKET (" + integer(num_sock) + ", " + integer(size) + ", S)");
  if (size < 0) throw range_failure("READ_SOCKET : negative size");
  // Checked before the first read, so a buffer that is too small costs no bytes of the stream. The
  // cast needs the negative sizes to have been refused just above.
  if (s.size() < static_cast<std::size_t>(size)) {
    const std::string t = "SIZE (" + integer(size) + ") et S (de taille" +
                          integer(static_cast<std::int64_t>(s.size())) + ") sont incompatibles.";
    error(t);
    throw os_socket_error(t);
  }
  int got = 0;
  while (got < size) {
    std::array<char, 256> work{};
    // Asks for no more than work can hold and no more than is still missing, so the bytes of a
    // following message stay in the socket. For size 600 with full reads the requests are 256, 256
    // and 88.
    const int n = VT_encapsulation_read_socket(num_sock, work.data(), std::min(size - got, 256));
    // Taken before the trace call, whose own output could change errno.
    const int read_errno = VT_encapsulation_errno();
    trace("READ_SOCKET : VRET = " + integer(n));
    if (n < 0) {
      error_with_os_message("probleme de lecture sur la socket (voir msg OS).", read_errno);
      throw os_socket_error("READ_SOCKET");
    }
    if (n == 0) {
      // The peer ended its sending: the missing characters will never come.
      error("READ_SOCKET : the peer closed the connection," + integer(size - got) + " characters missing");
      throw os_socket_error("READ_SOCKET : end of the connection");
    }
    std::copy_n(work.data(), n, s.data() + got);
    got += n;
    // A piece of a message cannot be masked on its own (it may hold part of
    // a password): its bytes stay out of the trace.
    if (got < size) trace("on a lu" + integer(n) + ", il en reste" + integer(size - got) + " : ****");
  }
  trace("<-- READ_SOCKET");
}

// Reads one frame: four characters of length, then that many characters into the start of message.
// Returns the length, which is the only way for the caller to know where the text ends.
std::int32_t read_socket_frame(os_integer num_sock, std::span<char> message,
                               const std::function<void(std::int32_t)>& on_length) {
  std::array<char, 4> head{};
  read_socket(num_sock, 4, head);
  const std::int32_t l = conv_ch_int_32(head);
  // The callback sees the length as received, before any check, so it must cope with zero,
  // negative and oversized values.
  if (on_length) on_length(l);
  // An empty frame is refused here, whereas read_tube accepts one and returns 0.
  if (l <= 0) throw range_failure("socket frame length" + integer(l));
  if (static_cast<std::size_t>(l) > message.size()) {
    const std::string why = "socket frame length" + integer(l) + " beyond the buffer";
    // Too long to be read off: the body stays in the socket, so the next read would not start on a
    // header. The flag true tells the caller so; the throw further down passes false because the
    // body has been consumed.
    if (l > max_frame_read_off) throw frame_too_long(why, l, true);
    // Read off a piece at a time: the next frame starts where it should.
    std::array<char, 4096> scratch{};
    std::string head;
    // A frame of 10000 characters is taken as 4096, 4096 and 1808. Only the first piece meets left
    // == l, so the text kept for the exception is the beginning of the frame, cut to
    // frame_head_length.
    for (std::int32_t left = l; left > 0;) {
      const std::int32_t piece = std::min<std::int32_t>(left, static_cast<std::int32_t>(scratch.size()));
      read_socket(num_sock, piece, scratch);
      if (left == l) head.assign(scratch.data(), std::min<std::size_t>(frame_head_length, static_cast<std::size_t>(piece)));
      left -= piece;
    }
    throw frame_too_long(why, l, false, head);
  }
  read_socket(num_sock, l, message);
  return l;
}

// Sends s exactly as given: the length header must already be in its first four characters, unlike
// write_tube, which sends the header itself.
void write_socket(os_integer num_sock, std::string_view s) {
  // The text after the length header, with a log-in password, a dialog
  // reply or an answer line masked: this layer does not know which way the
  // message goes, so it masks as for an answer.
  trace("--> WRITE_SOCKET (" + integer(num_sock) + ", " +
        vexa_trace_mask::masked_answer(s.size() > 4 ? s.substr(4) : "") + ")");
  std::string_view rest = s;
  while (true) {
    // One call may accept only part of the text, so the loop sends what remains: if 600 of 1000
    // characters are taken, the next call starts at character 600 with 400 left.
    const int n = VT_encapsulation_write_socket(num_sock, rest.data(), static_cast<int>(rest.size()));
    if (n < 0) {
      error("probleme d'ecriture sur la socket.");
      throw os_socket_error("WRITE_SOCKET");
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
    if (rest.empty()) break;
    trace("on a ecrit" + integer(n) + ", il en reste" + integer(static_cast<std::int64_t>(rest.size())) + " : ****");
  }
  trace("<-- WRITE_SOCKET");
}

void close_socket(os_integer num_sock, bool do_shutdown) {
  trace("--> CLOSE_SOCKET (" + integer(num_sock) + ", " + images::boolean(do_shutdown) + ")");
  // A failed shutdown is only traced, so the close below still runs and gives the descriptor back;
  // a failed close throws.
  if (do_shutdown && VT_encapsulation_shutdown(num_sock, 1) < 0) error("CLOSE_SOCKET : probleme sur le shutdown");
  if (VT_encapsulation_close(num_sock) < 0) {
    error("CLOSE_SOCKET : probleme sur le close");
    throw os_socket_error("CLOSE_SOCKET");
  }
  trace("<-- CLOSE_SOCKET");
}

} // namespace interface_os
