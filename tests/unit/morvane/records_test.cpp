// Node and arc records: fields by kind, deep copies, equality.
#include <gtest/gtest.h>

#include "TOOLS/QUELL-NETS/MORVANE/COMMON/pn_types.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/MANIP/RDP_MANIP/pn_manip.hpp"

using pn_types::t_node_class;
using pn_types::t_node_enum;

// Accessors are checked against the kind at run time: a transition refuses a place's marking or a
// net's authors with range_failure. The empty kind cannot even be constructed.
TEST(Records, FreshRecordsAndFieldsOfAnotherKind) {
  const t_node_class t(t_node_enum::transition);
  EXPECT_EQ(t.name, "");
  EXPECT_EQ(t.x, 0);
  EXPECT_EQ(t.y, 0);
  EXPECT_EQ(t.field_count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t.field(i), "");
  EXPECT_THROW((void)t.p_marking(), range_failure);
  EXPECT_THROW((void)t.net_authors(), range_failure);
  EXPECT_NO_THROW((void)t.t_action());
  EXPECT_THROW(t_node_class(t_node_enum::empty), range_failure);
  const pn_manip::t_arc_real_class a;
  EXPECT_FALSE(a.original || a.modify || a.store || a.val.is_inhibitor);
  EXPECT_EQ(a.val.valuation, "");
}

TEST(Records, CopiesAreDeep) {
  t_node_class p(t_node_enum::place);
  p.p_marking() = "3";
  // The copy must own its texts. With shared storage, writing 4 into q would also change p.
  t_node_class q = p;
  q.p_marking() = "4";
  EXPECT_EQ(p.p_marking(), "3");
}

TEST(Records, Equality) {
  // Gives every record the same name and position, so each comparison below turns on the one thing
  // changed after it.
  const auto make = [](t_node_enum k) {
    t_node_class n(k);
    n.name = "a";
    n.x = 1;
    n.y = 2;
    return n;
  };
  t_node_class p = make(t_node_enum::place), q = make(t_node_enum::queue);
  // Domain and marking are filled alike on both sides, which leaves the kind as the only
  // difference.
  p.p_domain() = "d";
  p.p_marking() = "m";
  q.q_domain() = "d";
  q.q_marking() = "m";
  EXPECT_FALSE(p == q);
  t_node_class n1 = make(t_node_enum::net), n2 = make(t_node_enum::net);
  EXPECT_TRUE(n1 == n2);
  n2.net_authors() = "me";
  EXPECT_FALSE(n1 == n2);
  t_node_class t1 = make(t_node_enum::transition), t2 = make(t_node_enum::transition);
  t2.t_delay() = "1";
  EXPECT_FALSE(t1 == t2);
  // The assignment also brings back t1's empty delay, so only y differs in the last comparison.
  t2 = t1;
  t2.y = 3;
  EXPECT_FALSE(t1 == t2);
}
