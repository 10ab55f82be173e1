// Dialog objects in a stand-alone tool: numbers, filling rules, accessors
// and their refusals; window operations that send nothing; the tools' API
// position tests.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PLATE_FORME/display/utilitaires_dialogue.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "TOOL_API/vt_api_data_management.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"
#include "tests/unit/platform_env/env_fixture.hpp"

namespace {

namespace ud = utilitaires_dialogue;
using T = ud::type_dialogue;
using K = ud::categorie_fenetre;

// Turns on the dialog category's trace on top of the stand-alone tool environment, because the
// refusal test reads each reason back from the trace file. Each dialog test calls it first, before
// any dialog is created.
void start(const temp_dir& d) {
  start_env(d, ie::classe_executable::TOOL, true);
  utilitaires_traces::enable_trace(utilitaires_traces::categorie_de_traces::u_utilitaires_dialogue);
}

// The exact numbers 1, 2 and 3 hold only if no dialog was created and no number drawn earlier in
// the process, so nothing that draws one may be added before the first creation.
TEST(DialogNumbers, CounterSharedAndTextForms) {
  in_child([] {
    temp_dir d;
    start(d);
    const ud::dialogue a = ud::creer_dialogue(T::MESSAGE_BLOQUANT_1_BOUTONS, K::NORMAL, "h");
    // A direct request uses up a number from the same counter as creation, which is why b gets 3
    // and not 2.
    const ud::dialogue_global_id between = ud::get_global_dialogue_id();
    const ud::dialogue b = ud::creer_dialogue(T::UNE_SELECTION_PARMI_N, K::WARNING, "h");
    bool ok = ud::get_id_dialogue(a) == 1 && between == 2 && ud::get_id_dialogue(b) == 3;
    // b was given neither a name nor a message, so both read back as their placeholder texts,
    // while the help text is the one passed at creation.
    ok = ok && same("defaults", ud::get_nom_dialogue(b) + "/" + vt_strings::to_string(b->mess) + "/" +
                                    vt_strings::to_string(b->help),
                    "no name/no message/h");
    ok = ok && same("12", ud::dial_gid_to_string(12), "12") && ud::string_to_dial_gid(" 7") == 7 &&
         ud::string_to_dial_gid("7 ") == 7;
    // Blanks around the digits were accepted just above; a sign, a letter after the digits or a
    // number too large is not. Each must raise range_failure instead of giving a partial value.
    for (const char* bad : {"-1", "x", "", " ", "1x", "99999999999"})
      ok = ok && raises<range_failure>([&] { ud::string_to_dial_gid(bad); });
    return ok;
  });
}

TEST(DialogObjects, RefusalsTraceTheirReason) {
  in_child([] {
    temp_dir d;
    start(d);
    // Never assigned from creer_dialogue, so it stands for the dialog that was not created in the
    // rows below.
    const ud::dialogue none;
    const ud::dialogue msg1 = ud::creer_dialogue(T::MESSAGE_BLOQUANT_1_BOUTONS, K::NORMAL, "h");
    const ud::dialogue mono = ud::creer_dialogue(T::SAISIE_TEXTE_MONO, K::NORMAL, "h");
    const ud::dialogue sel = ud::creer_dialogue(T::M_SELECTIONS_PARMI_N, K::NORMAL, "h");
    // These two entries prepare later rows: mono is then full, so its second entry is refused
    // whatever the text, and sel already holds "a", so the same text is refused as a duplicate.
    // Without them both calls would be first entries.
    ud::affecter_entree(mono, "first");
    ud::affecter_entree(sel, "a");
    // The call is stored and runs only in the loop below, so that its exception can be caught
    // there. The lambdas capture the dialogs by reference, which must therefore outlive the table.
    struct refusal {
      std::function<void()> op;
      std::string text;
    };
    // Each text must match the trace up to the end of its line, since the loop appends a newline
    // before searching. Some reasons end with a full stop and others do not, and the difference
    // counts.
    const std::vector<refusal> table = {
        {[&] { ud::nommer_dialogue(none, "n"); }, "NOMMER_DIALOGUE : Dialog not created"},
        {[&] { ud::nommer_dialogue(msg1, ""); }, "NOMMER_DIALOGUE : no dialog name"},
        {[&] { ud::affecte_message(none, "m"); }, "AFFECTE_MESSAGE : Dialog not created"},
        {[&] { ud::affecter_entree(msg1, "e"); }, "AFFECTER_ENTREE : Dialog not created or having the wrong type"},
        {[&] { ud::affecter_entree(mono, "second"); }, "AFFECTER_ENTREE : SAISIE_TEXTE_MONO only accept one entry"},
        {[&] { ud::affecter_entree(sel, "a"); }, "AFFECTER_ENTREE : Entry already exists"},
        {[&] { ud::cree_fenetre_dialogue(none); }, "CREE_FENETRE_DIALOGUE : Dialog not created"},
        {[&] { ud::fermer_dialogue(msg1); }, "FERMER_DIALOGUE : Dialog not created or having the wrong type"},
        {[&] { ud::detruit_fenetre_dialogue(none); }, "DETRUIT_FENETRE_DIALOGUE : Dialog not created"},
        {[&] { ud::get_type_dialogue(none); }, "GET_TYPE_DIALOGUE : Dialog not created."},
        {[&] { ud::get_id_dialogue(none); }, "GET_ID_DIALOGUE : Dialog not created."},
        {[&] { ud::get_nom_dialogue(none); }, "GET_NOM_DIALOGUE : Dialog not created."},
        {[&] { ud::get_nb_entrees(msg1); }, "GET_NB_ENTREES : Dialog not created or having the wrong type"},
        {[&] { ud::get_nb_choix(none); }, "GET_NB_CHOIX : Dialog not created"},
        {[&] { ud::get_nieme_choix(sel, 1); }, "GET_NIEME_CHOIX : Dialog not created or choice numer is too big"},
        {[&] { ud::annulation_demandee(none); }, "ANNULATION_DEMANDEE : Dialog not created"},
        {[&] { ud::get_numero_item(none, "a"); }, "GET_NUMERO_ITEM : Dialog not created"},
        {[&] { ud::activer_dialogue(none, false, false); }, "ACTIVER_DIALOGUE : Dialog not created"},
        {[&] { ud::put_dialogue(sel, "x", K::NORMAL, false); }, "PUT_DIALOGUE : Dialog not created or not interactive"},
        {[&] {
           char buf[4];
           std::int32_t l = 0;
           ud::get_dialogue(none, buf, l, false);
         },
         "GET_DIALOGUE : Dialog not created or not interactive"},
    };
    bool ok = true;
    for (const auto& r : table) {
      // The operation must run before the trace is read, as it writes the reason. The search
      // covers the whole trace so far, so each row needs a text of its own: a repeated one would
      // be found from the earlier row.
      const bool raised = raises<ud::pb_dialogue>(r.op);
      if (!raised) std::cerr << "not refused: " << r.text << '\n';
      ok = ok && raised && contains("trace", trace_text(d), r.text + "\n");
    }
    // A failed entry adds nothing.
    ok = ok && ud::get_nb_entrees(sel) == 1 && ud::get_nb_entrees(mono) == 1;
    // A message over 350 characters: the failure's name traced, the failure kept.
    ok = ok && raises<vt_strings::string_too_long>([&] { ud::affecte_message(msg1, std::string(351, 'm')); }) &&
         contains("too long", trace_text(d), "STRING_TOO_LONG\n");
    return ok;
  });
}

TEST(DialogObjects, EntriesAnswersAndStandAloneWindows) {
  in_child([] {
    temp_dir d;
    start(d);
    // Not const, because the destruction below assigns its result back to it.
    ud::dialogue multi = ud::creer_dialogue(T::SAISIE_TEXTE_MULTI, K::NORMAL, "h");
    ud::affecter_entree(multi, "l");
    ud::affecter_entree(multi, "l");
    // Unlike the M_SELECTIONS_PARMI_N dialog above, this type takes the same text twice. The
    // lookup gives the first match, numbered from 1, so 0 is free to mean that no entry has that
    // text.
    bool ok = ud::get_nb_entrees(multi) == 2 && ud::get_numero_item(multi, "l") == 1 &&
              ud::get_numero_item(multi, "m") == 0;
    ud::dialogue non_blocking = ud::creer_dialogue(T::MESSAGE_NON_BLOQUANT, K::NORMAL, "h");
    ud::dialogue inter = ud::creer_dialogue(T::INTERACTIVE, K::ERREUR, "h");
    // Stand-alone: nothing is sent, nothing printed.
    const std::string out = captured([&] {
      ud::cree_fenetre_dialogue(multi);
      ud::fermer_dialogue(non_blocking);
      ud::fermer_dialogue(inter);
      ud::put_dialogue(inter, "x", K::NORMAL, true);
      ud::detruit_fenetre_dialogue(multi);
      // Must stay the last operation on multi. The dialog inter is left alive because it is read
      // after the capture.
      multi = ud::detruire_dialogue(multi);
    });
    ok = ok && same("sent", out, "") && !ud::is_created(multi) && !ud::is_created(ud::detruire_dialogue(nullptr));
    // Filled with letters, and the length set to 9, so that the check proves the call overwrites
    // both: five blanks and a length of 0. The array has no terminator, hence the explicit size
    // when the string is built.
    char buf[5] = {'a', 'b', 'c', 'd', 'e'};
    std::int32_t l = 9;
    ud::get_dialogue(inter, buf, l, false);
    ok = ok && l == 0 && same("blanks", std::string(buf, 5), "     ");
    // A one-item selection with default answers at once, even stand-alone.
    ud::dialogue one = ud::creer_dialogue(T::UNE_SELECTION_PARMI_N, K::NORMAL, "h");
    ud::affecter_entree(one, "only");
    ud::activer_dialogue(one, false, true);
    // Choices are numbered from 1 like entries, and the default answer counts as a choice made,
    // not as a cancellation.
    ok = ok && ud::get_nb_choix(one) == 1 && same("only", ud::get_nieme_choix(one, 1), "only") &&
         !ud::annulation_demandee(one);
    return ok;
  });
}

TEST(ToolsApi, PositionTestsAndConstants) {
  namespace api = vt_api_environment_communication;
  using gvi = glst_vexa_instructions::internal_glst_vexa_instruction;
  gvi::liste one = gvi::ajouter_queue(vexa_constructor::make_debut_dialogue(), gvi::liste{});
  // The position tests look at the list's current element, so it is set to the head explicitly
  // after each append.
  one = gvi::premier_element(one);
  EXPECT_TRUE(api::vt_cmsg_lst_crt_el_is_first(one));
  EXPECT_TRUE(api::vt_cmsg_lst_crt_el_is_last(one));
  gvi::liste two = gvi::ajouter_queue(vexa_constructor::make_fin_dialogue(), one);
  two = gvi::premier_element(two);
  EXPECT_TRUE(api::vt_cmsg_lst_crt_el_is_first(two));
  EXPECT_FALSE(api::vt_cmsg_lst_crt_el_is_last(two));
  // In a list of two, one step from the head reaches the tail, so both answers swap.
  two = gvi::suivant(two);
  EXPECT_FALSE(api::vt_cmsg_lst_crt_el_is_first(two));
  EXPECT_TRUE(api::vt_cmsg_lst_crt_el_is_last(two));
  // An empty list has no current element, so both tests raise instead of answering false.
  EXPECT_THROW(api::vt_cmsg_lst_crt_el_is_first(gvi::liste{}), gvi::illegal_use_of_liste_error);
  EXPECT_THROW(api::vt_cmsg_lst_crt_el_is_last(gvi::liste{}), gvi::illegal_use_of_liste_error);
  static_assert(vt_api_data_management::access_to_all == 0777);
  static_assert(vt_api_data_management::kvt_root_page_id == 1 && vt_api_data_management::kvt_no_page == -1);
  EXPECT_EQ(vt_api_data_management::vt_empty_file_link, services_fichiers::empty_file_link);
  // EXPECT_THROW also accepts a derived type, so this checks that a handler for the platform's
  // exception catches the API's one.
  EXPECT_THROW(throw api::vt_environment_panic_error("x"), ie::catastrophe_avec_environnement);
}

} // namespace
