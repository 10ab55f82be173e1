#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ADMINISTRATION/admin_window.hpp"

namespace {

using admin_types::adm_right;
using admin_types::dialog_type;
using admin_types::make_admin_type;

// A small tree of names: each name's sons come from a table.
std::map<std::string, std::vector<std::string>> sons_of;

struct fake_tool {
  using element = std::string;
  static std::string title(const element& e) { return e; }
  static std::string print(const element& e) { return e; }
  static admin_types::admin_type adm_type(const element& e) {
    if (e == "leaf") return make_admin_type(dialog_type::TEXT, admin_types::lst_rights{});
    return make_admin_type(dialog_type::TEXT, adm_right::DETAIL);
  }
  static int detail_number(const element& e, adm_right) { return static_cast<int>(sons_of[e].size()); }
  static element detail_node(const element& e, adm_right, int k) { return sons_of[e][static_cast<std::size_t>(k - 1)]; }
  static element default_element(const element&) { return {}; }
  static bool append(const element&, const std::string&) { return false; }
  static bool update(const element&, const std::string&) { return false; }
  static bool remove(const element&) { return false; }
  static bool action(adm_right, const element&) { return false; }
  static std::string extra_title(adm_right r) { return std::string(admin_types::image(r)); }
};

using win = admin_window::window<fake_tool>;

std::vector<std::string> lines_of(const win& w) {
  std::vector<std::string> out;
  auto l = w.build_list();
  for (int i = 1; i <= admin_window::chv::taille_liste(l); ++i)
    out.push_back(vt_strings::to_string(admin_window::chv::contenu(admin_window::chv::nieme_element(l, i))));
  return out;
}

TEST(AdminTypes, ListedRightsInAnyOrderGiveTheSameSet) {
  auto a = make_admin_type(dialog_type::TEXT, admin_types::lst_rights{adm_right::APPEND, adm_right::DETAIL});
  auto b = make_admin_type(dialog_type::TEXT, admin_types::lst_rights{adm_right::DETAIL, adm_right::APPEND,
                                                                       adm_right::DETAIL});
  EXPECT_EQ(a.rights, b.rights);
  EXPECT_TRUE(admin_types::allows(a.rights, adm_right::APPEND));
  EXPECT_FALSE(admin_types::allows(a.rights, adm_right::DELETE));
  auto none = make_admin_type(dialog_type::PASS, admin_types::lst_rights{});
  for (bool r : none.rights) EXPECT_FALSE(r);
  EXPECT_EQ(admin_types::image(adm_right::EXTRA_2), "EXTRA_2");
}

TEST(AdminWindow, TreeListIsPreorderWithGrowingIndentation) {
  sons_of = {{"root", {"a", "b"}}, {"a", {"a1", "a2"}}, {"a1", {"deep"}}, {"b", {}}};
  win w("root");
  EXPECT_TRUE(w.open_node());
  EXPECT_EQ(lines_of(w), (std::vector<std::string>{"root", "  a", "  b"}));
  w.set_current_line(2);
  EXPECT_TRUE(w.switch_state_node());
  w.set_current_line(3);
  EXPECT_TRUE(w.open_node());
  EXPECT_EQ(lines_of(w), (std::vector<std::string>{"root", "  a", "     a1", "        deep", "     a2", "  b"}));
  // Closing "a" drops its whole subtree; opening again asks the tool afresh.
  w.set_current_line(2);
  EXPECT_TRUE(w.switch_state_node());
  EXPECT_EQ(lines_of(w), (std::vector<std::string>{"root", "  a", "  b"}));
  sons_of["a"] = {"new"};
  EXPECT_TRUE(w.switch_state_node());
  EXPECT_EQ(lines_of(w), (std::vector<std::string>{"root", "  a", "     new", "  b"}));
}

TEST(AdminWindow, OpenReportsModifiedWithoutSonsAndWithoutDetailRight) {
  sons_of = {{"root", {"b", "leaf"}}, {"b", {}}};
  win w("root");
  w.open_node();
  w.set_current_line(2);
  EXPECT_TRUE(w.open_node()); // no sons, still "modified"
  EXPECT_FALSE(w.close_node()); // a node without sons is a leaf
  w.set_current_line(3);
  EXPECT_TRUE(w.open_node()); // no DETAIL right: no son, not an error
  EXPECT_EQ(lines_of(w).size(), 3u);
}

TEST(AdminWindow, MenuWithOneOperationChoosesItAndWithNoneCancels) {
  EXPECT_EQ(win::menu("x", make_admin_type(dialog_type::TEXT, adm_right::EXTRA_1).rights), adm_right::EXTRA_1);
  EXPECT_EQ(win::menu("x", make_admin_type(dialog_type::TEXT, adm_right::EXTRA_3).rights), adm_right::EXTRA_3);
  EXPECT_THROW(win::menu("x", make_admin_type(dialog_type::TEXT, admin_types::lst_rights{}).rights),
               admin_window::cancel_selected);
}

TEST(AdminWindow, TooLongLineIsARangeFailure) {
  sons_of = {{"root", {std::string(349, 'x')}}};
  win w("root");
  w.open_node();
  EXPECT_THROW(lines_of(w), range_failure);
}

} // namespace
