// Messages, warnings and errors shown to the user. Every output goes
// through the central emitter internal_put_message; in stand-alone mode it
// writes on the console. Sending to the front-end inside the platform and
// emphasised (dialog) texts are not available yet: they raise
// types_predefinis::not_implemented.
#pragma once

#include <cstdint>
#include <string_view>

#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/vantor_failure.hpp"

namespace current_display {

enum class msg_type { T_NORMAL, T_WARNING, T_ERROR };

VANTOR_FAILURE(display_not_initialized, "CURRENT_DISPLAY.DISPLAY_NOT_INITIALIZED");
VANTOR_FAILURE(display_error, "CURRENT_DISPLAY.DISPLAY_ERROR");

// A second initialisation: traced, display_error.
void init_current_display();
// Not initialised: display_not_initialized.
void term_current_display();

// A warning; shown as a result unless emphasised. Before the
// initialisation: display_not_initialized.
void put_warning(std::string_view message, bool emphasis);
// An error, as put_warning; with fatal, types_predefinis::panique_a_bord
// once it has been shown.
void put_error(std::string_view message, bool emphasis, bool fatal);

// The emitter. Result phase (result): the separator line of 55 "=", each
// line, the separator line. State phase (neither result nor emphasis):
// each line. The title (the kind's word unless set_res_tittle is given)
// heads the designated objects, which later callers add.
void internal_put_message(const glst_chaine_variables::internal_glst_chv::liste& lmsg, msg_type tp_msg,
                          bool emphasis, bool result, std::int32_t line_number, std::string_view set_res_tittle);
void internal_put_message(std::string_view msg, msg_type tp_msg, bool emphasis, bool result,
                          std::int32_t line_number, std::string_view set_res_tittle);

} // namespace current_display
