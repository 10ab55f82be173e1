// The element registry: ID allocation, access checks and diagnostics.
#include <gtest/gtest.h>

#include "sdl/model/diagram.hpp"
#include "sdl/model/registry.hpp"

using namespace zeSDL;

namespace {

// Checks the map that hands out IDs and decides which diagram an element access goes to. The
// fixture registers one element of each sort under system diagram 1. It first draws six IDs
// because the elements carry the fixed IDs 1 to 6, and it adds the diagram before its contents
// because add_MoEle looks for the parent in the map.
struct Fixture {
  ClsMoEleMap map;
  ClsSysDia dia{1, "ROOT", 2};
  ClsTextSym text{3, 0, 0, 1, 1, 2, 0, 0};
  ClsStateMachineStateSymbol state{4, 0, 0, 1, 1, "s", 2};
  ClsChannel chan{5, 2, ClsChannel::e_Delay, ClsChanName("", {}), ClsChanSourceSigList("", {}),
                  ClsChanSourceCon("", {}), ClsChanDestSigList("", {}), ClsChanDestCon("", {}),
                  {}, true, 0, true, 0};
  ClsNormalFlowLine line{6, 2, {}, 4, 4};
  Fixture() {
    for (int i = 0; i < 6; ++i) map.get_ID();
    map.add_MoEle(dia, &dia);
    map.add_MoEle(text, &dia);
    map.add_MoEle(state, &dia);
    map.add_MoEle(chan, &dia);
    map.add_MoEle(line, &dia);
  }
};

}  // namespace

TEST(Registry, IdsAscendAndAreNeverReused) {
  ClsMoEleMap m;
  EXPECT_EQ(m.get_ID(), 1);
  EXPECT_EQ(m.get_ID(), 2);
  // Drawing IDs registers nothing: two were handed out, yet the largest ID reported for the empty
  // map is 1.
  EXPECT_EQ(m.get_max_ID_from_Map(), 1);
  Fixture f;
  ClsMoAccessInfo info;
  f.map.delete_MoEle(5, info);
  EXPECT_EQ(info.get_Info(), 39);
  f.map.delete_MoEle(5, info);
  EXPECT_EQ(info.get_Info(), 40);
  // ID 5 is free in the map, but the counter goes on after the six drawn by the fixture.
  EXPECT_EQ(f.map.get_ID(), 7);
}

TEST(Registry, FindByAccessKind) {
  Fixture f;
  struct Case {
    int id, access, code;
    bool found;
  } cases[] = {
      // insert
      {1, 0, 10, true}, {3, 0, 11, false}, {99, 0, 12, false},
      // get diagram
      {1, 1, 1, true}, {3, 1, 3, false}, {99, 1, 2, false},
      // get element: channels and diagrams refused
      {3, 2, 44, true}, {4, 2, 44, true}, {6, 2, 44, true}, {5, 2, 46, false}, {1, 2, 46, false},
      {99, 2, 45, false},
      // delete
      {5, 3, 39, true}, {3, 3, 39, true}, {1, 3, 41, false}, {99, 3, 42, false},
      // modify
      {5, 4, 34, true}, {6, 4, 34, true}, {1, 4, 36, false}, {99, 4, 37, false},
      // unknown kinds
      {1, 5, 47, false}, {99, -1, 47, false},
  };
  // A granted access returns the diagram that holds the element, or the diagram itself for ID 1; a
  // refused one returns null. Kinds outside 0 to 4 give 47 whether or not the ID exists.
  for (const Case& c : cases) {
    ClsMoAccessInfo info;
    Diagram* d = f.map.find_MoEle(c.id, c.access, info);
    EXPECT_EQ(info.get_Info(), c.code) << c.id << " kind " << c.access;
    EXPECT_EQ(d, c.found ? &f.dia : nullptr) << c.id << " kind " << c.access;
  }
}

TEST(Registry, Diagnostics) {
  ClsMoEleMap m;
  ClsPage page(1);
  testing::internal::CaptureStderr();
  // A page is not a registrable type, so it is reported and left out of the map.
  m.add_MoEle(page, nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "error in: void zeSDL::ClsMoEleMap::add_MoEle(...)\nunconsidered type!!!\n");
  EXPECT_FALSE(m.ID_exists_in_Map(1));

  ClsSysDia dia(1, "ROOT", 2);
  ClsTextSym text(3, 0, 0, 1, 1, 2, 0, 0);
  testing::internal::CaptureStderr();
  // A missing parent is reported, but the symbol is registered all the same, which is why adding
  // it again below counts as a duplicate.
  m.add_MoEle(text, &dia);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "error in: void zeSDL::ClsMoEleMap::add_MoEle(...)\nParent not in Map !!!\n");
  EXPECT_TRUE(m.ID_exists_in_Map(3));
  // The top diagram has no diagram above it and is passed as its own parent.
  m.add_MoEle(dia, &dia);
  testing::internal::CaptureStderr();
  m.add_MoEle(text, &dia);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "error in: void zeSDL::ClsMoEleMap::add_MoEle(...)\nObject-Model-ID exists !!!\n");

  // get_ID names an ID that is registered already on standard output.
  testing::internal::CaptureStdout();
  // This map has handed out no ID yet, so the first one is 1, which the diagram already holds.
  m.get_ID();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "error in zeSDL::ClsMoEleMap::get_ID\n");

  ClsProcedureDia proc(7, "p", 8, nullptr);
  m.add_MoEle(proc, &proc);
  testing::internal::CaptureStderr();
  // Entries come out by ascending ID although 3 was added before 1. For the procedure diagram the
  // error text stands in place of a type name, and the listing still runs to its END line.
  m.print_Map();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "void zeSDL::ClsMoEleMap::print_Map()\n"
            "MAP-ID: 1\nElement-type: SysDia\n"
            "MAP-ID: 3\nElement-type: TextSym\n"
            "MAP-ID: 7\nElement-type: error in: void zeSDL::ClsMoEleMap::print_Map()\n"
            "unconsidered type!!!\n"
            "END: void zeSDL::ClsMoEleMap::print_Map()\n");
}
