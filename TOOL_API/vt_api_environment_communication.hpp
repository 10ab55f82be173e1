// The failures that end a tool run with a warning or an error status when
// they leave the tool body.
#pragma once

#include "TOOL_API/vantor_failure.hpp"

namespace vt_api_environment_communication {

// END_TOOL status 1.
VANTOR_FAILURE(vt_processed_with_warning, "VT_API_ENVIRONMENT_COMMUNICATION.VT_PROCESSED_WITH_WARNING");
// END_TOOL status 2.
VANTOR_FAILURE(vt_processed_with_problem, "VT_API_ENVIRONMENT_COMMUNICATION.VT_PROCESSED_WITH_PROBLEM");

} // namespace vt_api_environment_communication
