// The menu cache and session files: byte 0 picks the reader (odd: a menu
// cache file loaded, saved, loaded again and saved again, the two saves
// equal; even: the user's session files "session_var.usr" and
// "services_tag.usr", both holding the input, read as the session context),
// the rest is the file. A misformed file ends in the platform's failures,
// the clean end.
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/question_trees/gest_arbre_question.hpp"
#include "PLATE_FORME/sessions/gestion_utilisateurs.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"
#include "tests/fuzz/fuzz_support.hpp"
#include "tests/unit/support/platform_setup.hpp"

namespace gaq = gest_arbre_question;

namespace {
std::string session_dir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string& home = corvane_fuzz::scratch_dir();
  utilitaires_traces::init_trace("");
  contexte_global::init_global_context();
  contexte_global::set_execution_mode(true, false);
  platform_setup::connect_user("user", home);
  contexte_global::set_session_name("s1");
  gest_es_standard::init_gest_es_standard();
  current_display::init_current_display();
  framework_err_msg::internal_msg_erreur::init_gest_message_generique(home + "/no_catalogue");
  services_fichiers::init_services_fichiers(true);
  formalism_management::init_formalism_management();
  platform_setup::set_session_formalism("PetriNet");
  session_dir = "PetriNet/s1/VT_MNGR";
  std::filesystem::create_directories(home + "/" + session_dir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  gaq::question_tree tree;
  try {
    if ((data[0] & 1) != 0) {
      const auto link = [](const std::string& name) {
        return services_fichiers::create_file_link(corvane_fuzz::scratch_dir() + "/" + name);
      };
      corvane_fuzz::write_file("in.cache", data + 1, size - 1);
      gaq::load_question_tree(tree, link("in.cache"));
      gaq::save_question_tree(tree, link("one.cache"));
      gaq::dessaloc_qtree(tree);
      gaq::load_question_tree(tree, link("one.cache"));
      gaq::save_question_tree(tree, link("two.cache"));
      if (corvane_fuzz::read_file(corvane_fuzz::scratch_dir() + "/one.cache") !=
          corvane_fuzz::read_file(corvane_fuzz::scratch_dir() + "/two.cache"))
        std::abort();
    } else {
      corvane_fuzz::write_file(session_dir + "/session_var.usr", data + 1, size - 1);
      corvane_fuzz::write_file(session_dir + "/services_tag.usr", data + 1, size - 1);
      gaq::get_session_context(tree, false);
    }
  } catch (const vantor_failure&) {
  }
  gaq::dessaloc_qtree(tree);
  return 0;
}
