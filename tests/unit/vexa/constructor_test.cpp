/*
 * Checks the text that the instruction builders produce and the arguments they refuse. A builder
 * returns an instruction, text() turns it into a string, and comparing whole strings covers the
 * instruction's name, the order of its fields and the fields left blank. Plain range failures are
 * tested directly, while refusals that also print a trace run in a child process with their output
 * captured. The last test follows a list of lines into a program holding one instruction per line.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unistd.h>

#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "tests/unit/support/child_process.hpp"

namespace {

namespace vc = vexa_constructor;
namespace gvi = glst_vexa_instructions;
using lines = glst_chaine_variables::internal_glst_chv;

// Texts appear with their length in front, so "box" becomes 3:box, and numbers appear bare.
std::string text(const gvi::vexa_instruction& i) { return gvi::vexa_instruction_to_string_str(i); }

// One row per form, with extra rows where a value changes how a field is written. A change to any
// string here is a change to what the receiver of the instruction has to read.
TEST(Builders, TextForms) {
  struct Case {
    // Deferred, so the builder runs in the loop below and not while the table is being filled.
    std::function<gvi::vexa_instruction()> make;
    std::string want;
  };
  // Empty text is written in three ways, depending on the field: as 0:, as one blank (1: ), or as
  // nothing. In make_creer_boite the last number changes sign, 5 to -5, but -1 and 0 stay as they
  // are. In make_add_question type 5 is sent as type 4 with behaviour 3, and behaviours 0, 2 and 3
  // become blank, 4 and 3. Its first two flags give 2 for true and 1 for false; the last flag is
  // the other way round.
  const Case cases[] = {
      {[] { return vc::make_end_session(0); }, "FS()"},
      {[] { return vc::make_end_session(2); }, "FS(2)"},
      {[] { return vc::make_creer_boite("box", 4, 5); }, "CB(3:box,4,-5)"},
      {[] { return vc::make_creer_boite("box", 4, -1); }, "CB(3:box,4,-1)"},
      {[] { return vc::make_creer_boite("box", 4, 0); }, "CB(3:box,4,0)"},
      {[] { return vc::make_vantor_start_tool(3, 0, 3, 0, 3, 0, "", "", "", "Ada"); },
       "START_TOOL(3:Ada,3,0,3,0,3,0,1: ,1: ,1: )"},
      {[] { return vc::make_vantor_start_tool(1, 2, 3, 4, 5, 6, "t", "1.0", "(c)", ""); },
       "START_TOOL(0:,1,2,3,4,5,6,1:t,3:1.0,3:(c))"},
      {[] { return vc::make_txt_en_evidence(5, "name", 0, 0); }, "MT(5,4:name,,)"},
      {[] { return vc::make_txt_en_evidence(5, "name", 3, 9); }, "MT(5,4:name,3,9)"},
      {[] { return vc::make_vantor_answer_ask_for_reg(9, 1, 0); }, "AASKREG(9,1)"},
      {[] { return vc::make_vantor_answer_ask_for_reg(9, 1, 4); }, "AASKREG(9,1,4)"},
      {[] { return vc::make_add_question("m", "q", 5, 0, vc::yes_no_none::yn_not_set, false, false, "", true); },
       "AQ(1:m,1:q,4,3,,1,1,,1)"},
      {[] { return vc::make_add_question("m", "q", 4, 2, vc::yes_no_none::yn_yes, true, true, "PN", false); },
       "AQ(1:m,1:q,4,4,1,2,2,2:PN,2)"},
      {[] { return vc::make_add_question("m", "q", 1, 0, vc::yes_no_none::yn_no, false, true, "", true); },
       "AQ(1:m,1:q,1,,2,1,2,,1)"},
      {[] { return vc::make_add_question("m", "q", 3, 3, vc::yes_no_none::yn_not_set, true, false, "", true); },
       "AQ(1:m,1:q,3,3,,2,1,,1)"},
      {[] { return vc::make_send_warning(""); }, "MO(2,1: )"},
      {[] { return vc::make_send_log_msg_line("log"); }, "MO(1,3:log)"},
      {[] { return vc::make_copyright("c"); }, "MO(3,1:c)"},
      {[] { return vc::make_send_exec_stat("s"); }, "MO(4,1:s)"},
      {[] { return vc::make_reponse_texte(""); }, "RT()"},
      {[] { return vc::make_creer_dialogue(1, 1, 1, "", "", "", 0, 0, ""); }, "CE(1,1,1,1: ,1: ,1: ,0,0,)"},
      {[] { return vc::make_creer_dialogue(2, 4, 3, "w", "h", "t", 1, 5, "d"); }, "CE(2,4,3,1:w,1:h,1:t,1,5,1:d)"},
      {[] { return vc::make_creer_noeud("", 12); }, "CN(0:,12)"},
      {[] { return vc::make_creer_connecteur("arc", 3, 1, 2); }, "CA(3:arc,3,1,2)"},
      {[] { return vc::make_creer_texte("name", 1, ""); }, "CT(4:name,1,0:)"},
      {[] { return vc::make_knock_out("bye", 3); }, "KO(1,3:bye,3)"},
      {[] { return vc::make_end_menu_transmission(true); }, "QQ(3)"},
      {[] { return vc::make_end_menu_transmission(false); }, "QQ(2)"},
      {[] { return vc::make_one_interlocutor("s", "a", true); }, "VI(1:s,1:a,3,2)"},
      {[] { return vc::make_one_interlocutor("s", "a", false); }, "VI(1:s,1:a,3,1)"},
      {[] { return vc::make_vantor_session_variable("v", "x", true); }, "SESSION_VAR(1:v,1,1:x)"},
      {[] { return vc::make_vantor_session_variable("v", "", false); }, "SESSION_VAR(1:v,0,0:)"},
      {[] { return vc::make_send_vexa_file("f", true); }, "SEND_VEXA_FILE(1:f,1)"},
      {[] { return vc::make_send_vexa_file("f", false); }, "SEND_VEXA_FILE(1:f,0)"},
      {[] { return vc::make_reponse_question("m", "q"); }, "RQ(1:m,1:q,1)"},
      {[] { return vc::make_create_main_question("m"); }, "CQ(1:m,3,3)"},
      {[] { return vc::make_ask_for_description(0, 3); }, "DF(-2,0,3)"},
      {[] { return vc::make_ask_for_description(); }, "DF()"},
      {[] { return vc::make_debut_ensemble("e", vc::ensemble_erreur); }, "DE(1:e,3)"},
      {[] { return vc::make_start_comunication(3, 0); }, "OC(3,0)"},
      {[] { return vc::make_vantor_end_tool_exec(2); }, "END_TOOL(2)"},
      {[] { return vc::make_etat_question("m", "q", 4, ""); }, "TQ(1:m,1:q,4,)"},
      {[] { return vc::make_object_position(1, 2, 3); }, "PO(1,2,3)"},
      {[] { return vc::make_intermediary_point(1, 2, 3); }, "PI(1,2,3)"},
      {[] { return vc::make_msg_inter(3, 1, "a,b"); }, "MI(3,1,3:a,b)"},
      {[] { return vc::make_end_connection(); }, "FC()"},
      {[] { return vc::make_change_model(); }, "CHANGE_MODEL()"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(c.make()), c.want);
}

TEST(Builders, RegistrationRequestCarriesTheProcessId) {
  // The process id is not an argument: the builder reads it itself, so the expected text has to be
  // put together at run time.
  EXPECT_EQ(text(vc::make_vantor_ask_for_registration(2)), "ASKREG(" + std::to_string(::getpid()) + ",2)");
  EXPECT_THROW(vc::make_vantor_ask_for_registration(0), range_failure);
}

// Some parameters accept zero and others start at 1. make_ask_for_description takes 0 as its first
// argument, as the table above shows, but refuses 0 as its second.
TEST(Builders, RangeChecksOfNaturalAndPositiveParameters) {
  EXPECT_THROW(vc::make_get_into_page(-1), range_failure);
  EXPECT_THROW(vc::make_ask_for_description(-1, 1), range_failure);
  EXPECT_THROW(vc::make_ask_for_description(0, 0), range_failure);
  EXPECT_THROW(vc::make_vantor_start_tool(3, -1, 3, 0, 3, 0, "", "", "", "Ada"), range_failure);
  EXPECT_THROW(vc::make_vantor_end_tool_exec(-1), range_failure);
  // The first argument must be at least 1, whereas the last may be 0, which leaves the field out,
  // but not negative.
  EXPECT_THROW(vc::make_vantor_answer_ask_for_reg(0, 1, 0), range_failure);
  EXPECT_THROW(vc::make_vantor_answer_ask_for_reg(9, 1, -1), range_failure);
  // A name of 351 characters fails with the string type's own exception, not with range_failure.
  EXPECT_THROW(vc::make_creer_noeud(std::string(351, 'p'), 1), vt_strings::string_too_long);
  // The sign change sets the limit: -2147483648 has no positive counterpart in an int, while
  // -2147483647 becomes 2147483647. The smallest value is spelled as a subtraction because
  // 2147483648 does not fit an int literal.
  EXPECT_THROW(vc::make_creer_boite("box", 4, -2147483647 - 1), range_failure);
  EXPECT_EQ(text(vc::make_creer_boite("box", 4, -2147483647)), "CB(3:box,4,2147483647)");
}

// The checks run in a child process, so they are gathered in a bool and returned rather than made
// with EXPECT macros, whose failures would stay in the child.
TEST(Builders, RefusalsTraceThenFail) {
  in_child([] {
    bool ok = true;
    // Takes auto because each lambda has a type of its own. A call that returns normally clears
    // ok, and so does an error with another name; once cleared, ok stays false.
    const auto refused = [&](auto make) {
      try {
        make();
        ok = false;
      } catch (const vc::vexa_constructor_error& f) {
        ok = ok && f.name() == "VEXA_CONSTRUCTOR.VEXA_CONSTRUCTOR_ERROR";
      }
    };
    // The calls are in the same order as the expected lines below, since the whole output is
    // compared as one text. A refusal added here needs its line at the same place there.
    const std::string out = captured([&] {
      refused([] { return vc::make_knock_out("m", 0); });
      refused([] { return vc::make_knock_out("m", 4); });
      // The table above passes 2 to the same builder and gets an instruction; end_on_signal is
      // refused with a trace, unlike -1, which fails as a range_failure.
      refused([] { return vc::make_vantor_end_tool_exec(vc::end_on_signal); });
      refused([] { return vc::make_txt_en_evidence(1, "t", 0, -1); });
      // Behaviour 1 is refused for types 4 and 5 alike. The two calls after these pass types 0 and
      // 6, just outside the accepted 1 to 5.
      refused([] { return vc::make_add_question("m", "q", 4, 1, vc::yes_no_none::yn_yes, false, false, "", true); });
      refused([] { return vc::make_add_question("m", "q", 5, 1, vc::yes_no_none::yn_yes, false, false, "", true); });
      refused([] { return vc::make_add_question("m", "q", 0, 0, vc::yes_no_none::yn_yes, false, false, "", true); });
      refused([] { return vc::make_add_question("m", "q", 6, 0, vc::yes_no_none::yn_yes, false, false, "", true); });
    });
    // The output is compared only if every call was refused with the right error.
    return ok && same("traces", out,
                      "MAKE_KNOCK_OUT : bad value for LEVEL\n"
                      "MAKE_KNOCK_OUT : bad value for LEVEL\n"
                      "MAKE_VANTOR_END_TOOL_EXEC : bad value for TYP_END\n"
                      "MAKE_TXT_EN_EVIDENCE : END_I argument is illegal\n"
                      "MAKE_ADD_QUESTION : bad value for QUESTION_SB_BEHAVIOUR\n"
                      "MAKE_ADD_QUESTION : bad value for QUESTION_SB_BEHAVIOUR\n"
                      "MAKE_ADD_QUESTION : bad value for QUESTION_TYPE\n"
                      "MAKE_ADD_QUESTION : bad value for QUESTION_TYPE\n");
  });
}

// The list's current element is moved to the second line before the call. The builder must still
// produce all three lines, starting from the first, and leave the caller's position at 2.
TEST(Builders, MultiLineTextWalksAPrivateCopy) {
  lines::liste l;
  for (const char* s : {"one", "", "three"}) l = lines::ajouter_queue(vt_strings::to_vstring(s), l);
  l = lines::nieme_element(l, 2);
  gvi::programme p = vc::make_creer_texte_multi("txt", 7, l);
  EXPECT_EQ(lines::position_el_courant(l), 2);
  using prog = gvi::internal_glst_vexa_instruction;
  // An assertion that stops the test, so the loop does not run over a program of the wrong length.
  ASSERT_EQ(prog::taille_liste(p), 3);
  std::string all;
  // p itself is advanced, and ends past the last element; it still stands for the program, which
  // is destroyed through it below.
  for (p = prog::premier_element(p); !prog::el_courant_est_vide(p); p = prog::suivant(p))
    all += text(prog::contenu(p)) + "\n";
  // The number after 7 counts the lines from 1, and the empty line keeps its place as 0: instead
  // of being skipped.
  EXPECT_EQ(all, "CM(3:txt,7,1,1,3:one)\nCM(3:txt,7,2,1,0:)\nCM(3:txt,7,3,1,5:three)\n");
  // With no lines there is no instruction at all, not one with an empty text.
  EXPECT_TRUE(prog::est_vide(vc::make_creer_texte_multi("txt", 7, lines::liste{})));
  gvi::destroy_vexa_program(p);
}

} // namespace
