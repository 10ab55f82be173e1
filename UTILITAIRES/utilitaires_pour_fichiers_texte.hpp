// The text-file reader: five process-wide reader slots. A file slot loads
// its whole file at open as entries of at most 350 characters (a longer
// line gives several; a line whose length is a multiple of 350 is followed
// by an empty entry; carriage returns are kept) and walks them with a
// cursor. An in-line slot (no file) only cuts texts into words.
//
// Reading returns the line at the cursor, then moves: forward past the end
// gives the empty text; backward without a current line fails with
// glst_chaine_variables::internal_glst_chv::illegal_use_of_liste_error.
// Words are the maximal runs of characters other than the slot's separator
// (a blank until indique_separateur).
//
// Every text result has a bounded-string form and a plain-string form
// (suffix _str). A slot not in use: gestion_fic_conf_error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace utilitaires_pour_fichiers_texte {

constexpr std::int32_t nb_max_fic_lect = 5;
constexpr char const_separateur = ' ';

// Reader slot number, 1 to 5.
using fic_txt_lect = std::int32_t;

VANTOR_FAILURE(gestion_fic_conf_error, "UTILITAIRES_POUR_FICHIERS_TEXTE.GESTION_FIC_CONF_ERROR");

// Lowest free slot (none: range_failure); loads the file unless en_ligne.
// Only a regular file is read, never waited on (a FIFO, a device or a
// directory is refused). A file that cannot be opened:
// io_exceptions::name_error saying why, no slot taken. With max_lignes
// above 0, only the first max_lignes entries are loaded and no more of the
// file is read.
fic_txt_lect ouvrir_fichier(const services_fichiers::file_link& nom, bool en_ligne);
fic_txt_lect ouvrir_fichier(const services_fichiers::file_link& nom, bool en_ligne, std::int32_t max_lignes);
void ferme_fichier(fic_txt_lect id);

// Holds a slot opened by ouvrir_fichier and gives it back when it goes out
// of scope, however the reading ends.
class slot_guard {
public:
  slot_guard(const services_fichiers::file_link& nom, bool en_ligne, std::int32_t max_lignes = 0)
      : id_(ouvrir_fichier(nom, en_ligne, max_lignes)) {}
  ~slot_guard() { ferme_fichier(id_); }
  slot_guard(const slot_guard&) = delete;
  slot_guard& operator=(const slot_guard&) = delete;
  fic_txt_lect id() const { return id_; }

private:
  fic_txt_lect id_;
};
void indique_separateur(fic_txt_lect id, char separateur);
void reset_fichier(fic_txt_lect id);
void go_fin_fichier(fic_txt_lect id);
// True when the cursor has no current line (both tests alike).
bool fin_de_fichier(fic_txt_lect id);
bool debut_de_fichier(fic_txt_lect id);

// The line nieme - 1 lines after the cursor (from line 1 when
// depuis_le_debut); the cursor then moves past it.
vt_strings::vstring recuperer_ligne(fic_txt_lect fich, std::int32_t nieme, bool depuis_le_debut);
std::string recuperer_ligne_str(fic_txt_lect fich, std::int32_t nieme, bool depuis_le_debut);
// The nieme following line that matches chaine: its first word (brutal
// false) or its beginning (brutal true), compared in upper case; lines
// shorter than chaine never match.
vt_strings::vstring recuperer_ligne(fic_txt_lect fich, std::string_view chaine, std::int32_t nieme,
                                    bool depuis_le_debut, bool brutal);
std::string recuperer_ligne_str(fic_txt_lect fich, std::string_view chaine, std::int32_t nieme,
                                bool depuis_le_debut, bool brutal);
// Mirrors of the two above, moving backward (from the last line when
// depuis_la_fin).
vt_strings::vstring recup_ligne_avant(fic_txt_lect fich, std::int32_t nieme, bool depuis_la_fin);
std::string recup_ligne_avant_str(fic_txt_lect fich, std::int32_t nieme, bool depuis_la_fin);
vt_strings::vstring recup_ligne_avant(fic_txt_lect fich, std::string_view chaine, std::int32_t nieme,
                                      bool depuis_la_fin, bool brutal);
std::string recup_ligne_avant_str(fic_txt_lect fich, std::string_view chaine, std::int32_t nieme,
                                  bool depuis_la_fin, bool brutal);
// The last line; the cursor is left on it.
vt_strings::vstring recuperer_derniere_ligne(fic_txt_lect fich);
std::string recuperer_derniere_ligne_str(fic_txt_lect fich);

vt_strings::vstring cherche_premier_mot(fic_txt_lect fich, const vt_strings::vstring& ligne);
std::string cherche_premier_mot_str(fic_txt_lect fich, const vt_strings::vstring& ligne);
// Word nieme of ligne; empty when there are fewer words.
vt_strings::vstring cherche_nieme_mot(fic_txt_lect fich, const vt_strings::vstring& ligne,
                                      std::int32_t nieme);
std::string cherche_nieme_mot_str(fic_txt_lect fich, const vt_strings::vstring& ligne,
                                  std::int32_t nieme);
// The same on a plain string (over 350 characters: string_too_long).
vt_strings::vstring cherche_nieme_mot_s(fic_txt_lect fich, std::string_view ligne, std::int32_t nieme);
std::string cherche_nieme_mot_s_str(fic_txt_lect fich, std::string_view ligne, std::int32_t nieme);
// The text after the last separator (empty when the line ends with one).
vt_strings::vstring cherche_dernier_mot(fic_txt_lect fich, const vt_strings::vstring& ligne);
std::string cherche_dernier_mot_str(fic_txt_lect fich, const vt_strings::vstring& ligne);

} // namespace utilitaires_pour_fichiers_texte
