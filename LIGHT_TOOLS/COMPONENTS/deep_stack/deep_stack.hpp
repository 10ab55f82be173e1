#pragma once
// Work run on a thread with a stack of its own, far larger than the 8 MB a
// process starts with, for recursions that go one level per variable of a
// decision diagram or per operator of a formula.
//
// The stack is reserved, not committed: only the pages a recursion reaches
// become memory. Below it lies a guard area; a recursion that reaches it
// ends the process with "stack exhausted: <what> a stack of N MB holds" on
// standard error (status 1) instead of a bare signal.
#include <cstddef>
#include <functional>

namespace deep_stack {

// Runs f on a thread with a stack of `bytes` (halved while the address
// space refuses, down to `smallest`; below that f runs on the calling
// thread) and returns its result; an exception of f passes on to the
// caller. `what` begins the message of a stack run out, e.g. "the net is
// deeper than".
int Run(std::size_t bytes, std::size_t smallest, const char* what, const std::function<int()>& f);

}  // namespace deep_stack
