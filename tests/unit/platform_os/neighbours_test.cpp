// The user table, the global context and the formalism record.
#include <gtest/gtest.h>

#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/sessions/gestion_groupes.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"
#include "TOOL_API/types_predefinis.hpp"
#include "tests/unit/support/child_process.hpp"
#include "fs_fixture.hpp"

namespace gu = gestion_utilisateurs;
namespace fm = formalism_management;
namespace cg = contexte_global;

namespace {

// Puts the whole table into one string, so that a single comparison checks order, count and
// fields. Positions start at 1. The blanks inside a field are kept, and an empty password leaves
// nothing after the second colon.
std::string names() {
  std::string r;
  for (std::int32_t i = 1; i <= gu::get_nb_users(); ++i) {
    const gu::users u = gu::get_user_by_position(i);
    r += gu::get_user_id_str(u) + ":" + gu::get_user_home_dir_str(u) + ":" + vt_strings::to_string(u.password) + " ";
  }
  return r;
}

// A started process whose user file holds text.
void with_users(const temp_dir& d, const std::string& text, bool autonome = true) {
  // The order matters: the relative paths below resolve in the directory entered here, and the
  // basic information file must be there before the last line initialises the file services from
  // it.
  enter(d);
  write_file("vt_basic_info", basic_info_lines);
  std::filesystem::create_directory("adm");
  // Empty text means no user file at all, which is what the missing-file test needs; it does not
  // make an empty file.
  if (!text.empty()) write_file("adm/VT_users", text);
  set_up_context(autonome, true);
  services_fichiers::init_services_fichiers(false);
}

} // namespace

TEST(Users, ReadSortedAnyKeywordCaseFieldsWhole) {
  in_child([] {
    temp_dir d;
    // The lines before the header and the blank lines between blocks are skipped, but inside a
    // block each line counts: the blank line after /h/a is Ann's password, hence the empty third
    // field. " p w " keeps its outer blanks.
    with_users(d, "comment\n\nnb_users 3\n\ndef_user\nzed\n/h/z z\n p w \n\nDEF_USER\nAnn\n/h/a\n\n\n"
                  "Def_User\nann\n/h/b\nq\n");
    // The order is by character code, not alphabetical without case: 'A' is 65 and 'a' is 97, so
    // Ann comes before ann, and zed, first in the file, comes last.
    bool ok = same("table", names(), "Ann:/h/a: ann:/h/b:q zed:/h/z z: p w  ");
    ok &= same("by name", gu::get_user_home_dir_str(gu::get_user_by_name("zed")), "/h/z z");
    // Only the keywords of the file ignore case. User names are compared exactly, which is why Ann
    // and ann can stand side by side.
    ok &= gu::does_user_exist("ann") && !gu::does_user_exist("ANN");
    ok &= same("unknown", failure_of([] { gu::get_user_by_name("ANN"); }), "GESTION_UTILISATEURS.USER_NOT_REGISTERED");
    std::string f;
    // Three users are loaded, so 4 is the first position past the end. The inner lambda stores the
    // failure name in f while the outer call collects the trace, so one call gives both for
    // checking.
    ok &= same("beyond trace", captured([&] { f = failure_of([] { gu::get_user_by_position(4); }); }),
               "GET_USER_BY_POSITION : there is less than 4 users\n");
    ok &= same("beyond", f, "GESTION_UTILISATEURS.USERS_MANAGEMENT_ERROR");
    // Position 0 fails differently from position 4: it is outside the range of positions whatever
    // the table holds, so the failure is a range failure and not one of the user table.
    ok &= same("below", failure_of([] { gu::get_user_by_position(0); }), "RANGE_FAILURE");
    // A new start of the package serves the table read before.
    write_file("adm/VT_users", "NB_USERS 0\n");
    // Closing the package makes queries fail but does not empty the table. After the new start the
    // count is still 3, though the file now says 0.
    gu::term_user_management();
    ok &= same("closed", failure_of([] { gu::get_nb_users(); }),
               "GESTION_UTILISATEURS.GESTION_UTILISATEURS_NOT_INITIALIZED");
    gu::init_users_management();
    ok &= gu::get_nb_users() == 3;
    ok &= same("twice", captured([&] { f = failure_of([] { gu::init_users_management(); }); }),
               "INIT_USERS_MANAGEMENT : GESTION_UTILISATEURS is already initialized\n");
    return ok;
  });
}

