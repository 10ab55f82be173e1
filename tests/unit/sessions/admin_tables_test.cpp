// The user table's passwords and changes, the group table's changes and
// refusals, and the accounting file and report.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <iterator>
#include <random>
#include <set>
#include <vector>

#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/sessions/accounting_management.hpp"
#include "PLATE_FORME/sessions/gestion_groupes.hpp"
#include "PLATE_FORME/sessions/gestion_utilisateurs.hpp"
#include "tests/unit/platform_os/fs_fixture.hpp"
#include "tests/unit/support/child_process.hpp"
#include "tests/unit/support/seed.hpp"

namespace gu = gestion_utilisateurs;
namespace gg = gestion_groupes;
namespace am = accounting_management;

namespace {

vt_strings::vstring V(const std::string& s) { return vt_strings::to_vstring(s); }

const char* const users_header = "This is the file that contains all the users of the\nVantor environment\n\n";
const char* const groups_header = "This is the file that contains all the groups of the\nVantor platform\n\n";

std::string user_block(const std::string& name, const std::string& home, const std::string& pw) {
  return "DEF_USER\n" + name + "\n" + home + "\n" + pw + "\n\n";
}

// Started stand-alone in d, with the user file text (none when empty), the
// catalogue of the administration texts and the formalism list.
void admin_set_up(const temp_dir& d, const std::string& users) {
  enter(d);
  write_file("vt_basic_info", basic_info_lines);
  std::filesystem::create_directory("adm");
  std::filesystem::create_directory("tmp");
  if (!users.empty()) write_file("adm/VT_users", users);
  write_file("cat", "58\tAdministration\n347\tBy user\n348\tBy service\n349\tBy date\n350\t for $$\n"
                    "351\t of $$\n352\tTotal\n");
  set_up_context(true, true);
  services_fichiers::init_services_fichiers(false);
  framework_err_msg::internal_msg_erreur::init_gest_message_generique("cat");
  formalism_management::init_formalism_management();
}

std::string members(const std::string& group) {
  using glst = glst_chaine_variables::internal_glst_chv;
  std::string r;
  for (glst::liste c = gg::get_user_list(group); !glst::el_courant_est_vide(c); c = glst::suivant(c))
    r.append("[").append(vt_strings::to_string(glst::contenu(c))).append("]");
  return r;
}

} // namespace

TEST(UserPasswords, HashedSaltedAndChecked) {
  in_child([] {
    temp_dir d;
    admin_set_up(d, std::string(users_header) + "NB_USERS 0\n");
    gu::users a, b;
    gu::create_user(a);
    gu::create_user(b);
    gu::put_user_id(a, "a");
    gu::put_user_password(a, "secret");
    gu::put_user_password(b, V("secret"));
    const std::string ha = vt_strings::to_string(a.password);
    bool ok = same("prefix", ha.substr(0, 3), "$y$");
    ok &= ha != vt_strings::to_string(b.password);  // a fresh salt each time
    ok &= same("right", failure_of([&] { gu::check_password(a, "secret"); }), "none");
    ok &= same("right, bounded", failure_of([&] { gu::check_password(b, V("secret")); }), "none");
    for (const char* wrong : {"Secret", "secret ", "", "secre"})
      ok &= same(wrong, failure_of([&] { gu::check_password(a, wrong); }), "GESTION_UTILISATEURS.BAD_PASSWORD");
    ok &= same("nul", failure_of([&] { gu::check_password(a, std::string("secret\0x", 8)); }),
               "GESTION_UTILISATEURS.BAD_PASSWORD");
    gu::put_user_password(a, "");
    ok &= same("empty", failure_of([&] { gu::check_password(a, ""); }), "none");
    ok &= same("empty, wrong", failure_of([&] { gu::check_password(a, " "); }), "GESTION_UTILISATEURS.BAD_PASSWORD");
    // An older entry is the password itself; a record that is in no file is
    // checked without a rewrite.
    const struct {
      const char* stored;
      const char* given;
      const char* want;
    } older[] = {{"", "", "none"},
                 {"", "x", "GESTION_UTILISATEURS.BAD_PASSWORD"},
                 {"pw", "pw", "none"},
                 {"pw", "pw2", "GESTION_UTILISATEURS.BAD_PASSWORD"},
                 {"$1$abc", "$1$abc", "none"},
                 {"$y$broken", "$y$broken", "GESTION_UTILISATEURS.BAD_PASSWORD"}};
    for (const auto& c : older) {
      gu::users u;
      gu::create_user(u);
      gu::put_user_id(u, "nobody");
      u.password = V(c.stored);
      std::string f;
      ok &= same(std::string("older trace ") + c.stored,
                 captured([&] { f = failure_of([&] { gu::check_password(u, c.given); }); }), "");
      ok &= same(std::string("older ") + c.stored + "/" + c.given, f, c.want);
    }
    ok &= !std::filesystem::exists("adm/VT_users.lock") && !std::filesystem::exists("tmp/VT_administration.lock");
    return ok;
  });
}

