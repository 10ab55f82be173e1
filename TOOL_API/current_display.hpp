// What the tool shows the user. This build holds the stand-alone display:
// an error is written on the console between two lines of 55 "=".
#pragma once

#include <string_view>

#include "TOOL_API/vantor_failure.hpp"

namespace current_display {

VANTOR_FAILURE(display_not_initialized, "CURRENT_DISPLAY.DISPLAY_NOT_INITIALIZED");
VANTOR_FAILURE(display_error, "CURRENT_DISPLAY.DISPLAY_ERROR");

// A second start: traced under internal_error, display_error.
void init_current_display();
void term_current_display();

// Shows the error (emphasis changes nothing on the console); fatal: then
// types_predefinis::panique_a_bord. Before the start: display_not_initialized.
void put_error(std::string_view message, bool emphasis, bool fatal);

} // namespace current_display
