#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "PARSERS/vexa_parser.hpp"
#include "PLATE_FORME/services_fichiers.hpp"
#include "PLATE_FORME/contexte_global.hpp"
#include "PLATE_FORME/current_display.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"
#include "tests/unit/foundations/child_process.hpp"
#include "tests/unit/foundations/temp_dir.hpp"

namespace {

namespace gvi = glst_vexa_instructions;
using prog = gvi::internal_glst_vexa_instruction;
using lines = glst_chaine_variables::internal_glst_chv;

std::string texts(const gvi::programme& p) {
  std::string r;
  for (const auto* n = p.premier.get(); n; n = n->suivant.get()) r += gvi::vexa_instruction_to_string_str(n->obj) + ";";
  return r;
}

void start() {
  gest_es_standard::init_gest_es_standard();
  contexte_global::init_global_context();
  contexte_global::set_execution_mode(true, true);
  current_display::init_current_display();
  interface_environnement::init_environnement_stand_alone();
}

TEST(Reading, FailuresLeaveTheProgramAndTheNextParseWorks) {
  in_child([] {
    start();
    temp_dir d;
    gvi::programme p = prog::ajouter_queue(gvi::create_vexa_instruction(gvi::type_vexa_instruction::it), {});
    const auto before = p;
    bool ok = true;
    try {
      vexa_parser::get_vexa_program(services_fichiers::create_file_link(d.file("missing")), p);
      ok = false;
    } catch (const io_exceptions::name_error&) {
    }
    write_file(d.file("bad"), "CN(5:place,1) XX");
    captured([&] {
      try {
        vexa_parser::get_vexa_program(services_fichiers::create_file_link(d.file("bad")), p);
        ok = false;
      } catch (const vexa_parser::vexa_syntaxic_error&) {
      }
    });
    ok = ok && p == before && texts(p) == "IT();";
    write_file(d.file("good"), "DB() CN(5:place,1) CT(4:name,1,2:p1) FB()");
    vexa_parser::get_vexa_program(services_fichiers::create_file_link(d.file("good")), p);
    return ok && same("program", texts(p), "DB();CN(5:place,1);CT(4:name,1,2:p1);FB();");
  });
}

TEST(Reading, ListFormNeverFollowsALeftOverWorkFile) {
  in_child([] {
    start();
    temp_dir d;
    std::filesystem::create_directory(d.path() / "work");
    write_file(d.file("vt_basic_info"), ".\n.\n.\n.\nwork\n.\n");
    write_file(d.file("target"), "keep");
    if (::chdir(d.path().c_str()) != 0) return false;
    services_fichiers::init_services_fichiers(true);
    const std::string work = "work/vexa_tmp_file." + std::to_string(::getpid());
    std::filesystem::create_symlink(d.file("target"), work);

    lines::liste l;
    l = lines::ajouter_queue(vt_strings::to_vstring("CN(5:place,12)"), l);
    l = lines::nieme_element(l, 1);
    gvi::programme p;
    vexa_parser::get_vexa_program(l, p);
    return same("program", texts(p), "CN(5:place,12);") && same("target", read_file(d.file("target")), "keep") &&
           !std::filesystem::exists(std::filesystem::symlink_status(work)) &&
           lines::position_el_courant(l) == 1;
  });
}

} // namespace
