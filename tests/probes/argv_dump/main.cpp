// argv_dump: writes "argv_dump.out" in its working directory: "cwd <path>",
// "arg <i> <value>" for each argument, then "env <NAME>=<value>" for each
// environment variable whose name begins with "VT_", in name order. It
// stands for a launched program in tests of the launch script.

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

int main(int argc, char** argv) {
  std::ofstream out("argv_dump.out", std::ios::binary | std::ios::trunc);
  std::vector<char> cwd(4096);
  out << "cwd " << (::getcwd(cwd.data(), cwd.size()) ? cwd.data() : "?") << '\n';
  for (int i = 1; i < argc; ++i) out << "arg " << i << ' ' << argv[i] << '\n';
  std::vector<std::string> vars;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).starts_with("VT_")) vars.emplace_back(*e);
  std::sort(vars.begin(), vars.end());
  for (const auto& v : vars) out << "env " << v << '\n';
  return out ? 0 : 1;
}
