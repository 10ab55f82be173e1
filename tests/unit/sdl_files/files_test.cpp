// XML writer refusals and escapes, reader acceptance rules, and SDL/PR
// state-machine faults.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <sstream>
#include <utility>

#include "sdl/files/sdl_pr_writer.hpp"
#include "sdl/files/xml_reader.hpp"
#include "sdl/files/xml_basic.hpp"
#include "sdl/files/xml_writer.hpp"

using namespace zeSDL;
namespace fs = std::filesystem;

namespace {

// Checks the XML writer and reader and the SDL/PR writer on real files. Tests build a model
// through SysSpec or edit the text of a stored empty model, store or load it, then compare exact
// bytes, error types and directory contents. Each test works in its own new directory, which the
// destructor removes with its contents, so counting entries there reveals leftover temporary
// files.
struct TempDir {
  fs::path dir;
  TempDir() {
    std::string t = (fs::temp_directory_path() / "sdl_files_XXXXXX").string();
    dir = mkdtemp(t.data());
  }
  ~TempDir() { fs::remove_all(dir); }
  std::string path(const std::string& name) const { return (dir / name).string(); }
};

// Binary mode keeps the bytes as stored, so the comparisons are exact. A file that cannot be
// opened reads as an empty string.
std::string slurp(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream is closed at the end of the statement, so the text is on file before the
// next call reads it. Existing content is replaced.
void spit(const std::string& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// The build has to define CORVANE_FIXTURES as a string literal. The fixture equals what storing an
// untouched model writes, which the link test relies on.
std::string empty_file() { return slurp(std::string(CORVANE_FIXTURES) + "/sdl/empty.xml"); }

// The empty file with extra elements after the system diagram's page.
std::string with_elements(const std::string& elements) {
  // If the page and diagram end tags no longer stand together like this, find gives npos and
  // replace throws, so a changed layout cannot pass unnoticed.
  std::string e = empty_file();
  std::string mark = "</PAGE>\n</SYSDIA>\n";
  return e.replace(e.find(mark), mark.size(), "</PAGE>\n" + elements + "</SYSDIA>\n");
}

// Makes text symbol 3 and a channel 4 that ends at it. The direction, environment flag and source
// go in exactly as given, so a test can pass spellings the reader should judge.
std::string channel(const std::string& dir, const std::string& src_env, const std::string& src) {
  std::string comp;
  // The five parts share one layout and differ only in their tag.
  for (const char* c : {"CHANNEL_COMP_NAME", "CHANNEL_COMP_SOURCE_SIG", "CHANNEL_COMP_SOURCE_CON",
                        "CHANNEL_COMP_DEST_SIG", "CHANNEL_COMP_DEST_CON"})
    comp += std::string("<") + c + ">\n<CONTENT>\nn\n</CONTENT>\n<PAS X_LEFT_UP=\"0\" Y_LEFT_UP=\"0\" "
            "WIDTH=\"1\" HEIGHT=\"1\"></PAS>\n</" + c + ">\n";
  return "<TEXTSYM ID=\"3\" PARENT_PAGE_ID=\"2\">\n<CONTENT>\nt\n</CONTENT>\n<PAS X_LEFT_UP=\"0\" "
         "Y_LEFT_UP=\"0\" WIDTH=\"1\" HEIGHT=\"1\"></PAS>\n</TEXTSYM>\n"
         "<CHANNEL ID=\"4\" PARENT_PAGE_ID=\"2\" DIRECTION_TYPE=\"" + dir + "\" DELAY_TYPE=\"delay\">\n"
         "<CHAN_SOURCE_ID IS_ENV=\"" + src_env + "\">\n" + src + "\n</CHAN_SOURCE_ID>\n"
         "<CHAN_DESTINATION_ID IS_ENV=\"false\">\n3\n</CHAN_DESTINATION_ID>\n<COORDS>\n\n</COORDS>\n" +
         comp + "</CHANNEL>\n";
}

}  // namespace

TEST(XmlWriter, EscapesAndRefusesUnstorableTexts) {
  EXPECT_EQ(ClsXML_Writer::escape("<&"), "&lt;&amp;");
  // The ampersand is escaped even where it already looks like an entity, so such a text reads back
  // literally.
  EXPECT_EQ(ClsXML_Writer::escape("&lt;"), "&amp;lt;");
  // Only the > that completes ]]> is escaped, since XML forbids that sequence in text; the other
  // two stay.
  EXPECT_EQ(ClsXML_Writer::escape("a]]>b>]>"), "a]]&gt;b>]>");
  // A raw carriage return would be turned into a line feed by an XML parser, so it is written as a
  // character reference. Quotes and tabs need no escape in element text.
  EXPECT_EQ(ClsXML_Writer::escape("a\rb\"'\t"), "a&#13;b\"'\t");

  TempDir t;
  // The accepted rows must read back unchanged, and the refused ones hold characters or bytes that
  // XML 1.0 or UTF-8 does not allow. The literal in "a\x01" "b" is split because b is a hex digit
  // and would otherwise become part of the escape.
  struct Case {
    std::string text;
    bool ok;
  } cases[] = {
      {"tab\tnew\nline", true}, {"\xc3\xa9t\xc3\xa9", true}, {"\xf0\x9f\x98\x80", true},
      {"a\x01" "b", false},     {"\xc0\x80", false},         {"\xff", false},
      {"\xc3", false},          {"\xed\xa0\x80", false},     {"\xef\xbf\xbe", false},
  };
  for (const Case& c : cases) {
    SysSpec m;
    ClsMoAccessInfo info;
    int id = 0;
    m.insert_Symbol(1, 1, 2, 0, 0, 1, 1, c.text, id, info);
    // The old text lets the test see that a refused store leaves an existing file as it was.
    spit(t.path("m.xml"), "old");
    EXPECT_EQ(m.store(t.path("m.xml")), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_EQ(slurp(t.path("m.xml")), "old");
    }
    // One entry means that no temporary file is left behind, after success or refusal.
    EXPECT_EQ(std::distance(fs::directory_iterator(t.dir), fs::directory_iterator()), 1);
    if (c.ok) {
      SysSpec back;
      // Loading into a second model proves that the file, not the model in memory, carries the
      // text.
      back.load(t.path("m.xml"));
      SymbolList syms;
      back.get_Syms(1, 1, 2, syms, info);
      ASSERT_EQ(syms.size(), 1u);
      EXPECT_EQ(syms[0]->get_content(), c.text);
    }
  }
  // The longest text a file holds, with or without the two line feeds of
  // the block layout; its round trip at that length runs in
  // tests/bench/sdl_text_limit.
  const std::size_t max = ClsXML_Basic::MAX_TEXT_LENGTH;
  // The block layout adds two line feeds, so max - 2 just fits and max - 1 is one too long.
  // Without them the full max is allowed.
  EXPECT_TRUE(ClsXML_Writer::fits(max - 2, true));
  EXPECT_FALSE(ClsXML_Writer::fits(max - 1, true));
  EXPECT_TRUE(ClsXML_Writer::fits(max, false));
  EXPECT_FALSE(ClsXML_Writer::fits(max + 1, false));

  // A name can be refused as well as a content.
  SysSpec m;
  ClsMoAccessInfo info;
  m.modify_SysDiaName("\x02", info);
  EXPECT_FALSE(m.store(t.path("n.xml")));
  // No file existed under this name before, and a refused store must not create one.
  EXPECT_FALSE(fs::exists(t.path("n.xml")));
}

TEST(XmlReader, SmallPagesAndLeadingNumbers) {
  TempDir t;
  SysSpec m;
  ClsMoAccessInfo info;
  // Valid in the model, but only loadable when the frame shrinks before the size.
  m.modify_PageFramePaS(1, 2, 5, 5, 300, 200, info);
  // The frame was shrunk first and now ends at 305 by 205. With the default frame, which ends at
  // 720 by 540, the sizes 400 and 300 would be refused.
  m.modify_PageWidth(1, 2, 400, info);
  m.modify_PageHeight(1, 2, 300, info);
  ASSERT_EQ(info.get_Info(), 34);
  ASSERT_TRUE(m.store(t.path("small.xml")));
  SysSpec back;
  back.load(t.path("small.xml"));
  int w = 0, h = 0;
  back.get_PageSize(1, 2, w, h, info);
  ClsRecPaS frame;
  std::string a, b, c;
  back.get_PageFrameInfo(1, 2, frame, a, b, c, info);
  // All six numbers are compared, as a reader that set the size ahead of the frame would leave the
  // default page size in place.
  EXPECT_EQ(std::to_string(w) + " " + std::to_string(h) + " " + frame.get_PaS_as_String(),
            "400 300 5 5 300 200");

  std::string e = empty_file();
  // The reader takes the leading number: " 610x" gives 610 and "+0900" gives 900. Both stay above
  // the default frame's ends of 540 and 720, so the size rules do not interfere.
  e.replace(e.find("<HEIGHT>600"), 11, "<HEIGHT> 610x");
  e.replace(e.find("<WIDTH>800"), 10, "<WIDTH>+0900");
  spit(t.path("lead.xml"), e);
  back.load(t.path("lead.xml"));
  back.get_PageSize(1, 2, w, h, info);
  EXPECT_EQ(w, 900);
  EXPECT_EQ(h, 610);
}

TEST(XmlReader, RefusalsReportTypeAndMessage) {
  TempDir t;
  // This adds a second system diagram next to the first. On its own it does no harm; it is
  // reported once a reference makes the reader look up a diagram.
  std::string sys2 = empty_file();
  sys2.replace(sys2.find("</SYSSPEC>"), 10, "<SYSDIA ID=\"9\"></SYSDIA>\n</SYSSPEC>");
  // The symbol points to diagram 4, which the text does not contain. Used alone it gives the
  // missing diagram case.
  std::string refsym =
      "<BLK_INST_REF ID=\"3\" IDREF=\"4\" PARENT_PAGE_ID=\"2\">\n<CONTENT>\nB\n</CONTENT>\n"
      "<PAS X_LEFT_UP=\"0\" Y_LEFT_UP=\"0\" WIDTH=\"1\" HEIGHT=\"1\"></PAS>\n</BLK_INST_REF>\n";
  std::string two_sys = sys2;
  two_sys.replace(two_sys.find("</PAGE>\n</SYSDIA>"), 17, "</PAGE>\n" + refsym + "</SYSDIA>");
  // The channel takes the ID of text symbol 3, so two elements in the file claim the same ID.
  std::string dup = with_elements(channel("both", "false", "3"));
  dup.replace(dup.find("CHANNEL ID=\"4\""), 14, "CHANNEL ID=\"3\"");
  // Type -1 stands for a load that succeeds. With IS_ENV "true" the source text does not matter,
  // so "junk" loads, while "false" needs a number and refuses "ENV" with type 1. The direction is
  // matched with its case: "Both" is refused.
  struct Case {
    const char* what;
    std::string text;
    int type;
    std::string message;
  } cases[] = {
      {"channel", with_elements(channel("both", "true", "junk")), -1, ""},
      {"env text", with_elements(channel("both", "false", "ENV")), 1, "not specified"},
      {"env case", with_elements(channel("both", "True", "3")), -1, ""},
      {"direction case", with_elements(channel("Both", "true", "")), 0, "not specified"},
      {"duplicate id", dup, 0, "not specified"},
      {"second sysdia, unused", sys2, -1, ""},
      {"second sysdia, looked up", two_sys, 3, "More than one system diagram"},
      {"missing diagram", with_elements(refsym), 3, "Diagram with given ID not found"},
      {"empty", "<?xml version=\"1.0\"?>\n<SYSSPEC>\n</SYSSPEC>\n", 3, "Not a system diagram"},
      {"comment first", "<?xml version=\"1.0\"?>\n<SYSSPEC><!-- c --><SYSDIA ID=\"1\"/></SYSSPEC>\n", 3,
       "document of the wrong type, was 'comment', SYSDIA expected"},
      {"not xml", "<SYSSPEC>", 3, "An error occured during parsing\n "},
  };
  for (const Case& c : cases) {
    spit(t.path("in.xml"), c.text);
    SysSpec m;
    ClsMoAccessInfo info;
    int id = 0;
    // The model starts with a symbol in it, so a failed load that simply kept the old content
    // would be noticed.
    m.insert_Symbol(1, 1, 2, 0, 0, 1, 1, "x", id, info);
    // The captured text is dropped further down; only the exception's type and message are
    // compared.
    testing::internal::CaptureStderr();
    int type = -1;
    std::string message;
    try {
      m.load(t.path("in.xml"));
    } catch (const ClsXML_Reader_ErrorReporter& e) {
      type = e.get_ErrorType();
      message = e.get_ErrorMessage();
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(type, c.type) << c.what;
    EXPECT_EQ(message, c.message) << c.what;
    if (type >= 0) {  // a failed load leaves the empty model
      SymbolList syms;
      m.get_Syms(1, 1, 2, syms, info);
      EXPECT_TRUE(syms.empty()) << c.what;
    }
  }
}

TEST(SdlPr, StateMachineFaults) {
  using S = ClsStateMachineSymbol;
  TempDir t;
  // In the merge row the task is reached from the start and from itself. It gets the label grst1,
  // the way back becomes JOIN grst1, and the remaining branch follows. Two tasks that lead only to
  // each other are left out of the text, as is an unconnected condition, while an unconnected
  // output is an error.
  struct Case {
    const char* what;
    std::vector<int> kinds;                 // symbols in the process P, in order
    std::vector<std::pair<int, int>> lines;  // by index into kinds
    std::string outcome;                     // "OK", "sms K index", "general"
    std::string text;
  } cases[] = {
      {"start to state", {S::e_Start, S::e_State}, {{0, 1}}, "OK", "START ;\nNEXTSTATE s;\nSTATE s;\n"},
      {"input without successor", {S::e_Start, S::e_Input}, {{0, 1}}, "sms 2 1", ""},
      {"loose output", {S::e_Start, S::e_Stop, S::e_Output}, {{0, 1}}, "sms 1 2", ""},
      {"lonely state", {S::e_State}, {}, "sms 2 0", ""},
      {"return in process", {S::e_Start, S::e_ProcedureReturn}, {{0, 1}}, "general", ""},
      {"loose condition and cycle", {S::e_Start, S::e_Stop, S::e_Condition, S::e_Task, S::e_Task},
       {{0, 1}, {3, 4}, {4, 3}}, "OK", "START ;\nSTOP ;\n"},
      {"merge", {S::e_Start, S::e_Task, S::e_Stop}, {{0, 1}, {1, 1}, {1, 2}}, "OK",
       "START ;\ngrst1 :\nTASK t;\nJOIN grst1;\nSTOP ;\n"},
  };
  for (const Case& c : cases) {
    SysSpec m;
    ClsMoAccessInfo info;
    int p = 0;
    // In a fresh model the process symbol is 3, its diagram p + 1 and that diagram's page p + 2,
    // where the symbols and lines go.
    m.insert_Symbol(4, 1, 2, 0, 0, 1, 1, "P", p, info);
    std::vector<int> ids;
    for (int k : c.kinds) {
      int id = 0;
      // States and tasks get a text that shows up in the output; the other kinds stay empty, which
      // explains the bare "START ;".
      m.insert_StateMachineSymbol(k, p + 1, p + 2, 0, 0, 1, 1, k == S::e_State ? "s" : (k == S::e_Task ? "t" : ""),
                                  id, info);
      ids.push_back(id);
    }
    // Row indexes become model IDs here, so the order of kinds must match the order in ids.
    for (auto [a, b] : c.lines) {
      int id = 0;
      m.insert_FlowLine(p + 1, p + 2, {}, ids[a], ids[b], id, info);
    }
    std::string got = "OK";
    try {
      ClsSDL_PR_Writer w;
      w.write_SysSpec(m, t.path("out.pr"), false);
    } catch (const ClsSDL_PR_Writer_StateMaSymError& e) {
      int index = -1;
      // The symbol ID from the error is turned back into its index in the row, so the expected
      // outcome does not depend on ID numbering. It stays -1 if the error names none of them.
      for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == e.get_Symbol_ID()) index = static_cast<int>(i);
      got = "sms " + std::to_string(e.get_StateMaErrorType()) + " " + std::to_string(index);
      EXPECT_EQ(e.get_PageID(), p + 2);
      EXPECT_EQ(e.get_DiagramID(), p + 1);
    } catch (const ClsSDL_PR_Writer_UnspecifiedError&) {
      got = "general";
    }
    EXPECT_EQ(got, c.outcome) << c.what;
    if (got == "OK") {
      // The rows give just the body of the process; the text around it is the same for each.
      std::string want = "SYSTEM ROOT;\nPROCESS P REFERENCED;\nENDSYSTEM ROOT;\nPROCESS P;\n" + c.text +
                         "ENDPROCESS P;\n";
      EXPECT_EQ(slurp(t.path("out.pr")), want) << c.what;
    } else {
      // A model that fails partway must not leave a partial file behind.
      EXPECT_FALSE(fs::exists(t.path("out.pr"))) << c.what;
    }
    // Without this, the file of an earlier good row would make the next faulty row look as if it
    // had written one.
    fs::remove(t.path("out.pr"));
  }
}

TEST(SdlPr, ProcedureAndChannels) {
  using S = ClsStateMachineSymbol;
  TempDir t;
  SysSpec m;
  ClsMoAccessInfo info;
  int b = 0, q = 0, c = 0, id = 0;
  m.insert_Symbol(2, 1, 2, 0, 0, 1, 1, "B", b, info);
  // This symbol of kind 5 leaves no line in the expected text.
  m.insert_Symbol(5, 1, 2, 0, 0, 1, 1, "PT", id, info);
  // With both directions the channel gives two lines: the source list s1 goes with FROM B, and the
  // destination list d1 with the way back.
  m.insert_Channel(1, 2, ClsChannel::e_Delay, ClsChannel::e_Both, ClsChanName("c", {}),
                   ClsChanSourceSigList("s1", {}), ClsChanSourceCon("", {}), ClsChanDestSigList("d1", {}),
                   ClsChanDestCon("", {}), {}, false, b, true, 0, c, info);
  // One direction gives one line, with the destination list x. Both ends are the environment, and
  // the destination connection dc is written as CONNECT, while sc does not appear.
  m.insert_Channel(b + 1, b + 2, ClsChannel::e_NoDelay, ClsChannel::e_FromDestination, ClsChanName("e", {}),
                   ClsChanSourceSigList("", {}), ClsChanSourceCon("sc", {}), ClsChanDestSigList("x", {}),
                   ClsChanDestCon("dc", {}), {}, true, 0, true, 0, c, info);
  int p = 0;
  m.insert_Symbol(4, b + 1, b + 2, 0, 0, 1, 1, "P", p, info);
  m.insert_Symbol(6, p + 1, p + 2, 0, 0, 1, 1, "Q", q, info);
  // An empty parameter text still yields its line, a lone semicolon after PROCEDURE Q. Without
  // this call the default text of a new procedure diagram would stand there.
  m.modify_ProcedureDiaFormalParameters(q + 1, "", info);
  int s = 0, r = 0;
  m.insert_StateMachineSymbol(S::e_ProcedureStartState, q + 1, q + 2, 0, 0, 1, 1, "", s, info);
  m.insert_StateMachineSymbol(S::e_ProcedureReturn, q + 1, q + 2, 0, 0, 1, 1, "", r, info);
  m.insert_FlowLine(q + 1, q + 2, {}, s, r, id, info);
  m.insert_StateMachineSymbol(S::e_Start, p + 1, p + 2, 0, 0, 1, 1, "", s, info);
  m.insert_StateMachineSymbol(S::e_Stop, p + 1, p + 2, 0, 0, 1, 1, "", r, info);
  m.insert_FlowLine(p + 1, p + 2, {}, s, r, id, info);
  ClsSDL_PR_Writer w;
  w.write_SysSpec(m, t.path("out.pr"), false);
  // Each diagram is named as REFERENCED inside its parent and written out after it, so the order
  // is system, block, process, procedure.
  EXPECT_EQ(slurp(t.path("out.pr")),
            "SYSTEM ROOT;\nCHANNEL c DELAY\nFROM B TO ENV WITH s1;\nFROM ENV TO B WITH d1;\nENDCHANNEL c;\n"
            "BLOCK B REFERENCED;\nENDSYSTEM ROOT;\n"
            "BLOCK B;\nCHANNEL e NODELAY\nFROM ENV TO ENV WITH x;\nENDCHANNEL e;\nCONNECT dc AND e;\n"
            "PROCESS P REFERENCED;\nENDBLOCK B;\n"
            "PROCESS P;\nPROCEDURE Q REFERENCED;\nSTART ;\nSTOP ;\nENDPROCESS P;\n"
            "PROCEDURE Q;\n;\nSTART ;\nRETURN ;\nENDPROCEDURE Q;\n");
}

// Both writers replace a file through a temporary one; the replaced file keeps
// its permissions, so a private model stays private, and a new file gets the
// ordinary permissions of the umask.
TEST(Writers, ReplacedFileKeepsItsPermissions) {
  TempDir t;
  SysSpec m;
  // The mask keeps the permission bits and drops the file type. A failed stat gives -1, which
  // matches no expected mode.
  auto mode_of = [](const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
  };
  // A fixed umask makes the mode of the new file predictable. It is process-wide, so the old one
  // is put back after the checks.
  mode_t mask = ::umask(022);
  // The modes are stricter and looser than the 0644 a new file gets. 0664 matters most, as the
  // umask would strip its group write bit if the writer just created a file.
  for (int mode : {0600, 0640, 0664}) {
    for (bool xml : {true, false}) {
      std::string p = t.path(xml ? "m.xml" : "m.pr");
      spit(p, "old");
      ASSERT_EQ(::chmod(p.c_str(), mode), 0);
      if (xml) {
        EXPECT_TRUE(m.store(p));
      } else {
        ClsSDL_PR_Writer w;
        w.write_SysSpec(m, p, false);
      }
      // Content must have changed, or an untouched file would pass the permission check by doing
      // nothing.
      EXPECT_NE(slurp(p), "old") << xml;
      EXPECT_EQ(mode_of(p), mode) << std::oct << mode << " " << xml;
      fs::remove(p);
    }
  }
  EXPECT_TRUE(m.store(t.path("new.xml")));
  // A new file is created with 0666 less the umask: 0666 without 022 is 0644.
  EXPECT_EQ(mode_of(t.path("new.xml")), 0644);
  ::umask(mask);
  // A file the user may not write is refused, as opening it would be
  // (root may write any file, so only other users see the refusal).
  if (::geteuid() != 0) {
    std::string p = t.path("ro.xml");
    spit(p, "old");
    // Renaming over a file needs write permission on its directory, not on the file, so the system
    // alone would not stop the replacement.
    ASSERT_EQ(::chmod(p.c_str(), 0444), 0);
    EXPECT_FALSE(m.store(p));
    EXPECT_EQ(slurp(p), "old");
  }
}

// Negative coordinates (a line dragged above or left of the page) are valid
// in the model and come back from the file, in polylines as in rectangles.
TEST(XmlReader, NegativeCoordinatesReadBack) {
  TempDir t;
  SysSpec m;
  ClsMoAccessInfo info;
  int c = 0, s1 = 0, s2 = 0, l = 0;
  // The list includes both ends of the int range. The smallest value is written as a subtraction
  // because 2147483648 does not fit an int literal.
  const IntList chan_coords{-5, 10, 20, -3, -2147483647 - 1, 2147483647};
  const IntList line_coords{-1, -2};
  m.insert_Channel(1, 2, ClsChannel::e_Delay, ClsChanName("c", {-1, -2, 3, 4}), ClsChanSourceSigList("", {}),
                   ClsChanSourceCon("", {}), ClsChanDestSigList("", {}), ClsChanDestCon("", {}), chan_coords,
                   true, 0, true, 0, c, info);
  ASSERT_EQ(info.get_Info(), 10);
  m.insert_StateMachineSymbol(ClsStateMachineSymbol::e_Start, 1, 2, -10, -20, 5, 5, "", s1, info);
  m.insert_StateMachineSymbol(ClsStateMachineSymbol::e_Stop, 1, 2, 0, 0, 5, 5, "", s2, info);
  m.insert_FlowLine(1, 2, line_coords, s1, s2, l, info);
  ASSERT_EQ(info.get_Info(), 10);
  ASSERT_TRUE(m.store(t.path("neg.xml")));

  SysSpec back;
  // The reader reports a refusal by throwing, and the checks below make sense only after a
  // complete load.
  ASSERT_NO_THROW(back.load(t.path("neg.xml")));
  ChannelList chans;
  back.get_Channels(1, 2, chans, info);
  ASSERT_EQ(chans.size(), 1u);
  IntList got;
  chans[0]->get_Coords_as_IntList(got);
  EXPECT_EQ(got, chan_coords);
  // The rectangle of the channel name goes through a different path than the polyline, so it is
  // checked separately.
  EXPECT_EQ(chans[0]->get_NamePas(), (IntList{-1, -2, 3, 4}));
  FlowLineList lines;
  back.get_FlowLines(1, 2, lines, info);
  ASSERT_EQ(lines.size(), 1u);
  lines[0]->get_Coords_as_IntList(got);
  EXPECT_EQ(got, line_coords);
  StateMachineSymList syms;
  back.get_StateMachineSyms(ClsStateMachineSymbol::e_Start, 1, 2, syms, info);
  ASSERT_EQ(syms.size(), 1u);
  EXPECT_EQ(syms[0]->get_PaS_as_IntList(), (IntList{-10, -20, 5, 5}));
}

// Storing through a symbolic link rewrites the linked file and keeps the link.
TEST(Writers, StoreThroughLinkKeepsTheLink) {
  TempDir t;
  SysSpec m;
  // The link and its target lie in different directories, so working beside the link instead of
  // beside the real file would show.
  fs::create_directory(t.path("shared"));
  for (bool xml : {true, false}) {
    std::string real = t.path(xml ? "shared/m.xml" : "shared/m.pr");
    std::string link = t.path(xml ? "m.xml" : "m.pr");
    spit(real, "old");
    fs::create_symlink(real, link);
    if (xml) {
      EXPECT_TRUE(m.store(link));
    } else {
      ClsSDL_PR_Writer w;
      w.write_SysSpec(m, link, false);
    }
    // Renaming a finished file onto the link's own path would replace the link with a plain file.
    EXPECT_TRUE(fs::is_symlink(link)) << xml;
    EXPECT_EQ(slurp(real), xml ? empty_file() : "SYSTEM ROOT;\nENDSYSTEM ROOT;\n") << xml;
    // The first pass leaves m.xml in the shared directory and the second adds m.pr, so one and
    // then two entries mean no temporary file remained there.
    EXPECT_EQ(std::distance(fs::directory_iterator(t.path("shared")), fs::directory_iterator()),
              xml ? 1 : 2);
  }
}

namespace {

// The type and message an element reader throws for the root element of a
// one-element document.
template <class Read>
std::pair<int, std::string> ElementRefusal(const char* document, Read read) {
  // The document must outlive the call to read, because the root element passed on belongs to it.
  // It is freed once type and message have been copied into the result.
  xmlDoc* doc = xmlReadMemory(document, static_cast<int>(std::strlen(document)), "one.xml",
                              nullptr, 0);
  EXPECT_NE(doc, nullptr);
  // This value stays if the reader accepts the element, and it matches no expected refusal.
  std::pair<int, std::string> got{-1, ""};
  ClsXML_Reader reader;
  try {
    read(reader, xmlDocGetRootElement(doc));
  } catch (const ClsXML_Reader_ErrorReporter& e) {
    got = {e.get_ErrorType(), e.get_ErrorMessage()};
  }
  xmlFreeDoc(doc);
  return got;
}

}  // namespace

TEST(XmlReader, ElementReadersRefuseOtherElements) {
  // The two lambdas fit readers with many output parameters to the one-argument form that
  // ElementRefusal calls. The outputs may stay unset, as the lambdas do not use them.
  auto page = [](ClsXML_Reader& r, xmlNode* e) {
    int id, w, h, x, y, fw, fh;
    r.get_Page_from_ElementNode(e, id, w, h, x, y, fw, fh);
  };
  auto channel = [](ClsXML_Reader& r, xmlNode* e) {
    int id, page_id, source, dest;
    ClsChannel::e_DelayType delay;
    ClsChannel::e_DirectionType direction;
    IntList polyline;
    bool source_env, dest_env;
    r.get_Channel_from_ElementNode(e, id, page_id, delay, direction, polyline, source_env, source,
                                   dest_env, dest);
  };
  using Got = std::pair<int, std::string>;
  // Each reader gets the element meant for the other one. Both are refused with type 3, but the
  // messages differ.
  EXPECT_EQ(ElementRefusal("<CHANNEL ID=\"2\"/>", page), Got(3, "Not a page node"));
  EXPECT_EQ(ElementRefusal("<PAGE ID=\"2\"/>", channel), Got(3, "Wrong node"));
}
