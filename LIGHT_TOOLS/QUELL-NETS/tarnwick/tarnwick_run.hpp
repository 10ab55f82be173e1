#pragma once
// One run of the boolean conditions tool.

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"

namespace tarnwick {

// Arguments after argv[0]: an optional net file (default
// "VT_MNGR/.ord_pn_desc") and an optional names file (default
// "VT_MNGR/.rdp_matrix"); the property file is "<net file>.prop".
VtEndStatus ServiceMain(int argc, char** argv);

}  // namespace tarnwick
