// The formalism list: the writer's file read back, records it could not
// read back refused, designations and paths, the one-formalism file.
#include <gtest/gtest.h>

#include <filesystem>

#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "fm_fixture.hpp"

namespace {

namespace fm = formalism_management;
using B = fm::ref_file_position_basis;
using CB = interface_environnement::comm_behaviour_type;

// Builds the record the tests start from: version 2.1.0, a root file "<name>.ref" under
// ROOT_FORMALISM_DIR and, by the two flags, a verifier and a translator. Name and version stay as
// given here, so a test that needs an odd field sets it on the returned record.
fm::formalism record(const std::string& name, bool verifier, bool translator) {
  fm_dir();
  fm::formalism f;
  fm::create_formalism(f, true);
  fm::put_formalism_id(f, name);
  fm::put_formalism_version(f, version_number_management::build_version(2, 1, 0));
  fm::put_formalism_ref_file(f, V(name + ".ref"), B::ROOT_FORMALISM_DIR);
  // The parameter text holds a blank and a line end. The list file gives it back unchanged, but
  // the one-formalism file cannot, so OneFormalismFile swaps it for "p" before its round trip.
  if (verifier) fm::put_formalism_verificator(f, V("V_x/check"), CB::COMM_STD_OUT, V("a b\nc"), B::ROOT_TOOL_DIR, B::ABSOLUTE);
  if (translator)
    fm::put_formalism_sec_std_translator(f, V("/usr/bin/tr"), CB::COMM_NAMMED_PIPE, V("conf"), B::ABSOLUTE,
                                         B::VT_EXEC_DIR);
  return f;
}

// The file exists once a record has been added and is gone once the last one is deleted.
std::string list_file() { return fm_dir().file("VT_formalisms"); }

// The list is shared by all the tests, so each test that adds records empties it at both ends.
// Deleting position 1 works until the count is zero, because the remaining records move down.
void clear_list() {
  while (fm::get_nb_formalism() > 0) fm::del_formalism(fm::get_formalism_by_position(1));
}

TEST(FormalismList, WrittenFileReadsBackAsTheSameList) {
  fm_dir();
  clear_list();
  // Comment marks and a designation inside quoted texts are read back as
  // texts (a name cannot hold "/": the marks go into the root file).
  fm::formalism marks = record("Name with $(x)", false, true);
  // The field is set directly and the basis stays ROOT_FORMALISM_DIR, so the text carries its own
  // "$(x)" besides the designation the basis stands for.
  marks.ref_file = V("Name with */ and /* and $(x).ref");
  // The records go in out of order. The checks on positions 1 and 2 expect "!" and then "B", ahead
  // of "a" and "b": upper case sorts before lower case, and insertion order does not count.
  const std::vector<fm::formalism> records = {record("b", true, true), record("a", false, false),
                                              record("B", true, false), marks, record("!", false, false)};
  for (const auto& r : records) fm::add_formalism(r);
  ASSERT_TRUE(std::filesystem::exists(list_file()));

  // Read into a separate list, so that what is on disk is compared with what is in memory.
  fm::formalism_list read;
  fm::acquire_formalism_list(read);
  // This must stop the test on a mismatch: the loop below indexes the list just read by the count
  // of the one in memory.
  ASSERT_EQ(read.size(), records.size());
  // Positions in the list run from 1, the vector's indexes from 0.
  for (std::int32_t n = 1; n <= fm::get_nb_formalism(); ++n)
    EXPECT_EQ(read[static_cast<std::size_t>(n - 1)], fm::get_formalism_by_position(n)) << n;
  EXPECT_EQ(fm::get_formalism_id_str(fm::get_formalism_by_position(1)), "!");
  EXPECT_EQ(fm::get_formalism_id_str(fm::get_formalism_by_position(2)), "B");

  clear_list();
  // Deleting the last record removes the file; no empty file stays behind.
  EXPECT_FALSE(std::filesystem::exists(list_file()));
}

TEST(FormalismList, RecordsTheReaderCouldNotReadBackAreRefused) {
  fm_dir();
  clear_list();
  fm::add_formalism(record("kept", true, true));
  // The bytes of the file are the reference: after every refusal, and after one record is added
  // and removed, the file must be the same again.
  const std::string before = read_file(list_file());

  struct bad {
    const char* what;
    fm::formalism f;
  };
  // Each case starts from a record of the kind the list accepts and spoils it in one respect. The
  // fields are set directly, so the refusal has to come from add_formalism.
  std::vector<bad> cases;
  cases.push_back({"quote in name", record("it's", false, false)});
  cases.push_back({"line end in name", record("two\nlines", false, false)});
  fm::formalism f = record("q1", true, false);
  f.verificator_parameters = V("it's");
  cases.push_back({"quote in a parameter", f});
  f = record("q2", false, false);
  f.ref_file = V("a'b");
  f.rf_position_basis = B::ABSOLUTE;
  cases.push_back({"quote in the root file", f});
  f = record("m1", true, false);
  // A socket is refused for a verifier that exists; the "no_tools" record below carries the same
  // mode and is accepted.
  f.verificator_comm_behav = CB::SOCKET;
  cases.push_back({"socket verifier", f});
  f = record("m2", false, true);
  f.ss_translator_comm_behav = CB::NONE;
  cases.push_back({"translator without mode", f});
  f = record("d1", true, false);
  // A designation is put straight in front of its text, as in "$(VT_ADMIN_DIR)p", so here an
  // absolute path would follow the designation.
  f.verificator_parameters = V("/conf");
  f.vr_par_pos_basis = B::VT_ADM_DATA_DIR;
  cases.push_back({"designated absolute text", f});
  f = record("d2", false, false);
  // The basis is still ROOT_FORMALISM_DIR, which leaves a designation with nothing after it.
  f.ref_file = V("");
  cases.push_back({"designated empty text", f});
  f = record("v0", false, false);
  f.version = version_number_management::empty_version;
  cases.push_back({"version 0.0.0", f});

  for (const auto& c : cases) {
    EXPECT_TRUE(raises<fm::formalism_management_error>([&] { fm::add_formalism(c.f); })) << c.what;
    // The trace must name the record, which ties the exception to this case and to the read-back
    // check.
    EXPECT_NE(traces().find("ADD_FORMALISM : " + fm::get_formalism_id_str(c.f) + " cannot be read back"),
              std::string::npos)
        << c.what;
  }
  // A record without tools may hold anything in the tool fields.
  f = record("no_tools", false, false);
  // The same quote and the same mode were refused in "q1" and "m1", where the record had a
  // verifier.
  f.verificator = V("it's");
  f.verificator_comm_behav = CB::SOCKET;
  fm::add_formalism(f);
  EXPECT_EQ(fm::get_nb_formalism(), 2);
  fm::del_formalism(f);

  EXPECT_EQ(fm::get_nb_formalism(), 1);
  EXPECT_EQ(read_file(list_file()), before);
  // The name and version are those of the record already listed. The tools differ, and that does
  // not make it a new record.
  EXPECT_TRUE(raises<fm::formalism_management_error>([] { fm::add_formalism(record("kept", false, false)); }));
  EXPECT_TRUE(raises<fm::formalism_management_error>([] { fm::del_formalism(record("absent", false, false)); }));
  EXPECT_EQ(read_file(list_file()), before);
  clear_list();
}

TEST(FormalismList, NamesThatCannotBecomePathPartsAreRefused) {
  fm_dir();
  clear_list();
  fm::add_formalism(record("kept", false, false));
  const std::string before = read_file(list_file());
  // The length 4 keeps the null character inside the last name. Without it the string would end at
  // "n", which is an ordinary name.
  for (const std::string& name : {std::string(), std::string("."), std::string(".."), std::string("a/b"),
                                 std::string("n\0ul", 4)}) {
    EXPECT_TRUE(raises<fm::formalism_management_error>([&] { fm::add_formalism(record(name, false, false)); }))
        << name;
    // The name is searched for at its full length, null character included.
    EXPECT_NE(traces().find("ADD_FORMALISM : " + name + " cannot be a formalism name."), std::string::npos) << name;
  }
  EXPECT_EQ(fm::get_nb_formalism(), 1);
  EXPECT_EQ(read_file(list_file()), before);
  clear_list();
}

TEST(FormalismList, DesignationsAndPaths) {
  fm_dir();
  fm::formalism f = record("x", false, false);
  // With no verifier and no translator in the record, the getters raise instead of returning an
  // empty text.
  EXPECT_TRUE(raises<fm::formalism_management_error>([&] { fm::get_pure_formalism_verificator(f); }));
  EXPECT_TRUE(raises<fm::formalism_management_error>([&] { fm::get_pure_formalism_verificator_parameters(f); }));
  EXPECT_TRUE(raises<fm::formalism_management_error>([&] { fm::get_formalism_verificator(f); }));
  EXPECT_TRUE(raises<fm::formalism_management_error>([&] { fm::get_formalism_sec_std_translator_parameters(f); }));
  EXPECT_NE(traces().find("GET_PURE_FORMALISM_VERIFICATOR : impossible, there is no verifier"), std::string::npos);

  // From here on the record has a verifier, so the getters that raised above now return its texts.
  fm::put_formalism_verificator(f, V("bin/verif"), CB::COMM_STD_OUT, V("p"), B::ROOT_TOOL_DIR, B::VT_ADM_DATA_DIR);
  EXPECT_EQ(vt_strings::to_string(fm::get_pure_formalism_verificator(f)), "$(VT_TOOLS_ROOT)bin/verif");
  EXPECT_EQ(vt_strings::to_string(fm::get_pure_formalism_verificator_parameters(f)), "$(VT_ADMIN_DIR)p");
  // ABSOLUTE adds no designation, even to a text that is a relative path.
  EXPECT_EQ(fm::exec_or_parameter_to_full_string(V("bin/verif"), B::ABSOLUTE), "bin/verif");
  EXPECT_EQ(fm::exec_or_parameter_to_full_string(V("e"), B::VT_EXEC_DIR), "$(VT_EXECUTABLE_ROOT)e");
  EXPECT_EQ(fm::exec_or_parameter_to_full_string(V("r"), B::ROOT_FORMALISM_DIR), "$(VT_FORMALISM_ROOT)r");

  // Tool and formalism directories follow the session formalism, not the
  // record's name.
  const std::string ref = services_fichiers::get_path(fm::get_formalism_ref_file(f));
  EXPECT_NE(ref.find("PetriNet/x.ref"), std::string::npos) << ref;
  const std::string exe = services_fichiers::get_path(fm::get_formalism_verificator(f));
  EXPECT_NE(exe.find("PetriNet/"), std::string::npos) << exe;
  // "/bin/verif" has ten characters, so this compares the end of the path.
  EXPECT_EQ(exe.substr(exe.size() - 10), "/bin/verif");
  EXPECT_EQ(fm::get_formalism_verificator_parameters_str(f), "./p"); // the soft services' admin directory

  EXPECT_EQ(vt_strings::to_string(fm::get_fgroup_name(V("PetriNet"), fm::group_class::f_adm_grp)), "PetriNet_managers");
  EXPECT_EQ(vt_strings::to_string(fm::get_fgroup_name(V("P"), fm::group_class::f_usr_grp)), "P_users");
  EXPECT_EQ(vt_strings::to_string(fm::get_fgroup_name(V("P"), fm::group_class::f_dvl_grp)), "P_developers");
}

TEST(FormalismList, OneFormalismFile) {
  fm_dir();
  const auto link = services_fichiers::create_file_link(fm_dir().file("one_form"));
  const fm::formalism full = record("Petri", true, true);
  fm::store_one_form_dsc_on_disk(full, link);
  fm::formalism back;
  // A line end in a text shifts the later fields of a line-per-field
  // file: the file no longer reads.
  EXPECT_TRUE(raises<range_failure>([&] { fm::load_one_form_dsc_from_disk(back, link); }));
  fm::formalism plain = full;
  plain.verificator_parameters = V("p");
  fm::store_one_form_dsc_on_disk(plain, link);
  fm::load_one_form_dsc_from_disk(back, link);
  EXPECT_EQ(back, plain);
  // The two tools are laid out differently. The verifier has text, parameters, mode, text basis,
  // parameter basis; the translator has text, text basis, parameters, mode, parameter basis. An
  // absent tool still takes its lines, as the next file shows.
  EXPECT_EQ(read_file(fm_dir().file("one_form")),
            "Petri\n2.1.0\nTRUE\nPetri.ref\nROOT_FORMALISM_DIR\nTRUE\nV_x/check\np\nCOMM_STD_OUT\nROOT_TOOL_DIR\n"
            "ABSOLUTE\nTRUE\n/usr/bin/tr\nABSOLUTE\nconf\nCOMM_NAMMED_PIPE\nVT_EXEC_DIR\n");

  // Literals in any case with blanks around are read; a bad one is a
  // range failure and leaves the record alone.
  write_file(fm_dir().file("one_form"),
             "N\n1\n  true \nr\nabsolute\nfalse\n\n\nnone\nABSOLUTE\nABSOLUTE\nFALSE\n\nABSOLUTE\n\nNONE\nABSOLUTE\n");
  fm::load_one_form_dsc_from_disk(back, link);
  EXPECT_EQ(fm::get_formalism_id_str(back), "N");
  EXPECT_TRUE(back.hierarchic);
  for (const auto& [line, text] : std::vector<std::pair<int, std::string>>{{3, "yes"}, {5, "HOME"}, {9, "PIPE"}}) {
    std::string content;
    for (int n = 1; n <= 17; ++n) {
      const char* good[] = {"N", "1", "TRUE", "r", "ABSOLUTE", "FALSE", "", "", "NONE", "ABSOLUTE", "ABSOLUTE",
                            "FALSE", "", "ABSOLUTE", "", "NONE", "ABSOLUTE"};
      content += (n == line ? text : std::string(good[n - 1])) + "\n";
    }
    write_file(fm_dir().file("one_form"), content);
    fm::formalism untouched = plain;
    EXPECT_TRUE(raises<range_failure>([&] { fm::load_one_form_dsc_from_disk(untouched, link); })) << line;
    EXPECT_EQ(untouched, plain);
  }
}

} // namespace
