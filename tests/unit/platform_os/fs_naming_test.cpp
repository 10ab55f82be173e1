// File naming by category: traces, paths, refusals and directory creation.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "TOOL_API/types_predefinis.hpp"
#include "tests/unit/support/child_process.hpp"
#include "fs_fixture.hpp"
#include "tests/unit/support/platform_setup.hpp"

using namespace services_fichiers;
using C = categorie_de_fichiers;
namespace fs = std::filesystem;

namespace {

// Builds a name and resolves it to a path in one step. INSERT_4 is always empty here; the first
// test passes it by calling recup_nom itself.
std::string name(C c, const std::string& r, const std::string& i1 = "", const std::string& i2 = "",
                 const std::string& i3 = "", std::int32_t ind = 0, bool creer = false) {
  return get_path(recup_nom(c, r, i1, i2, i3, "", ind, creer));
}

} // namespace

TEST(Naming, TracesEveryArgumentButNotForTraces) {
  in_child([] {
    temp_dir d;
    started_in(d);
    utilitaires_traces::enable_trace(utilitaires_traces::categorie_de_traces::u_services_fichiers);
    const std::string pid = interface_os::sget_pid();
    // With the default category the root alone is the name: the four inserts and the indicator
    // show in the trace but not in the result.
    bool ok = same("traces", captured([] { recup_nom(C::default_, "r", "a", "b", "c", "d", 7, true); }),
                   "--> RECUP_NOM (DEFAULT,\n"
                   "                 RACINE =>r,\n"
                   "                 INSERT_1 =>a,\n"
                   "                 INSERT_2 =>b,\n"
                   "                 INSERT_3 =>c,\n"
                   "                 INSERT_4 =>d,\n"
                   "                 INDICATEUR => 7\n"
                   "                 TRUE)\n"
                   "<-- RECUP_NOM rend r\n");
    std::string path;
    // The same trace category is still enabled, yet naming a trace file prints nothing.
    ok &= same("no traces", captured([&] { path = name(C::traces, "trace"); }), "");
    ok &= same("trace path", path, "trace." + pid);
    return ok;
  });
}

TEST(Naming, TooLongDependsOnTheCategory) {
  in_child([] {
    temp_dir d;
    started_in(d);
    const std::string pid = interface_os::sget_pid();
    // "tmp/" + root + "." + pid.
    const std::size_t fits = 350 - 5 - pid.size();
    bool ok = same("350", name(C::tmp_data, std::string(fits, 'x')), "tmp/" + std::string(fits, 'x') + "." + pid);
    std::string out;
    // One character more is refused by the naming itself, with its own failure and a trace line.
    out = captured([&] { ok &= same("351", failure_of([&] { name(C::tmp_data, std::string(fits + 1, 'x')); }),
                                    "SERVICES_FICHIERS.PANIQUE_NOM_DE_FICHIERS"); });
    ok &= same("351 trace", out, "RECUP_NOM : Panic, file name is too long!\n");
    ok &= same("default 350", name(C::default_, std::string(350, 'y')), std::string(350, 'y'));
    // Without a prefix or suffix to add, the over-long name fails already as a string: another
    // failure, and no trace.
    out = captured([&] { ok &= same("default 351", failure_of([&] { name(C::default_, std::string(351, 'y')); }),
                                    "VT_STRINGS.STRING_TOO_LONG"); });
    ok &= same("default 351 silent", out, "");
    // "VT_MNGR/" adds 8 characters to the 343, giving 351.
    ok &= same("model 351", failure_of([&] { name(C::model_data, std::string(343, 'y')); }),
               "VT_STRINGS.STRING_TOO_LONG");
    return ok;
  });
}

