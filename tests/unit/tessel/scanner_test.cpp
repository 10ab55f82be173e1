// Token positions and start conditions of the Tessel scanner.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <tuple>
#include <vector>

#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_lexer.hpp"

namespace tk = tessel_parser::tokens;
namespace io = tessel_lexer::io;

namespace {

// Scans text from std::cin; the scanner's copies go to a string.
struct scan {
  // Resetting before the swap keeps what an earlier scan left behind out of this one.
  explicit scan(const std::string& text) : in(text) {
    io::reset();
    old_in = std::cin.rdbuf(in.rdbuf());
    old_out = std::cout.rdbuf(out.rdbuf());
  }
  // The streams get their own buffers back before in and out are destroyed; otherwise std::cin and
  // std::cout would point at dead buffers.
  ~scan() {
    std::cin.rdbuf(old_in);
    std::cout.rdbuf(old_out);
    io::reset();
  }
  std::istringstream in;
  std::ostringstream out;
  std::streambuf* old_in;
  std::streambuf* old_out;
};

using pos = std::tuple<tk::token, int, int, int>; // token, line, begin, end column

// The END_OF_INPUT entry is kept as the last one. The copied text is taken while s still lives,
// since it sits in s.out.
std::vector<pos> positions(const std::string& text, std::string* copied = nullptr) {
  scan s(text);
  std::vector<pos> r;
  for (;;) {
    const tk::token t = tessel_lexer::yylex();
    r.emplace_back(t, io::yy_line_number(), io::yy_begin_column(), io::yy_end_column());
    if (t == tk::END_OF_INPUT) break;
  }
  if (copied) *copied = s.out.str();
  return r;
}

} // namespace

TEST(TesselScanner, FirstTokenAtColumnTwo) {
  const auto p = positions("int $ab;\nprint 1\n");
  const std::vector<pos> want = {
      {tk::INT_DECLARE, 1, 2, 4}, {tk::IDENTIFIER, 1, 6, 8}, {tk::SEMICOLON, 1, 9, 9},
      {tk::PRINT_TOK, 2, 1, 5},   {tk::INT, 2, 7, 7},        {tk::END_OF_INPUT, 3, 8, 0}};
  EXPECT_EQ(p, want);
}

// "set" fills characters 3 to 5 of its line but is expected at 4 to 6: the shift by one falls on
// the first line that holds a token, not on the line feeds before it.
TEST(TesselScanner, LeadingLineFeedsCopiedAndCounted) {
  std::string copied;
  const auto p = positions("\n\n  set\n", &copied);
  EXPECT_EQ(copied, "\n\n");
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0], pos(tk::SET_TOK, 3, 4, 6));
}

// The start condition is read after each token and goes 3, 5, 7 and back to 3 at the end of input.
// Quotes and percent signs are not part of the values.
TEST(TesselScanner, StartConditionsAndValues) {
  scan s("x \"a\" %b%");
  EXPECT_EQ(tessel_lexer::yylex(), tk::ATTRIBUTE);
  EXPECT_EQ(tessel_lexer::dfa::yy_start(), 3);
  EXPECT_EQ(tessel_lexer::yylex(), tk::STR);
  EXPECT_EQ(*tk::yylval.s_val, "a");
  EXPECT_EQ(tessel_lexer::dfa::yy_start(), 5);
  EXPECT_EQ(tessel_lexer::yylex(), tk::STR_REGEXP);
  EXPECT_EQ(tessel_lexer::dfa::yy_start(), 7);
  EXPECT_EQ(*tk::yylval.s_regexp, "b");
  // A token without a value leaves the previous value.
  EXPECT_EQ(tessel_lexer::yylex(), tk::END_OF_INPUT);
  EXPECT_EQ(tk::yylval.typ, tk::token_type::SREGEXP);
  EXPECT_EQ(tessel_lexer::dfa::yy_start(), 3);
}

TEST(TesselScanner, LongLineCutWithNotice) {
  // 600000 characters exceed the 524288 bound checked below, yet the shortened line must still
  // give a STR token.
  const std::string big(600000, 'a');
  scan s("print \"" + big + "\"\n");
  EXPECT_EQ(tessel_lexer::yylex(), tk::PRINT_TOK);
  EXPECT_EQ(tessel_lexer::yylex(), tk::STR);
  // The read size bounds one line: its end is cut off.
  EXPECT_LT(tk::yylval.s_val->size(), 524288u);
  EXPECT_NE(s.out.str().find("characters, ... truncated."), std::string::npos);
}
