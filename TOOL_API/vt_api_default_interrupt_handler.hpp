// The interruption handler pair of a tool that has none of its own.
#pragma once

#include <string_view>

namespace vt_api_default_interrupt_handler {

// Nothing to install.
void vt_interruption_from_iu_init_handler_system();
// Message 341 naming the tool as one history line (inside the platform an
// MO of kind 1, stand-alone one console line).
void vt_interruption_from_iu_handler(std::string_view tool_name);

} // namespace vt_api_default_interrupt_handler
