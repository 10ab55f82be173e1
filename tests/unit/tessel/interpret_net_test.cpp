// The interpreter's operations that read the net: merged nodes of a fusion
// (names searched with and without a pattern, markings, domains, invalid
// attributes), node modification keeping list copies and the index in
// step, name patterns (order, held nodes, attribute patterns) and list
// building against a target.
#include <gtest/gtest.h>

#include <deque>

#include "PLATE_FORME/model_store/low_level_model_management.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_builders.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_hash.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_interpret.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_list_hash.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_regex.hpp"

using namespace tessel_builders;
namespace ti = tessel_interpret;
using pn_types::t_node_class;
using pn_types::t_node_enum;

namespace {

// Object identifiers come from the model store; the global context is
// started by interpret_test's environment.
struct Started : ::testing::Environment {
  void SetUp() override { low_level_model_management::init_model_management(); }
};
[[maybe_unused]] const auto* const started = ::testing::AddGlobalTestEnvironment(new Started);

class NetRun : public ::testing::Test {
protected:
  NetRun() {
    ti::graph.gr_internal = pn_manip::rdp_instance::init_graph(true);
    ti::graph.assoc = new pn_manip::rdp_h_tab{};
    tessel_hash::hash::reset();
    ti::reset_run_records();
    ti::mode = warning_mode::SILENT_MODE;
  }
  ~NetRun() override {
    pn_manip::pn_session.ready = true;
    pn_manip::destroy_session(ti::graph);
    ti::graph = {};
    tessel_hash::hash::reset();
    ti::reset_run_records();
    ti::mode = warning_mode::FAILED_MODE;
  }
  // Adds a node to the net under the next identifier.
  t_node_class& add(t_node_enum k, const std::string& name, const std::string& f0 = "", const std::string& f1 = "") {
    t_node_class n(k);
    n.name = name;
    if (n.field_count() > 0) n.field(0) = f0;
    if (n.field_count() > 1) n.field(1) = f1;
    pn_manip::rdp_assoc_insert(n, next_id, ti::graph, false, false);
    pn_manip::rdp_instance::insert_node(n, next_id, ti::graph.gr_internal);
    stored.push_back(n);
    ++next_id;
    return stored.back();
  }
  pn_types::ptr_t_node_class copy(const t_node_class& n) { return ti::new_node(n); }
  hash_variable list_var(const std::string& name) {
    auto* v = new v_hash_variable(variable_type::VAR_LIST, name);
    tessel_hash::hash::set(name, v);
    return v;
  }
  static std::string names(list_processed_component c) {
    std::string s;
    for (; c; c = c->next) s += ti::node_to_string(*c->contents) + ";";
    return s;
  }
  std::deque<t_node_class> stored;
  int next_id = 10;
};

attr_list_component attrs(std::initializer_list<attr_list_component> l) {
  attr_list_component r = nullptr;
  for (auto it = std::rbegin(l); it != std::rend(l); ++it) r = make_attr_list_composed(*it, r);
  return r;
}
attr_list_component text(attribute_type a, const char* v) { return make_attr_list_attribute(a, make_str_value(v)); }
attr_list_component num(attribute_type a, std::int32_t v) { return make_attr_list_attribute(a, make_const_ar(v)); }

} // namespace

