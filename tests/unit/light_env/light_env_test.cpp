// Lightweight tool interface: senders, framing, waits, requests, launching.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "tests/unit/support/light_output.hpp"

// Compares the exact output, error numbers and exit states of the light tool library with what its
// callers rely on. The capturing fixture returns the senders' output as lines. The framing and
// request tests push raw bytes through pipes, each text behind a four-byte length with the highest
// byte first. The launching tests write small shell scripts into a temporary directory and read
// back the arguments that arrived, with forked children standing between the test and what a
// starter does to its process. Output flags and the error number are process-wide, so the state
// one check leaves is what the next one starts from.
VtEndStatus VtServiceMain(int, char**) { return kVt_EndNoProblem; }

namespace {

// Standard-output mode with the commands captured, one a line.
class Captured : public light_output_test {
protected:
  // The lines written since the last call.
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    std::istringstream in(written());
    for (std::string s; std::getline(in, s);) out.push_back(s);
    // Rewind and truncation go together. Without the truncation, the tail of a longer earlier
    // output would come back in the next call, and a truncation alone does not move the stream's
    // position.
    std::rewind(file_);
    if (ftruncate(fileno(file_), 0) != 0) ADD_FAILURE();
    return out;
  }
};

// A newline ends a chunk and is dropped, while a blank or punctuation mark used as a cut stays at
// the end of its chunk. A text that stops exactly at a newline or at a full chunk is followed by
// an empty one: 232 letters give RT(232:...) and then RT(0:).
TEST_F(Captured, TextCutAtTheLastBreakCharacterInOrder) {
  // n = 235 - 3 = 232 characters a chunk for "RT(".
  struct Case {
    std::string text;
    // The length in front of the colon counts the break character too. Ten a, a colon, ten b and a
    // dash make 22; the 250 c that follow hold no break, so they are split by length alone, 232
    // and then 18.
    std::vector<std::string> want;
  } cases[] = {
      {"a\nb", {"RT(1:a)", "RT(1:b)"}},
      {"", {"RT(0:)"}},
      {"x\n", {"RT(1:x)", "RT(0:)"}},
      {std::string(232, 'a'), {"RT(232:" + std::string(232, 'a') + ")", "RT(0:)"}},
      // A blank wins over an earlier '-', which wins over ':'.
      {std::string(50, 'a') + "-" + std::string(50, 'b') + " " + std::string(200, 'c'),
       {"RT(102:" + std::string(50, 'a') + "-" + std::string(50, 'b') + " )",
        "RT(200:" + std::string(200, 'c') + ")"}},
      {std::string(10, 'a') + ":" + std::string(10, 'b') + "-" + std::string(250, 'c'),
       {"RT(22:" + std::string(10, 'a') + ":" + std::string(10, 'b') + "-)",
        "RT(232:" + std::string(232, 'c') + ")", "RT(18:" + std::string(18, 'c') + ")"}},
      {std::string(100, 'a') + ";" + std::string(100, 'b') + "." + std::string(100, 'c'),
       {"RT(202:" + std::string(100, 'a') + ";" + std::string(100, 'b') + ".)",
        "RT(100:" + std::string(100, 'c') + ")"}},
  };
  for (const Case& c : cases) {
    VtClSendTextResponse(c.text.c_str());
    EXPECT_EQ(lines(), c.want) << c.text.substr(0, 30);
    EXPECT_EQ(VtErrno(), 0);
  }
}

TEST_F(Captured, NumberedChunksCarryTotalAndLastFlag) {
  // The first chunk carries -8, matching the 8 characters of the whole text with its two newlines.
  // The middle chunk then carries 2 and the last one 3, which is how a reader sees that the text
  // is complete.
  VtClSendMultipleText("CM(4:text,12,", "ab\ncd\nef");
  EXPECT_EQ(lines(), (std::vector<std::string>{"CM(4:text,12,1,-8,2:ab)", "CM(4:text,12,2,2,2:cd)",
                                                "CM(4:text,12,3,3,2:ef)"}));
  // A prefix of 235 characters leaves 235 - 235 = 0 for text, so no chunk could ever advance. The
  // call must fail before anything is written, which the empty capture confirms.
  std::string prefix(235, 'P');
  VtClSendMultipleText(prefix.c_str(), "x");
  EXPECT_EQ(VtErrno(), -1);
  EXPECT_TRUE(lines().empty());
  VtClSendText(nullptr, "x", 0);
  EXPECT_EQ(VtErrno(), -1);
}

