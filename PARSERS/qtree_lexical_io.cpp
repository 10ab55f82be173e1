/*
 * Holds the reading state of the qtree scanner and feeds the automaton from the current file. To
 * read one file inside another, the caller keeps the result of save_state, calls begin_file, and
 * hands the saved copy to end_file, which brings back buffer, counters and saved lines together.
 * fill and count_token work on that same state. The FILE is not closed here.
 */
#include "PARSERS/qtree_lexical_io.hpp"

#include <algorithm>

#include "PARSERS/qtree_lexical_hooks.hpp"
#include "TOOL_API/vantor_failure.hpp"

namespace qtree_lexical_io {

namespace {

scanner_state st;

void reset_counters() {
  st.tok_begin_line = st.tok_end_line = 1;
  st.tok_begin_col = st.tok_end_col = 0;
  st.token_at_end_of_line = false;
  st.saved_tok_line1.clear();
  st.saved_tok_line2.clear();
  st.line_number_of_saved_tok_line1 = st.line_number_of_saved_tok_line2 = 0;
  st.yy_eof_has_been_seen = false;
  st.input_ended = false;
}

} // namespace

scanner_state save_state() {
  scanner_state s = st;
  s.buffer = qtree_lexical_hooks::current_buffer();
  return s;
}

void begin_file(std::FILE* f) {
  reset_counters();
  st.file = f;
  void* b = qtree_lexical_hooks::new_buffer();
  st.buffer = b;
  qtree_lexical_hooks::switch_to(b);
}

void end_file(const scanner_state& outer) {
  void* mine = qtree_lexical_hooks::current_buffer();
  // The outer buffer becomes current before the inner one is deleted, so the automaton does not go
  // on with a freed buffer.
  if (outer.buffer) qtree_lexical_hooks::switch_to(outer.buffer);
  if (mine && mine != outer.buffer) qtree_lexical_hooks::delete_buffer(mine);
  st = outer;
}

void reset(const std::vector<void*>& buffers) {
  std::vector<void*> done;
  for (void* b : buffers) {
    // The list may hold nulls or the same buffer twice; each one is deleted once.
    if (!b || std::find(done.begin(), done.end(), b) != done.end()) continue;
    qtree_lexical_hooks::delete_buffer(b);
    done.push_back(b);
  }
  qtree_lexical_hooks::reset_scanner();
  reset_counters();
  st.file = nullptr;
  st.buffer = nullptr;
}

int input() {
  const int c = qtree_lexical_hooks::scanner_input();
  // A 0 is a NUL byte of the file until a fill has found nothing more to read.
  return c == 0 && st.input_ended ? EOF : c;
}

std::int32_t yy_line_number() { return st.tok_begin_line; }
std::int32_t yy_begin_column() { return st.tok_begin_col; }

std::string yy_get_token_line() {
  std::string line = st.tok_begin_line == st.line_number_of_saved_tok_line1 ? st.saved_tok_line1 : st.saved_tok_line2;
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

} // namespace qtree_lexical_io

namespace qtree_lexical_hooks {

using qtree_lexical_io::st;

int fill(char* buf, int max_size) {
  st.saved_tok_line1 = st.saved_tok_line2;
  st.line_number_of_saved_tok_line1 = st.line_number_of_saved_tok_line2;
  std::FILE* in = st.file;
  if (!in || max_size < 1) return 0;
  int n = 0;
  int c = 0;
  while (n < max_size && (c = std::getc(in)) != EOF && c != '\n') buf[n++] = static_cast<char>(c);
  if (c == EOF && std::ferror(in)) throw io_exceptions::device_error("YY_INPUT : read error");
  const auto save = [&](int count) {
    st.saved_tok_line2.assign(buf, static_cast<std::size_t>(count));
    st.line_number_of_saved_tok_line2 = st.line_number_of_saved_tok_line1 + 1;
  };
  // A line feed is read only while there is room for it. With max_size 4, "abcd\n" gives "abcd",
  // and the line feed waits for the next fill.
  if (c == '\n' && n < max_size) {
    buf[n++] = '\n';
    save(n);
    return n;
  }
  if (n == max_size) {
    // A line longer than the read buffer goes on in the next fill.
    save(n);
    return n;
  }
  // A last line without a line feed is still delivered; input_ended waits for the fill that finds
  // nothing.
  st.yy_eof_has_been_seen = true;
  if (n > 0) save(n);
  else st.input_ended = true;
  return n;
}

void count_token(const char* text, int length) {
  if (st.token_at_end_of_line) {
    ++st.tok_end_line;
    st.tok_end_col = 0;
    st.token_at_end_of_line = false;
  }
  st.tok_begin_line = st.tok_end_line;
  st.tok_begin_col = st.tok_end_col + 1;
  st.tok_end_col += length;
  // Only a line feed matched alone moves the count to a new line, starting with the next token.
  if (length == 1 && text[0] == '\n') st.token_at_end_of_line = true;
}

} // namespace qtree_lexical_hooks
