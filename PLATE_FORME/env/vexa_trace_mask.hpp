// Trace form of a VEXA message: the log-in (SC) keeps only its first
// argument and a dialog reply (RD) only its dialog, button and modified
// flag, so neither a password nor a password dialog's answer reaches a
// trace. Any other text is returned unchanged; the wire is never masked.
#pragma once

#include <string>
#include <string_view>

namespace vexa_trace_mask {

// "SC(<first argument>,****)", "RD(<dialog>,<button>,<modified>,****)".
std::string masked(std::string_view message);

// The trace form of a dialog's answer: as masked, and an answer line (DS)
// keeps only its dialog, "DS(<dialog>,****)", since the lines of a text
// input may hold a password too.
std::string masked_answer(std::string_view message);

} // namespace vexa_trace_mask
