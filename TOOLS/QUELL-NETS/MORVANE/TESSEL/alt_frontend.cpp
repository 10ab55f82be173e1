// The line-format front end over PCRE2: five patterns compiled once, with
// no option, each searched anywhere in the line.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/alt_frontend.hpp"

#include <pcre2.h>

#include <array>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string_view>

#include "TOOL_API/vantor_failure.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_builders.hpp"

namespace alt_frontend {

namespace {

using namespace tessel_builders;
using pn_types::t_node_enum;

// The five forms, byte for byte; every backslash is one character.
constexpr std::string_view create_place =
    R"~(create place "(\w+)" \(domain "(\w+)", x (\d+), y (\d+)(, marking  "(<\w+>)" )?\))~";
constexpr std::string_view create_transition =
    R"~(create transition "(\w+)" \(x (\d+)\, y (\d+)(, guard "(.+)")?\))~";
constexpr std::string_view connect_place_trans = R"~(connect "(.*)" place "(\w+)" to transition "(\w+)")~";
constexpr std::string_view connect_trans_place = R"~(connect "(.*)" transition "(\w+)" to place "(\w+)")~";
constexpr std::string_view set_node = R"~(set net to declaration "(.+)")~";
static_assert(create_place.size() == 81 && create_transition.size() == 64 && connect_place_trans.size() == 50 &&
              connect_trans_place.size() == 50 && set_node.size() == 29);

// Where one matcher found its groups in a line: entry 0 the whole match,
// then each group; an absent entry is the no-match marker.
struct location {
  std::size_t first = 0;
  std::size_t last = 0; // one past the last character
};
template <std::size_t N> using locations = std::array<std::optional<location>, N>;

class matcher {
public:
  explicit matcher(std::string_view pattern) {
    int err = 0;
    PCRE2_SIZE at = 0;
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), 0, &err, &at, nullptr);
    if (!code_) throw range_failure("alt_frontend: a line pattern does not compile");
    data_ = pcre2_match_data_create_from_pattern(code_, nullptr);
    if (!data_) throw std::bad_alloc();
  }
  ~matcher() {
    pcre2_match_data_free(data_);
    pcre2_code_free(code_);
  }
  matcher(const matcher&) = delete;
  matcher& operator=(const matcher&) = delete;

  // The leftmost match of the pattern in the line. A line the engine gives
  // up on (its match limit) fits the form no better than a non-match.
  template <std::size_t N> locations<N> match(const std::string& line) const {
    locations<N> loc;
    int rc = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(line.data()), line.size(), 0, 0, data_, nullptr);
    if (rc <= 0) return loc;
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data_);
    for (std::size_t i = 0; i < N && static_cast<int>(i) < rc; ++i)
      if (ov[2 * i] != PCRE2_UNSET) loc[i] = location{ov[2 * i], ov[2 * i + 1]};
    return loc;
  }

private:
  pcre2_code* code_ = nullptr;
  pcre2_match_data* data_ = nullptr;
};

const matcher& create_place_matcher() {
  static const matcher m(create_place);
  return m;
}
const matcher& create_trans_matcher() {
  static const matcher m(create_transition);
  return m;
}
const matcher& connect_place_trans_matcher() {
  static const matcher m(connect_place_trans);
  return m;
}
const matcher& connect_trans_place_matcher() {
  static const matcher m(connect_trans_place);
  return m;
}
const matcher& set_node_matcher() {
  static const matcher m(set_node);
  return m;
}

std::string text(const std::string& line, const location& l) { return line.substr(l.first, l.last - l.first); }

// The value of a run of decimal digits; nothing when it exceeds a 32-bit
// signed integer (such a line fits the form no more than a negative one).
std::optional<std::int32_t> value(const std::string& line, const location& l) {
  std::int64_t v = 0;
  for (std::size_t i = l.first; i < l.last; ++i) {
    v = v * 10 + (line[i] - '0');
    if (v > INT32_MAX) return std::nullopt;
  }
  return static_cast<std::int32_t>(v);
}

// A list of attributes in the order given: each attribute the left of a
// COMPOSED element whose right is the rest, built from the last backwards.
attr_list_component list_of(std::initializer_list<attr_list_component> attrs) {
  attr_list_component rest = nullptr;
  for (auto it = std::rbegin(attrs); it != std::rend(attrs); ++it) rest = make_attr_list_composed(*it, rest);
  return rest;
}