TEST_F(Captured, OneCommandLimitAndSingleSenders) {
  // Three characters, 251 and the closing parenthesis make 255, the longest command accepted. One
  // more is refused whole: it is not cut to fit, so the capture holds just the first command.
  std::string ok = "TR(" + std::string(251, 'x') + ")";
  VtClSendChannelVexa(nullptr, ok.c_str());
  EXPECT_EQ(VtErrno(), 0);
  VtClSendChannelVexa(nullptr, (ok + "y").c_str());
  EXPECT_EQ(VtErrno(), -1);
  EXPECT_EQ(lines(), std::vector<std::string>{ok});

  VtOldEnvoiDetruitObjet(7);
  // Strings go out as length:text, and a null one leaves its field empty. The two dialogue calls
  // differ in their last argument alone: null ends the command with a bare comma, "dflt" with
  // 4:dflt.
  VtOldEnvoiCreerDialogue(3, 1, 2, "win", "help", "t", 0, 1, nullptr);
  VtOldEnvoiCreerDialogue(3, 1, 2, "win", "help", "t", 0, 1, "dflt");
  VtOldEnvoiMiseEnEvidenceAttribut(5, "name", 1, 3);
  VtOldEnvoiModifAttribut(5, "name", "p1");
  VtOldEnvoiSupprimerTypeObjet(nullptr, "place");
  VtOldEnvoiSupprimerTypeObjet("name", "place");
  VtOldEnvoiDebutEnsemble2("set", 2);
  VtOldEnvoiReponseNumTexte(1);
  // The command's name is the second argument and its ready-made parameters the first, hence
  // XY(1,2).
  VtOldEnvoiVEXA("1,2", "XY");
  VtOldEnvoiDialogueSuite(4, "line");
  EXPECT_EQ(lines(),
            (std::vector<std::string>{"SU(7)", "CE(3,1,2,3:win,4:help,1:t,0,1,)",
                                      "CE(3,1,2,3:win,4:help,1:t,0,1,4:dflt)", "MT(5,4:name,,)",
                                      "XA(5,4:name,2:p1)", "SO(,5:place)", "SO(4:name,5:place)",
                                      "DE(3:set,2)",
                                      "RT(42:Vt OldEnvoiReponseNumTexte not implemented)",
                                      "XY(1,2)", "DS(4,4:line)"}));
  // Null parameters are an error here, unlike the optional strings above, which may be null.
  VtOldEnvoiVEXA(nullptr, "XY");
  EXPECT_EQ(VtErrno(), -1);
}

// Stand-alone, a result set's title waits on its line for the set's first
// line; a command printed before it, or the end of a set left without
// lines, ends the title's line first.
TEST(StandAloneResults, TitleLineEndedByAnythingButTheFirstLine) {
  g_vtStdOut = true;
  g_vtStandalone = true;
  // With neither a default stream nor a channel set, commands reach standard output, where the
  // capture below finds them.
  VtEnvSetDefaultOutputStream(nullptr);
  VtClSetCurrentChannelIO(nullptr, nullptr);
  const std::string title = std::string("from ") + VtEnvToolName() + ":";
  auto line = [](const char* text) { VtResultSendMessage(text, 0, nullptr, 0, 0); };
  auto command = [](const char* text) { VtClSendChannelVexa(nullptr, text); };
  struct Case {
    const char* what;
    // Plain function pointers are enough because the lambdas capture nothing. The cases written
    // with auto parameters take their types from this declaration.
    void (*run)(void (*)(const char*), void (*)(const char*));
    std::string want;
  };
  const Case cases[] = {
      {"lines", [](auto l, auto) { l("a"); l("b"); }, title + "a\nb\n"},
      {"a warning first", [](auto l, auto c) { c("WN(1:w)"); l("a"); c("WN(1:v)"); },
       title + "\nWN(1:w)\na\nWN(1:v)\n"},
      {"no line", [](auto, auto) {}, title + "\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    VtResultSendBeginMessage(kVt_ResultNoError);
    c.run(line, command);
    VtResultSendEndMessage();
    // A command after the end of the set shows whether the title's line was closed. Were the title
    // still waiting in the case without lines, RT(4:True) would land right behind its colon.
    command("RT(4:True)");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.want + "RT(4:True)\n") << c.what;
  }
  // The flags outlive the test, so they are cleared for whatever runs next in the same process.
  g_vtStdOut = false;
  g_vtStandalone = false;
}

