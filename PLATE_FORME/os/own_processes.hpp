// Signals go only to processes this process started: a number read back
// from a process-id file may by then name anybody's process.
#pragma once

#include <sys/types.h>

#include <string_view>

namespace interface_os {

// Whether pid names a living process that this process started: a child,
// or a process whose chain of parents reaches this process (the program a
// background script started, for instance).
bool is_own_descendant(pid_t pid);

// The process number written in text (blanks and tabs around it allowed,
// a line end after it) when it is a positive number naming one of this
// process's descendants; 0 for anything else.
pid_t own_process_from_text(std::string_view text);

} // namespace interface_os
