/*
 * Feeds the generated automaton from the open file, at most one line per fill, and turns its
 * matches into tokens, positions and values. fill keeps a copy of what it reads, count_token moves
 * the line, column and offset counters past a match, and number_token and word_token use those
 * counters while they build the value in fmlval. Raw characters taken through input() move the
 * same counters. All this state is one set of file-wide variables, so a single input is open at a
 * time and open_input has to come before yylex.
 */
#include "PARSERS/fmngr_lexical_parser.hpp"

#include <array>
#include <cerrno>
#include <cstdio>

#include <sys/stat.h>

#include "PARSERS/fmngr_lexical_hooks.hpp"
#include "PARSERS/regular_input.hpp"
#include "PARSERS/vexa_lexical_hooks.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/types_predefinis.hpp"

namespace fmngr_lexical_parser {

namespace {

namespace tk = fmngr_parser_tokens;

constexpr int max_token = 16384;

// Same order as the kw_ codes of the token enum, since word_token and get_keyword convert by
// adding or taking off first_keyword: FORMALISM at index 5 is kw_formalism. A keyword added here
// needs the same place in the enum.
constexpr std::array<std::string_view, tk::nb_tokens - tk::first_keyword> keywords = {
    "BEHAVIOUR", "COMM_NAMMED_PIPE", "COMM_STD_OUT", "EXECUTABLE", "FALSE", "FORMALISM", "HIERARCHY",
    "WHERE", "PARAMETERS", "ROOT_REFERENCE_FILE", "SECONDARY_STANDARD", "TRUE", "VERIFICATOR", "VERSION",
};

std::FILE* user_input_file = nullptr;

// The last two lines read, with their numbers; a line fed in several
// pieces keeps growing until its line feed.
std::string saved_line1, saved_line2;
std::int32_t saved_number1 = 0, saved_number2 = 0;
bool last_fill_ended_line = true;
std::int32_t tok_begin_line = 1, tok_end_line = 1;
std::int32_t tok_begin_col = 0, tok_end_col = 0;
bool at_end_of_line = false;
// Everything read from the file so far, how much of it the scanner has
// taken, and where the last "formalism" keyword begins and the last ";"
// ends, as offsets into it.
std::string whole_input;
std::size_t taken = 0;
std::size_t token_begin = 0;
std::size_t definition_begin = std::string::npos;
std::size_t semicolon_end = std::string::npos;

void advance(char c) {
  ++taken;
  if (at_end_of_line) {
    ++tok_end_line;
    tok_end_col = 0;
    at_end_of_line = false;
  }
  ++tok_end_col;
  if (c == '\n') at_end_of_line = true;
}

} // namespace

tk::token yylex() { return static_cast<tk::token>(fmngr_lexical_hooks::next_token()); }

std::string get_keyword(tk::token t) {
  if (t < tk::first_keyword || t >= tk::nb_tokens) return {};
  std::string s(keywords[static_cast<std::size_t>(t - tk::first_keyword)]);
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

void open_input(std::string_view fname) {
  const std::string path(fname);
  // Opened before the old input is closed: if this throws, the former file and its counters are
  // still in place.
  std::FILE* f = parsers_input::open_regular_input(path);
  close_input();
  user_input_file = f;
  saved_line1.clear();
  saved_line2.clear();
  saved_number1 = saved_number2 = 0;
  last_fill_ended_line = true;
  tok_begin_line = tok_end_line = 1;
  tok_begin_col = tok_end_col = 0;
  at_end_of_line = false;
  whole_input.clear();
  taken = token_begin = 0;
  definition_begin = semicolon_end = std::string::npos;
  fmngr_lexical_hooks::restart_scanner();
}

void close_input() {
  if (user_input_file) std::fclose(user_input_file);
  user_input_file = nullptr;
}

char input() {
  const int c = fmngr_lexical_hooks::scanner_input();
  if (c == EOF) return '\0';
  // A 0 moves the offset only where whole_input holds a NUL; at the end taken equals its size, so
  // repeated calls leave it unchanged.
  if (c == 0) {
    // A NUL of the file (not the end's) is a character of the text too.
    if (taken < whole_input.size() && whole_input[taken] == '\0') ++taken;
    return '\0';
  }
  advance(static_cast<char>(c));
  return static_cast<char>(c);
}

std::int32_t yy_line_number() { return tok_begin_line; }
std::int32_t yy_begin_column() { return tok_begin_col; }

bool yy_get_token_line(std::string& line) {
  // A slot with no line yet has number 0, while token lines start at 1, so it never matches.
  if (tok_begin_line == saved_number2) line = saved_line2;
  else if (tok_begin_line == saved_number1) line = saved_line1;
  else return false;
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return true;
}

std::string last_definition_text() {
  if (definition_begin == std::string::npos || semicolon_end == std::string::npos || semicolon_end <= definition_begin ||
      semicolon_end > whole_input.size())
    return {};
  return whole_input.substr(definition_begin, semicolon_end - definition_begin);
}

} // namespace fmngr_lexical_parser

namespace fmngr_lexical_hooks {

using namespace fmngr_lexical_parser;

int fill(char* buf, int max_size) {
  if (!user_input_file || max_size < 1) return 0;
  std::FILE* in = user_input_file;
  int n = 0;
  int c = 0;
  while (n < max_size && (c = std::getc(in)) != EOF) {
    buf[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  if (c == EOF && std::ferror(in)) throw io_exceptions::device_error("YY_INPUT : read error");
  if (n == 0) return 0;
  whole_input.append(buf, static_cast<std::size_t>(n));
  // Only a fill that follows a finished line starts a new number. With max_size 4, "abcdef\n"
  // arrives as "abcd" then "ef\n", and the second piece is appended to the same line.
  if (last_fill_ended_line) {
    saved_line1 = saved_line2;
    saved_number1 = saved_number2;
    saved_line2.assign(buf, static_cast<std::size_t>(n));
    saved_number2 = saved_number1 + 1;
  } else {
    saved_line2.append(buf, static_cast<std::size_t>(n));
  }
  last_fill_ended_line = buf[n - 1] == '\n';
  return n;
}

void count_token(const char* text, int length) {
  if (length > max_token) illegal();
  if (at_end_of_line) {
    ++tok_end_line;
    tok_end_col = 0;
    at_end_of_line = false;
  }
  tok_begin_line = tok_end_line;
  tok_begin_col = tok_end_col + 1;
  tok_end_col += length;
  // Noted before taken moves on, because word_token uses it as the start of the "formalism"
  // keyword.
  token_begin = taken;
  taken += static_cast<std::size_t>(length);
  // Only a ";" matched as a token counts; one inside a quoted string comes through input() and
  // advance, which leave semicolon_end alone.
  if (length == 1 && text[0] == ';') semicolon_end = taken;
  if (length > 0 && text[length - 1] == '\n') at_end_of_line = true;
}

int number_token(const char* text, int length) {
  std::int64_t v = 0;
  for (int k = 0; k < length; ++k) {
    v = v * 10 + (text[k] - '0');
    // Tested after each digit, so v stays far below the 64-bit limit however long the run is:
    // 2147483647 passes, 2147483648 is refused.
    if (v > 2147483647)
      vexa_lexical_hooks::out_of_range(std::string_view(text, static_cast<std::size_t>(length)), false,
                                       fmngr_lexical_parser::yy_line_number(), fmngr_lexical_parser::yy_begin_column(),
                                       utilitaires_traces::categorie_de_traces::u_fmngr_parser);
  }
  fmlval = tk::yystype{};
  fmlval.typ = tk::type_lexeme::ival;
  fmlval.i_val = static_cast<std::int32_t>(v);
  return tk::number;
}

int word_token(const char* text, int length) {
  const std::string_view w(text, static_cast<std::size_t>(length));
  std::string up(w);
  for (char& c : up) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  for (std::size_t k = 0; k < keywords.size(); ++k)
    if (keywords[k] == up) {
      if (keywords[k] == "FORMALISM") {
        definition_begin = token_begin;
        // A ";" read earlier belongs to what came before; forgetting it keeps last_definition_text
        // empty until this definition has its own.
        semicolon_end = std::string::npos;
      }
      return tk::first_keyword + static_cast<int>(k);
    }
  fmlval = tk::yystype{};
  fmlval.typ = tk::type_lexeme::sval;
  fmlval.s_val = vt_strings::to_vstring(w);
  return tk::ident;
}

void skipped(char c) {
  utilitaires_traces::affiche_trace_c(utilitaires_traces::categorie_de_traces::u_fmngr_parser, c);
}

void illegal() { vexa_lexical_hooks::fatal(utilitaires_traces::categorie_de_traces::u_fmngr_parser); }

void flex_failure(const char* msg) {
  const std::string_view m(msg);
  // Complaints about the automaton's buffer end like a token over max_token. illegal does not
  // return, so the lines below serve the other messages.
  if (m.find("buffer") != std::string_view::npos) illegal();
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error,
                                    std::string("action # ") + msg);
  throw fmngr_lexical_parser::aflex_internal_error(msg);
}

} // namespace fmngr_lexical_hooks
