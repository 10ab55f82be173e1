/*
 * Turns the text matched by the scanner into token codes and refuses input that cannot be read.
 * yylex asks next_token for one token; the hooks classify words and numbers and leave their text
 * or value in two process-wide variables, which last_ident and last_number give back. These hold
 * just the latest identifier and number, so a caller copies them before it asks for another token.
 * A NUL byte or an illegal character ends in an exception that stops the parse.
 */
#include "PARSERS/qtree_lexical_parser.hpp"

#include <array>
#include <cstring>
#include <string_view>

#include "PARSERS/qtree_lexical_hooks.hpp"
#include "PARSERS/qtree_lexical_io.hpp"
#include "PARSERS/qtree_parser.hpp"
#include "PARSERS/vexa_lexical_hooks.hpp"
#include "TOOL_API/images.hpp"
#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"

namespace qtree_parser_tokens {

namespace {
// Indexed by token code, so the order must follow the token enumeration. The part after KW_ is the
// word looked for in the files: renaming an entry changes both what word_token accepts and what
// get_keyword gives for writing.
constexpr std::array<const char*, nb_tokens> literals = {
    "END_OF_INPUT", "ERROR", "PAR_O", "PAR_F", "DPOINT", "MOINS", "NUMBER", "VIRG", "IDENT", "GUILLEMET",
    "DOLLARD", "EGAL", "DIFFERENT", "PERCENT", "FLECHE", "KW_BEGIN", "KW_REFERENCE_FILE",
    "KW_SERVICES_FILE", "KW_SERVICE", "KW_END_SERVICE", "KW_INCLUSIVE", "KW_EXCLUSIVE", "KW_USER",
    "KW_END_ACCESS", "KW_ACCESS", "KW_GROUP", "KW_ALL_USERS", "KW_TERMINAL", "KW_NON_TERMINAL",
    "KW_EXECUTABLE", "KW_REFERENCE", "KW_QUESTION_INFO", "KW_NO_FORMALISM", "KW_STOP_ALLOWED",
    "KW_STOP_NOT_ALLOWED", "KW_NO_HISTORIC", "KW_HISTORIC", "KW_NO_INFO", "KW_INFO_TEXT", "KW_ONE_OBJECT",
    "KW_SEVERAL_OBJECTS", "KW_LST_CHECK_MARKS", "KW_CHECK_MARK", "KW_ON", "KW_OFF", "KW_COMM_STD_OUT",
    "KW_COMM_NMS", "KW_COMM_NAMMED_PIPE", "KW_INPUT_FORMALISM", "KW_PROTOCOL", "KW_SAFE", "KW_UNSAFE",
    "KW_AND", "KW_BEGIN_PRECONDITION", "KW_END_PRECONDITION", "KW_FALSE", "KW_NOT", "KW_OR", "KW_TRUE",
    "KW_ARCHITECTURE", "KW_LAUNCHED_OK", "KW_LAUNCHED_PB", "KW_NEVER_LAUNCHED", "KW_NEXT_ARE_SUBTREES",
    "KW_FRENCH", "KW_ENGLISH", "KW_SPANISH", "KW_GERMAN", "KW_END",
};
} // namespace

// The range test comes before the indexing, so a code outside the table raises range_failure
// instead of reading past its end.
const char* image(token t) {
  if (t < 0 || t >= nb_tokens) throw range_failure("QTREE_PARSER_TOKENS.IMAGE");
  return literals[static_cast<std::size_t>(t)];
}

} // namespace qtree_parser_tokens

namespace {

namespace tk = qtree_parser_tokens;

// Overwritten by the next identifier that is no keyword; last_ident returns a reference to it, not
// a copy.
vt_strings::vstring ident;
std::int32_t number = 0;

// Longer tokens cannot come from one buffer fill.
constexpr int max_token = 8192;

} // namespace