// Each refusal is named with the file and the line before the table's own
// traces.
TEST(Users, CorruptedFiles) {
  const struct {
    const char* text;
    const char* traces;
  } cases[] = {
      {"no header\n", "GET_USER_LIST_INFO : adm/VT_users: no NB_USERS line\n"
                      "GET_USER_LIST_INFO : Bas header, the user management file is corrupted\n"
                      "GET_USER_LIST_INFO : The user management file is corrupted\n"},
      {"NB_USERS x\n", "GET_USER_LIST_INFO : adm/VT_users, line 1: the count of the NB_USERS line is no natural\n"
                       "GET_USER_LIST_INFO : Bas header, the user management file is corrupted\n"
                       "GET_USER_LIST_INFO : The user management file is corrupted\n"},
      {"NB_USERS -1\n", "GET_USER_LIST_INFO : adm/VT_users, line 1: the count of the NB_USERS line is no natural\n"
                        "GET_USER_LIST_INFO : Bas header, the user management file is corrupted\n"
                        "GET_USER_LIST_INFO : The user management file is corrupted\n"},
      {"NB_USERS 2\nDEF_USER\na\nb\nc\n", "GET_USER_LIST_INFO : adm/VT_users, line 1: NB_USERS says 2 but the file holds 1\n"
                                          "GET_USER_LIST_INFO : The user management file is corrupted\n"},
      {"NB_USERS 1\nDEF_USER\na\nb", "GET_USER_LIST_INFO : adm/VT_users, line 2: a user block cut short\n"
                                   "GET_USER_LIST_INFO : The user management file is corrupted\n"},
  };
  // Each case has a process of its own, because the table read and the started state live as long
  // as the process does.
  for (const auto& c : cases) {
    in_child([&] {
      temp_dir d;
      with_users(d, c.text);
      std::string f;
      // The first query reads the file, not the start of the package; that is why with_users
      // succeeds on a corrupted file and the failure shows up only here.
      bool ok = same(c.text, captured([&] { f = failure_of([] { gu::get_nb_users(); }); }), c.traces);
      ok &= same("failure", f, "GESTION_UTILISATEURS.USERS_MANAGEMENT_ERROR");
      // Still unread: the next query reads again.
      write_file("adm/VT_users", users_file);
      // The failed read must not leave the table marked as loaded. With the good file in place the
      // same query now finds its single user.
      ok &= gu::get_nb_users() == 1;
      return ok;
    });
  }
}

TEST(Users, MissingFile) {
  in_child([] {
    temp_dir d;
    with_users(d, "");
    // In autonomous mode a missing file counts as an empty table, and the query must not create
    // it.
    return gu::get_nb_users() == 0 && !std::filesystem::exists("adm/VT_users");
  });
  // A second process is needed: the first has already settled on an empty table and on the
  // autonomous mode.
  in_child([] {
    temp_dir d;
    with_users(d, "", false);
    // Inside the platform the default file is made, with the administrator.
    bool ok = same("inside", captured([] { gu::get_nb_users(); }),
                   "GET_USER_LIST_INFO: Warning, creating default user file\n");
    // The count of 1 comes from the administrator put in the new file; the file must also exist on
    // disk, not just the entry in memory.
    ok &= gu::get_nb_users() == 1 && std::filesystem::exists("adm/VT_users");
    ok &= same("admin", gu::get_user_id_str(gu::get_user_by_position(1)), "Administrator");
    return ok;
  });
}

