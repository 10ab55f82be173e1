// The kit catalogue: key order, adding, removing and merging, kit
// references, names, the registered kits, and files the reader would not
// read back refused by the writer.
#include <gtest/gtest.h>

#include "INSTALL_DESINSTALL/kit_catalog_management.hpp"
#include "TOOL_API/types_predefinis.hpp"
#include "fm_fixture.hpp"

namespace {

namespace kc = kit_catalog_management;

// Makes an element from its four texts; class, version 1.0.0 and override behaviour are the same
// for all. The order is kit, architecture, file, formalism, as in supress_ce_by_characteristics,
// whereas get_catalog_element_by_name takes the file first.
kc::catalog_element el(const std::string& kit, const std::string& arch, const std::string& file,
                       const std::string& form) {
  fm_dir();
  return {V(kit), V(arch), kc::kit_elem_class::IN_EXECUTABLE, V(file), V(form),
          version_number_management::build_version(1, 0, 0), kc::override_behaviour::B_REPLACE};
}

// Gives the catalogue as text, one entry per element in stored order, so that one comparison
// catches a changed element as well as a changed order.
std::vector<std::string> lines(const kc::catalog& c) {
  std::vector<std::string> r;
  for (const auto& e : c.content) r.push_back(vt_strings::to_string(kc::ce_to_vstring(e)));
  return r;
}

TEST(KitCatalog, AddingRemovingAndMerging) {
  fm_dir();
  kc::catalog c;
  kc::new_catalog(c, kc::kit_types::TOOL_KIT);
  // Added in the reverse of the expected order: kit "A" must come first, and within "K" the
  // formalism decides, ANY_FORMALISM before Petri.
  kc::add_new_ce_in_catalog(c, el("K", "PC_LINUX", "x", "Petri"));
  kc::add_new_ce_in_catalog(c, el("K", "PC_LINUX", "x", "ANY_FORMALISM"));
  kc::add_new_ce_in_catalog(c, el("A", "SUN_SUNOS", "z", "ANY_FORMALISM"));
  const auto before = lines(c);
  ASSERT_EQ(before.size(), 3u);
  EXPECT_EQ(vt_strings::to_string(c.content[0].kit_name), "A");
  EXPECT_EQ(vt_strings::to_string(c.content[1].related_formalism), "ANY_FORMALISM");
  EXPECT_TRUE(raises<kc::catalog_element_exist_error>([&] { kc::add_new_ce_in_catalog(c, el("K", "PC_LINUX", "x", "Petri")); }));
  EXPECT_EQ(lines(c), before);
  EXPECT_EQ(vt_strings::to_string(kc::get_catalog_element_by_name(c, V("z"), V("A"), V("SUN_SUNOS"), V("ANY_FORMALISM"))->file_name), "z");
  // The architecture alone differs from the lookup above, and that is enough for the element not
  // to be found.
  EXPECT_TRUE(raises<kc::stamp_not_found>([&] { kc::get_catalog_element_by_name(c, V("z"), V("A"), V("PC_LINUX"), V("ANY_FORMALISM")); }));

  // No element has the file "y": removing an absent element changes nothing and raises nothing.
  kc::supress_ce_by_characteristics(c, V("K"), V("PC_LINUX"), V("y"), V("Petri"));
  EXPECT_EQ(lines(c), before);
  kc::supress_ce_by_characteristics(c, V("K"), V("PC_LINUX"), V("x"), V("Petri"));
  EXPECT_EQ(kc::get_catalog_size(c), 2);
  EXPECT_TRUE(raises<types_predefinis::not_implemented>([&] { kc::supress_ce_by_name(c, V("x")); }));

  // The installer's own files never enter the platform's catalogue.
  kc::catalog vt;
  kc::new_catalog(vt, kc::kit_types::VT_CATALOG);
  // The element is dropped without an exception; the size is the one sign of it.
  kc::add_new_ce_in_catalog(vt, el("VT_INSTALLER", "PC_LINUX", "i", "ANY_FORMALISM"));
  EXPECT_EQ(kc::get_catalog_size(vt), 0);
  // Pushed straight into the content, past the filter in add_new_ce_in_catalog, to show that the
  // lookup and the removal pass over such an element too.
  vt.content.push_back(el("VT_INSTALLER", "PC_LINUX", "i", "ANY_FORMALISM"));
  EXPECT_FALSE(kc::is_kit_in_catalog(V("VT_INSTALLER"), vt));
  kc::supress_ce_by_characteristics(vt, V("VT_INSTALLER"), V("PC_LINUX"), V("i"), V("ANY_FORMALISM"));
  EXPECT_EQ(kc::get_catalog_size(vt), 1);
  EXPECT_TRUE(kc::is_kit_in_catalog(V("K"), c));

  kc::catalog merged;
  // The result takes its type from the first catalogue. Being a TOOL_KIT it also accepts the
  // installer's element, hence 2 + 1 = 3.
  kc::merge_catalogs(c, vt, merged);
  EXPECT_EQ(merged.kit_type, kc::kit_types::TOOL_KIT);
  EXPECT_EQ(kc::get_catalog_size(merged), 3);
  // Here merged is both input and output and already holds the elements of c. The failed merge
  // must leave it with its three elements.
  EXPECT_TRUE(raises<kc::catalog_element_exist_error>([&] { kc::merge_catalogs(c, merged, merged); }));
  EXPECT_EQ(kc::get_catalog_size(merged), 3);
}

TEST(KitCatalog, KitReferencesAndNames) {
  fm_dir();
  kc::catalog c;
  kc::new_catalog(c, kc::kit_types::TOOL_KIT);
  for (const char* f : {"a", "b", "c"}) kc::add_new_ce_in_catalog(c, el("K", "PC_LINUX", f, "ANY_FORMALISM"));
  // Three files of one kit and architecture give one entry in the list, and this element without
  // an architecture adds none of its own.
  kc::add_new_ce_in_catalog(c, el("K", "NO_ARCHITECTURE_RELATED", "d", "ANY_FORMALISM"));
  kc::add_new_ce_in_catalog(c, el("VANTOR", "SUN_SUNOS", "v", "ANY_FORMALISM"));
  using chv = glst_chaine_variables::internal_glst_chv;
  const auto text = [](const chv::liste& l) {
    std::string r;
    for (const auto* n = l.premier.get(); n; n = n->suivant.get()) r += vt_strings::to_string(n->obj) + ";";
    return r;
  };
  EXPECT_EQ(text(kc::get_kit_list_from_catalog(c, false)), "K (PC_LINUX);VANTOR (SUN_SUNOS);");
  EXPECT_EQ(text(kc::get_kit_list_from_catalog(c, true)), "K (PC_LINUX);");

  vt_strings::vstring name, adjective;
  kc::extract_kit_name_and_arch(kc::make_kit_name_and_arch_reference(V("K"), V("PC_LINUX")), name, adjective);
  EXPECT_EQ(vt_strings::to_string(name), "K");
  EXPECT_EQ(vt_strings::to_string(adjective), "PC_LINUX");
  // The text lacks the "name (architecture)" form, so there is nothing to split.
  EXPECT_TRUE(raises<range_failure>([&] { kc::extract_kit_name_and_arch(V("KPC"), name, adjective); }));

  // The directories are dropped, then the architecture and the formalism are appended in lower
  // case, separated by dots.
  EXPECT_EQ(vt_strings::to_string(kc::get_importation_name(el("K", "PC_LINUX", "dir/sub/f.txt", "Petri"))),
            "f.txt.pc_linux.petri");

  // The registered kits are numbered from 1 to 22 without a gap. The last one belongs to another
  // formalism than the rest.
  for (int id = 1; id <= 22; ++id) {
    const auto r = static_cast<kc::registered_tools>(id);
    EXPECT_FALSE(kc::get_reg_toolkit_name_str(r).empty());
    EXPECT_EQ(kc::get_reg_toolkit_form_str(r), id == 22 ? "WEXEL" : "Quell-Net") << id;
  }
  EXPECT_TRUE(raises<kc::kit_catalog_error>([] { kc::get_reg_toolkit_name(kc::registered_tools::NO_SELECTED_REG_TOOL); }));
  EXPECT_TRUE(raises<kc::kit_catalog_error>([] { kc::init_kit_catalog_management(); }));
}

TEST(KitCatalog, SavedFilesReadBack) {
  fm_dir();
  kc::catalog c;
  kc::new_catalog(c, kc::kit_types::CUSTOM_KIT);
  kc::add_new_ce_in_catalog(c, el("K", "PC_LINUX", "/opt/k/bin/x", "ANY_FORMALISM"));
  kc::add_new_ce_in_catalog(c, el("K", "PC_LINUX", "y", "Petri Nets"));
  const auto link = services_fichiers::create_file_link(fm_dir().file("cat"));
  kc::save_catalog(c, version_number_management::build_version(1, 4, 5), link);
  // The version given to save_catalog comes first, then the kit type, then one line per element
  // with tabs between fields. The file name is written without its directories: "/opt/k/bin/x"
  // becomes "x".
  EXPECT_EQ(read_file(fm_dir().file("cat")),
            "1.4.5\nCUSTOM_KIT\nK\tPC_LINUX\tIN_EXECUTABLE\tx\tANY_FORMALISM\t1.0.0\tB_REPLACE\n"
            "K\tPC_LINUX\tIN_EXECUTABLE\ty\tPetri Nets\t1.0.0\tB_REPLACE\n");
  kc::catalog back;
  kc::acquire_catalog(back, version_number_management::empty_version, link);
  EXPECT_EQ(back.kit_type, kc::kit_types::CUSTOM_KIT);
  EXPECT_EQ(lines(back), lines(c));

  // A field that would not read back as one field: refused, file kept.
  const std::string kept = read_file(fm_dir().file("cat"));
  // "dir/" counts as an empty file name, since nothing follows the last slash. A tab would split
  // one field in two, and a line end would split the record.
  for (const auto& bad : {el("", "PC_LINUX", "x", "A"), el("K", "", "x", "A"), el("K", "PC_LINUX", "dir/", "A"),
                          el("K", "PC_LINUX", "x", ""), el("K\tL", "PC_LINUX", "x", "A"),
                          el("K", "PC_LINUX", "x\ny", "A"), el(std::string(340, 'k'), "PC_LINUX", "x", "A")}) {
    kc::catalog one;
    kc::new_catalog(one, kc::kit_types::CUSTOM_KIT);
    // Pushed directly, so that the refusal is that of save_catalog.
    one.content.push_back(bad);
    // The version differs from the 1.4.5 on disk, so writing even the first line before the check
    // would change the file.
    EXPECT_TRUE(raises<kc::kit_catalog_error>([&] { kc::save_catalog(one, version_number_management::build_version(2, 0, 0), link); }));
    EXPECT_EQ(read_file(fm_dir().file("cat")), kept);
  }
  EXPECT_NE(traces().find("SAVE_CATALOG: conversion error"), std::string::npos);

  // A failed read leaves the catalogue as it was.
  write_file(fm_dir().file("cat"), "1.4.5\nCUSTOM_KIT\nK\tPC_LINUX\tIN_EXECUTABLE\tx\tA\t1.0.0\tB_NONSENSE\n");
  // Every field before the last one is readable, so the failure comes late, after the version, the
  // type and most of the element have been read.
  EXPECT_TRUE(raises<kc::kit_catalog_error>([&] { kc::acquire_catalog(back, version_number_management::empty_version, link); }));
  EXPECT_EQ(lines(back), lines(c));
}

} // namespace