int pipe_pair(int fds[2]) { return ::pipe(fds); }

TEST(Framing, SplitFramesAndLimits) {
  int p[2];
  ASSERT_EQ(pipe_pair(p), 0);
  char buf[kVt_MaxMessageLength + 1];
  // Nothing there: 0 on a non-blocking read.
  EXPECT_EQ(VT_Read_Async(p[0], buf), 0);
  // Part of a header, then the rest: the bytes already read are kept.
  ASSERT_EQ(::write(p[1], "\0\0", 2), 2);
  // The child sends the rest in two late pieces: the last two length bytes with "ab", then "c".
  // The header is thus split 2 + 2 and the text 2 + 1, and a read that has begun a frame must wait
  // for all of it although it is the non-blocking kind.
  pid_t child = ::fork();
  if (child == 0) {
    ::usleep(100000);
    // The comma expression sleeps between the two writes so that they arrive apart. The child
    // leaves through _exit, which neither flushes the stream buffers copied from the parent nor
    // runs its exit handlers.
    if (::write(p[1], "\0\3ab", 4) != 4 || (::usleep(100000), ::write(p[1], "c", 1)) != 1)
      ::_exit(1);
    ::_exit(0);
  }
  EXPECT_EQ(VT_Read_Async(p[0], buf), 3);
  EXPECT_EQ(std::string(buf, 3), "abc");
  ::waitpid(child, nullptr, 0);
  // The writer never sends an empty text; the end marker reads -2.
  EXPECT_EQ(VT_Write_Sync(p[1], ""), 0);
  ASSERT_EQ(::write(p[1], "\0\0\0\0", 4), 4);
  EXPECT_EQ(VT_Read_Sync(p[0], buf), -2);
  // 1023 bytes pass, 1024 are refused before the text is read.
  std::string big(1023, 'z');
  EXPECT_EQ(VT_Write_Sync(p[1], big.c_str()), 1023);
  // This also shows that the empty write above put nothing in the pipe: a zero header from it
  // would be read here as a second -2 instead of the 1023 bytes.
  EXPECT_EQ(VT_Read_Sync(p[0], buf), 1023);
  // The bytes 0, 0, 4, 0 are 4 * 256 = 1024. No text follows them, so a reader that went on to
  // fetch it would hang with the write end still open.
  ASSERT_EQ(::write(p[1], "\0\0\4\0", 4), 4);
  bool refused = false;
  EXPECT_EQ(VT_Read_Sync_Checked(p[0], buf, &refused), -1);
  EXPECT_TRUE(refused);
  ::close(p[1]);
  // The write end is closed and the pipe is drained, so the end of the stream reads as -1, apart
  // from the -2 of the end marker.
  EXPECT_EQ(VT_Read_Sync(p[0], buf), -1);
  ::close(p[0]);
}

// Writing to a pipe without a reader raises SIGPIPE, which by default ends the process. That the
// test goes on and sees -1 is the proof that the writer keeps the signal away.
TEST(Framing, WriteToAGoneReaderFailsWithoutSignal) {
  int p[2];
  ASSERT_EQ(pipe_pair(p), 0);
  ::close(p[0]);
  EXPECT_EQ(VT_Write_Sync(p[1], "DB()"), -1);
  ::close(p[1]);
}

