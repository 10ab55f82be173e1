// The session's menu cache loader: the input is a menu cache file, a line
// "%%%%", then the VEXA cache file that draws the menu (no such line: no
// VEXA file). Both are put where the connected user's cache of a menu
// lies, and the menu is loaded from the cache as a session run by the
// front-end proxy does: the tree and the session context read, the VEXA
// file relayed to the front-end (here the console, which is closed). A
// cache that does not fit ends in no_cache_for_this_menu, the clean end.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/question_trees/gest_arbre_question.hpp"
#include "PLATE_FORME/sessions/menu_cache.hpp"
#include "TOOL_API/interface_environnement_internal.hpp"
#include "tests/fuzz/fuzz_platform.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace gaq = gest_arbre_question;

namespace {
const vt_strings::vstring key = vt_strings::to_vstring("PetriNet");
std::string menu_path;
std::string vexa_path;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // What the loader relays to the console goes nowhere.
  const int null = ::open("/dev/null", O_WRONLY);
  if (null >= 0) {
    std::fflush(stdout);
    ::dup2(null, STDOUT_FILENO);
    ::close(null);
  }
  corvane_fuzz::start_platform();
  corvane_fuzz::open_session();
  interface_environnement::internal::start_operational(interface_environnement::classe_executable::TOOL);
  using arch = donnees_environnement::vt_available_architectures;
  menu_path = services_fichiers::get_path(
      menu_cache::compute_cache_file_link(key, menu_cache::type_cache::MENU, {}, arch::NO_ARCHITECTURE_RELATED));
  vexa_path = services_fichiers::get_path(
      menu_cache::compute_cache_file_link(key, menu_cache::type_cache::VEXA, {}, arch::NO_ARCHITECTURE_RELATED));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string all(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = all.find("%%%%\n");
  std::ofstream(menu_path, std::ios::binary | std::ios::trunc) << all.substr(0, cut);
  if (cut == std::string::npos) {
    std::filesystem::remove(vexa_path);
  } else {
    std::ofstream(vexa_path, std::ios::binary | std::ios::trunc) << all.substr(cut + 5);
  }
  gaq::question_tree tree;
  try {
    menu_cache::load_from_cache(key, tree, false);
  } catch (const menu_cache::no_cache_for_this_menu&) {
  }
  gaq::dessaloc_qtree(tree);
  return 0;
}
