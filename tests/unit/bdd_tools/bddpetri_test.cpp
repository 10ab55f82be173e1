// The PROD net reader: tokens, declarations, refusals and table growth.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <unistd.h>

#include "LIGHT_TOOLS/COMPONENTS/bddpetri/bddpetri.hpp"

namespace {

// The net itself is not in here: it stays in the bddpetri globals, so a test must check those
// before its next Parse.
struct Read {
  int result;
  std::string printed;
};

// Each test reads its own file: the tests of this area may run at once, and
// so may the suites of other build trees sharing the temporary directory.
Read Parse(const std::string& text) {
  // The name depends on the test and process alone, so successive calls within one test overwrite
  // the same file.
  const std::string name = testing::TempDir() + "bddpetri_" +
                           testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                           std::to_string(getpid()) + ".net";
  { std::ofstream(name, std::ios::binary) << text; }
  // Capture starts only once the temporary stream above has closed, which flushes the text to disk
  // before Pe_init opens it.
  testing::internal::CaptureStdout();
  int r = bddpetri::Pe_init(name.c_str());
  return {r, testing::internal::GetCapturedStdout()};
}

TEST(BddPetriReader, DescriptionsAndTheirTables) {
  struct Case {
    const char* what;
    const char* text;
    int result;
    const char* printed;
    int places, trans;
    std::vector<int32_t> marking;
    // Indexed [place][transition], holding 1 for an arc whatever its weight: in "example",
    // "p2:3<..>" gives post {{0}, {1}}. An arc written twice also stays 1. Without transitions
    // each row is empty.
    std::vector<std::vector<int32_t>> pre, post;  // places x transitions
  };
  const Case cases[] = {
      {"example", "#place p1 mk(2<..>)\n#place p2\n#trans t1\nin {p1:<..>;}\nout {p2:3<..>;}\n#endtr\n",
       0, "", 2, 1, {2, 0}, {{1}, {0}}, {{0}, {1}}},
      {"empty", "", 0, "", 0, 0, {}, {}, {}},
      {"blanks only", "  \n\t\n", 0, "", 0, 0, {}, {}, {}},
      {"lone zero copied", "#place p mk(0<..>)\n", 0, "0", 1, 0, {1}, {{}}, {{}}},
      {"007", "#place p mk(007<..>)\n", 0, "00", 1, 0, {7}, {{}}, {{}}},
      {"blanks in a dot", "#place p mk(3<.   .>)\n", 0, "", 1, 0, {3}, {{}}, {{}}},
      {"mk then blanks", "#place p mk  (<..>)\n", 0, "", 1, 0, {1}, {{}}, {{}}},
      {"place and transition alike", "#place a\n#trans a\nout {a:<..>;a:<..>;}\n#endtr\n", 0, "",
       1, 1, {0}, {{0}}, {{1}}},
      {"no parts", "#place a\n#trans t\n#endtr\n", 0, "", 1, 1, {0}, {{0}}, {{0}}},
      {"empty input part", "#place a\n#trans t\nin {}\n#endtr\n", 0, "", 1, 1, {0}, {{0}}, {{0}}},
      {"other characters", "#place a % mk(<..>)\n", 0, "%", 1, 0, {1}, {{}}, {{}}},
      {"arc to a later place", "#trans t\nin {p:<..>;}\n#endtr\n#place p\n", -1,
       "erreur creation arc\n", 0, 0, {}, {}, {}},
      {"place twice", "#place p1\n#place p1\n", -1, "erreur creation place\n", 0, 0, {}, {}, {}},
      {"transition twice", "#trans t\n#endtr\n#trans t\n#endtr\n", -1, "erreur creation trans\n", 0,
       0, {}, {}, {}},
      {"indented in", "#place a\n#trans t\n in {a:<..>;}\n#endtr\n", -1, "", 0, 0, {}, {}, {}},
      {"tab in a dot", "#place p mk(<.\t.>)\n", -1, "<..>", 0, 0, {}, {}, {}},
      {"mk then tab", "#place p mk\t(<..>)\n", -1, "", 0, 0, {}, {}, {}},
  };
  // All the cases run in one process, so each read must start from empty tables: "empty" expects 0
  // places right after "example" has loaded 2.
  for (const Case& c : cases) {
    const Read r = Parse(c.text);
    EXPECT_EQ(r.result, c.result) << c.what;
    EXPECT_EQ(r.printed, c.printed) << c.what;
    // After a refusal the tables are not compared, so the zeros and empty lists in those rows
    // state nothing about what Pe_init leaves behind.
    if (c.result != 0) continue;
    // Fatal, because the loops below index the tables by these counts; a mismatch ends the whole
    // test, later cases included.
    ASSERT_EQ(bddpetri::NbPlaces, c.places) << c.what;
    ASSERT_EQ(bddpetri::NbTrans, c.trans) << c.what;
    for (int i = 0; i < c.places; ++i) {
      EXPECT_EQ(bddpetri::AncMarking[i], c.marking[i]) << c.what;
      for (int t = 0; t < c.trans; ++t) {
        EXPECT_EQ(bddpetri::Pre[i][t], c.pre[i][t]) << c.what;
        EXPECT_EQ(bddpetri::Post[i][t], c.post[i][t]) << c.what;
      }
    }
  }
  // A file that cannot be opened gives -2, distinct from the -1 of refused text.
  EXPECT_EQ(bddpetri::Pe_init("no_such_file.net"), -2);
}

TEST(BddPetriReader, TablesGrowPastTheirFirstCapacity) {
  std::string text;
  for (int i = 0; i < 150; ++i) text += "#place p" + std::to_string(i) + "\n";
  // Transition j goes from place j to place j + 30. The last one, 119, reaches p149, so every arc
  // names a place already declared, as the reader requires.
  for (int j = 0; j < 120; ++j) {
    text += "#trans t" + std::to_string(j) + "\nin {p" + std::to_string(j) + ":<..>;}\nout {p" +
            std::to_string(j + 30) + ":<..>;}\n#endtr\n";
  }
  // Declared after all transitions, this place adds a row, index 150, when the columns already
  // exist.
  text += "#place last mk(<..>)\n";
  const Read r = Parse(text);
  ASSERT_EQ(r.result, 0);
  EXPECT_EQ(bddpetri::NbPlaces, 151);
  EXPECT_EQ(bddpetri::NbTrans, 120);
  // These are exact capacities for 151 places and 120 transitions, so a different growth step in
  // the reader changes them.
  EXPECT_EQ(bddpetri::NbCasesP, 200);
  EXPECT_EQ(bddpetri::NbCasesT, 200);
  EXPECT_EQ(bddpetri::NbCasesO, 400);
  // Both indices lie beyond 100, and t110 links p110 to p140.
  EXPECT_EQ(bddpetri::Pre[110][110], 1);
  EXPECT_EQ(bddpetri::Post[140][110], 1);
  // The late row must read as zero in columns made before it.
  EXPECT_EQ(bddpetri::Pre[150][110], 0);
  EXPECT_EQ(bddpetri::AncMarking[150], 1);
  EXPECT_EQ(bddpetri::recherche(bddpetri::TypeObjPLACE, "last"), 150);
  // Lookup goes by kind as well as name: p1 exists, but only as a place.
  EXPECT_EQ(bddpetri::recherche(bddpetri::TypeObjTRANS, "p1"), -1);
}

}  // namespace
