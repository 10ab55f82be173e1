// Text output with margins: 61 output slots and 61 indentation margins.
//
// Slot modes:
//  - rewrite (create, or open without append): the file stays open until
//    the slot is closed;
//  - append (open with append): only the path is kept; the file (which must
//    exist) is opened for appending when a line starts and closed at each
//    line end.
// A line end is one line feed. A rewrite file closed with nothing written
// holds one line feed; close ends an unfinished line.
//
// ecrire takes the slot, optionally a margin, 1 to 20 text pieces (joined
// in order) and last the retour_ligne flag:
//     ecrire(fic, marge, "a", name, true);   ecrire(fic, "abc", false);
// Slot and margin are distinct types, so a margin is never taken for text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace presentation {

constexpr std::int32_t nb_max_fichiers = 61;
constexpr std::int32_t nb_max_marges = 61;
constexpr std::int32_t long_max_nom_append = 200;

// Output slot number, 1 to 61.
struct fic_txt {
  std::int32_t n = 0;
  bool operator==(const fic_txt&) const = default;
};
// Margin identifier, 0 to 61; 0 is the null margin.
struct identificateur_marge {
  std::int32_t n = 0;
  bool operator==(const identificateur_marge&) const = default;
};
inline constexpr identificateur_marge marge_nulle{0};

VANTOR_FAILURE(too_many_files, "PRESENTATION.TOO_MANY_FILES");
VANTOR_FAILURE(marge_error, "PRESENTATION.MARGE_ERROR");

// Lowest free slot, rewrite mode: the text goes to a private file beside
// the name (services_fichiers::private_file_writer) that replaces the file
// there when the slot is closed, so an existing file stays whole until
// then and a link at the name is never written through. No free slot:
// too_many_files; the file cannot be made (a missing directory): the name
// failure of io_exceptions; a link, a named pipe or anything but a regular
// file at the name: the use failure; the slot left free.
// The file gets mode 0600, or the mode given (a shared table's).
fic_txt create(const services_fichiers::file_link& name, int mode = 0600);
// Whether create would make the file: a private file is made beside it
// and removed again. Fails as create would; uses no slot.
void check_creatable(const services_fichiers::file_link& name);
// As create, but for files in shared directories: the file is made only
// when nothing (not even a link) is at the path, with the given mode; then
// nothing when something was there. Other failures as create.
std::optional<fic_txt> create_exclusive(const services_fichiers::file_link& name, int mode);
// Lowest free slot. append false: as create, for an existing file
// (missing file: io_exceptions::name_error, slot left free). append true:
// the path recorded (over 200 characters: range_failure), file untouched.
fic_txt open(const services_fichiers::file_link& name, bool append);

// Writes the margin's spaces, the text, then a line end when retour_ligne.
// On an append slot the first write of a line opens the file (missing:
// io_exceptions::name_error; a link, a named pipe or anything but a
// regular file there: io_exceptions::use_error; slot still in use) and the
// line end closes it.
void ecrire_texte(fic_txt fic, identificateur_marge marge, std::string_view texte,
                  bool retour_ligne);

// nb line ends (nb at least 1); an append slot's file is closed after.
void new_line(fic_txt fic, std::int32_t nb);
// Closes the slot's file when open (ending an unfinished line); frees it.
// A rewrite slot's file then replaces the one at its name; after a failed
// write it is dropped instead (io_exceptions::use_error), the old file
// whole.
void close(fic_txt fic);
// Frees the slot without finishing its file: a rewrite slot's text is
// dropped and the file at its name left as it was.
void abandon(fic_txt fic);
// Deletes the slot's file and frees the slot ("delete" is a C++ keyword).
void delete_(fic_txt fic);

// Margins: marge_error on a free margin, for no free margin, and for a left
// shift beyond 0 steps.
identificateur_marge creer_marge(std::int32_t nb_espaces);
void decalage_a_droite(identificateur_marge marge, std::int32_t nb_decalages);
void decalage_a_gauche(identificateur_marge marge, std::int32_t nb_decalages);
void supprime_marge(identificateur_marge marge);
// The step width given to creer_marge (not the number of steps).
std::int32_t nb_decalages(identificateur_marge marge);
void ecrire_marge(fic_txt fic, identificateur_marge marge);

// Runs write (which writes to fic), then closes fic; when write fails, fic
// is abandoned (a rewrite slot's file left as it was) and the failure goes
// on.
template <class F>
void write_and_close(fic_txt fic, F write) {
  try {
    write();
  } catch (...) {
    try {
      abandon(fic);
    } catch (const vantor_failure&) {
    }
    throw;
  }
  close(fic);
}

namespace detail {
inline void append_piece(std::string& to, std::string_view piece) { to += piece; }
inline void append_piece(std::string& to, const vt_strings::vstring& piece) {
  to.append(piece.s, static_cast<std::size_t>(piece.l));
}
template <class Tuple, std::size_t... I>
std::string join(const Tuple& t, std::index_sequence<I...>) {
  std::string text;
  (append_piece(text, std::get<I>(t)), ...);
  return text;
}
} // namespace detail

template <class... Args>
void ecrire(fic_txt fic, identificateur_marge marge, const Args&... args) {
  constexpr std::size_t n = sizeof...(Args);
  static_assert(n >= 2 && n <= 21, "ecrire: 1 to 20 text pieces, then retour_ligne");
  const auto all = std::forward_as_tuple(args...);
  static_assert(std::is_same_v<std::decay_t<std::tuple_element_t<n - 1, std::tuple<Args...>>>, bool>,
                "ecrire: the last argument is retour_ligne");
  ecrire_texte(fic, marge, detail::join(all, std::make_index_sequence<n - 1>{}), std::get<n - 1>(all));
}

template <class First, class... Args>
  requires(!std::is_same_v<std::decay_t<First>, identificateur_marge>)
void ecrire(fic_txt fic, const First& first, const Args&... args) {
  ecrire(fic, marge_nulle, first, args...);
}

} // namespace presentation
