// The display unit lives in PLATE_FORME/current_display.hpp; this name is
// kept for the files that include it from here.
#pragma once

#include "PLATE_FORME/current_display.hpp"
