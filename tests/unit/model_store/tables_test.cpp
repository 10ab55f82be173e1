/*
 * Checks how a page files its objects and how they are found again. Nodes go into one of 16
 * sub-tables by number modulo 16, and later texts and positions join the description of the object
 * they name. Queries then reach a description by rank, which walks the sub-tables in turn, or
 * directly by object number. The last tests read class, position, attributes and arc ends out of
 * such descriptions. Expected results are mostly compared as printed instructions, so the order
 * inside a description is checked too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/model_store/store_fixture.hpp"

namespace store_test {
namespace {

// Ranks run from 1 to the node count inclusive. The node number is the second argument of the
// description's head instruction, as in CN(5:place,5).
std::vector<int> node_ranks(const llmm::page_description& p) {
  std::vector<int> numbers;
  for (int r = 1; r <= llmm::get_nb_node(p); ++r) {
    const llmm::programme d = llmm::get_node_n_dsc(p, r, true);
    numbers.push_back(gvi::get_nieme_arg_int(prog::contenu(d), 2));
  }
  return numbers;
}

TEST_F(Store, RankWalksSubTablesByRemainderThenArrival) {
  // In the first case 1, 2, 16 and 17 leave the remainders 1, 2, 0 and 1. Sub-table 0 gives 16,
  // sub-table 1 gives 1 then 17, and sub-table 2 gives 2. In the third, 0 and 32 come before 15
  // and 31 although 15 was placed first.
  const struct {
    std::vector<int> put;
    std::vector<int> by_rank;
  } cases[] = {
      {{1, 2, 16, 17}, {16, 1, 17, 2}},
      {{5, 21, 6}, {5, 21, 6}},
      {{15, 0, 31, 32}, {0, 32, 15, 31}},
  };
  for (const auto& c : cases) {
    llmm::page_description p;
    llmm::create_page("PetriNet", 1, p);
    for (int n : c.put) llmm::put_object_in_page(p, program({cn("place", n)}));
    EXPECT_EQ(node_ranks(p), c.by_rank);
    EXPECT_EQ(llmm::get_nb_node(p), static_cast<int>(c.put.size()));
  }
  llmm::page_description p = page_with({cn("place", 5), cn("place", 21), cn("trans", 6)});
  // 5 and 21 both leave remainder 5. size_here counts the slots in use, while the vector's size is
  // the room set aside, 30 slots from the first object on.
  EXPECT_EQ(p.nodes[5].size_here, 2);
  EXPECT_EQ(p.nodes[6].size_here, 1);
  EXPECT_EQ(p.nodes[5].sub_tab->size(), 30u);
}

TEST_F(Store, AFullSubTableGrowsByThirty) {
  llmm::page_description p;
  llmm::create_page("PetriNet", 1, p);
  // Multiples of 16 all land in sub-table 0. The 31st node exceeds its 30 slots and takes it to
  // 60. The loop below then checks that no description was lost or mixed up when the sub-table
  // grew.
  for (int k = 0; k < 31; ++k) llmm::put_object_in_page(p, program({cn("place", 16 * k), ct("name", 16 * k, "n")}));
  EXPECT_EQ(p.nodes[0].sub_tab->size(), 60u);
  EXPECT_EQ(llmm::get_nb_node(p), 31);
  for (int k = 0; k < 31; ++k)
    EXPECT_EQ(text(llmm::get_obj_desc(p, 16 * k)),
              "CN(5:place," + std::to_string(16 * k) + ")\nCT(4:name," + std::to_string(16 * k) + ",1:n)\n");
}

TEST_F(Store, PlacingByInstructionType) {
  llmm::page_description p = page_with({cn("place", 5), cn("place", 5), cb("box", 3, 0), ca("arc", 7, 5, 5),
                                        po(5, 10, 20), po(5, 30, 40), po(3, 1, 2), po(7, 9, 9),
                                        ins(T::text_position, {3, 4, 5}), ct("name", 7, "a"), cm("doc", 3, 1, "x")});
  // Number 5 was created twice but counts as one node: the second creation is added to the
  // existing description.
  EXPECT_EQ(llmm::get_nb_node(p), 1);
  EXPECT_EQ(llmm::get_nb_box(p), 1);
  EXPECT_EQ(llmm::get_nb_connectors(p), 1);
  // For a node each position goes to the front, so the latest, 30,40, comes first and the
  // creations follow.
  EXPECT_EQ(text(llmm::get_obj_desc(p, 5)), "PO(5,30,40)\nPO(5,10,20)\nCN(5:place,5)\nCN(5:place,5)\n");
  // For a box the position goes behind the creation, in order of arrival, along with the text
  // position and the multi-line text.
  EXPECT_EQ(text(llmm::get_obj_desc(p, 3)), "CB(3:box,3,0)\nPO(3,1,2)\nPT(3,4,5)\nCM(3:doc,3,1,1,1:x)\n");
  // The position given for arc 7 leaves no trace in its description; only the text was added.
  EXPECT_EQ(text(llmm::get_obj_desc(p, 7)), "CA(3:arc,7,5,5)\nCT(4:name,7,1:a)\n");
}

TEST_F(Store, BeginAndEndOfModelAreSkipped) {
  // Neither marker creates an object nor enters a description, so a program can be placed with its
  // frame around it.
  llmm::page_description p = page_with({ins(T::begin_model, {}), cn("place", 1), ins(T::end_model, {})});
  EXPECT_EQ(llmm::get_nb_node(p), 1);
  EXPECT_EQ(text(llmm::get_node_n_dsc(p, 1, false)), "CN(5:place,1)\n");
}

TEST_F(Store, PlacingFailuresKeepWhatWasPlaced) {
  const struct {
    gvi::vexa_instruction bad;
    const char* trace;
  } cases[] = {
      {ct("name", 9, "x"), "PUT_OBJECT_IN_PAGE : The corresponding object does not exist (single line text)\n"},
      {cm("doc", 9, 1, "x"), "PUT_OBJECT_IN_PAGE : The corresponding object does not exist (multi-line text)\n"},
      {ins(T::intermediary_point, {5, 25, 20}), "PUT_OBJECT_IN_PAGE : INTERMEDIARY_POINT instruction should never appear here\n"},
      {ins(T::remove_int_points, {1, 5}), "PUT_OBJECT_IN_PAGE : REMOVE_INT_POINTS instruction should never appear here\n"},
  };
  for (const auto& c : cases) {
    llmm::page_description p;
    llmm::create_page("PetriNet", 1, p);
    // The bad instruction stands between two good ones. Node 5 stays placed and node 6 is never
    // reached, hence the count of 1: placing goes one instruction at a time and a failure undoes
    // nothing.
    const auto [name, out] = failure_of([&] { llmm::put_object_in_page(p, program({cn("place", 5), c.bad, cn("place", 6)})); });
    EXPECT_EQ(name, "LOW_LEVEL_MODEL_MANAGEMENT.MODEL_MANAGEMENT_ERROR");
    EXPECT_EQ(out, c.trace);
    EXPECT_EQ(llmm::get_nb_node(p), 1);
  }
  // The reverse order succeeds.
  EXPECT_NO_THROW(page_with({cn("place", 5), ct("name", 5, "x")}));
}

TEST_F(Store, RankQueriesCopyAndCheckTheRank) {
  llmm::page_description p = page_with({cn("place", 1), cn("place", 2), cn("place", 3), ca("arc", 4, 1, 2)});
  llmm::programme copy = llmm::get_node_n_dsc(p, 1, false);
  // Destroying the returned program must leave the page's own description whole, so the query has
  // to hand out a copy.
  gvi::destroy_vexa_program(copy);
  EXPECT_EQ(text(llmm::get_node_n_dsc(p, 1, false)), "CN(5:place,1)\n");
  // Rank 0 fails as a range_failure, whereas a rank past the last object gives a trace and a model
  // management error, as in the table below.
  EXPECT_THROW(llmm::get_node_n_dsc(p, 0, false), range_failure);
  const struct {
    std::function<void()> call;
    const char* trace;
  } cases[] = {
      {[&] { llmm::get_node_n_dsc(p, 4, false); }, "LOC_GET_NODE_N_DSC : Node number  4 does not exist\n"},
      {[&] { llmm::get_connector_n_dsc(p, 2, false); }, "LOC_GET_CONNECTOR_N_DSC : Connector number  2 does not exist\n"},
      {[&] { llmm::get_box_n_dsc(p, 1, true); }, "LOC_GET_BOX_N_DSC : Box number  1 does not exist\n"},
      {[&] { llmm::get_obj_desc(p, 12); }, "GET_OBJ_DESC : Object 12 not found in page 1\n"},
  };
  for (const auto& c : cases) {
    const auto [name, out] = failure_of(c.call);
    EXPECT_EQ(name, "LOW_LEVEL_MODEL_MANAGEMENT.MODEL_MANAGEMENT_ERROR");
    EXPECT_EQ(out, c.trace);
  }
  llmm::model_description m;
  llmm::create_empty_model(m, false);
  llmm::put_page_in_model(m, p, true);
  llmm::programme d;
  // Here the object is addressed across the whole model: number 4 in page 1, the page just put in
  // as root. The result comes back through d.
  llmm::get_obj_desc(m, llmm::create_extended_vexa_id(4, 1), d);
  EXPECT_EQ(text(d), "CA(3:arc,4,1,2)\n");

  // Ranks past the 40th node: sub-table by sub-table (number mod 16), each
  // in placing order.
  llmm::page_description big;
  llmm::create_page("PetriNet", 1, big);
  for (int n = 1; n <= 50; ++n) llmm::put_object_in_page(big, program({cn("place", n)}));
  // Sub-table 0 contributes 16, 32 and 48, so rank 4 is node 1, followed by 17, 33 and 49. The
  // vector counts from 0 and ranks from 1, hence r - 1 below.
  std::vector<std::string> want;
  for (int b = 0; b < 16; ++b)
    for (int n = 1; n <= 50; ++n)
      if (n % 16 == b) want.push_back("CN(5:place," + std::to_string(n) + ")\n");
  for (int r = 1; r <= 50; ++r) EXPECT_EQ(text(llmm::get_node_n_dsc(big, r, false)), want[r - 1]) << "rank " << r;
}

TEST_F(Store, EntityInformation) {
  vt_strings::vstring cls;
  llmm::parvis_classification kind{};
  llmm::vexa_obj_id id = 0;
  int v = 0;
  int h = 0;
  // The position precedes the creation here, so the search must go on past it to find class, kind
  // and number. The position's second argument ends up in v and its third in h.
  llmm::get_entity_information(program({po(5, 10, 20), cn("place", 5)}), cls, kind, id, v, h);
  EXPECT_EQ(vt_strings::to_string(cls), "place");
  EXPECT_EQ(kind, llmm::parvis_classification::node_entity);
  EXPECT_EQ(id, 5);
  EXPECT_EQ(v, 10);
  EXPECT_EQ(h, 20);
  llmm::get_entity_information(program({cb("box", 3, 0), po(3, 1, 2), po(3, 7, 8)}), cls, kind, id, v, h);
  EXPECT_EQ(kind, llmm::parvis_classification::box_entity);
  EXPECT_EQ(v, 1);  // stopped at the first position
  EXPECT_EQ(h, 2);
  // The form without v and h serves arcs as well, and asks for no position.
  llmm::get_entity_information(program({ca("arc", 4, 1, 2)}), cls, kind, id);
  EXPECT_EQ(kind, llmm::parvis_classification::connector_entity);
  llmm::get_entity_information(program({cn("place", 5)}), cls, kind, id, v, h);
  // With no position in the description both coordinates become 100, replacing the values left by
  // the earlier call.
  EXPECT_EQ(v, 100);
  EXPECT_EQ(h, 100);
  // Positions alone tell neither class nor kind. The call fails and lists the description it was
  // given, one indented instruction per line.
  const auto [name, out] = failure_of([&] { llmm::get_entity_information(program({po(5, 1, 2), po(5, 3, 4)}), cls, kind, id, v, h); });
  EXPECT_EQ(name, "LOW_LEVEL_MODEL_MANAGEMENT.MODEL_MANAGEMENT_ERROR");
  EXPECT_EQ(out, "GET_ENTITY_INFORMATION : The description is not complete\n"
                 "                      PO(5,1,2)\n"
                 "                      PO(5,3,4)\n");
}

TEST_F(Store, AttributeValuesAndArcEnds) {
  const llmm::programme d =
      program({cn("place", 5), cm("doc", 5, 1, "a"), cm("doc", 5, 2, "b"), ct("name", 5, "p"), cm("doc", 5, 3, "c")});
  const auto values = [&](const char* n) {
    std::string r;
    const auto l = llmm::get_attribute_value(d, vt_strings::to_vstring(n));
    for (const auto* e = l.premier.get(); e; e = e->suivant.get()) r += vt_strings::to_string(e->obj) + ";";
    return r;
  };
  // The doc texts are taken as one unbroken run: a and b are collected, the name text ends the
  // run, and c is not reached. The attribute name must match in case, so Name finds nothing.
  EXPECT_EQ(values("doc"), "a;b;");
  EXPECT_EQ(values("name"), "p;");
  EXPECT_EQ(values("Name"), "");
  llmm::vexa_obj_id from = 0;
  llmm::vexa_obj_id to = 0;
  // With two arcs in one program the later one decides, giving 6 and 7 instead of 1 and 2.
  llmm::get_arc_ends(program({ca("arc", 4, 1, 2), ct("w", 4, "1"), ca("arc", 4, 6, 7)}), from, to);
  EXPECT_EQ(from, 6);
  EXPECT_EQ(to, 7);
  llmm::get_arc_ends(program({ct("w", 4, "1")}), from, to);
  // A program without any arc is no failure: both ends are set to -1, overwriting the 6 and 7 from
  // before.
  EXPECT_EQ(from, -1);
  EXPECT_EQ(to, -1);
  EXPECT_EQ(failure_of([&] { llmm::get_arc_ends(program({cn("place", 1)}), from, to); }).second,
            "GET_ARC_ENDS : It is a node while the description must denote an arc\n");
  EXPECT_EQ(failure_of([&] { llmm::get_arc_ends(program({cb("b", 1, 0)}), from, to); }).second,
            "GET_ARC_ENDS : It is a box while the description must denote an arc\n");
}

// Objects of one sub-table found by number whatever the order their texts
// and positions come in, and a page copy that shares the sub-table finds
// only the slots it holds itself.
TEST_F(Store, LookupsInACrowdedSubTable) {
  llmm::page_description p;
  llmm::create_page("PetriNet", 1, p);
  const int n = 200;
  // Every number 16 * k + 3 leaves remainder 3, so all 200 nodes share sub-table 3. Texts and
  // positions then arrive from the last node to the first, so a lookup cannot lean on the order of
  // placing.
  for (int k = 0; k < n; ++k) llmm::put_object_in_page(p, program({cn("place", 16 * k + 3)}));
  for (int k = n - 1; k >= 0; --k)
    llmm::put_object_in_page(p, program({ct("name", 16 * k + 3, "n" + std::to_string(k)), po(16 * k + 3, k, k)}));
  EXPECT_EQ(llmm::get_nb_node(p), n);
  EXPECT_EQ(p.nodes[3].size_here, n);
  for (int k = 0; k < n; ++k) {
    const std::string id = std::to_string(16 * k + 3);
    const std::string name = "n" + std::to_string(k);
    EXPECT_EQ(text(llmm::get_obj_desc(p, 16 * k + 3)),
              "PO(" + id + "," + std::to_string(k) + "," + std::to_string(k) + ")\nCN(5:place," + id +
                  ")\nCT(4:name," + id + "," + std::to_string(name.size()) + ":" + name + ")\n");
  }
  // The copy shares the sub-table but has its own size_here. Growing by 30 gives 210 slots for 200
  // nodes, so the 201st node fits without growth, and only the copy's count of 200 keeps that node
  // out of its lookups.
  llmm::page_description copy = p;
  llmm::put_object_in_page(p, program({cn("place", 16 * n + 3)}));
  EXPECT_EQ(copy.nodes[3].size_here, n);
  EXPECT_THROW(llmm::get_obj_desc(copy, 16 * n + 3), llmm::model_management_error);
  EXPECT_EQ(llmm::get_nb_node(p), n + 1);
}

} // namespace
} // namespace store_test