TEST(UserPasswords, OlderEntryRewrittenOnce) {
  in_child([] {
    temp_dir d;
    const std::string text = std::string(users_header) + "NB_USERS 2\n\n" + user_block("z", "h/z", "pw") +
                             user_block("b", "h/b", "pw");
    admin_set_up(d, text);
    bool ok = same("first", failure_of([] { gu::check_password(gu::get_user_by_name("b"), "pw"); }), "none");
    const std::string after = read_file("adm/VT_users");
    const std::string stored = vt_strings::to_string(gu::get_user_by_name("b").password);
    ok &= same("memory", stored.substr(0, 3), "$y$");
    std::string want = text;
    want.replace(want.rfind("pw"), 2, stored);
    ok &= same("file", after, want);
    ok &= !std::filesystem::exists("tmp/VT_administration.lock");
    // The hash now serves; the old text still does, by the hash.
    ok &= same("again", failure_of([] { gu::check_password(gu::get_user_by_name("b"), "pw"); }), "none");
    ok &= same("unchanged", read_file("adm/VT_users"), after);
    // An entry changed by another process since the read is left alone.
    write_file("adm/VT_users", std::string(users_header) + "NB_USERS 2\n\n" + user_block("z", "h/z", "other") +
                                   user_block("b", "h/b", stored));
    ok &= same("changed", failure_of([] { gu::check_password(gu::get_user_by_name("z"), "pw"); }), "none");
    ok &= same("left", vt_strings::to_string(gu::get_user_by_name("z").password), "pw");
    return ok;
  });
}

TEST(Users, AddDeleteAndTheFile) {
  in_child([] {
    temp_dir d;
    admin_set_up(d, std::string(users_header) + "NB_USERS 2\n\n" + user_block("Administrator", "h/A", "x") +
                        user_block("m", "h/m", "y"));
    write_file("adm/VT_groups", std::string(groups_header) +
                                    "NB_GROUP 2\n\nDEF_GROUP\nAdmin\nAdministrator\nm\nEND_DEF_GROUP\n\n"
                                    "DEF_GROUP\ng\nEND_DEF_GROUP\n\n");
    gg::init_groups_management();
    gu::users u;
    gu::create_user(u);
    gu::put_user_id(u, "B");
    gu::put_user_home_dir(u, "h/B");
    u.password = V("stored");
    gu::add_user(u);
    // Appended after the sorted records even though it sorts first.
    bool ok = gu::get_nb_users() == 3;
    ok &= same("last", gu::get_user_id_str(gu::get_user_by_position(3)), "B");
    ok &= same("file", read_file("adm/VT_users"),
               std::string(users_header) + "NB_USERS 3\n\n" + user_block("Administrator", "h/A", "x") +
                   user_block("m", "h/m", "y") + user_block("B", "h/B", "stored"));
    // Names that cannot be written or named are refused.
    for (const char* bad : {"", ".", "..", "a/b", "a\nb"}) {
      gu::users w;
      gu::create_user(w);
      gu::put_user_id(w, bad);
      std::string f;
      const std::string t = captured([&] { f = failure_of([&] { gu::add_user(w); }); });
      ok &= same(std::string("bad ") + bad, t,
                 std::string("ADD_USER : The user \"") + bad + "\" cannot be written in the user file.\n");
      ok &= same("bad failure", f, "GESTION_UTILISATEURS.USERS_MANAGEMENT_ERROR");
    }
    gu::put_user_id(u, "C");
    gu::put_user_home_dir(u, "h\nC");
    ok &= same("home", failure_of([&] { gu::add_user(u); }), "GESTION_UTILISATEURS.USERS_MANAGEMENT_ERROR");
    ok &= gu::get_nb_users() == 3;
    gu::delete_user("m");
    ok &= same("members", members("Admin"), "[Administrator]");
    ok &= same("after delete", read_file("adm/VT_users"),
               std::string(users_header) + "NB_USERS 2\n\n" + user_block("Administrator", "h/A", "x") +
                   user_block("B", "h/B", "stored"));
    ok &= !gu::does_user_exist("m") && gu::get_nb_users() == 2;
    return ok;
  });
}

