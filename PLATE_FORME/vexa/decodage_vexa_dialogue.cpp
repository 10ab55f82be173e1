#include "PLATE_FORME/vexa/decodage_vexa_dialogue.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "PLATE_FORME/env/vexa_trace_mask.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "UTILITAIRES/utilitaires_pour_fichiers_texte.hpp"

namespace decodage_vexa_dialogue {

namespace {

namespace rd = utilitaires_pour_fichiers_texte;
using utilitaires_traces::categorie_de_traces;

void trace(std::string_view s) { utilitaires_traces::affiche_trace(categorie_de_traces::u_decodage_vexa_dialogue, s); }

// Any failure inside a decoder; mapped to bad_vexa at its boundary.
struct refused {};

// A decimal integer, blanks around and a sign allowed.
std::int32_t decimal(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  std::int32_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) throw refused{};
  return v;
}

std::int32_t at_least(std::int32_t v, std::int32_t min) {
  if (v < min) throw refused{};
  return v;
}

// The reader slot of one decoding, given back on every path.
class slot_guard {
public:
  slot_guard() : id_(rd::ouvrir_fichier(services_fichiers::empty_file_link, true)) {}
  ~slot_guard() {
    try {
      rd::ferme_fichier(id_);
    } catch (const vantor_failure&) {
    }
  }
  slot_guard(const slot_guard&) = delete;
  slot_guard& operator=(const slot_guard&) = delete;
  rd::fic_txt_lect id() const { return id_; }

private:
  rd::fic_txt_lect id_;
};

// Where word n (from 1) of s starts, words being the runs of characters
// other than sep, as the text reader cuts them; npos when s has fewer.
std::size_t word_start(std::string_view s, char sep, std::int32_t n) {
  std::size_t at = s.find_first_not_of(sep);
  for (std::int32_t k = 1; k < n && at != std::string_view::npos; ++k) {
    const std::size_t end = s.find(sep, at);
    at = end == std::string_view::npos ? end : s.find_first_not_of(sep, end);
  }
  return at;
}

// The word of s that starts at `at` (empty for npos).
std::string_view word_at(std::string_view s, char sep, std::size_t at) {
  if (at == std::string_view::npos) return {};
  return s.substr(at, std::min(s.find(sep, at), s.size()) - at);
}

// Decodes the integer words and the text word (word nb_ints + 1). With
// masque (RD and DS, which may answer a password dialog) the text never
// reaches a trace, not even through the word reader: the reader is given
// the line with its text argument written "****)", and only the count of
// the text argument.
template <std::size_t N>
std::int32_t decode(const char* name, std::string_view ligne, std::span<char> saisie,
                    std::array<std::int32_t*, N> ints, bool masque) {
  trace("--> " + std::string(name) + " (\"" + (masque ? vexa_trace_mask::masked_answer(ligne) : std::string(ligne)) +
        "\")");
  std::int32_t length = 0;
  try {
    if (ligne.size() < 3) throw refused{};
    // The reader refuses such a line; the masked one may be shorter.
    if (masque && ligne.size() > static_cast<std::size_t>(vt_strings::vstring_size)) throw refused{};
    const std::size_t text_at = masque ? word_start(ligne, ',', static_cast<std::int32_t>(N + 1)) : std::string_view::npos;
    const std::string shown =
        text_at == std::string_view::npos ? std::string(ligne) : std::string(ligne.substr(0, text_at)) + "****)";
    slot_guard slot;
    rd::indique_separateur(slot.id(), ',');
    const std::string first = rd::cherche_nieme_mot_s_str(slot.id(), shown, 1);
    trace(first);
    if (first.size() < 4) throw refused{};
    *ints[0] = at_least(decimal(std::string_view(first).substr(3)), 1);
    for (std::size_t k = 1; k < N; ++k) {
      const std::string w = rd::cherche_nieme_mot_s_str(slot.id(), shown, static_cast<std::int32_t>(k + 1));
      trace(w);
      *ints[k] = at_least(decimal(w), 1);
    }
    std::string word = rd::cherche_nieme_mot_s_str(slot.id(), shown, static_cast<std::int32_t>(N + 1));
    trace(word);
    if (masque) word = std::string(word_at(ligne, ',', text_at));
    std::string_view result;
    if (word.size() >= 2) {
      rd::indique_separateur(slot.id(), ':');
      std::string_view counted = word;
      if (masque) {
        const std::size_t at = word_start(word, ':', 1);
        if (at != std::string_view::npos) counted = counted.substr(0, at + word_at(word, ':', at).size());
      }
      const std::string count = rd::cherche_nieme_mot_s_str(slot.id(), counted, 1);
      trace("La taille de la chaine : " + count);
      const std::int32_t l = at_least(decimal(count), 0);
      if (l > 0) {
        if (static_cast<std::size_t>(l) + 1 > ligne.size()) throw refused{};
        result = ligne.substr(ligne.size() - static_cast<std::size_t>(l) - 1, static_cast<std::size_t>(l));
        trace("apres traitement : " + (masque ? std::string("****") : std::string(result)));
      }
    }
    if (result.size() > saisie.size()) throw refused{};
    std::copy(result.begin(), result.end(), saisie.begin());
    length = static_cast<std::int32_t>(result.size());
  } catch (const refused&) {
    throw bad_vexa(name);
  } catch (const vantor_failure&) {
    throw bad_vexa(name);
  }
  trace("<-- " + std::string(name));
  return length;
}

} // namespace

resultat_mi decode_mi(std::string_view ligne, std::span<char> saisie) {
  resultat_mi r;
  r.l_saisie = decode<1>("DECODE_MI", ligne, saisie, {&r.num_win}, false);
  return r;
}

resultat_mi decode_ds(std::string_view ligne, std::span<char> saisie) {
  resultat_mi r;
  r.l_saisie = decode<1>("DECODE_DS", ligne, saisie, {&r.num_win}, true);
  return r;
}

resultat_rd decode_rd(std::string_view ligne, std::span<char> saisie) {
  resultat_rd r;
  r.l_saisie = decode<3>("DECODE_RD", ligne, saisie, {&r.num_win, &r.num_rep, &r.modifie}, true);
  return r;
}

} // namespace decodage_vexa_dialogue
