// The scanner of reference and service files on small texts: keywords in
// any case, the written spelling of each keyword, identifiers, numbers,
// punctuation and what is skipped.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PARSERS/qtree_lexical_io.hpp"
#include "PARSERS/qtree_lexical_parser.hpp"

namespace {

namespace tk = qtree_parser_tokens;

// Holds what one scan returned, in reading order. idents gets an entry for an IDENT token and for
// no other kind, so it is often shorter than tokens.
struct scanned {
  std::vector<tk::token> tokens;
  std::vector<std::string> idents;
};

// Scans a text through a temporary file, because the scanner takes its input from a FILE*. The
// end-of-input token stops the loop and is not recorded.
scanned scan(const std::string& text) {
  std::FILE* f = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  qtree_lexical_io::begin_file(f);
  scanned r;
  // The bound turns a scanner that never reports the end of input into a failed comparison instead
  // of a test that hangs.
  for (int guard = 0; guard < 1000; ++guard) {
    const tk::token t = qtree_lexical_parser::yylex();
    if (t == tk::END_OF_INPUT) break;
    r.tokens.push_back(t);
    if (t == tk::IDENT) r.idents.push_back(vt_strings::to_string(qtree_lexical_parser::last_ident()));
  }
  qtree_lexical_io::reset({qtree_lexical_io::save_state().buffer});
  std::fclose(f);
  return r;
}

std::string mixed_case(std::string s) {
  // Even positions go to upper case, and an underscore counts as a position: "next_are" becomes
  // "NeXt_aRe".
  for (std::size_t i = 0; i < s.size(); i += 2)
    if (s[i] >= 'a' && s[i] <= 'z') s[i] = static_cast<char>(s[i] - 'a' + 'A');
  return s;
}

TEST(Scanner, EveryKeywordReadsBackInAnyCase) {
  // Walks the enumeration range itself, so a keyword added before nb_tokens is tested without an
  // edit here.
  for (int t = tk::first_keyword; t < tk::nb_tokens; ++t) {
    const std::string word = qtree_lexical_parser::get_keyword(static_cast<tk::token>(t));
    for (const std::string& w : {word, mixed_case(word)}) {
      const scanned s = scan(w + "\n");
      ASSERT_EQ(s.tokens.size(), 1u) << w;
      EXPECT_EQ(s.tokens[0], t) << w;
    }
  }
  EXPECT_EQ(qtree_lexical_parser::get_keyword(tk::KW_REFERENCE_FILE), "reference_file");
  EXPECT_EQ(qtree_lexical_parser::get_keyword(tk::KW_NEXT_ARE_SUBTREES), "next_are_subtrees");
}

TEST(Scanner, TokensOfATable) {
  struct row {
    std::string text;
    std::vector<tk::token> tokens;
    std::vector<std::string> idents;
  };
  const std::vector<row> rows = {
      {",$%():=/==>-'", {tk::VIRG, tk::DOLLARD, tk::PERCENT, tk::PAR_O, tk::PAR_F, tk::DPOINT, tk::EGAL,
                         tk::DIFFERENT, tk::FLECHE, tk::MOINS, tk::GUILLEMET}, {}},
      {"12 12ab a|b _x Endx", {tk::NUMBER, tk::IDENT, tk::IDENT, tk::IDENT, tk::IDENT}, {"12ab", "a|b", "_x", "Endx"}},
      {"/* c */ end /* d */ x\n", {tk::IDENT}, {"x"}},
      {"/* no end\nx", {tk::IDENT, tk::KW_END, tk::IDENT}, {"no", "x"}},
      {"\t\" . ; > * / \r\n", {}, {}},
      {"a/b", {tk::IDENT, tk::IDENT}, {"a", "b"}},
  };
  for (const row& r : rows) {
    const scanned s = scan(r.text);
    EXPECT_EQ(s.tokens, r.tokens) << r.text;
    EXPECT_EQ(s.idents, r.idents) << r.text;
  }
}

TEST(Scanner, AnIdentifierOverTheBoundIsRefused) {
  // 350 characters is the longest identifier accepted; one more throws.
  EXPECT_EQ(scan(std::string(350, 'a')).idents.size(), 1u);
  EXPECT_THROW(scan(std::string(351, 'a')), vt_strings::string_too_long);
}

} // namespace