TEST(Users, UpdateInPlace) {
  in_child([] {
    temp_dir d;
    const std::string admin = user_block("Administrator", "h/A", "x");
    admin_set_up(d, std::string(users_header) + "NB_USERS 3\n\n" + admin + user_block("m", "h/m", "y") +
                        user_block("n", "h/n", "z"));
    write_file("adm/VT_groups", std::string(groups_header) +
                                    "NB_GROUP 2\n\nDEF_GROUP\nAdmin\nAdministrator\nm\nEND_DEF_GROUP\n\n"
                                    "DEF_GROUP\ng\nn\nm\nEND_DEF_GROUP\n\n");
    gg::init_groups_management();
    const std::string groups_before = read_file("adm/VT_groups");
    // The same name: the record changes where it stands, groups untouched.
    gu::users u = gu::get_user_by_name("m");
    gu::put_user_home_dir(u, "h/m2");
    u.password = V("p2");
    gu::update_user("m", u);
    bool ok = same("in place", read_file("adm/VT_users"),
                   std::string(users_header) + "NB_USERS 3\n\n" + admin + user_block("m", "h/m2", "p2") +
                       user_block("n", "h/n", "z"));
    ok &= same("groups kept", read_file("adm/VT_groups"), groups_before);
    // The default administrator's own record may change too.
    gu::users a = gu::get_user_by_name("Administrator");
    a.password = V("pa");
    gu::update_user("Administrator", a);
    ok &= same("admin", vt_strings::to_string(gu::get_user_by_position(1).password), "pa");
    // Refusals leave both files as they are.
    const std::string users_before = read_file("adm/VT_users");
    auto refused = [&](const char* what, const std::string& old, const std::string& name, const char* failure) {
      gu::users r = gu::get_user_by_name(old == "nobody" ? "m" : old);
      gu::put_user_id(r, name);
      std::string f;
      captured([&] { f = failure_of([&] { gu::update_user(old, r); }); });
      ok &= same(what, f, failure);
      ok &= same(std::string(what) + ", users", read_file("adm/VT_users"), users_before);
      ok &= same(std::string(what) + ", groups", read_file("adm/VT_groups"), groups_before);
    };
    refused("clash", "m", "n", "GESTION_UTILISATEURS.USERS_MANAGEMENT_ERROR");
    refused("unknown", "nobody", "nobody", "GESTION_UTILISATEURS.USERS_MANAGEMENT_ERROR");
    refused("bad name", "m", "a/b", "GESTION_UTILISATEURS.USERS_MANAGEMENT_ERROR");
    // A rename keeps the position and gives every membership to the new
    // name, in the old one's place in each group.
    gu::users r = gu::get_user_by_name("m");
    gu::put_user_id(r, "mm");
    gu::update_user("m", r);
    ok &= same("renamed", gu::get_user_id_str(gu::get_user_by_position(2)), "mm");
    ok &= !gu::does_user_exist("m") && gu::get_nb_users() == 3;
    ok &= same("Admin", members("Admin"), "[mm][Administrator]");
    ok &= same("g", members("g"), "[mm][n]");
    // The default administrator is renamed like any user: he keeps his
    // place, his password and his group.
    a = gu::get_user_by_name("Administrator");
    gu::put_user_id(a, "Boss");
    gu::update_user("Administrator", a);
    ok &= same("admin renamed", gu::get_user_id_str(gu::get_user_by_position(1)), "Boss");
    ok &= same("admin password", vt_strings::to_string(gu::get_user_by_position(1).password), "pa");
    ok &= !gu::does_user_exist("Administrator") && gu::get_nb_users() == 3;
    ok &= same("Admin after", members("Admin"), "[mm][Boss]");
    return ok;
  });
}