TEST(Naming, ChannelNamesAreListedAndDeletedAtStop) {
  in_child([] {
    temp_dir d;
    started_in(d);
    const std::string a = name(C::tub_comm, "tube_comm_in", "", "", "", 1);
    const std::string b = name(C::tub_comm, "tube_comm_out", "", "", "", 1);
    // Asking twice for the same channel gives the same path, so a name can be found again from its
    // root and indicator.
    bool ok = same("again", name(C::tub_comm, "tube_comm_in", "", "", "", 1), a);
    write_file(a, "");
    ::mkfifo(b.c_str(), 0600);
    term_services_fichiers();
    // The stop deletes the regular file as well as the pipe. symlink_status looks at the directory
    // entry itself and does not open the pipe.
    ok &= !fs::exists(a) && !fs::exists(fs::symlink_status(b));
    // A second stop without a start in between is refused.
    ok &= same("stopped", failure_of([] { term_services_fichiers(); }),
               "SERVICES_FICHIERS.SERVICES_FICHIERS_NOT_INITIALIZED");
    // The list survives the stop: a later stop deletes a file recreated since.
    init_services_fichiers(false);
    // The name is not asked for again after the restart; that the file still goes shows that the
    // list was kept.
    write_file(a, "");
    term_services_fichiers();
    ok &= !fs::exists(a);
    return ok;
  });
}

TEST(Naming, PlatformCategories) {
  in_child([] {
    temp_dir d;
    started_in(d);
    formalism_management::init_formalism_management();
    // The session's formalism fills in when INSERT_1 is empty: the rows for tool programs and the
    // formalism root then land under tools/netform.
    platform_setup::set_session_formalism("netform");
    bool ok = true;
    // An indicator of 1 asks for an architecture-dependent name. The architecture comes from the
    // first line of vt_basic_info, i686, unless an insert names another, as x86 and arm do. User
    // spaces start from the home h/u that the users' file gives to u.
    const struct {
      C c;
      const char *r, *i1, *i2, *i3;
      std::int32_t ind;
      bool creer;
      const char* path;
      // Some categories make their directory even when creer is false, as the GWS_L and GUS_VANTOR
      // rows show; for programs and the formalism root it depends on creer.
      const char* dir;  // created, or ""
    } cases[] = {
        {C::gest_messages, "frmwrk_msg.ENGLISH", "", "", "", 0, false, "adm/frmwrk_msg.ENGLISH", "adm"},
        {C::global_framework_space, "r", "K", "", "", 1, true, "space/GWS_K/i686/r", "space/GWS_K/i686"},
        {C::global_framework_space, "r", "K", "x86", "", 1, false, "space/GWS_K/x86/r", ""},
        {C::global_framework_space, "r", "L", "", "", 0, false, "space/GWS_L/r", "space/GWS_L"},
        {C::global_framework_space, "r", "", "", "", 0, false, "space/r", "space"},
        {C::framework_programs, "session_server", "", "", "", 0, false, "bin/i686/session_server", ""},
        {C::framework_programs, "p", "sparc", "", "", 0, true, "bin/sparc/p", "bin/sparc"},
        {C::tool_programs, "t", "", "", "", 0, true, "tools/netform/i686/t", "tools/netform/i686"},
        {C::tool_programs, "t", "F", "A", "sub", 1, false, "tools/F/A/sub/t.i686", ""},
        {C::root_formalism, "netform.ref", "", "", "", 0, false, "tools/netform/netform.ref", ""},
        {C::root_formalism, "g.ref", "G", "", "", 0, true, "tools/G/g.ref", "tools/G"},
        {C::global_user_space, "m", "Vantor", "u", "", 1, false, "h/u/GUS_VANTOR/Vantor/i686/m", "h/u/GUS_VANTOR/Vantor/i686"},
        {C::global_user_space, "m", "V", "u", "", 0, false, "h/u/GUS_VANTOR/V/m", "h/u/GUS_VANTOR/V"},
        {C::global_user_space, "m", "W", "u", "arm", 1, false, "h/u/GUS_VANTOR/W/arm/m", "h/u/GUS_VANTOR/W/arm"},
    };
    // The rows run in order in one directory, so a later one may find directories made by an
    // earlier one.
    for (const auto& c : cases) {
      ok &= same(image(c.c), name(c.c, c.r, c.i1, c.i2, c.i3, c.ind, c.creer), c.path);
      if (*c.dir) ok &= same(std::string("created ") + c.dir, fs::is_directory(c.dir) ? "yes" : "no", "yes");
    }
    // Naming without creer leaves no program directory behind, and naming a file never makes the
    // file itself.
    ok &= !fs::exists("bin/i686") && !fs::exists("tools/F") && !fs::exists("tools/netform/netform.ref");
    return ok;
  });
}

