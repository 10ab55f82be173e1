// Operations of the bounded string (declared in TOOL_API/vt_strings.hpp).
// Every result is built from a cleared value, so the cells past the text
// stay NUL and whole-value equality is text equality.

#include "TOOL_API/vt_strings.hpp"

#include "UTILITAIRES/text_lines.hpp"

#include <algorithm>
#include <cstring>
#include <iostream>

namespace vt_strings::internal_vt_strings {

namespace {

// Zero and negative arguments raise range_failure here, ahead of the callers' upper-limit tests,
// which raise vstring_index_error; callers may then cast the value to an unsigned size.
void require_positive(std::int32_t v, const char* what) {
  if (v < 1) throw range_failure(std::string(what) + " must be at least 1");
}

// Bounded string of the n characters at p (n known to be at most 350).
vstring make(const char* p, std::int32_t n) {
  vstring r;
  // With n = 0 the copy is skipped, since p may be null for an empty string_view.
  if (n > 0) std::memcpy(r.s, p, static_cast<std::size_t>(n));
  r.l = n;
  return r;
}

// Borrows the characters without copying, so the view must not outlive vs or a change to it.
std::string_view view(const vstring& vs) {
  return std::string_view(vs.s, static_cast<std::size_t>(vs.l));
}

bool less(std::string_view a, std::string_view b) {
  // Unsigned bytes; a proper prefix is less; empty is less than non-empty.
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Where char is signed, byte 0xE9 would count as -23 and sort before 'a'; as unsigned it is
    // 233 and sorts after 'z'.
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    if (ca != cb) return ca < cb;
  }
  return a.size() < b.size();
}

} // namespace

vstring to_vstring(std::string_view str) {
  if (str.size() > static_cast<std::size_t>(vstring_size))
    throw string_too_long("TO_VSTRING : " + std::to_string(str.size()) + " characters");
  return make(str.data(), static_cast<std::int32_t>(str.size()));
}

vstring to_vstring(char c) { return make(&c, 1); }

// The text ends at the first NUL, and later characters are ignored. A NUL at index 350 is still
// accepted, as it ends a text of exactly 350 characters.
vstring cstring_to_vstring(const cstring& cs) {
  for (std::size_t i = 0; i < cs.size(); ++i) {
    if (cs[i] == '\0') {
      if (i > static_cast<std::size_t>(vstring_size))
        throw string_too_long("CSTRING_TO_VSTRING : " + std::to_string(i) + " characters");
      return make(cs.data(), static_cast<std::int32_t>(i));
    }
  }
  // Without any NUL the exception depends on the array's size: 350 or more elements count as too
  // long, fewer as a range failure.
  if (cs.size() >= static_cast<std::size_t>(vstring_size))
    throw string_too_long("CSTRING_TO_VSTRING : no NUL");
  throw range_failure("CSTRING_TO_VSTRING : no NUL");
}

std::string to_string(const vstring& vs) { return std::string(view(vs)); }

// Gives length + 1 elements, so an empty text becomes a single NUL. Reading it back stops early if
// the text itself holds a NUL.
cstring vstring_to_cstring(const vstring& vs) {
  cstring r(vs.s, vs.s + vs.l);
  r.push_back('\0');
  return r;
}

std::int32_t length(const vstring& vs) { return vs.l; }

// Assigning a fresh value clears the old characters as well as the length, which whole-value
// equality relies on.
void erase(vstring& vs) { vs = vstring{}; }

vstring replicate(char c, std::int32_t len) {
  require_positive(len, "REPLICATE : length");
  if (len > vstring_size) throw vstring_index_error("REPLICATE : length over 350");
  vstring r;
  std::memset(r.s, c, static_cast<std::size_t>(len));
  r.l = len;
  return r;
}

vstring left(const vstring& vs, std::int32_t len) {
  require_positive(len, "LEFT : length");
  if (len > vs.l) throw vstring_index_error("LEFT : length beyond the text");
  return make(vs.s, len);
}

char left_char(const vstring& vs, std::int32_t len) {
  // The length is tested before the text, so a wrong length on an empty text raises
  // vstring_argument_error, not vstring_index_error.
  if (len != 1) throw vstring_argument_error("LEFT : length must be 1");
  if (vs.l == 0) throw vstring_index_error("LEFT : empty text");
  return vs.s[0];
}