TEST_F(NetRun, MergedPlaceNames) {
  // Place "a_b" taken (marking 9): without a pattern the counter has no
  // blank, with a position-only pattern it has one; a pattern giving a
  // marking other than 9 does not see "a_b" as taken.
  auto a = copy(add(t_node_enum::place, "a", "", "2"));
  auto b = copy(add(t_node_enum::place, "b", "", "3"));
  add(t_node_enum::place, "a_b", "", "9");
  add(t_node_enum::place, "a_b1");
  struct { attr_list_component pattern; std::int32_t suffix; const char* want; } cases[] = {
      {nullptr, 0, "a_b2 (  5 )"},
      {num(attribute_type::X_POS, 4), 0, "a_b 1 (  5  4 )"},
      {attrs({text(attribute_type::MARKING_ATTR, "7")}), 0, "a_b ( 7 )"},
      {attrs({text(attribute_type::NAME_ATTR, "m"), num(attribute_type::X_POS, -5), num(attribute_type::Y_POS, 7)}), 3,
       "m3 (  5  7 )"},
      {attrs({num(attribute_type::R_POS, 10)}), 0, "a_b 1 (  5 )"},
      {attrs({num(attribute_type::R_POS, 10), num(attribute_type::T_POS, 90)}), 0, "a_b 1 (  5  10 )"},
  };
  for (const auto& c : cases) {
    auto m = ti::process_pattern(a, b, c.pattern, c.suffix);
    ASSERT_NE(m, nullptr) << c.want;
    EXPECT_EQ(ti::node_to_string(*m), c.want);
  }
  EXPECT_EQ(ti::process_pattern(a, b, text(attribute_type::GUARD_ATTR, "g"), 0), nullptr);
}

TEST_F(NetRun, MergedAttributes) {
  auto c1 = copy(add(t_node_enum::place, "c1", "d", "m1"));
  auto c2 = copy(add(t_node_enum::place, "c2", "d", ""));
  auto c3 = copy(add(t_node_enum::place, "c3", "d", "m3"));
  auto e = copy(add(t_node_enum::place, "e", "other", "1"));
  EXPECT_EQ(ti::process_pattern(c1, c3, nullptr, 0)->p_marking(), "m1/+/m3");
  EXPECT_EQ(ti::process_pattern(c1, c2, nullptr, 0)->p_marking(), "m1");
  EXPECT_THROW(ti::process_pattern(c1, e, nullptr, 0), ti::fusion_not_same_domain);
  EXPECT_THROW(ti::process_pattern(c1, e, text(attribute_type::DOMAIN_ATTR, "d"), 0), ti::fusion_not_same_domain);
  auto kept = ti::process_pattern(c1, e, text(attribute_type::MARKING_ATTR, "x"), 0);
  EXPECT_EQ(kept->p_domain(), "d");
  auto t1 = copy(add(t_node_enum::transition, "t1", "g1", "p"));
  auto t2 = copy(add(t_node_enum::transition, "t2", "", "q"));
  auto merged = ti::process_pattern(t1, t2, nullptr, 0);
  EXPECT_EQ(merged->t_guard(), "g1");
  EXPECT_EQ(merged->t_priority(), "p_q");
  // With a pattern, attributes it does not give stay empty.
  EXPECT_EQ(ti::process_pattern(t1, t2, num(attribute_type::X_POS, 1), 0)->t_guard(), "");
}

TEST_F(NetRun, ModificationKeepsListsInStep) {
  add(t_node_enum::place, "p", "", "1");
  add(t_node_enum::place, "r");
  hash_variable l1 = list_var("$l1");
  hash_variable l2 = list_var("$l2");
  ti::exec_inst(make_declare_list(
      "$l1", make_list_composed(make_list_node(make_node(make_str_value("r"), t_node_enum::place, nullptr)),
                                make_list_node(make_node(make_str_value("p"), t_node_enum::place, nullptr)))));
  ti::exec_inst(make_declare_list("$l2", make_list_regexp(make_node_regexp("^p$", t_node_enum::place, nullptr))));
  EXPECT_EQ(names(l1->list_head()), "r ( );p ( 1 );");
  // The attributes only: every copy refreshed.
  t_node_class target(t_node_enum::place);
  target.name = "p";
  ti::process_node(make_node(make_str_value("p"), t_node_enum::place, text(attribute_type::MARKING_ATTR, "5")),
                   &target);
  EXPECT_EQ(target.p_marking(), "5");
  EXPECT_EQ(names(l1->list_head()), "r ( );p ( 5 );");
  EXPECT_EQ(names(l2->list_head()), "p ( 5 );");
  // A rename moves the index entry to the new name.
  t_node_class again(t_node_enum::place);
  again.name = "p";
  ti::process_node(make_node(make_str_value("p"), t_node_enum::place, text(attribute_type::NAME_ATTR, "q")), &again);
  EXPECT_EQ(names(l1->list_head()), "r ( );q ( 1 );");
  EXPECT_EQ(names(l2->list_head()), "q ( 1 );");
  EXPECT_FALSE(tessel_list_hash::list_hash::has("p"));
  std::string holders;
  for (auto h = tessel_list_hash::list_hash::get("q"); h; h = h->next) holders += h->list->name + " ";
  EXPECT_EQ(holders, "$l1 $l2 ");
  t_node_class gone(t_node_enum::place);
  gone.name = "nothere";
  EXPECT_THROW(ti::process_node(make_node(make_str_value("x"), t_node_enum::place, nullptr), &gone),
               pn_manip::rdp_node_not_found);
}

