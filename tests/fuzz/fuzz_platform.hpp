// Shared by the harnesses of the platform's own files: the services a tool
// has once it has started, stand-alone, in the scratch directory.
#pragma once

#include <string>

namespace corvane_fuzz {

// Traces (none written), the global context in stand-alone mode, the
// standard input and output, the display, the message catalogue (absent:
// messages show by number) and the file services.
void start_platform();

// After start_platform: the user "user", whose home is the scratch
// directory, connected, in the session "s1" of the formalism "PetriNet",
// whose directory PetriNet/s1/VT_MNGR is made. That directory, relative
// to the scratch directory.
std::string open_session();

} // namespace corvane_fuzz
