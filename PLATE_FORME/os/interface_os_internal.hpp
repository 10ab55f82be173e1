// Helpers shared by the interface_os sources.
#pragma once

#include <cerrno>
#include <optional>
#include <string>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "SYSTEM/unix_ada.h"

namespace interface_os::internal {

inline void trace(const std::string& text) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_interface_os, text);
}
inline void error(const std::string& text) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error, text);
}
// The error trace, then the system's message for the error number saved
// when the failing call returned: writing traces may change errno.
inline void error_with_os_message(const std::string& text, int saved_errno) {
  error(text);
  errno = saved_errno;
  VT_encapsulation_perror();
}

// The path as one single-quoted word that a command cannot take for one of
// its options: a path beginning with "-" is written after "./" (the same
// file).
std::string operand_word(const std::string& path);

// Creates an empty scratch file for a command's output, exclusively (mode
// 0600, never through a link); false when something is already there or it
// cannot be made.
bool create_scratch(const services_fichiers::file_link& path);
// The first line of the file (without its line end), at most cap
// characters; nothing when the file cannot be read or is empty.
std::optional<std::string> first_line(const services_fichiers::file_link& path, std::size_t cap);

} // namespace interface_os::internal
