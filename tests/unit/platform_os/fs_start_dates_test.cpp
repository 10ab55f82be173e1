// Start traces of the file services, dates and file names.
#include <gtest/gtest.h>

#include <filesystem>

#include "PLATE_FORME/model_store/services_fichiers_state.hpp"
#include "UTILITAIRES/utilitaires_pour_fichiers_texte.hpp"
#include "tests/unit/support/child_process.hpp"
#include "fs_fixture.hpp"

using namespace services_fichiers;

TEST(Start, TracesTheSixValues) {
  in_child([] {
    temp_dir d;
    enter(d);
    // One value per line, in the order the trace prints them. The seventh line must not show up:
    // the comparison below covers the whole captured text, so one extra trace line fails it.
    write_file("vt_basic_info", "i686\n/p/adm\n/p/space\n/p/bin\n/tmp\n/p/tools\nignored\n");
    set_up_context(true, true);
    utilitaires_traces::enable_trace(utilitaires_traces::categorie_de_traces::u_services_fichiers);
    // The first operand also does the initialisation. As && goes from left to right, the two path
    // checks run after it, and only when the traces match. The path is empty here because /p/adm
    // does not end in the directory name used in the next test.
    return same("traces", captured([] { init_services_fichiers(false); }),
                "Architecture            = i686\n"
                "REPERTOIRE_GLOBAL_ADM   = /p/adm\n"
                "REPERTOIRE_GLOBAL_SPACE = /p/space\n"
                "REPERTOIRE_PROGRAMS     = /p/bin\n"
                "REPERTOIRE_TMP_FILE     = /tmp\n"
                "REPERTOIRE_ROOT_TOOLS   = /p/tools\n") &&
           same("vantor path", get_vantor_path_str(), "") &&
           same("tmp", get_path(recup_nom(categorie_de_fichiers::tmp_data, "r", "", "", "", "", 0, false)),
                "/tmp/r." + std::to_string(::getpid()));
  });
}

TEST(Start, VantorPathDropsTheAdministrationDirectoryName) {
  in_child([] {
    temp_dir d;
    enter(d);
    write_file("vt_basic_info", "a\n/opt/p/GLOBAL_ADMIN_DATA\ns\nb\nt\nx\n");
    set_up_context(true, true);
    init_services_fichiers(false);
    return same("path", get_vantor_path_str(), "/opt/p") && same("vstring", vt_strings::to_string(get_vantor_path()), "/opt/p");
  });
}

TEST(Dates, CompletionFromTheClock) {
  in_child([] {
    using state::complete_date;
    // Zero fields of the first argument come from the clock, whose last member counts seconds
    // since midnight. 86399.6 would round to 86400, which is 24:00:00, so the result is held at
    // 23:59:59.
    bool ok = true;
    // The last half second of a day stays in that day.
    ok &= complete_date({}, {2009, 3, 7, 86399.6}) == date_fichier{2009, 3, 7, 23, 59, 59};
    // 3723.5 s is 1 h 2 min 3.5 s: the half second rounds up to 4, while 3723.4 on the next line
    // rounds down to 3.
    ok &= complete_date({}, {2009, 3, 7, 3723.5}) == date_fichier{2009, 3, 7, 1, 2, 4};
    ok &= complete_date({}, {2009, 3, 7, 3723.4}) == date_fichier{2009, 3, 7, 1, 2, 3};
    // With every field given, nothing is taken from the clock.
    ok &= complete_date({2001, 2, 3, 4, 5, 6}, {2009, 3, 7, 100}) == date_fichier{2001, 2, 3, 4, 5, 6};
    // A given hour later than the clock's makes the minute negative.
    try {
      // 23 hours are 82800 s, so 60 - 82800 leaves -82740 s, or minute -1379.
      complete_date({0, 0, 0, 23, 0, 0}, {2009, 3, 7, 60});
      ok = false;
    } catch (const range_failure&) {
    }
    return ok;
  });
}

