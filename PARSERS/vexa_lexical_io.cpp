/*
 * Feeds the scanner its text one line per request and keeps the position of the current token.
 * fill numbers the lines as it reads them, while count_token works out line and column separately
 * from the token texts; yy_get_token_line matches the two by line number, so a token text not
 * passed to count_token would make them drift apart. The state is shared by the whole process, so
 * one input is scanned at a time, and open_input starts it afresh.
 */
#include "PARSERS/vexa_lexical_io.hpp"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>

#include <sys/stat.h>

#include "PARSERS/regular_input.hpp"
#include "PARSERS/vexa_lexical_dfa.hpp"
#include "PARSERS/vexa_lexical_hooks.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/images.hpp"

namespace vexa_lexical_io {

namespace {

std::FILE* user_input_file = nullptr;
std::FILE* user_output_file = nullptr;

// The two latest lines read, the newer in saved_tok_line2. The older one is kept because the
// scanner may ask for another line while the current token still lies on the previous one.
std::string saved_tok_line1, saved_tok_line2;
std::int32_t line_number_of_saved_tok_line1 = 0, line_number_of_saved_tok_line2 = 0;
std::int32_t tok_begin_line = 1, tok_end_line = 1;
std::int32_t tok_begin_col = 0, tok_end_col = 0;
bool token_at_end_of_line = false;
bool yy_eof_has_been_seen = false;

void reset_counters() {
  tok_begin_line = tok_end_line = 1;
  tok_begin_col = tok_end_col = 0;
  token_at_end_of_line = false;
  line_number_of_saved_tok_line1 = line_number_of_saved_tok_line2 = 0;
  yy_eof_has_been_seen = false;
}

// Copies the name first because fopen needs a terminated string, which a string_view does not
// promise. Failure is thrown, so the result is never null.
std::FILE* open_file(std::string_view fname, const char* mode) {
  const std::string path(fname);
  std::FILE* f = std::fopen(path.c_str(), mode);
  if (f) return f;
  if (errno == ENOENT || errno == ENOTDIR) throw io_exceptions::name_error("OPEN_INPUT : " + path);
  throw io_exceptions::use_error("OPEN_INPUT : " + path);
}

} // namespace

void open_input(std::string_view fname) {
  // A directory cannot be read as a text, and a FIFO or a device is never
  // waited on: only a regular file is read.
  const std::string path(fname);
  // Opened before the old input is closed: if this throws, the current input and its counters stay
  // as they were.
  std::FILE* f = parsers_input::open_regular_input(path);
  close_input();
  user_input_file = f;
  reset_counters();
  vexa_lexical_hooks::restart_scanner();
}

void close_input() {
  if (user_input_file) std::fclose(user_input_file);
  user_input_file = nullptr;
}

void create_output(std::string_view fname) {
  if (fname.empty()) return;
  close_output();
  user_output_file = open_file(fname, "wb");
}

void close_output() {
  if (user_output_file) std::fclose(user_output_file);
  user_output_file = nullptr;
}

void output(char c) {
  utilitaires_traces::affiche_trace_c(utilitaires_traces::categorie_de_traces::u_vexa_parser, c);
}

char input() { return vexa_lexical_hooks::scanner_input(); }

void unput(char c) { vexa_lexical_hooks::scanner_unput(c); }

std::int32_t yy_line_number() { return tok_begin_line; }
std::int32_t yy_begin_column() { return tok_begin_col; }
std::int32_t yy_end_column() { return tok_end_col; }

// Copies the line with its line feed, if it has one, and returns its length. A span that is too
// short throws before anything is written.
std::int32_t yy_get_token_line(std::span<char> yy_line_string) {
  const std::string& line =
      tok_begin_line == line_number_of_saved_tok_line1 ? saved_tok_line1 : saved_tok_line2;
  if (line.size() > yy_line_string.size()) throw range_failure("YY_GET_TOKEN_LINE : buffer too short");
  line.copy(yy_line_string.data(), line.size());
  return static_cast<std::int32_t>(line.size());
}

bool yywrap() { return true; }

} // namespace vexa_lexical_io

namespace vexa_lexical_hooks {

using namespace vexa_lexical_io;

int fill(char* buf, int max_size) {
  saved_tok_line1 = saved_tok_line2;
  line_number_of_saved_tok_line1 = line_number_of_saved_tok_line2;
  std::FILE* in = user_input_file ? user_input_file : stdin;
  if (max_size < 1) return 0;

  // A read error is not the end of the text: the lines after it would be
  // lost without a word.
  const auto read_error = [in] {
    if (std::ferror(in)) throw io_exceptions::device_error("YY_INPUT : read error");
  };
  int n = 0;
  int c = 0;
  while (n < max_size && (c = std::getc(in)) != EOF && c != '\n') buf[n++] = static_cast<char>(c);
  if (c == EOF) read_error();

  const auto save = [&](int count) {
    saved_tok_line2.assign(buf, static_cast<std::size_t>(count));
    line_number_of_saved_tok_line2 = line_number_of_saved_tok_line1 + 1;
  };
  // With max_size 10, a line of 9 characters and its line feed still fits; one of 10 characters
  // keeps 9. The rest is read away so that the next call starts on a new line.
  if (n == max_size) {
    // The line goes on: keep max_size - 1 characters and a line feed.
    buf[n - 1] = '\n';
    while ((c = std::getc(in)) != EOF && c != '\n') {
    }
    if (c == EOF) read_error();
    save(n);
    std::cout << "Input line " << images::integer(line_number_of_saved_tok_line2) << "has more than "
              << images::integer(max_size) << " characters, ... truncated." << std::endl;
    return n;
  }
  if (c == '\n') {
    buf[n++] = '\n';
    save(n);
    return n;
  }
  yy_eof_has_been_seen = true;
  // A last line without a line feed is still saved and counted; an end with nothing before it adds
  // no line.
  if (n > 0) save(n);
  return n;
}

void count_token(const char* text, int length) {
  if (token_at_end_of_line) {
    ++tok_end_line;
    tok_end_col = 0;
    token_at_end_of_line = false;
  }
  tok_begin_line = tok_end_line;
  tok_begin_col = tok_end_col + 1;
  tok_end_col += length;
  if (length == 1 && text[0] == '\n') token_at_end_of_line = true;
}

} // namespace vexa_lexical_hooks

namespace vexa_lexical_dfa {

std::string yytext() { return vexa_lexical_hooks::token_text(); }
std::int32_t yylength() { return static_cast<std::int32_t>(vexa_lexical_hooks::token_text().size()); }

} // namespace vexa_lexical_dfa
