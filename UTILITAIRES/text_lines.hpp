// Line reading shared by the bounded string, the console, the text-file
// reader and the message catalogue, and the reading of natural numerals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace text_lines {

// Reads characters of the current line into buf until the line end or
// until cap characters are stored; returns the count. The line end is
// consumed only when reached before the buffer is full, so a line exactly
// cap long is followed by an empty read. At the end of input:
// io_exceptions::end_error, nothing read.
std::size_t read_line(std::istream& in, char* buf, std::size_t cap);

// A natural number written in decimal digits, with blanks (code 32) around
// it and an optional "+" before it; nullopt for anything else or a value
// beyond 2147483647.
std::optional<std::int32_t> read_natural(std::string_view text);

} // namespace text_lines
