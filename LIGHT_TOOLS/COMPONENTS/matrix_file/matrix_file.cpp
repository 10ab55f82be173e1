#include "LIGHT_TOOLS/COMPONENTS/matrix_file/matrix_file.hpp"

#include <cctype>
#include <climits>

namespace matrix_file {

void skip_space(std::FILE* f) {
  int c;
  while ((c = std::fgetc(f)) != EOF && std::isspace(c)) {
  }
  if (c != EOF) std::ungetc(c, f);
}

bool read_int(std::FILE* f, int32_t& value) {
  skip_space(f);
  int c = std::fgetc(f);
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    c = std::fgetc(f);
  }
  if (c == EOF || !std::isdigit(c)) {
    if (c != EOF) std::ungetc(c, f);
    return false;
  }
  int64_t v = 0;
  while (c != EOF && std::isdigit(c)) {
    if (v <= INT32_MAX) v = v * 10 + (c - '0');
    c = std::fgetc(f);
  }
  if (c != EOF) std::ungetc(c, f);
  if (negative) v = -v;
  value = v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
  return true;
}

int read_matrix(std::FILE* f, int32_t rows, int32_t cols, std::vector<std::vector<int32_t>>& m) {
  m.clear();
  if (cols == 0) return -1;
  for (int32_t i = 0; i < rows; ++i) {
    std::vector<int32_t> row;
    for (int32_t j = 0; j < cols; ++j) {
      int32_t v;
      if (!read_int(f, v)) return i;
      row.push_back(v);
    }
    m.push_back(std::move(row));
  }
  return -1;
}

}  // namespace matrix_file
