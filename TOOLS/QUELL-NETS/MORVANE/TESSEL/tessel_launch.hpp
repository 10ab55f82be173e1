// One Tessel run of the net services tool on its net: preprocessing into
// "program_processed.tessel", the parse of that file, the interpretation.
#pragma once

#include <string>

#include "TOOLS/QUELL-NETS/MORVANE/MANIP/RDP_MANIP/pn_manip.hpp"

namespace tessel_launch {

inline constexpr const char* output_file = "tmp_file.tessel";

// Runs the program file on g. A missing file: io_exceptions::name_error,
// before anything runs. A program file that is one of the working files
// the run empties ("program_processed.tessel", and inside the platform
// "tmp_file.tessel"), under any name: the error is shown, then
// tessel_interpret::tq_error, with nothing emptied, run or written back.
// Inside the platform what the program's front end copies out goes to
// "tmp_file.tessel". The working files are made anew, never through a
// link: one at their name is refused the same way. tq_error from the
// preprocessing,
// the parse or the run is passed on after the current input and output
// are restored, the net written back first when tessel_debug_mode is set.
void launch_interpret(const std::string& file_to_process, pn_manip::rdp_graphe& g, bool use_alt_frontend,
                      bool tessel_debug_mode);

} // namespace tessel_launch
