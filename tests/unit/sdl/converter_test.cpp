// Text and number conversions, the rectangle text and the message table.
#include <gtest/gtest.h>

#include "sdl/model/basics.hpp"
#include "sdl/model/converter.hpp"

using namespace zeSDL;

// The four numbers are position and size. The bounding box holds two corners instead: 1, 2, 3, 4
// becomes 1, 2, 1+3=4, 2+4=6.
TEST(Converter, RectangleText) {
  EXPECT_EQ(ClsRecPaS(10, -5, 100, 40).get_PaS_as_String(), "10 -5 100 40");
  EXPECT_EQ(ClsRecPaS(0, 0, 0, 0).get_PaS_as_String(), "0 0 0 0");
  // Longer than the result and filled with other values, to show that the list is replaced and not
  // appended to.
  IntList l{9, 9, 9, 9, 9};
  ClsRecPaS(1, 2, 3, 4).get_BoundingBox(l);
  EXPECT_EQ(l, (IntList{1, 2, 4, 6}));
  ClsRecPaS(1, 2, 3, 4).get_PaS_as_IntList(l);
  EXPECT_EQ(l, (IntList{1, 2, 3, 4}));
}

TEST(Converter, BraceEscapingAndReplace) {
  EXPECT_EQ(Converter::StringToMAR_String("{x}"), "a\\{xa\\}");
  // Seven characters: each brace becomes three, an "a", a backslash and the brace itself, with the
  // x between them.
  EXPECT_EQ(Converter::StringToMAR_String("{x}").size(), 7u);
  EXPECT_EQ(Converter::StringToMAR_String("plain"), "plain");
  // The "}" pass runs first, so its inserted "a\" is not touched by the "{" pass.
  EXPECT_EQ(Converter::StringToMAR_String("}{"), "a\\}a\\{");
  // Inserted text is not searched again. Each "a" becomes "aa" once; a rescan would find new
  // matches without end.
  EXPECT_EQ(Converter::replace("aa", "a", "aa"), "aaaa");
  EXPECT_EQ(Converter::replace("xabx", "x", "-"), "-ab-");
  // An empty search text matches nothing and returns the input as it is.
  EXPECT_EQ(Converter::replace("abc", "", "z"), "abc");
  EXPECT_EQ(Converter::replace("", "a", "z"), "");
  // Matches are taken from the left without overlap: the first two letters become "b" and the
  // third is left over.
  EXPECT_EQ(Converter::replace("aaa", "aa", "b"), "ba");
}

