// Named pipes with their frame, sockets, and shell commands of interface_os.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>
#include <unistd.h>

#include "PLATE_FORME/os/interface_os.hpp"
#include "tests/unit/support/child_process.hpp"
#include "fs_fixture.hpp"

using namespace interface_os;
using services_fichiers::create_file_link;
using clk = std::chrono::steady_clock;

namespace {

// A write that takes fewer bytes than asked fails the test here, otherwise a test would go on with
// a broken frame. ASSERT_EQ returns from its function, which is why this one is void.
void raw_write(int fd, const std::string& bytes) { ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }

// A pipe p in d with a writer thread that opens it and runs body(fd).
template <class Body>
std::thread writer(const std::string& p, Body body) {
  // The path and the body are captured by copy, because the thread outlives this call. Opening a
  // pipe for writing waits until a reader opens it, so the thread can start before open_tube and
  // the two meet there. Closing fd after the body is what gives the reader its end of file.
  return std::thread([p, body] {
    const int fd = ::open(p.c_str(), O_WRONLY);
    body(fd);
    ::close(fd);
  });
}

std::string frame(const std::string& text) {
  const quatre_car l = conv_ent_32_ch(static_cast<int>(text.size()));
  // The explicit length 4 is needed: the length characters contain zeros and have no terminator.
  // The text "again" is framed as 0, 0, 0, 5 and its five characters.
  return std::string(l.data(), 4) + text;
}

} // namespace

TEST(Frame, LengthEncoding) {
  EXPECT_EQ(conv_ent_32_ch(256), (quatre_car{0, 0, 1, 0}));
  // The most significant byte comes first: 350 is 1 x 256 + 94.
  EXPECT_EQ(conv_ent_32_ch(350), (quatre_car{0, 0, 1, 94}));
  EXPECT_EQ(conv_ch_int_32({'\xff', '\xff', '\xff', '\xff'}), -1);
  // The bytes are read as a signed two's complement number, so a lone high bit gives the lowest
  // value. It is written as a subtraction because 2147483648 does not fit in an int.
  EXPECT_EQ(conv_ch_int_32({'\x80', 0, 0, 0}), -2147483647 - 1);
  EXPECT_EQ(conv_ch_int_32(conv_ent_32_ch(123456789)), 123456789);
}

