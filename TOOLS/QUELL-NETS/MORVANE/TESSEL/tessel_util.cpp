// Node kind names, attribute messages, polar placement and attribute sums.
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_util.hpp"

#include <cmath>
#include <optional>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_interpret.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/vantor_failure.hpp"

namespace tessel_util {

namespace {

// Adds through unsigned so that an overflow wraps modulo 2^32 instead of being undefined:
// 2147483647 + 1 gives -2147483648.
std::int32_t wrap_add(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// The product rounded; out of the 32-bit range or NaN: range_failure.
std::int32_t rounded(float product) {
  // Tested before the cast, because converting a float outside the target range is undefined. The
  // bound is exactly 2^31, and the largest float below it is 2147483520, so rounding cannot push
  // an accepted product out of range.
  if (std::isnan(product) || std::fabs(product) >= 2147483648.0f)
    throw range_failure("TESSEL_UTIL : polar offset out of range");
  return static_cast<std::int32_t>(std::round(product));
}

// Blanks, an optional sign, decimal digits, blanks, within 32 bits.
std::optional<std::int32_t> integer_text(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  // The sign must touch the digits: in "- 5" the scan stops at the blank with no digit read, and
  // the text is no integer.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const std::size_t digits = i;
  std::int64_t v = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    v = v * 10 + (s[i] - '0');
    // Tested at each digit, so a very long number stops here before v can overflow 64 bits.
    // 2147483648 itself passes because the sign is not applied yet: "-2147483648" is accepted, and
    // "2147483648" is turned down by the last range test.
    if (v > 2147483648LL) return std::nullopt;
    ++i;
  }
  // An empty text, blanks alone or a lone sign end here.
  if (i == digits) return std::nullopt;
  while (i < s.size() && s[i] == ' ') ++i;
  // Anything left over, as in "5 + 3" or "5x", makes the text an expression, which
  // add_unbounded_strings then joins as text.
  if (i != s.size()) return std::nullopt;
  if (negative) v = -v;
  if (v > 2147483647LL) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

} // namespace

std::string node_type_to_string(const pn_types::t_node_class& n) {
  // invalid_attribute_to_string passes through here too, so a record of the empty kind throws
  // there instead of giving a message.
  if (n.node_type == pn_types::t_node_enum::empty) throw range_failure("TESSEL_UTIL : node record of no kind");
  return pn_types::class_name(n.node_type);
}

std::string invalid_attribute_to_string(const pn_types::t_node_class& n, tessel_types::attribute_type a) {
  using tessel_types::attribute_type;
  const char* word = "";
  switch (a) {
  case attribute_type::DOMAIN_ATTR: word = "domain"; break;
  case attribute_type::MARKING_ATTR: word = "marking"; break;
  case attribute_type::COMPONENT_ATTR: word = "component"; break;
  case attribute_type::GUARD_ATTR: word = "guard"; break;
  case attribute_type::PRIORITY_ATTR: word = "priority"; break;
  case attribute_type::DELAY_ATTR: word = "delay"; break;
  case attribute_type::ACTION_ATTR: word = "action"; break;
  case attribute_type::WEIGHT_ATTR: word = "weight"; break;
  case attribute_type::DECLARATION_ATTR: word = "declaration"; break;
  case attribute_type::AUTHORS_ATTR: word = "authors"; break;
  default: break;
  }
  return "Type " + node_type_to_string(n) + " can't have an attribute of type " + word;
}

std::int32_t polar_x(std::int32_t x, std::int32_t r, std::int32_t t) {
  // t is in degrees. With r = 100 and t = 90 the angle is about 1.5708, so the x offset rounds to
  // 0 and the one in polar_y to 100.
  const float angle = static_cast<float>(t) / radian;
  return wrap_add(x, rounded(static_cast<float>(r) * std::cos(angle)));
}

std::int32_t polar_y(std::int32_t y, std::int32_t r, std::int32_t t) {
  const float angle = static_cast<float>(t) / radian;
  return wrap_add(y, rounded(static_cast<float>(r) * std::sin(angle)));
}

std::string add_unbounded_strings(const std::string& a, const std::string& b) {
  const auto va = integer_text(a);
  const auto vb = integer_text(b);
  if (va && vb) {
    // A fused marking past an integer is refused, never wrapped.
    const std::int64_t wide = std::int64_t{*va} + *vb;
    if (wide < INT32_MIN || wide > INT32_MAX)
      throw tessel_interpret::integer_overflow("the fused marking " + a + " + " + b);
    const auto sum = static_cast<std::int32_t>(wide);
    // "2" and "3" give " 5", "2" and "-5" give "-3". integer_text skips blanks, so a result can be
    // an operand of the next sum.
    return sum >= 0 ? " " + print_unbounded_integer(sum) : print_unbounded_integer(sum);
  }
  // Reached when at least one text is no integer: "" and "x" give "x", "3" and "x" give "3 + x",
  // two empty texts give an empty one.
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a + " + " + b;
}

std::string print_unbounded_integer(std::int32_t v) { return std::to_string(v); }

void show_failure(const std::string& text) {
  // A longer text (a long expression or name) is cut, saying so.
  constexpr std::size_t room = failure_room;
  // A text of 301 characters keeps its first 296, and the four of " ..." bring it to exactly 300.
  const std::string shown = text.size() <= room ? text : text.substr(0, room - 4) + " ...";
  try {
    current_display::put_error(shown, true, false);
  } catch (const interface_environnement::interruption_from_iu&) {
    utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_default,
                                      "The user's interruption answered the error of a failing run");
  }
}

} // namespace tessel_util
