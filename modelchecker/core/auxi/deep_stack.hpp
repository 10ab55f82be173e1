// Work run on a thread with a large stack. The recursions of the decision
// diagrams go one level per variable, those of the formulas one per
// operator, so nets of 100,000 places and formulas of 100,000 atoms need
// far more than the 8 MB a process starts with.
//
// The stack is reserved, not committed: only the pages a recursion reaches
// become memory. Below it lies a guard area; a recursion that reaches it
// ends the process with a message naming the stack's size (status 1)
// instead of a bare signal.
#pragma once

#include <sys/resource.h>

#include <cstddef>
#include <functional>

#include "LIGHT_TOOLS/COMPONENTS/deep_stack/deep_stack.hpp"

namespace zevrin::aux {

// The stack runOnDeepStack asks for first.
inline constexpr std::size_t kDeepStackBytes = std::size_t(4) << 30;

// Runs f on a thread with a stack of bytes, at most a quarter of the
// address-space limit when there is one (the decision-diagram store needs
// the rest: a stack reserved from most of it left even a 3-place net
// without room for its store), halved while the address space refuses,
// down to 8 MB (below that f runs on the calling thread); returns f's
// result; an exception of f passes on to the caller.
inline int runOnDeepStack(const std::function<int()>& f, std::size_t bytes = kDeepStackBytes) {
  struct rlimit as {};
  if (::getrlimit(RLIMIT_AS, &as) == 0 && as.rlim_cur != RLIM_INFINITY && bytes > as.rlim_cur / 4)
    bytes = static_cast<std::size_t>(as.rlim_cur / 4);
  // As small as a process's own first stack: under a tight address-space
  // limit a recursion then still ends at the guard with its message, where
  // the calling thread's stack would end it with a bare fault.
  return deep_stack::Run(bytes, std::size_t(8) << 20, "the net or the formula nests deeper than", f);
}

}  // namespace zevrin::aux
