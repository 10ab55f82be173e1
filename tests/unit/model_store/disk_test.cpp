/*
 * Checks the trip of a model between memory, a directory of page files and the client output.
 * Tests write small page files or build pages in memory, run a save, load or send, then compare
 * whole file contents, directory listings or captured traces. A flat model lives in .model, while
 * a hierarchical one has its structure page in .model.0, its root page in .model.1 and further
 * pages in files numbered by page. Extra pages are read from the directory on first use, so the
 * directory must outlive the load in the tests that touch them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "tests/unit/model_store/store_fixture.hpp"
#include "tests/unit/support/temp_dir.hpp"

namespace store_test {
namespace {

namespace fs = std::filesystem;
// Failure name that failure_of is expected to return first; the trace printed before the failure
// comes second.
constexpr const char* error = "LOW_LEVEL_MODEL_MANAGEMENT.MODEL_MANAGEMENT_ERROR";

// Wraps a plain path, with or without a trailing slash, in the type the save and load calls take.
services_fichiers::file_link link(const std::string& p) { return services_fichiers::create_file_link(p); }

// Gives the file names sorted, since directory iteration has no fixed order, with a space after
// each. Comparing the whole string also exposes leftover files: a directory holding one page file
// must give exactly ".model ".
std::string listing(const temp_dir& d, const std::string& sub = "") {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(d.path() / sub)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string r;
  for (const auto& n : names) r += n + " ";
  return r;
}

// Loads into a default-constructed model. A failure passes through to the caller, which lets
// failure_of capture it.
llmm::model_description load(const std::string& dir) {
  llmm::model_description m;
  llmm::acquire_model_from_disk(m, link(dir));
  return m;
}

// The hierarchical directory: structure with root page 1 and pages 2, 3, 4.
void write_hierarchy(const temp_dir& d) {
  // Structure nodes 2 to 5 carry page numbers 1 to 4, so a node identifier is one above its page.
  // The arc takes identifier 9, the highest here, which decides the next free structure identifier
  // after a load. The DB and FB lines are left out, and the loads below accept that.
  write_file(d.file(".model.0"),
             "CN(4:page,2)\nCT(6:pagenb,2,1:1)\nCN(4:page,3)\nCT(6:pagenb,3,1:2)\nCN(4:page,4)\nCT(6:pagenb,4,1:3)\n"
             "CN(4:page,5)\nCT(6:pagenb,5,1:4)\nCA(5:hlink,9,2,3)\nCT(9:boxnumber,9,1:3)\n");
  write_file(d.file(".model.1"), "CN(5:place,1)\nCB(3:box,3,2)\n");
  for (int p = 2; p <= 4; ++p) write_file(d.file(".model." + std::to_string(p)), "CN(5:place," + std::to_string(p) + ")\n");
}

// The arc is given first but written last: nodes come first, with their texts, then arcs. Among
// nodes the order of insertion holds, so 17 stays ahead of 1.
TEST_F(Store, SaveWritesPageFilesInRankOrder) {
  llmm::model_description m;
  llmm::create_empty_model(m, false);
  llmm::put_page_in_model(m, page_with({ca("arc", 2, 1, 1), cn("place", 17), cn("place", 1), ct("name", 1, "p1")}), true);
  temp_dir d;
  // The second pass adds a trailing slash and saves over the first file; both spellings must reach
  // the same place.
  for (const std::string& given : {d.path().string(), d.path().string() + "/"}) {
    llmm::save_model(m, link(given));
    EXPECT_EQ(read_file(d.file(".model")), "DB()\nCN(5:place,17)\nCN(5:place,1)\nCT(4:name,1,2:p1)\nCA(3:arc,2,1,1)\nFB()\n");
    EXPECT_EQ(listing(d), ".model ");
  }
  // A model with no objects still gets its file, holding just the DB and FB frame.
  llmm::model_description empty;
  llmm::create_empty_model(empty, false);
  llmm::save_model(empty, link(d.path().string()));
  EXPECT_EQ(read_file(d.file(".model")), "DB()\nFB()\n");
}

TEST_F(Store, AFailedSaveLeavesTheOldPageFileWhole) {
  temp_dir d;
  write_file(d.file(".model"), "DB()\nCN(5:place,1)\nFB()\n");
  llmm::model_description m;
  // The text line comes to 357 characters: 16 for the part up to the second colon, 340 for the
  // value and 1 for the closing bracket.
  llmm::create_empty_model(m, false);
  // A line whose text form is over 350 characters cannot be written.
  llmm::put_page_in_model(m, page_with({cn("place", 2), ct("name", 2, std::string(340, 'x'))}), true);
  EXPECT_THROW(llmm::save_model(m, link(d.path().string())), vt_strings::vstring_too_long);
  EXPECT_EQ(read_file(d.file(".model")), "DB()\nCN(5:place,1)\nFB()\n");
  // The failed save must leave no partial file beside the old one either.
  EXPECT_EQ(listing(d), ".model ");
}

// Unlike a load, a save does not create the directory it is given.
TEST_F(Store, SaveIntoAMissingDirectoryWritesNothing) {
  temp_dir d;
  llmm::model_description m;
  llmm::create_empty_model(m, false);
  const std::string where = d.file("nodir");
  const auto [name, out] = failure_of([&] { llmm::save_model(m, link(where)); });
  EXPECT_EQ(name, error);
  EXPECT_EQ(out, "SAVE_MODEL : You cannot save your model in " + where + " while this location does not exist\n");
  EXPECT_FALSE(fs::exists(where));
}

// File names follow page identifiers, while structure nodes are numbered in order of arrival: page
// 5 gets node 4, whose pagenb text holds the 5.
TEST_F(Store, SaveOfAHierarchicalModelNamesFilesByPage) {
  llmm::model_description m;
  llmm::create_empty_model(m, true);
  llmm::put_page_in_model(m, page_with({cn("p", 1)}), true);
  llmm::put_page_in_model(m, page_with({cn("p", 2)}, 2), false);
  llmm::put_page_in_model(m, page_with({cn("p", 5)}, 5), false);
  temp_dir d;
  llmm::save_model(m, link(d.path().string()));
  EXPECT_EQ(listing(d), ".model.0 .model.1 .model.2 .model.5 ");
  EXPECT_EQ(read_file(d.file(".model.0")),
            "DB()\nCN(4:page,2)\nCT(6:pagenb,2,1:1)\nCN(4:page,3)\nCT(6:pagenb,3,1:2)\nCN(4:page,4)\nCT(6:pagenb,4,1:5)\nFB()\n");
  // A page that was given no identifier is written all the same.
  llmm::put_page_in_model(m, page_with({cn("p", 7)}, -1), false);
  temp_dir e;
  llmm::save_model(m, link(e.path().string()));
  // The page with identifier -1 is listed first because '-' sorts before the digits.
  EXPECT_EQ(listing(e), ".model.-1 .model.0 .model.1 .model.2 .model.5 ");
  EXPECT_EQ(read_file(e.file(".model.-1")), "DB()\nCN(1:p,7)\nFB()\n");
}

// Positions read from the separate .aestetic file are saved inside .model, so the second directory
// needs no layout file to give the same descriptions. Positions of nodes and boxes (1 and 2) are
// kept; those given for arc 3 do not appear in the saved file.
TEST_F(Store, NodePositionsSurviveASaveAndALoad) {
  temp_dir a;
  temp_dir b;
  write_file(a.file(".model"), "CN(5:place,1)\nCT(4:name,1,1:x)\nCB(3:box,2,0)\nCA(3:arc,3,1,1)\n");
  write_file(a.file(".aestetic"), "PO(1,10,20)\nPT(1,4:name,5,5)\nPO(2,7,7)\nPI(3,1,1)\nPO(3,8,8)\n");
  llmm::model_description m = load(a.path().string());
  EXPECT_EQ(text(llmm::get_obj_desc(m.root_page, 1)), "PT(1,4:name,5,5)\nPO(1,10,20)\nCN(5:place,1)\nCT(4:name,1,1:x)\n");
  llmm::save_model(m, link(b.path().string()));
  EXPECT_EQ(read_file(b.file(".model")),
            "DB()\nCN(5:place,1)\nPO(1,10,20)\nPT(1,4:name,5,5)\nCT(4:name,1,1:x)\nCB(3:box,2,0)\nPO(2,7,7)\nCA(3:arc,3,1,1)\nFB()\n");
  llmm::model_description again = load(b.path().string());
  // Covers one object of each kind: node 1, box 2 and arc 3.
  for (int id = 1; id <= 3; ++id)
    EXPECT_EQ(text(llmm::get_obj_desc(again.root_page, id)), text(llmm::get_obj_desc(m.root_page, id)));
}

// A lone .model file gives a flat model. The stored path gains a trailing slash, and the next page
// identifier is 2 because the root page takes 1.
TEST_F(Store, FlatLoad) {
  temp_dir d;
  write_file(d.file(".model"), "DB()\nCN(5:place,1)\nFB()\n");
  llmm::model_description m = load(d.path().string());
  EXPECT_FALSE(llmm::is_it_hierarchical(m));
  EXPECT_EQ(vt_strings::to_string(m.path), d.path().string() + "/");
  EXPECT_EQ(llmm::get_root_formalism_str(m), "PetriNet");
  EXPECT_EQ(m.current_page_id, 2);
  vt_strings::vstring cls;
  llmm::parvis_classification kind{};
  int id = 0, v = 0, h = 0;
  llmm::get_entity_information(llmm::get_node_n_dsc(m.root_page, 1, false), cls, kind, id, v, h);
  EXPECT_EQ(v, 100);  // no layout file
  EXPECT_EQ(h, 100);
}

// Each case starts from a model that already holds a page, and that page must still be there after
// the failed load. The cases cover an empty directory, a line with a missing comma, a text placed
// before its node, a structure with a dangling text or arc, and a structure without its root page
// file. In the fourth case a valid .model does not rescue the load, since .model.0 takes
// precedence.
TEST_F(Store, LoadFailuresLeaveTheModelAsItWas) {
  temp_dir d;
  const struct {
    std::vector<std::pair<std::string, std::string>> files;
    const char* trace;
  } cases[] = {
      {{}, "ACQUIRE_MODEL_FROM_DISK : missing model description files\n"},
      {{{".model", "CN(5:place 1)\n"}}, "ACQUIRE_MODEL_FROM_DISK : problem while reading root page (sample)\n"},
      {{{".model", "CT(4:name,5,1:x)\nCN(5:place,5)\n"}},
       "PUT_OBJECT_IN_PAGE : The corresponding object does not exist (single line text)\n"},
      {{{".model.0", "CT(4:name,5,1:x)\n"}, {".model", "CN(5:place,1)\n"}},
       "PUT_OBJECT_IN_PAGE : The corresponding object does not exist (single line text)\n"
       "ACQUIRE_MODEL_FROM_DISK : problem while reading structure\n"},
      {{{".model.0", "CA(5:hlink,4,2,3)\n"}}, "ACQUIRE_MODEL_FROM_DISK : problem while reading structure\n"},
      {{{".model.0", "CN(4:page,2)\nCT(6:pagenb,2,1:1)\n"}},
       "ACQUIRE_MODEL_FROM_DISK : problem while reading root page (hierarchical)\n"},
  };
  for (const auto& c : cases) {
    // The directory is shared by the cases, so files of the previous one must go first or they
    // would change which kind of model is found.
    for (const auto& e : fs::directory_iterator(d.path())) fs::remove(e.path());
    for (const auto& [name, content] : c.files) write_file(d.file(name), content);
    llmm::model_description m;
    llmm::create_empty_model(m, false);
    llmm::put_page_in_model(m, page_with({cn("kept", 1)}), true);
    const auto [name, out] = failure_of([&] { llmm::acquire_model_from_disk(m, link(d.path().string())); });
    EXPECT_EQ(name, error);
    // Compares just the end of the output, as other trace lines may come before. When the output
    // is shorter than the expected trace, the start is held at 0; the unsigned subtraction would
    // otherwise wrap and substr would throw.
    EXPECT_EQ(out.substr(out.size() < std::string(c.trace).size() ? 0 : out.size() - std::string(c.trace).size()), c.trace);
    EXPECT_EQ(text(llmm::get_node_n_dsc(m.root_page, 1, false)), "CN(4:kept,1)\n");
  }
}

// The load fails for lack of page files, yet the directory exists afterwards.
TEST_F(Store, LoadFromAMissingDirectoryCreatesIt) {
  temp_dir d;
  const std::string where = d.file("later");
  EXPECT_EQ(failure_of([&] { load(where); }).first, error);
  EXPECT_TRUE(fs::is_directory(where));
}

// The presence of .model.0 selects the hierarchical form, and .model is then ignored.
TEST_F(Store, HierarchicalLoadReadsExtraPagesWhenUsed) {
  temp_dir d;
  write_hierarchy(d);
  write_file(d.file(".model"), "garbage that is never read\n");
  llmm::model_description m = load(d.path().string());
  EXPECT_TRUE(llmm::is_it_hierarchical(m));
  EXPECT_EQ(llmm::get_number_of_extra_page(m), 3);
  ASSERT_EQ(m.other_pages->size(), 3u);
  // After the load the table has three entries, but their identifier stays -1 until the page is
  // read.
  for (const auto& p : *m.other_pages) EXPECT_EQ(p.page_id, -1);
  // Asking for page 3 reads the entries in order up to it: pages 2 and 3 are filled in and the
  // third entry is still unread.
  EXPECT_EQ(llmm::get_page_type(m, 3), llmm::type_page::DIRECT);
  EXPECT_EQ((*m.other_pages)[0].page_id, 2);
  EXPECT_EQ((*m.other_pages)[1].page_id, 3);
  EXPECT_EQ((*m.other_pages)[2].page_id, -1);
  EXPECT_EQ(llmm::get_page_formalism_str(m.root_page), "PetriNet");
  EXPECT_EQ(vt_strings::to_string((*m.other_pages)[0].formalism), "");
  llmm::page_description p4;
  llmm::get_page_desc(m, 4, p4);
  EXPECT_EQ(text(llmm::get_node_n_dsc(p4, 1, false)), "CN(5:place,4)\n");
  fs::remove(d.file(".model.4"));
  // The load succeeds without .model.4; the missing file shows up when page 4 is first needed.
  llmm::model_description n = load(d.path().string());
  EXPECT_EQ(failure_of([&] { llmm::get_page_type(n, 4); }).second, "MANAGE_DEFAULT_PAGE : problem while reading page #4\n");
}

TEST_F(Store, AfterAHierarchicalLoadNewPagesTakeFreshIdentifiers) {
  temp_dir d;
  write_hierarchy(d);
  llmm::model_description m = load(d.path().string());
  // Both counters resume one above the highest identifier in the structure: page 4 gives 5, and
  // arc 9 gives 10.
  EXPECT_EQ(m.current_page_id, 5);
  EXPECT_EQ(m.current_gs_node_id, 10);
  const llmm::vexa_page_id id = llmm::get_new_vexa_page_id(m);
  llmm::put_page_in_model(m, page_with({cn("new", 1)}, id), false);
  EXPECT_EQ(llmm::get_number_of_extra_page(m), 4);
  // The new page takes identifier 5 and becomes extra page number 4, continuing the run 2, 3, 4.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(llmm::get_id_extra_page_n(m, i), i + 1);
  // A save elsewhere holds every page, the unread ones included.
  temp_dir e;
  llmm::save_model(m, link(e.path().string()));
  EXPECT_EQ(listing(e), ".model.0 .model.1 .model.2 .model.3 .model.4 .model.5 ");
  EXPECT_EQ(read_file(e.file(".model.3")), "DB()\nCN(5:place,3)\nFB()\n");
  EXPECT_EQ(read_file(e.file(".model.5")), "DB()\nCN(3:new,1)\nFB()\n");
}

TEST_F(Store, DestroyingAPageOfALoadedModel) {
  temp_dir d;
  write_hierarchy(d);
  // A page not read yet is found; the pages after it keep their content.
  llmm::model_description m = load(d.path().string());
  // Page 3 has not been read at this point, so the call has to find it among unread entries. Pages
  // 2 and 4 must then still match their own files, although the table has lost an entry between
  // them.
  llmm::destroy_page_in_model(m, 3);
  EXPECT_EQ(llmm::get_number_of_extra_page(m), 2);
  llmm::page_description p;
  for (int id : {2, 4}) {
    llmm::get_page_desc(m, id, p);
    EXPECT_EQ(text(llmm::get_node_n_dsc(p, 1, false)), "CN(5:place," + std::to_string(id) + ")\n");
  }
  // A destroyed page does not come back from its file.
  llmm::model_description n = load(d.path().string());
  // Page 2 is read before it is destroyed, and .model.2 stays on disk. The later lookup must
  // report the page as unknown and not read the file again.
  llmm::get_page_desc(n, 2, p);
  llmm::destroy_page_in_model(n, 2);
  EXPECT_EQ(failure_of([&] { llmm::get_page_desc(n, 2, p); }).second,
            "GET_PAGE_DESC : Cannot find the description of page #2\n");
  llmm::get_page_desc(n, 4, p);
  EXPECT_EQ(text(llmm::get_node_n_dsc(p, 1, false)), "CN(5:place,4)\n");
}

// The DE and FE frame is sent even for an empty model. Within a page the position follows its node
// and precedes the text, although it was put in last.
TEST_F(Store, SendingAModel) {
  llmm::model_description m;
  llmm::create_empty_model(m, false);
  EXPECT_EQ(captured([&] { llmm::send_model_to_parvis(m); }), "sending to CLIENT\tDE()\nsending to CLIENT\tFE()\n");
  llmm::put_page_in_model(m, page_with({cn("place", 1), ct("name", 1, "a"), po(1, 3, 4)}), true);
  EXPECT_EQ(captured([&] { llmm::send_model_to_parvis(m); }),
            "sending to CLIENT\tDE()\nsending to CLIENT\tCN(5:place,1)\nsending to CLIENT\tPO(1,3,4)\n"
            "sending to CLIENT\tCT(4:name,1,1:a)\nsending to CLIENT\tFE()\n");
}

// Box 3 lies on page 1 and opens page 1, so following it would never end. The lines sent before
// the check remain in the output, and no closing FE follows.
TEST_F(Store, SendingStopsAtABoxOpeningAPageBeingSent) {
  llmm::model_description m;
  llmm::create_empty_model(m, true);
  llmm::put_page_in_model(m, page_with({cb("box", 3, 1)}), true);
  const auto [name, out] = failure_of([&] { llmm::send_model_to_parvis(m); });
  EXPECT_EQ(name, error);
  EXPECT_EQ(out, "sending to CLIENT\tDE()\nsending to CLIENT\tCB(3:box,3,1)\n"
                 "SEND_PAGE_TREE : Box #3 of page #1 opens page #1, which is being sent already\n");
}

} // namespace
} // namespace store_test
