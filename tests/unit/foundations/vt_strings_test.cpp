/*
 * Pins down vstring, a text of at most 350 characters kept as a length and a fixed array of cells:
 * conversion, joining, search, cutting, order, and stream input and output. Equality compares
 * whole values, so an operation that shortens or builds a text must leave the cells behind it NUL.
 * Positions count from 1. The type of a failure tells its cause, for example string_too_long for
 * an operand and vstring_too_long for a joined result, and the tests fix which one comes first. A
 * few helpers of types_predefinis follow at the end.
 */
#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>

#include "TOOL_API/types_predefinis.hpp"
#include "TOOL_API/vt_strings.hpp"

using namespace vt_strings;

namespace {

vstring vs(const std::string& s) { return to_vstring(s); }
std::string a_s(std::size_t n, char c = 'a') { return std::string(n, c); }

// The cells past the text must stay NUL, or whole-value equality breaks.
bool tail_is_clear(const vstring& v) {
  // The text takes the cells 0 to l - 1, so the check starts at l.
  for (int i = v.l; i < vstring_size; ++i)
    if (v.s[i] != '\0') return false;
  return true;
}

} // namespace

TEST(VtStrings, ConversionBounds) {
  EXPECT_EQ(length(vs(a_s(350))), 350);
  EXPECT_THROW(vs(a_s(351)), string_too_long);
  EXPECT_EQ(vs(""), empty_vstring);
  EXPECT_EQ(to_string(vs("abc")), "abc");
  EXPECT_EQ(to_string(to_vstring('x')), "x");
  EXPECT_EQ(to_string(empty_vstring), "");
  // NUL is an ordinary character of the text.
  EXPECT_EQ(length(vs(std::string("a\0b", 3))), 3);
}

TEST(VtStrings, FailureNamesAndAliases) {
  // Names are in capitals with the unit in front; range_failure belongs to no unit and has no
  // prefix.
  EXPECT_EQ(string_too_long().name(), "VT_STRINGS.STRING_TOO_LONG");
  EXPECT_EQ(vstring_too_long().name(), "VT_STRINGS.VSTRING_TOO_LONG");
  EXPECT_EQ(vstring_index_error().name(), "VT_STRINGS.VSTRING_INDEX_ERROR");
  EXPECT_EQ(vstring_argument_error().name(), "VT_STRINGS.VSTRING_ARGUMENT_ERROR");
  EXPECT_EQ(range_failure().name(), "RANGE_FAILURE");
  EXPECT_EQ(types_predefinis::panique_a_bord().name(), "TYPES_PREDEFINIS.PANIQUE_A_BORD");
  EXPECT_EQ(types_predefinis::not_implemented().name(), "TYPES_PREDEFINIS.NOT_IMPLEMENTED");
  EXPECT_EQ(types_predefinis::cancelled_operation().name(), "TYPES_PREDEFINIS.CANCELLED_OPERATION");
  EXPECT_EQ(io_exceptions::end_error().name(), "IO_EXCEPTIONS.END_ERROR");
  // The inner unit's names are the same types.
  EXPECT_THROW(vs(a_s(351)), vt_strings::internal_vt_strings::string_too_long);
  // Caught through the common base, the failure still gives the name of the type that was thrown.
  try {
    vs(a_s(400));
  } catch (const vantor_failure& f) {
    EXPECT_EQ(f.name(), "VT_STRINGS.STRING_TOO_LONG");
  }
}