// A channel record on an existing pipe pair, as the pipe roles leave it.
struct PipeChannel {
  VtChannelParam param{};
  VtChannel channel{};
  // The names are from the channel's side: it reads from in[0] and writes to out[1], while a test
  // feeds in[1] and looks at out[0].
  int in[2];
  int out[2];
  PipeChannel() {
    VtInitChannelParam(&param, kVt_ChannelFIFO);
    if (::pipe(in) != 0 || ::pipe(out) != 0) ADD_FAILURE();
    param.fifo.fdIn = in[0];
    param.fifo.fdOut = out[1];
    // The channel points at param inside the same object, so a PipeChannel must stay where it was
    // built. A copy's channel would still refer to the first one's descriptors.
    channel = VtChannel{&param, kVt_ServerConsumer};
  }
  ~PipeChannel() {
    for (int fd : {in[0], in[1], out[0], out[1], param.fifo.fdIn, param.fifo.fdOut})
      if (fd >= 0) ::close(fd);
  }
};

TEST(Requests, FieldsAndBrokenChannel) {
  VtChannelIOParams* r = VtNewChannelIOParams();
  ASSERT_NE(r, nullptr);
  // A fresh request already reads as failed, with nothing transferred, so it cannot be mistaken
  // for one whose operation succeeded.
  EXPECT_EQ(r->ioResult, -1);
  EXPECT_EQ(r->actualLength, 0u);
  EXPECT_EQ(r->vtChannelState, kVt_ChannelStateNotSpecified);
  PipeChannel pc;
  char rbuf[16];
  // A write needs the write buffer, the last pointer, and it is null here. Without a direction, as
  // in the next call, the read buffer is taken.
  VtSetChannelIOParams(r, &pc.channel, kVt_Write, kVt_Sync, nullptr, nullptr, 3);
  EXPECT_EQ(VtErrno(), -1);
  VtSetChannelIOParams(r, &pc.channel, kVt_ChannelDirNotSpecified, kVt_Sync, rbuf, nullptr, 3);
  EXPECT_EQ(VtErrno(), 0);
  EXPECT_EQ(r->bufferPtr, rbuf);
  EXPECT_EQ(r->vtChannelDir, kVt_ChannelDirNotSpecified);
  char text[] = "DB()";
  // With both buffers given, the direction chooses the text. After a length of -1 the request
  // holds 3, the same as the call before gave, so the write below sends "DB(" and leaves out the
  // last of the four characters.
  VtSetChannelIOParams(r, &pc.channel, kVt_Write, kVt_Sync, rbuf, text, -1);
  EXPECT_EQ(r->bufferPtr, text);
  EXPECT_EQ(r->length, 3u);
  VtWriteInChannel(r, kVt_Sync);
  EXPECT_EQ(VtErrno(), 0);
  EXPECT_EQ(r->actualLength, 3u);
  char got[8];
  // The frame is 4 + 3 = 7 bytes on the pipe, while actualLength above counted the 3 of text
  // alone. The expected string needs its explicit size because it starts with zero bytes.
  ASSERT_EQ(::read(pc.out[0], got, 7), 7);
  EXPECT_EQ(std::string(got, 7), std::string("\0\0\0\3DB(", 7));
  // The reader goes: the first write breaks the request, the next is silent.
  ::close(pc.out[0]);
  // Keeps the destructor from closing this number again, when it might already belong to another
  // file.
  pc.out[0] = -1;
  VtWriteInChannel(r, kVt_Sync);
  EXPECT_EQ(VtErrno(), -12);
  EXPECT_EQ(r->vtChannelState, kVt_ChannelBroken);
  EXPECT_EQ(pc.param.fifo.fdOut, -1);
  // A value the library did not set makes silence visible: if the second write on the broken
  // channel reported anything, the 5 would be gone.
  g_vtErrno = 5;
  VtWriteInChannel(r, kVt_Sync);
  EXPECT_EQ(VtErrno(), 5);
  delete r;
}