attr_list_component str_attr(attribute_type t, const std::string& s) {
  return make_attr_list_attribute(t, make_str_value(s));
}
attr_list_component ar_attr(attribute_type t, std::int32_t v) { return make_attr_list_attribute(t, make_const_ar(v)); }

instruction place_creation(const std::string& line, const locations<7>& g) {
  auto x = value(line, *g[3]);
  auto y = value(line, *g[4]);
  if (!x || !y) return nullptr;
  auto domain = str_attr(attribute_type::DOMAIN_ATTR, text(line, *g[2]));
  auto xa = ar_attr(attribute_type::X_POS, *x);
  auto ya = ar_attr(attribute_type::Y_POS, *y);
  attr_list_component attrs =
      g[6] ? list_of({domain, xa, ya, str_attr(attribute_type::MARKING_ATTR, text(line, *g[6]))})
           : list_of({domain, xa, ya});
  return make_creation(make_node(make_str_value(text(line, *g[1])), t_node_enum::place, attrs));
}

instruction transition_creation(const std::string& line, const locations<6>& g) {
  auto x = value(line, *g[2]);
  auto y = value(line, *g[3]);
  if (!x || !y) return nullptr;
  auto xa = ar_attr(attribute_type::X_POS, *x);
  auto ya = ar_attr(attribute_type::Y_POS, *y);
  attr_list_component attrs = g[5] ? list_of({xa, ya, str_attr(attribute_type::GUARD_ATTR, text(line, *g[5]))})
                                   : list_of({xa, ya});
  return make_creation(make_node(make_str_value(text(line, *g[1])), t_node_enum::transition, attrs));
}

instruction connection(const std::string& line, const locations<4>& g, t_node_enum from, t_node_enum to) {
  auto start = make_node(make_str_value(text(line, *g[2])), from, nullptr);
  auto end = make_node(make_str_value(text(line, *g[3])), to, nullptr);
  return make_connection(start, end, make_str_value(text(line, *g[1])));
}

instruction declaration(const std::string& line, const locations<2>& g) {
  auto net = make_node(make_str_value("net"), t_node_enum::net, nullptr);
  return make_modification_node(net, list_of({str_attr(attribute_type::DECLARATION_ATTR, text(line, *g[1]))}));
}

// The next line of the current input, at most line_buffer_size characters;
// its line end is consumed when it was reached.
std::string read_line() {
  std::string line;
  std::streambuf* in = std::cin.rdbuf();
  while (line.size() < line_buffer_size) {
    int c = in->sbumpc();
    if (c == std::char_traits<char>::eof() || c == '\n') return line;
    line.push_back(static_cast<char>(c));
  }
  if (in->sgetc() == '\n') in->sbumpc();
  return line;
}

bool at_end() { return std::cin.rdbuf()->sgetc() == std::char_traits<char>::eof(); }

} // namespace

instruction instruction_of_line(const std::string& line) {
  auto place = create_place_matcher().match<7>(line);
  auto trans = create_trans_matcher().match<6>(line);
  auto pt = connect_place_trans_matcher().match<4>(line);
  auto tp = connect_trans_place_matcher().match<4>(line);
  auto decl = set_node_matcher().match<2>(line);
  if (place[0])
    if (auto i = place_creation(line, place)) return i;
  if (trans[0])
    if (auto i = transition_creation(line, trans)) return i;
  if (pt[0]) return connection(line, pt, t_node_enum::place, t_node_enum::transition);
  if (tp[0]) return connection(line, tp, t_node_enum::transition, t_node_enum::place);
  if (decl[0]) return declaration(line, decl);
  return make_empty();
}

instruction create_instruction() { return instruction_of_line(read_line()); }

tessel_types::tq_prog readprog() {
  tessel_types::tq_prog prog;
  prog.records = new_arena();
  prog.tree = make_empty();
  instruction end = prog.tree;
  instruction previous = nullptr;
  while (!at_end()) {
    instruction link = make_comp(end, create_instruction());
    if (previous)
      previous->left() = link;
    else
      prog.tree = link;
    previous = link;
  }
  return prog;
}

} // namespace alt_frontend
