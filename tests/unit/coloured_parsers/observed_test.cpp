// Observed-transition files: the transitions, arcs and guards they add.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "tests/unit/coloured_parsers/fixture.hpp"

// The parsers end a run through the lightweight tool's end path.
VtEndStatus VtServiceMain(int, char**) { return kVt_EndNoProblem; }

namespace {

// Holds its text in a uniquely named file for as long as the object lives: the constructor writes
// it and the destructor removes it. A copy would remove the same path a second time, so keep each
// one as a local that outlives the reads of its path.
struct TempFile {
  std::string path;
  explicit TempFile(const std::string& text) {
    char name[] = "/tmp/corvane-tobs.XXXXXX";
    // mkstemp writes the chosen name over the XXXXXX in place, so the array must be writable, and
    // path may be taken from it only after this call.
    const int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    close(fd);
    path = name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file, so the text is on disk before a test reads it.
    std::ofstream(path) << text;
  }
  ~TempFile() { std::remove(path.c_str()); }
};

// Writes each input arc as identifier, an "i" for an inhibitor, place and valuation, so "1i:p1:<a>
// " is inhibitor arc 1 from p1. Inhibitor and ordinary arcs share the one list. The trailing space
// stays, so expected strings end with one, and a transition without input arcs gives "".
std::string arcsOf(const Transition& t) {
  std::string s;
  for (const Arc* a : t.inputArcs)
    s += std::to_string(a->identifier) + (a->inhibitor ? "i" : "") + ":" + a->place->name + ":" +
         a->valuation.toVexa() + " ";
  return s;
}

TEST(ObservedTransitions, BlocksArcsAndGuards) {
  ParserNet n;
  // The text below names p2, and a block naming a place the net lacks ends in an error, so the
  // place has to exist before the read.
  n.net.places.add(Place(1, -1, "p2", n.dd));
  TempFile file(
      "#TRANS a\n#INHIBITOR p1 \"<a>\" p2 \"<z>\"\n#PRE p1 \"<x>\n+<y>\" p2 \"2*<p3>\"\n#GUARD \"x != y\"\n"
      "#ENDTRANS\n#trans b\n#Guard \"x = a\"\n#endtrans\n");
  setObservedTransitions({});
  // With a null net the blocks go into the current net, which is n.net here, as the checks below
  // show.
  ASSERT_TRUE(readObservedTransitions(file.path, nullptr));
  // Two transitions come from the fixture and two from the file, so the new ones get identifiers 2
  // and 3.
  ASSERT_EQ(n.net.transitions.size(), 4u);
  Transition* a = n.net.transitions.findByName("PROP_a");
  Transition* b = n.net.transitions.findByName("PROP_b");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->identifier, 2);
  EXPECT_EQ(b->identifier, 3);
  EXPECT_EQ(a->ParvisNum, -1);
  EXPECT_EQ(a->priority, 0);
  // Each arc's identifier is the arc count before it is stored.
  EXPECT_EQ(arcsOf(*a), "1i:p1:<a> 2i:p2:<z> 3:p1:<x>+<y> 4:p2:2*<M.ALL> ");
  // The fixture's one arc plus the four of block a; block b has a guard and no arcs.
  EXPECT_EQ(n.net.arcs.size(), 5u);
  EXPECT_EQ(a->guard->toText(), "[(x<>y)]");
  // Comparing a variable with a constant becomes a membership test on a range of one element, here
  // 0:a..0:a.
  EXPECT_EQ(b->guard->toText(), "[x IN {0:a..0:a} ]");
  EXPECT_EQ(n.net.places.findByName("p1")->outputArcs.size(), 3u);
}

TEST(ObservedTransitions, SelectionAndErrors) {
  ParserNet n;
  TempFile file("#TRANS a\n#PRE p1 \"<x>\"\n#GUARD \"x = y\"\n#ENDTRANS\n#TRANS b\n#ENDTRANS\n");
  // The selection uses the name as written in the file, without the PROP_ prefix. Block a is
  // passed over whole: neither its transition nor its arc on p1 reaches the net.
  setObservedTransitions({"b"});
  ASSERT_TRUE(readObservedTransitions(file.path, &n.net));
  EXPECT_EQ(n.net.transitions.size(), 3u);
  EXPECT_EQ(n.net.transitions.findByName("PROP_a"), nullptr);
  EXPECT_EQ(arcsOf(*n.net.transitions.findByName("PROP_b")), "");
  EXPECT_EQ(n.net.arcs.size(), 1u);
  // The selection outlasts a read, so it is emptied here; an empty one lets each block through,
  // and the texts below name c, not b.
  setObservedTransitions({});

  const std::vector<std::pair<std::string, std::string>> bad = {
      {"", "ouch !!! syntax error\nWhile parsing obs transition:\nAround character 0\n"},
      {"#TRANS c\n#PRE p1 \"<x>\"\n#INHIBITOR p1 \"<x>\"\n#ENDTRANS", "ouch !!! syntax error\n"},
      {"#TRANS c\n#PRE\n#ENDTRANS", "syntax error"},
      {"#TRANS c\n#GUARD \"TRUE\" \"TRUE\"\n#ENDTRANS", "syntax error"},
      {"#TRANS c\n #PRE p1 \"<x>\"\n#ENDTRANS",
       "ouch !!! syntax error\nWhile parsing obs transition:#ENDTRANS\nAround character 9\n"},
      {"#TRANS c\n#PRE q \"<x>\"\n#ENDTRANS",
       "ouch !!! Unknown place of name \"q\"while parsing tobs file\nWhile parsing obs transition:#ENDTRANS\n"},
  };
  for (const auto& [text, err] : bad) {
    TempFile f(text);
    // A syntax error or an unknown place is reported on the error stream while the call still
    // returns true; false is what an unopenable file gives.
    Captured c = capture([&] { EXPECT_TRUE(readObservedTransitions(f.path, &n.net)); });
    EXPECT_NE(c.err.find(err), std::string::npos) << text << "\n" << c.err;
  }
  Captured c = capture([&] { EXPECT_FALSE(readObservedTransitions("/nonexistent/obs", &n.net)); });
  EXPECT_EQ(c.err, "Cannot open observed-transition file /nonexistent/obs: No such file or directory\n");
}

// A file of 12,000 blocks, one of them with 12,000 pairs: the lists of a
// file are as long as the file.
TEST(ObservedTransitions, LongFiles) {
  ParserNet n;
  std::string text = "#TRANS big\n#PRE";
  for (int i = 0; i < 12000; ++i) text += " p1 \"<a>\"";
  text += "\n#ENDTRANS\n";
  for (int i = 0; i < 12000; ++i) text += "#TRANS t" + std::to_string(i) + "\n#ENDTRANS\n";
  TempFile file(text);
  setObservedTransitions({});
  ASSERT_TRUE(readObservedTransitions(file.path, nullptr));
  EXPECT_EQ(n.net.transitions.size(), 2u + 1u + 12000u);
  Transition* big = n.net.transitions.findByName("PROP_big");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->inputArcs.size(), 12000u);
  // Finding the last block shows that the read went on to the end of the file after the long one.
  EXPECT_NE(n.net.transitions.findByName("PROP_t11999"), nullptr);
}

}  // namespace
