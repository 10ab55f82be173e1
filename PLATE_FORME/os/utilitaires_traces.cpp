#include "PLATE_FORME/os/utilitaires_traces.hpp"

#include <array>
#include <iostream>
#include <string>
#include <unistd.h>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "UTILITAIRES/presentation.hpp"

namespace utilitaires_traces {

namespace {

constexpr std::int32_t max_root = 80;
constexpr std::int32_t max_indent = 350;

std::array<bool, nb_categories> tableau_de_traces{};
bool in_a_file = false;
bool operationnel = false;
std::string nom;
std::int32_t nb_decalages = 0;

std::size_t index_of(categorie_de_traces c) {
  const auto i = static_cast<std::int32_t>(c);
  if (i < 0 || i >= nb_categories) throw range_failure("TRACES : category out of range");
  return static_cast<std::size_t>(i);
}

bool starts(std::string_view s, std::string_view prefix, std::size_t min_len) {
  return s.size() >= min_len && s.substr(0, prefix.size()) == prefix;
}

services_fichiers::file_link trace_file() {
  return services_fichiers::create_file_link(nom + "." + std::to_string(::getpid()));
}

bool file_exists(const services_fichiers::file_link& f) {
  return ::access(services_fichiers::get_path(f).c_str(), F_OK) == 0;
}

// Appends one call's output to the trace file through an append slot.
// When the append fails and the file is missing, the file is created and
// the output written there; when the file exists (a passing failure such
// as a full disk), that output is dropped and the file kept whole.
// What one process writes into its trace file: a run that loops or floods
// does not fill the disk with it.
constexpr std::size_t max_trace_file_bytes = std::size_t{32} << 20;
std::size_t trace_bytes_written = 0;

template <class Write>
void to_trace_file(Write write) {
  const services_fichiers::file_link f = trace_file();
  presentation::fic_txt slot = presentation::open(f, true);
  try {
    write(slot);
    presentation::close(slot);
    return;
  } catch (const io_exceptions::io_failure&) {
    try {
      presentation::close(slot);
    } catch (const vantor_failure&) {
    }
  }
  if (file_exists(f)) return;
  slot = presentation::create(f);
  write(slot);
  presentation::close(slot);
}

} // namespace

void init_trace(std::string_view base_name) {
  if (!base_name.empty()) {
    if (base_name.size() > static_cast<std::size_t>(max_root))
      throw range_failure("INIT_TRACE : root name longer than 80 characters");
    in_a_file = true;
    nom = std::string(base_name);
    operationnel = true;
  }
  tableau_de_traces[0] = true;
}

void enable_trace(categorie_de_traces ident) { tableau_de_traces[index_of(ident)] = true; }

void disable_trace(categorie_de_traces ident) {
  const std::size_t i = index_of(ident);
  if (i != 0) tableau_de_traces[i] = false;
}

bool is_trace_set(categorie_de_traces ident) { return tableau_de_traces[index_of(ident)]; }

void affiche_trace(categorie_de_traces ident, std::string_view chaine, bool rc) {
  const std::size_t i = index_of(ident);
  if (!tableau_de_traces[i] && ident != categorie_de_traces::internal_error) return;
  if (starts(chaine, "<--", 4) && nb_decalages > 0) nb_decalages -= 2;

  std::string line(static_cast<std::size_t>(nb_decalages), ' ');
  line += chaine;
  if (!in_a_file) {
    std::cout << line;
    if (rc) std::cout << '\n';
    std::cout.flush();
  } else if (trace_bytes_written < max_trace_file_bytes) {
    trace_bytes_written += line.size() + (rc ? 1 : 0);
    const bool last = trace_bytes_written >= max_trace_file_bytes;
    to_trace_file([&](presentation::fic_txt slot) {
      presentation::ecrire(slot, line, false);
      if (rc || last) presentation::new_line(slot, 1);
      if (last)
        presentation::ecrire(slot,
                             "Trace stopped: the trace file reached " + std::to_string(max_trace_file_bytes >> 20) +
                                 " MB",
                             true);
    });
  }

  if (!starts(chaine, "--> <--", 8) && starts(chaine, "-->", 4) && nb_decalages + 2 <= max_indent)
    nb_decalages += 2;
}

void affiche_trace_vs(categorie_de_traces ident, const vt_strings::vstring& vchaine, bool rc) {
  if (is_trace_set(ident)) affiche_trace(ident, vt_strings::to_string(vchaine), rc);
}

void affiche_trace_c(categorie_de_traces ident, char car, bool rc) {
  affiche_trace(ident, std::string_view(&car, 1), rc);
}

void affiche_trace_li(categorie_de_traces ident,
                      const glst_chaine_variables::internal_glst_chv::liste& lst_ch) {
  if (!is_trace_set(ident)) return;
  for (auto* n = lst_ch.courant.get(); n; n = n->suivant.get()) affiche_trace_vs(ident, n->obj, true);
}

void affiche_trace_vide(categorie_de_traces ident, std::int32_t n) {
  if (!is_trace_set(ident)) return;
  if (n < 1) throw range_failure("AFFICHE_TRACE_VIDE : count below 1");
  if (!in_a_file) {
    std::cout << std::string(static_cast<std::size_t>(n), '\n');
    std::cout.flush();
    return;
  }
  if (!operationnel) return;
  to_trace_file([&](presentation::fic_txt slot) {
    for (std::int32_t k = 0; k < n; ++k) presentation::ecrire(slot, "", true);
  });
}

void termine_traces() { operationnel = false; }

} // namespace utilitaires_traces