TEST_F(NetRun, NamePatterns) {
  add(t_node_enum::place, "p2", "", "2");
  add(t_node_enum::place, "ap", "d", "2");
  add(t_node_enum::place, "p1", "d", "1");
  add(t_node_enum::place, "q");
  add(t_node_enum::transition, "tp");
  auto pattern = [](const char* name, attr_list_rgxp_component a = nullptr, t_node_enum k = t_node_enum::place) {
    return make_node_regexp(name, k, a);
  };
  EXPECT_EQ(names(ti::process_regexp(pattern("p"), nullptr)), "p2 ( 2 );ap ( d 2 );p1 ( d 1 );");
  EXPECT_EQ(ti::list_rgxp_size, 3);
  auto both = make_attr_list_rgxp_composed(make_attr_list_rgxp_attribute(attribute_type::MARKING_ATTR, "^2$"),
                                           make_attr_list_rgxp_attribute(attribute_type::DOMAIN_ATTR, "d"));
  EXPECT_EQ(names(ti::process_regexp(pattern("p", both), nullptr)), "ap ( d 2 );");
  // Nodes the variable holds are left out, uncounted; doublet is kept.
  hash_variable v = list_var("$v");
  v->list_head() = ti::new_cell(ti::new_node(stored[0]));
  v->list_size() = 1;
  ti::doublet = 4;
  EXPECT_EQ(names(ti::process_regexp(pattern("p[12]"), v)), "p1 ( d 1 );");
  EXPECT_EQ(ti::list_rgxp_size, 1);
  EXPECT_EQ(ti::doublet, 4);
  // An attribute pattern a transition lacks: empty in silent mode once a
  // name matches (the reports by mode are in the end-to-end cases).
  auto marking = make_attr_list_rgxp_attribute(attribute_type::MARKING_ATTR, ".");
  EXPECT_EQ(ti::process_regexp(pattern("t", marking, t_node_enum::transition), nullptr), nullptr);
  // A pattern is compiled before any node is looked at.
  EXPECT_THROW(ti::process_regexp(pattern("(", nullptr, t_node_enum::queue), nullptr), tessel_regex::expression_error);
}

TEST_F(NetRun, ListsAgainstATarget) {
  add(t_node_enum::place, "p1", "", "1");
  add(t_node_enum::place, "p2");
  hash_variable v = list_var("$v");
  v->list_head() = ti::new_cell(ti::new_node(stored[0]));
  v->list_size() = 1;
  ti::list_size = 0;
  ti::doublet = 0;
  auto l = make_list_composed(make_list_node(make_node(make_str_value("p1"), t_node_enum::place, nullptr)),
                              make_list_node(make_node(make_str_value("p2"), t_node_enum::place, nullptr)));
  EXPECT_EQ(names(ti::process_list(l, v)), "p2 ( );");
  EXPECT_EQ(ti::list_size, 2);
  EXPECT_EQ(ti::doublet, 1);
  // A designation whose attribute differs from the net's node is missing.
  auto wrong = make_list_node(
      make_node(make_str_value("p1"), t_node_enum::place, text(attribute_type::MARKING_ATTR, "7")));
  EXPECT_EQ(ti::process_list(wrong, nullptr), nullptr);
}
