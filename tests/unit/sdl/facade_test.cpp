// The model facade: ID allocation, checks, and the deletions that keep the
// registry and the lines consistent.
#include <gtest/gtest.h>

#include "sdl/model/facade.hpp"

using namespace zeSDL;

namespace {

// Builds small models through SysSpec and checks the IDs it hands out, the result codes, and what
// disappears together with a deleted symbol or page. The helpers insert one element and return its
// ID; sym, sm and line expect code 10 themselves, while chan passes its code back because some
// tests want a refusal. A new model already holds system diagram 1 with page 2, so the first
// insert gets ID 3. IDs follow from the order of calls, so adding or moving an insert shifts the
// numbers that later lines expect.
const ClsChanName kName("c", {0, 0, 10, 10});
const ClsChanSourceSigList kSS("", {0, 0, 10, 10});
const ClsChanSourceCon kSC("", {0, 0, 10, 10});
const ClsChanDestSigList kDS("", {0, 0, 10, 10});
const ClsChanDestCon kDC("", {0, 0, 10, 10});

// The returned ID stands for three: the symbol, then its diagram at ID + 1 and that diagram's
// first page at ID + 2 for kinds that have one. After a refused insert the result is -1.
int sym(SysSpec& m, int kind, int dia, int page, const std::string& content = "") {
  int id = -1;
  ClsMoAccessInfo info;
  m.insert_Symbol(kind, dia, page, 0, 0, 10, 10, content, id, info);
  EXPECT_EQ(info.get_Info(), 10);
  return id;
}

// Unlike sym, this uses up a single ID.
int sm(SysSpec& m, int kind, int dia, int page, const std::string& content = "") {
  int id = -1;
  ClsMoAccessInfo info;
  m.insert_StateMachineSymbol(kind, dia, page, 0, 0, 10, 10, content, id, info);
  EXPECT_EQ(info.get_Info(), 10);
  return id;
}

// With senv or denv true that end is the environment, and the callers pass 0 as its number.
int chan(SysSpec& m, int dia, int page, bool senv, int s, bool denv, int d, int& code) {
  int id = -1;
  ClsMoAccessInfo info;
  m.insert_Channel(dia, page, ClsChannel::e_Delay, kName, kSS, kSC, kDS, kDC, {}, senv, s, denv, d,
                   id, info);
  code = info.get_Info();
  return id;
}

int line(SysSpec& m, int dia, int page, int s, int d) {
  int id = -1;
  ClsMoAccessInfo info;
  m.insert_FlowLine(dia, page, {}, s, d, id, info);
  EXPECT_EQ(info.get_Info(), 10);
  return id;
}

size_t channels_on(const SysSpec& m, int dia, int page) {
  ChannelList l;
  ClsMoAccessInfo info;
  m.get_Channels(dia, page, l, info);
  return l.size();
}

}  // namespace

