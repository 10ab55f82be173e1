// The five reader slots. A file slot holds its entries in file order with
// a cursor index (-1: no current line).

#include "UTILITAIRES/utilitaires_pour_fichiers_texte.hpp"

#include <array>
#include <optional>
#include <vector>

#include "PARSERS/regular_input.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/images.hpp"
#include "UTILITAIRES/text_lines.hpp"

namespace utilitaires_pour_fichiers_texte {

using vt_strings::vstring;

namespace {

// One reader's whole state. An in-line slot keeps lines empty and cur at -1, so for it the line
// readers behave as on an empty file.
struct slot {
  bool fic_ouvert = false;
  bool lect_en_ligne = false;
  char separateur = const_separateur;
  std::vector<vstring> lines;
  std::ptrdiff_t cur = -1;

  bool has_current() const { return cur >= 0; }
  // With 3 lines, moving on from index 2 gives -1, not 3. From -1 it would restart at index 0, so
  // callers test has_current first. The cast keeps the comparison signed.
  void forward() { cur = cur + 1 < static_cast<std::ptrdiff_t>(lines.size()) ? cur + 1 : -1; }
  void backward() { cur = cur - 1; }
  void to_first() { cur = lines.empty() ? -1 : 0; }
  // An empty list gives 0 - 1 = -1, which is already the "no current line" value.
  void to_last() { cur = static_cast<std::ptrdiff_t>(lines.size()) - 1; }
};

std::array<slot, nb_max_fic_lect + 1> slots;  // index 0 unused

void tr(const std::string& text) {
  utilitaires_traces::affiche_trace(
      utilitaires_traces::categorie_de_traces::u_utilitaires_pour_fichiers_texte, text, true);
}

std::string text_of(const vstring& v) { return vt_strings::to_string(v); }

// Gate for the slot functions: the number is checked before it indexes the array, then the slot
// must be open. Number 6 gives range_failure, while a closed slot 3 gives gestion_fic_conf_error.
// The reference points into the fixed array, so changes made through it persist.
slot& used(fic_txt_lect id, const char* op) {
  if (id < 1 || id > nb_max_fic_lect) throw range_failure(std::string(op) + " : slot number");
  slot& s = slots[static_cast<std::size_t>(id)];
  if (!s.fic_ouvert) throw gestion_fic_conf_error(std::string(op) + " : slot" + images::integer(id) + " not in use");
  return s;
}

void require_positive(std::int32_t n, const char* op) {
  if (n < 1) throw range_failure(std::string(op) + " : count below 1");
}

[[noreturn]] void no_current_line(const char* op) {
  throw glst_chaine_variables::internal_glst_chv::illegal_use_of_liste_error(
      std::string(op) + " : no current line");
}

// Whether line answers to key, ignoring case. With brutal, key "ab" matches "ABC 1"; without it
// the first word must equal the key entirely, so "ABC 1" fails but "Ab 1" matches. An empty key
// matches any line when brutal, otherwise only a line without words. fich supplies the separator
// that delimits the first word.
bool matches(fic_txt_lect fich, const vstring& line, const vstring& key, bool brutal) {
  if (line.l < key.l) return false;
  if (brutal) return key.l == 0 || vt_strings::upper(vt_strings::left(line, key.l)) == vt_strings::upper(key);
  return vt_strings::upper(cherche_premier_mot(fich, line)) == vt_strings::upper(key);
}

// The nieme line from the cursor, in the given direction, that matches key;
// each line looked at moves the cursor past it. Nothing when the cursor
// runs out of lines first.
std::optional<vstring> search(fic_txt_lect fich, slot& s, const vstring& key, std::int32_t nieme,
                              bool brutal, bool forward) {
  // Only matches are counted. Going forward from index 0 over "A 1", "B", "A 2" with key "a" and
  // nieme 2, the count reaches 2 at index 2; "A 2" is returned and the cursor, past the last line,
  // is -1.
  std::int32_t count = 0;
  while (s.has_current()) {
    // Copied before the cursor moves, so the cursor is already past the line when it is returned.
    const vstring candidate = s.lines[static_cast<std::size_t>(s.cur)];
    if (forward) s.forward(); else s.backward();
    if (matches(fich, candidate, key, brutal) && ++count == nieme) return candidate;
  }
  return std::nullopt;
}

// The trace tells a missing line, shown as chaine_vide, from an empty line that was found,
// although callers receive the same empty text for both.
std::string forward_exit(const char* op, bool found, const vstring& line) {
  return std::string("<-- ") + op + " ramene <" + (found ? text_of(line) : std::string("chaine_vide")) + ">";
}

} // namespace

// A limit of 0 means the whole file is loaded.
fic_txt_lect ouvrir_fichier(const services_fichiers::file_link& nom, bool en_ligne) {
  return ouvrir_fichier(nom, en_ligne, 0);
}

fic_txt_lect ouvrir_fichier(const services_fichiers::file_link& nom, bool en_ligne, std::int32_t max_lignes) {
  const std::string path = services_fichiers::get_path(nom);
  tr("--> OUVRIR_FICHIER (" + path + ", " + images::boolean(en_ligne) + ")");
  fic_txt_lect id = 0;
  // Stops at the first free number, so the number of a closed slot is soon given out again; an id
  // kept after ferme_fichier may then designate another file.
  for (fic_txt_lect i = 1; i <= nb_max_fic_lect && id == 0; ++i)
    if (!slots[static_cast<std::size_t>(i)].fic_ouvert) id = i;
  if (id == 0) throw range_failure("OUVRIR_FICHIER : no free reader slot");

  std::vector<vstring> lines;
  if (!en_ligne) {
    // Each entry takes at most a bounded string and its line end: the first
    // max_lignes entries lie within that many bytes of the file.
    const std::size_t entry = static_cast<std::size_t>(vt_strings::vstring_size) + 1;
    parsers_input::regular_stream in(path, max_lignes > 0 ? entry * static_cast<std::size_t>(max_lignes)
                                                          : parsers_input::no_limit,
                                     true);
    if (!in.is_open()) throw io_exceptions::name_error("OUVRIR_FICHIER : cannot open " + path + " : " + in.reason());
    using traits = std::istream::traits_type;
    // Peeking first keeps read_line from throwing at the end of input. A 350-character line leaves
    // its line feed unread, so the next pass stores an empty entry; if the file ends right after
    // those 350 characters, no empty entry follows.
    while ((max_lignes <= 0 || static_cast<std::int32_t>(lines.size()) < max_lignes) &&
           !traits::eq_int_type(in.peek(), traits::eof())) {
      vstring v;
      v.l = static_cast<std::int32_t>(text_lines::read_line(in, v.s, vt_strings::vstring_size));
      lines.push_back(v);
    }
    // A read error can end the loop just as the end of the file does; without this test a
    // truncated file would pass for a complete one.
    if (in.bad()) throw io_exceptions::device_error("OUVRIR_FICHIER : cannot read " + path);
  }
  slot& s = slots[static_cast<std::size_t>(id)];
  // The slot is marked in use only here, once loading has succeeded, so a failure above leaves it
  // free. The separator starts again as a blank.
  s = slot{true, en_ligne, const_separateur, std::move(lines), -1};
  s.to_first();
  tr("<-- OUVRIR_FICHIER ramene" + images::integer(id));
  return id;
}

void ferme_fichier(fic_txt_lect id) {
  slot& s = used(id, "FERME_FICHIER");
  tr("--> FERME_FICHIER (" + images::integer(id) + ")");
  tr(std::string(18, ' ') + "LECT_EN_LIGNE (" + images::integer(id) + ") = " + images::boolean(s.lect_en_ligne));
  // Replacing the whole slot drops the lines, the cursor and the separator, so the trace of
  // lect_en_ligne has to come before it. Closing the same id again fails in used.
  s = slot{};
  tr("<-- FERME_FICHIER");
}

void indique_separateur(fic_txt_lect id, char separateur) {
  slot& s = used(id, "INDIQUE_SEPARATEUR");
  tr(std::string("--> INDIQUE_SEPARATEUR (") + separateur + ")");
  // Affects later word searches and the non-brutal line matching, which takes its first word with
  // this separator; the loaded lines are not cut again.
  s.separateur = separateur;
  tr("<-- INDIQUE_SEPARATEUR");
}

void reset_fichier(fic_txt_lect id) {
  slot& s = used(id, "RESET_FICHIER");
  tr("--> RESET_FICHIER (" + images::integer(id) + ")");
  s.to_first();
  tr("<-- RESET_FICHIER");
}

void go_fin_fichier(fic_txt_lect id) {
  slot& s = used(id, "GO_FIN_FICHIER");
  tr("--> GO_FIN_FICHIER (" + images::integer(id) + ")");
  s.to_last();
  tr("<-- GO_FIN_FICHIER");
}

bool fin_de_fichier(fic_txt_lect id) {
  const slot& s = used(id, "FIN_DE_FICHIER");
  tr("--> FIN_DE_FICHIER (" + images::integer(id) + ")");
  const bool none = !s.has_current();
  tr("<-- FIN_DE_FICHIER ramene " + images::boolean(none));
  return none;
}

// Running off either end leaves the cursor at -1, so one test serves both directions; the trace
// names FIN_DE_FICHIER in both cases.
bool debut_de_fichier(fic_txt_lect id) { return fin_de_fichier(id); }

// With the cursor at index 0 and nieme 3, two steps reach index 2, that line is returned and the
// cursor goes on to index 3, or to -1 if there is none. With too few lines the result is empty,
// just as for an empty entry; calling fin_de_fichier beforehand tells the two apart.
vstring recuperer_ligne(fic_txt_lect fich, std::int32_t nieme, bool depuis_le_debut) {
  slot& s = used(fich, "RECUPERER_LIGNE");
  require_positive(nieme, "RECUPERER_LIGNE");
  tr("--> RECUPERER_LIGNE (" + images::integer(fich) + "," + images::integer(nieme) + ")");
  if (depuis_le_debut) s.to_first();
  for (std::int32_t k = 1; k < nieme && s.has_current(); ++k) s.forward();
  vstring line;
  const bool found = s.has_current();
  if (found) {
    line = s.lines[static_cast<std::size_t>(s.cur)];
    s.forward();
  }
  tr(forward_exit("RECUPERER_LIGNE", found, line));
  return line;
}

vstring recuperer_ligne(fic_txt_lect fich, std::string_view chaine, std::int32_t nieme,
                        bool depuis_le_debut, bool brutal) {
  slot& s = used(fich, "RECUPERER_LIGNE");
  require_positive(nieme, "RECUPERER_LIGNE");
  // Converted before the cursor is touched, so a chaine too long for a bounded string fails with
  // the reading position unchanged.
  const vstring key = vt_strings::to_vstring(chaine);
  tr("--> RECUPERER_LIGNE (" + images::integer(fich) + ", " + std::string(chaine) + "," +
     images::integer(nieme) + ")");
  if (depuis_le_debut) s.to_first();
  const auto found = search(fich, s, key, nieme, brutal, true);
  tr(forward_exit("RECUPERER_LIGNE", found.has_value(), found.value_or(vstring{})));
  return found.value_or(vstring{});
}

// The cursor is shared with forward reading and stands on the next unread line: after a forward
// read of index 1, this returns index 2, then index 1. Once a forward read has taken the last line
// there is no current line, so depuis_la_fin or go_fin_fichier is needed first.
vstring recup_ligne_avant(fic_txt_lect fich, std::int32_t nieme, bool depuis_la_fin) {
  slot& s = used(fich, "RECUP_LIGNE_AVANT");
  require_positive(nieme, "RECUP_LIGNE_AVANT");
  tr("--> RECUP_LIGNE_AVANT (" + images::integer(fich) + "," + images::integer(nieme) + ")");
  if (depuis_la_fin) s.to_last();
  for (std::int32_t k = 1; k < nieme; ++k) {
    if (!s.has_current()) no_current_line("RECUP_LIGNE_AVANT");
    s.backward();
  }
  // Catches the case where the last step itself ran off the start: from index 1 with nieme 3, the
  // loop passes 0 and ends at -1 without throwing.
  if (!s.has_current()) no_current_line("RECUP_LIGNE_AVANT");
  const vstring line = s.lines[static_cast<std::size_t>(s.cur)];
  s.backward();
  tr("<-- RECUP_LIGNE_AVANT ramene <" + text_of(line) + ">");
  return line;
}

vstring recup_ligne_avant(fic_txt_lect fich, std::string_view chaine, std::int32_t nieme,
                          bool depuis_la_fin, bool brutal) {
  slot& s = used(fich, "RECUP_LIGNE_AVANT");
  require_positive(nieme, "RECUP_LIGNE_AVANT");
  const vstring key = vt_strings::to_vstring(chaine);
  tr("--> RECUP_LIGNE_AVANT (" + images::integer(fich) + ", " + std::string(chaine) + "," +
     images::integer(nieme) + ")");
  if (depuis_la_fin) s.to_last();
  const auto found = search(fich, s, key, nieme, brutal, false);
  // Unlike the forward search, which returns an empty text, a failed backward search throws; the
  // cursor is then at -1.
  if (!found) no_current_line("RECUP_LIGNE_AVANT");
  tr("<-- RECUP_LIGNE_AVANT ramene <" + text_of(*found) + ">");
  return *found;
}

vstring recuperer_derniere_ligne(fic_txt_lect fich) {
  slot& s = used(fich, "RECUPERER_DERNIERE_LIGNE");
  tr("--> RECUPERER_DERNIERE_LIGNE (" + images::integer(fich) + ")");
  s.to_last();
  vstring line;
  if (s.has_current()) line = s.lines[static_cast<std::size_t>(s.cur)];
  tr("<-- RECUPERER_DERNIERE_LIGNE ramene <" + text_of(line) + ">");
  return line;
}

vstring cherche_premier_mot(fic_txt_lect fich, const vstring& ligne) {
  // Checked here so that a bad slot is reported under this operation's name rather than that of
  // cherche_nieme_mot.
  used(fich, "CHERCHE_PREMIER_MOT");
  tr("<<-- CHERCHE_PREMIER_MOT");
  return cherche_nieme_mot(fich, ligne, 1);
}

// Skips leading separators, then either returns the first word or calls itself on the text after
// it with nieme reduced by one. For "a  bb" and nieme 2, the first word ends at 1, the rest starts
// at 3, and the call on "bb" with 1 returns "bb". Each level writes its own trace.
vstring cherche_nieme_mot(fic_txt_lect fich, const vstring& ligne, std::int32_t nieme) {
  const char sep = used(fich, "CHERCHE_NIEME_MOT").separateur;
  require_positive(nieme, "CHERCHE_NIEME_MOT");
  tr("--> CHERCHE_NIEME_MOT (" + images::integer(fich) + ",");
  tr("    " + text_of(ligne) + ",");
  tr("    " + images::integer(nieme) + ")");
  const std::string_view text(ligne.s, static_cast<std::size_t>(ligne.l));
  std::size_t start = text.find_first_not_of(sep);
  vstring word;
  if (start != std::string_view::npos) {
    // A word that reaches the end of the text has no separator after it; min then gives the text
    // length, so no further word is found.
    const std::size_t end = std::min(text.find(sep, start), text.size());
    if (nieme == 1) {
      word = vt_strings::to_vstring(text.substr(start, end - start));
    } else {
      const std::size_t rest = text.find_first_not_of(sep, end);
      if (rest != std::string_view::npos)
        word = cherche_nieme_mot(fich, vt_strings::to_vstring(text.substr(rest)), nieme - 1);
    }
  }
  tr("<-- CHERCHE_NIEME_MOT ramene <" + text_of(word) + ">");
  return word;
}

vstring cherche_nieme_mot_s(fic_txt_lect fich, std::string_view ligne, std::int32_t nieme) {
  // The conversion comes first, so an over-long text fails before the slot is checked.
  return cherche_nieme_mot(fich, vt_strings::to_vstring(ligne), nieme);
}

vstring cherche_dernier_mot(fic_txt_lect fich, const vstring& ligne) {
  const char sep = used(fich, "CHERCHE_DERNIER_MOT").separateur;
  tr("--> CHERCHE_DERNIER_MOT (" + images::integer(fich) + ",");
  tr("    " + text_of(ligne) + ")");
  const std::string_view text(ligne.s, static_cast<std::size_t>(ligne.l));
  // Leading or repeated separators are not skipped, unlike in cherche_nieme_mot: "ab cd" gives
  // "cd", "ab cd " gives an empty text, and a text without separator is returned whole.
  const std::size_t last = text.rfind(sep);
  const vstring word =
      vt_strings::to_vstring(last == std::string_view::npos ? text : text.substr(last + 1));
  tr("<-- CHERCHE_DERNIER_MOT ramene <" + text_of(word) + ">");
  return word;
}

// The _str forms convert only the result; cursor moves, traces and failures are those of the
// bounded form they call.
std::string recuperer_ligne_str(fic_txt_lect fich, std::int32_t nieme, bool depuis_le_debut) {
  return text_of(recuperer_ligne(fich, nieme, depuis_le_debut));
}
std::string recuperer_ligne_str(fic_txt_lect fich, std::string_view chaine, std::int32_t nieme,
                                bool depuis_le_debut, bool brutal) {
  return text_of(recuperer_ligne(fich, chaine, nieme, depuis_le_debut, brutal));
}
std::string recup_ligne_avant_str(fic_txt_lect fich, std::int32_t nieme, bool depuis_la_fin) {
  return text_of(recup_ligne_avant(fich, nieme, depuis_la_fin));
}
std::string recup_ligne_avant_str(fic_txt_lect fich, std::string_view chaine, std::int32_t nieme,
                                  bool depuis_la_fin, bool brutal) {
  return text_of(recup_ligne_avant(fich, chaine, nieme, depuis_la_fin, brutal));
}
std::string recuperer_derniere_ligne_str(fic_txt_lect fich) {
  return text_of(recuperer_derniere_ligne(fich));
}
std::string cherche_premier_mot_str(fic_txt_lect fich, const vstring& ligne) {
  return text_of(cherche_premier_mot(fich, ligne));
}
std::string cherche_nieme_mot_str(fic_txt_lect fich, const vstring& ligne, std::int32_t nieme) {
  return text_of(cherche_nieme_mot(fich, ligne, nieme));
}
std::string cherche_nieme_mot_s_str(fic_txt_lect fich, std::string_view ligne, std::int32_t nieme) {
  return text_of(cherche_nieme_mot_s(fich, ligne, nieme));
}
std::string cherche_dernier_mot_str(fic_txt_lect fich, const vstring& ligne) {
  return text_of(cherche_dernier_mot(fich, ligne));
}

} // namespace utilitaires_pour_fichiers_texte
