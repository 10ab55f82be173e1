// Running out of memory, said: what a run was doing and the limit it ran
// into, instead of an unexpected error (a refused allocation) or a full
// store (a store refused the memory to grow by the system, not by its
// preset).
#pragma once

#include <cstdint>
#include <string>

namespace zevrin::aux {

// The step a run is in while this lives ("the reachability set"); the one
// before comes back at its end, unless an exception ends it: the report
// at the top then names the step the exception left.
class MemoryStep {
 public:
  explicit MemoryStep(std::string what);
  ~MemoryStep();
  MemoryStep(const MemoryStep&) = delete;
  MemoryStep& operator=(const MemoryStep&) = delete;

 private:
  std::string before_;
  int uncaught_;
};

// The memory the process may take, in MB: its address-space limit, else
// its data limit, else the machine's memory and swap.
std::uint64_t memoryLimitMB();

// "not enough memory for <step> (limit <N> MB)"
std::string notEnoughMemoryText();

// A store notes that the system refused it memory to grow (not a limit of
// its own): a failure for want of nodes after that is one of memory.
void noteMemoryRefused();
bool memoryWasRefused();

}  // namespace zevrin::aux