TEST(VtStrings, ConcatenationLimitsAndForms) {
  EXPECT_EQ(length(vs(a_s(200)) & vs(a_s(150, 'b'))), 350);
  EXPECT_THROW(vs(a_s(200)) & vs(a_s(151)), vstring_too_long);
  EXPECT_THROW(vs(a_s(350)) & 'x', vstring_too_long);
  // The plain string is converted before the joining, so its own length is what fails here.
  EXPECT_THROW(vs("a") & a_s(351), string_too_long);
  EXPECT_EQ(vs("ab") & empty_vstring, vs("ab"));
  EXPECT_EQ(empty_vstring & vs("ab"), vs("ab"));

  EXPECT_EQ(vs("ab") & "cd", vs("abcd"));
  EXPECT_EQ("ab" & vs("cd"), vs("abcd"));
  EXPECT_EQ('a' & vs("b"), vs("ab"));
  EXPECT_EQ(vs("a") & 'b', vs("ab"));
  EXPECT_EQ(concat("ab", "cd"), vs("abcd"));
  EXPECT_EQ(concat("ab", 'c'), vs("abc"));
  EXPECT_EQ(concat('a', "bc"), vs("abc"));
  EXPECT_EQ(concat('a', 'b'), vs("ab"));
  EXPECT_EQ(concat_str(vs("ab"), "cd"), "abcd");
  EXPECT_EQ(concat_str("ab", vs("cd")), "abcd");
  // Both operands fit by themselves; it is the total of 351 that fails.
  EXPECT_THROW(concat(a_s(300), a_s(51)), vstring_too_long);
  EXPECT_TRUE(tail_is_clear(vs("abc") & vs("de")));
}

TEST(VtStrings, ReplicateAndErase) {
  EXPECT_EQ(replicate('z', 350), vs(a_s(350, 'z')));
  // Too many characters is an index error, while a count below 1 is a range failure.
  EXPECT_THROW(replicate('z', 351), vstring_index_error);
  EXPECT_THROW(replicate('z', 0), range_failure);
  vstring v = vs("hello");
  erase(v);
  EXPECT_EQ(v, empty_vstring);
}

