// Every numbered message the platform's code asks for has a text in each
// shipped catalogue. The code names a message by its constant or, in a few
// places, by its number in a call; both are collected from the sources.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "tests/unit/support/child_process.hpp"
#include "fs_fixture.hpp"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool is_word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Each identifier of the text with the position after it.
template <class Act>
void for_each_word(const std::string& text, Act act) {
  for (std::size_t i = 0; i < text.size();) {
    if (!is_word_char(text[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < text.size() && is_word_char(text[j])) ++j;
    act(text.substr(i, j - i), j);
    i = j;
  }
}

// Message number -> one source file that uses it: every constant of the
// message numbers, and the number given to a call that takes one.
std::map<int, std::string> used_messages() {
  const fs::path root = CORVANE_SOURCE_DIR;
  const fs::path header = root / "PLATE_FORME/os/framework_err_msg.hpp";
  std::map<std::string, int> names;
  {
    std::istringstream h(slurp(header));
    const std::string lead = "inline constexpr frmwrk_err_id ";
    std::string line;
    while (std::getline(h, line)) {
      if (line.rfind(lead, 0) != 0) continue;
      const auto eq = line.find(" = ");
      if (eq == std::string::npos) continue;
      names[line.substr(lead.size(), eq - lead.size())] = std::stoi(line.substr(eq + 3));
    }
  }
  EXPECT_GT(names.size(), 300u);

  const std::set<std::string> calls = {"get_message", "get_frmwrk_err_msg", "msg"};
  std::map<int, std::string> used;
  for (const char* dir : {"PLATE_FORME", "TOOL_API", "SYSTEM", "PARSERS", "UTILITAIRES", "INSTALL_DESINSTALL",
                          "TOOLS", "ADMINISTRATION"}) {
    if (!fs::exists(root / dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root / dir)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || e.path() == header) continue;
      if (ext != ".cpp" && ext != ".hpp" && ext != ".y" && ext != ".l") continue;
      const std::string text = slurp(e.path());
      const std::string where = fs::relative(e.path(), root).string();
      for_each_word(text, [&](const std::string& w, std::size_t after) {
        const auto n = names.find(w);
        if (n != names.end()) used.emplace(n->second, where);
        if (calls.count(w) == 0 || after >= text.size() || text[after] != '(') return;
        std::size_t k = after + 1;
        while (k < text.size() && text[k] == ' ') ++k;
        std::size_t d = k;
        while (d < text.size() && std::isdigit(static_cast<unsigned char>(text[d]))) ++d;
        if (d > k && !is_word_char(text[d])) used.emplace(std::stoi(text.substr(k, d - k)), where);
      });
    }
  }
  return used;
}

// Numbers with a non-empty text in a catalogue file.
std::set<int> catalogue(const std::string& language) {
  std::ifstream in(std::string(CORVANE_SOURCE_DIR) + "/PLATE_FORME/os/messages/frmwrk_msg." + language);
  EXPECT_TRUE(in) << language;
  std::set<int> numbers;
  std::string line;
  while (std::getline(in, line)) {
    const auto tab = line.find('\t');
    if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) continue;
    try {
      numbers.insert(std::stoi(line.substr(0, tab)));
    } catch (const std::exception&) {
    }
  }
  return numbers;
}

TEST(Catalogue, EveryMessageTheCodeUsesHasItsText) {
  const std::map<int, std::string> used = used_messages();
  EXPECT_FALSE(used.empty());
  for (const char* language : {"ENGLISH", "FRENCH"}) {
    const std::set<int> have = catalogue(language);
    for (const auto& [number, where] : used)
      EXPECT_TRUE(have.count(number)) << "frmwrk_msg." << language << " lacks message " << number << " (used in "
                                      << where << ")";
  }
}

// A started platform finds its catalogue in its administration directory.
TEST(Catalogue, LoadedFromTheAdministrationDirectory) {
  in_child([] {
    temp_dir d;
    enter(d);
    write_file("vt_basic_info", basic_info_lines);
    set_up_context(true, true);
    services_fichiers::init_services_fichiers(false);
    fs::create_directories("adm");
    write_file("adm/frmwrk_msg.FRENCH", "57\tLa connexion est fermee\n");
    framework_err_msg::load_catalogue(types_predefinis::languages::french);
    return same("text", framework_err_msg::internal_msg_erreur::get_message(57), "La connexion est fermee");
  });
}

}  // namespace
