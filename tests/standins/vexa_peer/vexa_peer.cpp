// vexa_peer: stands in for the session server (or, with --as-proxy, the
// front-end proxy) on the named pipes of one process it launches.
//
//   vexa_peer [--as-proxy] [--replies FILE] [--interrupt-on PREFIX]
//             [--user NAME] [--language LANG] [--obj-file]
//             [--tool-output FILE] [--timeout S] [--pause-after-opens MS]
//             -- PROGRAM [ARG...]
//
// --pause-after-opens (for the stand-in's own case) waits that long between
// its opens and its look at whether the child has ended, so that a quick
// child ends in between.
//
// Protocol of one run:
//   1. make a private directory holding the pipes "tube_comm_in" and
//      "tube_comm_out"; as server the peer reads "tube_comm_in" and writes
//      "tube_comm_out", as proxy the other way round;
//   2. start PROGRAM with the platform options in front of its arguments;
//   3. open the pipes in the role's order (server: input first, proxy:
//      output first); a watcher thread that sees the child end (or the
//      time-out) opens both pipes itself so that a blocked open returns;
//   4. print every frame received, run the reply script, print every frame
//      sent, until the child closes its end;
//   5. reap the child and exit with its status.
// Frames are a 4-byte length, most significant byte first, then the text.

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kUsageExit = 125;
constexpr int kTimeoutExit = 124;
constexpr int kOversizeExit = 3;
constexpr std::size_t kMaxFrame = 65536;

struct Options {
  bool as_proxy = false;
  std::string replies;
  std::optional<std::string> interrupt_on;
  std::string user = "Administrator";
  std::string language = "ENGLISH";
  bool obj_file = false;
  std::string tool_output;
  int timeout = 60;
  int pause_after_opens_ms = 0;
  std::vector<std::string> program;
};

// One reply-script directive.
struct Directive {
  enum Kind { Send, On, Close } kind;
  std::string arg;
};

[[noreturn]] void usage(const std::string& why) {
  std::fprintf(stderr, "vexa_peer: %s\n", why.c_str());
  std::fprintf(stderr,
               "usage: vexa_peer [--as-proxy] [--replies FILE] [--interrupt-on PREFIX] "
               "[--user NAME] [--language LANG] [--obj-file] [--tool-output FILE] "
               "[--timeout S] [--pause-after-opens MS] -- PROGRAM [ARG...]\n");
  std::exit(kUsageExit);
}

Options parse_options(int argc, char** argv) {
  Options o;
  int i = 1;
  auto value = [&](const char* opt) -> std::string {
    if (i + 1 >= argc) usage(std::string(opt) + " needs a value");
    return argv[++i];
  };
  for (; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--") {
      ++i;
      break;
    }
    if (a == "--as-proxy") o.as_proxy = true;
    else if (a == "--replies") o.replies = value("--replies");
    else if (a == "--interrupt-on") o.interrupt_on = value("--interrupt-on");
    else if (a == "--user") o.user = value("--user");
    else if (a == "--language") o.language = value("--language");
    else if (a == "--obj-file") o.obj_file = true;
    else if (a == "--tool-output") o.tool_output = value("--tool-output");
    else if (a == "--pause-after-opens") {
      std::string v = value("--pause-after-opens");
      char* end = nullptr;
      long ms = std::strtol(v.c_str(), &end, 10);
      if (v.empty() || *end != '\0' || ms < 0 || ms > 60000) usage("bad pause '" + v + "'");
      o.pause_after_opens_ms = static_cast<int>(ms);
    } else if (a == "--timeout") {
      std::string s = value("--timeout");
      char* end = nullptr;
      long t = std::strtol(s.c_str(), &end, 10);
      if (s.empty() || *end != '\0' || t <= 0 || t > 86400) usage("bad time-out '" + s + "'");
      o.timeout = static_cast<int>(t);
    } else usage("unknown option '" + a + "'");
  }
  for (; i < argc; ++i) o.program.emplace_back(argv[i]);
  if (o.program.empty()) usage("no program given");
  return o;
}

std::vector<Directive> read_script(const std::string& path) {
  std::vector<Directive> script;
  if (path.empty()) return script;
  std::ifstream in(path);
  if (!in) usage("cannot read reply script '" + path + "'");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line == "close") script.push_back({Directive::Close, ""});
    else if (line.rfind("send ", 0) == 0 || line == "send")
      script.push_back({Directive::Send, line.size() > 5 ? line.substr(5) : ""});
    else if (line.rfind("on ", 0) == 0) script.push_back({Directive::On, line.substr(3)});
    else usage("bad reply script line '" + line + "'");
  }
  return script;
}