namespace qtree_lexical_hooks {

// Folds the digits from left to right and expects nothing but digits in text. Leading zeros do no
// harm.
int number_token(const char* text, int length) {
  // A number too long for one buffer fill is out of range as well.
  if (length > max_token)
    vexa_lexical_hooks::out_of_range(std::string_view(text, static_cast<std::size_t>(length)), false, qtree_lexical_io::yy_line_number(),
                 qtree_lexical_io::yy_begin_column(), utilitaires_traces::categorie_de_traces::u_qtree_parser);
  // 64 bits leave room for one step past the limit, and the test after each digit stops the growth
  // there: "2147483647" passes, while "2147483648" reaches 214748364 * 10 + 8 and is reported.
  std::int64_t v = 0;
  for (int k = 0; k < length; ++k) {
    v = v * 10 + (text[k] - '0');
    if (v > 2147483647)
      vexa_lexical_hooks::out_of_range(std::string_view(text, static_cast<std::size_t>(length)), false,
                                       qtree_lexical_io::yy_line_number(), qtree_lexical_io::yy_begin_column(),
                                       utilitaires_traces::categorie_de_traces::u_qtree_parser);
  }
  number = static_cast<std::int32_t>(v);
  return tk::NUMBER;
}

// Keywords are recognised in either case, identifiers keep the case written: "Service" becomes
// "SERVICE" and gives KW_SERVICE, "Menu1" matches no literal and gives IDENT with "Menu1" in
// ident.
int word_token(const char* text, int length) {
  if (length > max_token) fatal();
  const std::string_view word(text, static_cast<std::size_t>(length));
  std::string up(word);
  for (char& c : up)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // The + 3 skips "KW_", so the search must start at the first keyword: the literals before it
  // have no such prefix.
  for (int t = tk::first_keyword; t < tk::nb_tokens; ++t)
    if (up == tk::image(static_cast<tk::token>(t)) + 3) return t;
  // Reached by non-keywords only; a word too long for a vstring fails here, before ident is
  // changed.
  ident = vt_strings::to_vstring(word);
  return tk::IDENT;
}

void skipped(char c) {
  utilitaires_traces::affiche_trace_c(utilitaires_traces::categorie_de_traces::u_qtree_parser, c);
}

// offset is the place of the byte within the current token: a token that begins at column 3 with
// the NUL at offset 5 is reported at column 8.
void nul_byte(int offset) {
  const std::string message = "A description file cannot hold a NUL character (file " +
                              qtree_parser::current_file_name() + ", line" +
                              images::integer(qtree_lexical_io::yy_line_number()) + ", column" +
                              images::integer(qtree_lexical_io::yy_begin_column() + offset) + ")";
  // With this text yyerror already throws; the throw below keeps the function from returning
  // whatever yyerror does.
  qtree_parser::yyerror(message, true);
  throw qtree_parser::qtree_syntaxic_error(message);
}

void comment(const char* text, int length) {
  // The search goes by length, since a string function would stop at the very byte looked for.
  const void* nul = std::memchr(text, 0, static_cast<std::size_t>(length));
  if (nul) nul_byte(static_cast<int>(static_cast<const char*>(nul) - text));
}

void fatal() {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_qtree_parser, "Caractere illegal?");
  current_display::put_error(" Fatal error while parsing file, probably due to an extended ASCII character.",
                             false, false);
  throw vt_api_environment_communication::vt_processed_with_problem("YYLEX");
}

// The scanner's own message goes to the trace only; the user sees the general text of fatal, which
// throws.
void flex_failure(const char* msg) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_qtree_parser, msg);
  fatal();
}

} // namespace qtree_lexical_hooks

namespace qtree_lexical_parser {

qtree_parser_tokens::token yylex() {
  return static_cast<qtree_parser_tokens::token>(qtree_lexical_hooks::next_token());
}
const vt_strings::vstring& last_ident() { return ident; }
std::int32_t last_number() { return number; }

// The reverse of word_token, used to write files that can be read back: KW_END gives "end". It
// makes sense for KW_ tokens only, as three characters are cut from any name.
std::string get_keyword(qtree_parser_tokens::token t) {
  std::string s = std::string(qtree_parser_tokens::image(t)).substr(3);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

} // namespace qtree_lexical_parser
