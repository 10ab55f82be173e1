/*
 * Checks how RD, DS and MI answers are decoded: what is refused, which numbers and text come out,
 * and what reaches the trace file. A decoder copies the text into the caller's buffer and returns
 * a record with its length, so the tests rebuild the text from the buffer and l_saisie. The trace
 * test runs in a child process because it changes the working directory and turns traces on.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <unistd.h>

#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/vexa/decodage_vexa_dialogue.hpp"
#include "UTILITAIRES/utilitaires_pour_fichiers_texte.hpp"
#include "tests/unit/support/child_process.hpp"
#include "tests/unit/support/temp_dir.hpp"

namespace {

namespace dvd = decodage_vexa_dialogue;
namespace rd = utilitaires_pour_fichiers_texte;

// A kept slot is found by exhaustion: after five refused answers, nb_max_fic_lect readers must
// still open. One slot held by a failed decode would make the filling loop throw before its end.
TEST(Decoding, BadAnswersGiveTheirReaderSlotBack) {
  std::array<char, 256> saisie{};
  // MI(3,20:ab) announces 20 characters but carries 2. MI(4,2:ok) is well formed but goes to
  // decode_rd, which must refuse an answer of another kind.
  for (const char* bad : {"MI(0,0:)", "MI(x,0:)", "MI(3,20:ab)", "RD", "MI(4,2:ok)"}) {
    if (std::string_view(bad).substr(0, 2) == "RD" || std::string_view(bad) == "MI(4,2:ok)")
      EXPECT_THROW(dvd::decode_rd(bad, saisie), dvd::bad_vexa) << bad;
    else
      EXPECT_THROW(dvd::decode_mi(bad, saisie), dvd::bad_vexa) << bad;
  }
  std::vector<rd::fic_txt_lect> slots;
  for (int k = 0; k < rd::nb_max_fic_lect; ++k)
    slots.push_back(rd::ouvrir_fichier(services_fichiers::empty_file_link, true));
  EXPECT_THROW(rd::ouvrir_fichier(services_fichiers::empty_file_link, true), range_failure);
  for (const auto s : slots) rd::ferme_fichier(s);
}

TEST(Decoding, TextIsTakenFromTheEndByItsLength) {
  std::array<char, 256> saisie{};
  // The announced length 7 covers a,b:(c) exactly, so the comma, colon and parentheses inside it
  // do not end the text.
  const auto r = dvd::decode_rd("RD(12,2,3,7:a,b:(c))", saisie);
  EXPECT_EQ(r.num_win, 12);
  EXPECT_EQ(r.num_rep, 2);
  EXPECT_EQ(r.modifie, 3);
  EXPECT_EQ(std::string(saisie.data(), static_cast<std::size_t>(r.l_saisie)), "a,b:(c)");
  const auto d = dvd::decode_ds("DS(4,3:x y)", saisie);
  EXPECT_EQ(d.num_win, 4);
  EXPECT_EQ(std::string(saisie.data(), static_cast<std::size_t>(d.l_saisie)), "x y");
  // The caller's buffer size is the limit.
  std::array<char, 4> small{};
  EXPECT_THROW(dvd::decode_mi("MI(1,5:hello)", small), dvd::bad_vexa);
  EXPECT_EQ(dvd::decode_mi("MI(1,4:hell)", small).l_saisie, 4);
}

// The answers of RD and DS may be a password: the trace file, of the
// decoder and of the word reader alike, holds their numbers but not their
// text; an interactive window's message (MI) is traced whole.
TEST(Decoding, AnswerTextsStayOutOfTheTraces) {
  in_child([] {
    temp_dir d;
    if (::chdir(d.path().c_str()) != 0) return false;
    namespace ut = utilitaires_traces;
    ut::init_trace("tr");
    ut::enable_trace(ut::categorie_de_traces::u_decodage_vexa_dialogue);
    ut::enable_trace(ut::categorie_de_traces::u_utilitaires_pour_fichiers_texte);
    std::array<char, 256> saisie{};
    const auto r = dvd::decode_rd("RD(2,1,1,6:s3cr3t)", saisie);
    bool ok = same("rd", std::string(saisie.data(), static_cast<std::size_t>(r.l_saisie)), "s3cr3t");
    const auto m = dvd::decode_ds("DS(4,7:hid,den)", saisie);
    ok = same("ds", std::string(saisie.data(), static_cast<std::size_t>(m.l_saisie)), "hid,den") && ok;
    ok = same("mi", std::to_string(dvd::decode_mi("MI(3,5:hello)", saisie).l_saisie), "5") && ok;
    const std::string traces = read_file(d.file("tr." + std::to_string(::getpid())));
    // The trace is cut at the first DS and MI headers, which works because the decodes above ran
    // in the order RD, DS, MI.
    const std::string rd_part = traces.substr(0, traces.find("--> DECODE_DS"));
    const std::string ds_part = traces.substr(0, traces.find("--> DECODE_MI")).substr(rd_part.size());
    const std::string mi_part = traces.substr(rd_part.size() + ds_part.size());
    // The fragments cr3, hid and den also catch a text traced in pieces, for instance cut at its
    // comma.
    for (const char* secret : {"s3cr3t", "cr3", "hid", "den"})
      if (traces.find(secret) != std::string::npos) ok = same("secret in traces", traces, "no " + std::string(secret));
    // The header masks the length with the text: 6:s3cr3t becomes ****. The length still shows on
    // a line of its own, checked below.
    ok = same("rd traces", rd_part.substr(0, rd_part.find('\n')), "--> DECODE_RD (\"RD(2,1,1,****)\")") && ok;
    ok = same("ds traces", ds_part.substr(0, ds_part.find('\n')), "--> DECODE_DS (\"DS(4,****)\")") && ok;
    for (const char* kept : {"RD(2\n", "La taille de la chaine : 6\n", "apres traitement : ****\n"})
      if (rd_part.find(kept) == std::string::npos) ok = same("rd traces", rd_part, kept);
    for (const char* kept : {"--> DECODE_MI (\"MI(3,5:hello)\")\n", "MI(3,5:hello)", "5:hello)\n",
                             "apres traitement : hello\n"})
      if (mi_part.find(kept) == std::string::npos) ok = same("mi traces", mi_part, kept);
    return ok;
  });
}

} // namespace
