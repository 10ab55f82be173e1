// Number arguments of the engine and ZBDD probes.
#include <sstream>

#include "tests/probes/engine_probe/probe.hpp"

namespace probe {

std::uint32_t unsignedArg(const std::string& s) {
  char* end = nullptr;
  unsigned long v = std::strtoul(s.c_str(), &end, 10);
  if (s.empty() || *end || s[0] == '-' || v > 0xffffffffUL) throw Usage{"not an unsigned number: " + s};
  return static_cast<std::uint32_t>(v);
}

std::vector<std::uint32_t> unsignedList(const std::string& s, std::size_t n, const std::string& usage) {
  std::vector<std::uint32_t> f;
  std::istringstream in(s);
  std::string part;
  while (std::getline(in, part, ',')) {
    if (f.size() == n) throw Usage{usage};
    f.push_back(unsignedArg(part));
  }
  if (f.size() != n) throw Usage{usage};
  return f;
}

} // namespace probe