TEST(VtStrings, Index) {
  struct Case { const char* subject; const char* pattern; int expected; };
  // The result is the position of the first match, or 0 for none. An empty pattern is found at 1,
  // even in an empty text. In "aab" the first "a" is a false start and the match begins at 2.
  const Case cases[] = {
      {"abcabc", "ca", 3}, {"abcabc", "abc", 1}, {"abc", "", 1}, {"", "", 1},
      {"ab", "abc", 0},    {"abc", "x", 0},      {"aab", "ab", 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(index(vs(c.subject), vs(c.pattern)), c.expected) << c.subject << " / " << c.pattern;
    EXPECT_EQ(contains(vs(c.subject), vs(c.pattern)), c.expected != 0);
  }
}

TEST(VtStrings, SubStrings) {
  const vstring hello = vs("hello");
  EXPECT_EQ(left(hello, 5), hello);
  EXPECT_EQ(left(hello, 2), vs("he"));
  EXPECT_THROW(left(hello, 6), vstring_index_error);
  EXPECT_EQ(right(hello, 3), vs("llo"));
  EXPECT_THROW(right(hello, 6), vstring_index_error);
  // Four characters from position 2 end exactly on the last one; from position 3 they would need a
  // sixth.
  EXPECT_EQ(substr(hello, 2, 4), vs("ello"));
  EXPECT_THROW(substr(hello, 3, 4), vstring_index_error);
  EXPECT_TRUE(tail_is_clear(substr(hello, 2, 2)));
  // pos and len below 1 are range failures.
  EXPECT_THROW(left(hello, 0), range_failure);
  EXPECT_THROW(right(hello, -1), range_failure);
  EXPECT_THROW(substr(hello, 0, 1), range_failure);
  EXPECT_THROW(substr(hello, 1, 0), range_failure);

  // Single characters: len = 1 is checked before anything else.
  EXPECT_EQ(right_char(vs("abc"), 1), 'c');
  EXPECT_EQ(left_char(vs("abc"), 1), 'a');
  EXPECT_EQ(substr_char(vs("abc"), 2, 1), 'b');
  EXPECT_THROW(right_char(empty_vstring, 1), vstring_index_error);
  EXPECT_THROW(left_char(empty_vstring, 1), vstring_index_error);
  EXPECT_THROW(substr_char(vs("abc"), 4, 1), vstring_index_error);
  EXPECT_THROW(right_char(vs("abc"), 2), vstring_argument_error);
  // Both the text and the length are wrong here, and the length decides which failure is thrown.
  EXPECT_THROW(left_char(empty_vstring, 0), vstring_argument_error);
  EXPECT_THROW(substr_char(vs("abc"), 0, 2), vstring_argument_error);
}

TEST(VtStrings, Transformations) {
  // Only the plain letters a to z change; the byte E9 is kept as it is.
  EXPECT_EQ(upper(vs("aZ9\xE9z")), vs("AZ9\xE9Z"));
  EXPECT_EQ(lower(vs("AbC\xC9")), vs("abc\xC9"));
  EXPECT_EQ(ltrim(vs("   ")), empty_vstring);
  EXPECT_EQ(ltrim(vs("  a b ")), vs("a b "));
  EXPECT_EQ(rtrim(vs("  a  ")), vs("  a"));
  // Trimming removes blanks only, so a tab stays on either side.
  EXPECT_EQ(ltrim(vs("\ta")), vs("\ta"));
  EXPECT_EQ(rtrim(vs("a\t")), vs("a\t"));
  // A shortened text would differ from an equal one if the old blanks stayed in its cells.
  EXPECT_TRUE(tail_is_clear(rtrim(vs("ab   "))));
}

TEST(VtStrings, Substitute) {
  struct Case { char c; const char* by; const char* in; const char* expected; };
  // An empty replacement deletes the character. Inserted text is not searched again: "a" replaced
  // by "aa" gives "aa" and stops.
  const Case cases[] = {
      {'/', "::", "a/b/", "a::b::"}, {'x', "", "xaxx", "a"}, {'a', "aa", "a", "aa"},
      {'a', "b", "", ""},            {'q', "zz", "abc", "abc"},
  };
  for (const auto& c : cases) {
    const vstring r = substitute(c.c, vs(c.by), vs(c.in));
    EXPECT_EQ(r, vs(c.expected)) << c.in;
    EXPECT_TRUE(tail_is_clear(r));
  }
  EXPECT_EQ(length(substitute('a', vs("bb"), vs(a_s(175)))), 350);
  // 176 characters doubled make 352. This overflow is a range failure, not the vstring_too_long of
  // a joining.
  EXPECT_THROW(substitute('a', vs("bb"), vs(a_s(176))), range_failure);
}

TEST(VtStrings, LexicalOrder) {
  // An empty text comes before any other, and a text before its own extensions, as "a" before
  // "ab".
  EXPECT_TRUE(empty_vstring < vs("a"));
  EXPECT_FALSE(vs("a") < empty_vstring);
  EXPECT_FALSE(empty_vstring < empty_vstring);
  EXPECT_FALSE(empty_vstring > empty_vstring);
  EXPECT_TRUE(empty_vstring <= empty_vstring);
  EXPECT_TRUE(empty_vstring >= empty_vstring);
  EXPECT_TRUE(vs("ab") < vs("b"));
  EXPECT_TRUE(vs("a") < vs("ab"));
  EXPECT_TRUE(vs("Z") < vs("a"));
  // Characters compare as unsigned bytes; as signed ones, C8 would be negative and come before
  // "z".
  EXPECT_TRUE(vs("\xC8") > vs("z"));
  EXPECT_TRUE("a" < vs("b"));
  EXPECT_TRUE(vs("b") > "a");
  EXPECT_TRUE(vs("b") >= "b");
  EXPECT_TRUE("b" <= vs("b"));
  EXPECT_THROW((void)(vs("a") < a_s(351)), string_too_long);
}

TEST(VtStrings, CStrings) {
  // The conversion stops at the first NUL, so "def" is ignored.
  const cstring cs = {'a', 'b', 'c', '\0', 'd', 'e', 'f'};
  EXPECT_EQ(cstring_to_vstring(cs), vs("abc"));
  EXPECT_EQ(cstring_to_vstring(cstring{'\0'}), empty_vstring);
  // The closing NUL is part of the result, so even an empty text gives an array of one character.
  EXPECT_EQ(vstring_to_cstring(vs("abc")), (cstring{'a', 'b', 'c', '\0'}));
  EXPECT_EQ(vstring_to_cstring(empty_vstring), cstring{'\0'});

  cstring long_one(351, 'a');
  long_one.push_back('\0');
  EXPECT_THROW(cstring_to_vstring(long_one), string_too_long);
  cstring just_fits(350, 'a');
  just_fits.push_back('\0');
  EXPECT_EQ(length(cstring_to_vstring(just_fits)), 350);
  // No NUL inside the array.
  EXPECT_THROW(cstring_to_vstring(cstring(350, 'a')), string_too_long);
  EXPECT_THROW(cstring_to_vstring(cstring{'a', 'b'}), range_failure);
}

TEST(VtStrings, PutWidths) {
  struct Case { const char* text; int width; const char* expected; };
  // A width cuts a longer text and fills a shorter one with blanks on the right; 0 writes the text
  // as it is.
  const Case cases[] = {{"hello", 3, "hel"}, {"hi", 5, "hi   "}, {"hello", 0, "hello"},
                        {"", 0, ""},         {"", 2, "  "},      {"abc", 3, "abc"}};
  for (const auto& c : cases) {
    std::ostringstream out;
    put(out, vs(c.text), c.width);
    EXPECT_EQ(out.str(), c.expected);
  }
  std::ostringstream line;
  put_line(line, vs("ab"), 3);
  EXPECT_EQ(line.str(), "ab \n");

  // A pad of more than 350 blanks fails after the text is written.
  std::ostringstream wide;
  // 353 - 2 asks for 351 blanks, one more than allowed. The text is already out by then, so the
  // stream keeps "ab".
  EXPECT_THROW(put(wide, vs("ab"), 353), vstring_index_error);
  EXPECT_EQ(wide.str(), "ab");
}

TEST(VtStrings, GetLines) {
  // A call takes at most 350 characters, so the first line comes as 350 and 50. After the line of
  // b, one empty result is its leftover line end and the next is the real blank line.
  std::istringstream in(a_s(400) + "\n" + a_s(350, 'b') + "\n\nlast");
  vstring v = vs("junk");
  get(in, v);
  EXPECT_EQ(v, vs(a_s(350)));
  get(in, v);
  EXPECT_EQ(v, vs(a_s(50)));
  get(in, v);
  EXPECT_EQ(v, vs(a_s(350, 'b')));
  get(in, v);  // the line end left after exactly 350 characters
  EXPECT_EQ(v, empty_vstring);
  get(in, v);
  EXPECT_EQ(v, empty_vstring);
  get(in, v);
  EXPECT_EQ(v, vs("last"));
  EXPECT_THROW(get(in, v), io_exceptions::end_error);
  // The failed read leaves the variable with its former text.
  EXPECT_EQ(v, vs("last"));
}

TEST(TypesPredefinis, IntImagesAndLanguages) {
  EXPECT_EQ(types_predefinis::int_to_string(0), "0");
  EXPECT_EQ(types_predefinis::int_to_string(-7), "-7");
  EXPECT_EQ(types_predefinis::int_to_string(INT_MAX), "2147483647");
  // INT_MIN has no positive counterpart in an int, so an image made by negating first would
  // overflow.
  EXPECT_EQ(types_predefinis::int_to_string(INT_MIN), "-2147483648");
  using types_predefinis::languages;
  EXPECT_EQ(types_predefinis::image(languages::french), "FRENCH");
  EXPECT_EQ(types_predefinis::image(languages::spanish), "SPANISH");
  EXPECT_EQ(types_predefinis::image(languages::english), "ENGLISH");
  EXPECT_EQ(types_predefinis::image(languages::german), "GERMAN");
}
