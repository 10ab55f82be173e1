#include "PLATE_FORME/vexa/decodage_vexa_dialogue.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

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

// Decodes the integer words and the text word (word nb_ints + 1).
template <std::size_t N>
std::int32_t decode(const char* name, std::string_view ligne, std::span<char> saisie,
                    std::array<std::int32_t*, N> ints) {
  trace("--> " + std::string(name) + " (\"" + std::string(ligne) + "\")");
  std::int32_t length = 0;
  try {
    if (ligne.size() < 3) throw refused{};
    slot_guard slot;
    rd::indique_separateur(slot.id(), ',');
    const std::string first = rd::cherche_nieme_mot_s_str(slot.id(), ligne, 1);
    trace(first);
    if (first.size() < 4) throw refused{};
    *ints[0] = at_least(decimal(std::string_view(first).substr(3)), 1);
    for (std::size_t k = 1; k < N; ++k) {
      const std::string w = rd::cherche_nieme_mot_s_str(slot.id(), ligne, static_cast<std::int32_t>(k + 1));
      trace(w);
      *ints[k] = at_least(decimal(w), 1);
    }
    const std::string word = rd::cherche_nieme_mot_s_str(slot.id(), ligne, static_cast<std::int32_t>(N + 1));
    trace(word);
    std::string_view result;
    if (word.size() >= 2) {
      rd::indique_separateur(slot.id(), ':');
      const std::string count = rd::cherche_nieme_mot_s_str(slot.id(), word, 1);
      trace("La taille de la chaine : " + count);
      const std::int32_t l = at_least(decimal(count), 0);
      if (l > 0) {
        if (static_cast<std::size_t>(l) + 1 > ligne.size()) throw refused{};
        result = ligne.substr(ligne.size() - static_cast<std::size_t>(l) - 1, static_cast<std::size_t>(l));
        trace("apres traitement : " + std::string(result));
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
  r.l_saisie = decode<1>("DECODE_MI", ligne, saisie, {&r.num_win});
  return r;
}

resultat_mi decode_ds(std::string_view ligne, std::span<char> saisie) {
  resultat_mi r;
  r.l_saisie = decode<1>("DECODE_DS", ligne, saisie, {&r.num_win});
  return r;
}

resultat_rd decode_rd(std::string_view ligne, std::span<char> saisie) {
  resultat_rd r;
  r.l_saisie = decode<3>("DECODE_RD", ligne, saisie, {&r.num_win, &r.num_rep, &r.modifie});
  return r;
}

} // namespace decodage_vexa_dialogue
