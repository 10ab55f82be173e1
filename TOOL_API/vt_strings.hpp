// The bounded string of the platform library: at most 350 characters kept
// inside the value, never allocated. The operations live in
// UTILITAIRES/vt_strings.cpp.
//
// Naming: an operation given in two forms keeps its name for the
// bounded-string result; the single-character form takes the suffix "_char"
// and the plain-string form "_str". Joins are operator& where one operand is
// a vstring, and concat for every pair of operand kinds.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "TOOL_API/vantor_failure.hpp"

namespace vt_strings {
namespace internal_vt_strings {

constexpr std::int32_t vstring_size = 350;

// Length l (0 to 350) and the cells s; the text is s[0 .. l-1] (positions
// 1 to l). Every cell after the text holds NUL, so comparing all the cells
// is comparing the texts.
struct vstring {
  std::int32_t l = 0;
  char s[vstring_size] = {};

  bool operator==(const vstring&) const = default;
};

inline constexpr vstring empty_vstring{};

// C-style text: characters up to a NUL.
using cstring = std::vector<char>;

VANTOR_FAILURE(string_too_long, "VT_STRINGS.STRING_TOO_LONG");
VANTOR_FAILURE(vstring_too_long, "VT_STRINGS.VSTRING_TOO_LONG");
VANTOR_FAILURE(vstring_index_error, "VT_STRINGS.VSTRING_INDEX_ERROR");
VANTOR_FAILURE(vstring_argument_error, "VT_STRINGS.VSTRING_ARGUMENT_ERROR");

// Conversions. to_vstring of more than 350 characters: string_too_long.
vstring to_vstring(std::string_view str);
vstring to_vstring(char c);
// The characters before the first NUL; more than 350: string_too_long; no
// NUL in the array: string_too_long from 350 cells on, else range_failure.
vstring cstring_to_vstring(const cstring& cs);
std::string to_string(const vstring& vs);
// The text followed by one NUL (l + 1 characters).
cstring vstring_to_cstring(const vstring& vs);

std::int32_t length(const vstring& vs);
void erase(vstring& vs);
// len copies of c; len over 350: vstring_index_error; below 1: range_failure.
vstring replicate(char c, std::int32_t len);

// Sub-strings. Positions count from 1; pos or len below 1 is range_failure.
// A request past the end is vstring_index_error (nothing is clipped). The
// _char forms check len = 1 first (vstring_argument_error).
vstring left(const vstring& vs, std::int32_t len);
char left_char(const vstring& vs, std::int32_t len);
vstring right(const vstring& vs, std::int32_t len);
char right_char(const vstring& vs, std::int32_t len);
vstring substr(const vstring& vs, std::int32_t pos, std::int32_t len);
char substr_char(const vstring& vs, std::int32_t pos, std::int32_t len);

// ASCII case mappings; other bytes unchanged.
vstring upper(const vstring& vs);
vstring lower(const vstring& vs);
// Leading / trailing blanks (code 32 only) removed.
vstring ltrim(const vstring& vs);
vstring rtrim(const vstring& vs);
// in_vs with every c replaced by the text of by; inserted text is not
// rescanned; a result past 350 characters is range_failure.
vstring substitute(char c, const vstring& by, const vstring& in_vs);

// Smallest position of vs2 in vs1, 0 when absent, 1 for an empty vs2.
std::int32_t index(const vstring& vs1, const vstring& vs2);
bool contains(const vstring& vs1, const vstring& vs2);

// Joins: plain-string operands over 350 characters give string_too_long, a
// joined length over 350 vstring_too_long.
vstring concat(const vstring& a, const vstring& b);
vstring concat(const vstring& a, std::string_view b);
vstring concat(std::string_view a, const vstring& b);
vstring concat(std::string_view a, std::string_view b);
vstring concat(const vstring& a, char b);
vstring concat(char a, const vstring& b);
vstring concat(std::string_view a, char b);
vstring concat(char a, std::string_view b);
vstring concat(char a, char b);
std::string concat_str(const vstring& a, std::string_view b);
std::string concat_str(std::string_view a, const vstring& b);

inline vstring operator&(const vstring& a, const vstring& b) { return concat(a, b); }
inline vstring operator&(const vstring& a, std::string_view b) { return concat(a, b); }
inline vstring operator&(std::string_view a, const vstring& b) { return concat(a, b); }
inline vstring operator&(const vstring& a, char b) { return concat(a, b); }
inline vstring operator&(char a, const vstring& b) { return concat(a, b); }

// Lexical order on unsigned bytes; a prefix is less; empty is least.
bool operator<(const vstring& a, const vstring& b);
bool operator<(std::string_view a, const vstring& b);
bool operator<(const vstring& a, std::string_view b);
bool operator>(const vstring& a, const vstring& b);
bool operator>(std::string_view a, const vstring& b);
bool operator>(const vstring& a, std::string_view b);
bool operator<=(const vstring& a, const vstring& b);
bool operator<=(std::string_view a, const vstring& b);
bool operator<=(const vstring& a, std::string_view b);
bool operator>=(const vstring& a, const vstring& b);
bool operator>=(std::string_view a, const vstring& b);
bool operator>=(const vstring& a, std::string_view b);

// Reads the rest of the current line, at most 350 characters; the line end
// is consumed only when reached before the 350th character. At the end of
// input: io_exceptions::end_error.
void get(std::istream& file, vstring& vs);
void get(vstring& vs);
// Writes the text cut or blank-padded to width (0: the whole text); a pad
// of more than 350 blanks is vstring_index_error after the text is written.
void put(std::ostream& file, const vstring& vs, std::int32_t width = 0);
void put(const vstring& vs, std::int32_t width = 0);
void put_line(std::ostream& file, const vstring& vs, std::int32_t width = 0);
void put_line(const vstring& vs, std::int32_t width = 0);

} // namespace internal_vt_strings

using namespace internal_vt_strings;

} // namespace vt_strings
