// Page size and frame rules, and the page manager's navigation.
#include <gtest/gtest.h>

#include "sdl/model/page.hpp"

using namespace zeSDL;

// Checks which page sizes and frames a page accepts, and how the page manager orders, finds and
// deletes pages. Both rest on one rule: the frame must lie strictly inside the page, so a size is
// judged against the current frame and a frame against the current size. A refused change leaves
// the old values, which the tests read back after each code.
TEST(Pages, DefaultPageAndSizeRules) {
  ClsPage p(2);
  EXPECT_EQ(p.get_PageWidth(), 800);
  EXPECT_EQ(p.get_PageHeight(), 600);
  ClsRecPaS f;
  p.get_FramePaS(f);
  EXPECT_EQ(f.get_PaS_as_String(), "80 60 640 480");
  EXPECT_EQ(p.get_MoEleType(), 1);

  // The default frame ends at 80 + 640 = 720 and 60 + 480 = 540. A size must be larger than that,
  // so 720 is refused and 721 accepted.
  struct Case {
    int which;  // 0 width, 1 height
    int value;
    int code;
  } cases[] = {{0, 720, 38}, {0, 0, 38}, {0, -5, 38}, {0, 721, 34},
               {1, 540, 38}, {1, 541, 34}};
  for (const Case& c : cases) {
    // A fresh page for each row, since an accepted change would alter the limits for the next one.
    ClsPage q(2);
    ClsMoAccessInfo info;
    if (c.which == 0)
      q.modify_PageWidth(c.value, info);
    else
      q.modify_PageHeight(c.value, info);
    EXPECT_EQ(info.get_Info(), c.code) << c.which << " " << c.value;
    int got = c.which == 0 ? q.get_PageWidth() : q.get_PageHeight();
    EXPECT_EQ(got, c.code == 34 ? c.value : (c.which == 0 ? 800 : 600));
  }
}

TEST(Pages, FrameRules) {
  // Position must be at least 1 and position plus size below 800 by 600: 1 + 799 is refused, 1 +
  // 798 accepted. Negative sizes pass. In the last row the sum exceeds the int range and must
  // still count as too large.
  struct Case {
    int x, y, w, h, code;
  } cases[] = {{1, 1, 799, 599, 38}, {1, 1, 798, 598, 34}, {0, 5, 10, 10, 38},
               {5, 0, 10, 10, 38},   {1, 1, 798, 599, 38}, {10, 10, -5, -5, 34},
               {2147483647, 1, 2147483647, 1, 38}};
  for (const Case& c : cases) {
    ClsPage p(2);
    ClsMoAccessInfo info;
    p.modify_FramePaS(c.x, c.y, c.w, c.h, info);
    EXPECT_EQ(info.get_Info(), c.code) << c.x << " " << c.w;
    ClsRecPaS f;
    p.get_FramePaS(f);
    EXPECT_EQ(f.get_PaS_as_String(),
              c.code == 34 ? ClsRecPaS(c.x, c.y, c.w, c.h).get_PaS_as_String() : "80 60 640 480");
  }
}

TEST(Pages, ManagerNavigation) {
  ClsPageManager m(2);
  ClsMoAccessInfo info;
  // Starting from e_Neighbour makes it visible that the calls set the position themselves.
  ClsPageManager::e_PageIndex pos = ClsPageManager::e_Neighbour;
  EXPECT_EQ(m.get_NextPageID(2, pos, info), -1);
  EXPECT_EQ(info.get_Info(), 22);
  EXPECT_EQ(pos, ClsPageManager::e_Last);
  EXPECT_EQ(m.get_PreviousPageID(2, pos, info), -1);
  EXPECT_EQ(pos, ClsPageManager::e_First);
  m.delete_Page(2, info);
  EXPECT_EQ(info.get_Info(), 30);
  // An unknown anchor page adds nothing, so the count stays at 1.
  m.add_NewPage_after(9, 77, info);
  EXPECT_EQ(info.get_Info(), 27);
  EXPECT_EQ(m.get_NumberOfPages(), 1);

  m.add_NewPage_after(5, 2, info);
  EXPECT_EQ(info.get_Info(), 26);
  m.add_NewPage_after(4, 2, info);  // goes right after page 2
  // The old entry 99 must vanish, as the list is replaced. Pages 5 and then 4 were both put after
  // 2, which gives 2, 4, 5.
  IntList ids{99};
  m.get_IDsOfPages(ids);
  EXPECT_EQ(ids, (IntList{2, 4, 5}));
  EXPECT_EQ(m.get_PageIndex(5, info), 3);
  EXPECT_EQ(info.get_Info(), 1);
  // For an unknown page the index is 4, one past the three pages, so callers need the code to tell
  // it from a real position.
  EXPECT_EQ(m.get_PageIndex(77, info), 4);
  EXPECT_EQ(info.get_Info(), 7);
  EXPECT_EQ(m.get_NextPageID(2, pos, info), 4);
  EXPECT_EQ(pos, ClsPageManager::e_Neighbour);
  EXPECT_EQ(m.get_PreviousPageID(5, pos, info), 4);
  // An unknown page leaves the position variable alone, so the value set here must come back
  // unchanged.
  pos = ClsPageManager::e_Last;
  EXPECT_EQ(m.get_NextPageID(77, pos, info), -1);
  EXPECT_EQ(info.get_Info(), 23);
  EXPECT_EQ(pos, ClsPageManager::e_Last);
  m.get_PreviousPageID(77, pos, info);
  EXPECT_EQ(info.get_Info(), 24);
  m.delete_Page(77, info);
  EXPECT_EQ(info.get_Info(), 25);
  m.delete_Page(4, info);
  EXPECT_EQ(info.get_Info(), 31);
  m.get_IDsOfPages(ids);
  EXPECT_EQ(ids, (IntList{2, 5}));
  // An unknown page must not write to the size variables.
  int w = 1, h = 1;
  m.get_PageSize(77, w, h, info);
  EXPECT_EQ(info.get_Info(), 7);
  EXPECT_EQ(w, 1);
  m.modify_PageWidth(77, 900, info);
  EXPECT_EQ(info.get_Info(), 32);
  m.modify_PageFramePaS(5, 1, 1, 10, 10, info);
  EXPECT_EQ(info.get_Info(), 34);
  EXPECT_EQ(m.get_FirstPageID(info), 2);
  EXPECT_EQ(m.get_LastPageID(info), 5);
  EXPECT_EQ(info.get_Info(), 22);
}
