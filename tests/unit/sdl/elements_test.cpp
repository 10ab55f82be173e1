// Symbols, channels, state-machine symbols, flow lines and the diagrams'
// own element operations.
#include <gtest/gtest.h>

#include "sdl/model/diagram.hpp"

using namespace zeSDL;

namespace {

// Drives model elements without the registry or the facade, so each test picks its own element and
// page IDs. A call's result is read from the ClsMoAccessInfo code it leaves, from returned values
// and from captured stderr text. The early tests build symbols and channels on their own, and the
// later ones insert into ClsSysDia and ClsProcessDia objects, so later expectations depend on the
// IDs inserted before. The helper gives the five channel parts different texts and rectangles,
// filled with 1 to 5, so that swapped parts show up.
ClsChannel make_channel(bool source_env, int source, IntList coords = {1, 2}) {
  return ClsChannel(9, 2, ClsChannel::e_NoDelay, ClsChanName("n", {1, 1, 1, 1}),
                    ClsChanSourceSigList("ss", {2, 2, 2, 2}), ClsChanSourceCon("sc", {3, 3, 3, 3}),
                    ClsChanDestSigList("ds", {4, 4, 4, 4}), ClsChanDestCon("dc", {5, 5, 5, 5}),
                    coords, source_env, source, false, 8);
}

}  // namespace

TEST(Elements, ReferencingSymbolsOwnTheirDiagram) {
  // The last two arguments, 4 and 5, come back below as the ID and the first page ID of the
  // diagram this symbol brings with it.
  ClsBlkInstRefSym b(3, 0, 0, 10, 10, "Engine", 2, 4, 5);
  Diagram* d = b.get_referenced_Diagram();
  ASSERT_NE(d, nullptr);
  std::string name;
  d->get_HeaderPart_Name(name);
  EXPECT_EQ(name, "Engine");
  EXPECT_EQ(d->get_Model_ID(), 4);
  ClsMoAccessInfo info;
  EXPECT_EQ(d->get_FirstPageID(info), 5);
  EXPECT_EQ(d->get_referencing_Symbol_Model_ID(), 3);
  // The new text has to reach the header of the owned diagram too, or symbol and diagram would
  // carry different names.
  b.modify_Content("Motor");
  d->get_HeaderPart_Name(name);
  EXPECT_EQ(name, "Motor");

  ClsProTypeRefSym t(6, 0, 0, 1, 1, "T", 2, 0, 0);
  // One capture spans both calls: asking for the diagram ID prints the single line expected below,
  // and changing the content must add nothing although there is no diagram to rename.
  testing::internal::CaptureStderr();
  EXPECT_EQ(t.get_referenced_Diagram_Model_ID(), -1);
  t.modify_Content("U");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "error: zeSDL::Symbol::get_referenced_Diagram_Model_ID()\n");
  // Equality is by ID only.
  ClsTextSym other(3, 5, 5, 5, 5, "x", 9, 0, 0);
  // Both symbols have ID 3, while their kind, rectangle and content differ.
  EXPECT_TRUE(other == b);

  const std::tuple<int, int, bool> kinds[] = {
      {ClsTextSym(1, 0, 0, 0, 0, 2, 0, 0).get_MoEleType(), 8, false},
      {ClsProInstRefSym(1, 0, 0, 0, 0, 2, 3, 4).get_MoEleType(), 12, true},
      {ClsProcedureInstRefSym(1, 0, 0, 0, 0, 2, 3, 4).get_MoEleType(), 14, true},
      {ClsBlkTypeRefSym(1, 0, 0, 0, 0, 2, 0, 0).get_MoEleType(), 10, false},
  };
  for (const auto& [got, want, ref] : kinds) EXPECT_EQ(got, want);
  ClsProcedureInstRefSym p(1, 0, 0, 0, 0, 2, 3, 4);
  EXPECT_EQ(p.get_content(), "");
  // The static_cast that follows relies on this type code belonging to a ClsProcedureDia.
  EXPECT_EQ(p.get_referenced_Diagram()->get_MoEleType(), 7);
  EXPECT_EQ(static_cast<ClsProcedureDia*>(p.get_referenced_Diagram())->get_FormalParameters(),
            "formal parameters");
}

