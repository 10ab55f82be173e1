#pragma once
// The BDD package recurses one level per variable it meets (conjunctions,
// images, renamings, node marking at garbage collection), so a net of
// 60,000 places needs more than the 8 MB stack a process starts with.
// kaltrop therefore runs its BDD work on a thread whose stack is sized from
// the number of variables of the nets it encodes.
//
// The stack is reserved, not committed: only the pages a recursion reaches
// become memory. Below it lies a guard area; a recursion that reaches it
// ends the process with "stack exhausted: ..." on standard error (status 1)
// instead of a bare signal.
#include <cstddef>
#include <functional>

#include "nettools/kaltrop/kaltrop_net.hpp"

namespace kaltrop {

// BDD variables the encoding of `n` declares with `bound` (two domains per
// place, each as wide as its capacity or the bound needs).
std::size_t VariablesOf(const net& n, int bound);

// Stack bytes for BDD work over `variables` variables: a margin of several
// times what the package's deepest recursions take, never below the 8 MB
// a process starts with.
std::size_t StackFor(std::size_t variables);

// Runs f on a thread with a stack of `bytes` (halved while the address
// space refuses, down to 1 MB; below that f runs on the calling thread) and
// returns its result; an exception of f passes on to the caller.
int RunOnStack(std::size_t bytes, const std::function<int()>& f);

}  // namespace kaltrop
