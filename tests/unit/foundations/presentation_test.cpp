/*
 * Drives the text output slots, the margins and the 350-character file links against real files in
 * a temporary directory. A slot is taken by create or open, fed by ecrire and new_line, and given
 * back by close, abandon or delete_; the file is then read back and compared as a whole. Slots and
 * margins live in tables shared by the process, so a test must give back what it took, or a later
 * one that expects slot 1 or a free table fails.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "UTILITAIRES/presentation.hpp"
#include "tests/unit/support/temp_dir.hpp"

using namespace presentation;
using services_fichiers::create_file_link;

TEST(FileLink, JoinsAndBounds) {
  using namespace services_fichiers;
  EXPECT_EQ(fl_length(empty_file_link), 0);
  EXPECT_EQ(get_path(empty_file_link), "");
  EXPECT_EQ(fl_length(create_file_link(std::string(350, 'a'))), 350);
  EXPECT_THROW(create_file_link(std::string(351, 'a')), vt_strings::string_too_long);
  // 300 + 50 just fits; 300 + 51 fails on the result with vstring_too_long. A single operand of
  // 351 fails earlier, on its own conversion, with string_too_long, even when the other side is
  // empty.
  const file_link l300 = create_file_link(std::string(300, 'd'));
  EXPECT_EQ(fl_length(l300 & std::string(50, 'f')), 350);
  EXPECT_THROW(l300 & std::string(51, 'f'), vt_strings::vstring_too_long);
  EXPECT_THROW(std::string(351, 'f') & empty_file_link, vt_strings::string_too_long);
  // Joining adds and removes no separator, hence the doubled slash in "a//b".
  EXPECT_EQ(get_path(create_file_link("dir") & "/file"), "dir/file");
  EXPECT_EQ(get_path("/r" & create_file_link("dir")), "/rdir");
  EXPECT_EQ(get_path(create_file_link("a/") & create_file_link("/b")), "a//b");
}

TEST(Presentation, RewriteSlots) {
  temp_dir d;
  const auto name = create_file_link(d.file("f"));
  write_file(d.file("f"), "old content\n");
  fic_txt f = create(name);
  ecrire(f, "a", "b", "c", true);
  // The last argument says whether the line ends here. This one stays open, so close has to supply
  // its line end.
  ecrire(f, std::string("x"), false);
  // Written beside it: the old file is whole until the slot is closed.
  EXPECT_EQ(read_file(d.file("f")), "old content\n");
  close(f);  // ends the unfinished line
  EXPECT_EQ(read_file(d.file("f")), "abc\nx\n");
  // Abandoned, and by write_and_close on a failure: the old file stays.
  f = create(name);
  ecrire(f, "half", false);
  abandon(f);
  // The writer's own exception must come through unchanged, after the slot has been dropped.
  EXPECT_THROW(write_and_close(create(name), [] { throw range_failure("writer failed"); }), range_failure);
  EXPECT_EQ(read_file(d.file("f")), "abc\nx\n");
  // A link or a named pipe at the name is refused, never written through.
  write_file(d.file("target"), "target\n");
  std::filesystem::create_symlink(d.file("target"), d.file("link"));
  ASSERT_EQ(::mkfifo(d.file("pipe").c_str(), 0600), 0);
  for (const char* n : {"link", "pipe"}) {
    EXPECT_THROW(create(create_file_link(d.file(n))), io_exceptions::use_error) << n;
    // Append mode checks nothing at open: the slot is granted and the refusal comes with the first
    // ecrire. The slot is still held then, so abandon has to free it.
    const fic_txt a = open(create_file_link(d.file(n)), true);
    EXPECT_THROW(ecrire(a, "x", true), io_exceptions::use_error) << n;
    abandon(a);
  }
  EXPECT_EQ(read_file(d.file("target")), "target\n");
  // Four entries are f, target, link and pipe; a fifth would be a work file left behind by one of
  // the slots.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(d.path()), std::filesystem::directory_iterator()), 4);

  close(create(name));  // created and closed unwritten: one line end
  EXPECT_EQ(read_file(d.file("f")), "\n");

  write_file(d.file("f"), "zz\n");
  // Opened with false, the file is rewritten: "zz" is gone and just the two line ends remain. The
  // line is already finished, so close adds no third one.
  f = open(name, false);
  new_line(f, 2);
  close(f);
  EXPECT_EQ(read_file(d.file("f")), "\n\n");

  EXPECT_THROW(open(create_file_link(d.file("missing")), false), io_exceptions::name_error);
  EXPECT_FALSE(std::filesystem::exists(d.file("missing")));
  EXPECT_THROW(create(create_file_link(d.file("no/dir/f"))), io_exceptions::name_error);
  // The failed opens took no slot.
  const fic_txt next = create(name);
  EXPECT_EQ(next.n, 1);
  delete_(next);
  EXPECT_FALSE(std::filesystem::exists(d.file("f")));
}

TEST(Presentation, SlotTableLimits) {
  temp_dir d;
  std::vector<fic_txt> slots;
  // The table holds 61 slots, numbered from 1 and handed out in order.
  for (int i = 1; i <= 61; ++i) {
    std::string name = "f";
    name += std::to_string(i);
    slots.push_back(create(create_file_link(d.file(name))));
    EXPECT_EQ(slots.back().n, i);
  }
  EXPECT_THROW(create(create_file_link(d.file("extra"))), too_many_files);
  EXPECT_FALSE(std::filesystem::exists(d.file("extra")));
  // Index 6 holds slot 7. It is the one free slot at this point, so the next open must receive 7
  // again.
  close(slots[6]);
  EXPECT_EQ(open(create_file_link(d.file("f7")), true).n, 7);
  // slots[6] still carries the number 7, now owned by the append slot, so this loop closes that
  // one too.
  for (const fic_txt& f : slots) close(f);
  // A number within 1..61 whose slot is free is a status error; 0 and 62 lie outside the table and
  // are range failures.
  EXPECT_THROW(close(fic_txt{7}), io_exceptions::status_error);  // now free
  EXPECT_THROW(close(fic_txt{62}), range_failure);
  EXPECT_THROW(ecrire(fic_txt{0}, "x", true), range_failure);
}

TEST(Presentation, AppendSlots) {
  temp_dir d;
  const auto name = create_file_link(d.file("log"));
  const fic_txt f = open(name, true);
  EXPECT_FALSE(std::filesystem::exists(d.file("log")));  // not touched
  // Appending does not create a missing file. The failed write leaves the slot usable, and it
  // works once the file exists.
  EXPECT_THROW(ecrire(f, "ab", false), io_exceptions::name_error);
  write_file(d.file("log"), "first\n");  // created by someone else
  ecrire(f, "ab", false);
  ecrire(f, "cd", true);
  ecrire(f, "", true);
  // "ab" and "cd" share a line, the empty text with true gives a blank line, and "tail" gets its
  // line end from close.
  ecrire(f, "tail", false);
  close(f);
  EXPECT_EQ(read_file(d.file("log")), "first\nabcd\n\ntail\n");

  close(open(name, true));  // idle append slot: file left as it was
  EXPECT_EQ(read_file(d.file("log")), "first\nabcd\n\ntail\n");

  // An empty call opens the file but adds nothing.
  const fic_txt g = open(name, true);
  ecrire(g, "", false);
  close(g);
  EXPECT_EQ(read_file(d.file("log")), "first\nabcd\n\ntail\n");

  // A link may hold 350 characters, yet open refuses this path of 201.
  EXPECT_THROW(open(create_file_link(std::string(201, 'p')), true), range_failure);
  const fic_txt h = open(name, true);
  EXPECT_EQ(h.n, 1);
  delete_(h);
  EXPECT_FALSE(std::filesystem::exists(d.file("log")));
}

TEST(Presentation, Margins) {
  temp_dir d;
  const auto name = create_file_link(d.file("m"));
  const identificateur_marge m = creer_marge(4);
  EXPECT_EQ(nb_decalages(m), 4);
  // Two steps of 4 blanks put the next lines at column 8.
  decalage_a_droite(m, 2);
  const fic_txt f = create(name);
  ecrire(f, m, "x", true);
  // Three steps back from two is refused and changes nothing: the next line still starts with 8
  // blanks.
  EXPECT_THROW(decalage_a_gauche(m, 3), marge_error);
  ecrire(f, m, "a", "b", true);
  decalage_a_gauche(m, 1);
  // Writes the 4 blanks of the remaining step alone; marge_nulle then adds none before "y".
  ecrire_marge(f, m);
  ecrire(f, marge_nulle, "y", true);
  close(f);
  EXPECT_EQ(read_file(d.file("m")), "        x\n        ab\n    y\n");

  // m is margin 1, so 60 more fill the table of 61.
  std::vector<identificateur_marge> more{m};
  for (int i = 2; i <= 61; ++i) more.push_back(creer_marge(1));
  EXPECT_THROW(creer_marge(1), marge_error);
  supprime_marge(more[4]);
  EXPECT_THROW(nb_decalages(more[4]), marge_error);
  EXPECT_THROW(decalage_a_droite(more[4], 1), marge_error);
  // The freed number 5 is reused with its own width of 3 and starts at 0 steps, whatever its
  // former owner had.
  const identificateur_marge again = creer_marge(3);
  EXPECT_EQ(again.n, 5);
  EXPECT_EQ(nb_decalages(again), 3);
  const fic_txt g = create(name);
  ecrire(g, again, "z", true);  // 0 steps: no spaces
  close(g);
  EXPECT_EQ(read_file(d.file("m")), "z\n");
  // more[4] and again carry the same number, so this frees the reused margin as well.
  for (const auto& k : more) supprime_marge(k);
}

TEST(Presentation, RightShiftBeyondTheNaturalRange) {
  // The step count stays a natural: a shift past 2147483647 steps is a
  // range failure and leaves the steps as they were.
  const identificateur_marge m = creer_marge(0);
  decalage_a_droite(m, INT32_MAX - 1);
  EXPECT_THROW(decalage_a_droite(m, 2), range_failure);
  decalage_a_droite(m, 1);
  EXPECT_THROW(decalage_a_droite(m, 1), range_failure);
  // Going back by the whole range succeeds only if the two refused shifts left the count at
  // exactly 2147483647.
  decalage_a_gauche(m, INT32_MAX);
  EXPECT_THROW(decalage_a_gauche(m, 1), marge_error);  // back at 0 steps
  supprime_marge(m);
}

// Whether a file can be made leaves the file system as it found it, and
// fails as the making would.
TEST(Presentation, CheckCreatableChangesNothing) {
  temp_dir d;
  std::filesystem::create_directory(d.file("dir"));
  write_file(d.file("kept"), "kept text");
  enum class outcome { fine, name, use };
  const struct {
    const char* name;
    outcome expected;
  } cases[] = {
      {"kept", outcome::fine},
      {"new", outcome::fine},
      {"missing/new", outcome::name},
      {"dir", outcome::use},
  };
  // An existing file or a free name in an existing directory is fine; a missing parent is a name
  // error, a directory at the name a use error.
  for (const auto& c : cases) {
    outcome got = outcome::fine;
    try {
      check_creatable(create_file_link(d.file(c.name)));
    } catch (const io_exceptions::name_error&) {
      got = outcome::name;
    } catch (const io_exceptions::use_error&) {
      got = outcome::use;
    }
    EXPECT_EQ(got, c.expected) << c.name;
  }
  EXPECT_EQ(read_file(d.file("kept")), "kept text");
  EXPECT_FALSE(std::filesystem::exists(d.file("new")));
  EXPECT_TRUE(std::filesystem::is_directory(d.file("dir")));
}
