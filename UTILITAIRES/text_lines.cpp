/*
 * Cuts a stream into bounded pieces of lines and turns decimal text into a range-checked 32-bit
 * number; the two functions are independent and keep no state.
 */
#include "UTILITAIRES/text_lines.hpp"

#include <istream>

#include "TOOL_API/vantor_failure.hpp"

namespace text_lines {

std::size_t read_line(std::istream& in, char* buf, std::size_t cap) {
  using traits = std::istream::traits_type;
  if (traits::eq_int_type(in.peek(), traits::eof()))
    throw io_exceptions::end_error("GET_LINE : end of file");
  std::size_t n = 0;
  while (n < cap) {
    const auto c = in.get();
    if (traits::eq_int_type(c, traits::eof()) || c == '\n') break;
    buf[n++] = traits::to_char_type(c);
  }
  // The end of input met after some characters also sets failbit; with it cleared, a final "ab"
  // without line feed returns 2 normally.
  in.clear(in.rdstate() & ~std::ios::failbit);
  return n;
}

std::optional<std::int32_t> read_natural(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && text[i] == '+') ++i;
  const std::size_t first_digit = i;
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Tested at each digit, so the next multiplication by ten cannot overflow 64 bits.
    if (value > INT32_MAX) return std::nullopt;
  }
  if (i == first_digit) return std::nullopt;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i != text.size()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

} // namespace text_lines
