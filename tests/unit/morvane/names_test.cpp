// Name table, text conversions, the deletion list, the arc wrappers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TOOLS/QUELL-NETS/MORVANE/MANIP/RDP_MANIP/pn_manip.hpp"

using pn_types::t_node_class;
using pn_types::t_node_enum;
using chv = glst_chaine_variables::internal_glst_chv;

namespace {

// Sets the kind and the name and leaves the other fields as the constructor made them, so tests
// that use it tell nodes apart by name or kind alone.
t_node_class node(t_node_enum k, const std::string& name) {
  t_node_class n(k);
  n.name = name;
  return n;
}

// Walks the chain with plain pointers, which stay good because l keeps ownership of the cells. An
// empty list gives no lines, which differs from a list holding one empty line.
std::vector<std::string> lines(const chv::liste& l) {
  std::vector<std::string> r;
  for (const auto* n = l.premier.get(); n; n = n->suivant.get()) r.push_back(vt_strings::to_string(n->obj));
  return r;
}

// ajouter_queue hands back the extended list, so the result has to be assigned to l again on each
// turn.
chv::liste list_of(const std::vector<std::string>& v) {
  chv::liste l;
  for (const auto& s : v) l = chv::ajouter_queue(vt_strings::to_vstring(s), l);
  return l;
}

// Object identifiers are written by the model store, which must be started.
struct Started : ::testing::Environment {
  void SetUp() override { low_level_model_management::init_model_management(); }
};
// Registered during static initialisation, before the tests start. GoogleTest takes ownership of
// the environment, so it must not be deleted here.
[[maybe_unused]] const auto* const started = ::testing::AddGlobalTestEnvironment(new Started);

class Net : public ::testing::Test {
protected:
  Net() {
    g.gr_internal = pn_manip::rdp_instance::init_graph(true);
    // The empty braces value-initialise the table. The tests walk each chain until they meet a
    // null pointer, so the chains have to start out empty.
    g.assoc = new pn_manip::rdp_h_tab{};
  }
  ~Net() override {
    // No change session was opened: only the net is released.
    pn_manip::pn_session.ready = true;
    pn_manip::destroy_session(g);
  }
  pn_manip::rdp_graphe g;
};

} // namespace

TEST_F(Net, NameTable) {
  // The chain follows the length of the name modulo 4: 0 gives a, and 5 % 4 = 1 gives b.
  EXPECT_EQ(pn_manip::rdp_assoc_index(""), pn_manip::rdp_h_enum::a);
  EXPECT_EQ(pn_manip::rdp_assoc_index("abcde"), pn_manip::rdp_h_enum::b);
  // The four two-letter names below share one chain, so the order and relinking checks at the end
  // have neighbours to work on.
  pn_manip::rdp_assoc_insert(node(t_node_enum::place, "p1"), 1, g, true, false);
  pn_manip::rdp_assoc_insert(node(t_node_enum::transition, "t1"), 2, g, false, true);
  pn_manip::rdp_assoc_insert(node(t_node_enum::place, "q9"), 3, g, true, true);
  pn_manip::rdp_assoc_insert(node(t_node_enum::place, ""), 4, g, true, true);
  pn_manip::rdp_assoc_insert(node(t_node_enum::place, "P1"), 5, g, true, true);
  // The key is the name without the kind: a transition called p1 collides with the place p1. The
  // refused insert leaves id 1 in place, as the lookup below shows.
  EXPECT_THROW(pn_manip::rdp_assoc_insert(node(t_node_enum::transition, "p1"), 6, g, true, true),
               pn_manip::rdp_node_exist);
  // t1 went in as a transition and is removed as a place, since the kind plays no part here
  // either. It sits between p1 and q9, so both neighbours must be relinked.
  pn_manip::rdp_assoc_remove(node(t_node_enum::place, "t1"), 0, g);
  EXPECT_EQ(pn_manip::rdp_assoc_get_vt(node(t_node_enum::queue, "p1"), g), 1);
  EXPECT_EQ(pn_manip::rdp_assoc_get_vt(node(t_node_enum::place, "q9"), g), 3);
  // The empty name is an ordinary key, found in the chain for length 0.
  EXPECT_EQ(pn_manip::rdp_assoc_get_vt(node(t_node_enum::place, ""), g), 4);
  EXPECT_EQ(pn_manip::rdp_assoc_get_vt(node(t_node_enum::place, "P1"), g), 5);
  EXPECT_TRUE(pn_manip::is_node_orig(node(t_node_enum::place, "p1"), g));
  EXPECT_THROW(pn_manip::rdp_assoc_get_vt(node(t_node_enum::place, "t1"), g), pn_manip::rdp_node_not_found);
  EXPECT_THROW(pn_manip::rdp_assoc_remove(node(t_node_enum::place, "zz"), 0, g), pn_manip::rdp_node_not_found);
  // Chain c keeps its order: p1, then q9 (t1 removed), then P1.
  std::string order;
  for (auto* c = (*g.assoc)[2]; c; c = c->next) order += c->name + " ";
  EXPECT_EQ(order, "p1 q9 P1 ");
}