TEST(Context, LifecycleModesAndAnswering) {
  in_child([] {
    bool ok = same("before", failure_of([] { cg::est_dans_env_gl(); }), "CONTEXTE_GLOBAL.CONTEXTE_GLOBAL_NOT_INITIALIZED");
    // The architecture can be set and read before the context is initialised, unlike the query
    // above, which fails until then.
    cg::set_architecture(vt_strings::to_vstring("arch"));
    ok &= vt_strings::to_string(cg::get_architecture()) == "arch";
    cg::init_global_context();
    // These are the defaults right after initialisation: outside the environment, acting as a
    // tool, in French.
    ok &= !cg::est_dans_env_gl() && cg::am_i_a_tool() && cg::get_ui_language() == types_predefinis::languages::french;
    std::string f;
    ok &= same("twice", captured([&] { f = failure_of([] { cg::init_global_context(); }); }),
               "INIT_GLOBAL_CONTEXT : unite deja initialisee\n");
    // Without communication information the two queries differ here: this one answers false, while
    // its counterpart below refuses and traces why. Once the execution mode is changed further
    // down, this one refuses too.
    ok &= !cg::is_frmwrk_comm_nms();
    ok &= same("tub", captured([&] { f = failure_of([] { cg::is_frmwrk_comm_tub(); }); }),
               "IS_FRMWRK_COMM_TUB : no information about communication in the framework\n");
    cg::set_execution_mode(false, false);
    ok &= cg::est_dans_env_gl() && cg::am_i_env_process();
    ok &= same("nms", captured([&] { f = failure_of([] { cg::is_frmwrk_comm_nms(); }); }),
               "IS_FRMWRK_COMM_NMS : information about communication in the framework is necessary!\n");
    // One flag drives both queries: after false is given, exactly the tub query answers true, and
    // neither fails any more.
    cg::set_frmwrk_comm(false);
    ok &= cg::is_frmwrk_comm_tub() && !cg::is_frmwrk_comm_nms();
    cg::enable_answer_mode("s", "q");
    // The refused second call must leave the first pair in place; the line after checks for "s"
    // and "q", not "t" and "r".
    ok &= same("again", captured([&] { f = failure_of([] { cg::enable_answer_mode("t", "r"); }); }),
               "ENABLE_ANSWER_MODE : Answering mode is already set \n");
    ok &= cg::get_current_service() == "s" && cg::get_current_question() == "q";
    cg::disable_answer_mode();
    ok &= same("unset", captured([&] { f = failure_of([] { cg::get_current_question(); }); }),
               "GET_CURRENT_QUESTION : Answering mode unset\n");
    // Each switch of the answering mode must really change it: enabling twice and disabling twice
    // are both refused with a trace.
    ok &= same("unset twice", captured([&] { f = failure_of([] { cg::disable_answer_mode(); }); }),
               "DISABLE_ANSWER_MODE : Answering mode is already unset \n");
    ok &= cg::is_session_connected();
    cg::set_disconnected_mode();
    ok &= !cg::is_session_connected();
    return ok;
  });
}

TEST(Formalism, RecordAndSessionFormalism) {
  in_child([] {
    temp_dir d;
    with_users(d, users_file);
    fm::formalism f;
    // Creating a record needs the unit open, even though the record belongs to the caller.
    bool ok = same("closed", failure_of([&] { fm::create_formalism(f, true); }),
                   "FORMALISM_MANAGEMENT.FORMALISM_MANAGEMENT_NOT_INITIALIZED");
    fm::init_formalism_management();
    std::string fail;
    ok &= same("twice", captured([&] { fail = failure_of([] { fm::init_formalism_management(); }); }),
               "FORMALISM_MANAGEMENT is already initialized\n");
    ok &= same("twice failure", fail, "FORMALISM_MANAGEMENT.FORMALISM_MANAGEMENT_ERROR");
    fm::create_formalism(f, true);
    ok &= fm::is_formalism_hierarchic(f) && fm::get_formalism_id_str(f).empty();
    // Destroying resets the record and does not make it unusable: the hierarchic flag goes back to
    // false, and the same variable takes a new identifier on the next line.
    fm::destroy_formalism(f);
    ok &= !fm::is_formalism_hierarchic(f);
    fm::put_formalism_id(f, "PetriNet");
    // A record without a verifier has no communication behaviour to give, so the query fails with
    // a trace and does not return a default.
    ok &= same("no verifier", captured([&] { fail = failure_of([&] { fm::get_comm_behav_verificator(f); }); }),
               "GET_COMM_BEHAV_VERIFICATOR : impossible, there is no verifier\n");
    fm::put_formalism_verificator(f, vt_strings::to_vstring("bin/v"),
                                  interface_environnement::comm_behaviour_type::COMM_STD_OUT,
                                  vt_strings::to_vstring("-x"), fm::ref_file_position_basis::ROOT_TOOL_DIR,
                                  fm::ref_file_position_basis::VT_EXEC_DIR);
    ok &= fm::get_comm_behav_verificator(f) == interface_environnement::comm_behaviour_type::COMM_STD_OUT;
    vt_strings::vstring n, p;
    // The two texts come back through n and p, and their position bases as the returned pair, in
    // the order they were given: the tool directory for bin/v, then the second basis for -x.
    ok &= fm::get_formalism_verificator_path(f, n, p) ==
          std::pair{fm::ref_file_position_basis::ROOT_TOOL_DIR, fm::ref_file_position_basis::VT_EXEC_DIR};
    ok &= vt_strings::to_string(n) == "bin/v" && vt_strings::to_string(p) == "-x";
    cg::set_session_formalism(f);
    ok &= cg::get_session_formalism() == f;
    // This replaces the session formalism as a whole: the identifier is no longer PetriNet but the
    // one that marks an unusable formalism.
    cg::set_formalism_no_good();
    ok &= fm::get_formalism_id_str(cg::get_session_formalism()) == "TRASH_FORMALISM";
    fm::term_formalism_management();
    // Closing is refused once the unit is closed, with the same failure as any other use before
    // opening.
    ok &= same("term closed", failure_of([] { fm::term_formalism_management(); }),
               "FORMALISM_MANAGEMENT.FORMALISM_MANAGEMENT_NOT_INITIALIZED");
    // An existing list file is read at opening: one that is no list file
    // makes the opening fail, the unit left open.
    write_file("adm/VT_formalisms", "NB_FORMALISMS 0\n");
    ok &= same("list file", failure_of([] { fm::init_formalism_management(); }),
               "FORMALISM_MANAGEMENT.FORMALISM_SYNTAXIC_ERROR");
    // This query would fail on a closed unit. An answer of 0 therefore shows both that the unit
    // stayed open and that the refused file added nothing.
    ok &= fm::get_nb_formalism() == 0;
    return ok;
  });
}

