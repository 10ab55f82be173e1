// The choice of the working model among the nets the Wexel translator made.
#pragma once

#include <cstdint>

#include "TOOL_API/vt_strings.hpp"

namespace wexel_drivers_utilities {

// Lets the user pick a line of "VEXA_RdP_list" (quell_net_models) or
// "PROD_RdP_list" (prod_net_models): its shown text and file; the line's
// position, or 0 (both outputs empty) when the user cancelled.
std::int32_t get_the_working_model(bool quell_net_models, bool prod_net_models, vt_strings::vstring& model_name,
                                   vt_strings::vstring& model_file);

} // namespace wexel_drivers_utilities
