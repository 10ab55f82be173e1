// foundations_probe <unit> <operation> <args>: runs one operation of the
// foundation units and prints its result, one value a line: texts between
// "<" and ">", numbers bare; the library's own output comes out raw. A
// failure prints "failure <UNIT.NAME>" and exits 1; bad usage exits 2.
//
//   vstring to_vstring N | concat N M | substitute C BY IN | index S1 S2
//   trace ROOT TEXT...       init_trace(ROOT), each TEXT under internal_error
//                            (a TEXT ending in \c: without line end)
//   msg FILE NUM [PARAM...]  the catalogue FILE, message NUM
//   version TEXT             the version read from TEXT
//   banner WORD              session_server or parvis_proxy banner
//   affiche                  all of standard input shown as one console text
//   get_line N               console lines into a buffer of N until the end
//   read FILE                every entry of FILE through the text-file reader
//   words SEP LINE N|last... words of LINE cut at SEP
#include <charconv>
#include <cstdint>
#include <iostream>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include <iterator>
#include <vector>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/os/version_number_management.hpp"
#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vt_strings.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"
#include "UTILITAIRES/utilitaires_pour_fichiers_texte.hpp"

namespace {

using args = std::span<char* const>;

struct usage_error {
  std::string text;
};

void text(std::string_view s) { std::cout << '<' << s << ">\n"; }
void number(std::int64_t n) { std::cout << n << '\n'; }

std::int32_t to_int(std::string_view s) {
  std::int32_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) throw usage_error{"not a number: " + std::string(s)};
  return v;
}

char to_char(std::string_view s) {
  if (s.size() != 1) throw usage_error{"not one character: " + std::string(s)};
  return s[0];
}

void need(args a, std::size_t n) {
  if (a.size() != n) throw usage_error{"expected " + std::to_string(n) + " arguments"};
}

// vstring <operation> <args>
void run_vstring(args a) {
  using namespace vt_strings;
  if (a.empty()) throw usage_error{"vstring: missing operation"};
  const std::string_view op = a[0];
  a = a.subspan(1);
  if (op == "to_vstring") {  // N: a text of N 'a', prints its length
    need(a, 1);
    number(length(to_vstring(std::string(static_cast<std::size_t>(std::max(0, to_int(a[0]))), 'a'))));
  } else if (op == "concat") {  // N M: N 'a' joined to M 'b', prints the length
    need(a, 2);
    const vstring l = to_vstring(std::string(static_cast<std::size_t>(std::max(0, to_int(a[0]))), 'a'));
    const vstring r = to_vstring(std::string(static_cast<std::size_t>(std::max(0, to_int(a[1]))), 'b'));
    number(length(l & r));
  } else if (op == "substitute") {  // C BY IN
    need(a, 3);
    text(to_string(substitute(to_char(a[0]), to_vstring(a[1]), to_vstring(a[2]))));
  } else if (op == "index") {  // S1 S2
    need(a, 2);
    number(index(to_vstring(a[0]), to_vstring(a[1])));
  } else {
    throw usage_error{"vstring: unknown operation " + std::string(op)};
  }
}

void run_trace(args a) {
  if (a.empty()) throw usage_error{"trace ROOT TEXT..."};
  using utilitaires_traces::categorie_de_traces;
  utilitaires_traces::init_trace(a[0]);
  for (const char* t : a.subspan(1)) {
    std::string_view text = t;
    const bool open_line = text.ends_with("\\c");
    if (open_line) text.remove_suffix(2);
    utilitaires_traces::affiche_trace(categorie_de_traces::internal_error, text, !open_line);
  }
}

void run_msg(args a) {
  if (a.size() < 2) throw usage_error{"msg FILE NUM [PARAM...]"};
  using framework_err_msg::internal_msg_erreur;
  internal_msg_erreur::init_gest_message_generique(a[0]);
  glst_chaine_variables::internal_glst_chv::liste params;
  for (const char* p : a.subspan(2))
    params = glst_chaine_variables::internal_glst_chv::ajouter_queue(vt_strings::to_vstring(p), params);
  text(internal_msg_erreur::get_message(to_int(a[1]), params));
}

void run_version(args a) {
  need(a, 1);
  using namespace version_number_management;
  text(version_descriptor_to_string_str(string_to_version_descriptor(std::string_view(a[0]))));
}

void run_banner(args a) {
  need(a, 1);
  gest_es_standard::init_gest_es_standard();
  current_vantor_version::init_current_vantor_version();
  const std::string_view word = a[0];
  if (word == "session_server") current_vantor_version::display_session_server_header();
  else if (word == "parvis_proxy") current_vantor_version::display_parvis_proxy_header();
  else throw usage_error{"banner session_server|parvis_proxy"};
}

void run_affiche(args a) {
  need(a, 0);
  gest_es_standard::init_gest_es_standard();
  const std::string all{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  gest_es_standard::affiche(all);
}

void run_get_line(args a) {
  need(a, 1);
  const std::int32_t size = to_int(a[0]);
  if (size < 1) throw usage_error{"get_line N: N at least 1"};
  gest_es_standard::init_gest_es_standard();
  std::vector<char> buffer(static_cast<std::size_t>(size));
  for (;;) {
    std::size_t n = 0;
    try {
      n = gest_es_standard::get_line(buffer);
    } catch (const io_exceptions::end_error&) {
      return;
    }
    std::cout << n << ' ';
    text(std::string_view(buffer.data(), n));
  }
}

void run_read(args a) {
  need(a, 1);
  namespace uft = utilitaires_pour_fichiers_texte;
  const auto slot = uft::ouvrir_fichier(services_fichiers::create_file_link(a[0]), false);
  while (!uft::fin_de_fichier(slot)) {
    const vt_strings::vstring line = uft::recuperer_ligne(slot, 1, false);
    std::cout << line.l << ' ';
    text(vt_strings::to_string(line));
  }
  uft::ferme_fichier(slot);
}

void run_words(args a) {
  if (a.size() < 3) throw usage_error{"words SEP LINE N|last..."};
  namespace uft = utilitaires_pour_fichiers_texte;
  const auto slot = uft::ouvrir_fichier(services_fichiers::empty_file_link, true);
  uft::indique_separateur(slot, to_char(a[0]));
  const vt_strings::vstring line = vt_strings::to_vstring(a[1]);
  for (const char* w : a.subspan(2)) {
    if (std::string_view(w) == "last") text(uft::cherche_dernier_mot_str(slot, line));
    else text(uft::cherche_nieme_mot_str(slot, line, to_int(w)));
  }
  uft::ferme_fichier(slot);
}

const std::map<std::string_view, void (*)(args)> units = {
    {"vstring", run_vstring}, {"trace", run_trace},   {"msg", run_msg},
    {"version", run_version}, {"banner", run_banner}, {"affiche", run_affiche},
    {"get_line", run_get_line}, {"read", run_read},   {"words", run_words},
};

} // namespace

int main(int argc, char** argv) {
  try {
    if (argc < 2) throw usage_error{"missing unit"};
    const auto unit = units.find(argv[1]);
    if (unit == units.end()) throw usage_error{"unknown unit " + std::string(argv[1])};
    unit->second(args(argv + 2, static_cast<std::size_t>(argc - 2)));
  } catch (const usage_error& e) {
    std::cerr << "usage: foundations_probe <unit> <operation> <args>: " << e.text << '\n';
    return 2;
  } catch (const vantor_failure& f) {
    std::cout << "failure " << f.name() << '\n';
    return 1;
  }
  return 0;
}
