// Sending and reading over pipes and standard-output files, polling both
// sides, the session log and the end of session.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>

#include <filesystem>
#include <thread>

#include "PARSERS/vexa_parser.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/sessions/utilitaires_parvis_server.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "env_fixture.hpp"

namespace {

using C = ie::comm_behaviour_type;
using prog = glst_vexa_instructions::internal_glst_vexa_instruction;
using ie::canal_descriptor;

std::string path_of(const canal_descriptor& c) { return services_fichiers::get_path(c.file_name); }

// Puts a four-byte length, most significant byte first, before the text, as the pipe and socket
// channels carry messages. A text of 351 characters gets the bytes 0, 0, 1, 95 (256 + 95), which
// the tests below write in octal as \0\0\1\137.
std::string frame(const std::string& text) {
  std::string f(4, '\0');
  const auto l = static_cast<std::uint32_t>(text.size());
  // The shifts run 24, 16, 8, 0, so the byte order on the wire does not depend on the machine.
  for (int i = 0; i < 4; ++i) f[static_cast<std::size_t>(i)] = static_cast<char>((l >> (8 * (3 - i))) & 0xff);
  return f + text;
}

// One write only: a short count is reported as false, not completed by a second call.
bool write_all(int fd, const std::string& s) { return ::write(fd, s.data(), s.size()) == static_cast<ssize_t>(s.size()); }

// Reads exactly n bytes unless the stream ends first. It blocks while the other end stays open and
// silent, so callers ask only for bytes they know are coming.
std::string read_n(int fd, std::size_t n) {
  std::string s(n, '\0');
  std::size_t got = 0;
  while (got < n) {
    // A stream may hand over fewer bytes than asked for, hence the loop and the moving offset.
    const ssize_t r = ::read(fd, s.data() + got, n - got);
    if (r <= 0) break;
    got += static_cast<std::size_t>(r);
  }
  // Cut to what really arrived, so a missing byte shows as a shorter string in the comparison and
  // not as a padding zero.
  s.resize(got);
  return s;
}

// A session server's server side on a registered pair, with the tool's
// ends (writing into "in", reading "out") held by the test.
struct server_side {
  canal_descriptor in, out;
  // Nothing here closes these descriptors; each test does it, which lets it choose the moment the
  // tool goes away.
  int tool_out = -1, tool_in = -1;
  server_side() {
    ie::get_registration(in, out, C::COMM_NAMMED_PIPE);
    // Opening a named pipe blocks until its other end is opened too, so the tool's ends are opened
    // from a second thread while this one sets the server's. Both threads take "in" before "out";
    // with opposite orders each could wait for the other for good.
    std::thread tool([this] {
      tool_out = ::open(path_of(in).c_str(), O_WRONLY);
      tool_in = ::open(path_of(out).c_str(), O_RDONLY);
    });
    ie::set_server_input_c(in);
    ie::set_server_output_c(out);
    // The thread writes tool_out and tool_in through this object, so they may be read only after
    // the join.
    tool.join();
  }
};

// The body runs in a child process and its returned bool is the verdict. The checks are chained
// with ok &&, so after a first failure the calls to the right of it are not made either.
TEST(Transport, PipeFramesBothWaysAndAnOverLongFrame) {
  in_child([] {
    temp_dir d;
    start_env(d, ie::classe_executable::PROCESS_ATELIER);
    server_side s;
    ie::send_vexa_message(ie::side::SERVER, "DB()");
    // The explicit size 8 keeps the three leading zero bytes, which would otherwise end the
    // literal.
    bool ok = same("wire", read_n(s.tool_in, 8), std::string("\0\0\0\4DB()", 8));
    vt_strings::vstring m;
    // The last argument says whether to wait. With false and nothing written, the call returns at
    // once with an empty message.
    ie::get_vexa_message(ie::side::SERVER, m, false);
    ok = ok && m.l == 0;
    // A session server reads "IT()" as a message.
    write_all(s.tool_out, frame("IT()"));
    ie::get_vexa_message(ie::side::SERVER, m, true);
    ok = ok && vt_strings::to_string(m) == "IT()";
    // 351 announced for a 350 buffer: the text is read off and refused,
    // the pipe stays in step.
    write_all(s.tool_out, std::string("\0\0\1\137", 4) + std::string(351, 'x') + frame("OK()"));
    bool read_off = false;
    try {
      ie::get_vexa_message(ie::side::SERVER, m, true);
    } catch (const ie::message_too_long& e) {
      // The exception tells the caller which side sent the frame, the announced length, and
      // whether the channel can still be used.
      read_off = e.from == ie::side::SERVER && e.length == 351 && !e.channel_closed;
    }
    // Proves that all 351 characters were taken off the pipe: had any been left, the next four x
    // would be read as a length.
    ie::get_vexa_message(ie::side::SERVER, m, true);
    ok = ok && read_off && vt_strings::to_string(m) == "OK()";
    // Beyond what is read off: refused before the text, and the end is
    // closed so the text is never taken for a length.
    write_all(s.tool_out, std::string("\0\1\0\1", 4) + frame("OK()"));
    // The bytes 0, 1, 0, 1 announce 65537 characters. The first call refuses on the length alone,
    // and the second finds the end closed and raises a status error, although a well-formed frame
    // was written behind the length.
    ok = ok && raises<ie::message_too_long>([&] { ie::get_vexa_message(ie::side::SERVER, m, true); }) &&
         raises<interface_os::os_status_error>([&] { ie::get_vexa_message(ie::side::SERVER, m, true); });
    // Leaving through an exception is traced as well, so each entry in the trace keeps its exit.
    ok = ok && contains("trace", trace_text(d), "<-- GET_VEXA_MESSAGE (exception)\n");
    ::close(s.tool_out);
    ::close(s.tool_in);
    return ok;
  });
}

TEST(Transport, BothSidesPollUntilOneSpeaksAndEndWhenAWriterGoes) {
  in_child([] {
    temp_dir d;
    start_env(d, ie::classe_executable::PROCESS_ATELIER);
    contexte_global::set_execution_mode(false, false);
    // The client side on two pipes of the test's (the proxy's ends).
    const std::string cin = d.file("c_in"), cout_ = d.file("c_out");
    ::mkfifo(cin.c_str(), 0600);
    ::mkfifo(cout_.c_str(), 0600);
    int proxy_out = -1, proxy_in = -1;
    // Same arrangement as in server_side: a thread opens the far ends in the order in which the
    // client's two channels are set, and is joined before its descriptors are used.
    std::thread proxy([&] {
      proxy_out = ::open(cin.c_str(), O_WRONLY);
      proxy_in = ::open(cout_.c_str(), O_RDONLY);
    });
    ie::set_client_input_c(ie::create_canal_descriptor(ie::internal::get_one_tube(), C::COMM_NAMMED_PIPE,
                                                       services_fichiers::create_file_link(cin)));
    ie::set_client_output_c(ie::create_canal_descriptor(ie::internal::get_one_tube(), C::COMM_NAMMED_PIPE,
                                                        services_fichiers::create_file_link(cout_)));
    proxy.join();
    server_side s;
    // The delay makes the poll start with both sides silent, so it has to go round at least once
    // without a message. The trace check for MESSAGE_RECU = FALSE at the end depends on this.
    std::thread late([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      write_all(s.tool_out, frame("END_TOOL(0)"));
    });
    vt_strings::vstring m;
    bool ok = ie::get_vexa_message_from_both_side(m) == ie::side::SERVER && vt_strings::to_string(m) == "END_TOOL(0)";
    // Joined before the next write, so that two threads never write to the tool's pipe at the same
    // time.
    late.join();
    // The tool's frame is written first, yet the client's is returned first: when both sides have
    // a message waiting, the client wins. The tool's frame stays in its pipe and comes out of the
    // next call.
    write_all(s.tool_out, frame("TR(1:a)"));
    write_all(proxy_out, frame("DB()"));
    ok = ok && ie::get_vexa_message_from_both_side(m) == ie::side::CLIENT && vt_strings::to_string(m) == "DB()";
    ok = ok && ie::get_vexa_message_from_both_side(m) == ie::side::SERVER && vt_strings::to_string(m) == "TR(1:a)";
    // The tool ends without a word: the poll sees the end of its input.
    ::close(s.tool_out);
    // With its last writer gone the pipe gives end of file, which must come out as an exception;
    // taken for "no message yet", it would keep the poll turning for ever.
    ok = ok && raises<interface_os::os_end_error>([&] { ie::get_vexa_message_from_both_side(m); });
    ok = ok && contains("trace", trace_text(d), "La variable MESSAGE_RECU = FALSE\n") &&
         contains("trace", trace_text(d), "La variable MESSAGE_RECU = TRUE\n");
    ::close(proxy_out);
    ::close(proxy_in);
    ::close(s.tool_in);
    return ok;
  });
}

TEST(Transport, StandardOutputFileReadLineByLine) {
  in_child([] {
    temp_dir d;
    start_env(d, ie::classe_executable::PROCESS_ATELIER);
    canal_descriptor reg;
    ie::get_registration(reg, C::COMM_STD_OUT);
    // On this kind of channel a message ends at a newline and has no length in front. The middle
    // line is longer than the 350 characters a message can hold.
    write_file(path_of(reg), "TR(1:a)\n" + std::string(400, 'y') + "\nEND_TOOL(0)\n");
    ie::set_server_input_c(reg);
    vt_strings::vstring m;
    // A read without waiting is refused for a standard-output file. The refusal consumes nothing,
    // since the next call still gets the first line.
    bool ok = ie::is_server_side_set() &&
              raises<ie::catastrophe_avec_environnement>([&] { ie::get_vexa_message(ie::side::SERVER, m, false); });
    ie::get_vexa_message(ie::side::SERVER, m, true);
    ok = ok && vt_strings::to_string(m) == "TR(1:a)";
    // The line of 400 is not refused as an over-long frame would be: it comes in two pieces, 350
    // characters and then the remaining 50.
    ie::get_vexa_message(ie::side::SERVER, m, true);
    ok = ok && m.l == 350;
    ie::get_vexa_message(ie::side::SERVER, m, true);
    ok = ok && m.l == 50;
    ie::get_vexa_message(ie::side::SERVER, m, true);
    // After the last line even a waiting read raises the end error and does not wait for the file
    // to grow.
    ok = ok && vt_strings::to_string(m) == "END_TOOL(0)" &&
         raises<interface_os::os_end_error>([&] { ie::get_vexa_message(ie::side::SERVER, m, true); });
    ok = ok && contains("trace", trace_text(d), "--> Read non bloquant Pas gere en mode COMM_STD_OUT pour l'instant\n");
    // The server side lets go of the channel before its registration is released, because the
    // release deletes the file.
    ie::reset_canal_server_side();
    // Taken while the registration is still held, to check afterwards that the file is gone.
    const std::string file = path_of(reg);
    ie::release_registration(reg);
    return ok && !std::filesystem::exists(file);
  });
}

TEST(Transport, TrackedClientSendsAndSoftDisconnection) {
  in_child([] {
    temp_dir d;
    start_env(d, ie::classe_executable::TOOL);
    // The session log, the information file and the lock are all looked for in this directory, so
    // it has to exist before the first send.
    std::filesystem::create_directory(d.file("VT_MNGR"));
    ie::set_client_output_c(ie::create_canal_descriptor(0, C::COMM_STD_OUT, services_fichiers::empty_file_link));
    contexte_global::enable_track();
    contexte_global::set_session_name("sess");
    // These two texts become the second line of the information file, separated by a tab. The
    // answer mode is also what makes FS(2) disconnect further down; without it the command is only
    // traced.
    contexte_global::enable_answer_mode("serv", "quest");
    glst_vexa_instructions::programme seq;
    // The list is rebuilt through the returned value, each instruction going to the tail, so the
    // trace is sent before the end of the set.
    seq = prog::ajouter_queue(vexa_constructor::make_reponse_trace("a"), seq);
    seq = prog::ajouter_queue(vexa_constructor::make_fin_ensemble(), seq);
    const std::string before = captured([&] {
      ie::send_vexa_message(ie::side::CLIENT, "A()");
      ie::send_vexa_sequence(ie::side::CLIENT, seq);
      // From here on the client counts as disconnected: B() no longer reaches standard output but
      // is still written to the log. This is why the log has four lines and the output three.
      ie::check_end_session(vt_strings::to_vstring("FS(2)"));
      ie::send_vexa_message(ie::side::CLIENT, "B()");
    });
    // Sending does not consume the list; it still belongs to the test, which destroys it.
    glst_vexa_instructions::destroy_vexa_program(seq);
    bool ok = same("stdout", before, "A()\nTR(1:a)\nFE()\n") && !contexte_global::is_session_connected();
    ok = ok && same("log", read_file(d.file("VT_MNGR/VT_rsession_messages")), "A()\nTR(1:a)\nFE()\nB()\n") &&
         same("info", read_file(d.file("VT_MNGR/VT_rsession_information")), "sess\nserv\tquest\n") &&
         std::filesystem::exists(d.file("VT_MNGR/VT_ongoing_session.lock"));
    // A disconnected client side reads nothing (connected, this empty input
    // would be refused).
    vt_strings::vstring m = vt_strings::to_vstring("kept");
    // The call returns at once although it was told to wait, and it empties m instead of leaving
    // the earlier text in it.
    ie::get_vexa_message(ie::side::CLIENT, m, true);
    return ok && m.l == 0;
  });
}

TEST(Transport, EndOfConnectionAndOfSessionChecks) {
  in_child([] {
    temp_dir d;
    start_env(d, ie::classe_executable::TOOL);
    const auto check = [](const char* cmd) { ie::check_end_session(vt_strings::to_vstring(cmd)); };
    bool ok = true;
    // None of these may raise: two commands cut before their closing parenthesis, FS(1) in a tool,
    // FS(2) without answer mode, and a command that ends nothing.
    for (const char* quiet : {"FS(", "FC(", "FS(1)", "FS(2)", "DB()"}) {
      try {
        check(quiet);
      } catch (...) {
        std::cerr << "raised on " << quiet << '\n';
        ok = false;
      }
    }
    // Complete, FC() ends the connection, while the cut "FC(" above did nothing. An FS value other
    // than the known ones, or one that is no number, is a catastrophe and not a silent end.
    ok = ok && raises<vexa_parser::parvis_end_of_connexion>([&] { check("FC()"); }) &&
         raises<ie::catastrophe_avec_environnement>([&] { check("FS(3)"); }) &&
         raises<ie::catastrophe_avec_environnement>([&] { check("FS(x)"); });
    const std::string t = trace_text(d);
    // The session is still connected after all these commands: FS(2) left only its trace, since
    // the answer mode was never enabled in this process.
    return ok && contains("trace", t, "CHECK_END_SESSION : Panique, mauvaise valeur pour FS: FS(3)\n") &&
           contains("trace", t, "Deconnexion \"douce\", version multi/reponse non activee\n") &&
           contains("trace", t, "TYP_END = 1\n") && contexte_global::is_session_connected();
  });
  // The effect of FS(1) depends on the running executable: quiet in a tool above, it ends the
  // session in a front-end proxy in single-session mode. A second child is used because the
  // executable's class is process-wide state.
  in_child([] {
    temp_dir d;
    start_env(d, ie::classe_executable::UI_PROXY);
    utilitaires_parvis_server::set_parvis_proxy_mode(utilitaires_parvis_server::proxy_mode::MONO_SESSION);
    return raises<ie::end_session>([] { ie::check_end_session(vt_strings::to_vstring("FS(1)")); });
  });
}

// A front-end proxy whose client side is one end of a socket pair; the
// test holds the front-end's end.
struct proxy_socket {
  int front = -1;
  // The number is kept after the transport has closed the socket; the reuse check at the end of
  // the test below needs it.
  int mine = -1;
  proxy_socket() {
    int sv[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sv) != 0) std::abort();
    mine = sv[0];
    front = sv[1];
    // A socket carries both directions, so one descriptor serves as the client's input and output.
    // Closing it for one therefore has to count for the other.
    const canal_descriptor sock = ie::create_canal_descriptor(mine, C::SOCKET, services_fichiers::empty_file_link);
    ie::set_client_input_c(sock);
    ie::set_client_output_c(sock);
  }
};

