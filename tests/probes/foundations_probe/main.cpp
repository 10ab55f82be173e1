// foundations_probe <unit> <operation> <args>: runs one operation of the
// foundation units and prints its result, one value a line: texts between
// "<" and ">", numbers bare. A failure prints "failure <UNIT.NAME>" and
// exits 1; bad usage exits 2.
#include <charconv>
#include <cstdint>
#include <iostream>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace {

using args = std::span<char* const>;

struct usage_error {
  std::string text;
};

void text(std::string_view s) { std::cout << '<' << s << ">\n"; }
void number(std::int64_t n) { std::cout << n << '\n'; }

std::int32_t to_int(std::string_view s) {
  std::int32_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) throw usage_error{"not a number: " + std::string(s)};
  return v;
}

char to_char(std::string_view s) {
  if (s.size() != 1) throw usage_error{"not one character: " + std::string(s)};
  return s[0];
}

void need(args a, std::size_t n) {
  if (a.size() != n) throw usage_error{"expected " + std::to_string(n) + " arguments"};
}

// vstring <operation> <args>
void run_vstring(args a) {
  using namespace vt_strings;
  if (a.empty()) throw usage_error{"vstring: missing operation"};
  const std::string_view op = a[0];
  a = a.subspan(1);
  if (op == "to_vstring") {  // N: a text of N 'a', prints its length
    need(a, 1);
    number(length(to_vstring(std::string(static_cast<std::size_t>(std::max(0, to_int(a[0]))), 'a'))));
  } else if (op == "concat") {  // N M: N 'a' joined to M 'b', prints the length
    need(a, 2);
    const vstring l = to_vstring(std::string(static_cast<std::size_t>(std::max(0, to_int(a[0]))), 'a'));
    const vstring r = to_vstring(std::string(static_cast<std::size_t>(std::max(0, to_int(a[1]))), 'b'));
    number(length(l & r));
  } else if (op == "substitute") {  // C BY IN
    need(a, 3);
    text(to_string(substitute(to_char(a[0]), to_vstring(a[1]), to_vstring(a[2]))));
  } else if (op == "index") {  // S1 S2
    need(a, 2);
    number(index(to_vstring(a[0]), to_vstring(a[1])));
  } else {
    throw usage_error{"vstring: unknown operation " + std::string(op)};
  }
}

const std::map<std::string_view, void (*)(args)> units = {
    {"vstring", run_vstring},
};

} // namespace

int main(int argc, char** argv) {
  try {
    if (argc < 2) throw usage_error{"missing unit"};
    const auto unit = units.find(argv[1]);
    if (unit == units.end()) throw usage_error{"unknown unit " + std::string(argv[1])};
    unit->second(args(argv + 2, static_cast<std::size_t>(argc - 2)));
  } catch (const usage_error& e) {
    std::cerr << "usage: foundations_probe <unit> <operation> <args>: " << e.text << '\n';
    return 2;
  } catch (const vantor_failure& f) {
    std::cout << "failure " << f.name() << '\n';
    return 1;
  }
  return 0;
}