// Only digits are accepted, so a sign or a blank fails. An empty text counts as 0, and a number
// too large for an int succeeds with the largest int.
TEST(Converter, StringToInt) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  } cases[] = {
      {"007", true, 7},        {"", true, 0},           {"-1", false, 55},
      {" 1", false, 55},       {"1a", false, 55},       {"2147483647", true, 2147483647},
      {"2147483648", true, 2147483647}, {"99999999999999999999", true, 2147483647},
  };
  for (const Case& c : cases) {
    // A value no successful case gives, so the failing cases show that the variable is left alone.
    int v = 55;
    EXPECT_EQ(Converter::String_To_Int(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
}

// Single blanks separate the items, and an empty item counts as 0: "10  20" gives 10, 0, 20.
// Unlike String_To_Int, a leading minus is accepted, and values out of range stop at the nearest
// limit.
TEST(Converter, IntLists) {
  struct Case {
    const char* text;
    bool ok;
    IntList list;
  } cases[] = {
      {"10 20 30", true, {10, 20, 30}}, {"42", true, {42}},       {"10  20", true, {10, 0, 20}},
      {" 5", true, {0, 5}},             {"5 ", true, {5, 0}},     {"10 x 3", false, {10}},
      {"", true, {}},
      // Negative numbers, as IntList_to_String writes them, read back.
      {"-1 2", true, {-1, 2}},          {"3 -40", true, {3, -40}},
      {"-2147483648 2147483647", true, {-2147483647 - 1, 2147483647}},
      {"-9999999999", true, {-2147483647 - 1}},
      {"1 -", false, {1}},              {"--1", false, {}},       {"+1", false, {}},
      {"1 - 2", false, {1}},            {"-1-2", false, {}},
  };
  for (const Case& c : cases) {
    // The old contents go even when the conversion fails; what remains then are the items read
    // before the bad one, so "10 x 3" leaves 10.
    IntList l{7, 7};
    EXPECT_EQ(Converter::IntListString_To_IntList(c.text, l), c.ok) << c.text;
    EXPECT_EQ(l, c.list) << c.text;
  }
  EXPECT_EQ(Converter::IntList_to_String({}), "");
  EXPECT_EQ(Converter::IntList_to_String({1, -2, 30}), "1 -2 30");
  // The smallest int is written as a subtraction because 2147483648 does not fit in an int before
  // the minus is applied.
  EXPECT_EQ(Converter::Int_to_String(-2147483647 - 1), "-2147483648");
}

TEST(Converter, DebugPrinterGoesToStderr) {
  testing::internal::CaptureStderr();
  DebugPrinter::print("a", false);
  DebugPrinter::print_iNumber(-3, true);
  // Each number is followed by a blank, the last one too, and the line is then ended; an empty
  // list gives just the line end.
  DebugPrinter::print_iList({1, 2});
  DebugPrinter::print_iList({});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "a-3\n1 2 \n\n");
}

TEST(Converter, MessageTable) {
  ClsMoAccessInfo info;
  EXPECT_EQ(info.get_Info(), 0);
  // The codes with a text of their own. The loop below expects the general "GetInfo-Error" for
  // each other code from 0 to 47, so a new message needs an entry here.
  const std::pair<int, const char*> own[] = {
      {4, "GET: requested symbol not part of location"},
      {7, "GET: page unknown"},
      {13, "INSERT: unconsidered symbol"},
      {15, "INSERT: location no diagram"},
      {16, "INSERT: page unknown"},
      {28, "PAGE-INSERT: page ID exists"},
      {29, "PAGE-INSERT: ancestor page unknown"},
      {30, "PAGE-DELETE: one page needed"},
  };
  for (int code = 0; code <= 47; ++code) {
    info.set_Info(code);
    std::string want = "GetInfo-Error";
    for (const auto& [c, t] : own)
      if (c == code) want = t;
    EXPECT_EQ(info.get_Info_Message(), want) << code;
  }
  // The reporter has its own numbering: its 26 gives the text that ClsMoAccessInfo has under 30,
  // and its own 30 has no text.
  EXPECT_EQ(ClsMoAccess_ErrorReporter(26).get_ErrorMessage(), "PAGE-DELETE: one page needed");
  EXPECT_EQ(ClsMoAccess_ErrorReporter(30).get_ErrorMessage(), "unspecified error");
}

// Tcl's surrogate halves (three bytes each) and the four-byte UTF-8 form of
// the same character, at both ends of the range beyond U+FFFF.
TEST(Converter, SurrogatePairsAndFourByteCharacters) {
  struct Case {
    std::string tcl, file;
  };
  // Worked for U+1F600: less 0x10000 it is 0xF600, whose upper ten bits 0x3D give D83D (ED A0 BD)
  // and lower ten bits 0x200 give DE00 (ED B8 80).
  const Case pairs[] = {
      {"\xED\xA0\x80\xED\xB0\x80", "\xF0\x90\x80\x80"},                // U+10000
      {"a\xED\xA0\xBD\xED\xB8\x80z", "a\xF0\x9F\x98\x80z"},            // U+1F600
      {"\xED\xAF\xBF\xED\xBF\xBF", "\xF4\x8F\xBF\xBF"},                // U+10FFFF
      {"\xED\xA0\xBD\xED\xB8\x80\xED\xA0\xBD\xED\xB8\x81", "\xF0\x9F\x98\x80\xF0\x9F\x98\x81"},
      {"", ""},
      {"plain \xC3\xA9 \xE2\x82\xAC", "plain \xC3\xA9 \xE2\x82\xAC"},  // no pair: unchanged
  };
  // Both directions are checked on each pair, so joining and splitting have to undo each other,
  // also with plain text around the pair.
  for (const Case& c : pairs) {
    EXPECT_EQ(Converter::join_Surrogates(c.tcl), c.file);
    EXPECT_EQ(Converter::split_Astral(c.file), c.tcl);
  }
  // Halves without a partner, or in the wrong order, stay as they are.
  for (const std::string lone : {"\xED\xA0\xBDx", "\xED\xB8\x80", "\xED\xB8\x80\xED\xA0\xBD", "\xED\xA0\xBD"})
    EXPECT_EQ(Converter::join_Surrogates(lone), lone);
  // Not a character beyond U+FFFF: beyond U+10FFFF, cut short, overlong.
  for (const std::string odd : {"\xF4\x90\x80\x80", "\xF0\x9F\x98", "\xF0\x8F\xBF\xBF"})
    EXPECT_EQ(Converter::split_Astral(odd), odd);
}
