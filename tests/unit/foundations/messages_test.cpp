/*
 * Loads message catalogues, whose lines hold an id, a tab and a text, and checks the rendered
 * messages, the lines printed while loading and the exceptions thrown. Loaded texts and the
 * initialized flag belong to the message class instance, so a test has to load before it renders
 * and has to terminate before it loads again. Small files written on the spot cover parsing and
 * reload. The last test first reads the shipped catalogues as raw text, to compare the languages,
 * then loads them through the real parser.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "tests/unit/support/temp_dir.hpp"

namespace {

// With this empty hook, loading a missing file prints its problem and returns, as StatesAndReload
// expects. A second load without a term still throws panique_a_bord.
void no_panic() {}

// Each test renders through an instance of its own (own state), named by
// the tag N.
template <int N>
struct test_traits {
  static constexpr const char* name = "TEST_MSG";
  static constexpr std::int32_t nb_messages = 370;
  static constexpr char separator = '\t';
  static constexpr const char* insert_pattern = "$$";
  static void panic_when_pb_at_init() { no_panic(); }
};

const std::string fixtures = CORVANE_MESSAGE_FIXTURES;
const std::string shipped = CORVANE_SHIPPED_MESSAGES;

// Standard output of a catalogue load.
template <class M>
std::string load(const std::string& path) {
  ::testing::internal::CaptureStdout();
  // If this throws, the capture stays open, and GoogleTest allows one at a time. Loads expected to
  // throw therefore do their own capture.
  M::init_gest_message_generique(path);
  return ::testing::internal::GetCapturedStdout();
}

} // namespace

TEST(Messages, Rendering) {
  using M = gest_message_generique<test_traits<1>>;
  EXPECT_EQ(load<M>(fixtures + "/F"), "");
  struct Case { int num; std::vector<std::string> params; std::string expected; };
  // Parameters fill the "$$" marks from left to right. Unfilled marks stay, and surplus parameters
  // follow after " - ", separated by ", ". An inserted "$$" counts as a mark for the next
  // parameter, so "$$" then "z" puts z where the first one went.
  const Case cases[] = {
      {16, {"prod"}, "The tool prod ended before its end"},
      {20, {"a", "b"}, "a and b"},
      {20, {"a", "b", "c"}, "a and b - c"},
      {20, {"a", "b", "c", "d"}, "a and b - c, d"},
      {20, {}, "$$ and $$"},
      {20, {"a"}, "a and $$"},
      {20, {"", ""}, " and "},
      {21, {"$$", "z"}, "A z B $$"},
      {42, {"a", "b"}, "message file probably outdated (id # 42 - a, b)"},
      {42, {}, "message file probably outdated (id # 42)"},
  };
  for (const auto& c : cases) {
    glst_chaine_variables::internal_glst_chv::liste l;
    for (const auto& p : c.params)
      l = glst_chaine_variables::internal_glst_chv::ajouter_queue(vt_strings::to_vstring(p), l);
    EXPECT_EQ(M::get_message(c.num, l), c.expected) << c.num;
  }
  EXPECT_EQ(M::get_message(16, "x"), "The tool x ended before its end");
  EXPECT_EQ(M::get_message(20, "a", std::string("b"), "c", "d"), "a and b - c, d");
  EXPECT_EQ(M::get_message(16), "The tool $$ ended before its end");
  EXPECT_THROW(M::get_message(0), range_failure);
  // Two limits apply: 351 characters are refused as a parameter, while 330 are accepted but give a
  // text of 9 + 330 + 21 = 360, too long for the result.
  EXPECT_THROW(M::get_message(16, std::string(351, 'p')), vt_strings::string_too_long);
  EXPECT_THROW(M::get_message(16, std::string(330, 'p')), vt_strings::vstring_too_long);
}

TEST(Messages, LinesAndIds) {
  using M = gest_message_generique<test_traits<2>>;
  temp_dir d;
  const std::string long_text(320, 'L');
  write_file(d.file("cat"), "1\t$$\n2\tX$$\n 3 \tspaced\n12\t\n7\tfirst\n7\tsecond\n"
                            "+8\tplus\n0123456789\tnot an id\n9\t" + long_text + "\n10\tq\n");
  // The second warning comes from the line for id 9: 322 characters, of which 300 are read first,
  // leaving 22 L's with no id. The warning quotes the first ten.
  EXPECT_EQ(load<M>(d.file("cat")),
            "INIT_GEST_MESSAGE_GENERIQUE : Warning, value <0123456789> does not seems to be correct\n"
            "INIT_GEST_MESSAGE_GENERIQUE : Warning, value <" + long_text.substr(0, 10) +
                "> does not seems to be correct\n");
  EXPECT_EQ(M::get_message(1, "x"), "x");
  EXPECT_EQ(M::get_message(2, "y"), "Xy");
  EXPECT_EQ(M::get_message(3), "spaced");
  EXPECT_EQ(M::get_message(12), "message file probably outdated (id # 12)");  // empty text
  EXPECT_EQ(M::get_message(7), "second");
  EXPECT_EQ(M::get_message(8), "plus");
  // Read 300 characters at a time: the line's first 298 text characters,
  // the rest parsed as a line of its own.
  EXPECT_EQ(M::get_message(9), std::string(298, 'L'));
  // The leftover piece ends at its own newline, so the next line still loads.
  EXPECT_EQ(M::get_message(10), "q");
}

TEST(Messages, StatesAndReload) {
  using M = gest_message_generique<test_traits<3>>;
  EXPECT_THROW(M::get_message(16), M::gest_message_generique_not_initialized);
  EXPECT_THROW(M::term_gest_message_generique(), M::gest_message_generique_not_initialized);
  temp_dir d;
  write_file(d.file("a"), "5\tfive\n6\tsix\n");
  write_file(d.file("b"), "6\tSIX\n");
  load<M>(d.file("a"));
  ::testing::internal::CaptureStdout();
  // The refused load must leave the first catalogue usable, hence "six" below.
  EXPECT_THROW(M::init_gest_message_generique(d.file("b")), types_predefinis::panique_a_bord);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "INIT_GEST_MESSAGE_GENERIQUE : unit already initialized\n");
  EXPECT_EQ(M::get_message(6), "six");
  M::term_gest_message_generique();
  EXPECT_THROW(M::get_message(5), M::gest_message_generique_not_initialized);
  load<M>(d.file("b"));
  // Terminating blocks access but does not clear the texts; a reload only overwrites the ids it
  // contains.
  EXPECT_EQ(M::get_message(5), "five");  // kept from the first file
  EXPECT_EQ(M::get_message(6), "SIX");
  M::term_gest_message_generique();
  EXPECT_EQ(load<M>(d.file("none")), "problem while reading " + d.file("none") + "\n");
  // After a failed load, rendering falls back to the id and parameters instead of throwing, and
  // ignores the "five" kept earlier.
  EXPECT_EQ(M::get_message(5, "u1"), "Message # 5 - u1");
}

TEST(Messages, FrameworkInstance) {
  using framework_err_msg::internal_msg_erreur;
  EXPECT_EQ(load<internal_msg_erreur>(fixtures + "/F"), "");
  // Empty strings still count as parameters, so the two surplus ones leave " - , ".
  EXPECT_EQ(framework_err_msg::get_frmwrk_err_msg(20, "a", "b", "", ""), "a and b - , ");
  EXPECT_EQ(framework_err_msg::fm_err_premature_end_of_tool, 16);
  EXPECT_EQ(framework_err_msg::fm_form_not_installed_menu_item, 335);
  EXPECT_EQ(framework_err_msg::fm_msg_rsession_outdated, 335);
  EXPECT_EQ(framework_err_msg::fm_running_rsession_destroyed, 337);
  EXPECT_EQ(framework_err_msg::fm_msg_user_already_exist, 370);
  EXPECT_EQ(internal_msg_erreur::gest_message_generique_not_initialized().name(),
            "FRAMEWORK_ERR_MSG.INTERNAL_MSG_ERREUR.GEST_MESSAGE_GENERIQUE_NOT_INITIALIZED");
}

// The catalogues shipped with the platform load cleanly and agree.
TEST(Messages, ShippedCatalogues) {
  std::map<std::string, std::map<int, int>> marks;  // language -> id -> "$$" count
  for (const char* language : {"ENGLISH", "FRENCH"}) {
    const std::string path = shipped + "/" + std::string(framework_err_msg::framwrk_msg_file_name) + "." + language;
    const std::string content = read_file(path);
    ASSERT_FALSE(content.empty()) << path;
    std::istringstream lines(content);
    std::string line;
    std::set<int> seen;
    while (std::getline(lines, line)) {
      EXPECT_LE(line.size(), 300u) << path << ": " << line;
      // The unsigned type matters: where char is signed, bytes from 128 up would be negative and
      // pass.
      for (unsigned char c : line) EXPECT_LT(c, 128) << path << ": " << line;
      const auto tab = line.find('\t');
      ASSERT_NE(tab, std::string::npos) << line;
      const int id = std::stoi(line.substr(0, tab));
      EXPECT_TRUE(seen.insert(id).second) << path << ": id " << id << " twice";
      int count = 0;
      for (auto at = line.find("$$", tab); at != std::string::npos; at = line.find("$$", at + 2)) ++count;
      marks[language][id] = count;
    }
  }
  // Equal maps mean the same ids with the same number of marks, so one parameter list fits both
  // languages.
  EXPECT_EQ(marks["ENGLISH"], marks["FRENCH"]);
  EXPECT_EQ(marks["ENGLISH"][47], 1);
  EXPECT_EQ(marks["ENGLISH"][66], 2);

  using E = gest_message_generique<test_traits<4>>;
  EXPECT_EQ(load<E>(shipped + "/frmwrk_msg.ENGLISH"), "");
  using F = gest_message_generique<test_traits<5>>;
  // A separate instance is needed here, since a second load into the first would throw.
  EXPECT_EQ(load<F>(shipped + "/frmwrk_msg.FRENCH"), "");
}
