/*
 * Supplies the default interruption pair: the set-up does nothing, and the handler fetches message
 * 341 for the tool's name and puts it on the current display.
 */
#include "TOOL_API/vt_api_default_interrupt_handler.hpp"

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"

namespace vt_api_default_interrupt_handler {

void vt_interruption_from_iu_init_handler_system() {}

void vt_interruption_from_iu_handler(std::string_view tool_name) {
  current_display::put_msg(framework_err_msg::internal_msg_erreur::get_message(341, tool_name), false, false, true,
                           "");
}

} // namespace vt_api_default_interrupt_handler
