// prod_standin: stands in for PROD's programs "prod", "strong" and "probe"
// and for the programs "prod" makes (the net's generator "<net>" and the
// on-the-fly verifier "<net>_pof"). The role is argv[0]'s base name.
//
//   prod X.init       answer block ">prod X.init"; then, unless the block
//                     holds "@nobuild", makes "X" in the current directory
//                     a symbolic link to this program
//   prod X.clean      removes "X" and "X.gph"
//   strong F          answer block ">strong"
//   probe [...] N     answer block ">L" for each line L read on stdin
//   *_pof [...]       answer block ">verify"
//   any other name    the generator: answer block ">generate", then its
//                     arguments as one line appended to "<name>.gph"
//
// $PROD_STANDIN_LOG (when set) receives "<name> <args...>", and for probe
// "< <line>" per input line. $PROD_STANDIN_ANSWERS (when set) names a file
// of blocks: a line ">KEY", then the lines up to the next line starting
// with ">". Block lines are printed on stdout, except the directives
// "@err TEXT" (TEXT on stderr), "@sleep S" (sleeps S seconds), "@wait F"
// (waits until the file F exists), "@exit N" (the exit status, once the
// run is done) and "@nobuild".
// SIGINT and SIGTERM are caught: "<name> signal N" is logged and the
// program exits with 128+N (sigaction overrides the SIGINT that "sh"
// ignores in background jobs).
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::string role;
std::string log_path;
int exit_status = 0;
bool nobuild = false;

void log_line(const std::string& line) {
  if (log_path.empty()) return;
  std::ofstream out(log_path, std::ios::app);
  out << line << '\n';
}

char signal_text[256];
std::size_t signal_text_len = 0;

extern "C" void on_signal(int sig) {
  if (!log_path.empty()) {
    const int fd = ::open(log_path.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd >= 0) {
      char buf[300];
      std::size_t n = 0;
      for (std::size_t i = 0; i < signal_text_len; ++i) buf[n++] = signal_text[i];
      char digits[8];
      int d = 0;
      int v = sig;
      do {
        digits[d++] = static_cast<char>('0' + v % 10);
        v /= 10;
      } while (v > 0 && d < 8);
      while (d > 0) buf[n++] = digits[--d];
      buf[n++] = '\n';
      ssize_t w = ::write(fd, buf, n);
      (void)w;
      ::close(fd);
    }
  }
  ::_exit(128 + sig);
}

void catch_signals() {
  const std::string t = role + " signal ";
  signal_text_len = t.size() < sizeof signal_text ? t.size() : sizeof signal_text;
  std::memcpy(signal_text, t.data(), signal_text_len);
  struct sigaction sa {};
  sa.sa_handler = on_signal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

// Plays the block ">key" of the answers file.
void answer(const std::string& key) {
  const char* path = std::getenv("PROD_STANDIN_ANSWERS");
  if (!path) return;
  std::ifstream in(path);
  bool inside = false;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l[0] == '>') {
      if (inside) break;
      inside = l.substr(1) == key;
      continue;
    }
    if (!inside) continue;
    if (l.rfind("@err ", 0) == 0) {
      std::cerr << l.substr(5) << std::endl;
    } else if (l.rfind("@sleep ", 0) == 0) {
      std::cout.flush();
      ::sleep(static_cast<unsigned>(std::atoi(l.c_str() + 7)));
    } else if (l.rfind("@wait ", 0) == 0) {
      std::cout.flush();
      while (::access(l.c_str() + 6, F_OK) != 0) ::usleep(100000);
    } else if (l.rfind("@exit ", 0) == 0) {
      exit_status = std::atoi(l.c_str() + 6);
    } else if (l == "@nobuild") {
      nobuild = true;
    } else {
      std::cout << l << '\n';
    }
  }
  std::cout.flush();
}

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string self_path() {
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::string(buf, static_cast<std::size_t>(n));
}

} // namespace

int main(int argc, char** argv) {
  role = argv[0];
  if (const auto slash = role.rfind('/'); slash != std::string::npos) role = role.substr(slash + 1);
  if (const char* l = std::getenv("PROD_STANDIN_LOG")) log_path = l;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string call = role;
  for (const auto& a : args) call += " " + a;
  log_line(call);
  catch_signals();

  if (role == "prod") {
    const std::string a = args.empty() ? std::string() : args.back();
    if (ends_with(a, ".init")) {
      const std::string net = a.substr(0, a.size() - 5);
      answer("prod " + a);
      if (!nobuild && !net.empty()) {
        ::unlink(net.c_str());
        if (::symlink(self_path().c_str(), net.c_str()) != 0) {
          std::perror("prod: cannot make the program");
          return 1;
        }
      }
    } else if (ends_with(a, ".clean")) {
      const std::string net = a.substr(0, a.size() - 6);
      ::unlink(net.c_str());
      ::unlink((net + ".gph").c_str());
    } else {
      std::cerr << "prod: unknown argument " << a << std::endl;
      return 2;
    }
  } else if (role == "strong") {
    answer("strong");
  } else if (role == "probe") {
    for (std::string l; std::getline(std::cin, l);) {
      log_line("< " + l);
      answer(l);
    }
  } else if (ends_with(role, "_pof")) {
    answer("verify");
  } else {
    answer("generate");
    std::string line;
    for (std::size_t i = 0; i < args.size(); ++i) line += (i ? " " : "") + args[i];
    std::ofstream gph(role + ".gph", std::ios::app);
    gph << line << '\n';
  }
  return exit_status;
}