TEST(Naming, Refusals) {
  in_child([] {
    temp_dir d;
    started_in(d);
    bool ok = true;
    // Each row breaks one rule: a third insert without the architecture indicator, creation asked
    // for the current architecture's own program directory, INSERT_1 without INSERT_2, a category
    // tools do not have, a log without its user. The unknown users at the end fail without any
    // trace.
    const struct {
      C c;
      const char *i1, *i2, *i3;
      std::int32_t ind;
      bool creer;
      const char* failure;
      const char* trace;
    } cases[] = {
        {C::global_user_space, "V", "u", "arm", 0, false, "SERVICES_FICHIERS.PANIQUE_NOM_DE_FICHIERS",
         "RECUP_NOM (GLOBAL_USER_SPACE): problem because INSERT_3 /= \"\" and INDICATEUR /= ARCHITECTURE_DEPENDENT\n"},
        {C::framework_programs, "", "", "", 0, true, "TYPES_PREDEFINIS.PANIQUE_A_BORD",
         "RECUP_NOM : Panic, this is the current architecture!\n"},
        {C::tool_programs, "F", "", "", 0, false, "TYPES_PREDEFINIS.PANIQUE_A_BORD",
         "RECUP_NOM : Panic, INSERT_1 and INSERT_2 must be set together!\n"},
        {C::model_data_exec_dir, "f", "h", "", 0, false, "SERVICES_FICHIERS.PANIQUE_NOM_DE_FICHIERS",
         "RECUP_NOM : l'information de type MODEL_DATA_EXEC_DIR n'existe pas pour les outils\n"},
        {C::user_log_file, "", "", "", 0, false, "SERVICES_FICHIERS.PANIQUE_NOM_DE_FICHIERS",
         "RECUP_NOM : for type USER_LOG_FILE, a user Id must be provided in INSERT_1\n"},
        {C::user_log_file, "nobody", "", "", 0, false, "GESTION_UTILISATEURS.USER_NOT_REGISTERED", ""},
        {C::global_user_space, "V", "nobody", "", 0, false, "GESTION_UTILISATEURS.USER_NOT_REGISTERED", ""},
    };
    for (const auto& c : cases) {
      std::string f;
      // The failure is stored from inside the capture, so one call gives both the failure's name
      // and the text printed.
      const std::string out = captured([&] { f = failure_of([&] { name(c.c, "r", c.i1, c.i2, c.i3, c.ind, c.creer); }); });
      ok &= same(image(c.c), f, c.failure);
      ok &= same(image(c.c) + " trace", out, c.trace);
    }
    return ok;
  });
}

TEST(Naming, NamesThatCannotBePathParts) {
  // bad_admin: the names the users' and groups' files cannot keep.
  const struct {
    std::string name;
    // The three checks grow stricter: in this table a name refused by one is refused by those
    // after it. A newline is fine in a path but breaks a list kept one name per line. The users'
    // and groups' files also refuse outer blanks, a tab or carriage return anywhere, and their own
    // keywords as first word in either case, so "nb_users" is bad while "END_DEF_GROUPS" and "x
    // END_DEF_GROUP" pass.
    bool bad_part, bad_listed, bad_admin;
  } cases[] = {
      {"", true, true, true},
      {".", true, true, true},
      {"..", true, true, true},
      {"a/b", true, true, true},
      {"/", true, true, true},
      {std::string("n\0ul", 4), true, true, true},
      {"two\nlines", false, true, true},
      {"...", false, false, false},
      {".a", false, false, false},
      {"a.", false, false, false},
      {"a..b", false, false, false},
      {"a b", false, false, false},
      {"a\\b", false, false, false},
      {"END_DEF_GROUP", false, false, true},
      {"end_def_group x", false, false, true},
      {"DEF_GROUP", false, false, true},
      {"Def_User", false, false, true},
      {"NB_GROUP 3", false, false, true},
      {"nb_users", false, false, true},
      {"END_DEF_GROUPS", false, false, false},
      {"x END_DEF_GROUP", false, false, false},
      {"END_DEF_GROUP\tx", false, false, true},
      {"DEF_", false, false, false},
      {"Administrator ", false, false, true},
      {" Administrator", false, false, true},
      {" ", false, false, true},
      {"\tbob", false, false, true},
      {"bob\t", false, false, true},
      {"bob\tsmith", false, false, true},
      {"c\rd", false, false, true},
      {"bob\r", false, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_bad_name_part(c.name), c.bad_part) << c.name;
    EXPECT_EQ(is_bad_listed_name(c.name), c.bad_listed) << c.name;
    EXPECT_EQ(is_bad_admin_name(c.name), c.bad_admin) << c.name;
  }
}

