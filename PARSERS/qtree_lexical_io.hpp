// Input of the reference and service file scanner: the file scanned, the
// line-by-line filling of the scanner's buffer, the last two lines read
// (for error reports), the line and column of the current token, and the
// raw character reads of quoted texts. Each description file has a buffer
// of its own; the state of the enclosing file is saved when a nested file
// starts and given back when it ends, so the enclosing file resumes where
// it stopped.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace qtree_lexical_io {

// Everything the scanner keeps for one open file.
struct scanner_state {
  std::FILE* file = nullptr;
  void* buffer = nullptr;
  std::string saved_tok_line1, saved_tok_line2;
  std::int32_t line_number_of_saved_tok_line1 = 0, line_number_of_saved_tok_line2 = 0;
  std::int32_t tok_begin_line = 1, tok_end_line = 1;
  std::int32_t tok_begin_col = 0, tok_end_col = 0;
  bool token_at_end_of_line = false;
  bool yy_eof_has_been_seen = false;
  // The file has no byte left to give: a 0 read from now on is no NUL byte.
  bool input_ended = false;
};

// The current state (the enclosing file's, once a nested file starts).
scanner_state save_state();
// Scans f from its start in a new buffer: lines 1, columns 0, no saved
// line. f stays the caller's to close.
void begin_file(std::FILE* f);
// Drops the current file's buffer and gives back the state saved before
// it began.
void end_file(const scanner_state& outer);
// Drops the buffers given (each once, the current one among them),
// forgets the lines and positions: the next scan starts afresh.
void reset(const std::vector<void*>& buffers);

// The next byte after the current token (0-255); EOF at the end.
int input();

std::int32_t yy_line_number();
std::int32_t yy_begin_column();
// The saved text of the current token's line, its line feed left out.
std::string yy_get_token_line();

} // namespace qtree_lexical_io
