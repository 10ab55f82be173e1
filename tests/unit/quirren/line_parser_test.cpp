// The line tokenizer: words and separators, integers, expectations and
// counted texts, and its error report.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"
#include "classes/line_parser.hpp"
#include "tests/unit/quirren/report.hpp"

// A syntax error ends the run through the lightweight tool's end path.
VtEndStatus VtServiceMain(int, char**) { return kVt_EndNoProblem; }

namespace {

// One text read several times by the same parser. A stop of '\0' adds no ending character to the
// separators.
struct WordCase {
  std::string text;
  std::string separators;
  char stop;
  // An empty last word shows that readWord stays on the character that ended the word: in "  ab
  // cd,ef" the second read still stands on the comma.
  std::vector<std::string> words;  // successive readWord results
};

TEST(LineParser, Words) {
  const std::vector<WordCase> cases = {
      // Blanks end a word only when they are separators.
      {"  ab cd,ef", ",", '\0', {"ab cd", ""}},
      {"  ab cd,ef", ", ", '\0', {"ab", "cd", ""}},
      {"\tab\tcd", " ", '\0', {"ab\tcd", ""}},
      {"x(y)", "(", '\0', {"x", ""}},
      {"abc;def", "", ';', {"abc", ""}},
      {"", ",", '\0', {""}},
      // Only the first 12 characters of a set are separators.
      {"a1b2", "abcdefghijkl1", '\0', {"", ""}},
      {"z1m", "abcdefghijkl1", '\0', {"z1m"}},
  };
  for (const auto& c : cases) {
    LineParser lp(c.text);
    lp.setSeparators(c.separators);
    std::string word;
    // The parser is kept between reads, so each one starts where the last stopped. The return
    // value is the length of the word, 0 when there is none.
    for (const std::string& want : c.words) {
      EXPECT_EQ(lp.readWord(word, c.stop), static_cast<int>(want.size())) << c.text;
      EXPECT_EQ(word, want) << c.text;
    }
  }
}

TEST(LineParser, IntegersPositionsAndStreams) {
  LineParser lp("12, x ,-1,7q");
  lp.setSeparators(",");
  int v = 0;
  EXPECT_TRUE(lp.readInteger(v));
  EXPECT_EQ(v, 12);
  EXPECT_EQ(lp.expect(','), ',');
  // Captures the message of this one call. The word is "x " with its trailing blank, hence two
  // blanks before "to"; the failed conversion also sets v to -1.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(lp.readInteger(v));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "\ncouldn't convert x  to integer value !!\n\n");
  EXPECT_EQ(v, -1);
  lp.expect(',');
  // Gives v another value, so that the -1 checked below must come from this read.
  v = 5;
  EXPECT_FALSE(lp.readInteger(v));  // -1 itself reads as a failure
  EXPECT_EQ(v, -1);
  lp.expect(',');
  // Digits at the start of the word are enough: "7q" gives 7, and the whole word is passed, which
  // leaves the parser at the end.
  EXPECT_TRUE(lp.readInteger(v));
  EXPECT_EQ(v, 7);
  EXPECT_EQ(lp.current(), '\0');
  v = 3;
  EXPECT_FALSE(lp.readInteger(v));  // no word: value kept
  EXPECT_EQ(v, 3);
  EXPECT_TRUE(lp.atEnd());
  // Steps back from the end onto the last character; at the start of a text, as with first below,
  // it returns false.
  EXPECT_TRUE(lp.backUp());
  EXPECT_EQ(lp.current(), 'q');

  LineParser first("ab");
  EXPECT_FALSE(first.backUp());
  // '\0' as the expected character accepts whatever comes next and returns it.
  EXPECT_EQ(first.expect('\0'), 'a');
  EXPECT_EQ(toInteger(" 42abc"), 42);

  std::istringstream in("one line\nsecond\n");
  // Each parser takes one line from the stream. The declarators are initialised from left to
  // right, so a gets the first line.
  LineParser a(in), b(in);
  EXPECT_EQ(a.text(), "one line");
  EXPECT_EQ(b.text(), "second");
  std::ostringstream os;
  a.expect('o');
  printLineParser(os, a);
  EXPECT_EQ(os.str(), "LineParser :\none line\nat char 1\n");
}

TEST(LineParser, CountedTextsKeepTheSeparators) {
  LineParser lp("11:declaration,0:,3:a,b)");
  lp.setSeparators(",)");
  std::string text;
  EXPECT_EQ(lp.readCounted(text), 11);
  EXPECT_EQ(text, "declaration");
  lp.expect(',');
  // A count of zero is valid and clears the text left by the previous read.
  EXPECT_EQ(lp.readCounted(text), 0);
  EXPECT_EQ(text, "");
  lp.expect(',');
  EXPECT_EQ(lp.readCounted(text), 3);
  EXPECT_EQ(text, "a,b");  // the count, not the separators, ends the text
  std::string word;
  EXPECT_EQ(lp.readWord(word, '\0'), 0);  // ")" is a separator again
  EXPECT_EQ(lp.expect(')'), ')');
}

// The report as it must begin on standard error. The position is where the parser stood when it
// gave up: for "  x" it is 3, just past the x.
std::string report(const std::string& line, const std::string& expected, int position) {
  return "\n Error parsing file; At line :\n" + line + "\n expected " + expected + " around character number " +
         std::to_string(position) + "\n";
}

struct ErrorCase {
  std::string text;
  int step;  // what is tried: 0 expect ':', 1 expect any, 2 readCounted
  std::string message;
};

TEST(LineParser, ErrorsEndTheRun) {
  const std::vector<ErrorCase> cases = {
      {"  x", 0, report("  x", "character :", 3)},
      {"  ", 0, report("  ", "character ':' but reached EOL", 2)},
      {"", 1, report("", "character '' but reached EOL", 0)},
      {"5:abc", 2, report("5:abc", "counted text", 2)},
      {"x:abc", 2, report("x:abc", "counted text", 1)},
      {":abc", 2, report(":abc", "counted text", 0)},
      {"-1:abc", 2, report("-1:abc", "counted text", 2)},
      {"3;abc", 2, report("3;abc", "counted text", 5)},
      {"3", 2, report("3", "character ':' but reached EOL", 1)},
  };
  // Each case runs in a child process that has to exit with code 1, so an error that ends the run
  // does not end the test.
  for (const auto& c : cases)
    EXPECT_EXIT(
        {
          LineParser lp(c.text);
          std::string s;
          if (c.step == 0) lp.expect(':');
          if (c.step == 1) lp.expect('\0');
          if (c.step == 2) lp.readCounted(s);
        },
        testing::ExitedWithCode(1), beginsWith(c.message))
        << c.text;
}

}  // namespace
