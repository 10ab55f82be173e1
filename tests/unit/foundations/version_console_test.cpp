/*
 * Covers version descriptors from building to parsing and banners, then the console unit and the
 * character table used on its output. Console calls work only between init_gest_es_standard and
 * term_gest_es_standard, a state shared by the process, so a test that starts the console must
 * also end it. The banners depend on both parts: the current version has to be set and the console
 * started.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "PLATE_FORME/os/interface_os_charset.hpp"
#include "PLATE_FORME/os/version_number_management.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"
#include "UTILITAIRES/utilitaires_pour_fichiers_texte.hpp"

using namespace version_number_management;

TEST(Versions, BuildOrderAndText) {
  EXPECT_EQ(build_version(0, 0, 1), (version_descriptor{0, 0, 1}));
  // build_version refuses 0.0.0, although parsing "0" further down does give {0, 0, 0}.
  EXPECT_THROW(build_version(0, 0, 0), version_management_error);
  // Parts compare as numbers: 2 is below 10, where a comparison of texts would say the opposite.
  EXPECT_TRUE(build_version(1, 2, 3) < build_version(1, 10, 0));
  EXPECT_TRUE(build_version(2, 0, 0) > build_version(1, 9, 9));
  const auto v = build_version(3, 1, 4);
  EXPECT_TRUE(v <= v);
  EXPECT_TRUE(v >= v);
  EXPECT_FALSE(v < v);
  EXPECT_FALSE(v > v);
  EXPECT_EQ(version_descriptor_to_string_str(build_version(10, 0, 12)), "10.0.12");
  EXPECT_EQ(version_descriptor_to_string(build_version(10, 0, 12)), vt_strings::to_vstring("10.0.12"));
  EXPECT_EQ(get_version_d2(v), 1);
}

TEST(Versions, Parsing) {
  struct Case { const char* text; version_descriptor expected; };
  // Only the first part has to be valid. The text is split at the dots and empty parts are
  // skipped, so "1..2" is 1.2.0; a later part that is not a natural number counts as 0, as in
  // "1.x.3", and a fourth part is ignored.
  const Case cases[] = {
      {"3", {3, 0, 0}},       {"3.1", {3, 1, 0}},     {"2.2.0", {2, 2, 0}},   {"1.2.3.4", {1, 2, 3}},
      {"1..2", {1, 2, 0}},    {"1.x.3", {1, 0, 3}},   {" 3 . 1 ", {3, 1, 0}}, {"3.-1", {3, 0, 0}},
      {"0", {0, 0, 0}},       {".4.", {4, 0, 0}},     {"+7", {7, 0, 0}},
      {"2147483647", {2147483647, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(string_to_version_descriptor(c.text), c.expected) << c.text;
  ::testing::internal::CaptureStdout();
  // Here the first part is at fault: no digits, a negative number, one above the 32-bit maximum, a
  // blank between digits, or two signs.
  for (const char* bad : {"x.1", "", "-3", "2147483648", "1 2", "++1"}) {
    EXPECT_THROW(string_to_version_descriptor(bad), version_management_error) << bad;
  }
  const std::string out = ::testing::internal::GetCapturedStdout();
  // Position 0 means the output starts with this message, printed for the first bad text.
  EXPECT_EQ(out.find("STRING_TO_VERSION_DESCRIPTOR : a version must have at least one digit\n"), 0u);
  // Every parse released its reader slot.
  namespace uft = utilitaires_pour_fichiers_texte;
  const auto id = uft::ouvrir_fichier(services_fichiers::empty_file_link, true);
  EXPECT_EQ(id, 1);
  uft::ferme_fichier(id);
  // A text over 350 characters fails on its length, before any question of version syntax.
  EXPECT_THROW(string_to_version_descriptor(std::string(351, '1')), vt_strings::string_too_long);
}

TEST(Versions, CurrentVersionAndBanners) {
  // Holds only as long as nothing in this process has called init_current_vantor_version.
  EXPECT_EQ(current_vantor_version::vt_framework_version, empty_version);
  current_vantor_version::init_current_vantor_version();
  EXPECT_EQ(current_vantor_version::vt_framework_version, (version_descriptor{2, 2, 0}));
  EXPECT_EQ(current_vantor_version::adm_kit_minimal_version, (version_descriptor{1, 4, 5}));
  // The version is set by now, but the banner is printed through the console, which is not started
  // yet.
  EXPECT_THROW(current_vantor_version::display_session_server_header(),
               gest_es_standard::gest_es_standard_not_initialized);
  gest_es_standard::init_gest_es_standard();
  ::testing::internal::CaptureStdout();
  current_vantor_version::display_session_server_header();
  current_vantor_version::display_parvis_proxy_header();
  const std::string out = ::testing::internal::GetCapturedStdout();
  gest_es_standard::term_gest_es_standard();
  const std::string credit = "[" + std::string(current_vantor_version::copy_rigth_string) + "]";
  EXPECT_EQ(out, "session_server 2.2.0 " + credit + "\nparvis_proxy 2.2.0 " + credit + "\n");
  EXPECT_GE(current_vantor_version::copy_rigth_string.size(), 1u);
  EXPECT_LE(current_vantor_version::copy_rigth_string.size(), 49u);
}

TEST(Console, StatesAndLines) {
  using namespace gest_es_standard;
  char buffer[5];
  EXPECT_THROW(affiche("x"), gest_es_standard_not_initialized);
  EXPECT_THROW(get_line(buffer), gest_es_standard_not_initialized);
  EXPECT_THROW(term_gest_es_standard(), gest_es_standard_not_initialized);
  init_gest_es_standard();
  EXPECT_THROW(init_gest_es_standard(), gest_es_standard_bad_use_error);

  // The 7-character line is read as 5 and 2, the one of 400 as 350 and 50, and "end" as 3 without
  // a line end; the next read finds nothing and throws.
  std::istringstream in("abcdefg\n" + std::string(400, 'z') + "\nend");
  // std::cin borrows the buffer of a local stream, so the old one must be put back before the test
  // returns.
  auto* old = std::cin.rdbuf(in.rdbuf());
  EXPECT_EQ(get_line(buffer), 5u);
  // get_line reports a count and may fill the buffer completely, so the length is passed and no
  // closing NUL is assumed.
  EXPECT_EQ(std::string(buffer, 5), "abcde");
  EXPECT_EQ(get_line(buffer), 2u);
  vt_strings::vstring v;
  get_line(v);
  EXPECT_EQ(v.l, 350);
  get_line(v);
  EXPECT_EQ(v.l, 50);
  EXPECT_EQ(get_line(buffer), 3u);
  EXPECT_THROW(get_line(buffer), io_exceptions::end_error);
  std::cin.rdbuf(old);

  const std::string text = "\x8e\r";
  ::testing::internal::CaptureStdout();
  affiche(text);
  affiche("");
  affiche(vt_strings::to_vstring("\xe5\xe7"));
  // The carriage return becomes a line end inside the text, and each call adds its own: two after
  // \xe9, one for the empty text, one after the dots.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\xe9\n\n\n..\n");
  // The conversion works on a copy; the caller's text keeps its bytes.
  EXPECT_EQ(text, "\x8e\r");
  term_gest_es_standard();
  init_gest_es_standard();  // may start again after term
  term_gest_es_standard();
}

TEST(Console, CharacterTable) {
  struct Case { unsigned char in; unsigned char out; };
  // Pairs of byte values, before and after. Of the values below 128 listed here, only 13 changes.
  const Case cases[] = {{65, 65}, {13, 10}, {10, 10}, {127, 127}, {128, 196}, {142, 233}, {159, 252},
                        {165, 186}, {167, 223}, {208, 45}, {209, 45}, {210, 34}, {213, 39}, {216, 255},
                        {229, 46}, {240, 46}, {255, 46}, {174, 198}, {191, 248}, {192, 191}};
  for (const auto& c : cases) {
    std::string s(1, static_cast<char>(c.in));
    interface_os::mac_str_to_iso_str(s);
    // Read as unsigned, because a plain char above 127 can be negative and would then not equal
    // the table value.
    EXPECT_EQ(static_cast<unsigned char>(s[0]), c.out) << int(c.in);
  }
  // The length is given so that the NUL stays inside the text. Conversion stops there: the first
  // byte changes, the same byte after the NUL does not.
  const std::string with_nul("\x8e\0\x8e", 3);
  EXPECT_EQ(interface_os::mac_str_to_iso_str_copy(with_nul), std::string("\xe9\0\x8e", 3));
}