TEST(Transport, ProxySocketFramesAndRefusedLengths) {
  in_child([] {
    temp_dir d;
    start_env(d, ie::classe_executable::UI_PROXY);
    contexte_global::set_execution_mode(false, false);
    proxy_socket p;
    ie::send_vexa_message(ie::side::CLIENT, "DB()");
    // Closing the connection sends a zero length with no text behind it and leaves the socket
    // open: the wire holds 4 + 4 + 4 = 12 bytes.
    ie::close_connexion(false);
    bool ok = same("wire", read_n(p.front, 12), std::string("\0\0\0\4DB()\0\0\0\0", 12));
    // A dialog reply written to the socket keeps its text on the wire only,
    // out of the transport's and the socket layer's traces.
    utilitaires_traces::enable_trace(utilitaires_traces::categorie_de_traces::u_interface_os);
    ie::send_vexa_message(ie::side::CLIENT, "RD(2,1,1,6:s3cr3t)");
    // 22 bytes are the 4 of the length and the 18 of the reply.
    ok = ok && same("reply", read_n(p.front, 22), frame("RD(2,1,1,6:s3cr3t)")) &&
         trace_text(d).find("s3cr3t") == std::string::npos;
    vt_strings::vstring m;
    ie::get_vexa_message(ie::side::CLIENT, m, false);
    ok = ok && m.l == 0;
    write_all(p.front, frame("SC(5:admin,6:secret)"));
    ie::get_vexa_message(ie::side::CLIENT, m, true);
    // Only the trace masks the last field with ****; the caller receives the text whole.
    ok = ok && vt_strings::to_string(m) == "SC(5:admin,6:secret)";
    const std::string t = trace_text(d);
    ok = ok && contains("trace", t, "GET_VEXA_MESSAGE : Parvis says\"SC(5:admin,****)\"") &&
         t.find("secret") == std::string::npos;
    // A zero length is refused; one beyond the buffer is read off and
    // refused, the socket staying in step; one beyond what is read off
    // closes the socket.
    write_all(p.front, std::string("\0\0\0\0", 4));
    // The four zero bytes are consumed by the refusal, so the next frame is read from its own
    // start.
    ok = ok && raises<range_failure>([&] { ie::get_vexa_message(ie::side::CLIENT, m, true); });
    write_all(p.front, std::string("\0\0\1\137", 4) + std::string(351, 'x') + frame("OK()"));
    ok = ok && raises<ie::message_too_long>([&] { ie::get_vexa_message(ie::side::CLIENT, m, true); });
    ie::get_vexa_message(ie::side::CLIENT, m, true);
    ok = ok && vt_strings::to_string(m) == "OK()";
    write_all(p.front, std::string("\0\1\0\1", 4));
    // The length 65537 again. Here the closing is also visible in the stored descriptor, which
    // becomes -1.
    ok = ok && raises<ie::message_too_long>([&] { ie::get_vexa_message(ie::side::CLIENT, m, true); }) &&
         ie::get_client_input_c().low_level_descriptor == -1;
    char c = 0;
    // A read of 0 means that the transport really closed its end and did not merely forget the
    // number. No text was sent behind the length, so nothing is left unread at the closing.
    ok = ok && ::read(p.front, &c, 1) == 0;
    // The closed socket's number, taken again by another socket, never
    // receives what is sent to the client afterwards.
    int again[2];
    // Non-blocking, so that the final read on again[1] returns -1 when nothing has come, where a
    // blocking socket would hang the test.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, again) != 0) std::abort();
    // The system gives out the lowest free descriptor, so again[0] may already have the wanted
    // number. If not, dup2 puts the socket on it and the first number is closed.
    if (again[0] != p.mine) {
      if (::dup2(again[0], p.mine) != p.mine) std::abort();
      ::close(again[0]);
      again[0] = p.mine;
    }
    // The refusal happened while reading, yet sending must fail too. Were the output still holding
    // the old number, DB() would go into the unrelated socket now behind it.
    ok = ok && raises<interface_os::os_socket_error>([] { ie::send_vexa_message(ie::side::CLIENT, "DB()"); });
    char stray[8];
    ok = ok && ::read(again[1], stray, sizeof stray) < 0;
    ::close(again[0]);
    ::close(again[1]);
    ::close(p.front);
    return ok;
  });
}

