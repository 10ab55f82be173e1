/*
 * Checks the store's start, its identifier conversions and the life of models and pages. The tests
 * built on Store reach start(), defined here, through the fixture, and it brings the store up once
 * for the whole process. The first test stands outside the fixture because it needs a process
 * where nothing has started. Several tests go through failure_of, which hands back the failure's
 * name and the text printed on the way, so both can be compared.
 */
#include <gtest/gtest.h>

#include "TOOL_API/types_predefinis.hpp"
#include "tests/unit/model_store/store_fixture.hpp"
#include "tests/unit/model_store/store_setup.hpp"

namespace store_test {

// The flag is set before the store process starts, so a start that throws is not tried again by
// the next test. A repeated start would fail, since the store refuses a second initialization.
void start() {
  static bool done = false;
  if (done) return;
  done = true;
  start_store_process("PetriNet");
}

namespace {

TEST(StoreStart, UseBeforeTheStartIsRefused) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  // The body runs in a child process and its bool result is the verdict. An in-process check could
  // not work once another test has called start().
  in_child([] {
    llmm::model_description m;
    bool refused = false;
    try {
      llmm::create_empty_model(m, false);
    } catch (const llmm::model_management_not_initialized&) {
      refused = true;
    }
    // Reading descriptions needs no start.
    const auto values = llmm::get_attribute_value(program({ct("name", 1, "p")}), vt_strings::to_vstring("name"));
    return refused && values.taille == 1;
  });
}

TEST_F(Store, SecondStartFailsAfterItsTrace) {
  const auto [name, out] = failure_of([] { llmm::init_model_management(); });
  EXPECT_EQ(name, "LOW_LEVEL_MODEL_MANAGEMENT.MODEL_MANAGEMENT_ERROR");
  EXPECT_EQ(out, "INIT_MODEL_MANAGEMENT : The unit is already initialized\n");
  // One term call after the refused start must leave the store usable, as the creation below
  // shows. Later tests in this process depend on it, because start() returns at once from its
  // second call on.
  llmm::term_model_management();
  llmm::model_description m;
  EXPECT_NO_THROW(llmm::create_empty_model(m, true));
}

TEST_F(Store, IdentifierTextForms) {
  EXPECT_EQ(llmm::extended_vexa_id_to_string({1, 12}), "(P => 1, N => 12)");
  EXPECT_EQ(llmm::extended_vexa_id_to_string(llmm::extended_vexa_id{}), "(P => -1, N => -1)");
  // The argument order is object, then page, the reverse of the braces above: {1, 12} prints page
  // 1 and object 12, and so would this call with 12 and 1.
  const llmm::extended_vexa_id e = llmm::create_extended_vexa_id(12, 1);
  EXPECT_EQ(llmm::get_pag_id(e), 1);
  EXPECT_EQ(llmm::get_obj_id(e), 12);
  const std::pair<int, const char*> forms[] = {{0, "0"}, {1, "1"}, {27, "27"}, {-1, "-1"}, {2147483647, "2147483647"}};
  for (const auto& [v, t] : forms) {
    EXPECT_EQ(llmm::vexa_page_id_to_string(v), t);
    EXPECT_EQ(llmm::vexa_obj_id_to_string(v), t);
  }
}

TEST_F(Store, ConversionsRefuseValuesBelowMinusOneAndNonNumbers) {
  EXPECT_EQ(llmm::integer_to_vexa_obj_id(-1), -1);
  EXPECT_EQ(llmm::integer_to_vexa_page_id(2147483647), 2147483647);
  // -1 is the lowest number accepted, so -2 is the first refused. At the other end 2147483648 is
  // one more than a 32-bit signed integer holds.
  EXPECT_THROW(llmm::integer_to_vexa_obj_id(-2), range_failure);
  EXPECT_THROW(llmm::integer_to_vexa_page_id(-2), range_failure);
  EXPECT_THROW(llmm::integer_to_vexa_page_id(2147483648LL), range_failure);
  EXPECT_THROW(llmm::create_extended_vexa_id(-2, 1), range_failure);
  EXPECT_EQ(llmm::string_to_vexa_page_id(" 12 "), 12);
  EXPECT_EQ(llmm::string_to_vexa_obj_id("-1"), -1);
  // Blanks around a number were accepted above, but trailing letters, a leading # and values too
  // large for the type are refused.
  for (const char* bad : {"", "12a", "-2", "#2", "99999999999"})
    EXPECT_THROW(llmm::string_to_vexa_page_id(bad), range_failure) << bad;
  EXPECT_THROW(llmm::string_to_extended_vexa_id("(P => 1, N => 2)"), types_predefinis::not_implemented);
}

TEST_F(Store, EmptyModelAndDisposal) {
  llmm::model_description m;
  llmm::create_empty_model(m, true);
  EXPECT_TRUE(llmm::is_it_hierarchical(m));
  // Page 1 is the root, so the numbers handed out begin at 2. After disposal current_page_id is 2
  // again, although 2 and 3 have been given out.
  EXPECT_EQ(llmm::get_new_vexa_page_id(m), 2);
  EXPECT_EQ(llmm::get_new_vexa_page_id(m), 3);
  llmm::put_page_in_model(m, page_with({cn("place", 1)}), true);
  // This variable remains a second holder of page 2 while the model owns it too, which lets the
  // end of the test look at the page after disposal.
  llmm::page_description extra = page_with({cn("place", 2)}, 2);
  llmm::put_page_in_model(m, extra, false);
  EXPECT_EQ(llmm::get_number_of_extra_page(m), 1);
  llmm::dispose_model(m);
  EXPECT_FALSE(llmm::is_it_hierarchical(m));
  EXPECT_EQ(llmm::get_number_of_extra_page(m), 0);
  EXPECT_EQ(m.current_page_id, 2);
  EXPECT_TRUE(m.root_page == llmm::empty_page);
  EXPECT_FALSE(m.other_pages);
  // A holder of the released page finds it empty, never freed memory.
  EXPECT_THROW(llmm::get_node_n_dsc(extra, 1, false), range_failure);
}

TEST_F(Store, PageCopiesShareTheirTables) {
  llmm::page_description p = page_with({cn("place", 5)});
  // The copy is made before the text is placed through p, yet the text shows up in it. Strings
  // print with their length in front, so p5 becomes 2:p5.
  llmm::page_description copy = p;
  llmm::put_object_in_page(p, program({ct("name", 5, "p5")}));
  EXPECT_EQ(text(llmm::get_node_n_dsc(copy, 1, false)), "CN(5:place,5)\nCT(4:name,5,2:p5)\n");
}

TEST_F(Store, FormalismAccessors) {
  llmm::model_description m;
  llmm::create_empty_model(m, false);
  const auto [name, out] = failure_of([&] { EXPECT_EQ(llmm::get_root_formalism_str(m), ""); });
  EXPECT_EQ(name, "none");
  EXPECT_EQ(out, "");  // the warning category is off
  llmm::page_description root = page_with({cn("place", 1)});
  EXPECT_EQ(llmm::get_page_formalism_str(root), "PetriNet");
  llmm::page_description other = page_with({cn("place", 1)}, 2);
  const auto [n2, o2] = failure_of([&] { llmm::get_page_formalism(other); });
  EXPECT_EQ(n2, "TYPES_PREDEFINIS.NOT_IMPLEMENTED");
  EXPECT_EQ(o2, "GET_PAGE_FORMALISM : Only possible for the root page (deal with parvis not yet completed\n");
  vt_strings::vstring link;
  const auto [n3, o3] = failure_of([&] { llmm::get_page_link(m, 1, link); });
  EXPECT_EQ(n3, "LOW_LEVEL_MODEL_MANAGEMENT.MODEL_MANAGEMENT_ERROR");
  EXPECT_EQ(o3, "GET_PAGE_LINK : There is no link for the root page\n");
  EXPECT_EQ(link.l, vt_strings::vstring_size);
  EXPECT_EQ(failure_of([&] { llmm::get_page_link(m, 2, link); }).first, "TYPES_PREDEFINIS.NOT_IMPLEMENTED");
}

} // namespace
} // namespace store_test
