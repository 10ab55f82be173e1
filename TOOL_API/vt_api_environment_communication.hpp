// What a tool body sees of its environment: the failures that end its run
// with a warning or an error status, other names for three failures of the
// environment, position tests on lists of VEXA instructions and the name of
// the session's formalism.
#pragma once

#include <string>

#include "PLATE_FORME/vexa/glst_vexa_instructions.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/vantor_failure.hpp"

namespace vt_api_environment_communication {

// END_TOOL status 1.
VANTOR_FAILURE(vt_processed_with_warning, "VT_API_ENVIRONMENT_COMMUNICATION.VT_PROCESSED_WITH_WARNING");
// END_TOOL status 2.
VANTOR_FAILURE(vt_processed_with_problem, "VT_API_ENVIRONMENT_COMMUNICATION.VT_PROCESSED_WITH_PROBLEM");

using vt_environment_panic_error = interface_environnement::catastrophe_avec_environnement;
using vt_to_many_comm_error = interface_environnement::too_many_suspended_communications;
using vt_bad_side_error = interface_environnement::not_the_right_side;

// Whether no element comes before / after the list's current one; an empty
// list: the list's illegal_use_of_liste_error.
bool vt_cmsg_lst_crt_el_is_first(const glst_vexa_instructions::programme& lst);
bool vt_cmsg_lst_crt_el_is_last(const glst_vexa_instructions::programme& lst);

// The identifier of the session's formalism; fails as the global context
// does when that formalism was marked not valid.
std::string vt_get_session_formalism();

} // namespace vt_api_environment_communication
