#pragma once
// Fatal refusals of the net store: the message on standard error, exit 1.
#include <string>

namespace netreader {

// Writes `message` and an end of line on standard error (standard output is
// flushed first so earlier diagnostics keep their place) and ends the process
// with status 1.
[[noreturn]] void Error(const std::string& message);

}  // namespace netreader