TEST(Naming, StartedCategoriesBeforeTheStart) {
  in_child([] {
    temp_dir d;
    enter(d);
    // The context exists but init_services_fichiers has not run, so the directories listed in
    // vt_basic_info are not known yet.
    set_up_context(true, true);
    bool ok = true;
    for (C c : {C::tub_comm, C::gest_messages, C::tmp_data, C::framework_global_admin, C::global_framework_space,
                C::framework_programs, C::tool_programs, C::root_formalism, C::user_log_file})
      ok &= same(image(c), failure_of([&] { name(c, "r", "u"); }), "SERVICES_FICHIERS.SERVICES_FICHIERS_NOT_INITIALIZED");
    // Names relative to the model's own directory need no start, so they already work here, as
    // does the lock name.
    ok &= same("model", name(C::model_data, ".model"), "VT_MNGR/.model");
    ok &= same("lock", get_path(get_lock_name(vt_strings::to_vstring("L"), false, false)), "/L.lock");
    return ok;
  });
}

// Processes making the same new directories at once (two clients opening
// one new session): a directory another made meanwhile is no failure.
TEST(Naming, DirectoryPathsMadeAtOnce) {
  temp_dir d;
  // Each path has five levels, so every process tries to make the same 200 directories in the same
  // order and they keep meeting on the way.
  constexpr int processes = 8, paths = 40;
  std::vector<pid_t> children;
  for (int k = 0; k < processes; ++k) {
    const pid_t c = ::fork();
    ASSERT_GE(c, 0);
    // The child ends with _exit and so never returns into the test framework; its exit status
    // alone tells the parent whether a path failed.
    if (c == 0) {
      int failed = 0;
      // Quiet: the refusals' traces would go to the test's output.
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      for (int n = 0; n < paths; ++n) {
        try {
          create_directory_path(create_file_link(d.file("s" + std::to_string(n) + "/u/PT-NET/s/VT_MNGR")));
        } catch (const vantor_failure&) {
          ++failed;
        }
      }
      ::_exit(failed == 0 ? 0 : 1);
    }
    children.push_back(c);
  }
  int failures = 0;
  for (pid_t c : children) {
    int status = 0;
    ::waitpid(c, &status, 0);
    // A child killed by a signal has no exit status and counts as a failure too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failures;
  }
  EXPECT_EQ(failures, 0);
  for (int n = 0; n < paths; ++n) EXPECT_TRUE(fs::is_directory(d.file("s" + std::to_string(n) + "/u/PT-NET/s/VT_MNGR")));
}

TEST(Naming, DirectoryPaths) {
  temp_dir d;
  fs::create_directory(d.file("a"));
  // The existing "a" is passed over and only the missing levels are made. No start of the file
  // services is needed.
  create_directory_path(create_file_link(d.file("a/b/c")));
  EXPECT_TRUE(fs::is_directory(d.file("a/b/c")));
  // Empty parts, from a doubled or a trailing slash, are skipped.
  create_directory_path(create_file_link(d.file("x//y/")));
  EXPECT_TRUE(fs::is_directory(d.file("x/y")));
  write_file(d.file("f"), "");
  in_child([&] {
    std::string failure;
    // The plain file f exists and is passed over, so the first mkdir to fail is the one for f/g.
    // The trace names that level and not the whole path asked for.
    const std::string out = captured([&] { failure = failure_of([&] { create_directory_path(create_file_link(d.file("f/g/h"))); }); });
    return same("failure", failure, "SERVICES_FICHIERS.CANNOT_CREATE_FILE") &&
           same("trace", out, "MKDIR : mkdir returns-1\nCREATE_DIR_IF_DOES_NOT_EXIST: pcannot create directory " +
                                  d.file("f/g") + "\n");
  });
}
