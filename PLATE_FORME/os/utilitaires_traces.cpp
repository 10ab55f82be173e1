#include "PLATE_FORME/os/utilitaires_traces.hpp"

#include <array>
#include <cerrno>
#include <iostream>
#include <string>
#include <unistd.h>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "PLATE_FORME/model_store/private_files.hpp"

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

// What one process writes into its trace file: a run that loops or floods
// does not fill the disk with it.
constexpr std::size_t max_trace_file_bytes = std::size_t{32} << 20;
std::size_t trace_bytes_written = 0;
// The trace file was refused (a link, a named pipe or anything but a
// regular file at its name): nothing more is written, and that was said
// once on the standard error.
bool file_refused = false;
// A trace written while one is being written (the private-file service
// traces its own refusals) is dropped.
bool writing = false;

// Appends one call's output to the trace file, through the private-file
// service: the file is made for this process when missing, and written
// only when it is a regular file, never through a link nor into a pipe.
// A passing failure (a full disk) drops that output.
void to_trace_file(std::string_view text) {
  if (file_refused || writing) return;
  writing = true;
  struct done {
    ~done() { writing = false; }
  } at_end;
  const std::string path = services_fichiers::get_path(trace_file());
  int fd = -1;
  try {
    fd = services_fichiers::open_private_append(path);
  } catch (const services_fichiers::cannot_create_file& e) {
    if (!services_fichiers::refusal_at(path).empty()) {
      file_refused = true;
      std::cerr << "Traces are not written: " << e.what() << std::endl;
    }
    return;
  }
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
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
    // One line a call, ended whether asked or not.
    std::string text = line;
    if (rc || last || !line.empty()) text += '\n';
    if (last) text += "Trace stopped: the trace file reached " + std::to_string(max_trace_file_bytes >> 20) + " MB\n";
    to_trace_file(text);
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
  if (trace_bytes_written >= max_trace_file_bytes) return;
  trace_bytes_written += static_cast<std::size_t>(n);
  to_trace_file(std::string(static_cast<std::size_t>(n), '\n'));
}

void termine_traces() { operationnel = false; }

} // namespace utilitaires_traces
