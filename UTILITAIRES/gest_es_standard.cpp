/*
 * Guards the console streams with one flag that init sets and term clears; reads and writes test
 * it before touching a stream.
 */
#include "UTILITAIRES/gest_es_standard.hpp"

#include <iostream>
#include <string>

#include "PLATE_FORME/os/interface_os_charset.hpp"
#include "UTILITAIRES/text_lines.hpp"

namespace gest_es_standard {

namespace {

bool operationnel = false;

void require_initialised(const char* op) {
  if (!operationnel) throw gest_es_standard_not_initialized(op);
}

} // namespace

void init_gest_es_standard() {
  if (operationnel) throw gest_es_standard_bad_use_error("INIT_GEST_ES_STANDARD");
  operationnel = true;
}

void term_gest_es_standard() {
  require_initialised("TERM_GEST_ES_STANDARD");
  // A new init is accepted from here on.
  operationnel = false;
}

void affiche(std::string_view s) {
  require_initialised("AFFICHE");
  // The conversion changes its argument in place, so it works on a copy and the caller's text is
  // left alone.
  std::string converted(s);
  interface_os::mac_str_to_iso_str(converted);
  std::cout << converted << '\n';
  // Flushed so the line appears at once even when standard output is buffered.
  std::cout.flush();
}

void affiche(const vt_strings::vstring& vs) { affiche(vt_strings::to_string(vs)); }

std::size_t get_line(std::span<char> s) {
  require_initialised("GET_LINE");
  return text_lines::read_line(std::cin, s.data(), s.size());
}

void get_line(vt_strings::vstring& vs) {
  require_initialised("GET_LINE");
  vt_strings::get(std::cin, vs);
}

} // namespace gest_es_standard