TEST(Transport, ProxySequenceRefusesASecondSession) {
  in_child([] {
    temp_dir d;
    start_env(d, ie::classe_executable::UI_PROXY);
    contexte_global::set_execution_mode(false, false);
    // No catalogue file: messages render as their number and parameters.
    framework_err_msg::internal_msg_erreur::init_gest_message_generique(d.file("missing"));
    proxy_socket p;
    // Both frames are queued before the read: the first opens a session, and the second asks for
    // another in the same sequence.
    write_all(p.front, frame("SS(2:s1)") + frame("OS(2:s2,1)"));
    glst_vexa_instructions::programme prog;
    bool ok = raises<ie::bad_multiple_sessions>([&] { ie::get_vexa_sequence(ie::side::CLIENT, prog); });
    // Leaves here because without the refusal there may be no warning to read, and read_n would
    // block on the open socket.
    if (!ok) return false;
    const std::string head = read_n(p.front, 4);
    // Only the last length byte is used, which holds for warnings under 256 characters. The cast
    // to unsigned char keeps lengths from 128 up from turning negative.
    const std::string warning = read_n(p.front, static_cast<std::size_t>(static_cast<unsigned char>(head[3])));
    ok = ok && same("warning", warning.substr(0, 5), "MO(2,") && contains("warning", warning, "s2");
    ok = ok && contains("trace", trace_text(d), "GET_VEXA_SEQUENCE : Tentative de multi-session en mode mono-session.\n");
    ::close(p.front);
    return ok;
  });
}

