/*
 * Turns the text of a matched number or word into a token code, leaving its value in the shared
 * vxlval, and turns scanner failures into exceptions. yylex only casts the code that next_token
 * returns. number_token depends on last_token, the token before the number, to know whether a
 * minus precedes it. Illegal characters and numbers out of range are traced, shown to the user and
 * end the scan with vt_processed_with_problem.
 */
#include "PARSERS/vexa_lexical_parser.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "PARSERS/vexa_lexical_hooks.hpp"
#include "PARSERS/vexa_lexical_io.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/display/current_display.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"

namespace vexa_lexical_hooks {

namespace {

namespace tk = vexa_parser_tokens;

constexpr int max_token = 1024;

// The keyword texts, in token order from kw_cn.
constexpr std::array<std::string_view, tk::nb_tokens - tk::first_keyword> keywords = {
    "CN", "CA", "CT", "CM", "DB", "FB", "CB", "SC", "OC", "DI", "CI", "FI", "OS", "QQ", "DT",
    "FT", "PQ", "DE", "FE", "QT", "QO", "PO", "FC", "SS", "RS", "FS", "MS", "PI", "PT", "TQ",
    "AASKREG", "RELREG", "ACK_SESS", "END_TOOL", "STT_MSG", "FATAL_PB", "START_TOOL",
    "SESSION_VAR", "SEND_VEXA_FILE", "LOCK_MODEL", "UNLOCK_MODEL", "CHANGE_MODEL", "ASKREG",
};

} // namespace

// The value is built without its sign: the minus is a token of its own, and last_token must still
// name the token before this number when the limit is chosen. A failed check does not come back
// here, since out_of_range throws.
int number_token(const char* text, int length) {
  // A number too long for one buffer fill is out of range as well.
  if (length > max_token)
    out_of_range(std::string_view(text, static_cast<std::size_t>(length)), last_token == tk::moins, vexa_lexical_io::yy_line_number(),
                 vexa_lexical_io::yy_begin_column(), utilitaires_traces::categorie_de_traces::u_vexa_parser);
  // 2147483648 is taken only as the number of "-2147483648", which the
  // writers produce; it is kept as that value, which the minus leaves as it is.
  const std::int64_t largest = last_token == tk::moins ? 2147483648LL : 2147483647LL;
  // 64 bits are enough: v is checked after each digit, so it is at most 2147483648 before the next
  // multiplication by 10.
  std::int64_t v = 0;
  for (int k = 0; k < length; ++k) {
    v = v * 10 + (text[k] - '0');
    // Without a minus, "2147483648" passes nine digits as 214748364 and is refused at the tenth.
    // Leading zeros do no harm: "007" gives 7.
    if (v > largest)
      out_of_range(std::string_view(text, static_cast<std::size_t>(length)), last_token == tk::moins,
                   vexa_lexical_io::yy_line_number(), vexa_lexical_io::yy_begin_column(),
                   utilitaires_traces::categorie_de_traces::u_vexa_parser);
  }
  vxlval.typ = tk::type_lexeme::ival;
  vxlval.i_val = static_cast<tk::l_integer>(v == 2147483648LL ? INT32_MIN : v);
  return tk::number;
}

// The lookup uses an upper-case copy: "ca" matches entry 1 and gives first_keyword + 1, which is
// kw_ca, so the table and the enum must stay in the same order. A keyword leaves vxlval as it was.
int word_token(const char* text, int length) {
  if (length > max_token) fatal();
  const vt_strings::vstring word = vt_strings::to_vstring(std::string_view(text, static_cast<std::size_t>(length)));
  const vt_strings::vstring up = vt_strings::upper(word);
  const std::string_view key(up.s, static_cast<std::size_t>(up.l));
  for (std::size_t k = 0; k < keywords.size(); ++k)
    if (keywords[k] == key) return tk::first_keyword + static_cast<int>(k);
  vxlval.typ = tk::type_lexeme::sval;
  vxlval.s_val = word;
  return tk::ident;
}

void skipped(char c) {
  utilitaires_traces::affiche_trace_c(utilitaires_traces::categorie_de_traces::u_vexa_parser, c);
}

void fatal() { fatal(utilitaires_traces::categorie_de_traces::u_vexa_parser); }

void fatal(utilitaires_traces::categorie_de_traces category) {
  utilitaires_traces::affiche_trace(category, "Caractere illegal?");
  // The last false keeps put_error from throwing its own panique_a_bord, so that the exception
  // below is the one raised.
  current_display::put_error(" Fatal error while parsing file, probably due to an extended ASCII character.",
                             false, false);
  throw vt_api_environment_communication::vt_processed_with_problem("YYLEX");
}

void out_of_range(std::string_view digits, bool negative, std::int32_t line, std::int32_t column,
                  utilitaires_traces::categorie_de_traces category) {
  // Only the first digits of a long number are shown.
  const std::string shown = (negative ? "-" : "") + std::string(digits.substr(0, 24)) + (digits.size() > 24 ? "..." : "");
  utilitaires_traces::affiche_trace(category, "Nombre hors limites : " + shown);
  // images::integer puts a blank before a positive number, so "line" and "column" need none of
  // their own.
  current_display::put_error(" Fatal error while parsing file: the number " + shown +
                                 " is out of range (-2147483648 to 2147483647), line" + images::integer(line) +
                                 ", column" + images::integer(column) + ".",
                             false, false);
  throw vt_api_environment_communication::vt_processed_with_problem("YYLEX");
}

// The automaton's own failures under the scanner's names.
void flex_failure(const char* msg) {
  // The cause is told only by the wording of the message; one that matches no phrase becomes
  // aflex_internal_error, so the function never returns.
  const std::string_view m(msg);
  if (m.find("push-back overflow") != std::string_view::npos) throw vexa_lexical_io::pushback_overflow(msg);
  if (m.find("end of buffer missed") != std::string_view::npos) throw vexa_lexical_io::null_in_input(msg);
  if (m.find("jammed") != std::string_view::npos) throw vexa_lexical_parser::aflex_scanner_jammed(msg);
  throw vexa_lexical_parser::aflex_internal_error(msg);
}

} // namespace vexa_lexical_hooks

vexa_parser_tokens::token vexa_lexical_parser::yylex() {
  return static_cast<vexa_parser_tokens::token>(vexa_lexical_hooks::next_token());
}
