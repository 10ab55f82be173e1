#pragma once
// Reading the numbers of a net's matrix file (place and transition counts,
// then Pre and Post row by row, then the initial marking): the readers the
// lightweight tools share.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace matrix_file {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
// A file opened with fopen, closed when the handle goes.
using File = std::unique_ptr<std::FILE, FileCloser>;

// Skips white space; the next character stays unread.
void skip_space(std::FILE* f);

// One decimal integer after white space, as "%d" reads it. False, value
// left as it was, when none is there (the character met stays unread) and
// when it lies beyond the 32-bit range (its digits are read, and
// *too_large, when given, is set): such a number is refused, never taken
// at a bound.
bool read_int(std::FILE* f, int32_t& value, bool* too_large = nullptr);

// read_int.
bool read_exact_int(std::FILE* f, int32_t& value);

// One entry of an inhibitor matrix: a number, or the weights of parallel
// arcs joined by '+' ("2+1", as "matrice -c" writes them). The transition
// may fire while the place holds fewer tokens than each arc's weight, so the
// entry is the smallest weight above 0 among its arcs, 0 when none is (no
// arc). False when no number is there, and when a weight lies beyond the
// 32-bit range (*too_large, when given, is then set).
bool read_inhibitor(std::FILE* f, int32_t& weight, bool* too_large = nullptr);

// One number of decimal digits alone after white space, of at most max,
// followed by white space (read with it) or the end of the file; false
// otherwise, value left as it was.
bool read_digits(std::FILE* f, uint32_t max, uint32_t& value);

// A matrix of `rows` rows of `cols` numbers, row by row; the number of the
// first row that cannot be read, or -1 when all were read. Rows are kept as
// they are read, so that counts larger than the file allocate nothing
// before the error is found; without columns nothing is read (-1, no row).
// A value beyond the 32-bit range cannot be read (exact, kept for its
// callers, reads the same).
int read_matrix(std::FILE* f, int32_t rows, int32_t cols, std::vector<std::vector<int32_t>>& m,
                bool exact = false);

// Where the reading of a net stopped.
enum class net_stop { none, counts, matrix, marking };

// A net: the place and transition counts (neither below 0), Pre and Post
// (the matrix stop gives the row that cannot be read in row), then the
// initial marking. Without transitions, Pre and Post get one empty row a
// place.
net_stop read_net(std::FILE* f, int32_t& places, int32_t& transitions, std::vector<std::vector<int32_t>>& pre,
                  std::vector<std::vector<int32_t>>& post, std::vector<int32_t>& marking, int& row);

}  // namespace matrix_file
