// Pages of a diagram: one page with its size and frame, and the ordered
// pages of one diagram.
#pragma once

#include <list>
#include <optional>

#include "sdl/model/basics.hpp"

namespace zeSDL {

class ClsPage : public ClsObjectWithModel_ID {
 public:
  static constexpr int PAGEWIDTH = 800;
  static constexpr int PAGEHEIGHT = 600;
  static constexpr int FRAME_PERCENT = 80;

  class ClsPageFrame {
   public:
    ClsPageFrame() = default;
    ClsPageFrame(int x, int y, int width, int height) : pas_(ClsRecPaS(x, y, width, height)) {}
    ClsRecPaS get_PaS() const { return pas_.value_or(ClsRecPaS()); }
    void modify_PaS(int x, int y, int width, int height) { pas_ = ClsRecPaS(x, y, width, height); }

   private:
    std::optional<ClsRecPaS> pas_;
  };

  // 800 x 600 with the frame a tenth in from every side.
  explicit ClsPage(int page_id);
  ClsMoEleType::e_MoEle get_MoEleType() const override { return ClsMoEleType::e_Page; }

  int get_PageWidth() const { return width_; }
  int get_PageHeight() const { return height_; }
  void get_FramePaS(ClsRecPaS& out) const { out = frame_.get_PaS(); }

  // Taken (34) only when greater than 0 and than the frame's right edge; else 38.
  void modify_PageWidth(int width, ClsMoAccessInfo& info);
  // Taken (34) only when greater than 0 and than the frame's bottom edge; else 38.
  void modify_PageHeight(int height, ClsMoAccessInfo& info);
  // Taken (34) when x > 0, y > 0 and the frame ends strictly inside the page.
  void modify_FramePaS(int x, int y, int width, int height, ClsMoAccessInfo& info);

 private:
  int width_;
  int height_;
  ClsPageFrame frame_;
};

class ClsPageManager {
 public:
  enum e_PageIndex : int { e_First = 0, e_Neighbour = 1, e_Last = 2 };

  explicit ClsPageManager(int page_id);

  int get_NumberOfPages() const { return static_cast<int>(pages_.size()); }
  bool Page_exists(int page) const { return find(page) != nullptr; }
  void get_IDsOfPages(IntList& out) const;
  void get_PageSize(int page, int& width, int& height, ClsMoAccessInfo& info) const;
  void get_FramePaS(int page, ClsRecPaS& out, ClsMoAccessInfo& info) const;
  int get_PageIndex(int page, ClsMoAccessInfo& info) const;
  int get_FirstPageID(ClsMoAccessInfo& info) const;
  int get_LastPageID(ClsMoAccessInfo& info) const;
  int get_NextPageID(int page, e_PageIndex& pos, ClsMoAccessInfo& info) const;
  int get_PreviousPageID(int page, e_PageIndex& pos, ClsMoAccessInfo& info) const;
  void add_NewPage_after(int new_page, int page, ClsMoAccessInfo& info);
  void delete_Page(int page, ClsMoAccessInfo& info);
  void modify_PageWidth(int page, int width, ClsMoAccessInfo& info);
  void modify_PageHeight(int page, int height, ClsMoAccessInfo& info);
  void modify_PageFramePaS(int page, int x, int y, int width, int height, ClsMoAccessInfo& info);

 private:
  const ClsPage* find(int page) const;
  ClsPage* find(int page);
  std::list<ClsPage> pages_;
};

}  // namespace zeSDL
