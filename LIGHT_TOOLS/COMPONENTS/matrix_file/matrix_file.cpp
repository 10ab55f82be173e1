/*
 * Turns a stdio stream into 32-bit integers and matrices of them. Signed readers go through one
 * digit parser, which keeps "no number here" apart from "number too large" until read_int folds
 * both into false. The stream position is the only state carried between calls, so fields must be
 * read in file order, and a failed read does not rewind what it consumed.
 */
#include "LIGHT_TOOLS/COMPONENTS/matrix_file/matrix_file.hpp"

#include <cctype>
#include <climits>

#include "LIGHT_TOOLS/COMMON/vt_numbers.hpp"

namespace matrix_file {

void skip_space(std::FILE* f) {
  int c;
  while ((c = std::fgetc(f)) != EOF && std::isspace(c)) {
  }
  if (c != EOF) std::ungetc(c, f);
}

namespace {

// One decimal integer after white space; *fits tells whether it lies in
// the 32-bit range (value then holds it).
bool read_number(std::FILE* f, int32_t& value, bool* fits) {
  skip_space(f);
  int c = std::fgetc(f);
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    c = std::fgetc(f);
  }
  if (c == EOF || !std::isdigit(c)) {
    // Only the character met goes back, not a sign before it: "-x" fails with x as the next
    // character.
    if (c != EOF) std::ungetc(c, f);
    return false;
  }
  VtDecimal number(negative);
  // Digits are consumed even once the value is out of range, so after "99999999999 5" the next
  // read gives 5 and not leftover digits.
  for (; c != EOF && std::isdigit(c); c = std::fgetc(f)) number.add(c - '0');
  if (c != EOF) std::ungetc(c, f);
  long long v = 0;
  *fits = number.within(INT32_MIN, INT32_MAX, &v) == VtNumber::kFits;
  if (*fits) value = static_cast<int32_t>(v);
  return true;
}

}  // namespace

bool read_int(std::FILE* f, int32_t& value, bool* too_large) {
  bool fits = true;
  int32_t v = 0;
  if (!read_number(f, v, &fits)) return false;
  if (!fits) {
    if (too_large) *too_large = true;
    return false;
  }
  value = v;
  return true;
}

bool read_exact_int(std::FILE* f, int32_t& value) { return read_int(f, value); }

bool read_inhibitor(std::FILE* f, int32_t& weight, bool* too_large) {
  int32_t w = 0;
  if (!read_int(f, w, too_large)) return false;
  int32_t smallest = w > 0 ? w : 0;
  int c;
  // The '+' must touch the number before it: "2+1" is one entry, while "2 +1" ends at the blank
  // and leaves +1 to be read as the next entry.
  while ((c = std::fgetc(f)) == '+') {
    if (!read_int(f, w, too_large)) return false;
    // Zero weights never win: "0+3+2" goes from 0 to 3 to 2.
    if (w > 0 && (smallest == 0 || w < smallest)) smallest = w;
  }
  if (c != EOF) std::ungetc(c, f);
  weight = smallest;
  return true;
}

bool read_digits(std::FILE* f, uint32_t max, uint32_t& value) {
  int c;
  do c = std::fgetc(f);
  while (c != EOF && std::isspace(c));
  if (c == EOF || !std::isdigit(c)) return false;
  VtDecimal number;
  long long v = 0;
  for (; c != EOF && std::isdigit(c); c = std::fgetc(f)) {
    number.add(c - '0');
    // Checking after each digit stops a long run early and keeps v current: with max 255, "256"
    // fails at its 6. Characters consumed before a failure are not put back.
    if (number.within(0, max, &v) != VtNumber::kFits) return false;
  }
  if (c != EOF && !std::isspace(c)) return false;
  value = static_cast<uint32_t>(v);
  return true;
}

int read_matrix(std::FILE* f, int32_t rows, int32_t cols, std::vector<std::vector<int32_t>>& m, bool exact) {
  m.clear();
  // Returning before the loop keeps a huge row count without columns from adding rows; m stays
  // empty.
  if (cols == 0) return -1;
  for (int32_t i = 0; i < rows; ++i) {
    std::vector<int32_t> row;
    for (int32_t j = 0; j < cols; ++j) {
      int32_t v;
      // The unfinished row is dropped, so m holds exactly the i complete rows before it.
      if (!(exact ? read_exact_int(f, v) : read_int(f, v))) return i;
      row.push_back(v);
    }
    m.push_back(std::move(row));
  }
  return -1;
}

net_stop read_net(std::FILE* f, int32_t& places, int32_t& transitions, std::vector<std::vector<int32_t>>& pre,
                  std::vector<std::vector<int32_t>>& post, std::vector<int32_t>& marking, int& row) {
  if (!read_int(f, places) || !read_int(f, transitions) || places < 0 || transitions < 0) return net_stop::counts;
  for (auto* m : {&pre, &post}) {
    row = read_matrix(f, places, transitions, *m);
    if (row >= 0) return net_stop::matrix;
  }
  marking.clear();
  for (int32_t i = 0; i < places; ++i) {
    int32_t m;
    if (!read_int(f, m)) return net_stop::marking;
    marking.push_back(m);
  }
  // With no columns read_matrix leaves both matrices without rows; these empty ones let callers
  // index by place, so 3 places give 3 empty rows.
  if (transitions == 0) {
    pre.assign(static_cast<size_t>(places), {});
    post.assign(static_cast<size_t>(places), {});
  }
  return net_stop::none;
}

}  // namespace matrix_file
