// Kind names, attribute messages, attribute sums, polar placement and the
// regular expressions of name patterns.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <climits>
#include <new>

// Has to come before pcre2.h, which uses it to map the generic names to the 8-bit ones; pcre2_code
// then matches the signature of pcre2_compile_8 below.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_interpret.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_regex.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_util.hpp"
#include "TOOL_API/vantor_failure.hpp"

namespace {
// Affects every pattern compiled in this process while it is true, so a test that sets it must
// clear it again.
bool compile_without_memory = false;
}

// The test program's own pcre2_compile: it stands in front of the
// library's, and with compile_without_memory set fails as PCRE2 does when
// it cannot get memory for the compiled program.
extern "C" pcre2_code* pcre2_compile_8(PCRE2_SPTR pattern, PCRE2_SIZE length, uint32_t options, int* error,
                                       PCRE2_SIZE* offset, pcre2_compile_context* context) {
  // Error code and offset are filled in as well, since a caller of pcre2_compile looks at them
  // once it gets a null result.
  if (compile_without_memory) {
    *error = PCRE2_ERROR_HEAP_FAILED;
    *offset = 0;
    return nullptr;
  }
  using compile_fn = pcre2_code* (*)(PCRE2_SPTR, PCRE2_SIZE, uint32_t, int*, PCRE2_SIZE*, pcre2_compile_context*);
  // RTLD_NEXT searches the objects after this one and so finds the library's function; a plain
  // call by name would come back here without end. Being static, the lookup is done once.
  static const auto library = reinterpret_cast<compile_fn>(dlsym(RTLD_NEXT, "pcre2_compile_8"));
  return library(pattern, length, options, error, offset, context);
}

namespace tu = tessel_util;
using pn_types::t_node_class;
using pn_types::t_node_enum;
using tessel_types::attribute_type;

// X_POS has no text of its own in this message, which therefore ends in a blank after "type".
TEST(TesselUtil, Messages) {
  EXPECT_EQ(tu::node_type_to_string(t_node_class(t_node_enum::immediate)), "immediate transition");
  EXPECT_EQ(tu::invalid_attribute_to_string(t_node_class(t_node_enum::queue), attribute_type::GUARD_ATTR),
            "Type queue can't have an attribute of type guard");
  EXPECT_EQ(tu::invalid_attribute_to_string(t_node_class(t_node_enum::net), attribute_type::X_POS),
            "Type net can't have an attribute of type ");
}

// Two operands that both read as integers are added, and a sum that is not negative gets a leading
// blank. Otherwise the texts are joined with " + ": 2147483648 is one past the largest integer and
// so counts as text. An empty operand yields the other one unchanged.
TEST(TesselUtil, Sums) {
  struct { const char* a; const char* b; const char* want; } cases[] = {
      {"2", "3", " 5"},      {"-4", "1", "-3"},     {"2", "x", "2 + x"},   {"", "", ""},
      {"", "7", "7"},        {"5", "", "5"},        {" 2 ", "3", " 5"},    {"+2", "-2", " 0"},
      {"2147483646", "1", " 2147483647"},           {"2147483648", "1", "2147483648 + 1"},
      {"-2147483648", "0", "-2147483648"},          {"1 2", "3", "1 2 + 3"}, {"-", "3", "- + 3"},
  };
  for (const auto& c : cases) EXPECT_EQ(tu::add_unbounded_strings(c.a, c.b), c.want) << c.a << "|" << c.b;
  // A sum past an integer is refused, never wrapped.
  EXPECT_THROW(tu::add_unbounded_strings("2147483647", "1"), tessel_interpret::integer_overflow);
  EXPECT_THROW(tu::add_unbounded_strings("-2147483648", "-1"), tessel_interpret::integer_overflow);
  EXPECT_EQ(tu::print_unbounded_integer(INT32_MIN), "-2147483648");
}

// Angles are in degrees. Halves do not all go the same way: 3 at 60 degrees is 1.5 and gives 1, 5
// gives 2 from 2.5, but 7 at 30 degrees is 3.5 and gives 4.
TEST(TesselUtil, Polar) {
  EXPECT_EQ(tu::polar_x(100, 10, 90), 100);
  EXPECT_EQ(tu::polar_y(100, 10, 90), 110);
  EXPECT_EQ(tu::polar_x(0, 10, 180), -10);
  EXPECT_EQ(tu::polar_x(0, 3, 60), 1);
  EXPECT_EQ(tu::polar_x(0, 5, 60), 2);
  EXPECT_EQ(tu::polar_y(0, 7, 30), 4);
  EXPECT_EQ(tu::polar_x(0, 10, 45), 7);
  // Adding the origin wraps: 2147483647 + 10 is 2147483657, less 2^32 is -2147483639, or INT32_MIN
  // + 9. The distance itself is checked instead, as the next line shows.
  EXPECT_EQ(tu::polar_x(INT32_MAX, 10, 0), INT32_MIN + 9);
  EXPECT_THROW(tu::polar_x(0, INT32_MAX, 0), range_failure);
  EXPECT_EQ(tu::polar_x(0, 2000000000, 0), 2000000000);
}

// A pattern may match anywhere in the text unless it is anchored, case counts, and a dot does not
// match a line feed.
TEST(TesselRegex, CompileAndMatch) {
  namespace tr = tessel_regex;
  struct { const char* pattern; const char* text; bool want; } cases[] = {
      {"p", "ap1", true}, {"^p$", "p", true}, {"^p$", "p1", false}, {"P", "p", false},
      {"p[13]", "p2", false}, {"p[13]", "xp3", true}, {"", "", true}, {"a.b", "a\nb", false},
  };
  for (const auto& c : cases) EXPECT_EQ(tr::matches(*tr::compile(c.pattern), c.text), c.want) << c.pattern;
  EXPECT_THROW(tr::compile("("), tr::expression_error);
  // The pattern ends in a lone backslash, which PCRE2 rejects.
  EXPECT_THROW(tr::compile("a{2"  "\\"), tr::expression_error);
  // A compiled program above 4096 bytes is refused.
  EXPECT_NO_THROW(tr::compile(std::string(100, 'a')));
  EXPECT_THROW(tr::compile(std::string(5000, 'a')), tr::expression_error);
  // Memory exhausted while compiling is not an invalid expression.
  compile_without_memory = true;
  EXPECT_THROW(tr::compile("p"), std::bad_alloc);
  // EXPECT_THROW does not leave the test when it fails, so this line is reached either way and
  // later compiles work again.
  compile_without_memory = false;
  EXPECT_NO_THROW(tr::compile("p"));
}
