// Small texts and arithmetic of the Tessel interpreter: the name of a node
// kind, the message for an attribute a kind cannot carry, polar placement,
// the sum of two attribute texts and the text of an integer.
#pragma once

#include <cstdint>
#include <string>

#include "TOOLS/QUELL-NETS/MORVANE/COMMON/pn_types.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_types.hpp"

namespace tessel_util {

// Degrees per radian, in single precision as the placement uses it.
inline constexpr float radian = 57.2957f;

// "place", "transition", "queue", "immediate transition", "net".
std::string node_type_to_string(const pn_types::t_node_class& n);
// "Type <kind> can't have an attribute of type <word>" (no word for the
// name and the four position kinds).
std::string invalid_attribute_to_string(const pn_types::t_node_class& n, tessel_types::attribute_type a);

// x + round(r * cos(t / radian)) and y + round(r * sin(t / radian)), in
// single precision, halves away from zero, the addition wrapping. A
// product of magnitude 2^31 or more, or not a number: range_failure.
std::int32_t polar_x(std::int32_t x, std::int32_t r, std::int32_t t);
std::int32_t polar_y(std::int32_t y, std::int32_t r, std::int32_t t);

// Two integer texts: the image of their sum, a blank before a
// non-negative one (" 5"); a sum past an integer is refused
// (tessel_interpret::integer_overflow). Otherwise the other text when one
// is empty, else "a + b".
std::string add_unbounded_strings(const std::string& a, const std::string& b);
// "0", "42", "-42": no leading blank.
std::string print_unbounded_integer(std::int32_t v);

inline std::string add_strings(const std::string& a, const std::string& b) { return add_unbounded_strings(a, b); }
inline std::string print_integer(std::int32_t v) { return print_unbounded_integer(v); }

// The longest failure text shown: inside the platform the error is one
// dialog instruction of at most 350 characters, whose frame (identifier,
// title, help, buttons) takes up to 50 of them.
inline constexpr std::size_t failure_room = 300;
// Shows the error of a failing Tessel run (with emphasis), cut to
// failure_room characters (" ..." at the end) so that its dialog fits. The user's
// interruption read as the error's answer only ends the showing: the run
// stays a failed run.
void show_failure(const std::string& text);

} // namespace tessel_util
