// The choice of the working model among the nets the Wexel translator made.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "TOOL_API/vt_strings.hpp"

namespace wexel_drivers_utilities {

// Lets the user pick a line of "VEXA_RdP_list" (quell_net_models) or
// "PROD_RdP_list" (prod_net_models): its shown text and file; the line's
// position, or 0 (both outputs empty) when the user cancelled.
std::int32_t get_the_working_model(bool quell_net_models, bool prod_net_models, vt_strings::vstring& model_name,
                                   vt_strings::vstring& model_file);

// One line of a net list: the net's file and the text shown to the user.
struct net_list_entry {
  std::string file;
  std::string shown;
};

// The lines of a net list, words split at tabs and blanks: the first word
// is the file, the second the shown text (empty when missing); blank lines
// are skipped.
std::vector<net_list_entry> read_net_list(std::istream& in);

} // namespace wexel_drivers_utilities
