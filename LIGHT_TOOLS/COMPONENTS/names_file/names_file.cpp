#include "LIGHT_TOOLS/COMPONENTS/names_file/names_file.hpp"

#include <climits>

#include "LIGHT_TOOLS/COMMON/vt_numbers.hpp"

namespace names_file {

namespace {

void skip_space(std::FILE* f) { (void)std::fscanf(f, " "); }

// An int after white space, as "%d" reads it, but a number past the int
// range is not read (false) instead of being undefined.
bool read_int(std::FILE* f, int& v) {
  skip_space(f);
  int c = std::getc(f);
  const bool negative = c == '-';
  if (c == '+' || c == '-') c = std::getc(f);
  if (c < '0' || c > '9') {
    if (c != EOF) std::ungetc(c, f);
    return false;
  }
  VtDecimal d(negative);
  for (; c >= '0' && c <= '9'; c = std::getc(f)) d.add(c - '0');
  if (c != EOF) std::ungetc(c, f);
  long long value = 0;
  if (d.within(INT_MIN, INT_MAX, &value) != VtNumber::kFits) return false;
  v = static_cast<int>(value);
  return true;
}

// A name of length n after the white space that follows the length; false
// when the file ends first.
bool read_name(std::FILE* f, int n, std::string& name) {
  skip_space(f);
  name.clear();
  for (int i = 0; i < n; ++i) {
    int c = std::getc(f);
    if (c == EOF) return false;
    name.push_back(static_cast<char>(c));
  }
  return true;
}

}  // namespace

Failure read_names(std::FILE* f, int nb_places, int nb_trans, Names& out) {
  out.NumObj.clear();
  out.NameObj.clear();
  // the counts come from the file: their sum is taken in 64 bits
  const long long total = static_cast<long long>(nb_places) + nb_trans;
  for (long long i = 0; i < total; ++i) {
    int v = 0;
    if (!read_int(f, v)) return i < nb_places ? Failure::kPlaceNumber : Failure::kTransNumber;
    out.NumObj.push_back(v);
  }
  skip_space(f);
  for (long long i = 0; i < total; ++i) {
    bool place = i < nb_places;
    int n = 0;
    if (!read_int(f, n) || n < 0) return place ? Failure::kPlaceNameLength : Failure::kTransNameLength;
    std::string name;
    if (n == 0)
      name = (place ? "P#" : "T#") + std::to_string(out.NumObj[static_cast<size_t>(i)]);
    else if (!read_name(f, n, name))
      return place ? Failure::kPlaceName : Failure::kTransName;
    out.NameObj.push_back(std::move(name));
    skip_space(f);
  }
  return Failure::kNone;
}

}  // namespace names_file
