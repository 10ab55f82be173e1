/*
 * Checks reading through numbered slots: ouvrir_fichier takes a slot, the line calls move a cursor
 * forwards or backwards over its entries, and the word searches split a given line at the slot's
 * separator. An entry holds at most 350 characters, so a longer line comes out in pieces. Slots
 * belong to the process and stay taken until ferme_fichier, so the expected numbers hold only if
 * earlier tests closed theirs. Cases that switch traces on or might block run through in_child.
 * The last tests turn to how much of a file is read.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "PARSERS/regular_input.hpp"
#include "PLATE_FORME/model_store/file_link.hpp"
#include "TOOL_API/glst_chaine_variables.hpp"
#include "UTILITAIRES/utilitaires_pour_fichiers_texte.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "tests/unit/support/child_process.hpp"
#include "tests/unit/support/temp_dir.hpp"

using namespace utilitaires_pour_fichiers_texte;
using services_fichiers::create_file_link;
using services_fichiers::empty_file_link;
using illegal_use = glst_chaine_variables::internal_glst_chv::illegal_use_of_liste_error;

namespace {

// Opens a file slot on a file holding content; closes it at the end.
class reader {
public:
  explicit reader(const std::string& content) {
    // The file has to be written first: opening a missing one throws name_error.
    write_file(dir_.file("f"), content);
    id_ = ouvrir_fichier(create_file_link(dir_.file("f")), false);
  }
  ~reader() { ferme_fichier(id_); }
  fic_txt_lect id() const { return id_; }

private:
  // The destructor body closes the slot before this member is destroyed, so the directory outlives
  // the open slot.
  temp_dir dir_;
  fic_txt_lect id_;
};

// Stops on fin_de_fichier and not on an empty text, because a blank line is an entry of its own.
// The cursor is left past the last entry.
std::vector<std::string> all_entries(fic_txt_lect id) {
  std::vector<std::string> r;
  while (!fin_de_fichier(id)) r.push_back(recuperer_ligne_str(id, 1, false));
  return r;
}

using V = std::vector<std::string>;

} // namespace

TEST(Reader, EntriesOfAtMost350) {
  const std::string a350(350, 'a');
  struct Case { std::string content; V entries; };
  // A line of exactly 350 characters gives an extra empty entry, because its line end is met only
  // by the next read. With 351 characters the second entry is "b" and takes the line end with it;
  // 700 give two full entries and an empty one. A carriage return stays in the text.
  const Case cases[] = {
      {"", {}},
      {"one\ntwo", {"one", "two"}},
      {"x\r\n\n", {"x\r", ""}},
      {a350 + "\nz\n", {a350, "", "z"}},
      {a350 + "b\n", {a350, "b"}},
      {a350 + a350 + "\n", {a350, a350, ""}},
  };
  for (const auto& c : cases) {
    reader r(c.content);
    EXPECT_EQ(all_entries(r.id()), c.entries) << c.content.size();
    // Reading past the last entry gives an empty text and no failure. With the cursor off the
    // entries, the end and the start tests are both true.
    EXPECT_EQ(recuperer_ligne_str(r.id(), 1, false), "");
    EXPECT_TRUE(fin_de_fichier(r.id()));
    EXPECT_TRUE(debut_de_fichier(r.id()));
  }
}

TEST(Reader, SlotsAndFailures) {
  temp_dir d;
  std::vector<fic_txt_lect> ids;
  for (int i = 1; i <= 5; ++i) {
    // With true the slot needs no file, so the table can be filled using the empty link.
    ids.push_back(ouvrir_fichier(empty_file_link, true));
    EXPECT_EQ(ids.back(), i);
  }
  EXPECT_THROW(ouvrir_fichier(empty_file_link, true), range_failure);
  // Set before the close so that the reopened slot 3 can show it was forgotten: with the comma,
  // the second word of "a,b c" would be "b c".
  indique_separateur(ids[2], ',');
  ferme_fichier(ids[2]);
  // A number inside the table whose slot is closed is refused by each of these calls with the same
  // failure.
  EXPECT_THROW(ferme_fichier(ids[2]), gestion_fic_conf_error);
  EXPECT_THROW(fin_de_fichier(ids[2]), gestion_fic_conf_error);
  EXPECT_THROW(cherche_premier_mot(ids[2], vt_strings::to_vstring("a")), gestion_fic_conf_error);
  EXPECT_THROW(indique_separateur(ids[2], ';'), gestion_fic_conf_error);
  EXPECT_THROW(recup_ligne_avant(ids[2], 1, false), gestion_fic_conf_error);
  EXPECT_EQ(ouvrir_fichier(empty_file_link, true), 3);
  // Opened again: the separator is the blank.
  EXPECT_EQ(cherche_nieme_mot_s_str(3, "a,b c", 2), "c");
  // ids[2] is 3, the slot opened again above, so all five are released here.
  for (fic_txt_lect id : ids) ferme_fichier(id);
  EXPECT_THROW(ouvrir_fichier(create_file_link(d.file("missing")), false), io_exceptions::name_error);
  EXPECT_EQ(ouvrir_fichier(empty_file_link, true), 1);  // the failed open took no slot
  ferme_fichier(1);
}

TEST(Reader, BothDirectionsReturnTheLineAtTheCursor) {
  reader r("l1\nl2\nl3\n");
  const auto id = r.id();
  EXPECT_EQ(recuperer_ligne_str(id, 1, false), "l1");
  // The first read left the cursor on l2. Going back returns that line and then steps to l1, which
  // is why the next forward read gives l1 again.
  EXPECT_EQ(recup_ligne_avant_str(id, 1, false), "l2");
  EXPECT_EQ(recuperer_ligne_str(id, 1, false), "l1");
  // With true the count starts from the first line, wherever the cursor was.
  EXPECT_EQ(recuperer_ligne_str(id, 3, true), "l3");
  EXPECT_TRUE(fin_de_fichier(id));
  // With no line at the cursor a backward read throws, whereas a forward read gives an empty text.
  EXPECT_THROW(recup_ligne_avant(id, 1, false), illegal_use);
  EXPECT_EQ(recuperer_ligne_str(id, 4, true), "");
  EXPECT_EQ(recup_ligne_avant_str(id, 1, true), "l3");
  // The cursor is on l2 after l3 was returned; two lines back from there are l2 and l1. It then
  // falls off the front, which fin_de_fichier also reports as the end.
  EXPECT_EQ(recup_ligne_avant_str(id, 2, false), "l1");
  EXPECT_TRUE(fin_de_fichier(id));
  // Places the cursor on the last line, not after it, so a forward read still finds l3.
  go_fin_fichier(id);
  EXPECT_EQ(recuperer_ligne_str(id, 1, false), "l3");
  reset_fichier(id);
  EXPECT_EQ(recuperer_ligne_str(id, 2, false), "l2");
  EXPECT_EQ(recuperer_derniere_ligne_str(id), "l3");

  reader one("only");
  EXPECT_EQ(recup_ligne_avant_str(one.id(), 1, true), "only");
  EXPECT_THROW(recup_ligne_avant(one.id(), 1, false), illegal_use);
  EXPECT_EQ(recuperer_ligne_str(one.id(), 1, false), "");
  EXPECT_TRUE(fin_de_fichier(one.id()));

  reader empty("");
  // Even starting from the end there is no line to return here, so the backward read throws; the
  // last-line call gives an empty text instead.
  EXPECT_THROW(recup_ligne_avant(empty.id(), 1, true), illegal_use);
  EXPECT_EQ(recuperer_derniere_ligne_str(empty.id()), "");
}

TEST(Reader, KeySearch) {
  reader r("PLACE p1\nplace\nPL\nplaces x\nplace q\n");
  const auto id = r.id();
  // Case is ignored, so "PLACE p1" is the first match and "place" the second.
  EXPECT_EQ(recuperer_ligne_str(id, "PLACE", 2, true, false), "place");
  // The last argument set to true accepts a key that only begins the line. With false the first
  // word must equal the key, which is why the next search passes over "places x".
  EXPECT_EQ(recuperer_ligne_str(id, "PL", 2, true, true), "place");
  // After a find the cursor is past it: the next match follows.
  EXPECT_EQ(recuperer_ligne_str(id, "place", 1, false, false), "place q");
  EXPECT_EQ(recuperer_ligne_str(id, "place", 1, false, false), "");
  EXPECT_TRUE(fin_de_fichier(id));
  EXPECT_EQ(recuperer_ligne_str(id, "placesx", 1, true, true), "");  // shorter lines skipped
  EXPECT_EQ(recup_ligne_avant_str(id, "PLACE", 1, true, false), "place q");
  // Going back from "places x", the matches are "place" and then "PLACE p1"; the cursor is then
  // off the front, and the next search throws.
  EXPECT_EQ(recup_ligne_avant_str(id, "place", 2, false, false), "PLACE p1");
  EXPECT_THROW(recup_ligne_avant(id, "place", 1, false, false), illegal_use);
  EXPECT_THROW(recup_ligne_avant(id, "nothing", 1, true, true), illegal_use);
}

TEST(Reader, Words) {
  const fic_txt_lect id = ouvrir_fichier(empty_file_link, true);
  using vt_strings::to_vstring;
  struct Case { const char* line; V words; const char* last; };
  // Blanks in front are skipped and a run of them separates once. A blank at the end leaves an
  // empty last word, so "abc def " ends in "" while "abc" ends in "abc". A tab is ordinary text.
  const Case blanks[] = {
      {"  abc   def ", {"abc", "def", ""}, ""},
      {"abc def ", {"abc", "def", ""}, ""},
      {"abc", {"abc", ""}, "abc"},
      {"", {"", ""}, ""},
      {"    ", {"", ""}, ""},
      {"a\tb c", {"a\tb", "c"}, "c"},
  };
  for (const auto& c : blanks) {
    // Words are numbered from 1; asking beyond the last gives an empty text.
    for (std::size_t n = 0; n < c.words.size(); ++n)
      EXPECT_EQ(cherche_nieme_mot_str(id, to_vstring(c.line), static_cast<int>(n + 1)), c.words[n])
          << "[" << c.line << "] " << n + 1;
    EXPECT_EQ(cherche_dernier_mot_str(id, to_vstring(c.line)), c.last) << c.line;
  }
  EXPECT_EQ(cherche_premier_mot_str(id, to_vstring("  first second")), "first");
  indique_separateur(id, ',');
  // The comma follows the same rules as the blank: the leading one is skipped and the double one
  // counts once, so the words are a, b and c.
  EXPECT_EQ(cherche_nieme_mot_s_str(id, ",a,,b,c,", 3), "c");
  EXPECT_EQ(cherche_nieme_mot_s_str(id, ",a,,b,c,", 4), "");
  EXPECT_THROW(cherche_nieme_mot_s(id, std::string(351, 'a'), 1), vt_strings::string_too_long);
  ferme_fichier(id);
}

TEST(Reader, EntryAndExitTraces) {
  in_child([] {
    temp_dir d;
    write_file(d.file("f"), "a b\n");
    utilitaires_traces::init_trace("");
    utilitaires_traces::enable_trace(utilitaires_traces::categorie_de_traces::u_utilitaires_pour_fichiers_texte);
    const std::string path = d.file("f");
    fic_txt_lect id = 0;
    const std::string out = captured([&] {
      id = ouvrir_fichier(create_file_link(path), false);
      recuperer_ligne(id, 1, false);
      // The file has one entry, so this read finds none and its empty result is traced as
      // chaine_vide.
      recuperer_ligne(id, 1, false);
      fin_de_fichier(id);
      // The expected trace shows that the first word is fetched as word number 1 by the general
      // search.
      cherche_premier_mot(id, vt_strings::to_vstring("x y"));
      cherche_dernier_mot(id, vt_strings::to_vstring("x y"));
      ferme_fichier(id);
    });
    return same("traces", out,
                "--> OUVRIR_FICHIER (" + path + ", FALSE)\n"
                "<-- OUVRIR_FICHIER ramene 1\n"
                "--> RECUPERER_LIGNE ( 1, 1)\n"
                "<-- RECUPERER_LIGNE ramene <a b>\n"
                "--> RECUPERER_LIGNE ( 1, 1)\n"
                "<-- RECUPERER_LIGNE ramene <chaine_vide>\n"
                "--> FIN_DE_FICHIER ( 1)\n"
                "<-- FIN_DE_FICHIER ramene TRUE\n"
                "<<-- CHERCHE_PREMIER_MOT\n"
                "--> CHERCHE_NIEME_MOT ( 1,\n"
                "      x y,\n"
                "       1)\n"
                "<-- CHERCHE_NIEME_MOT ramene <x>\n"
                "--> CHERCHE_DERNIER_MOT ( 1,\n"
                "      x y)\n"
                "<-- CHERCHE_DERNIER_MOT ramene <y>\n"
                "--> FERME_FICHIER ( 1)\n"
                "                    LECT_EN_LIGNE ( 1) = FALSE\n"
                "<-- FERME_FICHIER\n");
  });
}

// Only a regular file is read, at once: a FIFO, a link to a device that
// never ends, a directory are refused with what they are (the alarm fails a
// reader that waits or reads without end).
TEST(Reader, OnlyRegularFilesAreRead) {
  // An alarm that goes off ends the child process alone, and the test program can go on.
  in_child([] {
    ::alarm(20);
    temp_dir d;
    ::mkfifo(d.file("fifo").c_str(), 0600);
    ::symlink("/dev/zero", d.file("zero").c_str());
    std::filesystem::create_directory(d.file("dir"));
    bool ok = true;
    const std::pair<const char*, const char*> cases[] = {{"fifo", "is not a regular file"},
                                                         {"zero", "is not a regular file"},
                                                         {"dir", "is a directory"},
                                                         {"none", "not found"}};
    for (const auto& [name, reason] : cases) {
      const std::string path = d.file(name);
      try {
        // Getting past this call means the file was read. The slot is closed again, and "read"
        // then differs from the reason, which fails the case.
        ferme_fichier(ouvrir_fichier(create_file_link(path), false));
        ok = same(name, "read", reason);
      } catch (const io_exceptions::name_error& e) {
        ok = same(name, e.what(), "OUVRIR_FICHIER : cannot open " + path + " : " + reason) && ok;
      }
      parsers_input::regular_stream s(path);
      // The comparison stands before && ok, so it is made even when an earlier one failed.
      ok = same(std::string(name) + " stream", s.is_open() ? "open" : s.reason(), reason) && ok;
    }
    return ok;
  });
}

// Reading the first n entries reads no more of the file than they take,
// and gives the entries a whole read gives first, at every n, whatever the
// lengths of the lines around the 350-character cut.
TEST(Reader, FirstEntriesOnly) {
  const std::string a350(350, 'a');
  // Ten entries: x, an empty one, 350 a and an empty one, 350 a and b, twice 350 c and an empty
  // one, and last.
  const std::string text = "x\n\n" + a350 + "\n" + a350 + "b\n" + std::string(700, 'c') + "\nlast";
  temp_dir d;
  write_file(d.file("f"), text);
  const auto link = create_file_link(d.file("f"));
  const fic_txt_lect whole = ouvrir_fichier(link, false);
  const V all = all_entries(whole);
  ferme_fichier(whole);
  ASSERT_EQ(all.size(), 10u);
  // 11 is one more than there are entries; the limit is then without effect, and min keeps the
  // expected range inside all.
  for (std::int32_t n = 1; n <= 11; ++n) {
    const fic_txt_lect id = ouvrir_fichier(link, false, n);
    const V first = all_entries(id);
    ferme_fichier(id);
    EXPECT_EQ(first, V(all.begin(), all.begin() + std::min<std::size_t>(all.size(), static_cast<std::size_t>(n))))
        << n;
  }
  // Past the first entries, nothing is read: a sparse file of 64 GB starts
  // as quickly as a small one.
  write_file(d.file("big"), "one\ntwo\n");
  // The added bytes read as zeros with no line end among them, so a search for a third entry would
  // run through the whole 64 GB.
  std::filesystem::resize_file(d.file("big"), std::uintmax_t{64} << 30);
  const fic_txt_lect id = ouvrir_fichier(create_file_link(d.file("big")), false, 2);
  EXPECT_EQ(all_entries(id), (V{"one", "two"}));
  ferme_fichier(id);
}

// The opener's bounds: a file over the bound is refused whole, or cut to
// its first bytes where the reader never looks further.
TEST(Reader, RegularStreamBounds) {
  temp_dir d;
  write_file(d.file("f"), "0123456789");
  // One below the size of the file, exactly the size, and one above it.
  for (std::size_t limit : {9u, 10u, 11u}) {
    parsers_input::regular_stream whole(d.file("f"), limit);
    EXPECT_EQ(whole.is_open(), limit >= 10) << limit;
    EXPECT_EQ(whole.str(), limit >= 10 ? "0123456789" : "") << limit;
    if (limit < 10) {
      EXPECT_EQ(whole.reason(), "is longer than 9 bytes");
    }
    // With true the bound cuts and does not refuse: at 9 the text is "012345678", and at 10 or 11
    // it is complete.
    parsers_input::regular_stream cut(d.file("f"), limit, true);
    EXPECT_TRUE(cut.is_open());
    EXPECT_EQ(cut.str(), std::string("0123456789").substr(0, limit)) << limit;
  }
}