TEST(SysSpec, NewModelAndIdAllocation) {
  SysSpec m;
  ClsMoAccessInfo info;
  EXPECT_EQ(m.get_System_Model_ID(), 1);
  std::string name;
  m.get_SysDia()->get_HeaderPart_Name(name);
  EXPECT_EQ(name, "ROOT");
  EXPECT_EQ(m.get_FirstPageID(1, info), 2);
  // The root diagram is referenced by no symbol, so the answer is -1 with an error line, although
  // the code is still 1.
  testing::internal::CaptureStderr();
  EXPECT_EQ(m.get_ReferencingDiagramID(1, info), -1);
  EXPECT_EQ(info.get_Info(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "error in: int zeSDL::SysSpec::get_DiagramID_from_referencing_Symbol\n");

  // Symbols of kind 1 take three IDs as well, although they have no diagram, which gives 3, 6 and
  // 9.
  EXPECT_EQ(sym(m, 1, 1, 2), 3);
  EXPECT_EQ(sym(m, 1, 1, 2), 6);
  int b = sym(m, 2, 1, 2, "B");
  EXPECT_EQ(b, 9);
  const Diagram* bd = m.get_Diagram(b + 1, info);
  ASSERT_NE(bd, nullptr);
  bd->get_HeaderPart_Name(name);
  EXPECT_EQ(name, "B");
  EXPECT_EQ(m.get_FirstPageID(b + 1, info), b + 2);
  // The answer is the diagram that contains the referring symbol, here the system diagram, not the
  // symbol's own ID.
  EXPECT_EQ(m.get_ReferencingDiagramID(b + 1, info), 1);
  EXPECT_EQ(info.get_Info(), 1);

  // Refused inserts keep their IDs used.
  int id = -1;
  // Page 11 exists but belongs to the diagram of B, so diagram 1 refuses it as a missing page.
  m.insert_Symbol(1, 1, b + 2, 0, 0, 1, 1, "", id, info);
  EXPECT_EQ(info.get_Info(), 16);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(m.add_NewPage_after(77, 2, info), -1);
  EXPECT_EQ(info.get_Info(), 2);
  // The refused symbol used up 12 to 14 and the refused page 15, so this symbol gets 16. It takes
  // 17 and 18 too, which makes the next page 19.
  EXPECT_EQ(sym(m, 1, 1, 2), 16);
  EXPECT_EQ(m.add_NewPage_after(1, 2, info), 19);
  EXPECT_EQ(info.get_Info(), 26);
  EXPECT_EQ(m.append_NewPage(1, info), 20);
  IntList pages;
  m.get_SysDia()->get_IDsOfPages(pages);
  EXPECT_EQ(pages, (IntList{2, 19, 20}));

  // A reset also starts the numbering again, so the first symbol is 3 as in a new model.
  m.reset();
  EXPECT_EQ(sym(m, 1, 1, 2), 3);
}

TEST(SysSpec, RegistryChecksOnLines) {
  SysSpec m;
  ClsMoAccessInfo info;
  int b = sym(m, 2, 1, 2, "B");
  int code = 0;
  int c = chan(m, 1, 2, true, 0, false, b, code);
  EXPECT_EQ(code, 10);
  EXPECT_EQ(c, 6);  // one ID after the end checks
  // The channel is registered, but this lookup does not serve channels: 46 means the wrong sort of
  // element, where an ID that is gone gives 45.
  EXPECT_EQ(m.get_RecSymbol(c, info), nullptr);
  EXPECT_EQ(info.get_Info(), 46);
  m.modify_Chan_DelayType(c, ClsChannel::e_NoDelay, info);
  EXPECT_EQ(info.get_Info(), 34);
  EXPECT_EQ(m.get_EnclosingDiagramID(c, info), -1);
  EXPECT_EQ(info.get_Info(), 46);
  // Each delete is given an ID of the other sort. The registry knows the ID but the diagram finds
  // no such element, so the code is 40 and nothing is removed.
  m.delete_Symbol(c, info);
  EXPECT_EQ(info.get_Info(), 40);
  m.delete_Channel(b, info);
  EXPECT_EQ(info.get_Info(), 40);
  // Code 35 instead of 37 shows that the channel is still registered after the refused delete.
  m.modify_SymbolContent(c, "x", info);
  EXPECT_EQ(info.get_Info(), 35);

  // Channel ends must be rectangular symbols of the same diagram.
  int st = sm(m, 2, 1, 2, "s");
  testing::internal::CaptureStderr();
  // The destination is a state symbol, which gives 18. The next call names a bad source, as b + 3
  // is the channel made above, and gives 17.
  chan(m, 1, 2, true, 0, false, st, code);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 18);
  testing::internal::CaptureStderr();
  chan(m, 1, 2, false, b + 3, true, 0, code);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 17);
  int next = sym(m, 1, 1, 2);
  EXPECT_EQ(next, st + 1);  // refused channels took no ID

  // Flow lines must join state-machine symbols of the same diagram.
  int id = -1;
  testing::internal::CaptureStderr();
  // Ends are told apart by code: the block as source gives 20, and as destination 21.
  m.insert_FlowLine(1, 2, {}, b, st, id, info);
  EXPECT_EQ(info.get_Info(), 20);
  m.insert_FlowLine(1, 2, {}, st, b, id, info);
  EXPECT_EQ(info.get_Info(), 21);
  testing::internal::GetCapturedStderr();
  // Both ends are valid here, even though they are the same symbol, so the missing page is what
  // gets refused.
  m.insert_FlowLine(1, 99, {}, st, st, id, info);
  EXPECT_EQ(info.get_Info(), 16);
}

