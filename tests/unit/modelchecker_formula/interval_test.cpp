// Interval operations over a table of cases.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/front/il/interval.hpp"
#include "tests/unit/support/zevrin_text.hpp"

using zevrin::cnst::INFTY;
using zevrin::il::Interval;
namespace il = zevrin::il;

namespace {

// Results are compared as text, so intervals, pairs and truth values fit one table; a true answer
// reads "1" and a false one "0".
TEST(Interval, Operations) {
  struct Case {
    const char* what;
    std::string got;
    std::string want;
  };
  // The upper end is left out: a03 holds 0, 1 and 2, and a3i starts at 3, so together they cover
  // everything without overlap.
  const Interval a03{0, 3}, a3i{3, INFTY}, a14{1, 4}, a69{6, 9}, a2i{2, INFTY}, a26{2, 6}, a35{3, 5};
  // An interval whose low end is not below its high end is empty, whether written {7, 7} or {9,
  // 2}, and prints as "()". intsec takes the larger low end and the smaller high end: [1, 4) with
  // [2, oo) gives [2, 4), while [0, 3) with [3, oo) gives an empty result. complement returns a
  // pair, since [2, 5) leaves two pieces, [0, 2) and [5, oo).
  const Case cases[] = {
      {"intsec disjoint", str(il::intsec(a14, a69)), "()"},
      {"intsec open end", str(il::intsec(a14, a2i)), "[2, 4)"},
      {"intsec touching", str(il::intsec(a03, a3i)), "()"},
      {"unio complement", str(il::unio(a03, a3i)), "[0, oo)"},
      {"unio complement swapped", str(il::unio(a3i, a03)), "[0, oo)"},
      {"unio overlapping", str(il::unio(a14, a26)), "[1, 6)"},
      {"unio contained", str(il::unio(Interval{0, 9}, a35)), "[0, 9)"},
      {"complementSingle low", str(il::complementSingle(a03)), "[3, oo)"},
      {"complementSingle high", str(il::complementSingle(a3i)), "[0, 3)"},
      {"complementSingle full", str(il::complementSingle(Interval{0, INFTY})), "()"},
      {"complementSingle empty", str(il::complementSingle(Interval{9, 2})), "[0, oo)"},
      {"complement inner low", str(il::complement(Interval{2, 5}).first), "[0, 2)"},
      {"complement inner high", str(il::complement(Interval{2, 5}).second), "[5, oo)"},
      {"complement full", str(il::complement(Interval{0, INFTY}).first), "()"},
      {"complement empty", str(il::complement(Interval{7, 7}).first), "[0, oo)"},
      {"complementing", std::to_string(il::complementing(a03, a3i)), "1"},
      {"complementing swapped", std::to_string(il::complementing(a3i, a03)), "1"},
      {"complementing gap", std::to_string(il::complementing(a03, Interval{4, INFTY})), "0"},
      {"complementIsSingle inner", std::to_string(il::complementIsSingle(Interval{2, 5})), "0"},
      {"complementIsSingle empty", std::to_string(il::complementIsSingle(Interval{5, 2})), "1"},
      {"intersecting empty 7,7", std::to_string(il::intersecting(Interval{7, 7}, Interval{0, INFTY})), "0"},
      {"intersecting empty 9,2", std::to_string(il::intersecting(Interval{0, INFTY}, Interval{9, 2})), "0"},
      {"intersecting touching", std::to_string(il::intersecting(a03, a35)), "0"},
      {"intersecting overlap", std::to_string(il::intersecting(a26, a14)), "1"},
      {"print bounded", str(Interval{2, 5}), "[2, 5)"},
      {"print empty", str(Interval{9, 2}), "()"},
  };
  // EXPECT lets the remaining rows run after a mismatch, and the label tells which row failed.
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(Interval, Refusals) {
  // Touching is not enough for unio: [0, 3) and [3, 5) would join to [0, 5), but they neither
  // overlap nor complement each other, so they are refused.
  EXPECT_EQ(msgOf([] { il::unio(Interval{0, 3}, Interval{3, 5}); }), "not intersecting or complement intervals");
  // Here the value 3 lies in neither interval, so no single interval is their exact union.
  EXPECT_EQ(msgOf([] { il::unio(Interval{1, 3}, Interval{4, INFTY}); }), "not intersecting or complement intervals");
  // The complement of [2, 5) has a piece on each side; only an interval that is empty or reaches 0
  // or infinity leaves at most one.
  EXPECT_EQ(msgOf([] { il::complementSingle(Interval{2, 5}); }),
            "can not return complement in a single interval");
}

}  // namespace
