// The error that ends a Tessel run once its cause has been shown: a parse
// error, a failed parse-time check, a failed preprocessing or a run error.
#pragma once

#include "TOOL_API/vantor_failure.hpp"

namespace tessel_interpret {

VANTOR_FAILURE(tq_error, "TESSEL_INTERPRET.TQ_ERROR");

} // namespace tessel_interpret
