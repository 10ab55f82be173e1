/*
 * Keeps the ordered pages of a diagram, each with a size and a frame that has to end short of the
 * right and bottom page edges. Calls name a page by ID: the manager searches its list from the
 * front, then answers itself or passes the change to the page, which checks it against its own
 * size and frame. Outcomes are numbers in the caller's access record, and a refused change leaves
 * the page as it was.
 */
#include "sdl/model/page.hpp"

#include <iterator>

namespace zeSDL {

// The integer arithmetic puts the frame at 80, 60 with size 640 x 480, so it ends at 720 and 540,
// inside 800 x 600.
ClsPage::ClsPage(int page_id)
    : ClsObjectWithModel_ID(page_id),
      width_(PAGEWIDTH),
      height_(PAGEHEIGHT),
      frame_(PAGEWIDTH / 10, PAGEHEIGHT / 10, PAGEWIDTH * FRAME_PERCENT / 100,
             PAGEHEIGHT * FRAME_PERCENT / 100) {}

void ClsPage::modify_PageWidth(int width, ClsMoAccessInfo& info) {
  ClsRecPaS f = frame_.get_PaS();
  // The sum is taken in 64 bits so it cannot overflow int. With the initial frame ending at 720, a
  // width of 720 gets 38 and 721 is taken; to shrink the page further, change the frame first.
  if (width > 0 && width > static_cast<long long>(f.get_x_left_up()) + f.get_width()) {
    width_ = width;
    info.set_Info(34);
  } else {
    info.set_Info(38);
  }
}

void ClsPage::modify_PageHeight(int height, ClsMoAccessInfo& info) {
  ClsRecPaS f = frame_.get_PaS();
  if (height > 0 && height > static_cast<long long>(f.get_y_left_up()) + f.get_height()) {
    height_ = height;
    info.set_Info(34);
  } else {
    info.set_Info(38);
  }
}

void ClsPage::modify_FramePaS(int x, int y, int width, int height, ClsMoAccessInfo& info) {
  // Compared in 64 bits so that huge values cannot wrap past the checks.
  long long right = static_cast<long long>(x) + width;
  long long bottom = static_cast<long long>(y) + height;
  // Tested against the current page size, so to enlarge both, change the page first. On an 800
  // wide page, x 100 with width 700 ends at 800 and is refused.
  if (x > 0 && y > 0 && right < width_ && bottom < height_) {
    frame_.modify_PaS(x, y, width, height);
    info.set_Info(34);
  } else {
    info.set_Info(38);
  }
}

ClsPageManager::ClsPageManager(int page_id) { pages_.emplace_back(page_id); }

const ClsPage* ClsPageManager::find(int page) const {
  for (const ClsPage& p : pages_)
    if (p.get_Model_ID() == page) return &p;
  return nullptr;
}

ClsPage* ClsPageManager::find(int page) {
  for (ClsPage& p : pages_)
    if (p.get_Model_ID() == page) return &p;
  return nullptr;
}

void ClsPageManager::get_IDsOfPages(IntList& out) const {
  out.clear();
  for (const ClsPage& p : pages_) out.push_back(p.get_Model_ID());
}

void ClsPageManager::get_PageSize(int page, int& width, int& height, ClsMoAccessInfo& info) const {
  const ClsPage* p = find(page);
  if (!p) {
    info.set_Info(7);
    return;
  }
  width = p->get_PageWidth();
  height = p->get_PageHeight();
  info.set_Info(1);
}

void ClsPageManager::get_FramePaS(int page, ClsRecPaS& out, ClsMoAccessInfo& info) const {
  const ClsPage* p = find(page);
  if (!p) {
    info.set_Info(7);
    return;
  }
  p->get_FramePaS(out);
  info.set_Info(1);
}

// Positions count from 1. For an unknown page the result is one past the page count, 4 with three
// pages, and only code 7 tells that apart.
int ClsPageManager::get_PageIndex(int page, ClsMoAccessInfo& info) const {
  int index = 1;
  for (const ClsPage& p : pages_) {
    if (p.get_Model_ID() == page) {
      info.set_Info(1);
      return index;
    }
    ++index;
  }
  info.set_Info(7);
  return index;
}

int ClsPageManager::get_FirstPageID(ClsMoAccessInfo& info) const {
  if (pages_.empty()) {
    info.set_Info(25);
    return -1;
  }
  info.set_Info(22);
  return pages_.front().get_Model_ID();
}

int ClsPageManager::get_LastPageID(ClsMoAccessInfo& info) const {
  if (pages_.empty()) {
    info.set_Info(25);
    return -1;
  }
  info.set_Info(22);
  return pages_.back().get_Model_ID();
}

int ClsPageManager::get_NextPageID(int page, e_PageIndex& pos, ClsMoAccessInfo& info) const {
  for (auto it = pages_.begin(); it != pages_.end(); ++it) {
    if (it->get_Model_ID() != page) continue;
    info.set_Info(22);
    auto next = std::next(it);
    // Standing on the last page still counts as success, 22 with e_Last and -1. For an unknown
    // page pos is not written, so check the code before reading it.
    if (next == pages_.end()) {
      pos = e_Last;
      return -1;
    }
    pos = e_Neighbour;
    return next->get_Model_ID();
  }
  info.set_Info(23);
  return -1;
}

int ClsPageManager::get_PreviousPageID(int page, e_PageIndex& pos, ClsMoAccessInfo& info) const {
  for (auto it = pages_.begin(); it != pages_.end(); ++it) {
    if (it->get_Model_ID() != page) continue;
    info.set_Info(22);
    if (it == pages_.begin()) {
      pos = e_First;
      return -1;
    }
    pos = e_Neighbour;
    return std::prev(it)->get_Model_ID();
  }
  info.set_Info(24);
  return -1;
}

void ClsPageManager::add_NewPage_after(int new_page, int page, ClsMoAccessInfo& info) {
  for (auto it = pages_.begin(); it != pages_.end(); ++it) {
    if (it->get_Model_ID() != page) continue;
    // emplace inserts before the given position, hence std::next; after the last page that is
    // end(), which appends.
    pages_.emplace(std::next(it), new_page);
    info.set_Info(26);
    return;
  }
  info.set_Info(27);
}

void ClsPageManager::delete_Page(int page, ClsMoAccessInfo& info) {
  for (auto it = pages_.begin(); it != pages_.end(); ++it) {
    if (it->get_Model_ID() != page) continue;
    // Tested only once the ID has matched, so an unknown ID gets 25 even when a single page is
    // left. The refusal keeps the list from becoming empty.
    if (pages_.size() == 1) {
      info.set_Info(30);
      return;
    }
    pages_.erase(it);
    info.set_Info(31);
    return;
  }
  info.set_Info(25);
}

void ClsPageManager::modify_PageWidth(int page, int width, ClsMoAccessInfo& info) {
  ClsPage* p = find(page);
  // An unknown page gives 32 here, where the size and frame queries give 7.
  if (!p) return info.set_Info(32);
  p->modify_PageWidth(width, info);
}

void ClsPageManager::modify_PageHeight(int page, int height, ClsMoAccessInfo& info) {
  ClsPage* p = find(page);
  if (!p) return info.set_Info(32);
  p->modify_PageHeight(height, info);
}

void ClsPageManager::modify_PageFramePaS(int page, int x, int y, int width, int height,
                                         ClsMoAccessInfo& info) {
  ClsPage* p = find(page);
  if (!p) return info.set_Info(32);
  p->modify_FramePaS(x, y, width, height, info);
}

}  // namespace zeSDL
