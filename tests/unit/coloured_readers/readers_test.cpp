// The GreatSPN definition table and the coloured matrix loader's tables.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "classes/greatspn_reader.hpp"
#include "classes/matrix_loader.hpp"
#include "classes/pn_net.hpp"

const char* const kVt_KitName = "TEST";
const char* const kVt_ToolName = "coloured_readers_test";
const char* const kVt_ToolVersion = "1.0";
const char* const kVt_ToolCopyright = "test";
VtEndStatus VtServiceMain(int, char**) { return kVt_EndNoProblem; }

namespace {

// Loads the text as a definition file and returns the printed table, followed by one line per
// stored definition with its ordinal, scaled position and original position. A file without usable
// definitions gives "".
std::string table(const std::string& text) {
  // The process number keeps tests run at once apart.
  const std::string path = testing::TempDir() + "readers_test." + std::to_string(::getpid()) + ".def";
  // The unnamed stream is closed at the end of the statement, so the reader below finds the
  // complete file.
  std::ofstream(path) << text;
  PNet net;
  GreatSpnDefinitions t(path, &net);
  std::ostringstream out;
  printGreatSpnDefinitions(out, t);
  for (const auto& d : t.definitions)
    out << d.ordinal << " " << d.x << " " << d.y << " " << d.gspnX << " " << d.gspnY << "\n";
  std::remove(path.c_str());
  return out.str();
}

TEST(GreatSpnDefinitions, HeaderBlockKindsOrdinalsAndPositions) {
  struct Case {
    const char* file;
    const char* expected;
  } cases[] = {
      // headers before the block, and no block at all, give nothing
      {"(M m 0.0 0.0 x\n<a>\n)\n", ""},
      {"(M m 0.0 0.0 x\n<a>\n)\n|256\n|\n", ""},
      // only exact lines open and close the block
      {"|2560\n|\n(M m 0.0 0.0 x\n<a>\n)\n", ""},
      {"|256\n| \n(M m 0.0 0.0 x\n<a>\n)\n", ""},
      // an unknown letter counts in the ordinals but is not stored
      {"|256\n|\n(Q z 0.0 0.0 x\nq\n)\n(M m 1.255 -2.5 x\n<a>\n)\n(F f 0.0 0.0 x\n<x>\n)\n",
       "line 0: Type :marking\nname : M\ndecl :<a>\n\nline 1: Type :function\nname : F\ndecl :<x>\n\n"
       "2 125 -250 1.255 -2.5\n3 0 0 0 0\n"},
      // the closing line is dropped whatever it holds
      {"|256\n|\n(M m 0.0 0.0 x\n<a>\n(F f 0.0 0.0 x\n(G f 0.0 0.0 x\n<g>\n)\n",
       "line 0: Type :marking\nname : M\ndecl :<a>\n\nline 1: Type :function\nname : G\ndecl :<g>\n\n"
       "1 0 0 0 0\n2 0 0 0 0\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(table(c.file), c.expected) << c.file;
}

TEST(ColouredMatrix, GuardsIntervalsAndMarkings) {
  // Expected strings join class, guard and place with "|". The bounds "1 3" expand to 1, 2, 3, and
  // a leading c becomes a prefix, so "c 2 3" gives c2 and c3. Numbers ahead of the guard's
  // expression are left out, "{}" becomes TRUE, and "[<>]" leaves the place unmarked.
  struct Case {
    const char* classLine;
    const char* guard;
    const char* marking;
    const char* expected;
  } cases[] = {
      {"4:(1 3)", "{2 3 4 x=x}", "[<1>]", "Class C is INTERVAL(id : 0){0:1,1:2,2:3}|[(x=x)]|Place p internal id=0 ParvisNum=0 Domain C: <C> marking:\"<1>\""},
      {"4:(c 2 3)", "{x=x}", "[<>]", "Class C is INTERVAL(id : 0){0:c2,1:c3}|[(x=x)]|Place p internal id=0 ParvisNum=0 Domain C: <C>"},
      {"5:(a b)", "{}", "[<a>]", "Class C is ENUMERE(id : 0){0:a,1:b}|[TRUE]|Place p internal id=0 ParvisNum=0 Domain C: <C> marking:\"<a>\""},
  };
  for (const Case& c : cases) {
    // Just the class, guard and marking lines vary; the rest describes a fixed net with place p,
    // transition t, class C and variable x. The loader reads the stream front to back, so the
    // order of these pieces matters.
    std::istringstream in(std::string("1 1 1 1\n0 0\n1 p 1 t 1 C 1 x\n") + c.classLine + "\n1\n[1 1] []\n! 0 !\n[1 1] []\n! 0 !\n" +
                          c.guard + "\n" + c.marking + "\n");
    PNet net;
    parseMatrixStream(in, &net);
    std::ostringstream out;
    // at() throws if the loader stored nothing, so a failed load ends the test instead of reading
    // past an empty list.
    printPNClass(out, *net.classes.classes.at(0)) << "|";
    printGuard(out, *net.transitions.transitions.at(0)->guard) << "|";
    printPlace(out, *net.places.places.at(0));
    EXPECT_EQ(out.str(), c.expected) << c.classLine << " " << c.guard;
  }
}

}  // namespace