TEST(Groups, ChangesRewriteTheFile) {
  in_child([] {
    temp_dir d;
    admin_set_up(d, std::string(users_header) + "NB_USERS 3\n\n" + user_block("Administrator", "h/A", "x") +
                        user_block("A", "h/a", "x") + user_block("B", "h/b", "x"));
    write_file("adm/VT_groups", std::string(groups_header) +
                                    "NB_GROUP 2\n\nDEF_GROUP\nAdmin\nAdministrator\nEND_DEF_GROUP\n\n"
                                    "DEF_GROUP\ng\nA\nB\nEND_DEF_GROUP\n\n");
    gg::init_groups_management();
    // Already a member: no change to the list, the file written again from
    // the front of each list.
    gg::add_user_in_group(V("g"), V("A"));
    const std::string both = std::string(groups_header) +
                             "NB_GROUP 2\n\nDEF_GROUP\nAdmin\nAdministrator\nEND_DEF_GROUP\n\n"
                             "DEF_GROUP\ng\nB\nA\nEND_DEF_GROUP\n\n";
    bool ok = same("reversed", read_file("adm/VT_groups"), both);
    std::string f;
    gg::groups dup;
    gg::create_group(dup);
    gg::put_group_id(dup, "g");
    ok &= same("duplicate", captured([&] { f = failure_of([&] { gg::add_group(dup); }); }),
               "INIT_GROUPS_MANAGEMENT : identifier g is used for more than one group!!!\n");
    ok &= same("duplicate failure", f, "GESTION_GROUPES.GROUPS_MANAGEMENT_ERROR");
    ok &= same("unknown group", failure_of([] { gg::add_user_in_group(V("nog"), V("A")); }),
               "GESTION_GROUPES.GROUP_NOT_REGISTERED");
    ok &= same("unknown leave", failure_of([] { gg::del_user_in_group(V("nog"), V("A")); }),
               "GESTION_GROUPES.GROUP_NOT_REGISTERED");
    ok &= same("unknown delete", captured([&] { f = failure_of([] { gg::delete_group("nog"); }); }),
               "DELETE_GROUP : Cannot delete nog while it does not exist.\n");
    ok &= same("unknown delete failure", f, "GESTION_GROUPES.GROUP_NOT_REGISTERED");
    ok &= same("unchanged", read_file("adm/VT_groups"), both);
    // A new group: every member must be a registered user.
    gg::groups h;
    gg::create_group(h);
    gg::put_group_id(h, "h");
    gg::put_group_user(h, "A");
    gg::put_group_user(h, "mallory");
    ok &= same("unregistered", failure_of([&] { gg::add_group(h); }), "GESTION_UTILISATEURS.USER_NOT_REGISTERED");
    ok &= gg::get_nb_group() == 2;
    gg::groups e;
    gg::create_group(e);
    gg::put_group_id(e, "e");
    gg::add_group(e);
    gg::del_user_in_group(V("g"), V("B"));
    gg::del_user_in_group(V("g"), V("B"));
    gg::delete_group("g");
    ok &= same("after", read_file("adm/VT_groups"),
               std::string(groups_header) +
                   "NB_GROUP 2\n\nDEF_GROUP\nAdmin\nAdministrator\nEND_DEF_GROUP\n\nDEF_GROUP\ne\nEND_DEF_GROUP\n\n");
    ok &= same("check empty", failure_of([] { gg::check_user_name(V("e"), V("A")); }), "GESTION_GROUPES.NOT_IN_GROUP");
    gg::destroy_group(h);
    ok &= same("destroyed", gg::get_group_id_str(h), "") && h.lst_users.taille == 0;
    return ok;
  });
}

TEST(Groups, PartialReadRefusesEveryChange) {
  in_child([] {
    temp_dir d;
    admin_set_up(d, std::string(users_header) + "NB_USERS 1\n\n" + user_block("Administrator", "h/A", "x"));
    const std::string partial = std::string(groups_header) +
                                "NB_GROUP 3\n\nDEF_GROUP\nAdmin\nAdministrator\nEND_DEF_GROUP\n\n"
                                "DEF_GROUP\ng\nEND_DEF_GROUP\n\nDEF_GROUP\nlost\n";
    write_file("adm/VT_groups", partial);
    bool ok = same("read", failure_of([] { gg::init_groups_management(); }), "GESTION_GROUPES.GROUPS_MANAGEMENT_ERROR");
    // Look-ups keep what was read.
    ok &= gg::get_nb_group() == 3 && gg::does_group_exist("g");
    ok &= same("members", members("Admin"), "[Administrator]");
    gg::groups n;
    gg::create_group(n);
    gg::put_group_id(n, "n");
    const struct {
      const char* op;
      std::function<void()> change;
    } changes[] = {
        {"ADD_GROUP", [&] { gg::add_group(n); }},
        {"DELETE_GROUP", [] { gg::delete_group("g"); }},
        {"ADD_USER_IN_GROUP", [] { gg::add_user_in_group(V("g"), V("Administrator")); }},
        {"DEL_USER_IN_GROUP", [] { gg::del_user_in_group(V("Admin"), V("Administrator")); }},
    };
    for (const auto& c : changes) {
      std::string f;
      ok &= same(c.op, captured([&] { f = failure_of(c.change); }),
                 std::string(c.op) + " : the group file was not read whole, it is not rewritten\n");
      ok &= same(std::string(c.op) + " failure", f, "GESTION_GROUPES.GROUPS_MANAGEMENT_ERROR");
    }
    ok &= same("file", read_file("adm/VT_groups"), partial);
    ok &= gg::get_nb_group() == 3;
    // A whole read allows changes again.
    gg::term_groups_management();
    write_file("adm/VT_groups", std::string(groups_header) +
                                    "NB_GROUP 1\n\nDEF_GROUP\nAdmin\nAdministrator\nEND_DEF_GROUP\n\n");
    gg::init_groups_management();
    ok &= same("whole", failure_of([&] { gg::add_group(n); }), "none");
    ok &= gg::get_nb_group() == 2;
    return ok;
  });
}