TEST(Requests, ReadRefusingAnOverlongLengthClosesTheInput) {
  PipeChannel pc;
  VtChannelIOParams* r = VtNewChannelIOParams();
  char buf[kVt_MaxMessageLength + 1];
  r->pVtChannel = &pc.channel;
  r->bufferPtr = buf;
  // Two frames in one write: length 2 with "ok", then the header 0, 0, 0x10, 0, which announces
  // 4096 bytes. After refusing such a length the stream's position can no longer be trusted to be
  // at a header, so the input is closed.
  ASSERT_EQ(::write(pc.in[1], "\0\0\0\2ok\0\0\x10\0", 10), 10);
  VtReadInChannel(r, kVt_Sync);
  EXPECT_EQ(r->ioResult, 2);
  VtReadInChannel(r, kVt_Sync);
  EXPECT_EQ(r->ioResult, -1);
  EXPECT_EQ(pc.param.fifo.fdIn, -1);
  VtReadInChannel(r, kVt_Async);
  EXPECT_EQ(r->ioResult, -1);
  // With no kind of read chosen the result is 0 even on the closed input, since nothing is
  // attempted.
  VtReadInChannel(r, kVt_IOSyncNotSpecified);
  EXPECT_EQ(r->ioResult, 0);
  delete r;
}

TEST(Wait, TimeOutLeavesStatesAndReadyMarksThem) {
  PipeChannel pc;
  VtChannelIOParams* r = VtNewChannelIOParams();
  VtChannelIOParams* w = VtNewChannelIOParams();
  r->pVtChannel = &pc.channel;
  r->vtChannelDir = kVt_Read;
  // This request shares the channel but has no direction. It is therefore marked empty below
  // although the pipe holds bytes, and the wait returns 1 and not 2.
  w->pVtChannel = &pc.channel;
  VtChannelIOParams* list[] = {r, w};
  g_vtStandalone = true;
  EXPECT_EQ(VtLWaitForChannelMessages(list, 2, 0, 0), 0);
  EXPECT_EQ(VtErrno(), kVt_TimeOut);
  // A wait that times out must not touch the states; they change when the wait finds something.
  EXPECT_EQ(r->vtChannelState, kVt_ChannelStateNotSpecified);
  EXPECT_EQ(VtLWaitForChannelMessages(list, 2, 0, 20000), 0);
  EXPECT_EQ(VtErrno(), kVt_TimeOut);
  ASSERT_EQ(::write(pc.in[1], "\0\0\0\1x", 5), 5);
  EXPECT_EQ(VtLWaitForChannelMessages(list, 2, 0, -1), 1);
  EXPECT_EQ(VtErrno(), 0);
  EXPECT_EQ(r->vtChannelState, kVt_ChannelIOCharsAvailable);
  EXPECT_EQ(w->vtChannelState, kVt_ChannelEmpty);
  delete r;
  delete w;
}

TEST(Launch, ShellWordsQuotedAndLongCommandsRefused) {
  char dir[] = "/tmp/light_env.XXXXXX";
  ASSERT_NE(::mkdtemp(dir), nullptr);
  // The apostrophe and the blank are deliberate trouble for a command line built as text: simple
  // single quotes around the word would end at the apostrophe.
  std::string out = std::string(dir) + "/it's out";
  std::string script = std::string(dir) + "/w";
  {
    std::ofstream s(script);
    // The script writes its arguments, each followed by '|', into the file named by the first one.
    // That is why the file's own path opens the expected text.
    s << "#!/bin/sh\nprintf '%s|' \"$@\" > \"$1\"\n";
  }
  ::chmod(script.c_str(), 0700);
  EXPECT_EQ(VTExecutionAsynchroneBySystem(script.c_str(), out.c_str(), "a b", "$HOME;`x`", nullptr), 0);
  std::string got;
  // The starter returns without waiting for the script, so the output is polled, up to 100 times
  // 20 ms, or two seconds.
  for (int i = 0; i < 100 && got.empty(); ++i) {
    ::usleep(20000);
    std::ifstream in(out);
    std::getline(in, got);
  }
  EXPECT_EQ(got, out + "|a b|$HOME;`x`|");
  std::string huge(1000, 'w');
  EXPECT_EQ(VTExecutionAsynchroneBySystem(script.c_str(), huge.c_str(), nullptr), -1);
  EXPECT_EQ(VtErrno(), -1);
  std::remove(out.c_str());
  std::remove(script.c_str());
  ::rmdir(dir);
}

