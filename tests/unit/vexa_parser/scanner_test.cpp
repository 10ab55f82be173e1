#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <string>
#include <vector>

#include "PARSERS/vexa_lexical_dfa.hpp"
#include "PARSERS/vexa_lexical_io.hpp"
#include "PARSERS/vexa_lexical_parser.hpp"
#include "tests/unit/support/temp_dir.hpp"

namespace {

namespace tk = vexa_parser_tokens;
namespace io = vexa_lexical_io;

// Tokens of the text, an integer token written "N=<value>", an ident
// "I=<text>", every other token its value; after each ":" the parser's
// reads of count characters are simulated by reading the digits' value.
std::vector<std::string> scan(const std::string& text) {
  temp_dir d;
  write_file(d.file("in"), text);
  io::open_input(d.file("in"));
  std::vector<std::string> out;
  std::int32_t last_number = 0;
  for (tk::token t = vexa_lexical_parser::yylex(); t != tk::end_of_input; t = vexa_lexical_parser::yylex()) {
    if (t == tk::number) {
      last_number = vxlval.i_val;
      out.push_back("N=" + std::to_string(vxlval.i_val));
    } else if (t == tk::ident) {
      out.push_back("I=" + vt_strings::to_string(vxlval.s_val));
    } else if (t == tk::dpoint) {
      std::string chars;
      for (std::int32_t k = 0; k < last_number; ++k) chars += io::input();
      out.push_back(":" + chars);
    } else {
      out.push_back(std::to_string(static_cast<int>(t)));
    }
  }
  io::close_input();
  return out;
}

TEST(Scanner, TokensOfTexts) {
  using V = std::vector<std::string>;
  const V cn = {std::to_string(tk::kw_cn), "2", "N=5", ":place", "7", "N=12", "3"};
  EXPECT_EQ(scan("CN(5:place,12)"), cn);
  EXPECT_EQ(scan("cn(5:place,12)"), cn);
  EXPECT_EQ(scan("Cn ( 5:place , 12 ).\n"), cn);
  EXPECT_EQ(scan("+12 -12 007"), (V{"N=12", "5", "N=12", "N=7"}));
  EXPECT_EQ(scan("12AB MO Start_Tool a|b_"),
            (V{"I=12AB", "I=MO", std::to_string(tk::kw_start_tool), "I=a|b_"}));
  EXPECT_EQ(scan("askreg AASKREG"), (V{std::to_string(tk::kw_askreg), std::to_string(tk::kw_aaskreg)}));
  EXPECT_EQ(scan(std::string("3:a\n\xe9") + ",1"), (V{"N=3", ":a\n\xe9", "7", "N=1"}));
  EXPECT_EQ(scan(""), V{});
  EXPECT_EQ(scan("FB()"), (V{std::to_string(tk::kw_fb), "2", "3"}));  // no final line feed
}

TEST(Scanner, EndOfInputRepeatsAndInputGivesNul) {
  temp_dir d;
  write_file(d.file("in"), "5:ab");
  io::open_input(d.file("in"));
  EXPECT_EQ(vexa_lexical_parser::yylex(), tk::number);
  EXPECT_EQ(vexa_lexical_parser::yylex(), tk::dpoint);
  EXPECT_EQ(io::input(), 'a');
  EXPECT_EQ(io::input(), 'b');
  EXPECT_EQ(io::input(), '\0');
  EXPECT_EQ(io::input(), '\0');
  EXPECT_EQ(vexa_lexical_parser::yylex(), tk::end_of_input);
  EXPECT_EQ(vexa_lexical_parser::yylex(), tk::end_of_input);
  io::close_input();
}

TEST(Scanner, LinesColumnsAndSavedLines) {
  temp_dir d;
  write_file(d.file("in"), "DB()\n  CN(3:abc,1)\n");
  io::open_input(d.file("in"));
  for (int k = 0; k < 4; ++k) vexa_lexical_parser::yylex();  // DB ( ) CN
  EXPECT_EQ(io::yy_line_number(), 2);
  EXPECT_EQ(io::yy_begin_column(), 3);
  EXPECT_EQ(io::yy_end_column(), 4);
  EXPECT_EQ(vexa_lexical_dfa::yytext(), "CN");
  EXPECT_EQ(vexa_lexical_dfa::yylength(), 2);
  vexa_lexical_parser::yylex();  // (
  vexa_lexical_parser::yylex();  // 3
  vexa_lexical_parser::yylex();  // :
  for (int k = 0; k < 3; ++k) io::input();
  EXPECT_EQ(vexa_lexical_parser::yylex(), tk::virg);
  EXPECT_EQ(io::yy_begin_column(), 8);  // the text's characters are not counted
  std::array<char, 350> buf{};
  const std::int32_t l = io::yy_get_token_line(buf);
  EXPECT_EQ(std::string(buf.data(), static_cast<std::size_t>(l)), "  CN(3:abc,1)\n");
  std::array<char, 5> small{};
  EXPECT_THROW(io::yy_get_token_line(small), range_failure);
  io::close_input();

  // A new input keeps the saved texts; only their numbers start again.
  write_file(d.file("other"), "FB()");
  io::open_input(d.file("other"));
  const std::int32_t l2 = io::yy_get_token_line(buf);
  EXPECT_EQ(std::string(buf.data(), static_cast<std::size_t>(l2)), "  CN(3:abc,1)\n");
  io::close_input();
}

TEST(Scanner, MissingFileIsTheOpenFailure) {
  EXPECT_THROW(io::open_input("/nonexistent/vexa"), io_exceptions::name_error);
}

// A FIFO is refused at once, without waiting for a writer.
TEST(Scanner, FifoIsRefusedWithoutWaiting) {
  temp_dir d;
  const std::string fifo = d.file("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_THROW(io::open_input(fifo), io_exceptions::use_error);
}

// An input that cannot be read fails; it never reads as a text that ends
// early (a short page or layout file would load without a word).
TEST(Scanner, UnreadableInputFailsInsteadOfEndingTheText) {
  temp_dir d;
  EXPECT_THROW(io::open_input(d.path().string()), io_exceptions::use_error);
  // Reading this process's memory at offset 0 is an input/output error.
  io::open_input("/proc/self/mem");
  EXPECT_THROW(vexa_lexical_parser::yylex(), io_exceptions::device_error);
  io::close_input();
  // The next input scans normally.
  EXPECT_EQ(scan("FB()"), (std::vector<std::string>{std::to_string(tk::kw_fb), "2", "3"}));
}

} // namespace