TEST(Dates, CreateDateNeedsTheStartAndFollowsTheClock) {
  in_child([] {
    temp_dir d;
    enter(d);
    set_up_context(true, true);
    // Starts false, so that only the expected exception can turn it true; a call that returns
    // normally leaves the test failed.
    bool ok = false;
    try {
      create_date(0, 0, 0, 0, 0, 0);
    } catch (const services_fichiers_not_initialized&) {
      ok = true;
    }
    init_services_fichiers(true);
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&t, &local);
    const date_fichier now = create_date(0, 0, 0, 0, 0, 0);
    ok &= now.year == local.tm_year + 1900 && now.month == local.tm_mon + 1;
    ok &= !(now < date_fichier{2009, 3, 7, 14, 5, 9}) && now > date_fichier{2009, 3, 7, 14, 5, 9};
    // The second date has the smaller second, 0 against 9, but the larger minute: the more
    // significant field must decide.
    ok &= date_fichier{2009, 3, 7, 14, 5, 9} < date_fichier{2009, 3, 7, 14, 6, 0};
    ok &= !(date_fichier{2009, 3, 7, 14, 5, 9} < date_fichier{2009, 3, 7, 14, 5, 9});
    return ok;
  });
}

TEST(Dates, FailedParsesGiveTheirReaderSlotBack) {
  // Six failures of each kind against five reader slots: if a failed parse kept its slot, the
  // table would run out before the loop ends.
  for (const char* bad : {"2009-mar-07-14-5", "2009-xyz-07-14-5-9", "x-mar-07-14-5-9", ""})
    for (int i = 0; i < 6; ++i) EXPECT_THROW(string_to_date(bad), range_failure) << bad;
  EXPECT_THROW(string_to_date(std::string(351, '1')), vt_strings::string_too_long);
  EXPECT_EQ(string_to_date("2009-Dec-31-23-59-59"), (date_fichier{2009, 12, 31, 23, 59, 59}));
  // All five slots are still free.
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(utilitaires_pour_fichiers_texte::ouvrir_fichier(empty_file_link, true), i);
  // This test runs in the shared test process, not in a child, so the slots it took must be handed
  // back for the tests that follow.
  for (int i = 1; i <= 5; ++i) utilitaires_pour_fichiers_texte::ferme_fichier(i);
}

TEST(Dates, DateFilesGiveTheirSlotBack) {
  in_child([] {
    temp_dir d;
    started_in(d);
    write_file("bad.date", "2009\n3\nx\n");
    bool ok = true;
    date_fichier dt;
    for (int i = 0; i < 6; ++i) {
      try {
        get_date_file(create_file_link("bad"), dt);
        ok = false;
      } catch (const no_date_error&) {
      }
    }
    // The fields are stored as they are read: the bad third line leaves the year and month of the
    // first two in dt.
    ok &= dt.year == 2009 && dt.month == 3;
    set_date_file(create_file_link("good"), {2009, 12, 1, 0, 0, 0});
    ok &= same("file", read_file("good.date"), "2009\n12\n1\n0\n0\n0\n");
    get_date_file(create_file_link("good"), dt);
    ok &= dt == date_fichier{2009, 12, 1, 0, 0, 0};
    return ok;
  });
}

TEST(FileNames, DonneNomFichierAndBaseName) {
  EXPECT_EQ(donne_nom_fichier("Petri", type_unite::vt_ref_file, false), "Petri.ref");
  EXPECT_EQ(donne_nom_fichier("Petri", type_unite::vt_ref_file, true), "petri.ref");
  EXPECT_EQ(donne_nom_fichier("Ab_C", type_unite::c_spec, true), "ab_c.h");
  EXPECT_EQ(donne_nom_fichier("k", type_unite::vt_serv_file, false), "k.serv");
  EXPECT_EQ(donne_nom_fichier("k", type_unite::ada_body, false), "k.adb");
  // 347 characters and a four-character extension make 351, the length string_to_date refuses
  // above.
  EXPECT_THROW(donne_nom_fichier(std::string(347, 'k'), type_unite::ada_spec, false), vt_strings::vstring_too_long);
  for (const auto& [in, out] : {std::pair{"/a/b/c.model", "c.model"}, {"c.model", "c.model"}, {"/a/b/", ""}})
    EXPECT_EQ(get_path(base_name(create_file_link(in))), out) << in;
}