TEST(Elements, Channels) {
  // The environment flag wins over the source number: the 7 passed here shows up in none of the
  // getters, which answer -1 and "ENV".
  ClsChannel c = make_channel(true, 7);
  EXPECT_EQ(c.get_DirectionType(), 0);
  EXPECT_EQ(c.get_DirectionType_as_String(), "both");
  EXPECT_EQ(c.get_DelayType_as_String(), "no_delay");
  EXPECT_EQ(c.get_SourceID_as_Int(), -1);
  EXPECT_EQ(c.get_SourceID_as_String(), "ENV");
  EXPECT_EQ(c.get_DestID_as_String(), "8");
  // Neither setter takes an access info, so a cast value is not reported; it shows later as the
  // text "none".
  c.modify_Chan_DirectionType(static_cast<ClsChannel::e_DirectionType>(5));
  c.modify_Chan_DelayType(static_cast<ClsChannel::e_DelayType>(2));
  EXPECT_EQ(c.get_DirectionType_as_String(), "none");
  EXPECT_EQ(c.get_DelayType_as_String(), "none");
  // Replacing one part must leave the other parts alone, so the destination connection and the
  // source signal list are read back as well.
  c.modify_Comp_SourceCon("new", {9, 9, 9, 9});
  EXPECT_EQ(c.get_SourceConContent(), "new");
  EXPECT_EQ(c.get_DestConContent(), "dc");
  EXPECT_EQ(c.get_DestConPas(), (IntList{5, 5, 5, 5}));
  EXPECT_EQ(c.get_SourceSigListContent(), "ss");
  // The old entries show that the getter replaces the list instead of appending: {7, 7, 7} becomes
  // {1, 2}.
  IntList l{7, 7, 7};
  c.get_Coords_as_IntList(l);
  EXPECT_EQ(l, (IntList{1, 2}));

  // An odd number of coordinates is kept as given, not cut down to whole pairs.
  ClsChannel odd = make_channel(false, 3, {1, 2, 3});
  odd.get_Coords_as_IntList(l);
  EXPECT_EQ(l, (IntList{1, 2, 3}));

  // The printed form shows an environment source as -100, not as the -1 of get_SourceID_as_Int,
  // and leaves a space after the last coordinate.
  testing::internal::CaptureStderr();
  make_channel(true, 7).print();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "PRINTING CHANNEL\nSource: -100\nDest: 8\nCoords: 1 2 \n"
            "ChanNamePaS: 1 1 1 1\nChanSourceSigListPaS: 2 2 2 2\nChanSourceConPaS: 3 3 3 3\n"
            "ChanDestConPaS: 5 5 5 5\nChanDestSigListPaS: 4 4 4 4\nEND PRINTING CHANNEL\n");
}

TEST(Elements, StateMachineSymbolsAndFlowLines) {
  ClsSysDia d(1, "ROOT", 2);
  ClsMoAccessInfo info;
  // Kind k gets ID 10 + k and element type 14 + k, so kind 7 is ID 17 with type 21. The steps
  // below pick their symbols by these IDs.
  for (int kind = 1; kind <= 12; ++kind) {
    const ClsStateMachineSymbol* s = d.insert_StateMachineSymbol(kind, 10 + kind, 2, 0, 0, 1, 1, "c", info);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->get_MoEleType(), 14 + kind);
    EXPECT_EQ(s->get_SymbolType(), kind);
  }
  // These are the values just outside the accepted range 1 to 12.
  for (int bad : {0, 13}) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(d.insert_StateMachineSymbol(bad, 50, 2, 0, 0, 1, 1, "", info), nullptr);
    EXPECT_EQ(info.get_Info(), 19);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "error in: const zeSDL::ClsStateMachineSymbol * "
              "zeSDL::Diagram::insert_StateMachineSymbol\nunconsidered Process Symbol Type !!!\n");
  }
  // Asking for kind 0, which an insert refuses, is no error: the code is 1 and the list stays
  // empty.
  StateMachineSymList list;
  d.get_StateMachineSyms(0, 2, list, info);
  EXPECT_EQ(info.get_Info(), 1);
  EXPECT_TRUE(list.empty());

  d.insert_FlowLine(30, 2, {}, 11, 12, info);
  d.insert_DecisionFlowLine(31, 2, {1, 2}, 18, 12, "yes", {10, 20, 30, 40}, info);
  // The cast gives null for a plain flow line, so the assertion also proves which type was stored.
  const auto* dl = dynamic_cast<const ClsDecisionFlowLine*>(d.get_FlowLine(31, info));
  ASSERT_NE(dl, nullptr);
  EXPECT_EQ(dl->get_PaS_as_IntList(), (IntList{10, 20, 30, 40}));
  EXPECT_EQ(dl->get_SourceID_as_String(), "18");
  d.modify_DecisionFlowLineContent(30, "no", info);
  EXPECT_EQ(info.get_Info(), 35);
  d.modify_FlowLineCoords(31, {1, 2, 3, 4}, info);
  EXPECT_EQ(info.get_Info(), 34);
  IntList coords;
  d.get_FlowLine(31, info)->get_Coords_as_IntList(coords);
  EXPECT_EQ(coords, (IntList{1, 2, 3, 4}));
  d.modify_DecisionFlowLineContent(31, "no", info);
  EXPECT_EQ(info.get_Info(), 34);
  // The pointer fetched before the changes sees the new text, so the line is edited in place and
  // not replaced.
  EXPECT_EQ(dl->get_Content(), "no");
  // An unknown ID gets a code that depends on the call: 6 from this lookup and 40 from the delete
  // below.
  d.get_FlowLine(77, info);
  EXPECT_EQ(info.get_Info(), 6);
  d.delete_StateMachineSymbol(77, info);
  EXPECT_EQ(info.get_Info(), 40);
  d.delete_StateMachineSymbol(17, info);  // condition
  EXPECT_EQ(info.get_Info(), 39);
}

