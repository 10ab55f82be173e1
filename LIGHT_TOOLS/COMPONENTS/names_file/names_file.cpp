/*
 * Reads a names file body in two passes over one stream: first the object numbers, then the length
 * and text of each name. The second pass depends on the first, since an empty name is built from
 * the stored number. A Where travels through the readers to keep the line count in step with the
 * stream, which holds only if a pushed-back line feed is not counted twice.
 */
#include "LIGHT_TOOLS/COMPONENTS/names_file/names_file.hpp"

#include <climits>

#include "LIGHT_TOOLS/COMMON/vt_numbers.hpp"

namespace names_file {

int get(std::FILE* f, Where& at) {
  const int c = std::getc(f);
  if (c == '\n') ++at.line;
  return c;
}

void skip_space(std::FILE* f, Where& at) {
  int c;
  while ((c = get(f, at)) != EOF && VtIsSpace(static_cast<char>(c))) {
  }
  if (c != EOF) std::ungetc(c, f);
}

VtNumber read_int(std::FILE* f, Where& at, int& v) {
  skip_space(f, at);
  int c = get(f, at);
  const bool negative = c == '-';
  if (c == '+' || c == '-') c = get(f, at);
  if (c < '0' || c > '9') {
    if (c != EOF) {
      std::ungetc(c, f);
      // The line feed just put back will be counted when read again, so its count is undone; "-"
      // directly followed by a line feed comes here.
      if (c == '\n') --at.line;
    }
    return VtNumber::kNone;
  }
  VtDecimal d(negative);
  // Plain getc is enough here: digits are not line feeds, and the character that ends the number
  // is pushed back uncounted.
  for (; c >= '0' && c <= '9'; c = std::getc(f)) d.add(c - '0');
  if (c != EOF) std::ungetc(c, f);
  long long value = 0;
  const VtNumber r = d.within(INT_MIN, INT_MAX, &value);
  if (r == VtNumber::kFits) v = static_cast<int>(value);
  return r;
}

namespace {

// A name of length n after the white space that follows the length; false
// when the file ends first.
bool read_name(std::FILE* f, Where& at, int n, std::string& name) {
  // The length counts from the first character that is not white space: "3 a b" gives "a b", but a
  // name cannot begin with a blank.
  skip_space(f, at);
  name.clear();
  for (int i = 0; i < n; ++i) {
    int c = get(f, at);
    if (c == EOF) return false;
    name.push_back(static_cast<char>(c));
  }
  return true;
}

}  // namespace

Failure read_names(std::FILE* f, int nb_places, int nb_trans, Names& out, Where* where) {
  Where local;
  Where& at = where != nullptr ? *where : local;
  at.out_of_range = false;
  out.NumObj.clear();
  out.NameObj.clear();
  // the counts come from the file: their sum is taken in 64 bits
  const long long total = static_cast<long long>(nb_places) + nb_trans;
  for (long long i = 0; i < total; ++i) {
    int v = 0;
    const VtNumber r = read_int(f, at, v);
    if (r != VtNumber::kFits) {
      at.out_of_range = r == VtNumber::kOutOfRange;
      return i < nb_places ? Failure::kPlaceNumber : Failure::kTransNumber;
    }
    out.NumObj.push_back(v);
  }
  skip_space(f, at);
  for (long long i = 0; i < total; ++i) {
    bool place = i < nb_places;
    int n = 0;
    const VtNumber r = read_int(f, at, n);
    // A negative length fits an int but is refused here too, with out_of_range left false.
    if (r != VtNumber::kFits || n < 0) {
      at.out_of_range = r == VtNumber::kOutOfRange;
      return place ? Failure::kPlaceNameLength : Failure::kTransNameLength;
    }
    std::string name;
    // No characters are read for length 0: a place with object number 7 becomes "P#7".
    if (n == 0)
      name = (place ? "P#" : "T#") + std::to_string(out.NumObj[static_cast<size_t>(i)]);
    else if (!read_name(f, at, n, name))
      return place ? Failure::kPlaceName : Failure::kTransName;
    out.NameObj.push_back(std::move(name));
    // This also runs after the last name, so on success the line count stands past trailing white
    // space.
    skip_space(f, at);
  }
  return Failure::kNone;
}

}  // namespace names_file
