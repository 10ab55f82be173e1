// Stand-in for the front-end's socket side.
//
//   frontend_client PORT SCRIPT [-t SECONDS] [-stamps]
//
// Connects to 127.0.0.1:PORT (retrying every 0.1 s for 30 s, so that a
// proxy slow to start on a loaded machine is still reached; else exit 1).
// Each SCRIPT line goes out as one frame (4-byte length, most significant
// byte first, then the bytes), except:
//   %empty          a frame of length 0
//   %raw HH HH ...  those bytes, as they are
//   %wait PREFIX    print received frames up to one beginning with PREFIX
//   %close          end the sending direction
//   %model FILE     each line of FILE as one frame
//   %answer TEXT    print received frames up to one beginning "AD(", then
//                   answer that dialog: DP(), RD(<n>,1,1,<len>:TEXT), FP()
//                   with the AD's number n
// Then it prints received frames until the peer closes (exit 0) or SECONDS
// (10) pass without a byte (exit 2). A frame prints as "<L>:<text>"; a
// negative length or one over 1 MiB prints "bad length <L>" (exit 3).
// With -stamps (the road benchmark) each printed frame is preceded by the
// seconds since the start and a blank, and each frame sent is printed too,
// as "<seconds> > <text>".
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::int64_t max_frame = 1 << 20;
int idle_seconds = 10;
bool stamps = false;
const auto start = std::chrono::steady_clock::now();

void stamp() {
  if (!stamps) return;
  const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.6f ", t);
  std::fflush(stdout);
}

enum class got { frame, closed, idle, bad };

bool send_all(int s, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::send(s, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads n bytes; closed or idle when they do not come.
got read_exact(int s, char* buf, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    pollfd p{s, POLLIN, 0};
    const int r = ::poll(&p, 1, idle_seconds * 1000);
    if (r == 0) return got::idle;
    if (r < 0) {
      if (errno == EINTR) continue;
      return got::closed;
    }
    const ssize_t k = ::read(s, buf + done, n - done);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return got::closed;
    done += static_cast<std::size_t>(k);
  }
  return got::frame;
}

got read_frame(int s, std::string& text) {
  unsigned char len[4];
  const got g = read_exact(s, reinterpret_cast<char*>(len), 4);
  if (g != got::frame) return g;
  const std::int32_t l = static_cast<std::int32_t>((std::uint32_t(len[0]) << 24) | (std::uint32_t(len[1]) << 16) |
                                                   (std::uint32_t(len[2]) << 8) | std::uint32_t(len[3]));
  if (l < 0 || l > max_frame) {
    std::cout << "bad length " << l << '\n' << std::flush;
    return got::bad;
  }
  text.assign(static_cast<std::size_t>(l), '\0');
  const got t = read_exact(s, text.data(), text.size());
  if (t != got::frame) return t;
  stamp();
  std::cout << l << ':' << text << '\n' << std::flush;
  return got::frame;
}

int exit_code(got g) { return g == got::closed ? 0 : g == got::idle ? 2 : 3; }

std::string frame(const std::string& text) {
  if (stamps) {
    stamp();
    std::cout << "> " << text << '\n' << std::flush;
  }
  const std::uint32_t l = static_cast<std::uint32_t>(text.size());
  std::string f;
  for (int shift : {24, 16, 8, 0}) f += static_cast<char>((l >> shift) & 0xff);
  return f + text;
}

int connect_to(int port) {
  for (int attempt = 0; attempt < 300; ++attempt) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
      // Each frame leaves as it is written, as a front-end's would.
      const int on = 1;
      ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      return s;
    }
    ::close(s);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return -1;
}

} // namespace

int main(int argc, char** argv) {
  if (argc > 3 && std::string(argv[argc - 1]) == "-stamps") {
    stamps = true;
    --argc;
  }
  if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "-t")) {
    std::cerr << "usage: frontend_client PORT SCRIPT [-t SECONDS] [-stamps]\n";
    return 1;
  }
  if (argc == 5) idle_seconds = std::atoi(argv[4]);
  std::ifstream script(argv[2]);
  if (!script) {
    std::cerr << "frontend_client: cannot read " << argv[2] << '\n';
    return 1;
  }
  const int s = connect_to(std::atoi(argv[1]));
  if (s < 0) {
    std::cerr << "frontend_client: cannot connect to port " << argv[1] << '\n';
    return 1;
  }
  std::string line;
  while (std::getline(script, line)) {
    if (line == "%empty") {
      send_all(s, frame(""));
    } else if (line.rfind("%raw", 0) == 0) {
      std::istringstream hex(line.substr(4));
      std::string bytes, h;
      while (hex >> h) bytes += static_cast<char>(std::strtol(h.c_str(), nullptr, 16));
      send_all(s, bytes);
    } else if (line.rfind("%wait ", 0) == 0) {
      const std::string prefix = line.substr(6);
      std::string text;
      do {
        const got g = read_frame(s, text);
        if (g != got::frame) return exit_code(g);
      } while (text.rfind(prefix, 0) != 0);
    } else if (line.rfind("%model ", 0) == 0) {
      std::ifstream model(line.substr(7));
      if (!model) {
        std::cerr << "frontend_client: cannot read " << line.substr(7) << '\n';
        return 1;
      }
      for (std::string l; std::getline(model, l);) send_all(s, frame(l));
    } else if (line.rfind("%answer ", 0) == 0) {
      const std::string answer = line.substr(8);
      std::string text;
      do {
        const got g = read_frame(s, text);
        if (g != got::frame) return exit_code(g);
      } while (text.rfind("AD(", 0) != 0);
      const std::string n = text.substr(3, text.find(')') - 3);
      send_all(s, frame("DP()"));
      send_all(s, frame("RD(" + n + ",1,1," + std::to_string(answer.size()) + ":" + answer + ")"));
      send_all(s, frame("FP()"));
    } else if (line == "%close") {
      ::shutdown(s, SHUT_WR);
    } else {
      send_all(s, frame(line));
    }
  }
  std::string text;
  got g;
  while ((g = read_frame(s, text)) == got::frame) {
  }
  return exit_code(g);
}
