#include <gtest/gtest.h>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "tests/unit/model_store/store_fixture.hpp"
#include "tests/unit/support/temp_dir.hpp"

namespace store_test {
namespace {

services_fichiers::file_link at(const std::string& p) { return services_fichiers::create_file_link(p); }

// A hierarchical model built in memory: root page with a node holding two
// multi-line text lines and positions, boxes 3 (opens 2), 19 (opens 5 by
// a negative related page) and 4 (opens none); pages 2 and 5.
llmm::model_description built_model() {
  llmm::model_description m;
  llmm::create_empty_model(m, true);
  llmm::put_page_in_model(m,
                          page_with({cn("place", 1), cm("doc", 1, 1, "a"), cm("doc", 1, 2, "b"), po(1, 5, 6), po(1, 7, 8),
                                     cb("box", 3, 2), po(3, 1, 1), cb("box", 19, -5), cb("box", 4, 0), ca("arc", 2, 1, 1),
                                     ct("w", 2, "3")}),
                          true);
  llmm::put_page_in_model(m, page_with({cn("t", 2), cb("box", 6, 0)}, 2), false);
  llmm::put_page_in_model(m, page_with({cn("t", 5)}, 5), false);
  llmm::link_two_pages(3, m, 1, 2);
  llmm::link_two_pages(19, m, 1, 5);
  return m;
}

TEST_F(Store, AHierarchicalModelBuiltInMemorySendsAndSavesEachPageInOrder) {
  llmm::model_description m = built_model();
  const std::string root =
      "CN(5:place,1)\nPO(1,5,6)\nPO(1,7,8)\nCM(3:doc,1,1,1,1:a)\nCM(3:doc,1,2,1,1:b)\n"
      "CB(3:box,3,2)\nPO(3,1,1)\nCB(3:box,19,-5)\nCB(3:box,4,0)\nCA(3:arc,2,1,1)\nCT(1:w,2,1:3)\n";
  const auto sent = [](const std::string& lines) {
    std::string r;
    for (std::size_t at = 0, end; (end = lines.find('\n', at)) != std::string::npos; at = end + 1)
      r += "sending to CLIENT\t" + lines.substr(at, end - at + 1);
    return r;
  };
  // Boxes by rank: 3 and 19 share a sub-table, 4 follows; box 4 opens no page.
  EXPECT_EQ(captured([&] { llmm::send_model_to_parvis(m); }),
            sent("DE()\n" + root + "CD(3)\nCN(1:t,2)\nCB(3:box,6,0)\nCD(0)\nCD(19)\nCN(1:t,5)\nCD(0)\nFE()\n"));
  temp_dir d;
  llmm::save_model(m, at(d.path().string()));
  EXPECT_EQ(read_file(d.file(".model.0")),
            "DB()\nCN(4:page,2)\nCT(6:pagenb,2,1:1)\nCN(4:page,3)\nCT(6:pagenb,3,1:2)\nCN(4:page,4)\n"
            "CT(6:pagenb,4,1:5)\nCA(5:hlink,5,1,2)\nCT(9:boxnumber,5,1:3)\nCA(5:hlink,6,1,5)\n"
            "CT(9:boxnumber,6,2:19)\nFB()\n");
  EXPECT_EQ(read_file(d.file(".model.1")), "DB()\n" + root + "FB()\n");
  EXPECT_EQ(read_file(d.file(".model.2")), "DB()\nCN(1:t,2)\nCB(3:box,6,0)\nFB()\n");
  EXPECT_EQ(read_file(d.file(".model.5")), "DB()\nCN(1:t,5)\nFB()\n");
  // Read back, the root page gives the same descriptions and attribute runs.
  llmm::model_description back;
  llmm::acquire_model_from_disk(back, at(d.path().string()));
  EXPECT_EQ(text(llmm::get_obj_desc(back.root_page, 1)), text(llmm::get_obj_desc(m.root_page, 1)));
  const auto values = llmm::get_attribute_value(llmm::get_obj_desc(back.root_page, 1), vt_strings::to_vstring("doc"));
  ASSERT_EQ(values.taille, 2);
  EXPECT_EQ(vt_strings::to_string(values.dernier->obj), "b");
}

} // namespace
} // namespace store_test
