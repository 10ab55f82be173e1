/*
 * Answers the position tests by negating the list's own predecessor and successor tests, and names
 * the session's formalism by passing the global context's value to formalism_management; it keeps
 * no state.
 */
#include "TOOL_API/vt_api_environment_communication.hpp"

#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"

namespace vt_api_environment_communication {

using gvi = glst_vexa_instructions::internal_glst_vexa_instruction;

bool vt_cmsg_lst_crt_el_is_first(const glst_vexa_instructions::programme& lst) {
  return !gvi::existe_predecesseur(lst);
}

bool vt_cmsg_lst_crt_el_is_last(const glst_vexa_instructions::programme& lst) { return !gvi::existe_successeur(lst); }

std::string vt_get_session_formalism() {
  return formalism_management::get_formalism_id_str(contexte_global::get_session_formalism());
}

} // namespace vt_api_environment_communication