TEST(SysSpec, ProcedureParametersAndReferencedDiagrams) {
  SysSpec m;
  ClsMoAccessInfo info;
  int p = sym(m, 6, 1, 2, "proc");
  std::string text = "keep";
  // Diagram 1 is no procedure diagram. Reading reports 3 and leaves the caller's text as it was,
  // and writing reports 35.
  m.get_ProcedureDiaFormalParameters(1, text, info);
  EXPECT_EQ(info.get_Info(), 3);
  EXPECT_EQ(text, "keep");
  m.modify_ProcedureDiaFormalParameters(1, "x", info);
  EXPECT_EQ(info.get_Info(), 35);
  m.modify_ProcedureDiaFormalParameters(p + 1, "a, b", info);
  EXPECT_EQ(info.get_Info(), 34);
  m.get_ProcedureDiaFormalParameters(p + 1, text, info);
  EXPECT_EQ(text, "a, b");
  // Only direct references are expected: the procedure symbol on the system page yields the one
  // diagram, p + 1.
  DiagramList dias;
  m.get_AllReferencedDiagrams(1, dias, info);
  EXPECT_EQ(info.get_Info(), 1);
  ASSERT_EQ(dias.size(), 1u);
  EXPECT_EQ(dias[0]->get_Model_ID(), p + 1);
}

TEST(SysSpec, DeletingSymbolForgetsTheTreeAndItsChannels) {
  SysSpec m;
  ClsMoAccessInfo info;
  int b = sym(m, 2, 1, 2, "B");       // 3, block 4, page 5
  int p = sym(m, 4, b + 1, b + 2, "P");  // 6, process 7, page 8
  int s1 = sm(m, 1, p + 1, p + 2);
  int s2 = sm(m, 2, p + 1, p + 2, "idle");
  int fl = line(m, p + 1, p + 2, s1, s2);
  int code = 0;
  int c = chan(m, 1, 2, true, 0, false, b, code);
  ASSERT_EQ(code, 10);
  // Both ends are the environment, so this channel has no tie to the block and must outlive it.
  int keep = chan(m, 1, 2, true, 0, true, 0, code);

  m.delete_Symbol(b, info);
  EXPECT_EQ(info.get_Info(), 39);
  // The delete has to go down the whole tree: the block's diagram and the process diagram inside
  // it are both unknown afterwards.
  for (int id : {b + 1, p + 1}) {
    m.get_Diagram(id, info);
    EXPECT_EQ(info.get_Info(), 2) << id;
  }
  // Elements inside the process must leave the registry too; a leftover entry would point to a
  // diagram that is gone.
  for (int id : {s1, s2, fl}) {
    m.get_EnclosingDiagramID(id, info);
    EXPECT_EQ(info.get_Info(), 45) << id;
  }
  EXPECT_EQ(channels_on(m, 1, 2), 1u);
  m.delete_Channel(c, info);  // removed with the symbol; still reported done
  EXPECT_EQ(info.get_Info(), 39);
  m.delete_Channel(keep, info);
  EXPECT_EQ(info.get_Info(), 39);
  // This channel went by its own delete, so a second one finds an unknown ID (42), unlike the
  // channel above that was removed along with its symbol.
  m.delete_Channel(keep, info);
  EXPECT_EQ(info.get_Info(), 42);
}

TEST(SysSpec, DeletingStateRemovesItsFlowLines) {
  SysSpec m;
  ClsMoAccessInfo info;
  int start = sm(m, 1, 1, 2);
  int state = sm(m, 2, 1, 2, "idle");
  int input = sm(m, 4, 1, 2, "a");
  int l1 = line(m, 1, 2, start, state);
  // With this line each of the three touches the state: l1 and l3 enter it and l2 leaves it.
  int l2 = line(m, 1, 2, state, input);
  int l3 = line(m, 1, 2, input, state);
  FlowLineList in;
  m.get_InComingFlowLinesFromStateMaSym(state, in, info);
  ASSERT_EQ(in.size(), 2u);
  EXPECT_EQ(in[0]->get_Model_ID(), l1);
  EXPECT_EQ(in[1]->get_Model_ID(), l3);
  StateMachineSymList starts;
  // Of the three symbols on the page, just the start symbol qualifies.
  m.get_StartingStateMachineSymsFromDiagram(1, 1, starts, info);
  EXPECT_EQ(info.get_Info(), 1);
  ASSERT_EQ(starts.size(), 1u);

  m.delete_StateMachineSymbol(state, info);
  EXPECT_EQ(info.get_Info(), 39);
  FlowLineList lines;
  m.get_FlowLines(1, 2, lines, info);
  EXPECT_TRUE(lines.empty());
  // The start symbol survives, so the lookup succeeds with 1, but its outgoing line l1 must be
  // gone.
  m.get_OutgoingFlowLinesFromStateMaSym(start, lines, info);
  EXPECT_EQ(info.get_Info(), 1);
  EXPECT_TRUE(lines.empty());
  for (int id : {l1, l2, l3}) {
    m.delete_FlowLine(id, info);
    EXPECT_EQ(info.get_Info(), 39) << id;
  }
  // The lenient answer holds for deletes; changing a removed line reports an unknown ID.
  m.modify_FlowLineCoords(l1, {}, info);
  EXPECT_EQ(info.get_Info(), 37);
}

