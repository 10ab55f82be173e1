// Global context, platform constants, formalism bases, trace masking and
// the retired message-server client.

#include <gtest/gtest.h>

#include "INSTALL_DESINSTALL/kit_catalog_management.hpp"
#include "PLATE_FORME/env/communication_with_network_message_server.hpp"
#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/sessions/utilitaires_parvis_server.hpp"
#include "PLATE_FORME/env/vexa_trace_mask.hpp"
#include "env_fixture.hpp"

namespace {

namespace cg = contexte_global;
using low_level_model_management::extended_vexa_id;

TEST(GlobalContext, BeforeAndRightAfterInitialisation) {
  in_child([] {
    // Queries raise before the initialisation, but architecture and host name can be set and read
    // without it, as the next lines show.
    bool ok = raises<cg::contexte_global_not_initialized>([] { cg::est_dans_env_gl(); });
    cg::set_architecture(vt_strings::to_vstring("PC_LINUX"));
    cg::set_host_name(vt_strings::to_vstring("h"));
    ok = ok && vt_strings::to_string(cg::get_architecture()) == "PC_LINUX" &&
         vt_strings::to_string(cg::get_host_name()) == "h";
    cg::init_global_context();
    // These are the defaults: a stand-alone tool outside the environment, in French, with a
    // connected session, and neither tracking nor answering.
    ok = ok && !cg::est_dans_env_gl() && cg::est_autonome() && cg::am_i_a_tool() && !cg::am_i_env_process();
    ok = ok && cg::get_ui_language() == types_predefinis::languages::french && cg::is_session_connected() &&
         !cg::is_track_enabled() && !cg::are_we_answering();
    // A tool answers False without a recorded kind; the pipe test raises.
    ok = ok && !cg::is_frmwrk_comm_nms() && raises<cg::global_context_error>([] { cg::is_frmwrk_comm_tub(); });
    // The process is now neither stand-alone nor a tool, so the answer False of the line above no
    // longer applies: without a recorded kind this query raises as well.
    cg::set_execution_mode(false, false);
    ok = ok && raises<cg::global_context_error>([] { cg::is_frmwrk_comm_nms(); });
    // False selects pipes. From here on both queries answer, and with opposite values.
    cg::set_frmwrk_comm(false);
    ok = ok && cg::is_frmwrk_comm_tub() && !cg::is_frmwrk_comm_nms();
    // The context can be initialised only once in a process, which is why each test that needs it
    // runs in a child of its own.
    return ok && raises<cg::global_context_error>([] { cg::init_global_context(); });
  });
}

TEST(GlobalContext, AnsweringModeAndFormalismValidity) {
  in_child([] {
    temp_dir d;
    start_env(d, ie::classe_executable::TOOL);
    cg::enable_answer_mode("serv", "quest");
    // A second enable is refused and changes nothing: service and question are still those of the
    // first call.
    bool ok = raises<cg::global_context_error>([] { cg::enable_answer_mode("other", "q2"); });
    ok = ok && cg::get_current_service() == "serv" && cg::get_current_question() == "quest";
    cg::disable_answer_mode();
    // Once the mode is off the question can no longer be read, and switching it off twice is
    // refused like switching it on twice.
    ok = ok && raises<cg::global_context_error>([] { cg::get_current_question(); }) &&
         raises<cg::global_context_error>([] { cg::disable_answer_mode(); });
    const std::string t = trace_text(d);
    ok = ok && contains("trace", t, "ENABLE_ANSWER_MODE : Answering mode is already set \n") &&
         contains("trace", t, "DISABLE_ANSWER_MODE : Answering mode is already unset \n");
    formalism_management::formalism f;
    f.form_name = vt_strings::to_vstring("PT-NET");
    cg::set_session_formalism(f);
    ok = ok && cg::get_session_formalism() == f;
    // This replaces the session's formalism, so f is gone and the getter returns the record named
    // TRASH_FORMALISM.
    cg::set_formalism_no_good();
    return ok && !cg::is_formalism_valid() &&
           vt_strings::to_string(cg::get_session_formalism().form_name) == "TRASH_FORMALISM";
  });
}

TEST(GlobalContext, DesignatedObjectsComeBackInReverseOrder) {
  in_child([] {
    cg::init_global_context();
    bool ok = !cg::is_there_designated_objects();
    // Each object goes in front of the earlier ones, and positions count from 1. After {1,10},
    // {2,20} and {3,30}, position 1 holds {3,30} and position 3 holds {1,10}.
    for (int i = 1; i <= 3; ++i) cg::add_a_designated_object(extended_vexa_id{i, 10 * i});
    low_level_model_management::vexa_obj_id obj = 0;
    // This form gives back only the object's number. Position 2 is the middle of three and would
    // be the same in either order, so the reversal is proved by positions 1 and 3.
    cg::get_a_designated_object(2, obj);
    return ok && cg::is_there_designated_objects() && cg::get_number_of_designated_objects() == 3 &&
           cg::get_a_designated_object(1) == extended_vexa_id{3, 30} && obj == 20 &&
           cg::get_a_designated_object(3) == extended_vexa_id{1, 10};
  });
}

TEST(Constants, VersionsNamesAndBasicInfo) {
  namespace de = donnees_environnement;
  EXPECT_EQ(de::build_version(3, 0), "3.0");
  EXPECT_EQ(de::build_version(12, 5), "12.5");
  EXPECT_EQ(vt_strings::to_string(de::form_usr_group_name(vt_strings::to_vstring("PN"))), "PN_USR");
  EXPECT_EQ(kit_catalog_management::vt_kit_name, "VANTOR");
  EXPECT_EQ(de::image(de::vt_available_architectures::PC_LINUX), "PC_LINUX");
  // The numeric values of these enumerators are fixed here. Inserting one before them or changing
  // their order shifts the numbers and fails the test.
  EXPECT_EQ(static_cast<int>(de::vt_available_architectures::ULTRA_SOLARIS), 4);
  EXPECT_EQ(static_cast<int>(ie::comm_behaviour_type::COMM_STD_OUT), 2);
  EXPECT_EQ(static_cast<int>(ie::comm_behaviour_type::COMM_NAMMED_PIPE), 3);
  EXPECT_EQ(ie::image(ie::comm_behaviour_type::COMM_NAMMED_PIPE), "COMM_NAMMED_PIPE");
  EXPECT_EQ(ie::image(ie::communication_side::SERVER), "SERVER");
  // An empty first argument is refused with an exception and not stored as an empty text.
  EXPECT_THROW(de::make_vt_basic_info_content("", "X"), range_failure);
}

TEST(Constants, CopyrightLimitIsTwoHundredCharacters) {
  in_child([] {
    temp_dir d;
    start_env(d, ie::classe_executable::TOOL);
    // With the other arguments as given, a name of 198 characters passes and one of 199 raises.
    // Longer values in those arguments may move this edge.
    const std::string name(198, 'n');
    // Without a catalogue the message renders in its degraded form.
    framework_err_msg::internal_msg_erreur::init_gest_message_generique(d.file("missing"));
    const std::string text =
        donnees_environnement::make_copyright_message("Ada", 3, 0, 3, 0, 3, 0, name, "1", "x");
    bool ok = contains("message", text, "3.0");
    ok = ok && raises<types_predefinis::panique_a_bord>([&] {
           donnees_environnement::make_copyright_message("Ada", 3, 0, 3, 0, 3, 0, name + "n", "1", "x");
         });
    return ok;
  });
}

TEST(FormalismRecord, BasesAndRawPathGetters) {
  namespace fm = formalism_management;
  using B = fm::ref_file_position_basis;
  using Cat = services_fichiers::categorie_de_fichiers;
  // Each basis is tied to its name, the variable written in its place and the file category that
  // resolves it. ABSOLUTE has no variable and uses the default category. The table is written by
  // hand, so a new basis is tested only once it has a row.
  const struct {
    B basis;
    const char* image;
    const char* designation;
    Cat category;
  } table[] = {
      {B::ABSOLUTE, "ABSOLUTE", "", Cat::default_},
      {B::ROOT_FORMALISM_DIR, "ROOT_FORMALISM_DIR", "$(VT_FORMALISM_ROOT)", Cat::root_formalism},
      {B::ROOT_TOOL_DIR, "ROOT_TOOL_DIR", "$(VT_TOOLS_ROOT)", Cat::tool_programs},
      {B::VT_ADM_DATA_DIR, "VT_ADM_DATA_DIR", "$(VT_ADMIN_DIR)", Cat::framework_global_admin},
      {B::VT_EXEC_DIR, "VT_EXEC_DIR", "$(VT_EXECUTABLE_ROOT)", Cat::framework_programs},
  };
  for (const auto& row : table) {
    EXPECT_EQ(fm::image(row.basis), row.image);
    EXPECT_EQ(fm::position_basis_designation(row.basis), row.designation);
    EXPECT_EQ(fm::position_basis_category(row.basis), row.category);
  }
  EXPECT_EQ(vt_strings::to_string(fm::bad_formalism_answer.form_name), "TRASH_FORMALISM");
  // The raw getters need no open list.
  vt_strings::vstring name, params;
  // The getter returns the bases as a pair and fills name and params. For the record of the bad
  // formalism the first basis is ABSOLUTE and the name is empty.
  const auto bases = fm::get_formalism_verificator_path(fm::bad_formalism_answer, name, params);
  EXPECT_EQ(bases.first, B::ABSOLUTE);
  EXPECT_EQ(name.l, 0);
  // Unlike the raw getter, this one needs the formalism list opened beforehand and raises for the
  // very same record.
  EXPECT_THROW(fm::get_comm_behav_verificator(fm::bad_formalism_answer), fm::formalism_management_not_initialized);
}

TEST(TraceMask, PasswordsAndDialogRepliesAreHidden) {
  // A field may carry its length, as in 3:a,b, and its commas are then part of the text; without a
  // length the next comma ends it. SC loses its second field and RD its fourth. A line that is cut
  // short, or an RD with too few fields, is hidden completely, so a malformed line shows no text.
  const struct {
    const char* in;
    const char* out;
  } table[] = {
      {"SC(5:admin,6:secret)", "SC(5:admin,****)"},
      {"SC(3:a,b,6:secret)", "SC(3:a,b,****)"},
      {"SC(admin,secret)", "SC(admin,****)"},
      {"SC(12:Welcome here)", "SC(12:Welcome here)"},
      {"SC(5:ab", "SC(****)"},
      {"RD(2,1,1,6:s3cr3t)", "RD(2,1,1,****)"},
      {"RD(2,1,1,5:a,b,c)", "RD(2,1,1,****)"},
      {"RD(2)", "RD(****)"},
      {"DB()", "DB()"},
      {"MO(2,3:abc)", "MO(2,3:abc)"},
  };
  for (const auto& row : table) EXPECT_EQ(vexa_trace_mask::masked(row.in), row.out) << row.in;
  // A dialog's answer lines are hidden too, where the text is known to be
  // an answer; elsewhere a DS (a line of a dialog's description) is kept.
  for (const auto& row : table) EXPECT_EQ(vexa_trace_mask::masked_answer(row.in), row.out) << row.in;
  // Here the field after the number is hidden, and a DS without that field is hidden completely.
  // The plain masking below leaves the same line as it is.
  EXPECT_EQ(vexa_trace_mask::masked_answer("DS(4,6:s3cr3t)"), "DS(4,****)");
  EXPECT_EQ(vexa_trace_mask::masked_answer("DS(4)"), "DS(****)");
  EXPECT_EQ(vexa_trace_mask::masked("DS(4,6:s3cr3t)"), "DS(4,6:s3cr3t)");
}

TEST(RetiredMessageServer, EveryOperationIsNeutral) {
  namespace nms = communication_with_network_message_server;
  nms::init_connexion("f");
  nms::termine_connexion();
  EXPECT_FALSE(nms::is_somebody_listening(1, 2, "c"));
  // A new subscription is 0, and freeing it sets the caller's variable to -1. Messages behave the
  // same way further down.
  nms::desc_abonnement a = nms::nouvel_abonnement(1, 2, "c");
  EXPECT_EQ(a, 0);
  nms::activer_reception_abonnement(a);
  nms::desactiver_reception_abonnement(a);
  nms::free_registration(a);
  EXPECT_EQ(a, -1);
  nms::desc_message m = nms::new_message(1, 2, "c", "d");
  EXPECT_EQ(m, 0);
  nms::envoi_message(m);
  EXPECT_EQ(nms::read_message(7), 0);
  // The _bl form also returns 0 with no message there, so a caller gets an answer and does not
  // wait.
  EXPECT_EQ(nms::read_message_bl(7), 0);
  // Both variables start at 5, a value the call does not produce, so finding 0 afterwards proves
  // that it wrote to them.
  nms::desc_abonnement ra = 5;
  nms::desc_message rm = 5;
  nms::read_any_message_bl(ra, rm);
  EXPECT_EQ(ra, 0);
  EXPECT_EQ(rm, 0);
  nms::free_message(m);
  EXPECT_EQ(m, -1);
  EXPECT_EQ(nms::get_message_type(0), 0);
  EXPECT_EQ(nms::get_message_data(0), "");
  EXPECT_EQ(nms::desc_abonnement_to_integer(42), 42);
  EXPECT_EQ(nms::max_data, 512);
  EXPECT_EQ(nms::pb_mutex, -10);
}

TEST(ParvisServer, ProxyModeMustBeSet) {
  in_child([] {
    namespace ps = utilitaires_parvis_server;
    // There is no default mode: reading it before it was set raises. This can only be seen in a
    // process where nothing has set it yet.
    bool ok = raises<ps::utilitaires_parvis_server_error>([] { ps::get_parvis_proxy_mode(); });
    ps::set_parvis_proxy_mode(ps::proxy_mode::MONO_SESSION);
    return ok && ps::get_parvis_proxy_mode() == ps::proxy_mode::MONO_SESSION;
  });
}

} // namespace
