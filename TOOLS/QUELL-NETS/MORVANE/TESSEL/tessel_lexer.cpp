// The Tessel scanner's input layer: line-by-line reads from the current
// input, the two lines read last, the token positions and the values the
// rules leave in yylval.
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_lexer.hpp"

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "TOOL_API/images.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_lexer_hooks.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_parser.hpp"

namespace tessel_lexer {

namespace {

struct state {
  std::string saved_tok_line1, saved_tok_line2;
  std::int32_t line_number_of_saved_tok_line1 = 0, line_number_of_saved_tok_line2 = 0;
  std::int32_t tok_begin_line = 1, tok_end_line = 1;
  std::int32_t tok_begin_col = 0, tok_end_col = 0;
  bool token_at_end_of_line = false;
  bool yy_eof_has_been_seen = false;
  // A NUL ended the last read: the characters before it are scanned
  // first, the next read raises.
  bool null_pending = false;
};

state st;

} // namespace

tessel_parser::tokens::token yylex() {
  tessel_lexer_hooks::resume();
  return static_cast<tessel_parser::tokens::token>(tessel_lexer_hooks::raw_lex());
}

namespace dfa {
const char* yytext() { return tessel_lexer_hooks::text(); }
int yy_start() { return tessel_lexer_hooks::start_condition(); }
} // namespace dfa

namespace io {
bool yywrap() { return true; }
std::int32_t yy_line_number() { return st.tok_begin_line; }
std::int32_t yy_begin_column() { return st.tok_begin_col; }
std::int32_t yy_end_column() { return st.tok_end_col; }
void close_input() {}
void unput(char c) { tessel_lexer_hooks::push_back(c); }
const std::string& saved_tok_line1() { return st.saved_tok_line1; }
const std::string& saved_tok_line2() { return st.saved_tok_line2; }
std::int32_t line_number_of_saved_tok_line1() { return st.line_number_of_saved_tok_line1; }
std::int32_t line_number_of_saved_tok_line2() { return st.line_number_of_saved_tok_line2; }
void reset() {
  tessel_lexer_hooks::restart();
  st = state{};
}
} // namespace io

} // namespace tessel_lexer

namespace tessel_lexer_hooks {

using tessel_lexer::st;
namespace tt = tessel_types;

int fill(char* buf, int max_size) {
  st.saved_tok_line1 = st.saved_tok_line2;
  st.line_number_of_saved_tok_line1 = st.line_number_of_saved_tok_line2;
  if (st.null_pending) throw tessel_lexer::io::null_in_input("YY_INPUT : NUL character in the input");
  if (st.yy_eof_has_been_seen || max_size < 1) return 0;
  std::istream& in = std::cin;
  int n = 0;
  int c = 0;
  while (n < max_size && (c = in.get()) != std::char_traits<char>::eof() && c != '\n' && c != 0)
    buf[n++] = static_cast<char>(c);
  if (c == std::char_traits<char>::eof() && in.bad()) throw io_exceptions::device_error("YY_INPUT : read error");
  if (c == 0) {
    // The scan stops at the NUL: what precedes it on the line still makes
    // its tokens.
    if (n == 0) throw tessel_lexer::io::null_in_input("YY_INPUT : NUL character in the input");
    st.null_pending = true;
  }

  const auto save = [&](int count) {
    st.saved_tok_line2.assign(buf, static_cast<std::size_t>(count));
    st.line_number_of_saved_tok_line2 = st.line_number_of_saved_tok_line1 + 1;
  };
  if (st.null_pending) {
    save(n);
    return n;
  }
  if (n == max_size) {
    // The line goes on: keep max_size - 1 characters and a line feed, skip the rest.
    buf[n - 1] = '\n';
    while ((c = in.get()) != std::char_traits<char>::eof() && c != '\n') {
    }
    save(n);
    std::cout << "Input line " << images::integer(st.line_number_of_saved_tok_line2) << "has more than "
              << images::integer(max_size) << " characters, ... truncated." << std::endl;
    return n;
  }
  if (c == '\n') {
    buf[n++] = '\n';
    save(n);
    return n;
  }
  st.yy_eof_has_been_seen = true;
  if (n > 0) save(n);
  return n;
}

void count_token(const char* text, int length) {
  st.tok_begin_line = st.tok_end_line;
  st.tok_begin_col = st.tok_end_col + 1;
  st.tok_end_col = st.tok_begin_col + length - 1;
  if (length > 0 && text[0] == '\n') st.token_at_end_of_line = true;
}

void resume() {
  if (st.token_at_end_of_line) {
    ++st.tok_end_line;
    st.tok_end_col = 0;
    st.token_at_end_of_line = false;
  }
}

void new_line() { ++st.tok_begin_line; }

void copy_out(char c) { std::cout.put(c); }

void flex_failure(const char* msg) {
  const std::string_view m(msg);
  if (m.find("end of buffer missed") != std::string_view::npos) throw tessel_lexer::io::null_in_input(msg);
  throw tessel_lexer::io::pushback_overflow(msg);
}

void null_char() { throw tessel_lexer::io::null_in_input("YY_INPUT : NUL character in the input"); }

tk::token identifier(const char* text) {
  return scanned<tk::IDENTIFIER, tk::token_type::VAR_NAME, const std::string*, &tk::yystype::v_name>(
      tk::keep_text(text));
}

tk::token number(const char* text) {
  // Leading zeros do not count; a literal above 2147483647 is refused as a
  // syntax error naming it and the limit.
  errno = 0;
  char* end = nullptr;
  const unsigned long long v = std::strtoull(text, &end, 10);
  if (errno == ERANGE || v > 2147483647ull) {
    std::string shown = text;
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    tessel_parser::yyerror("The integer " + shown + " is past the largest integer, 2147483647,");
  }
  return scanned<tk::INT, tk::token_type::IVALUE, std::int32_t, &tk::yystype::i_val>(static_cast<std::int32_t>(v));
}

tk::token string_body(const char* text) {
  return scanned<tk::STR, tk::token_type::SVALUE, const std::string*, &tk::yystype::s_val>(tk::keep_text(text));
}

tk::token pattern_body(const char* text) {
  return scanned<tk::STR_REGEXP, tk::token_type::SREGEXP, const std::string*, &tk::yystype::s_regexp>(
      tk::keep_text(text));
}

} // namespace tessel_lexer_hooks