// A group file that is there but cannot be opened must not be replaced by
// the table of the next change.
TEST(Groups, UnopenedFileRefusesChanges) {
  in_child([] {
    temp_dir d;
    admin_set_up(d, std::string(users_header) + "NB_USERS 1\n\n" + user_block("Administrator", "h/A", "x"));
    // A FIFO is refused at once, without waiting for a writer.
    ::mkfifo("adm/VT_groups", 0600);
    bool ok = same("fifo", captured([] { failure_of([] { gg::init_groups_management(); }); }),
                   "INIT_GROUPS_MANAGEMENT : It seems that there is no group description file.\n"
                   "INIT_GROUPS_MANAGEMENT : adm/VT_groups is not a regular file\n");
    gg::term_groups_management();
    std::filesystem::remove("adm/VT_groups");
    std::filesystem::create_directory("adm/VT_groups");
    ok &= same("open", captured([] { failure_of([] { gg::init_groups_management(); }); }),
               "INIT_GROUPS_MANAGEMENT : It seems that there is no group description file.\n"
               "INIT_GROUPS_MANAGEMENT : adm/VT_groups is not a regular file\n");
    gg::groups n;
    gg::create_group(n);
    gg::put_group_id(n, "n");
    std::string f;
    ok &= same("add", captured([&] { f = failure_of([&] { gg::add_group(n); }); }),
               "ADD_GROUP : the group file was not read whole, it is not rewritten\n");
    ok &= same("add failure", f, "GESTION_GROUPES.GROUPS_MANAGEMENT_ERROR");
    ok &= std::filesystem::is_directory("adm/VT_groups");
    return ok;
  });
}

namespace {

// Tables from before the name rule: the user "bob " (an end blank), a
// member of Admin.
void old_name_set_up(const temp_dir& d) {
  admin_set_up(d, std::string(users_header) + "NB_USERS 2\n\n" + user_block("Administrator", "h/A", "x") +
                      user_block("bob ", "h/b", "x"));
  write_file("adm/VT_groups", std::string(groups_header) +
                                  "NB_GROUP 1\n\nDEF_GROUP\nAdmin\nbob \nAdministrator\nEND_DEF_GROUP\n\n");
  gg::init_groups_management();
}

} // namespace

// A member the name rule would refuse today, left in the file from
// before, can still be removed; it can no longer be added, neither to a
// group nor with a new one.
TEST(Groups, RefusedNamesLeaveButNeverJoin) {
  in_child([] {
    temp_dir d;
    old_name_set_up(d);
    gg::del_user_in_group(V("Admin"), V("bob "));
    bool ok = same("left", members("Admin"), "[Administrator]");
    ok &= same("join", captured([] { failure_of([] { gg::add_user_in_group(V("Admin"), V("bob ")); }); }),
               "ADD_USER_IN_GROUP : The user \"bob \" cannot be written in the group file.\n");
    ok &= same("unchanged", members("Admin"), "[Administrator]");
    gg::groups g;
    gg::create_group(g);
    gg::put_group_id(g, "g2");
    gg::put_group_user(g, "bob ");
    ok &= same("new group", captured([&] { failure_of([&] { gg::add_group(g); }); }),
               "ADD_GROUP : The user \"bob \" cannot be written in the group file.\n");
    gg::destroy_group(g);
    ok &= same("no group added", std::to_string(gg::get_nb_group()), "1");
    return ok;
  });
}

// A user whose name the rule would refuse today, left in the file from
// before, keeps it while the rest of the record changes (the file already
// holds it as it is); no user is renamed to such a name, and a rename away
// from it takes the memberships along.
TEST(Users, RefusedNameLeftFromBeforeKeptButNeverGiven) {
  in_child([] {
    temp_dir d;
    old_name_set_up(d);
    gu::users u = gu::get_user_by_name("bob ");
    gu::put_user_home_dir(u, "h/b2");
    bool ok = same("same name", failure_of([&] { gu::update_user("bob ", u); }), "none");
    ok &= same("home", gu::get_user_home_dir_str(gu::get_user_by_name("bob ")), "h/b2");
    gu::put_user_id(u, "END_DEF_GROUP");
    ok &= same("to a keyword", captured([&] { failure_of([&] { gu::update_user("bob ", u); }); }),
               "UPDATE_USER : The user \"END_DEF_GROUP\" cannot be written in the user file.\n");
    gu::put_user_id(u, "bob");
    ok &= same("renamed", failure_of([&] { gu::update_user("bob ", u); }), "none");
    ok &= same("member", members("Admin"), "[Administrator][bob]");
    return ok;
  });
}

