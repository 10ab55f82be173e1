/*
 * Checks how a hierarchical model keeps its pages, through three things that must agree: the table
 * of extra pages, the structure page that records page numbers as nodes, and the two counters that
 * hand out page and structure identifiers. Most tests start from a small two-page model built in
 * memory, then add, look up, link or destroy pages and inspect the table and structure directly.
 * Flat models and models with no extra page are used to check the refusals, by comparing the exact
 * trace printed before the failure.
 */
#include <gtest/gtest.h>

#include "tests/unit/model_store/store_fixture.hpp"

namespace store_test {
namespace {

// Expected first part of what failure_of returns; the second part is the printed trace.
constexpr const char* error = "LOW_LEVEL_MODEL_MANAGEMENT.MODEL_MANAGEMENT_ERROR";

// A hierarchical model built in memory: root page with box 3 opening page
// 2 (related page given as r), extra page 2.
llmm::model_description two_pages(int r = -2) {
  llmm::model_description m;
  llmm::create_empty_model(m, true);
  llmm::put_page_in_model(m, page_with({cn("place", 1), cb("box", 3, r), cb("box", 4, 0)}), true);
  // The first identifier handed out is 2, as 1 belongs to the root page, so the default r of -2
  // makes box 3 open this page.
  llmm::put_page_in_model(m, page_with({cn("transition", 1)}, llmm::get_new_vexa_page_id(m)), false);
  return m;
}

// Structure nodes are numbered from 2, so the root page gets node 2 and page 2 gets node 3; the
// pagenb text holds the real page number. A second root page, a repeated page number and an extra
// page in a flat model are each refused.
TEST_F(Store, PutPageRecordsPlainPageNumbers) {
  llmm::model_description m = two_pages();
  EXPECT_EQ(text(llmm::get_node_n_dsc(m.structure, 1, false)), "CN(4:page,2)\nCT(6:pagenb,2,1:1)\n");
  EXPECT_EQ(text(llmm::get_node_n_dsc(m.structure, 2, false)), "CN(4:page,3)\nCT(6:pagenb,3,1:2)\n");
  EXPECT_EQ(llmm::get_id_extra_page_n(m, 1), 2);
  const auto [name, out] = failure_of([&] { llmm::put_page_in_model(m, page_with({cn("p", 1)}), true); });
  EXPECT_EQ(name, error);
  EXPECT_EQ(out, "PUT_PAGE_IN_MODEL : The root page already exist!!!\n");
  EXPECT_EQ(failure_of([&] { llmm::put_page_in_model(m, page_with({cn("p", 1)}, 2), false); }).second,
            "PUT_PAGE_IN_MODEL : The page #2 already exist in the model\n");
  llmm::model_description flat;
  llmm::create_empty_model(flat, false);
  EXPECT_EQ(failure_of([&] { llmm::put_page_in_model(flat, page_with({cn("p", 1)}, 2), false); }).second,
            "PUT_PAGE_IN_MODEL : only root pages are accepted for \"flat\" models\n");
}

// Six pages need more than one block of five, so the table ends with 10 entries. Page id must stay
// at index id - 2 after the growth, for instance page 7 at index 5.
TEST_F(Store, PageTableGrowsByFiveKeepingIndexes) {
  llmm::model_description m;
  llmm::create_empty_model(m, true);
  for (int id = 2; id <= 7; ++id) llmm::put_page_in_model(m, page_with({cn("p", id)}, id), false);
  ASSERT_TRUE(m.other_pages);
  EXPECT_EQ(m.other_pages->size(), 10u);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ((*m.other_pages)[static_cast<std::size_t>(i - 1)].page_id, i + 1);
  EXPECT_EQ(llmm::get_number_of_extra_page(m), 6);
}

// The empty page 2 enters the table, but page 3 then takes over its entry at index 0. The page
// count still goes to 2, so it cannot be used as the number of filled entries.
TEST_F(Store, AnEntryWithoutObjectsCountsAsFree) {
  llmm::model_description m;
  llmm::create_empty_model(m, true);
  llmm::page_description empty;
  llmm::create_page("PetriNet", 2, empty);
  llmm::put_page_in_model(m, empty, false);
  llmm::put_page_in_model(m, page_with({cn("p", 1)}, 3), false);
  EXPECT_EQ((*m.other_pages)[0].page_id, 3);
  EXPECT_EQ(llmm::get_number_of_extra_page(m), 2);
}

// Turns a position among the extra pages, counted from 1 and without the root page, into a page
// identifier: position 1 gives page 2.
TEST_F(Store, PageIdentifiersFromTheStructurePage) {
  llmm::model_description m = two_pages();
  llmm::put_page_in_model(m, page_with({cn("p", 1)}, llmm::get_new_vexa_page_id(m)), false);
  EXPECT_EQ(llmm::get_id_extra_page_n(m, 1), 2);
  EXPECT_EQ(llmm::get_id_extra_page_n(m, 2), 3);
  // The limit is the number of extra pages, so 3 is refused with two present, even though a page
  // with identifier 3 exists.
  EXPECT_EQ(failure_of([&] { llmm::get_id_extra_page_n(m, 3); }).second,
            "GET_PAGE_ID : You cannot access page # 3 while there are only 2\n");
  llmm::model_description flat;
  llmm::create_empty_model(flat, false);
  EXPECT_EQ(failure_of([&] { llmm::get_id_extra_page_n(flat, 1); }).second,
            "GET_PAGE_ID : only root pages are accepted for \"flat\" models\n");
  llmm::model_description bare;
  llmm::create_empty_model(bare, true);
  EXPECT_EQ(failure_of([&] { llmm::get_id_extra_page_n(bare, 1); }).second, "GET_PAGE_ID : Panic, No extra page in model\n");
}

TEST_F(Store, BoxesOpenPages) {
  // Pairs of related page and expected result. The sign is dropped, so -4 and 4 both give 4, but 0
  // and -1 mean that no page opens and give -1. Page 4 is not in the model, which shows that the
  // lookup does not check that the page exists.
  const std::pair<int, int> cases[] = {{0, -1}, {-1, -1}, {4, 4}, {-4, 4}, {-2, 2}};
  for (const auto& [r, opens] : cases) {
    llmm::model_description m = two_pages(r);
    EXPECT_EQ(llmm::get_id_page_from_box(m, 3, 1), opens) << r;
    // The same lookup through an extended identifier, which joins the object and page numbers; box
    // 4 has related page 0.
    EXPECT_EQ(llmm::get_id_page_from_box(m, llmm::create_extended_vexa_id(4, 1)), -1);
  }
  llmm::model_description m = two_pages();
  const auto [name, out] = failure_of([&] { llmm::get_id_page_from_box(m, 7, 1); });
  EXPECT_EQ(name, error);
  EXPECT_EQ(out, "GET_ID_PAGE_FROM_BOX : Box #7does not exist in page #1\n");
  EXPECT_EQ(failure_of([&] { llmm::get_id_page_from_box(m, 7, 2); }).second,
            "GET_ID_PAGE_FROM_BOX : Box #7does not exist in page #2\n");
  llmm::model_description flat;
  llmm::create_empty_model(flat, false);
  EXPECT_EQ(failure_of([&] { llmm::get_id_page_from_box(flat, 3, 2); }).second,
            "GET_ID_PAGE_FROM_BOX : You cannot get information from an extra page when the model is flat\n");
}

// In a flat model page 1 is the root page and other numbers are refused. In a hierarchical one an
// unknown number gives its own trace, distinct from that of a model with no extra page.
TEST_F(Store, PageLookups) {
  llmm::model_description flat;
  llmm::create_empty_model(flat, false);
  llmm::put_page_in_model(flat, page_with({cn("p", 1)}), true);
  EXPECT_EQ(llmm::get_page_type(flat, 1), llmm::type_page::DIRECT);
  llmm::page_description got;
  llmm::get_page_desc(flat, 1, got);
  EXPECT_TRUE(got == flat.root_page);
  const struct {
    std::function<void()> call;
    const char* trace;
  } cases[] = {
      {[&] { llmm::get_page_type(flat, 2); }, "GET_PAGE_TYPE : only root pages are accepted for \"flat\" models\n"},
      {[&] { llmm::get_page_desc(flat, 2, got); },
       "GET_PAGE_DESC : You cannot use this primitive whith a \"flat\" formalism\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(failure_of(c.call).second, c.trace);
  llmm::model_description m = two_pages();
  llmm::get_page_desc(m, 2, got);
  EXPECT_EQ(text(llmm::get_node_n_dsc(got, 1, false)), "CN(10:transition,1)\n");
  EXPECT_EQ(failure_of([&] { llmm::get_page_desc(m, 9, got); }).second,
            "GET_PAGE_DESC : Cannot find the description of page #9\n");
  EXPECT_EQ(failure_of([&] { llmm::get_page_type(m, 9); }).second,
            "GET_PAGE_TYPE : Cannot find the description of page #9\n");
  llmm::model_description bare;
  llmm::create_empty_model(bare, true);
  EXPECT_EQ(failure_of([&] { llmm::get_page_desc(bare, 2, got); }).second, "GET_PAGE_DESC : No extra page in the model\n");
}

TEST_F(Store, LinkingPages) {
  llmm::model_description m = two_pages();
  // Read before linking, since the new arc takes this value and the counter then moves on by one.
  const int g = m.current_gs_node_id;
  llmm::link_two_pages(5, m, 1, 2);
  EXPECT_EQ(llmm::get_nb_connectors(m.structure), 1);
  // The ends of the arc are the page numbers 1 and 2, not the structure nodes 2 and 3 that stand
  // for them. The boxnumber text keeps the box that opens the daughter page.
  EXPECT_EQ(text(llmm::get_connector_n_dsc(m.structure, 1, false)),
            "CA(5:hlink," + std::to_string(g) + ",1,2)\nCT(9:boxnumber," + std::to_string(g) + ",1:5)\n");
  EXPECT_EQ(m.current_gs_node_id, g + 1);
  // The second case links page 2 to itself: the page exists, yet it is reported as a missing
  // daughter.
  const struct {
    int father, daughter;
    const char* trace;
  } cases[] = {
      {1, 3, "LINK_TWO_PAGES : cannot find daughter page #3 in structure graph\n"},
      {2, 2, "LINK_TWO_PAGES : cannot find daughter page #2 in structure graph\n"},
      {9, 1, "LINK_TWO_PAGES : cannot find father page #9 in structure graph\n"},
  };
  for (const auto& c : cases) {
    const auto [name, out] = failure_of([&] { llmm::link_two_pages(5, m, c.father, c.daughter); });
    EXPECT_EQ(name, error);
    EXPECT_EQ(out, c.trace);
  }
}

TEST_F(Store, IdentifiersNeverRunPastTheirRange) {
  // The largest 32-bit int, so handing out one more identifier would overflow.
  constexpr int last = 2147483647;
  llmm::model_description m = two_pages();
  m.current_page_id = last;
  EXPECT_THROW(llmm::get_new_vexa_page_id(m), range_failure);
  m.current_gs_node_id = last;
  // Page number 7 is given by the caller, so the failure comes from the structure node the page
  // needs, not from the page counter.
  EXPECT_THROW(llmm::put_page_in_model(m, page_with({cn("p", 1)}, 7), false), range_failure);
  EXPECT_THROW(llmm::link_two_pages(5, m, 1, 2), range_failure);
  EXPECT_EQ(llmm::get_number_of_extra_page(m), 1);  // nothing changed
  EXPECT_EQ(llmm::get_nb_node(m.structure), 2);
  EXPECT_EQ(llmm::get_nb_connectors(m.structure), 0);
  // Written as -last - 1 to reach the smallest int. Its sign cannot be dropped, as 2147483648 does
  // not fit in an int, so the lookup has to fail.
  llmm::model_description far = two_pages(-last - 1);
  EXPECT_THROW(llmm::get_id_page_from_box(far, 3, 1), range_failure);
}

TEST_F(Store, DestroyingPages) {
  llmm::model_description flat;
  llmm::create_empty_model(flat, false);
  llmm::put_page_in_model(flat, page_with({cn("p", 1)}), true);
  // Destroying the root page of a flat model empties it in place.
  llmm::destroy_page_in_model(flat, 1);
  EXPECT_TRUE(llmm::is_page_empty(flat.root_page));
  EXPECT_EQ(failure_of([&] { llmm::destroy_page_in_model(flat, 2); }).second,
            "DESTROY_PAGE_IN_MODEL : only root pages are accepted for \"flat\" models\n");
  // A negative identifier is turned away as a bad parameter, with a different trace from a page
  // that is merely unknown.
  EXPECT_EQ(failure_of([&] { llmm::destroy_page_in_model(flat, -1); }).second, "Bad value for parameter PAGE_IDENTIFIER\n");
  llmm::model_description m = two_pages();
  llmm::put_page_in_model(m, page_with({cn("p", 1)}, 3), false);
  // Later entries move down to close the gap: page 3 goes from index 1 to index 0, and the entry
  // it leaves becomes the empty page.
  llmm::destroy_page_in_model(m, 2);
  EXPECT_EQ(llmm::get_number_of_extra_page(m), 1);
  EXPECT_EQ((*m.other_pages)[0].page_id, 3);
  EXPECT_TRUE((*m.other_pages)[1] == llmm::empty_page);
  EXPECT_EQ(llmm::get_nb_node(m.structure), 3);  // the structure page is left alone
  EXPECT_EQ(failure_of([&] { llmm::destroy_page_in_model(m, 2); }).second,
            "DESTROY_PAGE_IN_MODEL : The page 2 does not exist\n");
  // With no extra page put in, the table itself is reported as empty before any search for page 2.
  llmm::model_description bare;
  llmm::create_empty_model(bare, true);
  EXPECT_EQ(failure_of([&] { llmm::destroy_page_in_model(bare, 2); }).second, "DESTROY_PAGE_IN_MODEL : Table page is empty\n");
}

} // namespace
} // namespace store_test