TEST(Elements, DiagramChecksInOrder) {
  ClsSysDia sys(1, "ROOT", 2);
  ClsProcessDia pro(3, "P", 4, nullptr);
  ClsMoAccessInfo info;
  struct Case {
    Diagram* dia;
    // The rows fix the order of the checks. A kind the diagram does not take gives 14 even with
    // the missing page 99, then a missing page gives 16, and an unknown kind on a good page gives
    // 13 with a message.
    int kind, page, code;
    const char* err;
  } cases[] = {
      {&pro, 2, 99, 14, ""},
      {&pro, 3, 4, 14, ""},
      {&pro, 4, 99, 16, ""},
      {&sys, 7, 99, 16, ""},
      {&sys, 7, 2, 13,
       "error in: const zeSDL::Symbol * zeSDL::Diagram::insert_Symbol(...\nunconsidered symbol type !!!\n"},
      {&sys, 2, 2, 10, ""},
      {&pro, 6, 4, 10, ""},
  };
  // Each row uses three IDs, for the symbol, its diagram and that diagram's first page, so the
  // step of 3 keeps them distinct: 10 to 12, then 13 to 15.
  int id = 10;
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    c.dia->insert_Symbol(c.kind, id, c.page, 0, 0, 1, 1, "x", id + 1, id + 2, info);
    EXPECT_EQ(info.get_Info(), c.code) << c.kind;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err) << c.kind;
    id += 3;
  }
  // Two null entries make it visible that get_Syms neither clears nor fills the list when it
  // refuses a kind (4) or a page (7).
  SymbolList list{nullptr, nullptr};
  pro.get_Syms(3, 4, list, info);
  EXPECT_EQ(info.get_Info(), 4);
  EXPECT_EQ(list.size(), 2u);
  sys.get_Syms(2, 99, list, info);
  EXPECT_EQ(info.get_Info(), 7);
  sys.get_Syms(2, 2, list, info);
  EXPECT_EQ(info.get_Info(), 1);
  ASSERT_EQ(list.size(), 3u);  // appended after the two entries
  EXPECT_EQ(list[2]->get_content(), "x");

  std::string text;
  sys.get_HeaderPart_DiagramType(text);
  EXPECT_EQ(text, "system");
  pro.get_HeaderPart_DiagramType(text);
  EXPECT_EQ(text, "process");
  testing::internal::CaptureStderr();
  // The system diagram has no symbol that refers to it, so the answer is null with an error line.
  EXPECT_EQ(sys.get_referencing_Symbol(), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "error: const zeSDL::Symbol * zeSDL::Diagram::get_referencing_Symbol() const\n");
}

TEST(Elements, ReferencedDiagramsAndPageFrameInfo) {
  ClsSysDia sys(1, "ROOT", 2);
  ClsMoAccessInfo info;
  sys.add_NewPage_after(3, 2, info);
  sys.insert_Symbol(1, 10, 2, 0, 0, 1, 1, "t", 0, 0, info);
  sys.insert_Symbol(3, 11, 2, 0, 0, 1, 1, "bt", 0, 0, info);
  // This block lies on the later page but goes in before B2. Its diagram 13 is expected ahead of
  // 16, so the result does not follow page order. The symbols of kinds 1 and 3 add no diagram.
  sys.insert_Symbol(2, 12, 3, 0, 0, 1, 1, "B1", 13, 14, info);
  sys.insert_Symbol(2, 15, 2, 0, 0, 1, 1, "B2", 16, 17, info);
  sys.get_Symbol(12, info);
  DiagramList dias;
  sys.get_AllReferencedDiagrams(dias, info);
  ASSERT_EQ(dias.size(), 2u);
  EXPECT_EQ(dias[0]->get_Model_ID(), 13);
  EXPECT_EQ(dias[1]->get_Model_ID(), 16);

  ClsRecPaS frame(1, 1, 1, 1);
  std::string type, name, index;
  sys.get_PageFrameInfo(3, frame, type, name, index, info);
  EXPECT_EQ(info.get_Info(), 1);
  // The index text gives position and page count: page 3 is the second of two, hence "2(2)".
  EXPECT_EQ(type + "|" + name + "|" + index + "|" + frame.get_PaS_as_String(),
            "system|ROOT|2(2)|80 60 640 480");
  // Setting the frame back to ones shows that an unknown page leaves it untouched, while the index
  // text becomes "error".
  frame = ClsRecPaS(1, 1, 1, 1);
  sys.get_PageFrameInfo(99, frame, type, name, index, info);
  EXPECT_EQ(info.get_Info(), 7);
  EXPECT_EQ(index, "error");
  EXPECT_EQ(frame.get_PaS_as_String(), "1 1 1 1");
}
