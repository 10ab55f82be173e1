// The menu cache and session files: byte 0 picks the reader (odd: a menu
// cache file loaded, saved, loaded again and saved again, the two saves
// equal; even: the user's session files "session_var.usr" and
// "services_tag.usr", both holding the input, read as the session context),
// the rest is the file. A misformed file ends in the platform's failures,
// the clean end.
#include <cstdint>
#include <cstdlib>

#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/question_trees/gest_arbre_question.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "tests/fuzz/fuzz_platform.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace gaq = gest_arbre_question;

namespace {
std::string session_dir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::start_platform();
  session_dir = corvane_fuzz::open_session();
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
