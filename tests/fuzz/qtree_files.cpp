// Reference and service files: byte 0 picks the reader (odd: a reference
// file read as a descriptor, the service files it names recorded, not
// opened; even: a service file, read into the question tree of a fixed
// reference file naming it), the rest is the file. Syntax and semantic errors end in the parser's failures, the
// clean end.
#include <cstdint>

#include "PARSERS/qtree_parser.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/question_trees/gest_arbre_question.hpp"
#include "tests/fuzz/fuzz_platform.hpp"
#include "tests/fuzz/fuzz_support.hpp"
#include "tests/unit/support/platform_setup.hpp"

namespace gaq = gest_arbre_question;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::start_platform();
  platform_setup::connect_user("user", corvane_fuzz::scratch_dir());
  contexte_global::set_session_name("s");
  formalism_management::init_formalism_management();
  platform_setup::set_session_formalism("PetriNet");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool reference = (data[0] & 1) != 0;
  const std::string path = corvane_fuzz::write_file(reference ? "d.ref" : "x.serv", data + 1, size - 1);
  try {
    if (reference) {
      qtree_parser::service_ref_file_descriptor d;
      qtree_parser::acquire_ref_file_structure(services_fichiers::create_file_link(path), d);
    } else {
      static const std::string root = corvane_fuzz::write_file(
          "root.ref", "REFERENCE_FILE ('T') BEGIN SERVICE ('" + path + "') END\n");
      gaq::question_tree tree;
      qtree_parser::get_qtree(services_fichiers::create_file_link(root), vt_strings::to_vstring("user"), tree);
      gaq::dessaloc_qtree(tree);
    }
  } catch (const vantor_failure&) {
  }
  return 0;
}