TEST(SysSpec, PageDeletion) {
  SysSpec m;
  ClsMoAccessInfo info;
  int t = sym(m, 1, 1, 2);
  // A diagram keeps at least one page. The refusal must come before anything is removed, so the
  // symbol on the page is looked up again below.
  m.delete_Page(1, 2, info);
  EXPECT_EQ(info.get_Info(), 30);
  SymbolList syms;
  m.get_Syms(1, 1, 2, syms, info);
  ASSERT_EQ(syms.size(), 1u);
  EXPECT_EQ(syms[0]->get_Model_ID(), t);
  // An unknown page gives 25 even while the diagram has a single page, so that check comes ahead
  // of the last-page rule.
  m.delete_Page(1, 99, info);
  EXPECT_EQ(info.get_Info(), 25);

  // A second page with a block, whose channel lies on the first page.
  int p2 = m.append_NewPage(1, info);
  int b = sym(m, 2, 1, p2, "B");
  int st = sm(m, 2, 1, p2, "s");
  int other = sm(m, 2, 1, 2, "o");
  // The line lies on page 2 but ends at a symbol on p2, so deleting p2 has to reach across pages
  // to remove it.
  int fl = line(m, 1, 2, other, st);
  int code = 0;
  int c = chan(m, 1, 2, false, t, false, b, code);
  ASSERT_EQ(code, 10);
  m.delete_Page(1, p2, info);
  EXPECT_EQ(info.get_Info(), 31);
  EXPECT_EQ(channels_on(m, 1, 2), 0u);
  FlowLineList lines;
  m.get_FlowLines(1, 2, lines, info);
  EXPECT_TRUE(lines.empty());
  // Deleting a page takes the block with it, and with the block its diagram: 2 for the diagram and
  // 45 for the symbol.
  m.get_Diagram(b + 1, info);
  EXPECT_EQ(info.get_Info(), 2);
  m.get_RecSymbol(b, info);
  EXPECT_EQ(info.get_Info(), 45);
  m.delete_Channel(c, info);
  EXPECT_EQ(info.get_Info(), 39);
  m.delete_FlowLine(fl, info);
  EXPECT_EQ(info.get_Info(), 39);
  // The symbol on the remaining page must still be found, even though the channel it was joined to
  // is gone.
  m.get_RecSymbol(t, info);
  EXPECT_EQ(info.get_Info(), 1);
}

// A line removed with its end symbol answers only the delete of its own kind:
// the other kind's delete finds an unregistered ID, as for any gone element.
TEST(SysSpec, CascadedLineIdsAnswerOnlyTheirOwnDelete) {
  enum Which { e_Chan, e_Line };
  struct Case {
    Which removed;  // the line the cascade took
    bool as_channel;  // deleted again through delete_Channel, else delete_FlowLine
    int code;
  } cases[] = {
      {e_Chan, true, 39}, {e_Chan, false, 42}, {e_Line, false, 39}, {e_Line, true, 42},
  };
  for (const Case& c : cases) {
    SysSpec m;
    ClsMoAccessInfo info;
    int b = sym(m, 2, 1, 2, "B");
    int code = 0;
    int ch = chan(m, 1, 2, true, 0, false, b, code);
    ASSERT_EQ(code, 10);
    int start = sm(m, 1, 1, 2);
    int state = sm(m, 2, 1, 2, "s");
    int fl = line(m, 1, 2, start, state);
    // Both lines are removed by cascade in every row, so the rows differ only in the ID and in the
    // delete called with it. For example, the channel's ID given to delete_FlowLine answers 42.
    m.delete_Symbol(b, info);
    ASSERT_EQ(info.get_Info(), 39);
    m.delete_StateMachineSymbol(state, info);
    ASSERT_EQ(info.get_Info(), 39);
    int id = c.removed == e_Chan ? ch : fl;
    if (c.as_channel)
      m.delete_Channel(id, info);
    else
      m.delete_FlowLine(id, info);
    EXPECT_EQ(info.get_Info(), c.code) << c.removed << " " << c.as_channel;
  }
}
