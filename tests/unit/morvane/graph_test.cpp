// The net graph: buckets, kind lists in insertion order, arcs in both
// chains, loops, removals keeping the other chains whole, failures that
// change nothing, a released graph.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TOOLS/QUELL-NETS/MORVANE/MANIP/RDP_MANIP/pn_manip.hpp"

using pn_manip::rdp_instance;
using pn_types::t_node_class;
using pn_types::t_node_enum;
using ri = rdp_instance;

namespace {

// The node carries no id of its own here; tests pass the id to insert_node.
t_node_class node(t_node_enum k, const std::string& name) {
  t_node_class n(k);
  n.name = name;
  return n;
}

// vexa_id is only content that lets a test recognise the arc. The graph finds an arc by its two
// ends and the string id given to insert_arc.
pn_manip::t_arc_real_class arc(int id, const std::string& v) {
  pn_manip::t_arc_real_class a;
  a.vexa_id = id;
  a.val.valuation = v;
  return a;
}

// "name" per node of a kind, in list order.
std::string names(t_node_enum k, const ri::graphe& g) {
  std::string s;
  for (auto i = ri::init_n_iter(k, g); ri::get_content_n_iter(i); i = ri::next_n_iter(i))
    s += ri::get_content_n_iter(i)->name + " ";
  return s;
}

// "from>to:id" per arc of n's chain, in order, and the same backwards.
std::string chain(int n, const ri::graphe& g) {
  // last starts out equal to i, so for an empty chain the backward loop does not run either and
  // the result is "| ".
  std::string s;
  auto i = ri::init_a_iter(n, g);
  auto last = i;
  for (; i.ptr; i = ri::next_a_iter(i)) {
    s += std::to_string(ri::get_from_a_iter(i)) + ">" + std::to_string(ri::get_to_a_iter(i)) + " ";
    last = i;
  }
  std::string back;
  // Walking back while putting each id in front restores forward order. The two halves therefore
  // list the same arcs in the same order only if the prev links mirror the next links.
  for (i = last; i.ptr; i = ri::prev_a_iter(i)) back = ri::get_id_a_iter(i) + " " + back;
  return s + "| " + back;
}

class Graph : public ::testing::Test {
protected:
  void TearDown() override {
    // A test may have released the graph itself, which leaves graph_root null; it is not destroyed
    // a second time then.
    if (g.graph_root) ri::destroy_graph(g);
  }
  ri::graphe g = ri::init_graph(true);
};

} // namespace

TEST_F(Graph, BucketsAndLookups) {
  // The expected buckets agree with the low two bits of the id: 5 & 3 is 1, 8 & 3 is 0 and -1 & 3
  // is 3. The negative id matters because -1 % 4 is -1 in C++.
  EXPECT_EQ(pn_manip::get_index(5), pn_manip::rdp_h_enum::b);
  EXPECT_EQ(pn_manip::get_index(8), pn_manip::rdp_h_enum::a);
  EXPECT_EQ(pn_manip::get_index(-1), pn_manip::rdp_h_enum::d);
  // Ids 1, 5 and 9 all leave 1 when divided by 4 and so share a bucket. Removing 5, the second one
  // inserted, must not cut off either of the others.
  ri::insert_node(node(t_node_enum::place, "a"), 1, g);
  ri::insert_node(node(t_node_enum::place, "b"), 5, g);
  ri::insert_node(node(t_node_enum::place, "c"), 9, g);
  EXPECT_EQ(ri::retrieve_node(5, g).name, "b");
  ri::remove_node(5, g);
  EXPECT_EQ(ri::retrieve_node(1, g).name, "a");
  EXPECT_EQ(ri::retrieve_node(9, g).name, "c");
  EXPECT_FALSE(ri::g_node_exist(5, g));
  EXPECT_THROW(ri::retrieve_node(5, g), ri::item_not_found);
  // An id is unique across kinds, so a transition cannot take a place's id. The refused node must
  // not turn up in the transition list either.
  EXPECT_THROW(ri::insert_node(node(t_node_enum::transition, "x"), 1, g), ri::item_already_exist);
  EXPECT_EQ(names(t_node_enum::transition, g), "");
}

TEST_F(Graph, KindListsInInsertionOrder) {
  ri::insert_node(node(t_node_enum::place, "p1"), 4, g);
  ri::insert_node(node(t_node_enum::transition, "t1"), 2, g);
  ri::insert_node(node(t_node_enum::place, "p2"), 3, g);
  ri::insert_node(node(t_node_enum::place, "p3"), 1, g);
  EXPECT_EQ(names(t_node_enum::place, g), "p1 p2 p3 ");
  // Removes the head of the place list, so the list has to start at p2 afterwards.
  ri::remove_node(4, g);
  EXPECT_EQ(names(t_node_enum::place, g), "p2 p3 ");
  auto i = ri::init_n_iter(t_node_enum::place, g);
  EXPECT_EQ(ri::get_id_n_iter(i), 3);
  i = ri::next_n_iter(ri::next_n_iter(i));
  EXPECT_EQ(ri::get_content_n_iter(i), nullptr);
  // Stepping on from the end stays at the end. There get_content_n_iter gives null, while
  // get_id_n_iter throws.
  EXPECT_EQ(ri::get_content_n_iter(ri::next_n_iter(i)), nullptr);
  EXPECT_EQ(ri::get_content_n_iter(ri::init_n_iter(t_node_enum::queue, g)), nullptr);
  EXPECT_THROW(ri::get_id_n_iter(i), ri::item_not_found);
  std::vector<std::string> all;
  ri::node_iterator([&](const t_node_class& n) { all.push_back(n.name); }, g);
  // The walk goes kind by kind, not by time of insertion: t1 was inserted before p2 and p3 but
  // comes last.
  EXPECT_EQ(all, (std::vector<std::string>{"p2", "p3", "t1"}));
  // Replacing a node's content may not change its kind, since the node sits in the list of that
  // kind.
  EXPECT_THROW(ri::affect_node(2, node(t_node_enum::place, "t1"), g), ri::item_not_found);
  EXPECT_EQ(ri::retrieve_node(2, g).node_type, t_node_enum::transition);
}