TEST(Transport, SessionServerSequenceRefusals) {
  in_child([] {
    temp_dir d;
    start_env(d, ie::classe_executable::PROCESS_ATELIER);
    canal_descriptor reg;
    ie::get_registration(reg, C::COMM_STD_OUT);
    // The three calls below share this file, each going on where the one before stopped, so the
    // order of the lines is the order of the checks.
    write_file(path_of(reg), "MS(-2,5)\nQQ(1)\nMS(7)\nEND_TOOL(0)\n");
    ie::set_server_input_c(reg);
    glst_vexa_instructions::programme prog;
    bool ok = raises<ie::catastrophe_avec_environnement>([&] { ie::get_vexa_sequence(ie::side::SERVER, prog); }) &&
              raises<ie::model_change>([&] { ie::get_vexa_sequence(ie::side::SERVER, prog); });
    ie::get_vexa_sequence(ie::side::SERVER, prog);
    // MS(7) changes the model date and is not put in the program, which holds END_TOOL(0) alone.
    // The date is kept as text with a leading space, hence " 7".
    ok = ok && contexte_global::get_model_date() == " 7" && prog::taille_liste(prog) == 1;
    glst_vexa_instructions::destroy_vexa_program(prog);
    return ok && contains("trace", trace_text(d),
                          "GET_VEXA_SEQUENCE : MS(-2, xxx) is reserved for parvis_proxy in multi-session mode!!!\n");
  });
}