// Every name the administration name rule lets through comes back whole
// from the group file, as a group's name and as a member: names drawn from
// the files' keywords, blanks and letters; those the rule accepts become
// users, then groups of them are written and read again, each member list
// read back in the reverse order of its lines. The seed is printed;
// CORVANE_SEED=<n> repeats it.
TEST(Groups, AcceptedNamesReadBackWhole) {
  const unsigned seed = test_support::seedFrom("CORVANE_SEED", std::random_device{}());
  std::cerr << "CORVANE_SEED=" << seed << std::endl;
  in_child([seed] {
    std::mt19937 rng(seed);
    const char* const keywords[] = {"END_DEF_GROUP", "DEF_GROUP", "NB_GROUP", "DEF_USER", "NB_USERS"};
    const char* const pieces[] = {"END_DEF_GROUP", "DEF_GROUP", "DEF_USER", " ", "\t", "  ", "a", "Bob", "_", "x", "7",
                                  ".", "-", "\xc3\xa9"};
    // Half the names begin with a keyword (a quarter of those in a random
    // letter case), half of those followed by a blank.
    const auto draw = [&] {
      std::string n;
      if (rng() % 2 == 0) {
        const bool mixed = rng() % 4 == 0;
        for (const char c : std::string(keywords[rng() % std::size(keywords)]))
          n += mixed && rng() % 2 == 0 ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c;
        if (rng() % 2 == 0) n += ' ';
      }
      unsigned k = rng() % 4;
      if (n.empty() && k == 0) k = 1;
      for (; k > 0; --k) n += pieces[rng() % std::size(pieces)];
      return n;
    };
    // Accepted names, each new; the refused ones are counted to show that
    // the draw reaches them.
    std::set<std::string> seen{"Administrator", "Admin"};
    int refused = 0;
    const auto accepted = [&] {
      for (;;) {
        const std::string n = draw();
        if (!seen.insert(n).second) continue;
        if (!services_fichiers::is_bad_admin_name(n)) return n;
        ++refused;
      }
    };
    std::vector<std::string> users;
    std::string file = std::string(users_header) + "NB_USERS 61\n\n" + user_block("Administrator", "h/A", "x");
    while (users.size() < 60) {
      users.push_back(accepted());
      file += user_block(users.back(), "h/u", "x");
    }
    temp_dir d;
    admin_set_up(d, file);
    gg::init_groups_management();
    for (int g = 0; g < 8; ++g) {
      gg::groups group;
      gg::create_group(group);
      gg::put_group_id(group, accepted());
      for (unsigned k = rng() % 8; k > 0; --k) gg::put_group_user(group, users[rng() % users.size()]);
      gg::add_group(group);
      gg::destroy_group(group);
      gg::add_user_in_group(V("Admin"), V(users[rng() % users.size()]));
    }
    // Every user a member somewhere.
    for (const std::string& u : users)
      gg::add_user_in_group(gg::get_group_by_pos(1 + static_cast<std::int32_t>(rng() % 9)).group_name, V(u));
    using lines = std::vector<std::string>;
    const auto table = [] {
      std::vector<std::pair<std::string, lines>> t;
      for (std::int32_t i = 1; i <= gg::get_nb_group(); ++i) {
        const std::string name = gg::get_group_id_str(gg::get_group_by_pos(i));
        lines m;
        using glst = glst_chaine_variables::internal_glst_chv;
        for (glst::liste c = gg::get_user_list(name); !glst::el_courant_est_vide(c); c = glst::suivant(c))
          m.push_back(vt_strings::to_string(glst::contenu(c)));
        t.emplace_back(name, m);
      }
      return t;
    };
    auto want = table();
    for (auto& [name, m] : want) std::reverse(m.begin(), m.end());
    gg::term_groups_management();
    gg::init_groups_management();
    const auto got = table();
    bool ok = refused > 0 && got.size() == 9;
    if (got != want) {
      std::cerr << "read back differs\n";
      ok = false;
    }
    return ok;
  });
}

