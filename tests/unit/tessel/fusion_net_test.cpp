// Fusion statements on a small net, in shapes the grammar refuses to
// build: a variable holding nodes of two kinds merged into one node (the
// fault of merge_nodes leaves the statement in every mode, for the run to
// end on it), and a fusion pattern giving transitions a marking in silent
// mode (the statement stops quietly, the accumulator stays). The model store and the global
// context are started by the environments of the other net tests.
#include <gtest/gtest.h>

#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_builders.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_hash.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_interpret.hpp"

using namespace tessel_builders;
namespace ti = tessel_interpret;
using pn_types::t_node_class;
using pn_types::t_node_enum;

namespace {

class FusionNet : public ::testing::Test {
protected:
  FusionNet() {
    net.gr_internal = pn_manip::rdp_instance::init_graph(true);
    net.assoc = new pn_manip::rdp_h_tab{};
    pn_manip::pn_session.ready = true;
    ti::graph = net;
    tessel_hash::hash::reset();
    ti::reset_run_records();
  }
  ~FusionNet() override {
    pn_manip::destroy_session(net);
    ti::graph = {};
    tessel_hash::hash::reset();
    ti::reset_run_records();
    ti::mode = warning_mode::FAILED_MODE;
  }
  void add(t_node_enum k, const std::string& name) {
    t_node_class n(k);
    n.name = name;
    pn_manip::create_node(n, net, false);
  }
  // A list variable holding copies of these net nodes.
  void list_var(const std::string& name, std::initializer_list<std::pair<t_node_enum, const char*>> nodes) {
    auto* v = new v_hash_variable(variable_type::VAR_LIST, name);
    tessel_hash::hash::set(name, v);
    list_processed_component* link = &v->list_head();
    for (const auto& [k, n] : nodes) {
      t_node_class r(k);
      r.name = n;
      *link = ti::new_cell(ti::new_node(r));
      link = &(*link)->next;
      ++v->list_size();
    }
    ti::add_var_components_to_nodes(v);
  }
  void remove(t_node_enum k, const std::string& name) {
    t_node_class n(k);
    n.name = name;
    pn_manip::delete_node(n, net);
  }
  bool has(t_node_enum k, const std::string& name) {
    t_node_class n(k);
    n.name = name;
    return pn_manip::node_exists(n, net);
  }
  pn_manip::rdp_graphe net;
};

} // namespace

TEST_F(FusionNet, MembersOfAnotherKindEndTheRunInEveryMode) {
  for (warning_mode m : {warning_mode::SILENT_MODE, warning_mode::VERBOSE_MODE}) {
    add(t_node_enum::place, "p");
    add(t_node_enum::transition, "t");
    list_var("$v", {{t_node_enum::place, "p"}, {t_node_enum::transition, "t"}});
    ti::mode = m;
    EXPECT_THROW(ti::exec_inst(make_fusion_var("$v", nullptr)), pn_manip::rdp_type_not_concordant);
    // The place went into the accumulator before the transition was met.
    EXPECT_FALSE(has(t_node_enum::place, "p"));
    EXPECT_TRUE(has(t_node_enum::place, "Tessel_Fake_Node_QSGUIONGTYBGF_BROSKEVAN"));
    EXPECT_TRUE(has(t_node_enum::transition, "t"));
    remove(t_node_enum::place, "Tessel_Fake_Node_QSGUIONGTYBGF_BROSKEVAN");
    remove(t_node_enum::transition, "t");
    tessel_hash::hash::reset();
    ti::reset_run_records();
  }
}

TEST_F(FusionNet, InvalidPatternStopsQuietly) {
  add(t_node_enum::transition, "t1");
  add(t_node_enum::transition, "t2");
  list_var("$v", {{t_node_enum::transition, "t1"}, {t_node_enum::transition, "t2"}});
  ti::mode = warning_mode::SILENT_MODE;
  auto pattern = make_attr_list_composed(make_attr_list_attribute(attribute_type::MARKING_ATTR, make_str_value("1")),
                                         nullptr);
  ti::exec_inst(make_fusion_var("$v", pattern));
  EXPECT_TRUE(has(t_node_enum::transition, "Tessel_Fake_Node_QSGUIONGTYBGF_BROSKEVAN"));
  EXPECT_FALSE(has(t_node_enum::transition, "t1"));
  EXPECT_FALSE(has(t_node_enum::transition, "t2"));
  // The statement stopped before the variable was emptied.
  EXPECT_EQ(tessel_hash::hash::get("$v")->list_size(), 2);
}