TEST_F(Graph, ArcsAreOrientedAndInBothChains) {
  ri::insert_node(node(t_node_enum::place, "p"), 3, g);
  ri::insert_node(node(t_node_enum::transition, "t"), 8, g);
  ri::insert_arc(3, 8, "3+8", arc(10, "1"), g);
  EXPECT_EQ(ri::retrieve_arc(3, 8, "3+8", g).vexa_id, 10);
  EXPECT_THROW(ri::retrieve_arc(8, 3, "3+8", g), ri::item_not_found);
  EXPECT_THROW(ri::insert_arc(3, 8, "3+8", arc(11, "2"), g), ri::item_already_exist);
  ri::insert_arc(8, 3, "8+3", arc(12, "2"), g);
  EXPECT_EQ(chain(3, g), "3>8 8>3 | 3+8 8+3 ");
  EXPECT_EQ(chain(8, g), "3>8 8>3 | 3+8 8+3 ");
  EXPECT_THROW(ri::insert_arc(3, 99, "3+99", arc(13, ""), g), ri::item_not_found);
  ri::remove_arc(3, 8, "3+8", g);
  // The 3>99 insertion failed for want of its target. Had it left a half-linked arc at node 3, it
  // would show up here.
  EXPECT_EQ(chain(3, g), "8>3 | 8+3 ");
  EXPECT_EQ(chain(8, g), "8>3 | 8+3 ");
  EXPECT_THROW(ri::remove_arc(3, 8, "3+8", g), ri::item_not_found);
}

TEST_F(Graph, LoopsAndNodeRemoval) {
  for (int k = 1; k <= 4; ++k) ri::insert_node(node(t_node_enum::place, "n" + std::to_string(k)), k, g);
  ri::insert_arc(1, 2, "1+2", arc(10, ""), g);
  ri::insert_arc(3, 2, "3+2", arc(11, ""), g);
  ri::insert_arc(2, 2, "2+2", arc(12, ""), g);
  ri::insert_arc(2, 4, "2+4", arc(13, ""), g);
  ri::insert_arc(3, 4, "3+4", arc(14, ""), g);
  // The loop 2>2 appears once in the chain, although node 2 is both of its ends.
  EXPECT_EQ(chain(2, g), "1>2 3>2 2>2 2>4 | 1+2 3+2 2+2 2+4 ");
  int seen = 0;
  ri::arc_iterator(
      [&](const pn_manip::t_arc_real_class& a, int from, int to) {
        if (a.vexa_id == 12) {
          EXPECT_EQ(from, to);
        }
        ++seen;
        // The callback gets the arc as const and returns the content to store, so it changes a
        // copy. The retrieve_arc check after the walk shows that the copy was written back.
        auto r = a;
        r.modify = true;
        return r;
      },
      2, g);
  EXPECT_EQ(seen, 4);
  EXPECT_TRUE(ri::retrieve_arc(2, 2, "2+2", g).modify);
  // Removing a node takes its arcs out of the chains at their other ends too. Node 1 loses its
  // only arc, while 3 and 4 each lose one that stood before 3>4 and must keep the rest linked.
  ri::remove_node(2, g);
  EXPECT_EQ(chain(1, g), "| ");
  EXPECT_EQ(chain(3, g), "3>4 | 3+4 ");
  EXPECT_EQ(chain(4, g), "3>4 | 3+4 ");
}

TEST_F(Graph, ReleasedGraph) {
  // Makes one node for each of the kind values 0 to 4, with ids 1 to 5, so that the release meets
  // several kinds as well as an arc.
  for (int k = 0; k <= 4; ++k) ri::insert_node(node(static_cast<t_node_enum>(k), "x"), k + 1, g);
  ri::insert_arc(1, 2, "1+2", arc(7, ""), g);
  ri::destroy_graph(g);
  EXPECT_EQ(g.graph_root, nullptr);
  EXPECT_EQ(g.hash_graph, nullptr);
  // With both pointers null, these calls must throw rather than follow them.
  EXPECT_THROW(ri::g_node_exist(1, g), types_predefinis::panique_a_bord);
  EXPECT_THROW(ri::insert_node(node(t_node_enum::place, "p"), 1, g), types_predefinis::panique_a_bord);
  EXPECT_THROW(ri::node_iterator([](const t_node_class&) {}, g), types_predefinis::panique_a_bord);
}
