// The formalism list's process-wide state, shared by the unit's sources.
#pragma once

#include "PLATE_FORME/formalisms/formalism_management.hpp"

namespace formalism_management::internal {

extern bool operationnel;
extern formalism_list known_formalisms;

// The whole text of the list file for that list.
std::string formalism_list_text(const formalism_list& list);
// Writes the list file for that list (deletes it when the list is empty).
void write_formalism_list(const formalism_list& list);

} // namespace formalism_management::internal