namespace {

// Walks the list from its current element to the end. Each content is put in brackets, so that
// outer blanks show, and an empty list gives an empty string. The walk moves its own handle c and
// leaves l where it was.
std::string members(const glst_chaine_variables::internal_glst_chv::liste& l) {
  using glst = glst_chaine_variables::internal_glst_chv;
  std::string r;
  for (glst::liste c = l; !glst::el_courant_est_vide(c); c = glst::suivant(c))
    r.append("[").append(vt_strings::to_string(glst::contenu(c))).append("]");
  return r;
}

} // namespace

TEST(Groups, ReadReversedEndByFirstWordWhole) {
  in_child([] {
    namespace gg = gestion_groupes;
    temp_dir d;
    with_users(d, users_file);
    // The keywords that open the file and a block ignore case, but the one that closes a block
    // does not. END_DEF_GROUP counts as the first word of its line, so "trailing" does no harm,
    // while end_def_group in small letters is taken as a member of "low".
    write_file("adm/VT_groups", "x\n\nnb_group 3\n\ndef_group\nAdmin\nA\n b c \nEND_DEF_GROUP trailing\n\n"
                                "DEF_GROUP\nempty\nEND_DEF_GROUP\nDEF_GROUP\nlow\nend_def_group\nEND_DEF_GROUP\n");
    bool ok = same("before", failure_of([] { gg::get_nb_group(); }), "GESTION_GROUPES.GESTION_GROUPES_NOT_INITIALIZED");
    gg::init_groups_management();
    ok &= gg::get_nb_group() == 3;
    // Members come out in the reverse of the file order: A is read first and stands last. The
    // blanks around " b c " belong to the name.
    ok &= same("admin", members(gg::get_user_list("Admin")), "[ b c ][A]");
    ok &= same("empty", members(gg::get_user_list("empty")), "");
    ok &= same("low", members(gg::get_user_list(vt_strings::to_vstring("low"))), "[end_def_group]");
    ok &= same("by pos", gg::get_group_id_str(gg::get_group_by_pos(2)), "empty");
    std::string f;
    ok &= same("beyond", captured([&] { f = failure_of([] { gg::get_group_by_pos(4); }); }),
               "GET_GROUP_BY_POS : There are fewer groups than you asked for\n");
    // Group names are compared exactly: "admin" is unknown although "Admin" exists.
    ok &= same("unknown", failure_of([] { gg::get_user_list("admin"); }), "GESTION_GROUPES.GROUP_NOT_REGISTERED");
    ok &= gg::does_group_exist("low") && !gg::does_group_exist("LOW");
    // The copy given out is the caller's.
    gg::groups g = gg::get_group_by_name("Admin");
    // The new member goes into g alone. The table must still give the two members read from the
    // file, otherwise a caller could change the groups by editing its copy.
    gg::put_group_user(g, "new");
    ok &= same("copy", members(gg::get_user_list("Admin")), "[ b c ][A]");
    gg::term_groups_management();
    ok &= same("after term", failure_of([] { gg::get_nb_group(); }), "GESTION_GROUPES.GESTION_GROUPES_NOT_INITIALIZED");
    return ok;
  });
}