// One start by an older starter, in a child of the test (a starter may take
// over standard output): whether an id came back, how the started child
// ended, and what reached standard error.
struct Started {
  bool got_id = false;
  // The raw value from waitpid, to be taken apart with WIFEXITED and its relatives. It stays -1
  // when there was no id to wait for.
  int status = -1;
  std::string report;
};

// The started program is a child of the forked tester, so the tester has to do the waiting. Memory
// is not shared across the fork, so the outcome comes back through a file: "1 0" stands for an id
// and an exit with 0. Waiting for the tester before reading makes both files complete.
template <class Start>
Started run_starter(const std::string& dir, Start start) {
  const std::string report = dir + "/report", result = dir + "/result";
  std::remove(report.c_str());
  pid_t tester = ::fork();
  if (tester == 0) {
    // Standard error is redirected before the start, so the started child inherits it and its own
    // failure message lands in the report as well.
    int fd = ::open(report.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 2);
    ::close(fd);
    pid_t pid = start();
    int status = -1;
    if (pid > 0) ::waitpid(pid, &status, 0);
    FILE* f = std::fopen(result.c_str(), "w");
    std::fprintf(f, "%d %d\n", pid > 0 ? 1 : 0, status);
    std::fclose(f);
    ::_exit(0);
  }
  int ignored = 0;
  ::waitpid(tester, &ignored, 0);
  Started s;
  int id = 0;
  std::ifstream(result) >> id >> s.status;
  s.got_id = id == 1;
  std::ifstream in(report);
  std::stringstream text;
  text << in.rdbuf();
  s.report = text.str();
  return s;
}

TEST(Launch, OlderStartersRunOrReportTheirFailure) {
  char made[] = "/tmp/light_env.XXXXXX";
  ASSERT_NE(::mkdtemp(made), nullptr);
  const std::string dir = made;
  // The path in missing is never created, so executing it fails with errno 2, no such file.
  const std::string script = dir + "/w", args = dir + "/args", missing = dir + "/missing";
  {
    std::ofstream w(script);
    w << "#!/bin/sh\nprintf '%s|' \"$@\" > '" << args << "'\n";
  }
  ::chmod(script.c_str(), 0700);
  struct Case {
    const char* name;
    pid_t (*start)(const char* program);
    // Each word ends in '|', so "a|b c|" is two words and the blank split nothing. Numbers arrive
    // as decimal text: 7 becomes "7|".
    std::string words;    // the arguments the started program gets
    std::string failure;  // the report of a start that fails
    bool aborts;          // the failing child aborts instead of ending
  };
  const Case cases[] = {
      {"VTExecutionSynchronePgm",
       [](const char* p) { return VTExecutionSynchronePgm(p, "a", "b c", nullptr); }, "a|b c|",
       "VTimpression: Probleme ExecPgm (errno = 2)\n", true},
      {"VTexcPipe", [](const char* p) { return VTexcPipe(p, "host", 7); }, "host|7|",
       "VTimpression: " + missing + "\nprobleme dans un execlp (errno = 2)\n", true},
      {"VTexecution", [](const char* p) { return VTexecution(p, 5); }, "5|",
       "VTimpression: execl ne fonctionne pas,variable PATH mauvaise (errno = 2)\n", false},
  };
  for (const Case& c : cases) {
    // Without this, the words left by the case before could stand in for a program that never ran.
    std::remove(args.c_str());
    Started ok = run_starter(dir, [&] { return c.start(script.c_str()); });
    EXPECT_TRUE(ok.got_id) << c.name;
    EXPECT_TRUE(WIFEXITED(ok.status) && WEXITSTATUS(ok.status) == 0) << c.name;
    std::string got;
    // No polling is needed here: run_starter has already waited for the program to end.
    std::getline(std::ifstream(args), got);
    EXPECT_EQ(got, c.words) << c.name;

    // A failing start still yields an id, because the process exists before the program is
    // executed in it. The caller learns of the failure from the report and the wait status, not
    // from the returned value.
    Started bad = run_starter(dir, [&] { return c.start(missing.c_str()); });
    EXPECT_TRUE(bad.got_id) << c.name;
    EXPECT_NE(bad.report.find(c.failure), std::string::npos) << c.name << ": " << bad.report;
    if (c.aborts) {
      EXPECT_TRUE(WIFSIGNALED(bad.status) && WTERMSIG(bad.status) == SIGABRT) << c.name;
    } else {
      EXPECT_TRUE(WIFEXITED(bad.status) && WEXITSTATUS(bad.status) == 127) << c.name;
    }
  }
  // No remote execution program here: only the failure of the start.
  Started remote =
      run_starter(dir, [&] { return VTonExeComm(script.c_str(), "host", "x", 3); });
  EXPECT_TRUE(remote.got_id);
  EXPECT_NE(remote.report.find(
                "VTimpression: on ne fonctionne pas,variable PATH mauvaise (errno = 2)\n"),
            std::string::npos)
      << remote.report;
  EXPECT_TRUE(WIFSIGNALED(remote.status) && WTERMSIG(remote.status) == SIGABRT);
  for (const std::string& f : {script, args, dir + "/report", dir + "/result"})
    std::remove(f.c_str());
  ::rmdir(made);
}