// Seeded random inserts and removals against a model of the table: one
// list of names per chain, in insertion order.
TEST_F(Net, NameTableAgreesWithItsChainsOverRandomChanges) {
  // Lengths modulo 4 reach only chains 0 to 3. The fifth list is never filled, so the final
  // comparison also checks that the last chain of the table stays empty.
  std::vector<std::vector<std::pair<std::string, int>>> model(5);
  unsigned seed = 76;
  // A linear congruential generator on unsigned values, whose overflow wraps by definition. Its
  // low bits repeat quickly, hence the shift by 16 wherever a draw is used.
  const auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  for (int step = 0; step < 4000; ++step) {
    // One letter out of a, b, c repeated 0 to 6 times: 6 * 3 names plus the empty one make 19.
    // With so few names, 4000 steps keep hitting duplicates and absent names.
    const std::string name(static_cast<std::size_t>(next() >> 16) % 7, static_cast<char>('a' + (next() >> 16) % 3));
    auto& chain = model[name.size() % 4];
    auto at = std::find_if(chain.begin(), chain.end(), [&](const auto& e) { return e.first == name; });
    // Two draws in three insert and one removes, so the chains stay well filled while cells still
    // leave from any position.
    if ((next() >> 16) % 3 != 0) {
      if (at == chain.end()) {
        pn_manip::rdp_assoc_insert(node(t_node_enum::place, name), step, g, false, true);
        chain.emplace_back(name, step);
      } else {
        // The refused insert carries a new id, but the model keeps the old one. The final walk
        // would therefore reveal an entry that had been overwritten.
        EXPECT_THROW(pn_manip::rdp_assoc_insert(node(t_node_enum::place, name), step, g, false, true),
                     pn_manip::rdp_node_exist);
      }
    } else if (at == chain.end()) {
      EXPECT_THROW(pn_manip::rdp_assoc_remove(node(t_node_enum::place, name), 0, g), pn_manip::rdp_node_not_found);
    } else {
      pn_manip::rdp_assoc_remove(node(t_node_enum::place, name), 0, g);
      chain.erase(at);
    }
  }
  for (std::size_t k = 0; k < 5; ++k) {
    std::vector<std::pair<std::string, int>> walked;
    const pn_manip::rdp_h_cell* last = nullptr;
    for (auto* c = (*g.assoc)[k]; c; c = c->next) {
      // last starts as null, so this also requires the head of the chain to have no predecessor,
      // even after a former head was removed.
      EXPECT_EQ(c->prev, last);
      walked.emplace_back(c->name, c->assoc.id);
      last = c;
    }
    EXPECT_EQ(walked, model[k]) << "chain " << k;
    // Everything went in as a place and is looked up as a transition, so the result cannot depend
    // on the kind.
    for (const auto& [name, id] : model[k]) EXPECT_EQ(pn_manip::rdp_assoc_get_vt(node(t_node_enum::transition, name), g), id);
  }
}

