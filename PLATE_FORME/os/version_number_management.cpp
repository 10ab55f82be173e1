/*
 * Builds, prints, parses and compares three-part version numbers, and holds the two version values
 * the console banners rely on. Parsing borrows a reader slot of the text-file service, sets "." as
 * its separator and lets that service cut the words; the slot is closed again before the parser
 * returns or throws. The banners print vt_framework_version, so init_current_vantor_version must
 * run before them or they show 0.0.0.
 */
#include "PLATE_FORME/os/version_number_management.hpp"

#include <tuple>

#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"
#include "UTILITAIRES/text_lines.hpp"
#include "UTILITAIRES/utilitaires_pour_fichiers_texte.hpp"

namespace version_number_management {

namespace uft = utilitaires_pour_fichiers_texte;

namespace {

// An in-line reader slot with "." as separator, released on every path.
class word_slot {
public:
  word_slot() : id_(uft::ouvrir_fichier(services_fichiers::empty_file_link, true)) {
    try {
      uft::indique_separateur(id_, '.');
    } catch (...) {
      // A destructor does not run for an object whose constructor threw, so the slot has to be
      // closed here or it would stay open.
      uft::ferme_fichier(id_);
      throw;
    }
  }
  ~word_slot() { uft::ferme_fichier(id_); }
  // A copy would close the same slot a second time.
  word_slot(const word_slot&) = delete;
  word_slot& operator=(const word_slot&) = delete;

  std::optional<std::int32_t> number(const vt_strings::vstring& text, std::int32_t n) const {
    return text_lines::read_natural(uft::cherche_nieme_mot_str(id_, text, n));
  }

private:
  uft::fic_txt_lect id_;
};

// The tuple holds references into v, so it must not outlive the descriptor.
auto key(const version_descriptor& v) { return std::tie(v.v1, v.v2, v.v3); }

} // namespace

version_descriptor build_version(std::int32_t d1, std::int32_t d2, std::int32_t d3) {
  // The sign test comes first: (-1, 0, 0) raises range_failure, and only an exact 0.0.0 reaches
  // the next test.
  if (d1 < 0 || d2 < 0 || d3 < 0) throw range_failure("BUILD_VERSION : negative number");
  if (d1 == 0 && d2 == 0 && d3 == 0) throw version_management_error("BUILD_VERSION : 0.0.0");
  return {d1, d2, d3};
}

std::int32_t get_version_d1(const version_descriptor& v) { return v.v1; }
std::int32_t get_version_d2(const version_descriptor& v) { return v.v2; }
std::int32_t get_version_d3(const version_descriptor& v) { return v.v3; }

std::string version_descriptor_to_string_str(const version_descriptor& v) {
  return std::to_string(v.v1) + "." + std::to_string(v.v2) + "." + std::to_string(v.v3);
}

vt_strings::vstring version_descriptor_to_string(const version_descriptor& v) {
  return vt_strings::to_vstring(version_descriptor_to_string_str(v));
}

version_descriptor string_to_version_descriptor(const vt_strings::vstring& text) {
  const word_slot words;
  const auto first = words.number(text, 1);
  if (!first) {
    utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error,
                                      "STRING_TO_VERSION_DESCRIPTOR : a version must have at least one digit",
                                      true);
    throw version_management_error("STRING_TO_VERSION_DESCRIPTOR");
  }
  // "1.4" gives {1, 4, 0} and "2.x.7" gives {2, 0, 7}. The result does not go through
  // build_version, so "0.0.0" comes back equal to empty_version instead of raising.
  return {*first, words.number(text, 2).value_or(0), words.number(text, 3).value_or(0)};
}

version_descriptor string_to_version_descriptor(std::string_view text) {
  return string_to_version_descriptor(vt_strings::to_vstring(text));
}

// Parts compare as numbers from left to right: 2.10.0 is above 2.9.5, which a text comparison
// would reverse.
bool operator<(const version_descriptor& a, const version_descriptor& b) { return key(a) < key(b); }
bool operator>(const version_descriptor& a, const version_descriptor& b) { return key(b) < key(a); }
bool operator<=(const version_descriptor& a, const version_descriptor& b) { return !(a > b); }
bool operator>=(const version_descriptor& a, const version_descriptor& b) { return !(a < b); }

} // namespace version_number_management

namespace current_vantor_version {

version_number_management::version_descriptor vt_framework_version{};
version_number_management::version_descriptor adm_kit_minimal_version{};

void init_current_vantor_version() {
  vt_framework_version = version_number_management::build_version(2, 2, 0);
  adm_kit_minimal_version = version_number_management::build_version(1, 4, 5);
}

namespace {
void banner(std::string_view word) {
  gest_es_standard::affiche(std::string(word) + " " +
                            version_number_management::version_descriptor_to_string_str(vt_framework_version) +
                            " [" + std::string(copy_rigth_string) + "]");
}
} // namespace

void display_session_server_header() { banner("session_server"); }
void display_parvis_proxy_header() { banner("parvis_proxy"); }

} // namespace current_vantor_version
