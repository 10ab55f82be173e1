#include "TOOLS/QUELL-NETS/SCOVEL/scovel_inputs.hpp"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

#include "PLATE_FORME/os/utilitaires_traces.hpp"

namespace scovel_inputs {

namespace {

void trace(const std::string& s) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_default, s);
}

// A decimal number (leading blanks and a sign allowed) from lowest to the
// largest identifier; else bad_input naming what.
object_id to_id(std::string_view text, const char* what, std::int64_t lowest = 0) {
  std::string_view s = text;
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  std::int64_t v = -1;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < lowest ||
      v > std::numeric_limits<object_id>::max())
    throw bad_input(std::string(what) + ": " + std::string(text));
  return static_cast<object_id>(v);
}

// The next white-space separated word of in; empty at the end.
std::string word(std::istream& in) {
  std::string w;
  in >> w;
  return w;
}

std::int64_t to_count(const std::string& s) {
  if (s.empty()) throw bad_input("it ends before its two counts");
  return to_id(s, "not a count");
}

} // namespace

place_order read_place_order(std::istream& matrix) {
  place_order r;
  const std::int64_t np = to_count(word(matrix));
  r.transitions = to_count(word(matrix));
  std::string rest;
  std::getline(matrix, rest);
  // Identifiers are added as they are read: the count alone never decides
  // how much memory is taken.
  for (std::int64_t i = 0; i < np; ++i) {
    const std::string w = word(matrix);
    if (w.empty()) throw bad_input("it ends after " + std::to_string(i) + " of its " + std::to_string(np) +
                                   " place identifiers");
    r.places.push_back(to_id(w, "not a place identifier"));
  }
  return r;
}

bounds_read read_bounds(std::istream& bounds, const std::vector<object_id>& places) {
  bounds_read r;
  std::string line;
  for (int k = 0; k < 2; ++k)
    if (!std::getline(bounds, line)) return r;
  r.headers = true;
  while (std::getline(bounds, line)) {
    if (r.place_lines == places.size()) {
      if (line.find_first_not_of(" \t\r") != std::string::npos) ++r.extra_lines;
      continue;
    }
    if (line.substr(0, 50) == "[0 ... 0]") r.zero.push_back(places[r.place_lines]);
    ++r.place_lines;
  }
  return r;
}

namespace {

struct instruction {
  std::string_view text;  // from its code to its closing parenthesis
  std::size_t line = 0;   // the line it begins on
};

bool capital(char c) { return c >= 'A' && c <= 'Z'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

// The instructions of a flat model, in order, one a line: two capitals,
// "(", the arguments, ")", then the line's end. A text argument
// "<count>:<characters>" is read by its count whatever its characters (a
// line feed or a parenthesis included), as the model store reads it.
// bad_input naming the line where an instruction cannot be read.
std::vector<instruction> instructions(std::string_view m) {
  std::vector<instruction> r;
  std::size_t i = 0, line = 1;
  while (i < m.size()) {
    const std::size_t from = i, first_line = line;
    const auto refuse = [&] {
      const std::size_t eol = m.find('\n', from);
      throw bad_input("line " + std::to_string(first_line) + " is no instruction: " +
                      std::string(m.substr(from, eol == std::string_view::npos ? eol : eol - from)));
    };
    if (m.size() - i < 3 || !capital(m[i]) || !capital(m[i + 1]) || m[i + 2] != '(') refuse();
    i += 3;
    bool argument_starts = true;
    bool closed = false;
    while (i < m.size() && !closed) {
      const char c = m[i];
      if (c == ' ' || c == '\t') {
        ++i;
        continue;
      }
      if (argument_starts && digit(c)) {
        std::size_t j = i;
        while (j < m.size() && digit(m[j])) ++j;
        if (j < m.size() && m[j] == ':') {
          std::size_t count = 0;
          const auto [end, ec] = std::from_chars(m.data() + i, m.data() + j, count);
          if (ec != std::errc() || end != m.data() + j || count > m.size() - j - 1) refuse();
          const std::string_view text = m.substr(j + 1, count);
          line += static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
          i = j + 1 + count;
          argument_starts = false;
          continue;
        }
      }
      if (c == '\n') refuse();
      closed = c == ')';
      argument_starts = c == ',';
      ++i;
    }
    if (!closed) refuse();
    r.push_back({m.substr(from, i - from), first_line});
    if (i < m.size()) {
      if (m[i] != '\n') refuse();
      ++i;
      ++line;
    }
  }
  return r;
}

} // namespace

std::vector<object_id> read_dead_transitions(std::istream& model, const std::vector<object_id>& zero) {
  const std::string content{std::istreambuf_iterator<char>(model), std::istreambuf_iterator<char>()};
  const std::vector<instruction> all = instructions(content);
  std::vector<object_id> dead;
  std::string_view last;
  for (const instruction& in : all) {
    const std::string at = "line " + std::to_string(in.line);
    if (last == "FB()") throw bad_input(at + " follows the model's closing FB()");
    last = in.text;
    const std::string line(in.text);
    if (line.rfind("CA(3:arc,", 0) != 0) continue;
    trace(line);
    const std::size_t c2 = line.find(',', 9);
    const std::size_t c3 = c2 == std::string::npos ? c2 : line.find(',', c2 + 1);
    if (c3 == std::string::npos) throw bad_input(at + ": an arc line without its two nodes: " + line);
    (void)to_id(std::string_view(line).substr(9, c2 - 9), "not an arc identifier in an arc line", -1);
    const object_id start = to_id(std::string_view(line).substr(c2 + 1, c3 - c2 - 1), "not a node in an arc line", -1);
    // The end node runs up to the line's last character, the closing
    // parenthesis.
    const object_id end =
        to_id(std::string_view(line).substr(c3 + 1, line.size() - c3 - 2), "not a node in an arc line", -1);
    trace("start " + std::to_string(start));
    if (std::find(zero.begin(), zero.end(), start) == zero.end()) continue;
    trace("end " + std::to_string(end));
    if (std::find(dead.begin(), dead.end(), end) == dead.end()) dead.push_back(end);
  }
  if (last != "FB()")
    throw bad_input(all.empty() ? std::string("it is empty") : "it ends without its closing FB() (cut short?)");
  return dead;
}

} // namespace scovel_inputs
