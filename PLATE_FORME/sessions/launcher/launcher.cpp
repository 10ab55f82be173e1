// launcher: starts a service whose protocol is not safe.
//
//   launcher <platform options> -end_env_p <parameters> < data_invoke
//
// Standard input holds three lines: the program, the path of its input
// channel, and "0" (standard-output mode) or "1" (named pipes). The mode
// must agree with the platform options ("-std_out" or "-fifo_in_out IN
// OUT", and then the channel must be IN). The program then replaces the
// launcher with the launcher's own arguments and /dev/null as its input.
// A refusal writes one line on standard error and exits 1.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void refuse(const std::string& why) {
  std::fprintf(stderr, "launcher: %s\n", why.c_str());
  std::exit(1);
}

bool read_line(std::string& line) {
  if (!std::getline(std::cin, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

} // namespace

int main(int argc, char** argv) {
  bool std_out = false;
  bool fifo = false;
  std::string fifo_in;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-end_env_p") break;
    if (a == "-std_out") std_out = true;
    if (a == "-fifo_in_out") {
      fifo = true;
      // The path is the next argument, unless the platform options end here.
      if (i + 1 < argc && std::string(argv[i + 1]) != "-end_env_p") fifo_in = argv[i + 1];
    }
  }

  std::string program, channel, mode;
  if (!read_line(program) || !read_line(channel) || !read_line(mode))
    refuse("the launch data must hold three lines");

  struct stat st {};
  if (program.empty() || ::stat(program.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      ::access(program.c_str(), X_OK) != 0)
    refuse("'" + program + "' is not an executable file");
  if (mode != "0" && mode != "1") refuse("the communication mode '" + mode + "' is neither 0 nor 1");
  if (mode == "0" && !std_out) refuse("mode 0 needs the option -std_out");
  if (mode == "1" && !fifo) refuse("mode 1 needs the option -fifo_in_out");
  if (mode == "1" && fifo_in.empty()) refuse("the option -fifo_in_out gives no input channel");
  if (mode == "1" && channel != fifo_in)
    refuse("the input channel '" + channel + "' is not the one given after -fifo_in_out");

  const int null_fd = ::open("/dev/null", O_RDONLY);
  if (null_fd < 0 || ::dup2(null_fd, 0) < 0) refuse("cannot open /dev/null");
  if (null_fd != 0) ::close(null_fd);

  std::vector<char*> args;
  args.push_back(program.data());
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  ::execv(program.c_str(), args.data());
  refuse("cannot start '" + program + "': " + std::strerror(errno));
}