TEST(Accounting, AppendedOnce) {
  in_child([] {
    temp_dir d;
    admin_set_up(d, "");
    am::accounting_data e = am::empty_accounting;
    am::put_new_accounting_data(e);
    bool ok = e.saved && !std::filesystem::exists("adm/VT_accounting");
    am::accounting_data r = am::empty_accounting;
    r.la_date = {2009, 3, 7, 14, 5, 9};
    am::put_user_name(r, "bob");
    am::put_tool_name(r, V("Fuse"));
    am::put_new_accounting_data(r);
    am::put_new_accounting_data(r);
    am::accounting_data s = am::create_new_accounting_data();
    ok &= !s.saved && s.end_tool == am::tool_status::UNKKNOWN_END && s.la_date.year > 2000;
    s.la_date = {2010, 12, 1, 0, 0, 0};
    am::put_user_name(s, V("ann"));
    am::put_exec_status(s, am::tool_status::END_PB);
    am::put_new_accounting_data(s);
    ok &= same("file", read_file("adm/VT_accounting"),
               "2009-MAR-07-14-5-9\tbob\tFuse\tUNKKNOWN_END\n2010-DEC-01-0-0-0\tann\t\tEND_PB\n");
    ok &= same("getters", vt_strings::to_string(am::get_user_name(s)) + vt_strings::to_string(am::get_tool_name(r)),
               "annFuse");
    ok &= am::get_exec_status(s) == am::tool_status::END_PB;
    return ok;
  });
}

// The writer emits only lines the report reads as written: records at the
// limits of their fields are all counted, none left out; a record the
// report would not read so (an empty user, a TAB or a line end inside a
// name, a date that does not read back) is refused with nothing written;
// a FIFO at the file's name is refused at once, never waited on.
TEST(Accounting, WriterEmitsWhatTheReportReads) {
  in_child([] {
    temp_dir d;
    admin_set_up(d, "");
    bool ok = true;
    const std::string u350(350, 'u'), s350(350, 's');
    const struct {
      const char* user;
      std::string tool;
    } kept[] = {{"bob", "Fuse"}, {"ann", ""}, {"x", s350}, {"Bob", "a b"}, {u350.c_str(), "Fu"}, {"c\rd", "e\rf"}};
    for (const auto& k : kept) {
      am::accounting_data r = am::create_new_accounting_data();
      am::put_user_name(r, k.user);
      am::put_tool_name(r, k.tool);
      am::put_exec_status(r, am::tool_status::END_OK);
      am::put_new_accounting_data(r);
      ok &= r.saved;
    }
    const services_fichiers::file_link out = services_fichiers::create_file_link("r");
    std::vector<std::string> left;
    am::produce_ascii_from_accounting(out, false, false, false, true, V(""), V(""), &left);
    ok &= left.empty();
    ok &= same("counted", read_file("r").substr(read_file("r").rfind("Total")), "Total\t 6\n");
    am::produce_ascii_from_accounting(out, true, false, false, false, V(""), V(""), &left);
    ok &= same("by user", read_file("r"),
               "By user\n\tBob\t 1\n\tann\t 1\n\tbob\t 1\n\tc\rd\t 1\n\t" + u350 + "\t 1\n\tx\t 1\nTotal\t 6\n");
    const std::string before = read_file("adm/VT_accounting");
    const struct {
      const char* user;
      const char* tool;
      services_fichiers::date_fichier date;
      const char* trace;
    } refused[] = {
        {"", "Fuse", {2009, 3, 7, 1, 2, 3}, "PUT_NEW_ACCOUNTING_DATA : the user's name is empty: no line written\n"},
        {"b\tob", "Fuse", {2009, 3, 7, 1, 2, 3},
         "PUT_NEW_ACCOUNTING_DATA : the user's name \"b\tob\" holds a TAB or a line end: no line written\n"},
        {"bob", "Fu\tse", {2009, 3, 7, 1, 2, 3},
         "PUT_NEW_ACCOUNTING_DATA : the service's name \"Fu\tse\" holds a TAB or a line end: no line written\n"},
        {"bob", "Fu\nse", {2009, 3, 7, 1, 2, 3},
         "PUT_NEW_ACCOUNTING_DATA : the service's name \"Fu\nse\" holds a TAB or a line end: no line written\n"},
        {"bob", "Fuse", {-1, 3, 7, 1, 2, 3},
         "PUT_NEW_ACCOUNTING_DATA : the date -1-MAR-07-1-2-3 cannot be read back: no line written\n"},
    };
    for (const auto& c : refused) {
      am::accounting_data r = am::empty_accounting;
      r.la_date = c.date;
      am::put_user_name(r, c.user);
      am::put_tool_name(r, c.tool);
      std::string f;
      ok &= same("trace", captured([&] { f = failure_of([&] { am::put_new_accounting_data(r); }); }), c.trace);
      ok &= same("failure", f, "ACCOUNTING_MANAGEMENT.ACCOUNTING_MANAGEMENT");
      ok &= !r.saved;
    }
    ok &= same("file", read_file("adm/VT_accounting"), before);
    std::filesystem::remove("adm/VT_accounting");
    if (::mkfifo("adm/VT_accounting", 0600) != 0) return false;
    am::accounting_data r = am::create_new_accounting_data();
    am::put_user_name(r, "bob");
    ok &= same("fifo", failure_of([&] { am::put_new_accounting_data(r); }), "IO_EXCEPTIONS.USE_ERROR");
    return ok;
  });
}

