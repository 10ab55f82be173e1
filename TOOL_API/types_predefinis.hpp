// Small items shared across the platform library: the language enumeration,
// the integer image and three failures.
#pragma once

#include <cstdint>
#include <string>

#include "TOOL_API/vantor_failure.hpp"

namespace types_predefinis {

// User-interface and environment language, in this order.
enum class languages { french, spanish, english, german };

// "FRENCH", "SPANISH", "ENGLISH" or "GERMAN" (message-catalogue suffixes).
std::string image(languages l);

// Decimal digits of i, "-" first when negative, no blank and no "+".
std::string int_to_string(std::int32_t i);

// A situation that must not occur was met.
VANTOR_FAILURE(panique_a_bord, "TYPES_PREDEFINIS.PANIQUE_A_BORD");
// An operation or case that is not implemented.
VANTOR_FAILURE(not_implemented, "TYPES_PREDEFINIS.NOT_IMPLEMENTED");
// An operation cancelled.
VANTOR_FAILURE(cancelled_operation, "TYPES_PREDEFINIS.CANCELLED_OPERATION");

} // namespace types_predefinis
