/*
 * Checks that the parser turns text into a program, from a file or from a list of lines, and that
 * a failed parse leaves no trace in the caller's program. Programs are compared through texts(),
 * which joins the text forms of their instructions. The main test goes full circle: builders make
 * instructions, their text is written to a file, and the parsed program must give the same text.
 * Each test runs in a child process and calls start() before parsing, so the platform state it
 * sets up stays out of the test process.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "PARSERS/vexa_parser.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/display/current_display.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"
#include "tests/unit/support/child_process.hpp"
#include "tests/unit/support/temp_dir.hpp"
#include "tests/unit/support/platform_setup.hpp"

namespace {

namespace gvi = glst_vexa_instructions;
using prog = gvi::internal_glst_vexa_instruction;
using lines = glst_chaine_variables::internal_glst_chv;

// The nodes are followed directly, so the list's current position plays no part. Every instruction
// is followed by a semicolon, as in DB();FB();, and an empty program gives an empty string.
std::string texts(const gvi::programme& p) {
  std::string r;
  for (const auto* n = p.premier.get(); n; n = n->suivant.get()) r += gvi::vexa_instruction_to_string_str(n->obj) + ";";
  return r;
}

void start() {
  platform_setup::start_stand_alone_tool();
}

TEST(Reading, FailuresLeaveTheProgramAndTheNextParseWorks) {
  in_child([] {
    start();
    temp_dir d;
    // The program starts with IT(), so that a failed parse which cleared or extended it would be
    // noticed.
    gvi::programme p = prog::ajouter_queue(gvi::create_vexa_instruction(gvi::type_vexa_instruction::it), {});
    const auto before = p;
    bool ok = true;
    try {
      vexa_parser::get_vexa_program(services_fichiers::create_file_link(d.file("missing")), p);
      ok = false;
    } catch (const io_exceptions::name_error&) {
    }
    // The valid CN comes before the unknown word, so the parser has already read an instruction
    // when it fails; that instruction must not reach p.
    write_file(d.file("bad"), "CN(5:place,1) XX");
    captured([&] {
      try {
        vexa_parser::get_vexa_program(services_fichiers::create_file_link(d.file("bad")), p);
        ok = false;
      } catch (const vexa_parser::vexa_syntaxic_error&) {
      }
    });
    // The text is checked as well as the equality because a copied list can share its cells with
    // p: an instruction emptied in place would change in both.
    ok = ok && p == before && texts(p) == "IT();";
    write_file(d.file("good"), "DB() CN(5:place,1) CT(4:name,1,2:p1) FB()");
    // The parser must start afresh after the syntax error, and the result replaces IT() instead of
    // following it.
    vexa_parser::get_vexa_program(services_fichiers::create_file_link(d.file("good")), p);
    return ok && same("program", texts(p), "DB();CN(5:place,1);CT(4:name,1,2:p1);FB();");
  });
}

TEST(Reading, ListFormNeverFollowsALeftOverWorkFile) {
  in_child([] {
    start();
    temp_dir d;
    std::filesystem::create_directory(d.path() / "work");
    // The fifth of the six lines names the directory where the work file is expected below.
    write_file(d.file("vt_basic_info"), ".\n.\n.\n.\nwork\n.\n");
    write_file(d.file("target"), "keep");
    if (::chdir(d.path().c_str()) != 0) return false;
    services_fichiers::init_services_fichiers(true);
    // The work file's name ends with the process number, here that of the child, so the test can
    // create a link under that name before the parser runs.
    const std::string work = "work/vexa_tmp_file." + std::to_string(::getpid());
    std::filesystem::create_symlink(d.file("target"), work);

    lines::liste l;
    l = lines::ajouter_queue(vt_strings::to_vstring("CN(5:place,12)"), l);
    // The current position is set to 1 so that the last check can tell whether the parser, which
    // goes through the list, moved it for the caller.
    l = lines::nieme_element(l, 1);
    gvi::programme p;
    vexa_parser::get_vexa_program(l, p);
    // Writing through the link would overwrite "keep" in the target. symlink_status looks at the
    // link itself, so one left behind is noticed whatever it points to.
    return same("program", texts(p), "CN(5:place,12);") && same("target", read_file(d.file("target")), "keep") &&
           !std::filesystem::exists(std::filesystem::symlink_status(work)) &&
           lines::position_el_courant(l) == 1;
  });
}

// What the builders write reads back as the same text wherever the parser
// reads that type: empty texts, texts holding the punctuation, a line
// feed or an 8-bit character, a 350-character text form, the extreme
// integers.
TEST(Reading, BuiltInstructionsReadBackAsWritten) {
  in_child([] {
    start();
    temp_dir d;
    namespace vc = vexa_constructor;
    using vi = gvi::vexa_instruction;
    // Uses the same separator as texts(), so that built and parsed instructions can be compared as
    // strings.
    const auto joined = [](const std::vector<vi>& is) {
      std::string r;
      for (const vi& i : is) r += gvi::vexa_instruction_to_string_str(i) + ";";
      return r;
    };
    // Each text is written with a line end after every instruction and read
    // with the file form; the program must give the same texts back.
    bool ok = true;
    const auto reads_back = [&](const std::vector<vi>& is) {
      std::string content;
      for (const vi& i : is) content += gvi::vexa_instruction_to_string_str(i) + "\n";
      write_file(d.file("text"), content);
      gvi::programme p;
      // An exception is printed inside the capture, so it ends up in out and fails the comparison
      // with an empty output; the remaining cases still run.
      const std::string out = captured([&] {
        try {
          vexa_parser::get_vexa_program(services_fichiers::create_file_link(d.file("text")), p);
        } catch (const vantor_failure& f) {
          std::cout << "exception " << f.name() << "\n";
        }
      });
      // ok stands last so that a new case is compared even after an earlier one failed.
      ok = same("read back", texts(p), joined(is)) && same("output", out, "") && ok;
      gvi::destroy_vexa_program(p);
    };

    // Four lines for the multi-line builder, among them an empty one and one in parentheses, which
    // the parser must not take for punctuation.
    lines::liste multi;
    for (const char* s : {"first, line", "", "(last)"}) multi = lines::ajouter_queue(vt_strings::to_vstring(s), multi);
    // The text of 336 characters brings its instruction to the limit: CT(1:n,3,336: takes 13
    // characters and the closing parenthesis 1, which makes 350.
    std::vector<vi> model = {vc::make_begin_model(),
                             vc::make_creer_noeud("place", 1),
                             vc::make_creer_noeud("", 2147483647),
                             vc::make_creer_connecteur("", -1, -2147483647, 0),
                             vc::make_creer_texte("name", 1, ""),
                             vc::make_creer_texte("", 1, "a,b)c:d (e"),
                             vc::make_creer_texte("name", 2, "two\nlines \xe9"),
                             vc::make_creer_texte("n", 3, std::string(336, 'x')),
                             vc::make_creer_boite("box", 4, 5),
                             vc::make_creer_boite("", 4, vc::page_never_opened),
                             vc::make_creer_boite("box", 4, 0),
                             vc::make_object_position(1, -20, 30)};
    // This builder returns a program rather than one instruction, so its elements are copied one
    // by one, before the end of the model is added.
    for (auto p = prog::premier_element(vc::make_creer_texte_multi("note", 5, multi)); !prog::el_courant_est_vide(p);
         p = prog::suivant(p))
      model.push_back(prog::contenu(p));
    model.push_back(vc::make_end_model());
    reads_back(model);
    // A layout file: positions without DB and FB.
    reads_back({vc::make_object_position(1, 2, 3), vc::make_object_position(-1, 0, 0)});

    // A question whose instructions the builders make, around a PQ as the
    // front-end writes it (with its integer, which the parser drops).
    {
      // reads_back cannot serve here because the text read and the text expected differ:
      // PQ(1:m,1:q,1) must come back as make_ask_for_service("m", "q") writes it, without the
      // final 1.
      const std::string q = "TQ(1:m,1:q,4,)\nDT()\nPQ(1:m,1:q,1)\nDE()\nQT(0:)\nQT(3:a,b)\nQO(-7)\nFE()\nFT()\n";
      write_file(d.file("question"), q);
      gvi::programme p;
      vexa_parser::get_vexa_program(services_fichiers::create_file_link(d.file("question")), p);
      ok = same("question", texts(p),
                joined({vc::make_etat_question("m", "q", 4, ""), vc::make_begin_transmission_question(),
                        vc::make_ask_for_service("m", "q"), vc::make_debut_ensemble(), vc::make_question_text(""),
                        vc::make_question_text("a,b"), vc::make_question_object(-7), vc::make_fin_ensemble(),
                        vc::make_end_transmission_question()})) &&
           ok;
      gvi::destroy_vexa_program(p);
    }

    // Session and platform instructions, one a text.
    const vi alone[] = {
        vc::make_end_session(2),
        vc::make_end_connection(),
        vc::make_vantor_ask_for_registration(1),
        vc::make_vantor_ask_for_registration(2),
        vc::make_vantor_answer_ask_for_reg(9, 1, 0),
        vc::make_vantor_answer_ask_for_reg(9, 1, 4),
        vc::make_vantor_release_registration(3),
        vc::make_vantor_ack_session(""),
        vc::make_vantor_ack_session("s,1)"),
        vc::make_vantor_end_tool_exec(0),
        vc::make_vantor_end_tool_exec(2),
        vc::make_vantor_state_message(""),
        vc::make_vantor_state_message("50%: done (ok)"),
        vc::make_vantor_fatal_pb(""),
        vc::make_vantor_fatal_pb(std::string(336, 'f')),
        vc::make_vantor_start_tool(3, 0, 3, 0, 3, 0, "", "", "", ""),
        vc::make_vantor_start_tool(1, 2, 3, 4, 5, 6, "tool, v", "1.0", "(c) me", "FRENCH"),
        vc::make_vantor_session_variable("", "", false),
        vc::make_vantor_session_variable("v", "x,y", true),
        vc::make_send_vexa_file("", false),
        vc::make_send_vexa_file("/tmp/a b", true),
        vc::make_lock_model(),
        vc::make_unlock_model(),
        vc::make_change_model(),
    };
    // One file for each instruction: a failure in one cannot hide the result of the next, and ok
    // gathers them all.
    for (const vi& i : alone) reads_back({i});
    return ok;
  });
}

} // namespace