// A text on one line: line feed, carriage return, backslash and the other
// control bytes escaped.
std::string escaped(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\\') out += "\\\\";
    else if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else out += static_cast<char>(c);
  }
  return out;
}

// One received or sent frame as one printable line.
std::string printable(const std::string& text) {
  return text.empty() ? "<empty>" : escaped(text);
}

// One write per line: the child shares this output, and a long frame
// written in pieces could take one of the child's lines in its middle.
void print_line(const std::string& line) {
  std::fflush(stdout);
  std::string s = line;
  s += '\n';
  const char* p = s.data();
  std::size_t left = s.size();
  while (left > 0) {
    ssize_t n = ::write(1, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

// Reads exactly n bytes; false at end of input or on a failure.
bool read_full(int fd, char* buf, std::size_t n) {
  std::size_t got = 0;
  while (got < n) {
    ssize_t r = ::read(fd, buf + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    got += static_cast<std::size_t>(r);
  }
  return true;
}

bool write_full(int fd, const char* buf, std::size_t n) {
  std::size_t put = 0;
  while (put < n) {
    ssize_t r = ::write(fd, buf + put, n - put);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    put += static_cast<std::size_t>(r);
  }
  return true;
}

bool send_frame(int fd, const std::string& text) {
  unsigned char head[4];
  uint32_t n = static_cast<uint32_t>(text.size());
  head[0] = static_cast<unsigned char>(n >> 24);
  head[1] = static_cast<unsigned char>(n >> 16);
  head[2] = static_cast<unsigned char>(n >> 8);
  head[3] = static_cast<unsigned char>(n);
  return write_full(fd, reinterpret_cast<char*>(head), 4) && write_full(fd, text.data(), text.size());
}

// "SEND_VEXA_FILE(<n>:<path>,<f>)": the path and the delete flag.
bool parse_send_file(const std::string& text, std::string& path, bool& remove) {
  const std::string head = "SEND_VEXA_FILE(";
  if (text.rfind(head, 0) != 0) return false;
  std::size_t p = head.size();
  std::size_t len = 0;
  std::size_t digits = 0;
  while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
    len = len * 10 + static_cast<std::size_t>(text[p] - '0');
    if (len > text.size()) return false;
    ++p;
    ++digits;
  }
  if (digits == 0 || p >= text.size() || text[p] != ':') return false;
  ++p;
  if (p + len > text.size()) return false;
  path = text.substr(p, len);
  p += len;
  if (p >= text.size() || text[p] != ',') return false;
  ++p;
  std::size_t fbegin = p;
  while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) ++p;
  if (p == fbegin || p + 1 != text.size() || text[p] != ')') return false;
  remove = text.substr(fbegin, p - fbegin) == "1";
  return true;
}

void show_file(const std::string& path, bool remove) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    print_line("| <missing>");
    return;
  }
  std::string line;
  while (std::getline(in, line)) print_line("| " + escaped(line));
  in.close();
  if (remove && ::unlink(path.c_str()) != 0)
    std::fprintf(stderr, "vexa_peer: cannot delete '%s': %s\n", path.c_str(), std::strerror(errno));
}

// Child state shared between the main thread and the watcher.
struct Watch {
  std::mutex m;
  bool opens_done = false;  // the main thread has both pipe ends
  bool released = false;    // the watcher opened the pipes to free a blocked open
  std::vector<int> release_fds;
  std::atomic<bool> timed_out{false};
  std::atomic<bool> stop{false};       // the main thread asks for the child to be killed
  std::atomic<bool> main_done{false};  // the main thread has stopped reading
  int status = 0;
};

void release_opens(Watch& w, const std::string& a, const std::string& b) {
  std::lock_guard<std::mutex> lock(w.m);
  if (w.opens_done || w.released) return;
  w.released = true;
  for (const std::string& p : {a, b}) {
    int fd = ::open(p.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) w.release_fds.push_back(fd);
  }
}