vstring right(const vstring& vs, std::int32_t len) {
  require_positive(len, "RIGHT : length");
  if (len > vs.l) throw vstring_index_error("RIGHT : length beyond the text");
  // For "abcde" and len 2 the copy starts at offset 5 - 2 = 3 and gives "de".
  return make(vs.s + (vs.l - len), len);
}

char right_char(const vstring& vs, std::int32_t len) {
  if (len != 1) throw vstring_argument_error("RIGHT : length must be 1");
  if (vs.l == 0) throw vstring_index_error("RIGHT : empty text");
  return vs.s[vs.l - 1];
}

vstring substr(const vstring& vs, std::int32_t pos, std::int32_t len) {
  require_positive(pos, "SUBSTR : position");
  require_positive(len, "SUBSTR : length");
  // Positions count from 1: on "abcd", pos 3 and len 2 end at 3 + 2 - 1 = 4, which just fits, and
  // the copy starts at offset 2. The sum is made in 64 bits because a large pos plus len could
  // overflow 32.
  if (static_cast<std::int64_t>(pos) + len - 1 > vs.l)
    throw vstring_index_error("SUBSTR : range beyond the text");
  return make(vs.s + (pos - 1), len);
}

char substr_char(const vstring& vs, std::int32_t pos, std::int32_t len) {
  if (len != 1) throw vstring_argument_error("SUBSTR : length must be 1");
  require_positive(pos, "SUBSTR : position");
  if (pos > vs.l) throw vstring_index_error("SUBSTR : position beyond the text");
  return vs.s[pos - 1];
}

// Shifts just the letters a to z, whatever the locale; accented and other bytes pass through
// unchanged, and the length stays the same.
vstring upper(const vstring& vs) {
  vstring r = vs;
  for (std::int32_t i = 0; i < r.l; ++i)
    if (r.s[i] >= 'a' && r.s[i] <= 'z') r.s[i] = static_cast<char>(r.s[i] - 32);
  return r;
}

vstring lower(const vstring& vs) {
  vstring r = vs;
  for (std::int32_t i = 0; i < r.l; ++i)
    if (r.s[i] >= 'A' && r.s[i] <= 'Z') r.s[i] = static_cast<char>(r.s[i] + 32);
  return r;
}

// Strips blanks but not tabs. On an all-blank text first reaches the length, and make gets a count
// of 0 and returns an empty value.
vstring ltrim(const vstring& vs) {
  std::int32_t first = 0;
  while (first < vs.l && vs.s[first] == ' ') ++first;
  return make(vs.s + first, vs.l - first);
}

vstring rtrim(const vstring& vs) {
  std::int32_t last = vs.l;
  while (last > 0 && vs.s[last - 1] == ' ') --last;
  return make(vs.s, last);
}

// Works in place on a copy, replacing each c from left to right. With c 'a' and by "aa", "aba"
// becomes "aaba" and then "aabaa".
vstring substitute(char c, const vstring& by, const vstring& in_vs) {
  vstring r = in_vs;
  std::int32_t scan = 0;  // 0-based scan position
  while (scan < r.l) {
    if (r.s[scan] != c) {
      ++scan;
      continue;
    }
    // Checked before any character moves, so the shifted tail and the inserted text stay within
    // the 350 characters.
    const std::int32_t new_len = r.l - 1 + by.l;
    if (new_len > vstring_size)
      throw range_failure("SUBSTITUTE : result longer than 350 characters");
    const std::int32_t tail = r.l - scan - 1;
    // Source and destination overlap within the same array, hence memmove; it makes the gap for
    // by, or closes it when by is empty.
    std::memmove(r.s + scan + by.l, r.s + scan + 1, static_cast<std::size_t>(tail));
    if (by.l > 0) std::memcpy(r.s + scan, by.s, static_cast<std::size_t>(by.l));
    // Clear what a shorter result leaves behind.
    for (std::int32_t i = new_len; i < r.l; ++i) r.s[i] = '\0';
    r.l = new_len;
    // Stepping over the inserted text keeps a c inside by from being replaced again without end.
    // An empty by leaves scan in place, but the text is one shorter, so the loop still finishes.
    scan += by.l;
  }
  return r;
}

// Gives a 1-based position, with 0 for not found: "ab" in "cab" gives 2. An empty vs2 is found at
// 1, even in an empty vs1, so contains is then true.
std::int32_t index(const vstring& vs1, const vstring& vs2) {
  if (vs2.l == 0) return 1;
  const auto at = view(vs1).find(view(vs2));
  return at == std::string_view::npos ? 0 : static_cast<std::int32_t>(at) + 1;
}