TEST(Groups, CorruptedAndMissingFiles) {
  const struct {
    const char* text;
    const char* trace;
  } cases[] = {
      {"none\n", "INIT_GROUPS_MANAGEMENT : adm/VT_groups: no NB_GROUP line\nBad header : the group management file is corrupted\n"},
      {"NB_GROUP -1\n", "INIT_GROUPS_MANAGEMENT : adm/VT_groups, line 1: the count of the NB_GROUP line is no natural\nBad header : the group management file is corrupted\n"},
      {"NB_GROUP 1\nDEF_GROUP\ng\nu\n", "INIT_GROUPS_MANAGEMENT : adm/VT_groups, line 2: a group block without its END_DEF_GROUP\n"
                                     "INIT_GROUPS_MANAGEMENT : The group management file is corrupted\n"},
      {"NB_GROUP 2\nDEF_GROUP\ng\nEND_DEF_GROUP\n", "INIT_GROUPS_MANAGEMENT : adm/VT_groups, line 1: NB_GROUP says 2 but the file holds 1\n"
                                                 "INIT_GROUPS_MANAGEMENT : The group management file is corrupted\n"},
      {nullptr, "INIT_GROUPS_MANAGEMENT: Warning, creating default group file\n"},
  };
  for (const auto& c : cases) {
    in_child([&] {
      temp_dir d;
      with_users(d, users_file);
      // A null text stands for no file at all, the only case in which the initialisation succeeds.
      if (c.text) write_file("adm/VT_groups", c.text);
      std::string f;
      // The groups are read by the initialisation itself, unlike the user table, which waits for
      // its first query. The failure is therefore caught around the init call.
      bool ok = same(c.text ? c.text : "missing", captured([&] { f = failure_of([] { gestion_groupes::init_groups_management(); }); }), c.trace);
      // "none" is what failure_of gives when nothing was thrown, so the missing file must produce
      // its warning and still start the unit.
      ok &= same("failure", f, c.text ? "GESTION_GROUPES.GROUPS_MANAGEMENT_ERROR" : "none");
      // A missing file is made with the administration group.
      if (!c.text)
        ok &= same("default", members(gestion_groupes::get_user_list("Admin")), "[Administrator]");
      return ok;
    });
  }
}

TEST(Display, ConsoleWarningsAndErrors) {
  in_child([] {
    namespace cd = current_display;
    temp_dir d;
    with_users(d, users_file);
    gest_es_standard::init_gest_es_standard();
    bool ok = same("before", failure_of([] { cd::put_warning("w", false); }), "CURRENT_DISPLAY.DISPLAY_NOT_INITIALIZED");
    cd::init_current_display();
    // A message on the console stands between two lines of 55 equal signs; the whole frame is
    // compared, newlines included.
    const std::string sep(55, '=');
    ok &= same("warning", captured([] { cd::put_warning("careful", false); }), sep + "\ncareful\n" + sep + "\n");
    std::string f;
    // A fatal error is shown first and raised afterwards. Checking both the text and the failure
    // makes sure that the message is not lost when the exception leaves the call.
    ok &= same("fatal", captured([&] { f = failure_of([] { cd::put_error("bad", false, true); }); }),
               sep + "\nbad\n" + sep + "\n");
    ok &= same("fatal failure", f, "TYPES_PREDEFINIS.PANIQUE_A_BORD");
    // Emphasised: a console dialog, whose instructions come from the
    // catalogue, not loaded here.
    ok &= same("emphasis", failure_of([] { cd::put_warning("w", true); }),
               "FRAMEWORK_ERR_MSG.INTERNAL_MSG_ERREUR.GEST_MESSAGE_GENERIQUE_NOT_INITIALIZED");
    ok &= same("twice", captured([&] { f = failure_of([] { cd::init_current_display(); }); }),
               "INIT_CURRENT_DISPLAY : The unit is already initialized\n");
    ok &= same("twice failure", f, "CURRENT_DISPLAY.DISPLAY_ERROR");
    // From here on the same unit takes its other route: the choice between console and environment
    // is made at each call, not once at initialisation.
    cg::set_execution_mode(false, true);
    // Inside the platform the result is sent, through an environment not
    // started here.
    ok &= same("inside", failure_of([] { cd::put_error("e", false, false); }),
               "INTERFACE_ENVIRONNEMENT.INTERFACE_ENVIRONNEMENT_NOT_INITIALIZED");
    // The failed sending must not have closed the display: this first closing still works, and
    // only the second is refused.
    cd::term_current_display();
    ok &= same("term", failure_of([] { cd::term_current_display(); }), "CURRENT_DISPLAY.DISPLAY_NOT_INITIALIZED");
    return ok;
  });
}