// Reaps the child and frees a blocked open when it ends; at the time-out (or
// when asked) stops its whole process group: SIGTERM, SIGKILL a second later.
// Runs until the child is reaped and the main thread has stopped reading.
void watch_child(Watch& w, pid_t child, int timeout, std::string fifo_a, std::string fifo_b) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout);
  bool reaped = false;
  bool term_sent = false;
  bool kill_sent = false;
  std::chrono::steady_clock::time_point kill_at;
  while (!reaped || !w.main_done) {
    if (!reaped) {
      int st = 0;
      pid_t r = ::waitpid(child, &st, WNOHANG);
      if (r == child || (r < 0 && errno != EINTR)) {
        w.status = st;
        reaped = true;
        release_opens(w, fifo_a, fifo_b);
      }
    }
    auto now = std::chrono::steady_clock::now();
    if (!term_sent && (now >= deadline || w.stop)) {
      if (now >= deadline) w.timed_out = true;
      ::kill(-child, SIGTERM);
      term_sent = true;
      kill_at = now + std::chrono::seconds(1);
    } else if (term_sent && !kill_sent && now >= kill_at) {
      ::kill(-child, SIGKILL);
      kill_sent = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

int exit_code_of(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt = parse_options(argc, argv);
  std::vector<Directive> script = read_script(opt.replies);
  std::signal(SIGPIPE, SIG_IGN);
  // SIGTERM, SIGINT and SIGHUP stop the child; the peer then ends normally
  // (cleaning up) with 128 + the signal's number. SIGUSR2 only wakes the
  // signal thread at the end of the run.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  for (int s : {SIGTERM, SIGINT, SIGHUP, SIGUSR2}) sigaddset(&stop_signals, s);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  int out_fd = -1;
  if (!opt.tool_output.empty()) {
    out_fd = ::open(opt.tool_output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out_fd < 0) usage("cannot write '" + opt.tool_output + "': " + std::strerror(errno));
  }

  const char* tmp = std::getenv("TMPDIR");
  std::string dir_template = std::string(tmp && *tmp ? tmp : "/tmp") + "/vexa_peer.XXXXXX";
  std::vector<char> dir_buf(dir_template.begin(), dir_template.end());
  dir_buf.push_back('\0');
  if (::mkdtemp(dir_buf.data()) == nullptr) {
    std::fprintf(stderr, "vexa_peer: mkdtemp: %s\n", std::strerror(errno));
    return kUsageExit;
  }
  const std::string dir = dir_buf.data();
  const std::string comm_in = dir + "/tube_comm_in";
  const std::string comm_out = dir + "/tube_comm_out";
  auto cleanup = [&] {
    ::unlink(comm_in.c_str());
    ::unlink(comm_out.c_str());
    ::rmdir(dir.c_str());
  };
  if (::mkfifo(comm_in.c_str(), 0600) != 0 || ::mkfifo(comm_out.c_str(), 0600) != 0) {
    std::fprintf(stderr, "vexa_peer: mkfifo: %s\n", std::strerror(errno));
    cleanup();
    return kUsageExit;
  }

  // Server: reads tube_comm_in (the child's output). Proxy: writes it.
  const std::string peer_in = opt.as_proxy ? comm_out : comm_in;
  const std::string peer_out = opt.as_proxy ? comm_in : comm_out;
  const std::string child_in = peer_out;
  const std::string child_out = peer_in;

  std::vector<std::string> args;
  args.push_back(opt.program[0]);
  for (const char* a : {"-framwrk_on_fifo", "-fifo_in_out"}) args.emplace_back(a);
  args.push_back(child_in);
  args.push_back(child_out);
  args.emplace_back("-u_name");
  args.push_back(opt.user);
  args.emplace_back("-language");
  args.push_back(opt.language);
  if (opt.obj_file) {
    args.emplace_back("-obj_file");
    args.emplace_back("supp_info");
  }
  args.emplace_back("-end_env_p");
  for (std::size_t k = 1; k < opt.program.size(); ++k) args.push_back(opt.program[k]);

  std::fflush(stdout);
  pid_t child = ::fork();
  if (child < 0) {
    std::fprintf(stderr, "vexa_peer: fork: %s\n", std::strerror(errno));
    cleanup();
    return kUsageExit;
  }
  if (child == 0) {
    ::setpgid(0, 0);
    int devnull = ::open("/dev/null", O_RDONLY);
    if (devnull >= 0) ::dup2(devnull, 0);
    int to = out_fd >= 0 ? out_fd : 2;
    ::dup2(to, 1);
    ::dup2(to, 2);
    std::signal(SIGPIPE, SIG_DFL);
    pthread_sigmask(SIG_UNBLOCK, &stop_signals, nullptr);
    std::vector<char*> cargv;
    for (std::string& s : args) cargv.push_back(s.data());
    cargv.push_back(nullptr);
    ::execvp(cargv[0], cargv.data());
    std::fprintf(stderr, "vexa_peer: cannot run '%s': %s\n", cargv[0], std::strerror(errno));
    ::_exit(127);
  }
  ::setpgid(child, child);
  if (out_fd >= 0) ::close(out_fd);

  Watch watch;
  std::thread watcher(watch_child, std::ref(watch), child, opt.timeout, peer_in, peer_out);
  std::atomic<int> stopped_by{0};
  std::thread signals([&] {
    int sig = 0;
    if (sigwait(&stop_signals, &sig) == 0 && sig != SIGUSR2) {
      stopped_by = sig;
      watch.stop = true;
    }
  });

  int in_fd = -1;
  int wr_fd = -1;
  auto open_blocking = [](const std::string& p, int flags) {
    int fd;
    do fd = ::open(p.c_str(), flags | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
  };
  if (opt.as_proxy) {
    wr_fd = open_blocking(peer_out, O_WRONLY);
    in_fd = open_blocking(peer_in, O_RDONLY);
  } else {
    in_fd = open_blocking(peer_in, O_RDONLY);
    wr_fd = open_blocking(peer_out, O_WRONLY);
  }
  if (opt.pause_after_opens_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(opt.pause_after_opens_ms));
  bool connected;
  {
    std::lock_guard<std::mutex> lock(watch.m);
    watch.opens_done = true;
    connected = in_fd >= 0 && wr_fd >= 0;
    // The watcher opens the pipes when the child has ended, for an open
    // that the child never met; but the child may also have ended after
    // our opens and before this test. Then what it wrote is in the pipe:
    // it is read without waiting (the watcher holds a writer).
    if (connected && watch.released) {
      ::fcntl(in_fd, F_SETFL, ::fcntl(in_fd, F_GETFL) | O_NONBLOCK);
      pollfd p{in_fd, POLLIN, 0};
      connected = ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
    }
  }

  int result = -1;
  if (connected) {
    std::size_t next = 0;  // next directive of the script
    auto run_until_on = [&] {
      while (next < script.size() && script[next].kind != Directive::On) {
        const Directive& d = script[next++];
        if (d.kind == Directive::Close) {
          if (wr_fd >= 0) ::close(wr_fd);
          wr_fd = -1;
        } else if (wr_fd < 0) {
          std::fprintf(stderr, "vexa_peer: output closed, not sent: %s\n", d.arg.c_str());
        } else {
          print_line("> " + printable(d.arg));
          if (!send_frame(wr_fd, d.arg))
            std::fprintf(stderr, "vexa_peer: write failed: %s\n", std::strerror(errno));
        }
      }
    };
    run_until_on();
    bool interrupted = false;
    std::string text;
    for (;;) {
      unsigned char head[4];
      if (!read_full(in_fd, reinterpret_cast<char*>(head), 4)) break;
      std::size_t len = (std::size_t(head[0]) << 24) | (std::size_t(head[1]) << 16) |
                        (std::size_t(head[2]) << 8) | std::size_t(head[3]);
      if (len > kMaxFrame) {
        std::fprintf(stderr, "vexa_peer: frame of %zu bytes refused\n", len);
        result = kOversizeExit;
        break;
      }
      text.assign(len, '\0');
      if (len > 0 && !read_full(in_fd, text.data(), len)) {
        std::fprintf(stderr, "vexa_peer: frame cut short\n");
        break;
      }
      print_line(printable(text));
      std::string path;
      bool remove = false;
      if (parse_send_file(text, path, remove)) show_file(path, remove);
      if (next < script.size() && script[next].kind == Directive::On &&
          text.rfind(script[next].arg, 0) == 0) {
        ++next;
        run_until_on();
      }
      if (!interrupted && opt.interrupt_on && text.rfind(*opt.interrupt_on, 0) == 0) {
        interrupted = true;
        if (wr_fd >= 0) {
          print_line("> IT()");
          send_frame(wr_fd, "IT()");
        }
      }
    }
  }
  if (in_fd >= 0) ::close(in_fd);
  if (wr_fd >= 0) ::close(wr_fd);
  if (result >= 0) watch.stop = true;
  watch.main_done = true;
  watcher.join();
  if (stopped_by == 0) pthread_kill(signals.native_handle(), SIGUSR2);
  signals.join();
  for (int fd : watch.release_fds) ::close(fd);
  cleanup();
  if (stopped_by != 0) return 128 + stopped_by;
  if (result >= 0) return result;
  if (watch.timed_out) {
    std::fprintf(stderr, "vexa_peer: time-out, program stopped\n");
    return kTimeoutExit;
  }
  return exit_code_of(watch.status);
}