bool contains(const vstring& vs1, const vstring& vs2) { return index(vs1, vs2) != 0; }

vstring concat(const vstring& a, const vstring& b) {
  if (a.l + b.l > vstring_size)
    throw vstring_too_long("CONCAT : " + std::to_string(a.l + b.l) + " characters");
  // Starting from a copy of a keeps the cells past the joined text cleared, as a's own already
  // are.
  vstring r = a;
  if (b.l > 0) std::memcpy(r.s + a.l, b.s, static_cast<std::size_t>(b.l));
  r.l = a.l + b.l;
  return r;
}

// The mixed forms convert each operand first, so a single operand over 350 characters raises
// string_too_long, while two that fit but join to more raise vstring_too_long.
vstring concat(const vstring& a, std::string_view b) { return concat(a, to_vstring(b)); }
vstring concat(std::string_view a, const vstring& b) { return concat(to_vstring(a), b); }
vstring concat(std::string_view a, std::string_view b) { return concat(to_vstring(a), to_vstring(b)); }
vstring concat(const vstring& a, char b) { return concat(a, to_vstring(b)); }
vstring concat(char a, const vstring& b) { return concat(to_vstring(a), b); }
vstring concat(std::string_view a, char b) { return concat(to_vstring(a), to_vstring(b)); }
vstring concat(char a, std::string_view b) { return concat(to_vstring(a), to_vstring(b)); }
vstring concat(char a, char b) { return concat(to_vstring(a), to_vstring(b)); }
std::string concat_str(const vstring& a, std::string_view b) { return to_string(concat(a, b)); }
std::string concat_str(std::string_view a, const vstring& b) { return to_string(concat(a, b)); }

bool operator<(const vstring& a, const vstring& b) { return less(view(a), view(b)); }
// Converting the plain text means that comparing with one over 350 characters throws rather than
// giving an order.
bool operator<(std::string_view a, const vstring& b) { return to_vstring(a) < b; }
bool operator<(const vstring& a, std::string_view b) { return a < to_vstring(b); }
bool operator>(const vstring& a, const vstring& b) { return less(view(b), view(a)); }
bool operator>(std::string_view a, const vstring& b) { return to_vstring(a) > b; }
bool operator>(const vstring& a, std::string_view b) { return a > to_vstring(b); }
// Negating the strict comparison is enough because less orders any two texts: neither being less
// means they are equal.
bool operator<=(const vstring& a, const vstring& b) { return !(a > b); }
bool operator<=(std::string_view a, const vstring& b) { return !(a > b); }
bool operator<=(const vstring& a, std::string_view b) { return !(a > b); }
bool operator>=(const vstring& a, const vstring& b) { return !(a < b); }
bool operator>=(std::string_view a, const vstring& b) { return !(a < b); }
bool operator>=(const vstring& a, std::string_view b) { return !(a < b); }

void get(std::istream& file, vstring& vs) {
  vstring r;
  r.l = static_cast<std::int32_t>(text_lines::read_line(file, r.s, vstring_size));
  // Assigned after the read returns, so an exception from it leaves the caller's value as it was.
  vs = r;
}

void get(vstring& vs) { get(std::cin, vs); }

void put(std::ostream& file, const vstring& vs, std::int32_t width) {
  if (width < 0) throw range_failure("PUT : negative width");
  // A width of 0 writes the whole text, and a width no larger than the length cuts it: "abcde"
  // with 3 writes "abc".
  if (width == 0 || vs.l >= width) {
    file.write(vs.s, width == 0 ? vs.l : width);
    return;
  }
  file.write(vs.s, vs.l);
  // The branch above took every width up to the length, so the padding is at least 1, as replicate
  // requires: "abcde" with 8 gets 3 blanks.
  const vstring pad = replicate(' ', width - vs.l);
  file.write(pad.s, pad.l);
}

void put(const vstring& vs, std::int32_t width) { put(std::cout, vs, width); }

void put_line(std::ostream& file, const vstring& vs, std::int32_t width) {
  put(file, vs, width);
  file.put('\n');
}

void put_line(const vstring& vs, std::int32_t width) { put_line(std::cout, vs, width); }

} // namespace vt_strings::internal_vt_strings
