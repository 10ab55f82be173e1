#include "TOOLS/QUELL-NETS/SCOVEL/scovel_inputs.hpp"

#include <algorithm>
#include <charconv>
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

// "<two capitals>(...)": the form of every line of a flat model.
bool instruction_line(std::string_view l) {
  return l.size() >= 4 && l[0] >= 'A' && l[0] <= 'Z' && l[1] >= 'A' && l[1] <= 'Z' && l[2] == '(' && l.back() == ')';
}

} // namespace

std::vector<object_id> read_dead_transitions(std::istream& model, const std::vector<object_id>& zero) {
  std::vector<object_id> dead;
  std::string last;
  std::size_t number = 0;
  for (std::string line; std::getline(model, line);) {
    ++number;
    const std::string at = "line " + std::to_string(number);
    if (last == "FB()") throw bad_input(at + " follows the model's closing FB()");
    if (!instruction_line(line)) throw bad_input(at + " is no instruction: " + line);
    last = line;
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
    throw bad_input(number == 0 ? std::string("it is empty") : "it ends without its closing FB() (cut short?)");
  return dead;
}

} // namespace scovel_inputs