// A starter that cannot make its pipe ends the run as an error: END_TOOL(2)
// goes out before the process aborts.
void start_through_a_pipe_without_descriptors() {
  g_vtStartedByVantor = true;
  g_vtStdOut = true;
  VtClSetCurrentChannelIO(nullptr, nullptr);
  // A death test matches its pattern against standard error, so the commands are sent there.
  VtEnvSetDefaultOutputStream(stderr);
  // A limit of 0 forbids new descriptors but leaves open ones usable: the pipe cannot be made, yet
  // END_TOOL can still be written. The limit and the flags stay inside the death test's child.
  rlimit none{0, 0};
  ::setrlimit(RLIMIT_NOFILE, &none);
  VTexcPipe("/bin/true", "host", 1);
}

TEST(LaunchDeath, PipeStarterWithoutDescriptorsEndsTheRun) {
  EXPECT_DEATH(start_through_a_pipe_without_descriptors(), "END_TOOL\\(2\\)");
}

TEST(Environment, ChannelParamsAndReadNextLine) {
  VtChannelParam p{};
  VtInitChannelParam(&p, kVt_ChannelSocket);
  EXPECT_EQ(p.socket.sockfdInOut, -1);
  VtInitChannelParam(&p, static_cast<VtChannelType>(9));
  EXPECT_EQ(VtErrno(), -1);
  EXPECT_EQ(VtOpenChannel(&p, static_cast<VtChannelUsage>(1), nullptr), nullptr);
  EXPECT_EQ(VtErrno(), -1);
  FILE* f = std::tmpfile();
  // The second line has no newline at its end and must still be returned whole; the call after it
  // gives 1 for the end of the file.
  std::fputs("one\nQuell-Net", f);
  std::rewind(f);
  char* line = nullptr;
  // The refused open's code does not survive a read that succeeds.
  ASSERT_EQ(VtReadNextLine(f, &line), 0);
  EXPECT_EQ(VtErrno(), 0);
  EXPECT_STREQ(line, "one");
  // Each line read is a fresh block that the caller releases with free.
  std::free(line);
  ASSERT_EQ(VtReadNextLine(f, &line), 0);
  EXPECT_STREQ(line, "Quell-Net");
  std::free(line);
  EXPECT_EQ(VtReadNextLine(f, &line), 1);
  std::fclose(f);
}

}  // namespace