// A new model date followed by an end of block: the date changes and the
// program holds the end of block alone.
TEST(Transport, SessionServerModelDateThenEndOfBlock) {
  in_child([] {
    temp_dir d;
    start_env(d, ie::classe_executable::PROCESS_ATELIER);
    canal_descriptor reg;
    ie::get_registration(reg, C::COMM_STD_OUT);
    write_file(path_of(reg), "MS(9)\nFB()\n");
    ie::set_server_input_c(reg);
    glst_vexa_instructions::programme prog;
    ie::get_vexa_sequence(ie::side::SERVER, prog);
    bool ok = same("date", contexte_global::get_model_date(), " 9");
    // The count is checked first, so the first element is followed only when there is one.
    ok = ok && prog::taille_liste(prog) == 1 &&
         same("program", glst_vexa_instructions::vexa_instruction_to_string_str(prog.premier->obj), "FB()");
    glst_vexa_instructions::destroy_vexa_program(prog);
    return ok;
  });
}

// Frames are classed by their first characters alone, so a refused frame
// (its head) is what it would be whole; a refused frame refuses the
// sequence under way or the one it opens, and only a closer ends it there.
TEST(Transport, FramesClassedByTheirFirstCharacters) {
  using R = ie::frame_role;
  // Stands for the rest of a longer frame, showing that what follows the opening parenthesis plays
  // no part in the class.
  const std::string pad(20, ' ');
  const struct {
    std::string head;
    R role;
  } roles[] = {
      {"DT()", R::opener},         {"DT(" + pad, R::opener}, {"DB()", R::opener},   {"DP(" + pad, R::opener},
      {"FP()", R::closer},         {"FP(" + pad, R::closer}, {"FT(" + pad, R::closer}, {"FB()", R::closer},
      {"FS(1)", R::closer},        {"FC()", R::closer},      {"END_TOOL(0)", R::closer}, {"PQ(" + pad, R::other},
      {"RD(1,1,1,0:)", R::other},  {"DS(1,", R::other},      {"TQ(3:Net", R::other},    {"", R::other},
      {"D", R::other},
  };
  for (const auto& c : roles) EXPECT_EQ(ie::role_of_frame(c.head), c.role) << c.head;
  // under_way is the state before the refused frame. The three expected values are whether a
  // sequence is refused, whether its remaining frames must be dropped, and the state afterwards.
  const struct {
    bool under_way;
    std::string head;
    bool refused, drop, under_way_after;
  } refusals[] = {
      {true, "FP(" + pad, true, false, false},  {false, "FT(" + pad, false, false, false},
      {false, "DT(" + pad, true, true, false},  {true, "DP(" + pad, true, true, false},
      {true, "PQ(" + pad, true, true, false},   {false, "XX(" + pad, false, false, false},
  };
  for (const auto& c : refusals) {
    // A fresh watch for each row, as a refusal changes its state. A refused closer ends the open
    // sequence, so nothing is left to drop. A refused opener always leaves a rest to drop; any
    // other frame does so only inside a sequence.
    ie::sequence_watch w;
    w.under_way = c.under_way;
    const ie::sequence_watch::refusal r = w.refused(c.head);
    EXPECT_EQ(r.sequence_refused, c.refused) << c.head;
    EXPECT_EQ(r.drop_rest, c.drop) << c.head;
    EXPECT_EQ(w.under_way, c.under_way_after) << c.head;
  }
  ie::sequence_watch w;
  // seen answers true only for the frame that closes an open sequence. DP() opens one, RD stays
  // inside it, FP() closes it, and FT() then finds nothing to close.
  EXPECT_FALSE(w.seen("DP()"));
  EXPECT_TRUE(w.under_way);
  EXPECT_FALSE(w.seen("RD(1,1,1,0:)"));
  EXPECT_TRUE(w.seen("FP()"));
  EXPECT_FALSE(w.seen("FT()"));
}

// Without start_env, sending, reading and tracing raise. The read was told to wait and still must
// not block. The two questions about the current executable answer false instead of raising.
TEST(Transport, NothingBeforeTheStart) {
  in_child([] {
    vt_strings::vstring m;
    return raises<ie::interface_environnement_not_initialized>([] { ie::send_vexa_message(ie::side::CLIENT, "x"); }) &&
           raises<ie::interface_environnement_not_initialized>([&] { ie::get_vexa_message(ie::side::CLIENT, m, true); }) &&
           raises<ie::interface_environnement_not_initialized>([] { ie::trace_suspended_communication_desc(); }) &&
           !ie::is_crt_exec_parvis_proxy() && !ie::is_crt_exec_session_server();
  });
}

} // namespace