// When cutting, a run of slashes counts as one separator, but a slash at either end still yields
// an empty line there. Empty text gives one empty line, not an empty list.
TEST(Conversions, CutAndJoin) {
  struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a/b/c", {"a", "b", "c"}}, {"a//b", {"a", "b"}}, {"", {""}},      {"/a", {"", "a"}},
      {"a/", {"a", ""}},          {"x", {"x"}},         {"a///b/", {"a", "b", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(lines(pn_manip::unbounded_to_liste_chaine(c.text)), c.lines) << c.text;
  // A line over 255 characters is shortened and not carried over to another line: 300 letters
  // become 255, and b is still the second line.
  const auto cut = lines(pn_manip::unbounded_to_liste_chaine(std::string(300, 'z') + "/b"));
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[0], std::string(255, 'z'));
  EXPECT_EQ(pn_manip::liste_chaine_to_unbounded(list_of({"a", "b", "c"})), "a/b/c");
  // Joining keeps empty lines that cutting would lose: a, empty, b becomes a//b, which cuts back
  // to just a and b.
  EXPECT_EQ(pn_manip::liste_chaine_to_unbounded(list_of({"a", "", "b"})), "a//b");
  EXPECT_EQ(pn_manip::liste_chaine_to_unbounded(list_of({"x"})), "x");
  EXPECT_THROW(pn_manip::liste_chaine_to_unbounded(chv::liste{}), chv::illegal_use_of_liste_error);
  EXPECT_EQ(pn_manip::a_get_unbounded(12, 7), "12+7");
  EXPECT_EQ(pn_manip::a_get_unbounded(7, 12), "7+12");
  EXPECT_EQ(pn_manip::restrict_attr(std::string(255, 'a')).size(), 255u);
  EXPECT_EQ(pn_manip::restrict_attr(std::string(256, 'a')).size(), 255u);
  EXPECT_EQ(pn_manip::restrict_attr(""), "");
}

// The stored lines join to a//b/c. While the text equals that, they come back as they are, with
// the empty line and the slash inside b/c that cutting would lose. Another text, id or field name
// is cut afresh.
TEST_F(Net, LinesKeptWhileTheTextIsUnchanged) {
  g.loaded = new pn_manip::net_lines;
  g.loaded->lines[{1, "marking"}] = {"a", "", "b/c"};
  EXPECT_EQ(lines(pn_manip::lines_of(g, 1, "marking", "a//b/c")), (std::vector<std::string>{"a", "", "b/c"}));
  EXPECT_EQ(lines(pn_manip::lines_of(g, 1, "marking", "a/b")), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(lines(pn_manip::lines_of(g, 2, "marking", "a//b/c")), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(lines(pn_manip::lines_of(g, 1, "guard", "a//b/c")), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(Net, DeletionListKeepsRepeats) {
  // Ids are appended at the tail without a search for duplicates, so 4 appears twice and the order
  // of the calls is kept.
  for (int id : {4, 9, 4}) pn_manip::lst_remove_add(id, g);
  std::vector<int> ids;
  for (auto* c = g.remove_lst; c; c = c->next) ids.push_back(c->id);
  EXPECT_EQ(ids, (std::vector<int>{4, 9, 4}));
}

TEST_F(Net, ArcWrappersAndFlagReset) {
  using ri = pn_manip::rdp_instance;
  t_node_class p = node(t_node_enum::place, "p"), t = node(t_node_enum::transition, "t");
  // The graph and the name table are filled separately and must agree on the ids, here 1 for p and
  // 2 for t.
  ri::insert_node(p, 1, g.gr_internal);
  ri::insert_node(t, 2, g.gr_internal);
  pn_manip::rdp_assoc_insert(p, 1, g, true, true);
  pn_manip::rdp_assoc_insert(t, 2, g, true, true);
  pn_manip::t_arc_real_class a;
  a.vexa_id = 3;
  a.original = true;
  ri::insert_arc(1, 2, "1+2", a, g.gr_internal);
  // The iterator is opened on t, the target of the arc, and still reaches it.
  auto i = pn_manip::rdp_init_a_iter(t, g);
  pn_types::t_arc_class v;
  v.valuation = "2";
  v.is_inhibitor = true;
  // Writing through the iterator replaces the valuation part and raises modify, while vexa_id and
  // original keep their values.
  pn_manip::rdp_set_content_a_iter(i, v);
  EXPECT_EQ(pn_manip::rdp_get_content_a_iter(i), v);
  const auto stored = ri::retrieve_arc(1, 2, "1+2", g.gr_internal);
  EXPECT_TRUE(stored.modify);
  EXPECT_TRUE(stored.original);
  EXPECT_EQ(stored.vexa_id, 3);
  // t has a single arc, so the next position is past the end and reading there throws.
  EXPECT_THROW(pn_manip::rdp_get_content_a_iter(pn_manip::rdp_next_a_iter(i)), ri::item_not_found);
  // The reset has to reach both places that hold the flag: the arcs in the graph and the entries
  // of the name table.
  pn_manip::raz_modify(g);
  EXPECT_FALSE(ri::retrieve_arc(1, 2, "1+2", g.gr_internal).modify);
  EXPECT_FALSE(pn_manip::rdp_assoc_find("p", g)->assoc.modify);
  // A net node counts as existing whatever its name. For the other kinds here the kind must match
  // too, unlike in rdp_assoc_get_vt: p is a place, so asking for a transition p fails.
  EXPECT_TRUE(pn_manip::node_exists(node(t_node_enum::net, "whatever"), g));
  EXPECT_FALSE(pn_manip::node_exists(node(t_node_enum::transition, "p"), g));
  EXPECT_FALSE(pn_manip::node_exists(node(t_node_enum::place, "zz"), g));
}
