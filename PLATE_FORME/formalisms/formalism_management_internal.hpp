// The formalism list's process-wide state, shared by the unit's sources.
#pragma once

#include <string>
#include <vector>

#include "PLATE_FORME/formalisms/formalism_management.hpp"

namespace formalism_management::internal {

extern bool operationnel;
extern formalism_list known_formalisms;
// The definitions the last reading of the list file left out (a name that
// cannot be a formalism's), each as the file held it: every rewrite keeps
// them, after the list's own.
extern std::vector<std::string> unread_definitions;

// The whole text of the list file for that list and the unread definitions.
std::string formalism_list_text(const formalism_list& list);
// Writes the list file for that list (deletes it when the list is empty
// and no definition was left unread).
void write_formalism_list(const formalism_list& list);

} // namespace formalism_management::internal