TEST(Pipes, PiecesAreReassembledInBothModes) {
  temp_dir d;
  const std::string p = d.file("p");
  create_tube(create_file_link(p));
  // Readable and writable for the owner, nothing for the others; the mask drops bits that are not
  // permissions.
  EXPECT_EQ(std::filesystem::status(p).permissions() & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  auto w = writer(p, [](int fd) {
    const std::string f = frame("hello world") + frame("again");
    // The two frames take 15 and 9 bytes and go out three at a time. The first piece already cuts
    // the length in two, so the reader has to reassemble the length as well as the text.
    for (std::size_t i = 0; i < f.size(); i += 3) {
      raw_write(fd, f.substr(i, 3));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  desc_tube t = open_tube(create_file_link(p), {}, mode_tube::lecture);
  EXPECT_FALSE(is_tube_currently_non_blocking(t));
  EXPECT_TRUE(is_tube_openned_read(t));
  EXPECT_FALSE(is_tube_openned_write(t));
  std::array<char, 350> buf{};
  // Gives the writer time to send its first piece. The read below does not wait for a frame to
  // begin, and could return 0 if it came too early.
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(read_tube(t, buf, false), 11);  // a first piece is there: the frame is completed
  EXPECT_EQ(std::string(buf.data(), 11), "hello world");
  ASSERT_EQ(read_tube(t, buf, true), 5);
  EXPECT_EQ(std::string(buf.data(), 5), "again");
  // After the join the writer has closed its end, so the next reads find the end of file and not a
  // pipe that is merely empty.
  w.join();
  EXPECT_EQ(read_tube(t, buf, false), 0);  // the writer is gone: nothing
  EXPECT_FALSE(is_tube_currently_non_blocking(t));
  // The flag is checked on the descriptor itself, not only in the record: a read without waiting
  // must leave the descriptor blocking again.
  EXPECT_EQ(::fcntl(t.low_level_id, F_GETFL) & O_NONBLOCK, 0);
  // At the end of file a waiting read has nothing left to wait for and raises the end error, while
  // the read without waiting above returned 0.
  EXPECT_THROW(read_tube(t, buf, true), os_end_error);
  // The closed state is in the returned value, with descriptor -1. The caller has to store it, or
  // its own record would still look open.
  t = close_tube(t);
  EXPECT_EQ(t.low_level_id, -1);
}

TEST(Pipes, WriterGoneInsideAFrameIsEndOfFile) {
  temp_dir d;
  const std::string p = d.file("p");
  create_tube(create_file_link(p));
  // The length announces 5 characters and only "ab" follows. The size 6 is given because the
  // literal begins with zeros, which would otherwise end the string.
  auto w = writer(p, [](int fd) { raw_write(fd, std::string("\0\0\0\5ab", 6)); });
  desc_tube t = open_tube(create_file_link(p), {}, mode_tube::lecture);
  std::array<char, 350> buf{};
  // The writer is gone before the read begins; the six bytes stay in the pipe because the reading
  // end is open.
  w.join();
  const auto start = clk::now();
  EXPECT_THROW(read_tube(t, buf, false), os_end_error);
  // The end of file must be noticed at once. A read that went on waiting for the three missing
  // characters would break this bound.
  EXPECT_LT(clk::now() - start, std::chrono::seconds(2));
}

TEST(Pipes, LengthBeyondTheBufferIsReadOffOrClosesTheEnd) {
  temp_dir d;
  const std::string p = d.file("p");
  create_tube(create_file_link(p));
  // 65,537 announced: beyond what is read off, with no text byte sent.
  auto w = writer(p, [](int fd) {
    // The third length is 1 x 65536 + 1. The bytes of the last frame are there to be left unread:
    // the end is closed before them.
    raw_write(fd, frame("123456789") + frame("ok") + std::string("\0\1\0\1", 4) + frame("never"));
  });
  desc_tube t = open_tube(create_file_link(p), {}, mode_tube::lecture);
  std::array<char, 8> small{};
  // A known filling, so that a refused frame that touched the buffer would show.
  small.fill('z');
  // Read off whole, refused, the buffer untouched: the next frame reads.
  try {
    // 9 characters do not fit in 8. The frame is taken off the pipe and its text handed over in
    // the exception; if it stayed, the next read would take "1234" for a length.
    read_tube(t, small, true);
    ADD_FAILURE() << "no refusal";
  } catch (const frame_too_long& e) {
    EXPECT_EQ(e.length, 9);
    EXPECT_FALSE(e.channel_closed);
    EXPECT_EQ(e.head, "123456789");
  }
  EXPECT_EQ(small[0], 'z');
  EXPECT_EQ(read_tube(t, small, true), 2);
  EXPECT_EQ(std::string(small.data(), 2), "ok");
  try {
    read_tube(t, small, true);
    ADD_FAILURE() << "no refusal";
  } catch (const frame_too_long& e) {
    EXPECT_EQ(e.length, 65537);
    EXPECT_TRUE(e.channel_closed);
    EXPECT_EQ(e.head, "");
  }
  // read_tube changes the caller's record when it closes the end. The next read is then refused as
  // a use of a closed tube and does not touch a descriptor number that may be in use again.
  EXPECT_EQ(t.low_level_id, -1);
  w.join();
  EXPECT_THROW(read_tube(t, small, true), os_status_error);
}

TEST(Pipes, PartialReadsAreTracedWithTheirCounts) {
  in_child([] {
    temp_dir d;
    const std::string p = d.file("p");
    create_tube(create_file_link(p));
    // The frame comes as "\0\0", "\0\5h", "e", "llo", 150 ms apart.
    auto w = writer(p, [](int fd) {
      // The second piece ends the length and begins the text. The partial counts are thus 2 of 4
      // for the length, then 1 of 5 and 1 of the remaining 4 for the text; "llo" completes the
      // frame.
      for (const std::string& piece : {std::string("\0\0", 2), std::string("\0\5h", 3), std::string("e"),
                                      std::string("llo")}) {
        raw_write(fd, piece);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
      }
    });
    desc_tube t = open_tube(create_file_link(p), {}, mode_tube::lecture);
    // 50 ms falls between the first piece and the second, due at 150 ms, so the read starts with
    // exactly two bytes in the pipe.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    utilitaires_traces::init_trace("");
    utilitaires_traces::enable_trace(utilitaires_traces::categorie_de_traces::u_interface_os);
    std::array<char, 350> buf{};
    integer_32 l = 0;
    const std::string out = captured([&] { l = read_tube(t, buf, false); });
    utilitaires_traces::disable_trace(utilitaires_traces::categorie_de_traces::u_interface_os);
    w.join();
    bool ok = l == 5 && same("text", std::string(buf.data(), 5), "hello");
    // Each partial piece is traced with the count that read returned.
    ok &= same("no zero piece", std::to_string(out.find("on a lu 0,")), std::to_string(std::string::npos));
    ok &= out.find("on a lu 2, il en reste 2 : ") != std::string::npos;
    ok &= out.find("on a lu 1, il en reste 4 : ") != std::string::npos;
    ok &= out.find("on a lu 1, il en reste 3 : ") != std::string::npos;
    if (!ok) std::cerr << out;
    return ok;
  });
}

TEST(Pipes, LaunchedProgramsHoldNoEnd) {
  temp_dir d;
  const std::string p = d.file("p");
  create_tube(create_file_link(p));
  std::atomic<bool> eof{false};
  std::thread reader([&] {
    const int fd = ::open(p.c_str(), O_RDONLY);
    char c;
    // read returns 0 only when no process holds the writing end any more, so the loop measures
    // what this test is about. The flag is atomic because the main thread looks at it before the
    // join.
    while (::read(fd, &c, 1) > 0) {
    }
    eof = true;
    ::close(fd);
  });
  desc_tube t = open_tube(create_file_link(p), {}, mode_tube::ecriture);
  EXPECT_NE(::fcntl(t.low_level_id, F_GETFD) & FD_CLOEXEC, 0);
  // A program launched while the end is open must not keep it: the reader
  // sees the end of file as soon as this process closes it.
  executer_programme(create_file_link("/bin/sleep"), "4", true);
  t = close_tube(t);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_TRUE(eof.load());
  reader.join();
}

TEST(Pipes, MisuseAndTheirTraces) {
  in_child([] {
    temp_dir d;
    const std::string p = d.file("p");
    create_tube(create_file_link(p));
    // An existing pipe is not silently taken over: creating it again is a failure.
    bool ok = same("exists", failure_of([&] { create_tube(create_file_link(p)); }), "INTERFACE_OS.PANIQUE_OS");
    std::string f;
    ok &= same("close closed", captured([&] { f = failure_of([] { close_tube(desc_tube{}); }); }),
               "CLOSE_TUBE : Tube is not open\nCLOSE_TUBE -> STATUS_ERROR\n");
    ok &= same("close failure", f, "IO_EXCEPTIONS.STATUS_ERROR");
    ok &= same("write closed", captured([&] { f = failure_of([] { write_tube(desc_tube{}, "x", true); }); }),
               "WRITE_TUBE : Tube is not open\n");
    std::array<char, 4> buf{};
    // The record is made by hand and descriptor 5 need not be a pipe at all: the refusal has to
    // come from the mode, before anything is read.
    desc_tube as_writer{5, true, mode_tube::ecriture};
    ok &= same("read on write end", captured([&] { f = failure_of([&] { read_tube(as_writer, buf, true); }); }),
               "READ_TUBE : Tube is open using write mode\n");
    ok &= same("mode", f, "IO_EXCEPTIONS.MODE_ERROR");
    // The trace carries the name of the mode query, not of the function called here.
    ok &= same("non blocking of write end",
               captured([&] { f = failure_of([&] { is_tube_currently_non_blocking(as_writer); }); }),
               "IS_TUBE_OPENNED_READ : Tube is not opened in read mode\n");
    // delete_tube: removes the pipe, and nothing there is no failure.
    delete_tube(create_file_link(p));
    // symlink_status looks at the name itself without following a link, so a dangling link left
    // there would count as still present.
    ok &= !std::filesystem::exists(std::filesystem::symlink_status(p));
    delete_tube(create_file_link(p));
    return ok;
  });
}

TEST(Pipes, WriteWithoutReaderFailsAndChildrenKeepTheSignal) {
  in_child([] {
    temp_dir d;
    const std::string p = d.file("p");
    create_tube(create_file_link(p));
    // Opening the reading end without blocking succeeds with no writer there, and lets open_tube
    // open the writing end at once in this same thread. Closing the reader then leaves a pipe on
    // which a write raises SIGPIPE.
    const int reader = ::open(p.c_str(), O_RDONLY | O_NONBLOCK);
    desc_tube t = open_tube(create_file_link(p), {}, mode_tube::ecriture);
    ::close(reader);
    std::string f;
    bool gone = false;
    bool ok = same("trace", captured([&] {
                     // The inner handler notes the exact type and throws again, so that failure_of
                     // still sees the exception. Both are checked: reader_gone for callers that
                     // care, PANIQUE_OS as its reported name.
                     f = failure_of([&] {
                       try {
                         write_tube(t, "hello", true);
                       } catch (const reader_gone&) {
                         gone = true;
                         throw;
                       }
                     });
                   }),
                   "WRITE_TUBE : the reader has gone\n");
    ok &= same("failure", f, "INTERFACE_OS.PANIQUE_OS") && gone;
    sigset_t pending;
    sigpending(&pending);
    // A write that blocks the signal and leaves it pending would only put it off: it would strike
    // as soon as it is unblocked. It must be neither pending nor, as checked next, ignored by the
    // process.
    ok &= !sigismember(&pending, SIGPIPE);
    struct sigaction sa {};
    sigaction(SIGPIPE, nullptr, &sa);
    ok &= sa.sa_handler == SIG_DFL;
    // A shell started now does not ignore the broken-pipe signal.
    const std::string out = d.file("sigign");
    // The quoting makes the whole command one word for -c; without it the shell would run "grep"
    // alone and treat the rest as parameters. $$ is that shell's own number, and ignored signals
    // pass on to started programs, so its status shows what it inherited.
    executer_programme(create_file_link("/bin/sh"), "-c", quote_for_shell("grep SigIgn /proc/$$/status > " + out), false);
    std::ifstream in(out);
    std::string word, mask;
    in >> word >> mask;
    ok &= same("SigIgn read", word, "SigIgn:");
    // The mask is hexadecimal, with signal n at bit n - 1. On Linux SIGPIPE is 13, so the bit
    // tested is 0x1000.
    ok &= (std::stoull(mask, nullptr, 16) & (1ULL << (SIGPIPE - 1))) == 0;
    return ok;
  });
}

TEST(Sockets, PiecesOfALongMessageStayOutOfTheTrace) {
  in_child([] {
    int sv[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sv) != 0) return false;
    // A log-in longer than one read of 256, its password in the first piece.
    const std::string text = "SC(5:alice,6:secret,300:" + std::string(300, 'x') + ")";
    std::string frame(4, '\0');
    // The text has 24 + 300 + 1 = 325 characters, which gives 1 and 69 as the last two bytes of
    // the length (1 x 256 + 69).
    frame[2] = static_cast<char>(text.size() >> 8);
    frame[3] = static_cast<char>(text.size() & 0xff);
    utilitaires_traces::init_trace("");
    utilitaires_traces::enable_trace(utilitaires_traces::categorie_de_traces::u_interface_os);
    std::array<char, 400> buf{};
    const std::string out = captured([&] {
      write_socket(sv[1], frame + text);
      // 329 characters are asked for, so the first read brings 256 and leaves 73. The password
      // lies in those first 256, the piece that is traced as partial.
      read_socket(sv[0], static_cast<os_integer>(text.size() + 4), buf);
    });
    utilitaires_traces::disable_trace(utilitaires_traces::categorie_de_traces::u_interface_os);
    bool ok = std::string(buf.data() + 4, text.size()) == text;
    // This makes sure that the partial read really was traced; without it the absence of the
    // password would prove nothing.
    ok &= out.find("on a lu 256, il en reste") != std::string::npos;
    ok &= same("secret in the trace", std::to_string(out.find("secret")), std::to_string(std::string::npos));
    if (!ok) std::cerr << out;
    return ok;
  });
}

TEST(Sockets, ReadsWritesAndTheirRefusals) {
  int sv[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
  std::array<char, 300> buf{};
  // 300 characters come in reads of at most 256.
  const std::string text(300, 'x');
  write_socket(sv[1], text);
  read_socket(sv[0], 300, buf);
  EXPECT_EQ(std::string(buf.data(), 300), text);
  // 301 characters do not fit in the buffer of 300. The refusal must come before any reading,
  // since no data is on its way and a read would wait.
  EXPECT_THROW(read_socket(sv[0], 301, buf), os_socket_error);
  // Size 0 returns at once and writes nothing.
  read_socket(sv[0], 0, buf);
  const auto start = clk::now();
  // Nothing has been sent towards this end, so the test waits its time and answers false. The
  // lower bound shows that it does wait, the upper one that it gives up.
  EXPECT_FALSE(test_socket(sv[1]));
  const auto waited = clk::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(150));
  EXPECT_LT(waited, std::chrono::seconds(1));
  // The peer ends its sending: the missing characters fail at once.
  ::shutdown(sv[1], SHUT_WR);
  // An ended stream counts as ready, because a read would not wait. A true answer therefore does
  // not promise data: the read on the next line fails.
  EXPECT_TRUE(test_socket(sv[0]));
  EXPECT_THROW(read_socket(sv[0], 4, buf), os_socket_error);
  EXPECT_FALSE(test_socket(sv[1]));  // nothing was sent back
  close_socket(sv[0], true);
  // Writing to a peer that is gone fails without a signal, after the
  // diagnostic of the glue.
  ::testing::internal::CaptureStderr();
  EXPECT_THROW(write_socket(sv[1], "abcd"), os_socket_error);
  // Searching backwards from position 0 can only match at the start, so this checks the prefix and
  // leaves the system's wording open.
  EXPECT_EQ(::testing::internal::GetCapturedStderr().rfind("VT_encapsulation_write: ", 0), 0U);
  close_socket(sv[1], false);
  // The descriptor has already been closed, so closing it again is an error and is not passed
  // over.
  EXPECT_THROW(close_socket(sv[1], false), os_socket_error);
}

TEST(Sockets, AcceptedConnectionsAreNotInherited) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  socklen_t len = sizeof a;
  // Port 0 was bound, which lets the system choose a free one. The chosen port has to be read back
  // before the peer can connect.
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  const int peer = ::socket(AF_INET, SOCK_STREAM, 0);
  // The connection completes in the listener's queue before anyone accepts it, so one thread can
  // play both sides.
  ASSERT_EQ(::connect(peer, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  const os_integer s = accept_connexion(listener);
  // The flag closes the descriptor in any program started later. Without it such a program would
  // hold the connection open after this process has closed it.
  EXPECT_NE(::fcntl(s, F_GETFD) & FD_CLOEXEC, 0);
  close_socket(s, false);
  ::close(peer);
  ::close(listener);
}

TEST(Sockets, TestOfAHighDescriptor) {
  // Descriptors beyond 1024 (a busy server) are watched like the others.
  int sv[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
  rlimit lim{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &lim), 0);
  // dup2 can give number 1500 only if the process may hold that many descriptors; a lower limit
  // skips the test and does not fail it.
  if (lim.rlim_cur < 1600) GTEST_SKIP() << "descriptor limit below 1600";
  const int high = ::dup2(sv[0], 1500);
  ASSERT_EQ(high, 1500);
  EXPECT_FALSE(test_socket(high));
  write_socket(sv[1], "abc");
  EXPECT_TRUE(test_socket(high));
  ::close(high);
  ::close(sv[0]);
  ::close(sv[1]);
}

TEST(Sockets, TestOfAClosedDescriptorIsAFailedWait) {
  in_child([] {
    temp_dir d;
    const std::string err = d.file("err");
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::fflush(nullptr);
    // Keeps the real standard error, to be put back before the results are reported. The flushes
    // on both sides of the change keep buffered text from landing in the wrong place.
    const int old_err = ::dup(2);
    ::dup2(e, 2);
    int sv[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sv) != 0) return false;
    ::close(sv[0]);
    ::close(sv[1]);
    // Starts true, so that the expected false must come from the call.
    bool answer = true;
    const std::string out = captured([&] { answer = test_socket(sv[0]); });
    std::fflush(nullptr);
    ::dup2(old_err, 2);
    std::ifstream in(err);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return same("answer", answer ? "true" : "false", "false") &&
           same("stderr", text,
                "Cas ramasse miette, on a recu errno = 9\nVT_encapsulation_tst_socket: Bad file descriptor\n");
  });
}

TEST(Sockets, PortInUse) {
  in_child([] {
    // The machine may have the first ports tried in use already: the
    // first that binds is the one the second call finds taken.
    int port = 0, first = -1;
    std::string warning;
    for (int k = 0; k < 50 && first < 0; ++k) {
      // The ports run from 20000 to 39999. The process number spreads tests that run at the same
      // time, and the steps of 997 give 50 different ports, as 997 and 20000 have no common
      // factor.
      port = 20000 + static_cast<int>((::getpid() + 997 * k) % 20000);
      try {
        // The service name is unknown to the system, so the lookup fails and the port given is
        // used, with the warning checked below.
        warning = captured([&] { first = get_service_port("no-such-corvane-service", port); });
      } catch (const std::exception&) {
        first = -1;
      }
    }
    const std::string p = std::to_string(port);
    bool ok = same("warning", warning,
                   "WARNING:\n   getservbyname/tcp lookup failed for 'no-such-corvane-service', will use " + p +
                       " anyway.\n   you should ask the system ingenier to create\n"
                       "   the tcp service no-such-corvane-service, having identifier " + p + "\n");
    std::string f;
    const std::string out = captured([&] { f = failure_of([&] { get_service_port("no-such-corvane-service", port); }); });
    ok &= same("failure", f, "INTERFACE_OS.OS_SOCKET_ERROR");
    // Only the end is compared, because other output may come before the error.
    ok &= out.ends_with("ERROR:\n   Impossible to bind socket...\n   Some processes must be using tcp service "
                        "no-such-corvane-service\n   Please be sure that all such processes are killed and start "
                        "again.\nbind de socket impossible.\n");
    close_socket(first, false);
    return ok;
  });
}

TEST(Sockets, PortBindsAgainRightAfterAConnection) {
  in_child([] {
    // A connection that this side closes first leaves the port in
    // TIME_WAIT for about a minute: the listener binds it all the same.
    int port = 0, listener = -1;
    for (int k = 0; k < 50 && listener < 0; ++k) {
      port = 20000 + static_cast<int>((::getpid() + 991 * k) % 20000);
      try {
        captured([&] { listener = get_service_port("no-such-corvane-service", port); });
      } catch (const std::exception&) {
        listener = -1;
      }
    }
    // Uses same to report the missing port: the two texts differ, so the result is false and the
    // message says why.
    if (listener < 0) return same("bind", "no free port", "a free port");
    const int peer = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::connect(peer, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return same("connect", "failed", "done");
    const os_integer s = accept_connexion(listener);
    write_socket(s, "abcd");
    // This side closes before the peer does, which is what puts the waiting state on the
    // listener's port. If the peer closed first, the wait would be on its side and the test would
    // prove nothing.
    close_socket(s, true);
    close_socket(listener, false);
    std::array<char, 4> buf{};
    // The four characters were sent before the closing and still arrive. Reading them keeps the
    // peer from closing with unread data, which would reset the connection.
    read_socket(peer, 4, buf);
    ::close(peer);
    std::string f = "none";
    os_integer again = -1;
    captured([&] { f = failure_of([&] { again = get_service_port("no-such-corvane-service", port); }); });
    const bool ok = same("second bind", f, "none");
    if (again >= 0) close_socket(again, false);
    return ok;
  });
}

TEST(Processes, CommandLinesAndTables) {
  in_child([] {
    utilitaires_traces::init_trace("");
    utilitaires_traces::enable_trace(utilitaires_traces::categorie_de_traces::u_interface_os);
    bool ok = true;
    // Cuts the traced command line out of the output, from its label to the end of that line, so
    // that the blanks inside it can be compared exactly.
    const auto line_of = [](auto run) {
      const std::string out = captured(run);
      const std::size_t b = out.find("chaine construite=");
      return out.substr(b, out.find('\n', b) - b);
    };
    // The last place of the line holds a blank for a program run in the foreground and & for one
    // in the background, as the next check shows.
    ok &= same("fg", line_of([] { executer_programme(create_file_link("/bin/true"), "a", false); }),
               "chaine construite=\"/bin/true a    \"");
    ok &= same("bg", line_of([] { executer_programme(create_file_link("/bin/true"), "a", true); }),
               "chaine construite=\"/bin/true a   &\"");
    // The program name keeps its own trailing blank, hence the two blanks before -rf. Arguments
    // are put in as they are: the caller has to quote them.
    ok &= same("rm", line_of([] { executer_programme(create_file_link("/bin/rm "), "-rf", "\"x\"", false); }),
               "chaine construite=\"/bin/rm  -rf \"x\"   \"");
    utilitaires_traces::disable_trace(utilitaires_traces::categorie_de_traces::u_interface_os);
    ok &= executer_programme(create_file_link("/bin/false"), false) != 0;
    ok &= executer_programme(create_file_link("/bin/true"), "", "", false) == 0;
    // Inside single quotes the shell expands nothing, so $(x) stays text. A quote cannot stand
    // there, so it is written by closing, adding an escaped quote and opening again.
    ok &= same("quote", quote_for_shell("it's $(x)"), "'it'\\''s $(x)'");
    ok &= same("os", get_os_name(), "Linux") && same("gz", get_compressed_extension(), ".gz");
    ok &= same("du", get_os_command(os_cmd::cmd_du), "/usr/bin/du") &&
          same("mv", get_os_command(os_cmd::cmd_mv), "/bin/mv ") &&
          same("wc", get_os_command(os_cmd::cmd_wc), "/usr/bin/wc ") &&
          same("gzip", get_os_command(os_cmd::cmd_compress), "/usr/bin/gzip");
    // Positions past the last argument give an empty string and no failure, however far past they
    // are.
    ok &= arg_count() >= 1 && arg_value(arg_count()).empty() && arg_value(arg_count() + 10).empty();
    ok &= arg_value(0).find("unit_platform_os") != std::string::npos;
    // With no ended child to collect, the call must return and not wait for one.
    kill_zombies();
    const os_integer child = interface_os::fork();
    // _exit leaves without running exit handlers or flushing buffers copied from the parent, which
    // would otherwise write their text twice.
    if (child == 0) ::_exit(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill_zombies();
    // waitpid gives the child's number if it is still there to be collected. A negative result
    // means that kill_zombies has taken it.
    ok &= ::waitpid(child, nullptr, WNOHANG) < 0;  // already reaped
    return ok;
  });
}

// A run whose program has ended while what it started goes on, in its
// group, in a session of its own (setsid) and orphaned by a parent that
// ended: the program is known ended at once; kill_zombies leaves the
// run's keeper unreaped (its number, and so the group's, stays this
// run's), and ending the run ends all of them and then reaps the keeper.
// A run that has ended on its own is not signalled.
TEST(Processes, RunKeeperEndsAllItsRunsProcesses) {
  in_child([] {
    temp_dir d;
    const std::string pid_file = d.file("members");
    const std::string script = d.file("run");
    {
      // Starts the three kinds of process: one in the group, one in its own session, one whose
      // parent has ended. Their numbers go to a temporary file that is renamed at the end, so the
      // list is complete whenever it exists under its final name.
      std::ofstream(script) << "#!/bin/sh\nsleep 60 &\necho $! >\"$1.tmp\"\n"
                               "setsid sleep 60 &\necho $! >>\"$1.tmp\"\n"
                               "sh -c 'sleep 60 & echo $! >>\"$1.tmp\"' x \"$1\"\n"
                               "mv \"$1.tmp\" \"$1\"\n";
    }
    ::chmod(script.c_str(), 0700);
    // An ended child not reaped yet, 0 when none.
    const auto ended_child = [] {
      siginfo_t info{};
      // WNOWAIT only looks: the ended child stays to be reaped, so the check does not do the work
      // it is checking. With WNOHANG and nobody ended, si_pid stays 0.
      return ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 ? info.si_pid : 0;
    };
    const auto lives = [](pid_t p) {
      std::ifstream in("/proc/" + std::to_string(p) + "/stat");
      std::string line;
      if (!std::getline(in, line)) return false;
      // The program name stands in parentheses and may itself contain one, so the last one is
      // searched. The state letter comes two characters further on; Z is a process that has ended
      // and awaits its parent, and does not count as living.
      const std::size_t paren = line.rfind(')');
      return paren != std::string::npos && line.compare(paren + 2, 1, "Z") != 0;
    };
    bool ok = start_program_group(create_file_link(script), pid_file) == 0;
    os_integer status = -1;
    // Waits up to 60 s (6000 x 10 ms) for the program itself, whose status is filled in when it
    // ends. The processes it started sleep on for 60 s and must not hold this answer back.
    for (int i = 0; i < 6000 && !background_program_ended(status); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ok &= same("program's status", std::to_string(status), "0");
    std::vector<pid_t> members;
    {
      std::ifstream in(pid_file);
      for (pid_t m = 0; in >> m;) members.push_back(m);
    }
    ok &= same("members", std::to_string(members.size()), "3");
    for (pid_t m : members) ok &= lives(m);
    kill_zombies();
    ok &= same("keeper alive", std::to_string(ended_child() == 0), "1");
    ok &= same("signalled", std::to_string(end_program_group(0)), "1");
    for (pid_t m : members) {
      for (int i = 0; i < 600 && lives(m); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      ok &= same("member " + std::to_string(m) + " ended", std::to_string(lives(m)), "0");
    }
    ok &= same("keeper reaped", std::to_string(ended_child()), "0");
    // The run is over and forgotten: a second call has nothing to signal and answers 0, where the
    // first answered 1.
    ok &= same("once", std::to_string(end_program_group(0)), "0");
    // Ended on its own: not signalled, its keeper reaped.
    ok &= start_program_group(create_file_link("/bin/true"), "") == 0;
    ok &= same("ended alone", std::to_string(end_program_group(60000)), "0");
    ok &= same("its keeper reaped", std::to_string(ended_child()), "0");
    return ok;
  });
}

// A run whose launching process ends without ending it (killed): the
// run's processes end with it, those outside its group too.
TEST(Processes, RunEndsWithTheProcessThatStartedIt) {
  temp_dir d;
  const std::string pid_file = d.file("members");
  const std::string script = d.file("run");
  {
    std::ofstream(script) << "#!/bin/sh\nsetsid sleep 60 &\necho $! >\"$1.tmp\"\nmv \"$1.tmp\" \"$1\"\nexec sleep 60\n";
  }
  ::chmod(script.c_str(), 0700);
  const pid_t launcher = ::fork();
  ASSERT_GE(launcher, 0);
  if (launcher == 0) {
    // The launcher starts the run and then does nothing more, so that only its own end by SIGKILL,
    // which it cannot handle, can bring the run down.
    start_program_group(create_file_link(script), pid_file);
    for (;;) ::pause();
  }
  pid_t member = 0;
  for (int i = 0; i < 3000 && member == 0; ++i) {
    // While the file does not exist the stream fails at opening and leaves member at 0, so the
    // loop goes on. The script renames its file into place, so the number is never read half
    // written.
    std::ifstream(pid_file) >> member;
    if (member == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_GT(member, 0);
  ::kill(launcher, SIGKILL);
  ::waitpid(launcher, nullptr, 0);
  bool gone = false;
  for (int i = 0; i < 500 && !gone; ++i) {
    // Signal 0 sends nothing and only asks whether the process exists. A process that has ended
    // but is not yet reaped still exists for this call, so its state is looked at as well.
    gone = ::kill(member, 0) != 0;
    if (!gone) {
      std::ifstream in("/proc/" + std::to_string(member) + "/stat");
      std::string line;
      std::getline(in, line);
      const std::size_t paren = line.rfind(')');
      // No parenthesis means that the process vanished between the two looks, which counts as gone
      // too.
      gone = paren == std::string::npos || line.compare(paren + 2, 1, "Z") == 0;
    }
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(gone);
  // Without this a failed test would leave the sleeping process behind it.
  if (!gone) ::kill(member, SIGKILL);
}

// What a run's program writes on its standard error goes to the file it
// was given, and stops at the limit with a line saying so.
TEST(Processes, RunStandardErrorIsBounded) {
  in_child([] {
    temp_dir d;
    const std::string err = d.file("err");
    const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    const std::string script = d.file("run");
    {
      // The program writes 6 characters and then 1000 more than the limit allows, so 1006 of them
      // have to be dropped.
      std::ofstream(script) << "#!/bin/sh\necho first >&2\nhead -c " << (interface_os::run_output_limit + 1000)
                            << " /dev/zero | tr '\\0' x >&2\n";
    }
    ::chmod(script.c_str(), 0700);
    bool ok = start_program_group(create_file_link(script), "", -1, fd) == 0;
    ::close(fd);
    // The run is ended before the file is read, so that everything it wrote, and the line about
    // the cut, is there.
    ok &= same("ended alone", std::to_string(end_program_group(60000)), "0");
    std::ifstream in(err, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The line about the cut comes on top of the limit: the program's own text fills the limit
    // exactly and is not shortened to make room.
    ok &= same("size", std::to_string(text.size()),
               std::to_string(interface_os::run_output_limit +
                              std::string("\n[the program's standard error was cut at " +
                                          std::to_string(interface_os::run_output_limit) + " bytes: the rest is dropped]\n")
                                  .size()));
    ok &= same("start", text.substr(0, 7), "first\nx");
    return ok;
  });
}

TEST(Pipes, SystemMessageFollowsTheTrace) {
  in_child([] {
    temp_dir d;
    const std::string p = d.file("p");
    const std::string err = d.file("err");
    create_tube(create_file_link(p));
    // Traces on a character device, diagnostics in a file, as when a tool
    // runs with its output thrown away.
    const int out = ::open("/dev/null", O_WRONLY);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Text still buffered belongs to the old outputs and has to leave before descriptors 1 and 2
    // are replaced.
    std::fflush(nullptr);
    const int old_err = ::dup(2);
    ::dup2(out, 1);
    ::dup2(e, 2);
    // The pipe exists already, so this second creation fails and produces the messages compared
    // below.
    const std::string f = failure_of([&] { create_tube(create_file_link(p)); });
    std::cout.flush();
    std::fflush(nullptr);
    ::dup2(old_err, 2);
    std::ifstream in(err);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return same("failure", f, "INTERFACE_OS.PANIQUE_OS") &&
           same("stderr", text, "VT_encapsulation_make_tube: File exists\nMessage from OS: File exists\n");
  });
}

TEST(Mail, BodyReachesTheProgramWithStandardInputClosed) {
  in_child([] {
    temp_dir d;
    const std::string log = d.file("log"), body = d.file("body");
    ::setenv("MAIL_STANDIN_LOG", log.c_str(), 1);
    set_mail_program(std::string(CORVANE_SOURCE_DIR) + "/tests/standins/mail");
    { std::ofstream(body) << "hello\n"; }
    // A server started without standard input: the opened body file must
    // still become the mail program's standard input.
    ::close(0);
    // With descriptor 0 closed, the next file opened gets number 0. Moving it to standard input
    // with dup2 then changes nothing, and a close-on-exec flag would stay set and close it when
    // the mail program starts.
    send_file("dest", "subj", create_file_link(body), false);
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The "--" before the recipient keeps a name that begins with a dash from being read as an
    // option.
    return same("mail", text, "arg: -s\narg: subj\narg: --\narg: dest\nbody:\nhello\n");
  });
}

// A body that is no regular file is refused at once, saying what it is,
// before the mail program runs: a FIFO is never waited on, a link to a
// device never read (the alarm fails a send that waits or reads on).
TEST(Mail, BodyIsReadOnlyFromARegularFile) {
  in_child([] {
    ::alarm(10);
    temp_dir d;
    const std::string log = d.file("log");
    ::setenv("MAIL_STANDIN_LOG", log.c_str(), 1);
    set_mail_program(std::string(CORVANE_SOURCE_DIR) + "/tests/standins/mail");
    ::mkfifo(d.file("fifo").c_str(), 0600);
    ::symlink("/dev/zero", d.file("zero").c_str());
    ::mkdir(d.file("dir").c_str(), 0700);
    bool ok = true;
    for (const auto& [name, reason] : {std::pair{"fifo", "is not a regular file"}, std::pair{"zero", "is not a regular file"},
                                       std::pair{"dir", "is a directory"}}) {
      const std::string body = d.file(name);
      std::string what;
      try {
        send_file("dest", "subj", create_file_link(body), false);
      } catch (const os_name_error& e) {
        what = e.what();
      }
      // same stands before ok, so each body is compared and reported even after an earlier one has
      // failed.
      ok = same(name, what, "SEND_FILE : " + body + " " + reason) && ok;
    }
    // The log would be made by the mail program, so its absence shows that none of the three
    // refusals came after that program had started.
    return ok && same("mail program run", std::to_string(::access(log.c_str(), F_OK)), "-1");
  });
}
