// Token names and the text pool of the semantic values.
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_parser_tokens.hpp"

#include <array>
#include <deque>

namespace tessel_parser::tokens {

// Holds the semantic values shared by scanner and parser and the pool of texts they point into.
yystype yylval;
yystype yyval;

namespace {
// A deque keeps its elements in place as it grows at the end, so pointers given out by keep_text
// stay valid.
std::deque<std::string>& pool() {
  static std::deque<std::string> p;
  return p;
}
} // namespace

const char* image(token t) {
  // Must follow the order of the token enumeration, which supplies the index.
  static constexpr std::array<const char*, token_count> names = {
      "END_OF_INPUT", "ERROR", "IDENTIFIER", "INT_DECLARE", "STR_DECLARE", "LIST_DECLARE",
      "ATTRIBUTE", "TYPE_NODE", "INHIBITOR_TOK", "VALUATION_TOK", "STR", "INT", "STR_REGEXP",
      "BOOL_OP", "AND_OP", "OR_OP", "NOT_OP", "ADD_OP", "MULT_OP", "FOR_TOK", "WHILE_TOK",
      "LOOP_TOK", "END_TOK", "IF_TOK", "THEN_TOK", "ELSE_TOK", "CREATE_TOK", "CONNECT_TOK",
      "DELETE_TOK", "MERGE_TOK", "APPEND_TOK", "SET_TOK", "PRINT_TOK", "IN_TOK", "TO_TOK", "AT_TOK",
      "AND_TOK", "INTO_TOK", "';'", "':'", "'&'", "','", "'('", "')'", "'['", "']'", "'{'", "'}'",
      "'''", "'|'", "DOTS_TOK", "WARN_TOK", "SILENT_TOK", "FAIL_TOK", "VERBOSE_TOK", "DEBUG_TOK",
      "AFFECT_TOK"};
  const auto i = static_cast<std::size_t>(t);
  // A negative token converts to a huge index and also gives "?".
  return i < names.size() ? names[i] : "?";
}

const std::string* keep_text(std::string text) {
  pool().push_back(std::move(text));
  return &pool().back();
}

// Pointers from keep_text dangle after this.
void clear_texts() { pool().clear(); }

} // namespace tessel_parser::tokens
