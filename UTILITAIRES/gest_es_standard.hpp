// The console: lines written on standard output, converted from Mac Roman
// to ISO 8859-1 first, and lines read from standard input. Every operation
// but init fails with gest_es_standard_not_initialized outside
// init_gest_es_standard .. term_gest_es_standard.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "TOOL_API/vt_strings.hpp"

namespace gest_es_standard {

VANTOR_FAILURE(gest_es_standard_not_initialized, "GEST_ES_STANDARD.GEST_ES_STANDARD_NOT_INITIALIZED");
VANTOR_FAILURE(gest_es_standard_bad_use_error, "GEST_ES_STANDARD.GEST_ES_STANDARD_BAD_USE_ERROR");

// Second init: gest_es_standard_bad_use_error.
void init_gest_es_standard();
void term_gest_es_standard();

// Converted copy of the text, then one line feed.
void affiche(std::string_view s);
void affiche(const vt_strings::vstring& vs);

// Next line of standard input into the buffer (until the line end or the
// buffer is full; a line as long as the buffer leaves its line end for the
// next read); returns the count. End of input: io_exceptions::end_error.
std::size_t get_line(std::span<char> s);
// The same into a bounded string, at most 350 characters.
void get_line(vt_strings::vstring& vs);

} // namespace gest_es_standard
