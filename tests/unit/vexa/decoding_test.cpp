#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "PLATE_FORME/vexa/decodage_vexa_dialogue.hpp"
#include "UTILITAIRES/utilitaires_pour_fichiers_texte.hpp"

namespace {

namespace dvd = decodage_vexa_dialogue;
namespace rd = utilitaires_pour_fichiers_texte;

TEST(Decoding, BadAnswersGiveTheirReaderSlotBack) {
  std::array<char, 256> saisie{};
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

} // namespace