TEST(Accounting, ReportArgumentsAndLines) {
  in_child([] {
    temp_dir d;
    admin_set_up(d, "");
    const services_fichiers::file_link out = services_fichiers::create_file_link("r");
    const struct {
      bool u, t, day, month;
      const char* su;
      const char* st;
      const char* trace;
    } wrong[] = {
        {false, false, false, false, "", "",
         "PRODUCE_ASCII_FROM_ACCOUNTING : one flag must be selected in BY_USER, BY_TOOL, BY_DAY and BY_MONTH.\n"},
        {true, false, true, false, "", "",
         "PRODUCE_ASCII_FROM_ACCOUNTING : only one flag must be selected in BY_USER, BY_TOOL, BY_DAY and BY_MONTH.\n"},
        {false, false, false, true, "bob", "Fuse",
         "PRODUCE_ASCII_FROM_ACCOUNTING : SELECT_TOOL and SELECT_USER are set together\n"},
    };
    bool ok = true;
    // Checked before the accounting file is looked for.
    for (const auto& c : wrong) {
      std::string f;
      ok &= same("trace", captured([&] {
                   f = failure_of([&] {
                     am::produce_ascii_from_accounting(out, c.u, c.t, c.day, c.month, V(c.su), V(c.st));
                   });
                 }),
                 c.trace);
      ok &= same("failure", f, "ACCOUNTING_MANAGEMENT.ACCOUNTING_MANAGEMENT");
      ok &= !std::filesystem::exists("r");
    }
    // Undecodable fields after the user and the tool keep what came before
    // and the line counts, a missing service and status included; a line
    // whose date cannot be read, one with an empty user (a double TAB) and
    // one with a field past a bounded string count in no figure and are
    // named apart, never in the report; empty lines do not count. A line of
    // any length is read whole.
    const std::string long_user(328, 'u');
    write_file("adm/VT_accounting",
               "\n2009-MAR-07-14-5-9\tbob\tFuse\tEND_OK\n\n\nnot a date\tbob\tFuse\tEND_OK\n"
               "2009-MAR-07-1-1-1\tann\tFuse\tFINE\n2009-FEB-28-1-1-1\tbob\tRun\n2009-MAR-07-1-1-1\tBob\tFuse\tend_ok\n"
               "2009-APR-13-1-12-16\tbob\n2009-APR-13-1-12-16\t\tFuse\tEND_OK\n"
               "2009-APR-13-1-12-16\t" + long_user + "\tFuse\tEND_OK\n"
               "2009-APR-13-1-12-16\tann\t" + std::string(351, 'f') + "\tEND_OK\n"
               "2009-APR-14-1-1-1\tann\t\tEND_PB\n");
    const std::vector<std::string> unread = {
        "adm/VT_accounting, line 5 cannot be read (no date): left out",
        "adm/VT_accounting, line 10 cannot be read (no user): left out",
        "adm/VT_accounting, line 12 cannot be read (a field of 351 characters): left out"};
    const auto report = [&](bool u, bool t, bool day, bool month, const char* su, const char* st) {
      std::vector<std::string> left;
      am::produce_ascii_from_accounting(out, u, t, day, month, V(su), V(st), &left);
      if (left != unread) {
        std::cerr << "left out:\n";
        for (const auto& l : left) std::cerr << "  " << l << "\n";
        ok = false;
      }
      return read_file("r");
    };
    ok &= same("by user", report(true, false, false, false, "", ""),
               "By user\n\tBob\t 1\n\tann\t 2\n\tbob\t 3\n\t" + long_user + "\t 1\nTotal\t 7\n");
    ok &= same("by day", report(false, false, true, false, "", ""),
               "By date\n\t2009/02/28\t 1\n\t2009/03/07\t 3\n\t2009/04/13\t 2\n\t2009/04/14\t 1\nTotal\t 7\n");
    ok &= same("by tool", report(false, true, false, false, "", "Fuse"), "By service of Fuse\n\tFuse\t 4\nTotal\t 4\n");
    ok &= same("by tool, all", report(false, true, false, false, "", ""),
               "By service\n\t\t 2\n\tFuse\t 4\n\tRun\t 1\nTotal\t 7\n");
    ok &= same("none", report(false, false, false, true, "nobody", ""), "By date for nobody\nTotal\t 0\n");
    // The Part's form without the list: the same report.
    am::produce_ascii_from_accounting(out, false, false, false, true, V(""), V(""));
    ok &= same("by month", read_file("r"), "By date\n\t2009/02\t 1\n\t2009/03\t 3\n\t2009/04\t 3\nTotal\t 7\n");
    return ok;
  });
}
