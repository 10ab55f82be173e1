// The PROD driver's interruption handler: stops the background PROD job of
// the current phase and reports it.
#pragma once

#include <cstdint>
#include <string_view>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace interrupt_handler_for_prod {

enum class handler_operations : std::int32_t {
  DEFAULT,
  PROD_INIT,
  PROD_GEN_GMA,
  PROD_ON_THE_FLY,
  PROD_CUSTOM_QUERY,
};

void set_handler_treatment(handler_operations what_to_do);
void set_handler_parameters(const services_fichiers::file_link& working_dir, const vt_strings::vstring& pid_file_name);
void interrupt_handler(std::string_view tool_name);
void set_handler();

// The current phase (for tests).
handler_operations current_treatment();

} // namespace interrupt_handler_for_prod
